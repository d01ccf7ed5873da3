// The Hall of Fame: the ten best game scores of all users, the entry dialog that takes a
// qualifying score's nick name, and the display dialog of the table. The rows live in
// settings/user_record.h and are read and written by the settings file's Hall of Fame
// reader and writer; every new entry is written at once.
#pragma once

#include "platform/win16.h"
#include "settings/user_record.h"

// The entry being made: its nick name holds at most 19 characters and the NUL.
constexpr int16_t HofNickInput = UserNameLength;
// The entry being made and where it came from.
struct HofRec {
  HallOfFameEntry NewHofEntry{};
  // On while the display dialog is shown as part of a game's ending.
  bool HofFromGame = false;
};
extern HofRec Hof;

void InitHallOfFame();
// Qualification, then the entry and display dialogs or the refusal box; returns when all
// are closed.
void SubmitGalleryScore(DWORD score);
void ShowHallOfFame(int16_t arg);
// Puts NewHofEntry into the table in score order, below any equal score, and saves it.
void InsertHallOfFameEntry();
void EndHallOfFameDisplay();

BOOL DLGHOFFENTY(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGHOFFDSPL(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
