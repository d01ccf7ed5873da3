// A headless platform for the typing-session tests: a lesson text of the test's own in a
// lesson data file, a virtual clock that moves only when the test says so, modal boxes and
// dialogs answered with the buttons the test queues (OK otherwise, see modal_answers.h), and
// the event lines the platform reports ("box\t...", "dialog-open\t...").
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/activity.h"
#include "draw/draw.h"
#include "fake_backend.h"
#include "lessons/lesson_data.h"
#include "lessons/scramble_key.h"
#include "modal_answers.h"
#include "platform/internal/core.h"
#include "resources/resources.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/workspace.h"
#include "temp_dir.h"

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() { current_ = this; }

  void SetUp() override {
    plat::set_program_dir(dir_);
    Platform();
    eventsFrom_ = backend_->reports.size();
    beepsFrom_ = backend_->beeps;
    answers_.Clear();
    RegisterModeHandlers();  // as the program's start-up does
    // A border window narrower than its minimum: 502 pixels of 12-pixel cells, 41 columns.
    Windows.BorderMinWidth = 522;
    Windows.BorderBand = BandRect{0, 0, 0, 0};
    DrawState.FontTable[FontCourierMedium].charWidth = 12;
    DrawState.FontTable[FontCourierMedium].height = 20;
    User.TextSize = 1;
    User.KbdLayout = 0;
    User.SoundOn = 0;
    User.FrustrationIndex = 0;  // off
    User.InactiveIndex = 0;     // off
    User.GoalIndex = 0;
  }
  void TearDown() override {
    if (TypingSession.active) EndLesson();
  }

  // Starts the item of this argument (kind * 100 + number, lesson 1 by default) on this text.
  void Lesson(const std::string& text, int16_t argument = 1) {
    std::string scrambled = text;
    for (char& c : scrambled) c = static_cast<char>(c ^ ScrambleKey);
    std::ofstream(dir_ + "/zembrapp.dat", std::ios::binary) << scrambled;
    const int16_t entry = static_cast<int16_t>(argument / 100 * 12 + argument % 100 - 1);
    Lessons.LessonIndex[entry] = LessonIndexEntry{static_cast<WORD>(text.size()), 0, "Test"};
    StartLesson(argument);
  }

  static void Type(const std::string& keys) {
    for (char c : keys) OnLessonChar(HWND(), WM_CHAR, static_cast<BYTE>(c), 0);
  }

  void Wait(DWORD ms) { backend_->advance(ms); }
  // Whole seconds pass, with the session timer's tick after each.
  void Ticks(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      Wait(1000);
      SessionTick();
    }
  }

  void Press(const std::string& label) { answers_.Press(label); }
  // The dump of each modal window the test answered, in order.
  const std::vector<std::string>& Dialogs() const { return answers_.Seen(); }

  // The event lines of this test, and those among them that start with prefix.
  std::vector<std::string> Events(const std::string& prefix = "") const {
    std::vector<std::string> lines;
    for (size_t i = eventsFrom_; i < backend_->reports.size(); ++i) {
      if (backend_->reports[i].rfind(prefix, 0) == 0) lines.push_back(backend_->reports[i]);
    }
    return lines;
  }
  int Beeps() const { return backend_->beeps - beepsFrom_; }

 private:
  // One platform for the whole test program: its windows and clock outlive each test.
  void Platform() {
    if (backend_) return;
    backend_ = new testsupport::FakeBackend();
    backend_->set_time(1000);
    backend_->on_idle = [] { current_->answers_.AnswerTopmost(); };
    plat::set_backend(backend_);
    plat::set_program_resources(&ProgramResources);
    plat::ui_initialize();
  }

  testsupport::TempDir temp_{"session"};
  const std::string dir_ = temp_.path;
  size_t eventsFrom_ = 0;
  int beepsFrom_ = 0;
  testsupport::ModalAnswers answers_{testsupport::ModalAnswers::Unasked::PressOk};
  static inline SessionTest* current_ = nullptr;
  static inline testsupport::FakeBackend* backend_ = nullptr;
};
