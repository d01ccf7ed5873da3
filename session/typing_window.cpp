// typing_window.cpp: the typing window and the border window that frames it. The typing
// window keeps no text of its own: every row is drawn from the lesson text, its lines and
// the typing cursor.
#include "session/typing_window.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/windows.h"
#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

TypingWindowRec TypingWindow;

namespace {

// The colour roles of the user's scheme that the window paints with.
int16_t TypingText() { return User.UserColors[RoleTypingText]; }
int16_t InputText() { return User.UserColors[RoleInputText]; }
int16_t TypingBackground() { return User.UserColors[RoleTypingBackground]; }

int16_t InputRowY() {
  return static_cast<int16_t>(TextLayout.TextLines.y[TextLayout.TextLines.current] +
                              TextLayout.TextMetrics.cellHeight);
}

int16_t CursorX() {
  return static_cast<int16_t>(TextMargin + TextLayout.TypingCursor.inputLength *
                                               TextLayout.TextMetrics.cellWidth);
}

// A wrong key's cell, under a scheme that shows shapes: a bar two pixels high along the
// bottom of the cell, in the input colour.
void MarkIfWrong(int16_t column, WORD textIndex) {
  char expected = Lessons.LessonText.text[textIndex];
  if (expected == CarriageReturn) expected = ' ';
  if (TextLayout.TypingCursor.input[column] == expected) return;
  const int16_t width = TextLayout.TextMetrics.cellWidth;
  const int16_t x = static_cast<int16_t>(TextMargin + column * width);
  const int16_t bottom = static_cast<int16_t>(InputRowY() + TextLayout.TextMetrics.cellHeight);
  FillBox(x, bottom - 2, x + width, bottom, InputText());
}

LRESULT OnTypingCreate(HWND window, UINT, WPARAM, LPARAM) {
  TypingWindow.TypingWnd = window;
  HideTypingWindow();
  AddMsgHandler(window, WM_PAINT, PaintTypingWindow);
  return 0;
}

}  // namespace

void CreateTypingWindow() {
  CreateHookedWindow(ChildRecord(BlackSibClassName, "Tran", Windows.BorderWnd), OnTypingCreate);
}

void ShowTypingWindow() { ShowWindow(TypingWindow.TypingWnd, SW_SHOWNORMAL); }
void HideTypingWindow() { ShowWindow(TypingWindow.TypingWnd, SW_HIDE); }

// Below the border window's minimum size the margins on the right and bottom are dropped.
void PlaceTypingWindow() {
  RECT border;
  GetClientRect(Windows.BorderWnd, &border);
  TypingWindow.TypingWndWidth = static_cast<int16_t>(border.right >= Windows.BorderMinWidth
                                                         ? border.right - 2 * TypingWndMargin
                                                         : border.right - TypingWndMargin);
  TypingWindow.TypingWndHeight =
      static_cast<int16_t>(border.bottom >= Windows.BorderMinHeight
                               ? border.bottom - 2 * TypingWndMargin - TitleBandHeight
                               : border.bottom - TitleBandHeight);
  MoveWindow(TypingWindow.TypingWnd, TypingWndMargin, TypingWndMargin + TitleBandHeight,
             TypingWindow.TypingWndWidth, TypingWindow.TypingWndHeight, TRUE);
  FollowShowState(Windows.PrevShowState, User.ShowState);
}

void RepaintTypingWindow() {
  InvalidateRect(TypingWindow.TypingWnd, nullptr, TRUE);
  UpdateWindow(TypingWindow.TypingWnd);
}

LRESULT PaintTypingWindow(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(TypingWindow.TypingWnd);
  FillBox(0, 0, TypingWindow.TypingWndWidth, TypingWindow.TypingWndHeight, TypingBackground());
  DrawTextLines();
  DrawInputLine();
  EndPaintDraw();
  return 0;
}

// Opaque text, so each cell is painted in the background colour; a line's closing carriage
// return is not drawn. Lines above the current one are never drawn.
void DrawTextLines() {
  char line[LineBufferSize];
  for (int16_t i = TextLayout.TextLines.current; i < TextLayout.TextLines.count; ++i) {
    size_t length = TextLayout.TextLines.length[i];
    if (length > LineBufferSize - 1) length = LineBufferSize - 1;
    std::memcpy(line, Lessons.LessonText.text + TextLayout.TextLines.start[i], length);
    if (length > 0 && line[length - 1] == CarriageReturn) --length;
    line[length] = '\0';
    DrawString(TextMargin, TextLayout.TextLines.y[i], line, TypingText(), TypingBackground(),
               TextLayout.TextMetrics.font);
    if (TextLayout.TextLines.y[i] + TextLayout.TextMetrics.pitch > TypingWindow.TypingWndHeight)
      break;
  }
}

void DrawInputLine() {
  if (TextLayout.TypingCursor.input[0] != '\0') {
    DrawString(TextMargin, InputRowY(), TextLayout.TypingCursor.input, InputText(),
               TypingBackground(), TextLayout.TextMetrics.font);
  }
  if (CurrentScheme().showsShapes) {
    const TypingCursorRec& cursor = TextLayout.TypingCursor;
    const WORD first = static_cast<WORD>(cursor.position - cursor.inputLength);
    for (int16_t i = 0; i < cursor.inputLength; ++i) MarkIfWrong(i, first + i);
  }
  DrawTypingCursor();
}

// The cell under the cursor in swapped colours: a block of the input colour.
void DrawTypingCursor() {
  char cell[2] = {TextLayout.TypingCursor.input[TextLayout.TypingCursor.inputLength], '\0'};
  if (cell[0] == '\0') cell[0] = ' ';
  DrawString(CursorX(), InputRowY(), cell, TypingBackground(), InputText(),
             TextLayout.TextMetrics.font);
  TypingSession.pendingKey = Lessons.LessonText.text[TextLayout.TypingCursor.position];
}

// Overwrites the cursor block; the caller has moved the typing position past the key and
// then moves the cursor one cell right.
void EchoTypedChar() {
  const TypingCursorRec& cursor = TextLayout.TypingCursor;
  const char cell[2] = {cursor.input[cursor.inputLength], '\0'};
  DrawString(CursorX(), InputRowY(), cell, InputText(), TypingBackground(),
             TextLayout.TextMetrics.font);
  if (CurrentScheme().showsShapes) {
    MarkIfWrong(static_cast<int16_t>(cursor.inputLength), static_cast<WORD>(cursor.position - 1));
  }
}

// ---- Border ------------------------------------------------------------------------------

namespace {

// The lesson's title band lies below the border's one-pixel raised edge.
constexpr int16_t TitleBandBottom = 1 + TitleBandHeight;

LRESULT OnBorderCreate(HWND window, UINT, WPARAM, LPARAM) {
  Windows.BorderWnd = window;
  Windows.BorderMinWidth = StatsLayoutWidth;
  Windows.BorderMinHeight = 60;
  HideBorder();
  AddMsgHandler(window, WM_PAINT, PaintBorder);
  return 0;
}

}  // namespace

void CreateBorderWindow() {
  CreateHookedWindow(ChildRecord(BlackSibClassName, "Border", App.MainWnd), OnBorderCreate);
  CreateTypingWindow();
}

void ShowBorder() {
  ShowWindow(Windows.BorderWnd, SW_SHOWNORMAL);
  if (Modes.Activity == ActivityLesson) ShowTypingWindow();
}

void HideBorder() {
  ShowWindow(Windows.BorderWnd, SW_HIDE);
  if (Modes.Activity == ActivityLesson) HideTypingWindow();
}

void RepaintBorder() {
  InvalidateRect(Windows.BorderWnd, nullptr, TRUE);
  if (Modes.Activity == ActivityLesson) RepaintTypingWindow();
}

// A raised edge, a three-pixel light grey band, during a lesson the title band, and the
// sunken panel in the user's typing background. A border narrower or lower than its
// minimum is drawn at the minimum size (clipped by the window).
LRESULT PaintBorder(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(Windows.BorderWnd);
  int16_t right = Windows.BorderBand.width < Windows.BorderMinWidth ? Windows.BorderMinWidth
                                                                    : Windows.BorderBand.width - 2;
  int16_t bottom = Windows.BorderBand.height < Windows.BorderMinHeight
                       ? Windows.BorderMinHeight
                       : Windows.BorderBand.height - 2;
  DrawFrame(FrameRaised, 0, 0, right, bottom, 1, ColorWhite, ColorDarkGray);
  DrawFrame(FrameRaised, 1, 1, right - 1, bottom - 1, 3, ColorLightGray, ColorLightGray);
  int16_t innerTop = 4;
  if (Modes.Activity == ActivityLesson) {
    FillBox(1, 1, right - 1, TitleBandBottom, ColorLightGray);
    DrawStringInRect(1, 1, right - 1, TitleBandBottom, CurrentLessonTitle(), ColorBlack,
                     ColorLightGray, FontSystem, DT_CENTER);
    innerTop = TitleBandBottom;
  }
  DrawPanel(FrameSunken, 4, innerTop, right - 4, bottom - 4, 1, ColorWhite, ColorDarkGray,
            User.UserColors[RoleTypingBackground]);
  EndPaintDraw();
  return 0;
}
