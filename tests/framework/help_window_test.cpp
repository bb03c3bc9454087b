// The help window on the in-memory terminal: the topic's picture and
// colours, scrolling by keys, wheel and scroll bar, choosing and following
// cross references by keys and mouse, the missing-topic notice, closing.
#include "framework/help/help_window.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "framework/terminal/key_codes.h"

namespace {

// Help window colours of the colour palette (application entries 133-135).
constexpr std::uint8_t kTextAttr = 0x30;
constexpr std::uint8_t kRefAttr = 0x3E;
constexpr std::uint8_t kSelectedRefAttr = 0x1E;

// Topic 5: 31 lines, references on line 0 (to 6 and 7) and on line 30 (to
// 6); topic 6 leads back to 5; context 7 has no topic.
std::unique_ptr<THelpFile> MakeHelp() {
  THelpTopic start{{"See Beta and Gamma."}, {{0, 4, 4, 6}, {0, 13, 5, 7}, {30, 5, 4, 6}}};
  for (int i = 2; i <= 30; ++i) start.lines.push_back("Line " + std::to_string(i));
  start.lines.push_back("Last Beta");
  THelpFileWriter writer;
  EXPECT_TRUE(writer.AddTopic(5, start));
  EXPECT_TRUE(writer.AddTopic(6, {{"Beta topic", "Back to Start"}, {{1, 8, 5, 5}}}));
  TMemoryStream out;
  EXPECT_TRUE(writer.WriteTo(out));
  return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(out.Bytes()));
}

// The 78 x 20 window is centred in the 80 x 23 desktop: at screen (1, 2);
// its viewer shows 76 x 18 cells from screen column 2, row 3.
class HelpWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window = new THelpWindow(MakeHelp(), 5);
    TProgram::DeskTop()->Insert(window);
    window->Select();
    f.Pump();
  }
  void Press(std::uint16_t keyCode) {
    f.terminal.PushKey(keyCode);
    f.Pump();
  }
  THelpViewer& Viewer() { return *window->viewer; }

  AppFixture f;
  THelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, ShowsTheTopicWithItsReferencesHighlighted) {
  f.app.UpdateScreen();
  EXPECT_NE(f.terminal.RowText(2).find(" Help "), std::string::npos);  // the title
  EXPECT_EQ(f.Text(2, 3, 20), "See Beta and Gamma. ");
  EXPECT_EQ(f.Text(2, 4, 7), "Line 2 ");
  EXPECT_EQ(f.Attr(2, 3), kTextAttr);
  EXPECT_EQ(f.Attr(6, 3), kSelectedRefAttr);  // "Beta", the first reference
  EXPECT_EQ(f.Attr(9, 3), kSelectedRefAttr);
  EXPECT_EQ(f.Attr(10, 3), kTextAttr);
  EXPECT_EQ(f.Attr(15, 3), kRefAttr);  // "Gamma"
}

TEST_F(HelpWindowTest, KeysScrollWithinTheTopic) {
  // 31 lines in 18 rows: the last top line is 13; a page is 17 lines.
  struct Case {
    std::vector<std::uint16_t> keys;
    int top;
  };
  const Case cases[] = {
      {{kbDown}, 1},           {{kbUp}, 0},
      {{kbPgDn}, 13},  // a page of 17 stops at the last top line
      {{kbEnd}, 13},
      {{kbEnd, kbUp}, 12},     {{kbEnd, kbPgUp}, 0},
      {{kbDown, kbDown, kbHome}, 0}, {{kbCtrlPgDn}, 13},
      {{kbRight}, 0},  // nothing is wider than the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    Press(kbHome);
    for (std::uint16_t key : c.keys) Press(key);
    EXPECT_EQ(Viewer().delta.y, c.top);
    EXPECT_EQ(Viewer().delta.x, 0);
  }
  Press(kbHome);
  Press(kbDown);
  EXPECT_EQ(f.Text(2, 3, 7), "Line 2 ");
}

TEST_F(HelpWindowTest, WheelAndScrollBarScroll) {
  f.terminal.PushMouse(TMouseAction::WheelDown, 10, 10, 0);
  f.Pump();
  EXPECT_EQ(Viewer().delta.y, 3);
  f.terminal.PushClick(78, 20);  // the vertical bar's down arrow, bottom right
  f.Pump();
  EXPECT_EQ(Viewer().delta.y, 4);
  EXPECT_EQ(f.Text(2, 3, 7), "Line 5 ");
}

TEST_F(HelpWindowTest, TabAndShiftTabCycleThroughReferencesAndShowThem) {
  Press(kbTab);
  EXPECT_EQ(Viewer().Selected(), 1);
  EXPECT_EQ(f.Attr(15, 3), kSelectedRefAttr);
  EXPECT_EQ(f.Attr(6, 3), kRefAttr);
  Press(kbTab);  // the reference on line 30 comes into view at the bottom row
  EXPECT_EQ(Viewer().Selected(), 2);
  EXPECT_EQ(Viewer().delta.y, 13);
  EXPECT_EQ(f.Text(2, 20, 9), "Last Beta");
  Press(kbTab);  // wraps to the first, back at the top
  EXPECT_EQ(Viewer().Selected(), 0);
  EXPECT_EQ(Viewer().delta.y, 0);
  Press(kbShiftTab);
  EXPECT_EQ(Viewer().Selected(), 2);
}

TEST_F(HelpWindowTest, EnterFollowsAndAltF1GoesBack) {
  Press(kbEnter);
  EXPECT_EQ(Viewer().Context(), 6);
  EXPECT_EQ(f.Text(2, 3, 11), "Beta topic ");
  EXPECT_EQ(f.Attr(10, 4), kSelectedRefAttr);  // "Start", its only reference
  Press(kbEnter);
  EXPECT_EQ(Viewer().Context(), 5);
  Press(kbAltF1);
  Press(kbAltF1);
  EXPECT_EQ(Viewer().Context(), 5);  // the topic first shown
  Press(kbAltF1);  // nothing further back
  EXPECT_EQ(Viewer().Context(), 5);
}

TEST_F(HelpWindowTest, ClickSelectsAndDoubleClickFollows) {
  f.terminal.PushClick(16, 3);  // inside "Gamma"
  f.Pump();
  EXPECT_EQ(Viewer().Selected(), 1);
  EXPECT_EQ(Viewer().Context(), 5);
  f.terminal.PushClick(16, 3);
  f.terminal.PushClick(16, 3);
  f.Pump();
  EXPECT_EQ(Viewer().Context(), 7);
  EXPECT_EQ(f.Text(2, 3, 34), kNoHelpText);
  EXPECT_EQ(Viewer().Selected(), -1);
  Press(kbEnter);  // no reference to follow
  EXPECT_EQ(Viewer().Context(), 7);
}

TEST_F(HelpWindowTest, ZoomingKeepsTheScrollWithinTheTopic) {
  Press(kbEnd);
  window->Zoom();  // the whole 80 x 23 desktop: 21 rows, so the last top line is 10
  f.Pump();
  EXPECT_EQ(Viewer().delta.y, 10);
  EXPECT_EQ(f.Text(1, 22, 9), "Last Beta");  // viewer rows 2 to 22
}

TEST_F(HelpWindowTest, EscClosesTheWindow) {
  Press(kbEsc);
  EXPECT_FALSE(TProgram::DeskTop()->Holds(window));
}

TEST(HelpWindowModalTest, RunsModallyUntilEsc) {
  AppFixture f;
  auto* window = new THelpWindow(MakeHelp(), 7);
  f.terminal.PushKey(kbEsc);
  EXPECT_EQ(f.app.ExecView(window), cmCancel);
  EXPECT_EQ(window->viewer->Topic().lines, std::vector<std::string>{kNoHelpText});
  TView::Destroy(window);
}

TEST(HelpWindowModalTest, DamagedTopicReadsAsNoHelp) {
  THelpFileWriter writer;
  ASSERT_TRUE(writer.AddTopic(5, {{"Ab"}, {}}));
  TMemoryStream out;
  ASSERT_TRUE(writer.WriteTo(out));
  std::string bytes = out.Bytes();
  bytes[24] = 9;  // the line's length byte, beyond the topic
  AppFixture f;
  auto* window = new THelpWindow(std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(bytes)), 5);
  EXPECT_EQ(window->viewer->Topic().lines, std::vector<std::string>{kNoHelpText});
  TView::Destroy(window);
}

}  // namespace
