// progress_records.h: the per-character counts and speeds of lessons and tests.
#pragma once

#include "platform/win16.h"

// Counts belong to the expected characters space to tilde: entry i is character 32 + i.
constexpr int16_t FirstCountedChar = 32;
constexpr int16_t LastCountedChar = 126;
constexpr int16_t CharCountEntries = 96;  // 95 characters; the last entry holds speeds

struct CharCountsRec {
  DWORD correct[CharCountEntries];
  DWORD incorrect[CharCountEntries];
};

enum CountViews : int16_t {
  LessonCountsView = 0,   // the last lesson
  TestCountsView = 1,     // the test being typed
  SessionCountsView = 2,  // everything recorded since the user was opened
};
extern CharCountsRec CharCounts[3];
extern int16_t RecordingMode;   // 0 a lesson, 1 a test
extern DWORD LessonKeystrokes;  // judged in the lesson or test being typed

void BeginLessonRecord();
void BeginTestRecord(int16_t number);
// expected is the character the text asked for (a carriage return as a space). A character
// outside space to tilde has no counter and is counted only as a keystroke.
void RecordKeystroke(char expected, char typed);
// Records the lesson or test started last; nothing when seconds is 0.
void RecordResult(int16_t wpm, int16_t cwpm, WORD seconds);
