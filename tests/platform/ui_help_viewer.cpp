// The help viewer a person sees and works: the topic list and text, its keys, its scroll
// bar, its Close button, and one viewer for every request.
#include <fstream>
#include <string>

#include "temp_dir.h"
#include "tests/platform/ui_fixture.h"

namespace {

using uitest::UiTest;

class HelpViewer : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    plat::set_program_dir(dir_);
    std::string long_topic;
    for (int i = 1; i <= 80; ++i) long_topic += "Line " + std::to_string(i) + " of a long topic.\n";
    std::ofstream(dir_ + "/zembrapp.hlp") << "# Contents\nWelcome.\n# Lessons\nType.\n# Long\n"
                                          << long_topic;
  }
  void TearDown() override {
    WinHelp(main, "zembrapp.hlp", HELP_QUIT, 0);
    UiTest::TearDown();
  }

  static HWND viewer() {
    for (HWND w : plat::top_level_windows())
      if (plat::window_text(w) == "Help") return w;
    return HWND();
  }
  // The colour on screen at a point of the viewer's client area.
  uint32_t shown(int x, int y) {
    plat::Rect c = plat::window_client(viewer());
    plat::Surface s = plat::backend().screen();
    return s.row(c.top + y)[c.left + x] & 0xFFFFFF;
  }
  // Whether topic row i of the list is the chosen one (drawn dark blue).
  bool chosen_row(int i) {
    TEXTMETRIC tm{};
    HDC dc = GetDC(HWND());
    HFONT f =
        CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, "Helv");
    HGDIOBJ old = SelectObject(dc, f);
    GetTextMetrics(dc, &tm);
    DeleteObject(SelectObject(dc, old));
    ReleaseDC(HWND(), dc);
    return shown(170, 8 + 3 + i * (tm.tmHeight + 2) + 2) == 0x000080;
  }

  // The top of the text's scroll bar thumb, or -1.
  int thumb_top() {
    RECT c;
    GetClientRect(viewer(), &c);
    int track_x = c.right - 8 - 1 - 7;
    for (int y = 10; y < c.bottom; ++y)
      if (shown(track_x, y) == 0x808080) return y;
    return -1;
  }
  // Whether Page Down in the text (Tab moves there from the list) moves the thumb down.
  bool page_down_scrolls() {
    key("Tab");
    settle();
    int before = thumb_top();
    key("PageDown");
    settle();
    return thumb_top() > before;
  }

  testsupport::TempDir temp_{"help"};
  const std::string dir_ = temp_.path;
};

TEST_F(HelpViewer, OpensAtTheIndexAndIsWorkedWithKeys) {
  EXPECT_TRUE(WinHelp(main, "zembrapp.hlp", HELP_INDEX, 3));
  settle();
  ASSERT_TRUE(viewer());
  EXPECT_EQ(events().back(), "help\tzembrapp.hlp\t3");
  EXPECT_TRUE(chosen_row(0));
  key("Down");
  settle();
  EXPECT_FALSE(chosen_row(0));
  EXPECT_TRUE(chosen_row(1));
  key("End");
  settle();
  EXPECT_TRUE(chosen_row(2));

  EXPECT_TRUE(page_down_scrolls()) << "the long topic's text";

  key("Escape");
  settle();
  EXPECT_FALSE(viewer());
}

// A line longer than a 16-bit count is measured whole and wraps into rows to scroll through.
TEST_F(HelpViewer, AVeryLongLineWrapsIntoManyRows) {
  std::ofstream(dir_ + "/long.hlp") << "# Long\n"
                                    <<
      [] {
        std::string line;
        for (int i = 0; i < 11000; ++i) line += "ab ";
        return line;
      }() << "\n";
  WinHelp(main, "long.hlp", HELP_INDEX, 3);
  settle();
  EXPECT_TRUE(page_down_scrolls());
}

TEST_F(HelpViewer, TheListFollowsTheChosenTopic) {
  std::ofstream many(dir_ + "/many.hlp");
  for (int i = 1; i <= 40; ++i) many << "# Topic " << i << "\ntext\n";
  many.close();
  WinHelp(main, "many.hlp", HELP_INDEX, 3);
  settle();
  key("End");
  settle();
  int shown_rows = 0;
  for (int i = 0; i < 25; ++i) shown_rows += chosen_row(i);
  EXPECT_EQ(shown_rows, 1) << "the last topic is chosen and in view";
  EXPECT_FALSE(chosen_row(0));
}

TEST_F(HelpViewer, TheCloseButtonClosesIt) {
  WinHelp(main, "zembrapp.hlp", HELP_INDEX, 3);
  settle();
  ASSERT_TRUE(viewer());
  RECT c;
  GetClientRect(viewer(), &c);
  click(viewer(), c.right - 8 - 40, c.bottom - 8 - 13);  // the button's middle, bottom right
  settle();
  EXPECT_FALSE(viewer());
}

TEST_F(HelpViewer, AMissingFileShowsTheViewersOwnMessage) {
  WinHelp(main, "missing.hlp", HELP_INDEX, 3);
  settle();
  ASSERT_TRUE(viewer());
  EXPECT_TRUE(chosen_row(0));
  key("Down");
  settle();
  EXPECT_TRUE(chosen_row(0)) << "the message is the only topic";
  EXPECT_EQ(events().back(), "help\tmissing.hlp\t3");
}

TEST_F(HelpViewer, OneViewerServesEveryRequest) {
  WinHelp(main, "zembrapp.hlp", HELP_INDEX, 3);
  WinHelp(main, "zembrapp.hlp", HELP_CONTEXT, 2);
  settle();
  int viewers = 0;
  for (HWND w : plat::top_level_windows()) viewers += plat::window_text(w) == "Help";
  EXPECT_EQ(viewers, 1);
  EXPECT_TRUE(chosen_row(1)) << "the second topic: no topic gives the number";
  std::ofstream(dir_ + "/numbered.hlp")
      << "# Contents\nWelcome.\n#300 Lessons\nType.\n#500 Progress\n";
  WinHelp(main, "numbered.hlp", HELP_CONTEXT, 500);
  settle();
  EXPECT_TRUE(chosen_row(2)) << "the topic that gives the number";
  WinHelp(main, "zembrapp.hlp", HELP_QUIT, 0);
  settle();
  EXPECT_FALSE(viewer());
}

}  // namespace
