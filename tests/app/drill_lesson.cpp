// Lessons > Weak Keys Drill in the program started in-process: a new user is offered lesson 1,
// a user with a record gets a drill on their weakest keys, typed as a lesson, recorded into
// the totals and reported key by key.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "lessons/lesson_data.h"
#include "modal_answers.h"
#include "platform/internal/core.h"
#include "progress/progress_records.h"
#include "session/keystroke.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every modal window is dumped and, unless the test queued another answer, pressed OK.
testsupport::ModalAnswers Modals(testsupport::ModalAnswers::Unasked::PressOk);

class Drill : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_drill_lesson", program_fixture::AnnSettings,
                                       10, [] { Modals.AnswerTopmost(); }));
  }
  static void TearDownTestSuite() { program_fixture::End(program_); }

  void SetUp() override {
    Modals.Clear();
    program_fixture::OpenFirstUserAfresh(program_);
  }
  void TearDown() override {
    ShowLogo();
    plat::pump_until_idle();
  }

  static void Command(int16_t id) { program_fixture::Command(id); }

  // The grand total of a user who typed each of these characters right and wrong so often.
  static void Record(const std::vector<std::pair<char, std::pair<DWORD, DWORD>>>& counts) {
    for (const auto& [c, rw] : counts) {
      Progress.GrandTotals.correct[c - FirstCountedChar] = rw.first;
      Progress.GrandTotals.incorrect[c - FirstCountedChar] = rw.second;
    }
  }

  // Types the text being typed, a second a key, each character as the text asks.
  static void TypeAll() {
    const std::string text(Lessons.LessonText.text, Lessons.LessonText.length);
    for (char c : text) {
      program_.backend->clock().advance_to(GetCurrentTime() + 1000);
      SendMessage(App.MainWnd, WM_CHAR, static_cast<WPARAM>(c == '\r' ? ' ' : c), 0);
      plat::pump_until_idle();
    }
  }

  static inline program_fixture::Program program_;
};

TEST_F(Drill, ANewUserIsToldAndOfferedLessonOne) {
  Modals.Press("Yes");
  Command(IdWeakKeysDrill);
  ASSERT_FALSE(Modals.Seen().empty());
  EXPECT_NE(Modals.Seen().back().find("not yet enough typing"), std::string::npos);
  EXPECT_EQ(Modes.Activity, ActivityLesson);
  EXPECT_EQ(TypingSession.kind, KindLesson);
  EXPECT_EQ(TypingSession.number, 1);
  EndActivity();
  plat::pump_until_idle();

  Modals.Press("No");
  Command(IdWeakKeysDrill);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
}

TEST_F(Drill, TheWeakestKeysAreDrilledAndTheirTypingRecordedAsALessons) {
  Record({{'f', {20, 20}}, {'j', {30, 10}}, {';', {40, 20}}, {'a', {100, 1}}, {'s', {19, 0}}});
  const IndexRecord indexBefore = Progress.StatIndex;
  const DWORD keystrokesBefore = Progress.GrandTotals.keystrokes;
  Command(IdWeakKeysDrill);
  ASSERT_EQ(Modes.Activity, ActivityLesson);
  EXPECT_EQ(TypingSession.kind, KindDrill);
  EXPECT_STREQ(CurrentLessonTitle(), "Drill: f ; j a");
  const std::string text(Lessons.LessonText.text, Lessons.LessonText.length);
  EXPECT_GE(text.size(), 300u);

  TypeAll();
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_EQ(Progress.GrandTotals.keystrokes, keystrokesBefore + text.size());
  DWORD fs = 0;
  for (char c : text) fs += c == 'f';
  EXPECT_EQ(Progress.GrandTotals.correct['f' - FirstCountedChar], 20 + fs);
  EXPECT_EQ(std::memcmp(&Progress.StatIndex, &indexBefore, sizeof Progress.StatIndex), 0)
      << "no test slot";
  EXPECT_EQ(fs::file_size(program_.dir / "USER00ST.DAT"), 2 * StatRecordSize);

  const std::string report = Modals.Seen().back();
  EXPECT_NE(report.find("Drill: f ; j a"), std::string::npos) << report;
  const int afterF = int(100 * (20 + fs) / (40 + fs));
  EXPECT_NE(report.find("f   50 %  to  " + std::to_string(afterF) + " %"), std::string::npos)
      << report;
}

TEST_F(Drill, TheSameRecordOnTheSameDayGivesTheSameText) {
  Record({{'g', {20, 20}}, {'h', {30, 10}}, {'e', {40, 20}}});
  Command(IdWeakKeysDrill);
  const std::string first(Lessons.LessonText.text, Lessons.LessonText.length);
  EndActivity();
  plat::pump_until_idle();
  Command(IdWeakKeysDrill);
  EXPECT_EQ(std::string(Lessons.LessonText.text, Lessons.LessonText.length), first);
  EndActivity();
  plat::pump_until_idle();
}

}  // namespace
