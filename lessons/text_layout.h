// text_layout.h: the running lesson's text as lines on screen, and the typing cursor.
//
// The text is word-wrapped at a column count of fixed-pitch cells. A line holds its words,
// the spaces after them and its closing carriage return; the last line also counts the
// position of the closing NUL. Lines are contiguous: start[i + 1] = start[i] + length[i].
// The current line is always drawn at the top, so finishing a line moves the later lines up
// one pitch.
//
// BreakTextLines and KeepInputSinceAnchor need no window and link no other module (the
// drawing toolkit's header gives only the font numbers), so a tool can link this module
// alone to check a text against the layout; LayOutLessonText (lesson_layout.cpp) feeds them
// the text font, the window width and the running lesson.
#pragma once

#include "app/windows.h"
#include "draw/draw.h"
#include "platform/win16.h"

constexpr char CarriageReturn = 0x0D;  // ends a paragraph of a lesson text
constexpr int16_t MaxTextLines = 400;
constexpr int16_t InputLineSize = 300;  // the typed characters and a NUL
// A line never holds more characters than the input line (and the typing window's copy of
// a line) can take.
constexpr int16_t MaxLineLength = InputLineSize - 1;

constexpr int16_t TextMargin = 5;  // x of every row, y of the first line

// The typing text's margins in a border at its minimum width.
constexpr int16_t NarrowTextMargins = 20;
// The narrowest typing window: the statistics strip's width less the margins, in columns of
// the widest text cell. A lesson's text must fit MaxTextLines lines of it.
constexpr int16_t NarrowestColumns = (StatsLayoutWidth - NarrowTextMargins) / WidestTextCell;

struct TextLinesRec {
  int16_t count;
  int16_t current;  // the line being typed; 0 after a layout
  WORD start[MaxTextLines];
  WORD length[MaxTextLines];
  int16_t y[MaxTextLines];  // the text row; the input row is one cell height lower
};

struct TypingCursorRec {
  WORD position;   // index in the text of the next character to type
  int16_t anchor;  // start of the current line or of the current word, whichever is later
  char input[InputLineSize];  // typed on the current line, NUL-terminated
  WORD inputLength;           // also the cursor's column
};

// The text metrics of the last layout.
struct TextMetricsRec {
  int16_t font = FontCourierMedium;  // FontCourierSmall, FontCourierMedium or FontCourierLarge
  int16_t cellWidth = 0, cellHeight = 0;
  int16_t pitch = 0;  // cellHeight * 5 / 2: text row, input row and gap
  int16_t columns = 1;
};

// The lesson text's layout, the typing position and the font it is laid out in.
struct TextLayoutRec {
  TextLinesRec TextLines{};
  TypingCursorRec TypingCursor{};
  TextMetricsRec TextMetrics{};
};
extern TextLayoutRec TextLayout;

// Characters from text up to, not including, the first space, carriage return or NUL.
int16_t WordLength(const char* text);

// Columns of a layout width in pixels: width / cellWidth, at least 1 and never more than a
// line can hold.
int16_t LayoutColumns(int16_t width, int16_t cellWidth);

// Breaks text (NUL-terminated) into lines from index from on, the first at y = TextMargin,
// each further one pitch lower. A word that does not fit moves whole to the next line; a
// word that cannot fit on a line of its own is cut at the column count; spaces join the line
// whatever the width, up to MaxLineLength. At most MaxTextLines lines are recorded. Sets the
// current line to 0.
void BreakTextLines(const char* text, WORD from, int16_t columns, int16_t pitch,
                    TextLinesRec* lines);

// Before a new layout: keeps in the input line only what was typed since the anchor, moved
// to its front (lines is the old layout, whose current line holds the input).
void KeepInputSinceAnchor(TypingCursorRec* cursor, const TextLinesRec* lines);

// Rebuilds TextMetrics and TextLines for LessonText from the anchor on, keeping the input
// typed since the anchor.
void LayOutLessonText();

// Current line + 1; every later line moves up one pitch; the input line is emptied. The last
// line stays current.
void AdvanceLine();
