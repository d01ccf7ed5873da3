// typing_window.cpp: the typing window. The window itself is not made yet; until it is, its
// operations have nothing to draw on, but the keyboard is still told the next expected key
// and a lesson still follows the main window into and out of the minimised state.
#include "display/typing_window.h"

#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "settings/user_record.h"
#include "shell/main_window.h"

namespace {

void QueueExpectedKey() { TypingSession.pendingKey = LessonText.text[TypingCursor.position]; }

}  // namespace

HWND TypingWnd;

void CreateTypingWindow() {}
void ShowTypingWindow() {}
void HideTypingWindow() {}

void PlaceTypingWindow() { FollowShowState(PrevShowState, ShowState); }

void RepaintTypingWindow() { QueueExpectedKey(); }
void EchoTypedChar() {}
void DrawTypingCursor() { QueueExpectedKey(); }
