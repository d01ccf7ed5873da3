// A fatal error in the running program: after its box the program ends through its own
// shut-down, which still saves the window box.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lessons/lesson_data.h"
#include "settings/user_record.h"
#include "tests/fixtures/lessons/headless_boxes.h"

namespace {

using FatalErrorShutDown = HeadlessBoxes;

TEST_F(FatalErrorShutDown, TheWindowBoxIsStillSaved) {
  DestroyWindow(App.MainWnd);  // the program makes its own
  App.MainWnd = HWND();
  std::ofstream(Dir() + "/zembrapp.ini") << "[CONFIG]\nBOX=(0,20,20,570,460)\n";

  // No zembrapp.dat: the person moves the window, then the index is read, and the person
  // gives up at the Retry box.
  WhenIdle([] {
    MoveWindow(App.MainWnd, 100, 50, 600, 400, TRUE);
    User.UserLevel = 3;
    EXPECT_EQ(LoadLessonIndex(), FALSE);
  });
  bool stuck = false;
  WhenIdle([&stuck] {  // only reached if the program did not end
    stuck = true;
    PostQuitMessage(1);
  });
  Press("Cancel");
  Press("OK");
  plat::run_program(WinMain, &ProgramResources, false);
  EXPECT_FALSE(stuck);
  DropSteps();

  std::ifstream in(Dir() + "/zembrapp.ini");
  std::stringstream settings;
  settings << in.rdbuf();
  EXPECT_NE(settings.str().find("BOX=(0,100,50,700,450)"), std::string::npos) << settings.str();
}

}  // namespace
