// Reports: text by hand, the machine formats through nlohmann-json and
// pugixml so that quoting and escaping are theirs.
#include "simulation/batch/grading_report.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <sstream>

#include "base/cp866.h"
#include "simulation/batch/batch_messages.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns a finished GradingRun into one string. GradingReport picks the writer for the format, and
// each writer walks run.grades in order and keeps nothing between calls. Text, TAP and JUnit take
// their wording from Verdict and FailureDetail, while JSON is built from the fields of the grades.
// The value lists of a failing case must run parallel to the grade's input and output names,
// because the helpers index them by name position without a check. Only the text writer takes a
// colour flag; the others pass false.
char ValueText(ContactValue value) { return value == kDontCare ? 'x' : static_cast<char>('0' + value); }

// "A=0 B=1", a "*" after every value that `expected` does not accept.
std::string Assignments(const std::vector<std::string>& names, const std::vector<ContactValue>& values,
                        const std::vector<ContactValue>* expected, bool colour) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += ' ';
    std::string item = names[k] + "=" + ValueText(values[k]);
    // An expected x accepts whatever came out, but an x that came out where 0 or 1 was expected is
    // marked. With S=1 C=x expected and 0 1 got, the result is "S=0* C=1". The star is part of the
    // text, so the mark does not depend on colour.
    bool differs = expected != nullptr && (*expected)[k] != kDontCare && (*expected)[k] != values[k];
    text += differs ? Painted(item + "*", Paint::Red, colour) : item;
  }
  return text;
}

// Only the "got" list is compared with the expected values, so stars appear there and not in the
// other two lists.
std::string CaseText(const SourceGrade& grade, const FailedCase& failure, bool colour) {
  return "inputs " + Assignments(grade.inputNames, failure.inputs, nullptr, colour) + ": expected " +
         Assignments(grade.outputNames, failure.expected, nullptr, colour) + ", got " +
         Assignments(grade.outputNames, failure.got, &failure.expected, colour);
}

// Where a failing case is reported: "VECTORS:LINE: ", or indented under
// the source's line.
std::string CasePlace(const GradingRun& run, const FailedCase& failure) {
  return run.equivalence ? "  " : run.key + ":" + std::to_string(failure.line) + ": ";
}

// The failing cases one a line, and how many more there are.
std::string FailureDetail(const GradingRun& run, const SourceGrade& grade, bool colour) {
  std::string detail;
  for (const FailedCase& failure : grade.failures)
    detail += CasePlace(run, failure) + CaseText(grade, failure, colour) + "\n";
  // The grade counts every failure but may hold only the first few: 25 failed with 20 held gives
  // "... and 5 more". The test also keeps the unsigned subtraction from wrapping.
  if (grade.failed > grade.failures.size())
    detail += std::string(run.equivalence ? "  " : "") + "... and " +
              std::to_string(grade.failed - grade.failures.size()) + " more\n";
  return detail;
}

// At most one of the two counts is coloured: green when nothing failed, red as soon as something
// did, so "3 passed, 2 failed" has only its second half painted.
std::string Counts(std::size_t passed, std::size_t failed, bool colour) {
  return Painted(std::to_string(passed) + " passed", Paint::Green, colour && failed == 0) + ", " +
         Painted(std::to_string(failed) + " failed", Paint::Red, colour && failed > 0);
}

// The verdict of one source in a phrase: "16 passed, 0 failed", "equivalent"...
std::string Verdict(const GradingRun& run, const SourceGrade& grade, bool colour) {
  // The statuses that carry a message return here, before the counts are looked at. Passed and
  // Failed go on to the wording that depends on the mode.
  switch (grade.status) {
    case GradeStatus::SourceError:
    case GradeStatus::Unreadable: return Painted("error", Paint::Red, colour) + ": " + grade.message;
    case GradeStatus::InterfaceMismatch: return "interface differs: " + grade.message;
    default: break;
  }
  if (!run.equivalence) return Counts(grade.passed, grade.failed, colour);
  if (grade.failed == 0) return Painted("equivalent", Paint::Green, colour);
  // The input sets compared are the passed and failed ones together: 12 passed and 4 failed reads
  // "differs on 4 of 16 input sets".
  return Painted("differs", Paint::Red, colour) + " on " + std::to_string(grade.failed) + " of " +
         std::to_string(grade.passed + grade.failed) + " input sets";
}

std::string TextReport(const GradingRun& run, bool colour) {
  std::string text;
  std::size_t passed = 0;
  std::size_t failed = 0;
  for (const SourceGrade& grade : run.grades) {
    // --test: the rows at their vectors lines, then the source's line;
    // --equiv: the source's line, then the input sets under it.
    if (run.equivalence) text += grade.name + ": " + Verdict(run, grade, colour) + "\n";
    text += FailureDetail(run, grade, colour);
    if (!run.equivalence) text += grade.name + ": " + Verdict(run, grade, colour) + "\n";
    passed += grade.passed;
    failed += grade.failed;
  }
  // The total over all sources belongs to --test only and is printed even for a single source.
  if (!run.equivalence) text += Counts(passed, failed, colour) + "\n";
  return text;
}

// These words go into the TAP status, the JSON status and the JUnit type, so changing one changes
// what scripts reading the reports see.
const char* StatusName(GradeStatus status) {
  switch (status) {
    case GradeStatus::Passed: return "passed";
    case GradeStatus::Failed: return "failed";
    case GradeStatus::SourceError: return "error";
    case GradeStatus::InterfaceMismatch: return "interface";
    case GradeStatus::Unreadable: return "unreadable";
  }
  return "error";
}

// Tells grades whose counts mean something from those that have only a message; SourceObject
// chooses its fields by it.
bool Ran(const SourceGrade& grade) {
  return grade.status == GradeStatus::Passed || grade.status == GradeStatus::Failed;
}

// A name on one TAP line: control characters (a line feed in a file name)
// become "?", and "#", which would begin a directive, is escaped.
std::string OneLine(const std::string& name) {
  std::string line;
  for (char c : name) {
    if (c == '#') line += '\\';
    // Without the cast, bytes from 0x80 up would be negative where char is signed, fall below 0x20
    // and turn every non-ASCII letter into "?".
    line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return line;
}

std::string TapReport(const GradingRun& run) {
  // The plan line announces one test per source, and TAP numbers them from 1, hence the k + 1
  // below.
  std::string text = "TAP version 13\n1.." + std::to_string(run.grades.size()) + "\n";
  for (std::size_t k = 0; k < run.grades.size(); ++k) {
    const SourceGrade& grade = run.grades[k];
    bool ok = grade.status == GradeStatus::Passed;
    text += std::string(ok ? "ok " : "not ok ") + std::to_string(k + 1) + " - " + OneLine(grade.name) + "\n";
    // A passing source needs only its "ok" line. For the others the message is dumped as a JSON
    // string, whose quoting YAML also reads, so quotes or line feeds in it cannot break the block.
    if (ok) continue;
    // The YAML block: a quoted message, then the cases as a literal block.
    text += "  ---\n  status: " + std::string(StatusName(grade.status)) + "\n  message: " +
            Json(Verdict(run, grade, false)).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string detail = FailureDetail(run, grade, false);
    if (!detail.empty()) {
      text += "  cases: |\n";
      std::istringstream lines(detail);
      // Four spaces keep each line deeper than the "cases" key; a line indented less would end the
      // literal block. A source without failing cases gets no "cases" key at all.
      for (std::string line; std::getline(lines, line);) text += "    " + line + "\n";
    }
    text += "  ...\n";
  }
  return text;
}

// Keys keep the order of the contacts because Json is the ordered kind. Known values are numbers
// and a don't-care is a string, as in {"A": 1, "B": "x"}.
Json ValuesObject(const std::vector<std::string>& names, const std::vector<ContactValue>& values) {
  Json object = Json::object();
  for (std::size_t k = 0; k < names.size(); ++k)
    object[names[k]] = values[k] == kDontCare ? Json("x") : Json(static_cast<int>(values[k]));
  return object;
}

Json SourceObject(const GradingRun& run, const SourceGrade& grade) {
  // Each inner pair starts with a string, so nlohmann-json takes the list as an object and not as
  // an array.
  Json source = {{"file", grade.name}, {"status", StatusName(grade.status)}};
  if (Ran(grade)) {
    source["passed"] = grade.passed;
    source["failed"] = grade.failed;
  } else {
    source["message"] = grade.message;
  }
  Json cases = Json::array();
  for (const FailedCase& failure : grade.failures) {
    Json item = Json::object();
    // An input set of --equiv comes from no file line, so the field is left out there.
    if (!run.equivalence) item["line"] = failure.line;
    item["inputs"] = ValuesObject(grade.inputNames, failure.inputs);
    item["expected"] = ValuesObject(grade.outputNames, failure.expected);
    item["got"] = ValuesObject(grade.outputNames, failure.got);
    cases.push_back(item);
  }
  // A source that ran has this array even when it is empty; one that did not run has "message" in
  // place of counts and failures.
  if (Ran(grade)) source["failures"] = cases;
  return source;
}

std::string JsonReport(const GradingRun& run) {
  Json sources = Json::array();
  for (const SourceGrade& grade : run.grades) sources.push_back(SourceObject(run, grade));
  Json report = {{"mode", run.equivalence ? "equiv" : "test"}, {"key", run.key}, {"sources", sources}};
  // A file name need not be UTF-8: such bytes are written as U+FFFD.
  return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Text XML 1.0 can hold: a byte that is no UTF-8 becomes U+FFFD and a
// control character other than tab and line ends "?" (file names are bytes).
std::string XmlText(std::string_view text) {
  std::string clean;
  while (!text.empty()) {
    char32_t ch = 0;
    std::size_t used = DecodeUtf8(text, ch);
    // Nothing was consumed, so carrying on would loop for ever; the whole unfinished tail becomes
    // a single U+FFFD.
    if (used == 0) {  // an unfinished sequence at the end
      AppendUtf8(clean, 0xFFFD);
      break;
    }
    if (ch == kInvalidUtf8)
      AppendUtf8(clean, 0xFFFD);
    else if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
      clean += '?';
    else
      clean.append(text.substr(0, used));
    // Exactly the bytes just decoded are dropped, whether they were copied or replaced.
    text.remove_prefix(used);
  }
  return clean;
}

std::string JunitReport(const GradingRun& run) {
  pugi::xml_document document;
  pugi::xml_node suites = document.append_child("testsuites");
  pugi::xml_node suite = suites.append_child("testsuite");
  // pugixml copies the string it is given, so the temporary behind c_str() may end with the
  // statement. The same holds for the other attributes and the text below.
  suite.append_attribute("name") = XmlText((run.equivalence ? "quorvex --equiv " : "quorvex --test ") + run.key).c_str();
  int failures = 0;
  int errors = 0;
  for (const SourceGrade& grade : run.grades) {
    pugi::xml_node testcase = suite.append_child("testcase");
    testcase.append_attribute("name") = XmlText(grade.name).c_str();
    testcase.append_attribute("classname") = "quorvex";
    if (grade.status == GradeStatus::Passed) continue;
    // JUnit keeps wrong results apart from tests that could not run: failing cases and a differing
    // interface are failures, a source that is unreadable or does not compile is an error. The
    // element name and the totals both follow this flag.
    bool failure = grade.status == GradeStatus::Failed || grade.status == GradeStatus::InterfaceMismatch;
    (failure ? failures : errors) += 1;
    pugi::xml_node problem = testcase.append_child(failure ? "failure" : "error");
    problem.append_attribute("message") = XmlText(Verdict(run, grade, false)).c_str();
    problem.append_attribute("type") = StatusName(grade.status);
    problem.text() = XmlText(FailureDetail(run, grade, false)).c_str();
  }
  // The totals are known only after the loop, so these attributes are added last, though they
  // stand in the suite's opening tag.
  suite.append_attribute("tests") = static_cast<int>(run.grades.size());
  suite.append_attribute("failures") = failures;
  suite.append_attribute("errors") = errors;
  std::ostringstream text;
  document.save(text, "  ");
  return text.str();
}

}  // namespace

// The match is exact and case-sensitive; no value lets the option parser report the bad name as a
// usage problem.
std::optional<ReportFormat> ReportFormatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::Text;
  if (name == "tap") return ReportFormat::Tap;
  if (name == "junit") return ReportFormat::Junit;
  if (name == "json") return ReportFormat::Json;
  return std::nullopt;
}

std::string GradingReport(const GradingRun& run, ReportFormat format, bool colour) {
  switch (format) {
    case ReportFormat::Text: return TextReport(run, colour);
    case ReportFormat::Tap: return TapReport(run);
    case ReportFormat::Junit: return JunitReport(run);
    case ReportFormat::Json: return JsonReport(run);
  }
  // Reached only by a value outside the enumerators, which then gets the text report.
  return TextReport(run, colour);
}
