// The two items of the Help menu, the help file's index and the About dialog, and F1: the
// help topic of the window in front.
#pragma once

#include "platform/win16.h"

void ShowHelpIndex(int16_t);  // command 701
void ShowAboutBox(int16_t);   // command 702
BOOL PRCSABOTDLGMSG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The help file's topics by their context numbers (each number stands before its topic's
// title in the help file: "#500 Progress").
enum HelpContext : DWORD {
  HelpGettingStarted = 101,
  HelpUsers = 103,
  HelpOptions = 200,
  HelpStatistics = 201,
  HelpColors = 208,
  HelpLessons = 300,
  HelpProgress = 500,
  HelpHistory = 520,
  HelpPrinting = 598,
  HelpCertificate = 599,
  HelpGame = 601,
  HelpHallOfFame = 602,
  HelpTyping = 660,
  HelpMenus = 700,
};
// The topic for the window in front: a dialog, box or window of its own, or else what the
// main window shows now; 0 for the index.
DWORD HelpTopicFor(HWND front);
// WM_HELP on the main window (F1): opens the help file at the topic of the window in front.
LRESULT ShowHelpForFront(HWND window, UINT message, WPARAM front, LPARAM);
