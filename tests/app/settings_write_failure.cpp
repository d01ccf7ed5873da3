// A settings write that fails (a full disk, a read-only directory, a settings file that is a
// directory) is told to the user once, with the directory and the reason, and again only
// after a write has succeeded in between. The failures are the platform's injected ones, so
// no disk needs to fill and no directory needs to be made read-only.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/activity.h"
#include "app/app_state.h"
#include "platform/internal/inspect.h"
#include "platform/internal/sys.h"
#include "testbed/program_fixture.h"

namespace fs = std::filesystem;

namespace {

class SettingsWriteFailure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_settings_write_failure",
                                       program_fixture::AnnSettings, 10, [] {
                                         std::string why;
                                         if (plat::inspect::topmost_modal())
                                           plat::inspect::press("OK", why);
                                       }));
  }
  static void TearDownTestSuite() { program_fixture::End(program_); }
  // Each test begins after a write that succeeded.
  void SetUp() override {
    ToggleSound();
    Events();
  }
  void TearDown() override { plat::fail_file_writes(0); }

  // The box names the directory as the desktop knows it, not as the program sees it.
  static std::string FailureBox(const std::string& reason) {
    return "box\tZembra for Windows\tZembra for Windows could not save its settings in " +
           program_.dir.string() + ": " + reason +
           ". Changes made now will be lost when you quit.\tOK\tnone";
  }

  // An option changed from the menu: OPTS is written at once.
  static void ToggleSound() {
    SendMessage(App.MainWnd, WM_COMMAND, IdSound, 0);
    plat::pump_until_idle();
  }
  // The event lines since the last call.
  static std::vector<std::string> Events() {
    std::fflush(program_.events);
    std::vector<std::string> lines;
    char line[512];
    std::fseek(program_.events, read_, SEEK_SET);
    while (std::fgets(line, sizeof line, program_.events)) {
      std::string text = line;
      if (!text.empty() && text.back() == '\n') text.pop_back();
      lines.push_back(text);
    }
    read_ = std::ftell(program_.events);
    return lines;
  }
  static std::string Settings() {
    std::ifstream in(program_.dir / "zembrapp.ini");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static program_fixture::Program program_;
  static long read_;
};

program_fixture::Program SettingsWriteFailure::program_;
long SettingsWriteFailure::read_ = 0;

TEST_F(SettingsWriteFailure, IsToldOnceUntilAWriteSucceeds) {
  const std::string before = Settings();
  plat::fail_file_writes(ENOSPC);
  ToggleSound();
  ToggleSound();
  EXPECT_EQ(Events(), (std::vector<std::string>{FailureBox("No space left on device")}));
  EXPECT_EQ(Settings(), before);

  plat::fail_file_writes(0);
  ToggleSound();
  EXPECT_TRUE(Events().empty());
  EXPECT_NE(Settings(), before);

  plat::fail_file_writes(EROFS);
  ToggleSound();
  ToggleSound();
  EXPECT_EQ(Events(), (std::vector<std::string>{FailureBox("Read-only file system")}));
}

TEST_F(SettingsWriteFailure, ASettingsFileThatIsADirectoryIsTold) {
  const std::string before = Settings();
  fs::remove(program_.dir / "zembrapp.ini");
  fs::create_directory(program_.dir / "zembrapp.ini");
  ToggleSound();
  EXPECT_EQ(Events(), (std::vector<std::string>{FailureBox("Is a directory")}));
  fs::remove(program_.dir / "zembrapp.ini");
  std::ofstream(program_.dir / "zembrapp.ini") << before;
  ToggleSound();
  EXPECT_TRUE(Events().empty());
}

}  // namespace
