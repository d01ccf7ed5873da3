// text_layout.cpp: line breaking, the input kept across a new layout, and the line change.
#include "lessons/text_layout.h"

#include <cstring>

#include "draw/draw.h"

TextLayoutRec TextLayout;

namespace {

bool EndsWord(char c) { return c == ' ' || c == CarriageReturn || c == '\0'; }

// Characters of the line that starts at text, minus one (the index of its last character),
// and whether the text ends on it.
int16_t LastIndexOfLine(const char* text, int16_t columns, bool* textEnds) {
  int16_t c = 0;
  for (;;) {
    const char here = text[c];
    if (here == '\0') {
      *textEnds = true;
      return c;
    }
    if (here == CarriageReturn) return c;
    if (here == ' ') {
      // Spaces join the line whatever the width, but the line must still fit the buffers.
      if (c + 1 >= MaxLineLength) return c - 1;
      ++c;
      continue;
    }
    const int16_t w = WordLength(text + c);
    if (c + w < columns) {
      c += w;
    } else if (c == 0) {
      // A word as long as the line: cut it, or the line would be empty and never end.
      return columns - 1;
    } else {
      return c - 1;
    }
  }
}

void ClearInput(TypingCursorRec* cursor) {
  cursor->inputLength = 0;
  cursor->input[0] = '\0';
}

}  // namespace

int16_t WordLength(const char* text) {
  int16_t n = 0;
  while (!EndsWord(text[n])) ++n;
  return n;
}

int16_t LayoutColumns(int16_t width, int16_t cellWidth) {
  if (cellWidth <= 0) return MaxLineLength;
  const int16_t columns = width / cellWidth;
  if (columns < 1) return 1;
  return columns > MaxLineLength ? MaxLineLength : columns;
}

void BreakTextLines(const char* text, WORD from, int16_t columns, int16_t pitch,
                    TextLinesRec* lines) {
  lines->count = 0;
  lines->current = 0;
  WORD p = from;
  int16_t y = TextMargin;
  bool textEnds = false;
  while (!textEnds && lines->count < MaxTextLines) {
    const int16_t c = LastIndexOfLine(text + p, columns, &textEnds);
    lines->start[lines->count] = p;
    lines->length[lines->count] = static_cast<WORD>(c + 1);
    lines->y[lines->count] = y;
    ++lines->count;
    y = static_cast<int16_t>(y + pitch);
    p = static_cast<WORD>(p + c + 1);
  }
}

void KeepInputSinceAnchor(TypingCursorRec* cursor, const TextLinesRec* lines) {
  const int16_t kept = static_cast<int16_t>(cursor->position - cursor->anchor);
  const int16_t from =
      lines->count == 0 ? -1 : static_cast<int16_t>(cursor->anchor - lines->start[lines->current]);
  // Nothing typed since the anchor, or an anchor that is not on the input line.
  if (kept <= 0 || from < 0 || from + kept > cursor->inputLength) {
    ClearInput(cursor);
    return;
  }
  std::memmove(cursor->input, cursor->input + from, static_cast<size_t>(kept));
  cursor->inputLength = static_cast<WORD>(kept);
  cursor->input[kept] = '\0';
}

void AdvanceLine() {
  if (TextLayout.TextLines.current + 1 < TextLayout.TextLines.count) {
    ++TextLayout.TextLines.current;
    for (int16_t i = TextLayout.TextLines.current; i < TextLayout.TextLines.count; ++i) {
      TextLayout.TextLines.y[i] =
          static_cast<int16_t>(TextLayout.TextLines.y[i] - TextLayout.TextMetrics.pitch);
    }
  }
  ClearInput(&TextLayout.TypingCursor);
}
