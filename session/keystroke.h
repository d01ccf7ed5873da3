// keystroke.h: one lesson or test from its start to its end, keystroke by keystroke.
//
// Every keystroke advances the typing position by one, right or wrong; nothing can be
// corrected (Backspace, Tab, Enter and Escape are characters like any other); a paragraph
// end in the text is typed as a space. The lesson ends when as many keys have been typed as
// the text holds.
#pragma once

#include "platform/win16.h"

struct TypingSessionRec {
  int16_t kind;    // 0 lesson, 1 test
  int16_t number;  // 1 to 12
  bool active;     // keystrokes are taken only while set
  bool started;    // the first keystroke has come (and started the clock)
  int16_t correct, incorrect;
  int16_t badInARow;  // wrong keystrokes since the last right one or the last resume
  DWORD lastKeyTime;  // tick of the last keystroke or resume
  char pendingKey;    // the key the on-screen keyboard shows next; 0 = none pending
};

extern TypingSessionRec TypingSession;

// argument = kind * 100 + number.
void StartLesson(int16_t argument);
LRESULT OnLessonChar(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void JudgeKey(char typed, LPARAM keyData);
void EndLesson();
void ShowPendingKey();
