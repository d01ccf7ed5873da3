// speech.h: what the program says aloud while the user's Speak option is on, through the
// platform's speech service. Every call returns at once: the typing never waits for speech.
#pragma once

#include "platform/win16.h"

struct SpeechRec {
  int16_t on;      // the user's Speak option: 1 speaks
  void (*lost)();  // run after a missing speech service has switched speech off
};
extern SpeechRec Speech;

// Says text while speech is on. A missing speech service switches speech off and is told in
// one box; nothing is said after that until the user switches speech on again.
void Say(LPCSTR text);
// A message box whose text is said as it opens.
int16_t SpokenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

constexpr int16_t CharNameSize = 24;
// How a character is said: "space", "semicolon", "capital K", "k".
void FormatCharName(char c, char* out);
