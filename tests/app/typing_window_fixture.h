// The whole program started in-process on the headless screen, once per test binary, with
// one user ("Ann", colours cyan text, white input, black background) whose workspace is open
// before each test: for the typing window and keyboard tests, which look at the pixels.
// Modal windows that open (the lesson summary) are answered with OK.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "display/keyboard.h"
#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "modal_answers.h"
#include "platform/internal/core.h"
#include "resources/resources.h"
#include "session/keystroke.h"
#include "session/typing_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"

namespace typing_fixture {

// The platform version the program starts on; a test file may change it at static
// initialisation.
inline WORD StartMinor = 10;

// Ann's typing text, input and background colours.
constexpr int16_t TextColor = ColorCyan, InputColor = ColorWhite, BackColor = ColorBlack;

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_display", program_fixture::AnnSettings,
                                       StartMinor, [this] { answers_.AnswerTopmost(); }));
  }

  void TearDown() override { program_fixture::End(program_); }

 private:
  program_fixture::Program program_;
  testsupport::ModalAnswers answers_{testsupport::ModalAnswers::Unasked::PressOk};
};

inline const auto* const Environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// Ann's workspace, open; a lesson still running at the end is cancelled.
class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    User.CurUser = 0;
    ReadUserRecord();
    OpenWorkspace();
    plat::pump_until_idle();
  }

  void TearDown() override {
    if (TypingSession.active) EndLesson();
    ShowLogo();
    plat::pump_until_idle();
  }

  // The main window's client area at this size.
  static void ResizeClient(int16_t width, int16_t height) {
    RECT frame, client;
    GetWindowRect(App.MainWnd, &frame);
    GetClientRect(App.MainWnd, &client);
    MoveWindow(App.MainWnd, static_cast<int16_t>(frame.left), static_cast<int16_t>(frame.top),
               static_cast<int16_t>(frame.right - frame.left - client.right + width),
               static_cast<int16_t>(frame.bottom - frame.top - client.bottom + height), TRUE);
    plat::pump_until_idle();
  }

  // Starts lesson 1 and, when text is given, puts it in place of the lesson's own.
  static void Lesson(const char* text = nullptr) {
    StartLesson(1);
    if (text) {
      std::strcpy(Lessons.LessonText.text, text);
      Lessons.LessonText.length = static_cast<WORD>(std::strlen(text));
      LayOutLessonText();
      HighlightKey(Lessons.LessonText.text[0]);
      RepaintTypingWindow();
    }
    plat::pump_until_idle();
  }

  static void Type(const std::string& keys) {
    for (char c : keys) {
      SendMessage(App.MainWnd, WM_CHAR, static_cast<BYTE>(c), 0);
      plat::pump_until_idle();
    }
  }

  // The colour shown at a point of a window's client area.
  static COLORREF Pixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, static_cast<int16_t>(x), static_cast<int16_t>(y));
    ReleaseDC(window, dc);
    return color;
  }

  // How many pixels of the rectangle (right and bottom exclusive) show the colour.
  static int CountColor(HWND window, int left, int top, int right, int bottom, int16_t color) {
    int n = 0;
    HDC dc = GetDC(window);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        n += GetPixel(dc, static_cast<int16_t>(x), static_cast<int16_t>(y)) == ColorTable[color];
      }
    }
    ReleaseDC(window, dc);
    return n;
  }
};

}  // namespace typing_fixture
