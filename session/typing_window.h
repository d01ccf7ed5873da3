// typing_window.h: the window in which the user types, inside the border window below its
// title band, and the border window. The current line is always the top one; under each
// text row is the input row with what was typed, and a block cursor at the next column.
#pragma once

#include "platform/win16.h"

// The typing window and its size as last placed.
struct TypingWindowRec {
  HWND TypingWnd{};
  // The size of the window as last placed.
  int16_t TypingWndWidth{};
  int16_t TypingWndHeight{};
};
extern TypingWindowRec TypingWindow;

constexpr int16_t TypingWndMargin = 6;   // from the border window's edges
constexpr int16_t TitleBandHeight = 20;  // the border window's title band above the window
// A line's copy for drawing: the longest line and a NUL, with room to spare.
constexpr int16_t LineBufferSize = 306;

void CreateTypingWindow();
void ShowTypingWindow();
void HideTypingWindow();
// Sizes the window in the border window; once the lesson's first key is typed, pauses the
// lesson while the main window is minimised and resumes it when it is restored.
void PlaceTypingWindow();
// An immediate full repaint: the text from the current line, the input row, the cursor.
void RepaintTypingWindow();
LRESULT PaintTypingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The text rows from the current line down, as far as the window reaches.
void DrawTextLines();
// The input row of the current line, then the cursor.
void DrawInputLine();
// The character just typed, at the cursor column (inside the caller's drawing context).
void EchoTypedChar();
// The cursor at the input column; queues the expected character for the keyboard.
void DrawTypingCursor();

// ---- The border window -------------------------------------------------------------------

// Creates the border window and the typing window inside it.
void CreateBorderWindow();
void ShowBorder();
void HideBorder();
void RepaintBorder();
LRESULT PaintBorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
