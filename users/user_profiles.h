// The user-profile module: the File menu's New, Open, Update, Delete and Close, the four
// modal dialogs behind them, the list of recently opened users and its File menu items,
// and the step that makes a user the open user. A user is known by its slot, 0 to 99.
#pragma once

#include "app/dispatch.h"
#include "platform/win16.h"
#include "settings/user_record.h"

// The state of the user dialogs and of the File menu's recent-user items.
struct UserProfilesRec {
  int16_t ChosenLevel{};      // the level last picked with the New or Update level buttons
  int16_t RecentMenuCount{};  // recent-user items now in the File menu
  // The list position of each slot in the Open or Delete dialog's list, -1 if not listed.
  int16_t ListPositions[MaxUsers]{};
  char NameField[UserNameLength]{};
};
extern UserProfilesRec Profiles;

// ---- Start-up ----------------------------------------------------------------------------

void InitUserProfiles();

// ---- Opening and closing -----------------------------------------------------------------

void OpenUser();                     // makes CurUser the open user
void OpenRecentUser(int16_t place);  // 1 = the most recent
void CloseUser();

// ---- File menu ---------------------------------------------------------------------------

void SetFileMenuUserOpen();
void SetFileMenuNoUser();
// "Zembra for Windows - " and the open user's name.
void SetUserTitle();
void EnableRecentItems(UINT state);  // MF_ENABLED or MF_GRAYED

// ---- Recent users ------------------------------------------------------------------------

void MoveUserToFront();         // CurUser first; writes MRU
void RemoveRecentUser();        // CurUser out; writes MRU only if it was there
void DropUnknownRecentUsers();  // recent entries that are not users, out of memory
void RebuildRecentMenu();

// ---- Dialog helpers ----------------------------------------------------------------------

int16_t FindFreeUserSlot();  // the lowest free slot, or -1 when all 100 are used
// 1 when the control's text (at most 19 characters, kept in NameField) holds a character
// other than a space.
BOOL NameFieldValid(HWND dialog, int16_t control);
void FillUserList(HWND dialog, int16_t control);
void FillGoalList(HWND dialog, int16_t control);
// CurUser = the slot of the list's selected entry: 1, or 0 with nothing selected (CurUser
// then unchanged).
BOOL SelectedUserSlot(HWND dialog, int16_t control);

// ---- Dialog table handlers (dialog, message, dialog id, wParam) --------------------------

void InitNewUserDialog(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnLevelButton(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnAddUser(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void InitUserListDialog(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnOpenSelectedUser(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void InitUpdateUserDialog(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnUpdateUser(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnDeleteSelectedUser(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);
void OnCancelUserDialog(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);

// ---- Dialog table ------------------------------------------------------------------------

extern const DialogRow DialogTable[];
// TRUE when a row of DialogTable matched (and its handler ran), FALSE otherwise.
BOOL DispatchDialogMsg(int16_t dialogId, HWND dialog, UINT message, WPARAM wParam);
BOOL DLGUSERNEW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGUSEROPN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGUSERUPD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGUSERDEL(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
