// Local times for the scripted terminal's clock and for file dates, written
// as a calendar reads them instead of field by field.
#pragma once

#include <ctime>

/// `year` in full, `month` from 1: CalendarTime(2026, 12, 22, 14, 30, 5).
inline std::tm CalendarTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}
