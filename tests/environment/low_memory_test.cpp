// A run of a large source under a small heap limit: it ends with the
// out-of-memory box, every window keeps its text, and what the run took is
// all given back.
#include <stdlib.h>

#include <cstdlib>
#include <new>

#include "framework/controls/heap_view.h"
#include "base/heap_limit.h"
#include "environment_fixture.h"

namespace {

using LowMemoryTest = EnvironmentTest;
constexpr std::uint16_t kGreedy = 0x7A01;  // a broadcast only the greedy view takes

// About 60 KiB of valid schemes, each built on the one before.
std::string LargeSource() {
  std::string text = "SCHEME (A B) S0 (C)\r\n(A B) AND (C)\r\nEND\r\n";
  int n = 1;
  for (; text.size() < 60000; ++n) {
    std::string self = std::to_string(n), before = std::to_string(n - 1);
    text += "SCHEME (A B) S" + self + " (C) : LOCAL T\r\n(A B) S" + before +
            " (T)\r\n(T B) OR (C)\r\nEND\r\n";
  }
  return text + "SCHEME (A B) MAIN (C)\r\n(A B) S" + std::to_string(n - 1) + " (C)\r\nEND\r\n";
}

TEST_F(LowMemoryTest, ALargeRunUnderASmallLimitEndsWithABoxAndGivesItsMemoryBack) {
  if (!HeapFiguresSeeAllocations()) GTEST_SKIP() << "the heap figures do not count this build's allocations";
  const std::string large = LargeSource();
  Start({WriteFile("OTHER.SCH", kHalfAdder), WriteFile("LARGE.SCH", large)});
  ASSERT_EQ(VisibleWindows().size(), 2u);
  ASSERT_EQ(FrontWindow()->editor->Buffer().Text(), large);

  // Room for the safety pool and a little more, far from what the run needs.
  const std::size_t savedLimit = MaxHeapSize;
  setenv("QUORVEX_HEAP_LIMIT",
         std::to_string(HeapBytesInUse() + kSafetyPoolSize + 32 * 1024).c_str(), 1);
  MaxHeapSize = HeapLimitFromEnvironment();
  unsetenv("QUORVEX_HEAP_LIMIT");
  auto runIntoTheBox = [&] {
    terminal.PushKey(kbCtrlF9);
    terminal.Then([&] {
      EXPECT_EQ(TopMessage(), "Not enough memory available to complete operation.");
      terminal.PushKey(kbEnter);
    });
    Pump();
    EXPECT_TRUE(terminal.StepsDone()) << "the run did not end with the box";
  };
  // A first run fills the C library's per-thread caches of freed blocks,
  // which its heap figures count as in use; the second is measured.
  runIntoTheBox();
  app->HeapGadget->Update();
  const std::size_t freeBefore = FreeHeapBytes();
  const std::size_t shownBefore = app->HeapGadget->Shown();
  runIntoTheBox();
  app->HeapGadget->Update();
  const std::size_t freeAfter = FreeHeapBytes();
  const std::size_t shownAfter = app->HeapGadget->Shown();
  MaxHeapSize = savedLimit;

  std::vector<TSchemeEditWindow*> windows = VisibleWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->editor->Buffer().Text(), large);
  EXPECT_EQ(windows[1]->editor->Buffer().Text(), kHalfAdder);
  // A few bytes of bookkeeping may stay (histories, the event queue, the
  // allocator's own state, which shifts with the libraries loaded); a run
  // that kept its compile would keep far more than the source's 60 KB.
  EXPECT_LE(freeBefore - std::min(freeBefore, freeAfter), 8192u);
  EXPECT_LE(shownBefore - std::min(shownBefore, shownAfter), 8192u);
}

}  // namespace

namespace {

// Any command that runs out of memory (here a view that cannot get what it
// asks for) ends in the out-of-memory box; the program and the text live on.
TEST_F(LowMemoryTest, RunningOutOfMemoryInACommandShowsTheBoxAndKeepsTheText) {
  struct TGreedyView : TView {
    TGreedyView() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.what == evBroadcast && event.message.command == kGreedy) throw std::bad_alloc();
      TView::HandleEvent(event);
    }
  };
  Start({WriteFile("KEEP.SCH", kHalfAdder)});
  FrontWindow()->editor->InsertText("typed ", false);
  TProgram::DeskTop()->Insert(new TGreedyView);
  app->PutEvent(TEvent::Message(evBroadcast, kGreedy));
  terminal.Then([&] {
    EXPECT_EQ(TopMessage(), "Not enough memory available to complete operation.");
    terminal.PushKey(kbEnter);
  });
  Pump();
  EXPECT_TRUE(terminal.StepsDone());
  ASSERT_NE(FrontWindow(), nullptr);
  EXPECT_EQ(FrontWindow()->editor->Buffer().Text(), std::string("typed ") + kHalfAdder);
}

}  // namespace
