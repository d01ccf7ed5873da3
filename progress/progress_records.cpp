// progress_records.cpp: the counts of the lesson or test being typed. The statistics file
// and the session and grand totals are not kept yet, so a result is not recorded anywhere.
#include "progress/progress_records.h"

#include <cstring>

CharCountsRec CharCounts[3];
int16_t RecordingMode = LessonCountsView;
DWORD LessonKeystrokes = 0;

namespace {

void BeginRecord(int16_t view) {
  RecordingMode = view;
  LessonKeystrokes = 0;
  std::memset(&CharCounts[view], 0, sizeof CharCounts[view]);
}

}  // namespace

void BeginLessonRecord() { BeginRecord(LessonCountsView); }
void BeginTestRecord(int16_t) { BeginRecord(TestCountsView); }

void RecordKeystroke(char expected, char typed) {
  ++LessonKeystrokes;
  const int16_t code = static_cast<unsigned char>(expected);
  if (code < FirstCountedChar || code > LastCountedChar) return;
  CharCountsRec& view = CharCounts[RecordingMode];
  const int16_t i = static_cast<int16_t>(code - FirstCountedChar);
  if (typed == expected) {
    ++view.correct[i];
  } else {
    ++view.incorrect[i];
  }
}

void RecordResult(int16_t, int16_t, WORD) {}
