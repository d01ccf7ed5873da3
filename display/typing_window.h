// typing_window.h: the window in which the user types, inside the border window.
#pragma once

#include "platform/win16.h"

extern HWND TypingWnd;

void CreateTypingWindow();
void ShowTypingWindow();
void HideTypingWindow();
// Sizes the window in the border window; follows the main window into and out of the
// minimised state.
void PlaceTypingWindow();
// An immediate full repaint: the text from the current line, the input row, the cursor.
void RepaintTypingWindow();
// The character just typed, at the cursor column (inside the caller's drawing context).
void EchoTypedChar();
// The cursor at the input column; queues the expected character for the keyboard.
void DrawTypingCursor();
