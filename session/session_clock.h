// session_clock.h: the session clock, the lesson clock with its pauses, and the two watches
// (too many wrong keys in a row, too long without a key).
//
// Times are the platform's millisecond tick count; differences are taken modulo 2^32 and
// divided with the remainder dropped, so a wrap of the count does no harm. The lesson clock
// keeps whole seconds: each run's remainder below a second is dropped at a pause.
#pragma once

#include "platform/win16.h"

struct SessionClockRec {
  DWORD sessionStart;
  DWORD sessionSeconds;
  DWORD shownSessionSeconds;  // last drawn; -1 forces the next draw
  int16_t running;            // from the first keystroke to the end of the lesson
  int16_t paused;             // the lesson clock stands
  DWORD base;                 // when the lesson clock last started or resumed
  DWORD accumulated;          // whole seconds of the earlier runs
  DWORD elapsedSeconds;       // of the lesson; updated by the tick
  DWORD shownElapsedSeconds;  // last drawn; -1 forces the next draw
  int16_t typingPaused;       // also switches the inactivity watch off
};

extern SessionClockRec SessionClock;

// The figures a lesson hands to the progress records at its end.
struct LessonResult {
  int16_t wpm;
  int16_t cwpm;
  WORD seconds;  // the low 16 bits of the elapsed seconds
};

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
