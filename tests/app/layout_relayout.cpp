// A new layout in the middle of a lesson starts at the current word and keeps what was typed
// of it.
#include "keystroke_fixture.h"
#include "lessons/text_layout.h"
#include "session/lesson_stats.h"

namespace {

const std::string Text =
    "Quiet rivers carry small boats past the old mill every spring morning while "
    "children wave from the stone bridge and count the ducks that float by in rows.";

class Relayout : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    DrawState.FontTable[FontCourierSmall].charWidth = 7;
    DrawState.FontTable[FontCourierSmall].height = 12;
    DrawState.FontTable[FontCourierLarge].charWidth = 12;
    DrawState.FontTable[FontCourierLarge].height = 24;
    User.TextSize = 0;
  }
};

TEST_F(Relayout, LargeAfterSmallInTheMiddleOfAWord) {
  Lesson(Text);
  ASSERT_EQ(TextLayout.TextMetrics.columns, 71);  // 502 pixels of 7
  const WORD secondLine = TextLayout.TextLines.start[1];
  const size_t wordStart = Text.find(' ', secondLine) + 1;  // the second word of line 1
  Type(Text.substr(0, wordStart + 3));
  ASSERT_EQ(TextLayout.TextLines.current, 1);

  User.TextSize = 2;
  LayOutLessonText();
  EXPECT_EQ(TextLayout.TextMetrics.columns, 41);
  EXPECT_EQ(TextLayout.TextMetrics.pitch, 60);
  EXPECT_EQ(TextLayout.TextLines.current, 0);
  EXPECT_EQ(TextLayout.TextLines.start[0], wordStart);
  EXPECT_EQ(TextLayout.TextLines.y[0], TextMargin);
  EXPECT_EQ(TextLayout.TypingCursor.input, Text.substr(wordStart, 3));
  EXPECT_EQ(TextLayout.TypingCursor.inputLength, 3);

  // Typing goes on where it was and ends the lesson with every key right.
  Type(Text.substr(wordStart + 3));
  EXPECT_FALSE(TypingSession.active);
  EXPECT_EQ(TypingSession.correct, static_cast<int16_t>(Text.size()));
  EXPECT_EQ(TypingSession.incorrect, 0);
}

TEST_F(Relayout, AtTheStartOfAWordTheInputIsEmpty) {
  Lesson(Text);
  Type("Quiet ");
  User.TextSize = 2;
  LayOutLessonText();
  EXPECT_EQ(TextLayout.TextLines.start[0], 6);
  EXPECT_EQ(TextLayout.TypingCursor.inputLength, 0);
  EXPECT_STREQ(TextLayout.TypingCursor.input, "");
}

}  // namespace
