// Groups: the routing order of focused, positional and broadcast events,
// focus bookkeeping, modal execution and data in insertion order.
#include "framework/core/group.h"

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "framework/terminal/key_codes.h"

namespace {

// Appends its name to a shared log for every event it sees; takes the event
// when `takes` is set.
class TLogView : public TView {
 public:
  TLogView(const TRect& bounds, std::string name, std::string& log, bool takes = false)
      : TView(bounds), name_(std::move(name)), log_(log), takes_(takes) {
    // Being selectable lets the view become the group's current one, on insertion or through
    // Select.
    options |= ofSelectable;
    // Accepts all event classes, so the log shows the group's routing and not a filter of the view
    // itself.
    eventMask = 0xFFFF;
  }
  void HandleEvent(TEvent& event) override {
    // The base class goes first, and an event it uses up arrives below as evNothing and stays out
    // of the log. Clearing comes after logging, so a view that takes an event still records that
    // it saw it.
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    log_ += name_;
    if (takes_) ClearEvent(event);
  }

 private:
  std::string name_;
  std::string& log_;
  bool takes_;
};

// The three pointers are only borrowed. The group keeps the views inserted into it, and a test
// that removes one has to delete it itself.
struct GroupFixture {
  GroupFixture() : group(TRect(0, 0, 40, 10)) {
    // Inserted back to front: c is frontmost.
    a = new TLogView(TRect(0, 0, 10, 10), "a", log);
    // Shares columns 5 to 9 with a, which gives the mouse test a spot where stacking order
    // decides.
    b = new TLogView(TRect(5, 0, 15, 10), "b", log);
    c = new TLogView(TRect(20, 0, 30, 10), "c", log);
    group.Insert(a);
    group.Insert(b);
    group.Insert(c);
  }
  TGroup group;
  std::string log;
  TLogView* a;
  TLogView* b;
  TLogView* c;
};

TEST(GroupDispatch, KeysGoToPreProcessThenFocusedThenPostProcess) {
  // Declared before the group so that it is constructed first and destroyed last; the views live
  // and die while it exists.
  TFrameworkState state;
  GroupFixture f;
  // Each view gets one role: c sees the key before the focused view, b is the focused view, a sees
  // it afterwards. The log must therefore read "cba", with no view served twice.
  f.a->options |= ofPostProcess;
  f.c->options |= ofPreProcess;
  f.b->Select();
  TEvent key = TEvent::Key('x');
  f.group.HandleEvent(key);
  EXPECT_EQ(f.log, "cba");
  f.log.clear();
  // A command takes the same three-step route as a key. The log was emptied first so that it holds
  // this route alone.
  TEvent command = TEvent::Message(evCommand, cmOK);
  f.group.HandleEvent(command);
  EXPECT_EQ(f.log, "cba");
}

TEST(GroupDispatch, HandledKeyGoesNoFurther) {
  TFrameworkState state;
  std::string log;
  TGroup group(TRect(0, 0, 40, 10));
  auto* post = new TLogView(TRect(0, 0, 5, 5), "p", log);
  post->options |= ofPostProcess;
  auto* focused = new TLogView(TRect(5, 0, 10, 5), "f", log, true);
  group.Insert(post);
  // Inserted last and therefore current without a call to Select. It takes the key, so the
  // post-processing view, which would otherwise log "p", must not see it. The caller can tell from
  // evNothing that the key was used.
  group.Insert(focused);
  TEvent key = TEvent::Key('x');
  group.HandleEvent(key);
  EXPECT_EQ(log, "f");
  EXPECT_EQ(key.what, evNothing);
}

TEST(GroupDispatch, MouseGoesToTheFrontmostViewUnderIt) {
  TFrameworkState state;
  struct Case {
    TPoint where;
    const char* expected;
  };
  // a spans x 0-9, b 5-14 in front of it, c 20-29 in front of both.
  const Case cases[] = {{{2, 1}, "a"}, {{7, 1}, "b"}, {{25, 1}, "c"}, {{35, 1}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A new fixture for each case starts with an empty log and the original stacking order.
    GroupFixture f;
    f.c->options |= ofPreProcess;  // position beats pre-processing
    TEvent event;
    event.what = evMouseMove;
    event.mouse.where = c.where;
    f.group.HandleEvent(event);
    EXPECT_EQ(f.log, c.expected);
  }
}

TEST(GroupDispatch, BroadcastsReachEveryViewUntilOneTakesIt) {
  TFrameworkState state;
  GroupFixture f;
  TEvent event = TEvent::Message(evBroadcast, cmCommandSetChanged);
  f.group.HandleEvent(event);
  EXPECT_EQ(f.log, "cba");

  std::string log;
  TGroup group(TRect(0, 0, 40, 10));
  group.Insert(new TLogView(TRect(0, 0, 5, 5), "1", log));
  group.Insert(new TLogView(TRect(0, 0, 5, 5), "2", log, true));
  group.Insert(new TLogView(TRect(0, 0, 5, 5), "3", log));
  // Message returns a non-null pointer because a view took the broadcast. The views are asked
  // front to back, so "3" sees it, "2" takes it and "1" is never reached.
  EXPECT_NE(Message(&group, evBroadcast, cmCommandSetChanged), nullptr);
  EXPECT_EQ(log, "32");
}

TEST(GroupDispatch, DisabledViewsGetNoInput) {
  TFrameworkState state;
  GroupFixture f;
  f.b->Select();
  // b stays the target of keys but may not receive them. The key is dropped and not passed to c or
  // a, neither of which asks for pre- or post-processing.
  f.b->SetState(sfDisabled, true);
  TEvent key = TEvent::Key('x');
  f.group.HandleEvent(key);
  EXPECT_EQ(f.log, "");
}

TEST(GroupFocus, TheFrontmostSelectableViewBecomesCurrent) {
  TFrameworkState state;
  GroupFixture f;
  // Each insertion in the fixture puts a new selectable view in front, so the last one, c, ends up
  // current.
  EXPECT_EQ(f.group.current, f.c);
  EXPECT_TRUE(f.c->GetState(sfSelected));
  f.a->Select();
  EXPECT_EQ(f.group.current, f.a);
  EXPECT_FALSE(f.c->GetState(sfSelected));
  f.a->Hide();  // the current view hidden: the frontmost other one
  EXPECT_EQ(f.group.current, f.c);
  // Removing the current view also hands the role on. a is still hidden, which leaves b as the
  // candidate. A removed view no longer belongs to the group, hence the delete below.
  f.group.Remove(f.c);
  EXPECT_EQ(f.group.current, f.b);
  delete f.c;
}

TEST(GroupFocus, FocusFollowsTheFocusedChainAndIsBroadcast) {
  AppFixture app;
  std::string log;
  TWindow* window = app.AddWindow(TRect(0, 0, 30, 10), "");
  // Records focus changes as "+" and "-". The mask lets in broadcasts only, which is why the
  // handler reads message.command without looking at event.what first.
  struct TFocusLog : TView {
    explicit TFocusLog(std::string& log) : TView(TRect(0, 0, 1, 1)), log(log) { eventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.message.command == cmReceivedFocus) log += "+";
      if (event.message.command == cmReleasedFocus) log += "-";
    }
    std::string& log;
  };
  auto* one = new TLogView(TRect(1, 1, 5, 2), "1", log);
  auto* two = new TLogView(TRect(1, 2, 5, 3), "2", log);
  // Narrowed to keyboard events so that the two views do not write their own names into the log
  // when the focus broadcasts pass by.
  one->eventMask = two->eventMask = evKeyboard;
  window->Insert(new TFocusLog(log));
  window->Insert(one);
  window->Insert(two);
  EXPECT_TRUE(two->GetState(sfFocused));
  EXPECT_FALSE(one->GetState(sfFocused));
  // Inserting the views already moved the focus and left marks in the log. Without the clear, the
  // "-+" below would be preceded by them.
  log.clear();
  one->Select();
  // The old view's release is announced before the new view's receipt.
  EXPECT_EQ(log, "-+");
  EXPECT_TRUE(one->GetState(sfFocused));
  // Another window takes the focus away from the whole chain.
  app.AddWindow(TRect(10, 5, 40, 15), "");
  // sfSelected says that a view is current within its own owner and survives the switch to another
  // window. sfFocused also needs the owners above it to be focused, so it is lost.
  EXPECT_FALSE(one->GetState(sfFocused));
  EXPECT_TRUE(one->GetState(sfSelected));
}

TEST(GroupFocus, SelectNextWrapsAroundAndSkipsUnselectableViews) {
  TFrameworkState state;
  GroupFixture f;  // front to back: c b a
  // The complement is computed as an int, and the cast brings it back to the 16 bits of options.
  f.b->options &= static_cast<std::uint16_t>(~ofSelectable);
  f.group.SelectNext(true);  // behind c, skipping b
  EXPECT_EQ(f.group.current, f.a);
  f.group.SelectNext(true);  // wraps to the front
  EXPECT_EQ(f.group.current, f.c);
  // Going the other way from c, the front view, wraps to the back and lands on a.
  f.group.SelectNext(false);
  EXPECT_EQ(f.group.current, f.a);
}

TEST(GroupModal, ExecViewRunsUntilEndModalAndRestoresTheFocus) {
  AppFixture f;
  TWindow* window = f.AddWindow(TRect(0, 0, 30, 10), "");
  struct TModal : TWindow {
    TModal() : TWindow(TRect(5, 5, 25, 12), "", wnNoNumber) {}
    void HandleEvent(TEvent& event) override {
      TWindow::HandleEvent(event);
      // The event type is tested first because keyDown has a meaning for key events only. A key
      // that TWindow has used up no longer passes this test.
      if (event.what == evKeyDown && event.keyDown.charCode == 'y') EndModal(cmYes);
    }
  };
  auto* modal = new TModal;
  // Queued beforehand, because ExecView does not return until EndModal is called. The "a" must
  // pass through without ending the loop; the "y" ends it with cmYes.
  f.terminal.PushText("ay");
  EXPECT_EQ(TProgram::DeskTop()->ExecView(modal), cmYes);
  // ExecView takes the view out of the desktop again, so it has no owner and the test deletes it.
  EXPECT_EQ(modal->owner, nullptr);
  EXPECT_FALSE(modal->GetState(sfModal));
  EXPECT_EQ(TProgram::DeskTop()->current, window);
  EXPECT_TRUE(window->GetState(sfFocused));
  delete modal;
}

TEST(GroupModal, WindowClosedDuringAModalLoopHandsTheFocusOn) {
  AppFixture f;
  TWindow* back = f.AddWindow(TRect(0, 0, 30, 10), "");
  TWindow* front = f.AddWindow(TRect(5, 5, 35, 15), "");
  struct TClosing : TWindow {
    explicit TClosing(TWindow* victim) : TWindow(TRect(10, 10, 30, 16), "", wnNoNumber), victim(victim) {}
    void HandleEvent(TEvent& event) override {
      TWindow::HandleEvent(event);
      if (event.what != evKeyDown) return;
      // front was current when the modal loop began, so it is the view that would get the focus
      // back. Closing it inside the loop means ExecView has to settle on back. Other events return
      // earlier, so the window is closed once, on the single key pushed.
      victim->Close();
      EndModal(cmOK);
    }
    TWindow* victim;
  };
  auto* modal = new TClosing(front);
  f.terminal.PushKey('x');
  EXPECT_EQ(TProgram::DeskTop()->ExecView(modal), cmOK);
  EXPECT_EQ(TProgram::DeskTop()->current, back);
  EXPECT_TRUE(back->GetState(sfFocused));
  delete modal;
}

TEST(GroupModal, ClosingAModalWindowCancelsIt) {
  AppFixture f;
  // Ends its modal loop on cmCancel, as a dialog does.
  struct TCancellable : TWindow {
    TCancellable() : TWindow(TRect(5, 5, 25, 12), "", wnNoNumber) {}
    void HandleEvent(TEvent& event) override {
      TWindow::HandleEvent(event);
      if (event.what == evCommand && event.message.command == cmCancel) EndModal(cmCancel);
    }
  };
  auto* modal = new TCancellable;
  // The handler above knows cmCancel only, so the loop can end just if the window answers cmClose
  // with cmCancel while it is modal. The window must not delete itself on the way, because the
  // test still holds it and deletes it below.
  f.app.PutEvent(TEvent::Message(evCommand, cmClose));
  EXPECT_EQ(TProgram::DeskTop()->ExecView(modal), cmCancel);
  delete modal;
}

// A view whose data is one character.
class TCharData : public TView {
 public:
  explicit TCharData(char value) : TView(TRect(0, 0, 1, 1)), value(value) {}
  // GetData and SetData move exactly this many bytes; the group relies on it to place the next
  // view's data.
  std::size_t DataSize() override { return 1; }
  void GetData(void* record) override { *static_cast<char*>(record) = value; }
  void SetData(const void* record) override { value = *static_cast<const char*>(record); }
  char value;
};

TEST(GroupData, RecordsFollowTheInsertionOrder) {
  TFrameworkState state;
  TGroup group(TRect(0, 0, 10, 10));
  auto* first = new TCharData('a');
  auto* second = new TCharData('b');
  group.Insert(first);
  group.Insert(new TView(TRect(0, 0, 1, 1)));  // carries no data
  group.Insert(second);
  char record[2];
  // An ASSERT, since GetData would write past the two-byte buffer if the size were larger.
  ASSERT_EQ(group.DataSize(), 2u);
  group.GetData(record);
  // The record has no terminating zero, so the string is built with an explicit length. The first
  // view inserted fills the first byte although it lies furthest back, and the plain view between
  // the two takes up no room.
  EXPECT_EQ(std::string(record, 2), "ab");
  group.SetData("xy");
  EXPECT_EQ(first->value, 'x');
  EXPECT_EQ(second->value, 'y');
}

}  // namespace
