// The Open and Delete dialogs' user list: filled without touching the record in memory, and
// with no entry selected the button beeps, the dialog stays, and no user is opened, deleted
// or written.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_state.h"
#include "app/dispatch.h"
#include "platform/internal/core.h"
#include "resources/user_dialog_ids.h"
#include "settings/user_record.h"
#include "shell/startup.h"
#include "testbed/program_fixture.h"
#include "users/user_profiles.h"

namespace fs = std::filesystem;

namespace {

const char* const TwoUsers =
    "[CONFIG]\n"
    "BOX=(0,20,20,570,460)\n"
    "USERS=(0,1)\n"
    "[USER(0)]\n"
    "NAME=Ann\n"
    "[USER(1)]\n"
    "NAME=Bob\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class NoSelection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_users_list", TwoUsers));
  }

  static void TearDownTestSuite() { program_fixture::End(program_); }

  // Opens the dialog, clears its list's selection and presses the button.
  void PressWithNothingSelected(LPCSTR dialogName, DLGPROC proc, int16_t list, int16_t button) {
    const std::string before = ReadFile(program_.dir / "zembrapp.ini");
    HWND dialog = CreateDialog(App.AppInstance, dialogName, App.MainWnd, proc);
    ASSERT_TRUE(IsWindow(dialog));
    const int16_t user = User.CurUser;
    SendDlgItemMessage(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_EQ(SendDlgItemMessage(dialog, list, CB_GETCURSEL, 0, 0), CB_ERR);
    const long mark = program_fixture::EventMark(program_);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
    plat::pump_until_idle();
    EXPECT_EQ(program_fixture::EventsSince(program_, mark), std::vector<std::string>{"beep"});
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog closed";
    EXPECT_EQ(User.CurUser, user);
    EXPECT_EQ(ReadFile(program_.dir / "zembrapp.ini"), before);
    DestroyWindow(dialog);
    plat::pump_until_idle();
  }

  static inline program_fixture::Program program_;
};

TEST_F(NoSelection, OpenBeepsAndKeepsTheDialog) {
  PressWithNothingSelected("UsrOpnDlg", DLGUSEROPN, OpenUserList, OpenUserOpen);
}

TEST_F(NoSelection, DeleteBeepsAndKeepsTheDialog) {
  PressWithNothingSelected("UsrDelDlg", DLGUSERDEL, DeleteUserList, DeleteUserDelete);
}

// The names are read for the list and the recent user's for its selection; the record in
// memory stays whose it was.
TEST_F(NoSelection, ListingTheUsersLeavesTheRecordInMemoryAlone) {
  User.CurUser = 7;
  std::strcpy(User.UserName, "Zed");
  HWND dialog = CreateDialog(App.AppInstance, "UsrOpnDlg", App.MainWnd, DLGUSEROPN);
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_EQ(SendDlgItemMessage(dialog, OpenUserList, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(User.CurUser, 7);
  EXPECT_STREQ(User.UserName, "Zed");
  DestroyWindow(dialog);
  plat::pump_until_idle();
}

}  // namespace
