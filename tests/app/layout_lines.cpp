// Line breaking, the input kept across a new layout, and the line change.
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

#include "lessons/text_layout.h"

namespace {

struct Line {
  int start, length;
  bool operator==(const Line&) const = default;
};

std::vector<Line> Break(const std::string& text, int columns, int from = 0) {
  static TextLinesRec lines;
  BreakTextLines(text.c_str(), static_cast<WORD>(from), static_cast<int16_t>(columns), 40, &lines);
  std::vector<Line> out;
  for (int i = 0; i < lines.count; ++i) out.push_back({lines.start[i], lines.length[i]});
  return out;
}

struct BreakCase {
  const char* name;
  std::string text;
  int columns;
  std::vector<Line> lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BreakLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLines, GivesTheLines) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(Break(c.text, c.columns), c.lines);
}

const std::string Spaces400(400, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLines,
    ::testing::Values(
        // The trailing space stays on the first line; the last line counts the NUL.
        BreakCase{"WordsAndSpaces", "abc defgh ij", 10, {{0, 10}, {10, 3}}},
        BreakCase{"ParagraphEnd", "abc\rdef", 10, {{0, 4}, {4, 4}}},
        BreakCase{"EndsInCarriageReturn", "abc\r", 10, {{0, 4}, {4, 1}}},
        BreakCase{"Empty", "", 10, {{0, 1}}},
        BreakCase{"SpaceRunLongerThanColumns",
                  "ab" + std::string(15, ' ') + "cd",
                  10,
                  {{0, 17}, {17, 3}}},
        // A word one short of the columns fits; one as long as the columns is cut.
        BreakCase{"WordFillsLine", "abcdefghi x", 10, {{0, 10}, {10, 2}}},
        BreakCase{"WordAsLongAsLine", "abcdefghij x", 10, {{0, 10}, {10, 3}}},
        BreakCase{"WordOverTwoLines",
                  "x abcdefghijklmnopqrstuvwxy",
                  10,
                  {{0, 2}, {2, 10}, {12, 10}, {22, 6}}},
        // Spaces join the line only while the line, with a closing character after them,
        // still fits the input line.
        BreakCase{"SpaceRunBeyondBuffers",
                  "a" + Spaces400 + "b",
                  41,
                  {{0, MaxLineLength - 1}, {MaxLineLength - 1, 103}, {401, 2}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(BreakLines, StartsAtTheGivenIndexAndStepsThePitch) {
  TextLinesRec lines;
  BreakTextLines("one two three four", 4, 6, 37, &lines);
  ASSERT_EQ(lines.count, 3);
  EXPECT_EQ(lines.start[0], 4);   // "two "
  EXPECT_EQ(lines.start[1], 8);   // "three "
  EXPECT_EQ(lines.start[2], 14);  // "four" and the NUL
  EXPECT_EQ(lines.y[0], TextMargin);
  EXPECT_EQ(lines.y[2], TextMargin + 2 * 37);
  EXPECT_EQ(lines.current, 0);
}

TEST(BreakLines, RecordsNoMoreThanTheTableHolds) {
  const std::string text(2 * MaxTextLines, '\r');
  TextLinesRec lines;
  BreakTextLines(text.c_str(), 0, 10, 40, &lines);
  EXPECT_EQ(lines.count, MaxTextLines);
}

TEST(LayoutColumns, StaysWithinTheLineBuffers) {
  EXPECT_EQ(LayoutColumns(502, 12), 41);
  EXPECT_EQ(LayoutColumns(8000, 7), MaxLineLength);
  EXPECT_EQ(LayoutColumns(5, 12), 1);
  EXPECT_EQ(LayoutColumns(500, 0), MaxLineLength);
}

TEST(KeepInputSinceAnchor, KeepsTheLettersOfTheCurrentWord) {
  // Line 3 of the old layout starts at 40; "to wo" has been typed, the anchor is at "wo".
  TextLinesRec old{};
  old.count = 5;
  old.current = 3;
  old.start[3] = 40;
  TypingCursorRec cursor{};
  std::strcpy(cursor.input, "to wo");
  cursor.inputLength = 5;
  cursor.position = 45;
  cursor.anchor = 43;
  KeepInputSinceAnchor(&cursor, &old);
  EXPECT_STREQ(cursor.input, "wo");
  EXPECT_EQ(cursor.inputLength, 2);
}

TEST(KeepInputSinceAnchor, EmptiesTheInputAtTheAnchor) {
  TextLinesRec old{};
  old.count = 1;
  TypingCursorRec cursor{};
  std::strcpy(cursor.input, "abc ");
  cursor.inputLength = 4;
  cursor.position = 4;
  cursor.anchor = 4;
  KeepInputSinceAnchor(&cursor, &old);
  EXPECT_STREQ(cursor.input, "");
  EXPECT_EQ(cursor.inputLength, 0);
}

TEST(AdvanceLine, MovesTheNextLinesToTheTop) {
  TextLayout.TextMetrics.pitch = 40;
  BreakTextLines("aaa bbb ccc ddd eee", 0, 5, 40, &TextLayout.TextLines);
  ASSERT_EQ(TextLayout.TextLines.count, 5);
  std::strcpy(TextLayout.TypingCursor.input, "aaa");
  TextLayout.TypingCursor.inputLength = 3;
  for (int i = 0; i < 3; ++i) AdvanceLine();
  EXPECT_EQ(TextLayout.TextLines.current, 3);
  EXPECT_EQ(TextLayout.TextLines.y[3], TextMargin);
  EXPECT_EQ(TextLayout.TextLines.y[4], TextMargin + 40);
  EXPECT_EQ(TextLayout.TypingCursor.inputLength, 0);
  EXPECT_STREQ(TextLayout.TypingCursor.input, "");
}

}  // namespace
