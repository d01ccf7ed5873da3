// Judging keystrokes: every key advances, nothing is corrected, a paragraph end is typed as a
// space, Dvorak is translated first, the frustration warning follows the keystroke.
#include "keystroke_fixture.h"
#include "lessons/text_layout.h"
#include "progress/progress_records.h"
#include "session/lesson_stats.h"

namespace {

struct TypingCase {
  const char* name;
  std::string text;
  std::string typed;
  int16_t correct, incorrect;
  bool ended;
  WORD position;  // where typing goes on, when it has not ended
  int16_t line;
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Judging : public SessionTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Judging, CountsAndAdvances) {
  const TypingCase& c = GetParam();
  Lesson(c.text);
  Type(c.typed);
  EXPECT_EQ(TypingSession.correct, c.correct);
  EXPECT_EQ(TypingSession.incorrect, c.incorrect);
  EXPECT_EQ(LessonStats.correct, c.correct);
  EXPECT_EQ(LessonStats.incorrect, c.incorrect);
  EXPECT_EQ(!TypingSession.active, c.ended);
  if (!c.ended) {
    EXPECT_EQ(TextLayout.TypingCursor.position, c.position);
    EXPECT_EQ(TextLayout.TextLines.current, c.line);
  }
}

const std::string FullLine = "abcd efgh ijkl mnop qrst uvwx yzab cdef ";  // 40 of 41 columns

INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    ::testing::Values(TypingCase{"ParagraphEndTypedAsSpace", "ab\rc", "ab c", 4, 0, true, 0, 0},
                      TypingCase{"EnterIsWrongButEndsTheLine", "ab\rc", "ab\r", 2, 1, false, 3, 1},
                      TypingCase{"WrongKeyAdvances", "abc", "xbc", 2, 1, true, 0, 0},
                      TypingCase{"BackspaceIsAWrongCharacter", "abc", "a\b", 1, 1, false, 2, 0},
                      TypingCase{"EscapeAndTabToo", "abcd", "\x1b\t", 0, 2, false, 2, 0},
                      TypingCase{"SpaceAtTheEndOfAFullLine", FullLine + "gh", FullLine, 40, 0,
                                 false, 40, 1},
                      TypingCase{"SpaceInsideALine", FullLine + "gh", "abcd ", 5, 0, false, 5, 0}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

using Keystrokes = SessionTest;

TEST_F(Keystrokes, SpaceBetweenWordsMovesTheAnchor) {
  Lesson("one two three");
  Type("one");
  EXPECT_EQ(TextLayout.TypingCursor.anchor, 0);
  Type(" t");
  EXPECT_EQ(TextLayout.TypingCursor.anchor, 4);
  EXPECT_STREQ(TextLayout.TypingCursor.input, "one t");
  EXPECT_EQ(TextLayout.TypingCursor.inputLength, 5);
}

TEST_F(Keystrokes, DvorakTranslatesBeforeJudging) {
  User.KbdLayout = 1;
  Lesson("oO-x");
  Type("sS'");
  EXPECT_EQ(TypingSession.correct, 3);
  Type("\b");  // no main key types Backspace
  EXPECT_EQ(TypingSession.incorrect, 1);
}

// A key no Dvorak key produces is judged as 0, yet the input row stays one string as long as
// the keys typed, so a repaint (after a warning box, or a text size change) shows them all.
TEST_F(Keystrokes, DvorakKeyWithoutACharacterKeepsTheInputRowWhole) {
  User.KbdLayout = 1;
  Lesson("abcdef");
  Type("a\bi");  // i is the Dvorak c
  EXPECT_EQ(TypingSession.correct, 2);
  EXPECT_EQ(TypingSession.incorrect, 1);
  EXPECT_EQ(Progress.CharCounts[LessonCountsView].incorrect['b' - FirstCountedChar], 1u);
  EXPECT_EQ(TextLayout.TypingCursor.inputLength, 3);
  EXPECT_EQ(std::strlen(TextLayout.TypingCursor.input), 3u);
}

TEST_F(Keystrokes, BeepsOnWrongKeysWhenSoundIsOn) {
  Lesson("abcdef");
  Type("x");
  User.SoundOn = 1;
  Type("bx");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(Keystrokes, PausedKeystrokesChangeNothing) {
  Lesson("abcdef");
  Type("a");
  Wait(1500);
  OnControlCommand(IdPause);
  Type("bcd");
  Wait(3000);
  EXPECT_EQ(TypingSession.correct, 1);
  EXPECT_EQ(TextLayout.TypingCursor.position, 1);
  OnControlCommand(IdResume);
  Wait(200);
  Ticks(1);
  EXPECT_EQ(SessionClock.elapsedSeconds, 2u);  // 1.5 s before the pause, 1.2 s after it
}

TEST_F(Keystrokes, FirstKeyStartsTheClockAndEnablesPause) {
  Lesson("abc");
  EXPECT_EQ(Modes.ControlState, ControlCancelOnly);
  EXPECT_FALSE(SessionClock.running);
  Type("a");
  EXPECT_EQ(Modes.ControlState, ControlRunning);
  EXPECT_TRUE(SessionClock.running);
}

TEST_F(Keystrokes, EndingReturnsToIdle) {
  Lesson("ab");
  Type("ab");
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_EQ(Modes.ControlState, ControlNone);
  EXPECT_FALSE(SessionClock.running);
  Type("x");  // taken by nothing once the lesson has ended
  EXPECT_EQ(TypingSession.incorrect, 0);
}

TEST_F(Keystrokes, FrustrationWarnsAfterTheLimit) {
  User.FrustrationIndex = 1;  // 2 bad keys in a row
  Lesson("abcdefghijkl");
  Type("xxcxx");
  EXPECT_TRUE(Events("box").empty());
  Type("x");
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{
                "box\tFrustration\tYou have typed 2 bad keys in a row\\n\\n    Press OK to "
                "continue\\n    Press Cancel to Quit\tOK Cancel\tquestion"}));
  // After OK the next bad key is the first of a new row.
  Type("xx");
  EXPECT_EQ(Events("box").size(), 1u);
  EXPECT_TRUE(TypingSession.active);
}

TEST_F(Keystrokes, FrustrationCancelEndsTheLesson) {
  User.FrustrationIndex = 1;
  Lesson("abcdefghijkl");
  Press("Cancel");
  Type("xxx");
  EXPECT_FALSE(TypingSession.active);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
}

TEST_F(Keystrokes, TheEndingKeystrokeRaisesNoWarning) {
  User.FrustrationIndex = 1;
  Lesson("abcd");
  Type("axxx");
  EXPECT_FALSE(TypingSession.active);
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(Keystrokes, FrustrationOffNeverWarns) {
  Lesson(std::string(60, 'a'));
  Type(std::string(50, 'x'));
  EXPECT_TRUE(Events("box").empty());
}

// Expected characters without a counter (outside space to tilde) are handed over all the
// same and counted only as keystrokes.
TEST_F(Keystrokes, CharactersWithoutACounterAreHandedOverSafely) {
  Lesson(
      "a\xE9\x7F\x01"
      "b");
  Type(
      "a\xE9\x7F\x01"
      "x");
  EXPECT_EQ(TypingSession.correct, 4);
  EXPECT_EQ(Progress.LessonKeystrokes, 5u);
  const CharCountsRec& counts = Progress.CharCounts[LessonCountsView];
  EXPECT_EQ(counts.correct['a' - FirstCountedChar], 1u);
  EXPECT_EQ(counts.incorrect['b' - FirstCountedChar], 1u);
  DWORD all = 0;
  for (int i = 0; i < CharCountEntries; ++i) all += counts.correct[i] + counts.incorrect[i];
  EXPECT_EQ(all, 2u);
}

// A Tests item starts a test of its number: its keystrokes go to the test's counts.
TEST_F(Keystrokes, TestItemRecordsIntoTheTestCounts) {
  Lesson("ab", 103);
  EXPECT_EQ(TypingSession.kind, 1);
  EXPECT_EQ(TypingSession.number, 3);
  EXPECT_EQ(Progress.RecordingMode, TestCountsView);
  Type("xb");
  EXPECT_EQ(Progress.CharCounts[TestCountsView].incorrect['a' - FirstCountedChar], 1u);
  EXPECT_EQ(Progress.CharCounts[TestCountsView].correct['b' - FirstCountedChar], 1u);
  EXPECT_FALSE(TypingSession.active);
}

TEST_F(Keystrokes, ParagraphEndIsRecordedAsASpace) {
  Lesson("a\rb");
  Type("a\rb");
  EXPECT_EQ(Progress.CharCounts[LessonCountsView].incorrect[0], 1u);
}

}  // namespace
