// error_report.cpp: the fatal-error box and the plain formatted message box.
#include "app/error_report.h"

#include <cstring>

#include "app/app_state.h"
#include "app/speech.h"

namespace {

constexpr int FatalTextSize = 300;
constexpr int LocatedTextSize = 100;
constexpr int MessageTextSize = 256;

// wvsprintf writes up to WsprintfSize characters, its NUL included, and knows nothing of the
// destination's size, so every message is formatted here first and then cut to the buffer
// it is shown from. A long caller text thus shortens the box instead of overrunning it.
constexpr int FormatScratchSize = WsprintfSize;

void FormatTextArgs(char* out, int outSize, LPCSTR format, va_list args) {
  char scratch[FormatScratchSize];
  wvsprintf(scratch, format, args);
  // The text is cut after outSize - 1 characters, leaving room for its end.
  const size_t kept = strnlen(scratch, static_cast<size_t>(outSize - 1));
  std::memcpy(out, scratch, kept);
  out[kept] = '\0';
}

void FormatText(char* out, int outSize, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatTextArgs(out, outSize, format, args);
  va_end(args);
}

}  // namespace

void FatalError(LPCSTR text) {
  MessageBeep(0);
  MessageBeep(0);
  char boxText[FatalTextSize];
  FormatText(boxText, FatalTextSize, "An Unrecoverable Error has occurred\n%s\nTerminating Program",
             text);
  SpokenMessageBox(App.MainWnd, boxText, ProgramTitle, MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
  // Destroying the main window posts the quit message, so the loop ends and the orderly
  // shut-down runs. Before the main window exists there is nothing to destroy: ask the
  // loop to end directly.
  if (IsWindow(App.MainWnd)) DestroyWindow(App.MainWnd);
  else PostQuitMessage(0);
}

void FatalErrorAt(int16_t number, LPCSTR place, WORD detail) {
  char located[LocatedTextSize];
  FormatText(located, LocatedTextSize, "#%i (%u) in %s", number, detail, place);
  FatalError(located);
}

void ShowFmtMessage(LPCSTR caption, LPCSTR format, ...) {
  char text[MessageTextSize];
  va_list args;
  va_start(args, format);
  FormatTextArgs(text, MessageTextSize, format, args);
  va_end(args);
  SpokenMessageBox(HWND(), text, caption, MB_OK);
}
