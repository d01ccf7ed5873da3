// The Open and Delete dialogs with no entry of their user list selected: the button beeps,
// the dialog stays, and no user is opened, deleted or written.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "settings/user_record.h"
#include "shell/app_state.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "users/user_dlg.h"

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

int StartOnly(HINSTANCE instance, HINSTANCE prev, LPSTR cmdLine, int cmdShow) {
  ClearMsgHandlers();
  ClearCommands();
  SetFontsByVersion();
  return InitProgram(instance, prev, cmdLine, cmdShow);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class NoSelection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    events_ = std::tmpfile();
    backend_ = new plat::headless::HeadlessBackend(plat::headless::HeadlessConfig{}, events_);
    plat::set_backend(backend_);
    dir_ = fs::temp_directory_path() / ("zem_users_list_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    for (const char* file : {"zembrapp.dat", "libzempix.so"}) {
      fs::copy_file(fs::path(ZEM_BIN_DIR) / file, dir_ / file);
    }
    std::ofstream(dir_ / "zembrapp.ini") << TwoUsers;
    plat::set_program_dir(dir_.string());
    WinMajor = 3;  // the version WinMain would have read
    WinMinor = 10;
    ASSERT_TRUE(plat::run_program(StartOnly, &ProgramResources, false));
    plat::pump_until_idle();
  }

  static void TearDownTestSuite() {
    DestroyWindow(MainWnd);
    plat::pump_until_idle();
    ShutdownProgram();
    fs::remove_all(dir_);
  }

  // Opens the dialog, clears its list's selection and presses the button.
  void PressWithNothingSelected(LPCSTR dialogName, DLGPROC proc, int16_t list, int16_t button) {
    const std::string before = ReadFile(dir_ / "zembrapp.ini");
    HWND dialog = CreateDialog(AppInstance, dialogName, MainWnd, proc);
    ASSERT_TRUE(IsWindow(dialog));
    const int16_t user = CurUser;  // as filling the list left it
    SendDlgItemMessage(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_EQ(SendDlgItemMessage(dialog, list, CB_GETCURSEL, 0, 0), CB_ERR);
    const long beeps = std::ftell(events_);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
    plat::pump_until_idle();
    EXPECT_GT(std::ftell(events_), beeps) << "no beep";
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog closed";
    EXPECT_EQ(CurUser, user);
    EXPECT_EQ(ReadFile(dir_ / "zembrapp.ini"), before);
    DestroyWindow(dialog);
    plat::pump_until_idle();
  }

  static inline std::FILE* events_ = nullptr;
  static inline plat::headless::HeadlessBackend* backend_ = nullptr;
  static inline fs::path dir_;
};

TEST_F(NoSelection, OpenBeepsAndKeepsTheDialog) {
  PressWithNothingSelected("UsrOpnDlg", DLGUSEROPN, OpenUserList, OpenUserOpen);
}

TEST_F(NoSelection, DeleteBeepsAndKeepsTheDialog) {
  PressWithNothingSelected("UsrDelDlg", DLGUSERDEL, DeleteUserList, DeleteUserDelete);
}

}  // namespace
