// The line breaking of a lesson's text: the first two bytes give the column count and the
// start, the rest is the text. Whatever the text, the lines follow each other without a gap,
// each fits the input line, and they stop at the text's end or at the last line of the table.
#include <cstring>

#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static char text[LessonTextSize];
  const size_t length = std::min(size - 2, size_t(LessonTextSize - 1));
  std::memcpy(text, data + 2, length);
  text[length] = '\0';
  const size_t shown = std::strlen(text);
  const int16_t columns = LayoutColumns(int16_t(data[0] * 16), 12);
  const WORD from = WORD(shown ? data[1] % (shown + 1) : 0);

  static TextLinesRec lines;
  BreakTextLines(text, from, columns, 25, &lines);
  FUZZ_CHECK(lines.count >= 1 && lines.count <= MaxTextLines);
  FUZZ_CHECK(lines.start[0] == from && lines.current == 0);
  for (int16_t i = 0; i < lines.count; ++i) {
    FUZZ_CHECK(lines.length[i] >= 1 && lines.length[i] <= MaxLineLength);
    FUZZ_CHECK(lines.y[i] == TextMargin + i * 25);
    if (i + 1 < lines.count) FUZZ_CHECK(lines.start[i + 1] == lines.start[i] + lines.length[i]);
  }
  const size_t end = size_t(lines.start[lines.count - 1]) + lines.length[lines.count - 1];
  // The last line ends at the NUL, or the table is full.
  FUZZ_CHECK(end <= shown + 1);
  FUZZ_CHECK(end == shown + 1 || lines.count == MaxTextLines);
  return 0;
}
