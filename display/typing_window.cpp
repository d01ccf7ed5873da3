// typing_window.cpp: the typing window. It keeps no text of its own: every row is drawn from
// the lesson text, its lines and the typing cursor.
#include "display/typing_window.h"

#include <cstring>

#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "settings/user_record.h"
#include "shell/app_state.h"
#include "shell/dispatch.h"
#include "shell/main_window.h"

HWND TypingWnd;
int16_t TypingWndWidth, TypingWndHeight;

namespace {

// The colour roles of the user's scheme that the window paints with.
int16_t TypingText() { return UserColors[RoleTypingText]; }
int16_t InputText() { return UserColors[RoleInputText]; }
int16_t TypingBackground() { return UserColors[RoleTypingBackground]; }

int16_t InputRowY() {
  return static_cast<int16_t>(TextLines.y[TextLines.current] + TextMetrics.cellHeight);
}

int16_t CursorX() {
  return static_cast<int16_t>(TextMargin + TypingCursor.inputLength * TextMetrics.cellWidth);
}

LRESULT OnTypingCreate(HWND window, UINT, WPARAM, LPARAM) {
  TypingWnd = window;
  HideTypingWindow();
  AddMsgHandler(window, WM_PAINT, PaintTypingWindow);
  return 0;
}

}  // namespace

void CreateTypingWindow() {
  CreateHookedWindow(ChildRecord(BlackSibClassName, "Tran", BorderWnd), OnTypingCreate);
}

void ShowTypingWindow() { ShowWindow(TypingWnd, SW_SHOWNORMAL); }
void HideTypingWindow() { ShowWindow(TypingWnd, SW_HIDE); }

// Below the border window's minimum size the margins on the right and bottom are dropped.
void PlaceTypingWindow() {
  RECT border;
  GetClientRect(BorderWnd, &border);
  TypingWndWidth =
      static_cast<int16_t>(border.right >= BorderMinWidth ? border.right - 2 * TypingWndMargin
                                                          : border.right - TypingWndMargin);
  TypingWndHeight = static_cast<int16_t>(border.bottom >= BorderMinHeight
                                             ? border.bottom - 2 * TypingWndMargin - TitleBandHeight
                                             : border.bottom - TitleBandHeight);
  MoveWindow(TypingWnd, TypingWndMargin, TypingWndMargin + TitleBandHeight, TypingWndWidth,
             TypingWndHeight, TRUE);
  FollowShowState(PrevShowState, ShowState);
}

void RepaintTypingWindow() {
  InvalidateRect(TypingWnd, nullptr, TRUE);
  UpdateWindow(TypingWnd);
}

LRESULT PaintTypingWindow(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(TypingWnd);
  FillBox(0, 0, TypingWndWidth, TypingWndHeight, TypingBackground());
  DrawTextLines();
  DrawInputLine();
  EndPaintDraw();
  return 0;
}

// Opaque text, so each cell is painted in the background colour; a line's closing carriage
// return is not drawn. Lines above the current one are never drawn.
void DrawTextLines() {
  char line[LineBufferSize];
  for (int16_t i = TextLines.current; i < TextLines.count; ++i) {
    size_t length = TextLines.length[i];
    if (length > LineBufferSize - 1) length = LineBufferSize - 1;
    std::memcpy(line, LessonText.text + TextLines.start[i], length);
    if (length > 0 && line[length - 1] == CarriageReturn) --length;
    line[length] = '\0';
    DrawString(TextMargin, TextLines.y[i], line, TypingText(), TypingBackground(),
               TextMetrics.font);
    if (TextLines.y[i] + TextMetrics.pitch > TypingWndHeight) break;
  }
}

void DrawInputLine() {
  if (TypingCursor.input[0] != '\0') {
    DrawString(TextMargin, InputRowY(), TypingCursor.input, InputText(), TypingBackground(),
               TextMetrics.font);
  }
  DrawTypingCursor();
}

// The cell under the cursor in swapped colours: a block of the input colour.
void DrawTypingCursor() {
  char cell[2] = {TypingCursor.input[TypingCursor.inputLength], '\0'};
  if (cell[0] == '\0') cell[0] = ' ';
  DrawString(CursorX(), InputRowY(), cell, TypingBackground(), InputText(), TextMetrics.font);
  TypingSession.pendingKey = LessonText.text[TypingCursor.position];
}

// Overwrites the cursor block; the caller then moves the cursor one cell right.
void EchoTypedChar() {
  const char cell[2] = {TypingCursor.input[TypingCursor.inputLength], '\0'};
  DrawString(CursorX(), InputRowY(), cell, InputText(), TypingBackground(), TextMetrics.font);
}
