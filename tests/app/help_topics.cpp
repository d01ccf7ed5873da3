// Help for everything: the shipped help file has a topic for every context the program asks
// for and names every menu with its key; F1 chooses the topic of the window in front.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/activity.h"
#include "app/app_state.h"
#include "display/colors_window.h"
#include "platform/internal/core.h"
#include "platform/sys/help.h"
#include "print/print_job.h"
#include "progress/help_about.h"
#include "progress/progress_window.h"
#include "resources/resources.h"
#include "testbed/program_fixture.h"

namespace {

constexpr HelpContext Contexts[] = {
    HelpGettingStarted, HelpUsers,      HelpOptions, HelpStatistics, HelpColors,
    HelpLessons,        HelpProgress,   HelpHistory, HelpPrinting,   HelpCertificate,
    HelpGame,           HelpHallOfFame, HelpTyping,  HelpMenus,
};

std::string ShippedHelp() {
  std::ifstream in(std::string(ZEM_BIN_DIR) + "/zembrapp.hlp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedHelp, EveryContextHasItsTopicAndEveryMenuItsKey) {
  const std::string text = ShippedHelp();
  const std::vector<plat::help::Topic> topics = plat::help::parse_help(text);
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics[0].context, 0u) << "the index has no number";
  for (HelpContext context : Contexts) {
    int found = 0;
    for (const plat::help::Topic& t : topics) found += t.context == context;
    EXPECT_EQ(found, 1) << "context " << context;
  }
  // Each menu of the menu bar, by the key that opens it: "&File" is Alt+F.
  program_fixture::Program program;
  ASSERT_TRUE(program_fixture::Start(program, "zem_help_menus", program_fixture::AnnSettings));
  int menus = 0;
  char title[64];
  for (UINT pos = 0; GetMenuString(App.MainMenu, pos, title, sizeof title, MF_BYPOSITION) > 0;
       ++pos) {
    const std::string text = title;
    const size_t amp = text.find('&');
    ASSERT_NE(amp, std::string::npos) << text;
    const std::string key = std::string("Alt+") + char(std::toupper(text[amp + 1]));
    EXPECT_NE(ShippedHelp().find(key), std::string::npos) << text << ": " << key;
    ++menus;
  }
  EXPECT_EQ(menus, 8);
  program_fixture::End(program);
}

class HelpKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_help_topics", program_fixture::AnnSettings));
  }
  void TearDown() override { program_fixture::End(program_); }

  // A top-level window with this caption, as a dialog or box shows it.
  static HWND Captioned(LPCSTR caption) {
    return CreateWindow("STATIC", caption, WS_POPUP | WS_CAPTION, 0, 0, 100, 50, App.MainWnd,
                        HMENU(), HINSTANCE(), nullptr);
  }

  program_fixture::Program program_;
};

TEST_F(HelpKeys, TheTopicOfTheWindowInFront) {
  struct Case {
    int16_t activity;
    DWORD topic;
  };
  const Case activities[] = {
      {ActivityNoUser, HelpGettingStarted},
      {ActivityIdle, 0},
      {ActivityLesson, HelpTyping},
      {ActivityProgress, HelpProgress},
      {ActivityGame, HelpGame},
      {ActivityHallOfFame, HelpHallOfFame},
      {ActivityHistory, HelpHistory},
  };
  const int16_t kept = Modes.Activity;
  for (const Case& c : activities) {
    Modes.Activity = c.activity;
    EXPECT_EQ(HelpTopicFor(App.MainWnd), c.topic) << "activity " << c.activity;
  }
  Modes.Activity = ActivityLesson;
  struct Front {
    LPCSTR caption;
    DWORD topic;
  };
  const Front fronts[] = {
      {SummaryDialog.caption, HelpLessons},
      {UserNewDialog.caption, HelpGettingStarted},
      {UserOpenDialog.caption, HelpUsers},
      {UserDeleteDialog.caption, HelpUsers},
      {HallOfFameEntryDialog.caption, HelpHallOfFame},
      {CertificateCaption, HelpCertificate},
      {"Lesson Reminder", HelpTyping},  // a box of its own: what the main window shows
  };
  for (const Front& f : fronts) {
    HWND w = Captioned(f.caption);
    EXPECT_EQ(HelpTopicFor(w), f.topic) << f.caption;
    DestroyWindow(w);
  }
  EXPECT_EQ(HelpTopicFor(ColorsWindow.window), HelpColors);
  Printing.PrintDialogWindow = Captioned("Printing Results");
  EXPECT_EQ(HelpTopicFor(Printing.PrintDialogWindow), HelpPrinting);
  DestroyWindow(Printing.PrintDialogWindow);
  Printing.PrintDialogWindow = HWND();
  Modes.Activity = kept;
}

// F1 reaches the help viewer through the platform: the main window's WM_HELP opens the file
// at the topic's context.
TEST_F(HelpKeys, F1OpensTheHelpFile) {
  const long mark = program_fixture::EventMark(program_);
  SetFocus(App.MainWnd);
  plat::input_key(VK_F1, true, 0, 0);
  plat::input_key(VK_F1, false, 0, 0);
  plat::pump_until_idle();
  EXPECT_EQ(program_fixture::EventsSince(program_, mark),
            (std::vector<std::string>{"help\tzembrapp.hlp\t1"}));
  WinHelp(App.MainWnd, "zembrapp.hlp", HELP_QUIT, 0);
}

}  // namespace
