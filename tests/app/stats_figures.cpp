// The running figures with their rounding, and the texts of the summary.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "fake_backend.h"
#include "platform/internal/backend.h"
#include "session/lesson_stats.h"
#include "session/session_clock.h"
#include "settings/user_record.h"

namespace {

// Counting a keystroke refreshes the statistics window, which asks the platform for a
// context even while the window is hidden.
class BackendEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { plat::set_backend(&backend_); }
  void TearDown() override { plat::set_backend(nullptr); }

 private:
  testsupport::FakeBackend backend_;
};
const auto* const kBackend = ::testing::AddGlobalTestEnvironment(new BackendEnvironment);

struct FigureCase {
  int16_t correct, incorrect, total;
  DWORD seconds;
  int16_t completion, accuracy, cwpm, wpm;
};
void PrintTo(const FigureCase& c, std::ostream* os) {
  *os << c.correct << " right, " << c.incorrect << " wrong of " << c.total << " in " << c.seconds
      << " s";
}

class Figures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figures, AreRoundedAsTheQuotientThenTheProduct) {
  const FigureCase& c = GetParam();
  ResetStats(c.total);
  LessonStats.correct = c.correct;
  LessonStats.incorrect = c.incorrect;
  SessionClock.elapsedSeconds = c.seconds;
  ComputeStats();
  EXPECT_EQ(LessonStats.completion, c.completion);
  EXPECT_EQ(LessonStats.accuracy, c.accuracy);
  EXPECT_EQ(LessonStats.cwpm, c.cwpm);
  EXPECT_EQ(LessonStats.wpm, c.wpm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Figures,
    ::testing::Values(
        // The quotient rounded before the product makes some exact percentages one lower.
        FigureCase{53, 47, 100, 50, 100, 52, 12, 24}, FigureCase{59, 41, 200, 50, 50, 58, 14, 24},
        FigureCase{29, 71, 100, 50, 100, 29, 6, 24}, FigureCase{235, 20, 510, 60, 50, 92, 47, 51},
        FigureCase{255, 0, 1000, 120, 25, 100, 25, 25},
        // Before the clock has counted a second the speeds stay as they were.
        FigureCase{1, 0, 4, 0, 25, 100, 0, 0},
        // Nothing typed and no text: every figure keeps its reset value.
        FigureCase{0, 0, 0, 0, 0, 0, 0, 0}));

TEST(Figures, KeepTheLastValuesWhileTheirDivisorIsZero) {
  ResetStats(0);
  LessonStats.correct = 12;
  SessionClock.elapsedSeconds = 1;
  ComputeStats();
  ASSERT_EQ(LessonStats.wpm, 144);
  SessionClock.elapsedSeconds = 0;
  LessonStats.correct = 30;
  ComputeStats();
  EXPECT_EQ(LessonStats.wpm, 144);
  EXPECT_EQ(LessonStats.completion, 0);
}

TEST(CountKeystroke, CountsOnlyOneAsRight) {
  ResetStats(50);
  CountKeystroke(1);
  CountKeystroke(0);
  CountKeystroke(2);
  EXPECT_EQ(LessonStats.correct, 1);
  EXPECT_EQ(LessonStats.incorrect, 2);
}

TEST(ResetStats, ForcesTheNextDrawAndLeavesTheSession) {
  SessionClock.sessionSeconds = 77;
  SessionClock.elapsedSeconds = 5;
  ResetStats(9);
  EXPECT_EQ(LessonStats.total, 9);
  EXPECT_EQ(LessonStats.shownWpm, -1);
  EXPECT_EQ(LessonStats.shownAccuracy, -1);
  EXPECT_EQ(SessionClock.elapsedSeconds, 0u);
  EXPECT_EQ(SessionClock.shownElapsedSeconds, static_cast<DWORD>(-1));
  EXPECT_EQ(SessionClock.sessionSeconds, 77u);
}

TEST(SummaryTexts, ShowMinutesAndSecondsAndRightAlignedFigures) {
  ResetStats(510);
  LessonStats.correct = 235;
  LessonStats.incorrect = 20;
  SessionClock.elapsedSeconds = 3661;  // whole hours are not shown
  ComputeStats();
  User.GoalIndex = 16;
  char texts[9][SummaryTextSize];
  FormatSummaryValues(texts);
  const std::string expected[9] = {" 1:01", " 92",   " 50",   "  0",  "  0",
                                   "120",   "  235", "   20", "  255"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(texts[i], expected[i]) << "field " << i;
  SessionClock.elapsedSeconds = 605;
  FormatSummaryValues(texts);
  EXPECT_STREQ(texts[0], "10:05");
}

}  // namespace
