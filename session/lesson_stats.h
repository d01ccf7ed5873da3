// lesson_stats.h: the running figures of a lesson or test, and the summary at its end.
//
// A word is five keystrokes, so a speed is keystrokes per second times 12. Each figure is a
// quotient rounded to nearest in extended precision (64-bit significand), multiplied by a
// single-precision constant and rounded again, then truncated toward zero: so 53 right of
// 100 keystrokes show an accuracy of 52. A figure whose divisor is 0 keeps its value.
#pragma once

#include "platform/win16.h"

struct LessonStatsRec {
  int16_t total;  // characters of the lesson text
  int16_t correct;
  int16_t incorrect;
  int16_t completion;  // percent of the text typed
  int16_t accuracy;    // percent of keystrokes that were right
  int16_t cwpm;        // corrected words per minute: right keystrokes only
  int16_t wpm;         // actual words per minute: every keystroke
  // The values last drawn in the statistics window; -1 forces the next draw.
  int16_t shownCompletion, shownAccuracy, shownCwpm, shownWpm;
};

extern LessonStatsRec LessonStats;

// Zeroes the figures for a text of total characters (0 when a user's session starts) and
// the lesson's elapsed seconds; the session seconds are not touched.
void ResetStats(int16_t total);
// right 1 counts a right keystroke, anything else a wrong one; refreshes the statistics.
void CountKeystroke(int16_t right);
void ComputeStats();

// The summary dialog, modal, when the lesson's clock counted at least one second.
void ShowSummary();
BOOL DLGSUMY(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The nine value texts of the summary, in control-id order from SummaryElapsed.
constexpr int16_t SummaryTextSize = 16;
void FormatSummaryValues(char texts[][SummaryTextSize]);
