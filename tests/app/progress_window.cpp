// The progress view in the program started in-process: the Progress items as results are
// recorded and the level changes, the chart's bars by their pixels, its titles, and the
// main window maximised for the view and given back after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "draw/draw.h"
#include "platform/internal/core.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "resources/user_dialog_ids.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"
#include "users/user_profiles.h"

namespace fs = std::filesystem;

namespace {

class ProgressViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(
        program_fixture::Start(program_, "zem_progress_window", program_fixture::AnnSettings));
  }
  static void TearDownTestSuite() { program_fixture::End(program_); }

  void SetUp() override { program_fixture::OpenFirstUserAfresh(program_); }
  void TearDown() override {
    ShowLogo();
    plat::pump_until_idle();
  }

  static void Command(int16_t id) { program_fixture::Command(id); }

  static bool Gray(int16_t id) {
    return (GetMenuState(App.MainMenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  // The Progress items that are enabled, as their offsets from 500.
  static std::string EnabledProgressItems() {
    std::string on;
    for (int16_t j = 0; j < ProgressItemCount; ++j) {
      if (!Gray(static_cast<int16_t>(IdProgressBase + j))) on += std::to_string(j) + " ";
    }
    return on;
  }

  // A test recorded at the user's level with one key typed right.
  static void RecordTest(int16_t number, int16_t wpm) {
    BeginTestRecord(number);
    RecordKeystroke('a', 'a');
    RecordResult(wpm, wpm, 10);
    EnableActivityItems();  // as the end of a lesson does
  }

  static void ChangeLevel(int16_t levelButton) {
    HWND dialog = CreateDialog(App.AppInstance, "UsrUpdDlg", App.MainWnd, DLGUSERUPD);
    ASSERT_TRUE(IsWindow(dialog));
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(levelButton), 0);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(UpdateUserUpdate), 0);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    plat::pump_until_idle();
  }

  // The event lines the platform reported since this position of its events file.
  static std::string EventsSince(long position) {
    std::string lines;
    const long end = std::ftell(program_.events);
    std::fseek(program_.events, position, SEEK_SET);
    for (int c; std::ftell(program_.events) < end && (c = std::fgetc(program_.events)) != EOF;) {
      lines += static_cast<char>(c);
    }
    std::fseek(program_.events, end, SEEK_SET);
    return lines;
  }

  static bool BarPixel(int16_t x, int16_t y) {
    HDC dc = GetDC(ProgressView.ProgressWindow);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(ProgressView.ProgressWindow, dc);
    return pixel == ColorTable[5];
  }

  static inline program_fixture::Program program_;
};

TEST_F(ProgressViewTest, ItemsFollowWhatIsOnRecordAndTheLevel) {
  EXPECT_EQ(EnabledProgressItems(), "");
  RecordTest(3, 30);
  EXPECT_EQ(EnabledProgressItems(), "3 13 14 ");
  ChangeLevel(UpdateUserIntermediate);
  EXPECT_EQ(User.UserLevel, LevelIntermediate);
  EXPECT_EQ(EnabledProgressItems(), "14 ");  // the session starts again, test 3 was TB03
  RecordTest(5, 30);
  EXPECT_EQ(EnabledProgressItems(), "5 13 14 ");
  ChangeLevel(UpdateUserBeginner);
  EXPECT_EQ(EnabledProgressItems(), "3 14 ");
}

TEST_F(ProgressViewTest, BarsReachTheirPercentage) {
  CharCountsRec& lesson = Progress.CharCounts[LessonCountsView];
  lesson.correct['a' - 32] = 5;  // 100 %
  lesson.correct['b' - 32] = 3;  // 75 %
  lesson.incorrect['b' - 32] = 1;
  lesson.incorrect['c' - 32] = 4;  // 0 %, as 'd', never typed
  // A third and two thirds are stored as 33.333332 and 66.666664; three times each, worked
  // out wide as all arithmetic is (the printed report too), falls just short of 100 and 200.
  lesson.correct['e' - 32] = 1;
  lesson.incorrect['e' - 32] = 2;
  lesson.correct['f' - 32] = 2;
  lesson.incorrect['f' - 32] = 1;
  Command(IdProgressBase);
  ASSERT_EQ(Modes.Activity, ActivityProgress);
  EXPECT_FLOAT_EQ(ProgressView.ChartValues['a' - 32], 100);
  EXPECT_FLOAT_EQ(ProgressView.ChartValues['b' - 32], 75);
  EXPECT_FLOAT_EQ(ProgressView.ChartValues['c' - 32], 0);
  struct Case {
    char c;
    int16_t top;  // the bar's first row; 339 for no bar
  };
  for (Case bar : {Case{'a', 40}, Case{'b', 115}, Case{'c', 339}, Case{'d', 339}, Case{'e', 241},
                   Case{'f', 141}}) {
    const int16_t x = static_cast<int16_t>(6 * (bar.c - 32) + 41);
    EXPECT_FALSE(BarPixel(x + 2, bar.top - 1)) << bar.c;
    if (bar.top < 339) {
      EXPECT_TRUE(BarPixel(x + 2, bar.top)) << bar.c;
      EXPECT_TRUE(BarPixel(x, 338)) << bar.c;
      EXPECT_TRUE(BarPixel(x + 4, 338)) << bar.c;
    }
    EXPECT_FALSE(BarPixel(x + 5, 338)) << bar.c;
    EXPECT_FALSE(BarPixel(x + 2, 339)) << bar.c;
  }
  Command(IdProgressOk);
}

TEST_F(ProgressViewTest, TitleNamesTheResultsAndTheirSpeed) {
  Progress.CharCounts[LessonCountsView].incorrect[SpeedEntry] = 23;
  Command(IdProgressBase);
  EXPECT_STREQ(ProgressView.ChartTitle, "Results of Last Lesson, WPM = 23");
  Command(IdProgressOk);

  RecordTest(5, 31);
  std::memset(&Progress.CharCounts[TestCountsView], 0, sizeof Progress.CharCounts[TestCountsView]);
  Command(IdProgressBase + 5);  // read back from the test's record
  EXPECT_STREQ(ProgressView.ChartTitle, "Results for Test Number 05, WPM = 31");
  EXPECT_FLOAT_EQ(ProgressView.ChartValues['a' - 32], 100);
  Command(IdProgressOk);

  Progress.SessionKeystrokes = 120;
  Progress.SessionSeconds = 60;
  Command(IdProgressBase + 13);
  EXPECT_STREQ(ProgressView.ChartTitle, "Results So Far This Session, WPM = 24");
  Command(IdProgressOk);

  Progress.GrandTotals.keystrokes = 500;
  Progress.GrandTotals.seconds = 100;
  Command(IdProgressBase + 14);
  EXPECT_STREQ(ProgressView.ChartTitle, "Total of All Previous Typing, WPM = 60");
  Command(IdProgressOk);

  // Four digits and more are cut at the end of the title's buffer.
  Progress.GrandTotals.keystrokes = 100000;
  Progress.GrandTotals.seconds = 1;
  Command(IdProgressBase + 14);
  EXPECT_STREQ(ProgressView.ChartTitle, "Total of All Previous Typing, WPM = 203");
  Command(IdProgressOk);
}

TEST_F(ProgressViewTest, NormalMainWindowIsMaximisedForTheViewAndRestoredAfter) {
  RECT before, after;
  GetWindowRect(App.MainWnd, &before);
  Command(IdProgressBase);
  EXPECT_TRUE(IsZoomed(App.MainWnd));
  EXPECT_TRUE(IsWindowVisible(ProgressView.ProgressWindow));
  RECT client, view;
  GetClientRect(App.MainWnd, &client);
  GetClientRect(ProgressView.ProgressWindow, &view);
  EXPECT_EQ(view.right, client.right - 1);
  EXPECT_EQ(view.bottom, client.bottom - 1);
  // Everything else waits while the view is up; Cancel is the way out besides OK.
  EXPECT_TRUE(Gray(IdLessonBase + 1));
  EXPECT_TRUE(Gray(IdProgressBase + 14));
  EXPECT_TRUE(Gray(IdUpdateUser));
  EXPECT_FALSE(Gray(IdCancel));
  Command(IdCancel);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_FALSE(IsZoomed(App.MainWnd));
  EXPECT_FALSE(IsWindowVisible(ProgressView.ProgressWindow));
  EXPECT_TRUE(IsWindowVisible(Windows.BorderWnd));
  GetWindowRect(App.MainWnd, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(ProgressViewTest, MaximisedMainWindowStaysMaximised) {
  ShowWindow(App.MainWnd, SW_SHOWMAXIMIZED);
  plat::pump_until_idle();
  Command(IdProgressBase);
  Command(IdProgressOk);
  EXPECT_TRUE(IsZoomed(App.MainWnd));
  EXPECT_TRUE(IsWindowVisible(Windows.BorderWnd));
  ShowWindow(App.MainWnd, SW_SHOWNORMAL);
  plat::pump_until_idle();
}

// File > Delete takes the user's statistics file with it; a user without one is deleted
// without a word.
TEST_F(ProgressViewTest, DeletingAUserRemovesItsStatisticsFile) {
  const fs::path file = program_.dir / "USER00ST.DAT";
  for (bool present : {true, false}) {
    ShowLogo();
    plat::pump_until_idle();
    if (!present) fs::remove(file);
    const long events = std::ftell(program_.events);
    HWND dialog = CreateDialog(App.AppInstance, "UsrDelDlg", App.MainWnd, DLGUSERDEL);
    ASSERT_TRUE(IsWindow(dialog));
    SendDlgItemMessage(dialog, DeleteUserList, CB_SETCURSEL, 0, 0);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(DeleteUserDelete), 0);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    plat::pump_until_idle();
    EXPECT_FALSE(User.UsersInUse[0]);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(EventsSince(events).find("box"), std::string::npos) << EventsSince(events);
    // Ann back for the next round and the next test.
    std::ofstream(program_.dir / "zembrapp.ini", std::ios::trunc) << program_fixture::AnnSettings;
    User.UsersInUse[0] = true;
    ++User.UserCount;
    SetUp();
  }
}

}  // namespace
