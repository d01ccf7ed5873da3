// session_clock.cpp: the two clocks on the platform's tick count, pauses, and the watches.
#include "session/session_clock.h"

#include "app/speech.h"
#include "session/keystroke.h"
#include "session/lesson_stats.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/user_record.h"

SessionClockRec SessionClock;

namespace {

// Whole seconds since a tick, modulo 2^32.
DWORD SecondsSince(DWORD tick) { return (GetCurrentTime() - tick) / 1000; }

void PauseLessonClock() {
  if (SessionClock.paused) return;
  SessionClock.accumulated += SecondsSince(SessionClock.base);
  SessionClock.paused = true;
}

void ResumeLessonClock() {
  SessionClock.base = GetCurrentTime();
  SessionClock.paused = false;
}

// Pauses for the box, shows it with the limit in its text, and resumes whichever button was
// pressed: Cancel then ends the lesson.
void Warn(LPCSTR format, int16_t limit, LPCSTR caption) {
  PauseTyping();
  char text[128];
  wsprintf(text, format, limit);
  const int16_t answer =
      SpokenMessageBox(TypingWindow.TypingWnd, text, caption, MB_OKCANCEL | MB_ICONQUESTION);
  ResumeTyping();
  if (answer == IDCANCEL) EndLesson();
}

}  // namespace

void FormatElapsed(char* text, DWORD seconds) {
  wsprintf(text, "%2i:%02i", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void StartSessionClock() {
  SessionClock.sessionStart = GetCurrentTime();
  ResetStats(0);
}

void SessionTick() {
  SessionClock.sessionSeconds = SecondsSince(SessionClock.sessionStart);
  if (SessionClock.running && !SessionClock.paused) {
    SessionClock.elapsedSeconds = SessionClock.accumulated + SecondsSince(SessionClock.base);
    CheckInactivity();
  }
  // Several ticks can fall within one second; those that change neither time draw nothing.
  if (SessionClock.sessionSeconds != SessionClock.shownSessionSeconds ||
      SessionClock.elapsedSeconds != SessionClock.shownElapsedSeconds) {
    ComputeStats();
    RefreshStatsWindow();
  }
}

void StartLessonClock() {
  SessionClock.running = true;
  SessionClock.paused = false;
  SessionClock.base = GetCurrentTime();
  SessionClock.accumulated = 0;
  SessionClock.minimisePaused = false;
  RefreshStatsWindow();
}

LessonResult StopLessonClock() {
  SessionClock.running = false;
  return LessonResult{LessonStats.wpm, LessonStats.cwpm,
                      static_cast<WORD>(SessionClock.elapsedSeconds & 0xFFFF)};
}

void PauseTyping() {
  SessionClock.typingPaused = true;
  PauseLessonClock();
}

void ResumeTyping() {
  TypingSession.badInARow = 0;
  TypingSession.lastKeyTime = GetCurrentTime();
  ResumeLessonClock();
  SessionClock.typingPaused = false;
}

void CheckInactivity() {
  const int16_t limit = InactivityLimits[User.InactiveIndex];
  if (SessionClock.typingPaused || limit == LimitOff) return;
  if (SecondsSince(TypingSession.lastKeyTime) > static_cast<DWORD>(limit)) WarnInactive();
}

void CheckFrustration() {
  const int16_t limit = FrustrationLimits[User.FrustrationIndex];
  if (limit != LimitOff && TypingSession.badInARow > limit) WarnFrustration();
}

void WarnFrustration() {
  Warn("You have typed %i bad keys in a row\n\n    Press OK to continue\n    Press Cancel to Quit",
       FrustrationLimits[User.FrustrationIndex], "Frustration");
}

void WarnInactive() {
  Warn(
      "You have not typed a key for %i seconds\n\n    Press OK to continue\n    Press Cancel "
      "to Quit",
      InactivityLimits[User.InactiveIndex], "Inactive");
}

void FollowShowState(int16_t previous, int16_t current) {
  if (!TypingSession.started) return;
  if (current == SIZE_MINIMIZED && previous != SIZE_MINIMIZED) {
    if (SessionClock.typingPaused) return;  // already paused: the restore leaves it so
    PauseTyping();
    SessionClock.minimisePaused = true;
  } else if (previous == SIZE_MINIMIZED && current != SIZE_MINIMIZED &&
             SessionClock.minimisePaused) {
    SessionClock.minimisePaused = false;
    ResumeTyping();
  }
}
