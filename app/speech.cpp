// speech.cpp: the Speak option's state, the spoken message boxes and the names said for
// characters.
#include "app/speech.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"

SpeechRec Speech = {0, nullptr};

namespace {

constexpr LPCSTR NoServiceText = "No speech service could be reached, so Speak is switched off.";

// The printable characters from the space to the tilde that are neither letters nor digits.
struct CharName {
  char c;
  LPCSTR name;
};
constexpr CharName CharNames[] = {
    {' ', "space"},
    {'!', "exclamation mark"},
    {'"', "quote"},
    {'#', "number sign"},
    {'$', "dollar"},
    {'%', "percent"},
    {'&', "ampersand"},
    {'\'', "apostrophe"},
    {'(', "left parenthesis"},
    {')', "right parenthesis"},
    {'*', "asterisk"},
    {'+', "plus"},
    {',', "comma"},
    {'-', "minus"},
    {'.', "period"},
    {'/', "slash"},
    {':', "colon"},
    {';', "semicolon"},
    {'<', "less than"},
    {'=', "equals"},
    {'>', "greater than"},
    {'?', "question mark"},
    {'@', "at sign"},
    {'[', "left bracket"},
    {'\\', "backslash"},
    {']', "right bracket"},
    {'^', "caret"},
    {'_', "underscore"},
    {'`', "back quote"},
    {'{', "left brace"},
    {'|', "vertical bar"},
    {'}', "right brace"},
    {'~', "tilde"},
};

void SpeechLost() {
  Speech.on = 0;
  SetItemCheck(IdSpeak, false);
  if (Speech.lost) Speech.lost();
  MessageBox(App.MainWnd, NoServiceText, ProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void Say(LPCSTR text) {
  if (Speech.on == 1 && !SpeakText(text)) SpeechLost();
}

int16_t SpokenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Say(text);
  return MessageBox(owner, text, caption, type);
}

void FormatCharName(char c, char* out) {
  for (const CharName& n : CharNames) {
    if (n.c == c) {
      std::strcpy(out, n.name);
      return;
    }
  }
  if (c >= 'A' && c <= 'Z') {
    wsprintf(out, "capital %c", c);
  } else {
    wsprintf(out, "%c", c);
  }
}
