// The whole program run in-process through its entry point: a fatal error ends it the
// orderly way, the window box written and the picture library freed after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_state.h"
#include "app/error_report.h"
#include "draw/draw.h"
#include "modal_answers.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "shell/startup.h"
#include "testbed/program_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Lifecycle, FatalErrorStillWritesTheBoxAndFreesThePictures) {
  fs::path dir = program_fixture::FreshProgramDir("zem_shell_lifecycle", {"libzempix.so"});
  plat::headless::HeadlessBackend backend(plat::headless::HeadlessConfig{});
  plat::set_backend(&backend);

  // At the first idle moment of the loop the settings file is taken away and a fatal error
  // raised; the box it shows is answered at the next idle moment, inside its own loop.
  testsupport::ModalAnswers answers(testsupport::ModalAnswers::Unasked::Fail);
  answers.Press("OK");
  bool raised = false;
  bool picturesAtStart = false;
  backend.set_idle_handler([&] {
    if (answers.AnswerTopmost() || raised) return;
    raised = true;
    HBITMAP logo = LoadBitmap(App.PictureLib, "LogoBMP");
    picturesAtStart = static_cast<bool>(logo);
    DeleteObject(logo);
    fs::remove(dir / "zembrapp.ini");
    FatalError("Test");
  });

  EXPECT_EQ(plat::run_program(WinMain, &ProgramResources, false), 0);
  backend.set_idle_handler(nullptr);
  EXPECT_TRUE(raised);
  EXPECT_EQ(answers.Waiting(), 0u) << "the fatal error's box never came";
  EXPECT_TRUE(picturesAtStart);
  EXPECT_FALSE(IsWindow(App.MainWnd));
  std::ifstream in(dir / "zembrapp.ini");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[CONFIG]\nBOX=(0,20,20,570,460)\n");
  EXPECT_FALSE(LoadBitmap(App.PictureLib, "LogoBMP")) << "the picture library is still loaded";
  fs::remove_all(dir);
}

// A saved box the window could not be seen or used in opens the window in the default box,
// which is what the file holds after the run; a box partly off the screen is kept.
TEST(Lifecycle, ADamagedWindowBoxGivesTheDefaultBox) {
  const struct {
    const char* stored;
    const char* kept;
  } cases[] = {
      {"(0,5000,5000,5600,5400)", "(0,20,20,570,460)"},        // off the screen
      {"(0,300,300,100,100)", "(0,20,20,570,460)"},            // inside out
      {"(0,300,300,310,305)", "(0,20,20,570,460)"},            // smaller than a window can be
      {"(0,-32768,-32768,32767,32767)", "(0,20,20,570,460)"},  // wider than 16 bits hold
      {"(0,-200,-100,400,300)", "(0,-200,-100,400,300)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::path dir = program_fixture::FreshProgramDir("zem_shell_lifecycle", {"libzempix.so"});
    std::ofstream(dir / "zembrapp.ini") << "[CONFIG]\nBOX=" << c.stored << "\n";
    plat::headless::HeadlessBackend backend(plat::headless::HeadlessConfig{});
    plat::set_backend(&backend);
    RECT shown{};
    backend.set_idle_handler([&] {
      if (!IsWindow(App.MainWnd)) return;
      GetWindowRect(App.MainWnd, &shown);
      DestroyWindow(App.MainWnd);
    });
    EXPECT_EQ(plat::run_program(WinMain, &ProgramResources, false), 0);
    backend.set_idle_handler(nullptr);
    std::ifstream in(dir / "zembrapp.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), std::string("[CONFIG]\nBOX=") + c.kept + "\n");
    EXPECT_GT(shown.right - shown.left, 0);
    fs::remove_all(dir);
  }
}

// The show command of whoever starts the program is not followed: a request to start
// minimised opens the window in its saved, normal state.
int StartWithMinimiseRequest(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int) {
  return WinMain(instance, prevInstance, cmdLine, SW_SHOWMINIMIZED);
}

TEST(Lifecycle, LauncherShowCommandHasNoEffect) {
  fs::path dir = program_fixture::FreshProgramDir("zem_shell_lifecycle", {"libzempix.so"});
  plat::headless::HeadlessBackend backend(plat::headless::HeadlessConfig{});
  plat::set_backend(&backend);
  bool seen = false, iconic = true, visible = false;
  backend.set_idle_handler([&] {
    if (seen) return;
    seen = true;
    iconic = IsIconic(App.MainWnd);
    visible = IsWindowVisible(App.MainWnd);
    DestroyWindow(App.MainWnd);
  });
  EXPECT_EQ(plat::run_program(StartWithMinimiseRequest, &ProgramResources, false), 0);
  backend.set_idle_handler(nullptr);
  ASSERT_TRUE(seen);
  EXPECT_FALSE(iconic);
  EXPECT_TRUE(visible);
  fs::remove_all(dir);
}

// The typing fonts' cells by version; later versions take those of 3.10, and refused ones
// leave the rows as they were.
TEST(Lifecycle, TypingFontCellsFollowTheVersion) {
  struct Case {
    WORD major, minor;
    int16_t small, medium, large;  // character widths; heights are 13, 16, 20
  };
  for (Case c : {Case{3, 0, 8, 9, 12}, Case{3, 10, 6, 8, 10}, Case{4, 0, 6, 8, 10},
                 Case{3, 95, 6, 8, 10}, Case{2, 10, 6, 8, 10}}) {
    App.WinMajor = c.major;
    App.WinMinor = c.minor;
    SetFontsByVersion();
    EXPECT_EQ(GetFontCell(FontCourierSmall).cx, c.small) << c.major << "." << c.minor;
    EXPECT_EQ(GetFontCell(FontCourierMedium).cx, c.medium) << c.major << "." << c.minor;
    EXPECT_EQ(GetFontCell(FontCourierLarge).cx, c.large) << c.major << "." << c.minor;
    EXPECT_EQ(GetFontCell(FontCourierLarge).cy, 20);
  }
}

}  // namespace
