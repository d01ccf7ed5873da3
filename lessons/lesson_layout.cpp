// lesson_layout.cpp: lays out the running lesson's text for the typing window's font and
// width. Kept apart from the line breaking so that a tool can link that without the windows.
#include "app/windows.h"
#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "settings/user_record.h"

namespace {

// The text font of a text-size setting; any other setting keeps the font chosen before.
int16_t TextFontFor(int16_t size, int16_t previous) {
  switch (size) {
    case 0: return FontCourierSmall;
    case 1: return FontCourierMedium;
    case 2: return FontCourierLarge;
    default: return previous;
  }
}

int16_t AvailableWidth() {
  return Windows.BorderBand.width < Windows.BorderMinWidth
             ? static_cast<int16_t>(Windows.BorderMinWidth - NarrowTextMargins)
             : static_cast<int16_t>(Windows.BorderBand.width - 16);
}

}  // namespace

void LayOutLessonText() {
  TextLayout.TextMetrics.font = TextFontFor(User.TextSize, TextLayout.TextMetrics.font);
  const SIZE cell = GetFontCell(TextLayout.TextMetrics.font);
  TextLayout.TextMetrics.cellWidth = cell.cx;
  TextLayout.TextMetrics.cellHeight = cell.cy;
  TextLayout.TextMetrics.pitch = static_cast<int16_t>(cell.cy * 5 / 2);
  TextLayout.TextMetrics.columns = LayoutColumns(AvailableWidth(), cell.cx);
  KeepInputSinceAnchor(&TextLayout.TypingCursor, &TextLayout.TextLines);
  BreakTextLines(Lessons.LessonText.text, static_cast<WORD>(TextLayout.TypingCursor.anchor),
                 TextLayout.TextMetrics.columns, TextLayout.TextMetrics.pitch,
                 &TextLayout.TextLines);
}
