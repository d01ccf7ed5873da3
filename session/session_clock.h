// session_clock.h: the session clock, the lesson clock with its pauses, and the two watches
// (too many wrong keys in a row, too long without a key).
//
// Times are the platform's millisecond tick count; differences are taken modulo 2^32 and
// divided with the remainder dropped, so a wrap of the count does no harm. The lesson clock
// keeps whole seconds: each run's remainder below a second is dropped at a pause.
#pragma once

#include "platform/win16.h"

struct SessionClockRec {
  static constexpr DWORD NotShown = static_cast<DWORD>(-1);  // a shown value never drawn
  DWORD sessionStart = 0;
  DWORD sessionSeconds = 0;
  DWORD shownSessionSeconds = NotShown;  // last drawn; NotShown forces the next draw
  bool running = false;                  // from the first keystroke to the end of the lesson
  bool paused = false;                   // the lesson clock stands
  DWORD base = 0;                        // when the lesson clock last started or resumed
  DWORD accumulated = 0;                 // whole seconds of the earlier runs
  DWORD elapsedSeconds = 0;              // of the lesson; updated by the tick
  DWORD shownElapsedSeconds = NotShown;  // last drawn; NotShown forces the next draw
  bool typingPaused = false;             // also switches the inactivity watch off
  // Set while a pause is the minimised window's own, so that only its restore resumes it.
  bool minimisePaused = false;
};

extern SessionClockRec SessionClock;

// The figures a lesson hands to the progress records at its end.
struct LessonResult {
  int16_t wpm;
  int16_t cwpm;
  WORD seconds;  // the low 16 bits of the elapsed seconds
};

// A lesson's elapsed time as the statistics strip and the summary show it, minutes and
// seconds (" 3:07"), the hours dropped; text holds at least 6 characters.
void FormatElapsed(char* text, DWORD seconds);

void StartSessionClock();
// One tick of the session timer.
void SessionTick();
void StartLessonClock();
LessonResult StopLessonClock();
void PauseTyping();
void ResumeTyping();
void CheckInactivity();
// The frustration test after a keystroke of a running lesson.
void CheckFrustration();
void WarnFrustration();
void WarnInactive();

// The main window's show state changed from previous to current while a lesson is on screen.
void FollowShowState(int16_t previous, int16_t current);
