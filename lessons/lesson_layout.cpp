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
  return BorderBand.width < BorderMinWidth ? static_cast<int16_t>(BorderMinWidth - 20)
                                           : static_cast<int16_t>(BorderBand.width - 16);
}

}  // namespace

void LayOutLessonText() {
  TextMetrics.font = TextFontFor(TextSize, TextMetrics.font);
  const SIZE cell = GetFontCell(TextMetrics.font);
  TextMetrics.cellWidth = cell.cx;
  TextMetrics.cellHeight = cell.cy;
  TextMetrics.pitch = static_cast<int16_t>(cell.cy * 5 / 2);
  TextMetrics.columns = LayoutColumns(AvailableWidth(), cell.cx);
  KeepInputSinceAnchor(&TypingCursor, &TextLines);
  BreakTextLines(LessonText.text, static_cast<WORD>(TypingCursor.anchor), TextMetrics.columns,
                 TextMetrics.pitch, &TextLines);
}
