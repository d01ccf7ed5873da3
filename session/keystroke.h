// keystroke.h: one lesson or test from its start to its end, keystroke by keystroke.
//
// Every keystroke advances the typing position by one, right or wrong; nothing can be
// corrected (Backspace, Tab, Enter and Escape are characters like any other); a paragraph
// end in the text is typed as a space. The lesson ends when as many keys have been typed as
// the text holds.
#pragma once

#include "platform/win16.h"

enum LessonKinds : int16_t {
  KindLesson = 0,
  KindTest = 1,
  KindDrill = 2,  // a text made for the user, typed and recorded as a lesson
};

struct TypingSessionRec {
  int16_t kind;    // LessonKinds
  int16_t number;  // 1 to 12; 0 for a drill
  bool active;     // keystrokes are taken only while set
  bool started;    // the first keystroke has come (and started the clock)
  int16_t correct, incorrect;
  int16_t badInARow;     // wrong keystrokes since the last right one or the last resume
  DWORD lastKeyTime;     // tick of the last keystroke or resume
  char pendingKey;       // the key the on-screen keyboard shows next; 0 = none pending
  LPCSTR drillTitle;     // of a drill, kept by whoever started it
  void (*drillTyped)();  // after a drill typed to its end has been recorded
};

extern TypingSessionRec TypingSession;

// argument = kind * 100 + number.
void StartLesson(int16_t argument);
// Starts a drill on the text in LessonText: a lesson in all but its title and number.
void StartDrill(LPCSTR title, void (*typed)());
// The title shown over the typing window.
LPCSTR CurrentLessonTitle();
// Registers the report "lesson": the title of the lesson or test being typed on a line
// "lesson\tTITLE", then "line\tN\tTEXT" for each laid-out line from 0 (its characters
// without the paragraph end); nothing while none is typed.
void RegisterLessonReport();
LRESULT OnLessonChar(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A dead key went down: the keyboard shows the key that completes the character.
LRESULT OnLessonDeadChar(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void JudgeKey(char typed, LPARAM keyData);
void EndLesson();
void ShowPendingKey();
