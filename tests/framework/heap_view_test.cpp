// The free-memory gadget: the limit minus the bytes in use, right-aligned,
// and a repaint only when the figure changes.
#include "framework/controls/heap_view.h"
#include "framework/core/framework_state.h"

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "base/heap_limit.h"

namespace {

// Restores the heap limit a test changed.
struct HeapLimitGuard {
  std::size_t saved = MaxHeapSize;
  ~HeapLimitGuard() { MaxHeapSize = saved; }
};

TEST(HeapView, ShowsFreeBytesRightAlignedAndRepaintsOnlyOnChange) {
  HeapLimitGuard guard;
  AppFixture f;
  auto* heap = new THeapView(TRect(70, 24, 79, 25));
  f.app.Insert(heap);
  f.app.UpdateScreen();  // the first paint sets up what stays allocated
  heap->Update();
  f.app.UpdateScreen();

  heap->Update();  // nothing kept allocated in between: the same figure
  EXPECT_FALSE(Framework().paint.repaintRequested);

  // A limit just above what is in use leaves a small, known figure.
  MaxHeapSize = HeapBytesInUse() + 12345;
  heap->Update();
  EXPECT_TRUE(Framework().paint.repaintRequested);
  EXPECT_EQ(heap->Shown(), 12345u);
  EXPECT_EQ(f.Text(70, 24, 10), "    12345 ");
  EXPECT_EQ(f.Attr(70, 24), 0x70);

  MaxHeapSize = 0;  // everything in use counts as gone: never below 0
  heap->Update();
  EXPECT_EQ(f.Text(70, 24, 9), "        0");
}

}  // namespace
