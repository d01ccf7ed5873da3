// history_window.h: the History window (Progress > History...), the open user's speed and
// accuracy over time, with the kind and level chosen, Print, Export... and Close. It covers
// the main window's client area while it is open, like the progress view, and is used with
// the mouse or the keyboard: Tab and Shift+Tab move between the two choices and the three
// buttons, the arrows change the chosen kind or level, Enter or Space presses the button
// with the focus, and Escape closes the window.
#pragma once

#include "platform/win16.h"

void CreateHistoryWindow();
// Command 520: reads the open user's history and shows it.
void OpenHistoryView(int16_t);
void CloseHistoryView();
void ShowHistoryWindow();
void HideHistoryWindow();
void PlaceHistoryWindow();
void RepaintHistoryWindow();
// Enables or grays Progress > History with the other activities' items.
void ApplyHistoryItem(bool enable);
