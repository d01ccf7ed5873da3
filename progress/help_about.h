// The two items of the Help menu: the help file's index and the About dialog.
#pragma once

#include "platform/win16.h"

void ShowHelpIndex(int16_t);  // command 701
void ShowAboutBox(int16_t);   // command 702
BOOL PRCSABOTDLGMSG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
