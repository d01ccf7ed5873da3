// lesson_stats.cpp: the running figures and the summary dialog.
#include "session/lesson_stats.h"

#include <cstring>
#include <iterator>

#include "app/app_state.h"
#include "app/modal_dialog.h"
#include "app/speech.h"
#include "progress/progress_records.h"
#include "resources/resources.h"
#include "resources/summary_dialog_ids.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "settings/user_record.h"

// Counts right and wrong keystrokes and turns them, with the lesson clock's seconds, into
// percentages and speeds. ResetStats must run before a text is typed; after that each keystroke is
// counted and the strip refreshed, which recomputes the figures on its way. The summary formats
// the figures as they were last computed, together with the elapsed time and the user's goal.
LessonStatsRec LessonStats;

namespace {

constexpr float Percent = 100.0f;
constexpr float SecondsToWordsPerMinute = WpmOfAKeystrokeASecond;

// quotient rounded in extended precision, times the single-precision factor rounded again,
// truncated toward zero to 16 bits.
int16_t Figure(long double dividend, long double divisor, float factor) {
  // The divisor must not be 0; ComputeStats tests for that before each call.
  const long double quotient = dividend / divisor;
  const long double scaled = quotient * static_cast<long double>(factor);
  // The step through 32 bits matters: converting a floating value straight to a 16-bit type that
  // cannot hold it is undefined.
  return static_cast<int16_t>(static_cast<int32_t>(scaled));
}

}  // namespace

void ResetStats(int16_t total) {
  LessonStats = LessonStatsRec{total, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1};
  SessionClock.elapsedSeconds = 0;
  SessionClock.shownElapsedSeconds = SessionClockRec::NotShown;
}

void CountKeystroke(int16_t right) {
  if (right == 1) {
    ++LessonStats.correct;
  } else {
    ++LessonStats.incorrect;
  }
  // No call to ComputeStats is needed, because DrawStatsValues makes it before comparing values.
  RefreshStatsWindow();
}

void ComputeStats() {
  const long double c = LessonStats.correct;
  const long double typed = LessonStats.correct + LessonStats.incorrect;
  const int16_t typedCount = static_cast<int16_t>(LessonStats.correct + LessonStats.incorrect);
  if (LessonStats.total != 0) LessonStats.completion = Figure(typed, LessonStats.total, Percent);
  if (typedCount != 0) LessonStats.accuracy = Figure(c, typed, Percent);
  const DWORD seconds = SessionClock.elapsedSeconds;
  // Until the first full second the speeds stay at the 0 that ResetStats gave them.
  if (seconds == 0) return;
  // With 60 right and 10 wrong keys in 40 seconds, cwpm is 60 / 40 * 12 = 18 and wpm is 70 / 40 *
  // 12 = 21.
  LessonStats.cwpm = Figure(c, seconds, SecondsToWordsPerMinute);
  LessonStats.wpm = Figure(typed, seconds, SecondsToWordsPerMinute);
}

// ---- Summary -----------------------------------------------------------------------------

void FormatSummaryValues(char texts[][SummaryTextSize]) {
  const DWORD s = SessionClock.elapsedSeconds;
  FormatElapsed(texts[0], s);
  // Then accuracy, completion, actual, corrected and goal in three places, and the correct,
  // incorrect and total keystrokes in five.
  const int16_t values[] = {
      LessonStats.accuracy,     LessonStats.completion,
      LessonStats.wpm,          LessonStats.cwpm,
      WpmGoals[User.GoalIndex], LessonStats.correct,
      LessonStats.incorrect,    static_cast<int16_t>(LessonStats.correct + LessonStats.incorrect)};
  constexpr int16_t FirstCount = 5;
  for (int16_t i = 0; i < static_cast<int16_t>(std::size(values)); ++i) {
    wsprintf(texts[1 + i], i < FirstCount ? "%3i" : "%5i", values[i]);
  }
}

namespace {

// The label of each value, in the order of the values.
constexpr int16_t SummaryLabels[SummaryValueCount] = {
    SummaryElapsedLabel, SummaryAccuracyLabel,  SummaryCompletionLabel,
    SummaryActualLabel,  SummaryCorrectedLabel, SummaryGoalLabel,
    SummaryCorrectLabel, SummaryIncorrectLabel, SummaryTotalLabel};
constexpr int16_t SpokenLabelSize = 32;
constexpr int16_t SpokenSummarySize = SummaryValueCount * (SpokenLabelSize + SummaryTextSize + 2);

// Appends text without the blanks and colon around it that line the dialog's columns up.
void AppendTrimmed(char*& out, LPCSTR text) {
  const char* end = text + std::strlen(text);
  while (*text == ' ') ++text;
  while (end > text && (end[-1] == ' ' || end[-1] == ':')) --end;
  std::memcpy(out, text, static_cast<size_t>(end - text));
  out += end - text;
}

// "Elapsed Time 1:05, Accuracy 96, ...": each label as the dialog shows it, with its value.
void SaySummary(HWND dialog, const char texts[][SummaryTextSize]) {
  char said[SpokenSummarySize];
  char* out = said;
  for (int16_t i = 0; i < SummaryValueCount; ++i) {
    char label[SpokenLabelSize];
    GetDlgItemText(dialog, SummaryLabels[i], label, SpokenLabelSize);
    if (i > 0) *out++ = ',';
    if (i > 0) *out++ = ' ';
    AppendTrimmed(out, label);
    *out++ = ' ';
    AppendTrimmed(out, texts[i]);
  }
  *out = '\0';
  Say(said);
}

}  // namespace

BOOL DLGSUMY(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char texts[SummaryValueCount][SummaryTextSize];
      FormatSummaryValues(texts);
      for (int16_t i = 0; i < SummaryValueCount; ++i) {
        SetDlgItemText(dialog, static_cast<int16_t>(SummaryElapsed + i), texts[i]);
      }
      if (Speech.on == 1) SaySummary(dialog, texts);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam != static_cast<WPARAM>(SummaryOk)) return FALSE;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY: return TRUE;
    default: return FALSE;
  }
}

void ShowSummary() {
  if (SessionClock.elapsedSeconds == 0) return;
  RunModalDialog(SummaryDialog.name, DLGSUMY);
}
