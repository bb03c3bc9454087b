// The emergency save reads an editor's text from a signal handler: however
// often a hang-up arrives while the gap moves and grows, the handler must
// see the whole text and nothing else.
#include <pthread.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "framework/editor/edit_buffer.h"

namespace {

const TEditBuffer* watched = nullptr;
const std::string* expected = nullptr;
std::atomic<int> seen{0};
std::atomic<int> torn{0};

void CheckText(int) {
  std::string_view before = watched->BeforeGap();
  std::string_view after = watched->AfterGap();
  bool whole = before.size() + after.size() == expected->size() &&
               std::memcmp(before.data(), expected->data(), before.size()) == 0 &&
               std::memcmp(after.data(), expected->data() + before.size(), after.size()) == 0;
  ++seen;
  if (!whole) ++torn;
}

// The text never changes: each step writes a byte over itself at the other
// end, so the gap crosses all of it, and every 64th step the text is loaded
// again into a new array.
TEST(EditBufferSignalTest, AHangUpNeverSeesTheTextInFlux) {
  std::string text;
  for (int i = 0; text.size() < 60000; ++i) text += static_cast<char>('a' + i % 26);
  TEditBuffer buffer;
  ASSERT_TRUE(buffer.SetText(text));
  watched = &buffer;
  expected = &text;
  struct sigaction action {}, previous {};
  action.sa_handler = CheckText;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, &previous);

  std::atomic<bool> done{false};
  pthread_t editor = pthread_self();
  std::thread sender([&] {
    while (!done) {
      pthread_kill(editor, SIGHUP);
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  for (int step = 0; step < 4000; ++step) {
    std::size_t at = step % 2 == 0 ? 0 : text.size() - 1;
    buffer.SetSelection(at, at + 1);
    ASSERT_TRUE(buffer.InsertText(text.substr(at, 1), false));
    if (step % 64 == 0) {
      ASSERT_TRUE(buffer.SetText(text));
    }
  }
  done = true;
  sender.join();
  sigaction(SIGHUP, &previous, nullptr);
  EXPECT_GT(seen.load(), 100);
  EXPECT_EQ(torn.load(), 0) << "of " << seen.load() << " signals";
}

}  // namespace
