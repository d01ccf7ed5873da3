// The user-profile module: start-up, opening and closing a user, the File menu states, and
// the handlers of the New, Open, Update and Delete dialogs (reached through the dialog
// table). The recent-users list is in recent_users.cpp.

#include "users/user_profiles.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/error_report.h"
#include "app/modal_dialog.h"
#include "history/history_file.h"
#include "lessons/lesson_data.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "resources/resources.h"
#include "resources/user_dialog_ids.h"
#include "settings/settings_file.h"

UserProfilesRec Profiles;

namespace {

// The four dialogs, in the order of their commands 101 to 104.
struct UserDialog {
  const DialogTemplate* resource;
  DLGPROC proc;
};
const UserDialog UserDialogs[] = {
    {&UserNewDialog, DLGUSERNEW},
    {&UserOpenDialog, DLGUSEROPN},
    {&UserUpdateDialog, DLGUSERUPD},
    {&UserDeleteDialog, DLGUSERDEL},
};
enum UserDialogIndex { NewDialog, OpenDialog, UpdateDialog, DeleteDialog };

// The dialog's result is not used.
void RunUserDialog(int16_t which) {
  RunModalDialog(UserDialogs[which].resource->name, UserDialogs[which].proc);
}

void OnNewUserCommand(int16_t) { RunUserDialog(NewDialog); }
void OnOpenUserCommand(int16_t) { RunUserDialog(OpenDialog); }
void OnUpdateUserCommand(int16_t) { RunUserDialog(UpdateDialog); }
void OnDeleteUserCommand(int16_t) { RunUserDialog(DeleteDialog); }
void OnCloseUserCommand(int16_t) { CloseUser(); }

// The list position now selected, or -1.
int16_t SelectedPosition(HWND dialog, int16_t control) {
  LRESULT pos = SendDlgItemMessage(dialog, control, CB_GETCURSEL, 0, 0);
  return pos < 0 ? int16_t(-1) : static_cast<int16_t>(pos);
}

}  // namespace

// ---- Start-up and shut-down --------------------------------------------------------------

void InitUserProfiles() {
  AddCommand(IdNewUser, OnNewUserCommand, 0);
  AddCommand(IdOpenUser, OnOpenUserCommand, 0);
  AddCommand(IdUpdateUser, OnUpdateUserCommand, 0);
  AddCommand(IdDeleteUser, OnDeleteUserCommand, 0);
  AddCommand(IdCloseUser, OnCloseUserCommand, 0);
  for (int16_t place = 1; place <= MaxRecentUsers; ++place) {
    AddCommand(IdRecentSeparator + place, OpenRecentUser, place);
  }
  ReadUserList();
  ReadRecentList();
  DropUnknownRecentUsers();
  if (User.RecentCount >= 1) RebuildRecentMenu();
}

// ---- Opening and closing -----------------------------------------------------------------

namespace {

// A new user's record is in memory already and is not read back: when the settings file could
// not be written, the user keeps what was entered until the program ends.
enum class RecordSource { SettingsFile, Memory };

void OpenUserFrom(RecordSource source) {
  CloseView();
  MoveUserToFront();
  if (source == RecordSource::SettingsFile) ReadUserRecord();
  OpenView(ViewWorkspace);
}

}  // namespace

void OpenUser() { OpenUserFrom(RecordSource::SettingsFile); }

// The items exist only for filled places, so an empty place has no command to come from.
void OpenRecentUser(int16_t place) {
  if (place < 1 || place > User.RecentCount || User.RecentUsers[place - 1] < 0) return;
  User.CurUser = User.RecentUsers[place - 1];
  OpenUser();
}

void CloseUser() {
  CloseView();
  OpenView(ViewLogo);
}

// ---- File menu ---------------------------------------------------------------------------

void SetFileMenuUserOpen() {
  SetItemGray(IdNewUser, true);
  SetItemGray(IdOpenUser, true);
  SetItemGray(IdDeleteUser, true);
  SetItemGray(IdUpdateUser, false);
  SetItemGray(IdCloseUser, false);
  SetItemGray(IdExit, false);
  EnableRecentItems(MF_GRAYED);
}

void SetFileMenuNoUser() {
  SetItemGray(IdNewUser, false);
  SetItemGray(IdOpenUser, User.UserCount <= 0);
  SetItemGray(IdDeleteUser, User.UserCount <= 0);
  SetItemGray(IdUpdateUser, true);
  SetItemGray(IdCloseUser, true);
  SetItemGray(IdExit, false);
  EnableRecentItems(MF_ENABLED);
}

void SetUserTitle() {
  char title[100];
  wsprintf(title, "Zembra for Windows - %s", User.UserName);
  SetWindowText(App.MainWnd, title);
}

void EnableRecentItems(UINT state) {
  for (int16_t i = 0; i < User.RecentCount; ++i) {
    EnableMenuItem(App.MainMenu, IdRecentFirst + i, MF_BYCOMMAND | state);
  }
}

// ---- Dialog helpers ----------------------------------------------------------------------

int16_t FindFreeUserSlot() {
  for (int16_t slot = 0; slot < MaxUsers; ++slot) {
    if (!User.UsersInUse[slot]) return slot;
  }
  return -1;
}

BOOL NameFieldValid(HWND dialog, int16_t control) {
  GetDlgItemText(dialog, control, Profiles.NameField, sizeof Profiles.NameField);
  TrimBlanks(Profiles.NameField);
  return Profiles.NameField[0] != '\0';
}

// The list shows the users in slot order: each entry goes in at an explicit position,
// which the list's sort style leaves alone. The most recent user is then pre-selected by
// name; with no recent user the empty name selects the entry after the first (or the only
// one).
void FillUserList(HWND dialog, int16_t control) {
  SendDlgItemMessage(dialog, control, WM_SETREDRAW, FALSE, 0);
  int16_t next = 0;
  for (int16_t slot = 0; slot < MaxUsers; ++slot) {
    Profiles.ListPositions[slot] = -1;
    if (!User.UsersInUse[slot]) continue;
    char name[sizeof User.UserName];
    ReadUserNameOf(slot, name);
    SendDlgItemMessage(dialog, control, CB_INSERTSTRING, next, PtrToLParam(name));
    Profiles.ListPositions[slot] = next++;
  }
  char recent[sizeof User.UserName] = "";
  if (User.RecentUsers[0] >= 0) ReadUserNameOf(User.RecentUsers[0], recent);
  SendDlgItemMessage(dialog, control, CB_SELECTSTRING, 0, PtrToLParam(recent));
  SendDlgItemMessage(dialog, control, WM_SETREDRAW, TRUE, 0);
}

void FillGoalList(HWND dialog, int16_t control) {
  char text[8];
  SendDlgItemMessage(dialog, control, WM_SETREDRAW, FALSE, 0);
  for (int16_t i = 0; i < WpmGoalCount; ++i) {
    wsprintf(text, "%3i", WpmGoals[i]);
    SendDlgItemMessage(dialog, control, CB_INSERTSTRING, i, PtrToLParam(text));
  }
  wsprintf(text, "%3i", WpmGoals[User.GoalIndex]);
  SendDlgItemMessage(dialog, control, CB_SELECTSTRING, 0, PtrToLParam(text));
  SendDlgItemMessage(dialog, control, WM_SETREDRAW, TRUE, 0);
}

// With nothing selected no slot is the user's: an unlisted slot must not be taken for one.
BOOL SelectedUserSlot(HWND dialog, int16_t control) {
  int16_t pos = SelectedPosition(dialog, control);
  if (pos < 0) return 0;
  for (int16_t slot = 0; slot < MaxUsers; ++slot) {
    if (Profiles.ListPositions[slot] == pos) {
      User.CurUser = slot;
      return 1;
    }
  }
  return 0;
}

// ---- Dialog table handlers ---------------------------------------------------------------

void InitNewUserDialog(HWND dialog, UINT, int16_t, WPARAM) {
  CheckRadioButton(dialog, NewUserBeginner, NewUserAdvanced, NewUserBeginner);
  Profiles.ChosenLevel = LevelBeginner;
  User.GoalIndex = 0;
  FillGoalList(dialog, NewUserGoal);
}

// The New and Update dialogs share this: their buttons are the dialog id plus the level.
void OnLevelButton(HWND dialog, UINT, int16_t dialogId, WPARAM wParam) {
  int16_t button = static_cast<int16_t>(wParam);
  CheckRadioButton(dialog, dialogId + LevelBeginner, dialogId + LevelAdvanced, button);
  Profiles.ChosenLevel = button % 100;
}

// A blank name, or no free slot left, beeps and leaves the dialog open with nothing
// written, so the person can change the name or cancel.
void OnAddUser(HWND dialog, UINT, int16_t, WPARAM) {
  if (!NameFieldValid(dialog, NewUserName)) {
    MessageBeep(0);
    return;
  }
  int16_t slot = FindFreeUserSlot();
  if (slot < 0) {
    MessageBeep(0);
    ShowFmtMessage("New User", "No more users can be added: all %i places are in use.", MaxUsers);
    return;
  }
  std::strcpy(User.UserName, Profiles.NameField);
  User.CurUser = slot;
  User.UserLevel = Profiles.ChosenLevel;
  User.UsersInUse[User.CurUser] = true;
  int16_t goal = SelectedPosition(dialog, NewUserGoal);
  if (goal >= 0) User.GoalIndex = goal;
  for (int16_t i = 0; i < UserColorCount; ++i) User.UserColors[i] = DefaultColors[i];
  // The layout, text size and limits stay as they are in memory.
  User.ShowStats = 1;
  User.ShowKeyboard = 1;
  User.SoundOn = 1;
  WriteUserRecord();
  WriteUserList();
  ++User.UserCount;
  OpenUserFrom(RecordSource::Memory);
  EndDialog(dialog, 0);
}

void InitUserListDialog(HWND dialog, UINT, int16_t dialogId, WPARAM) {
  FillUserList(dialog, dialogId == OpenUserDlgId ? OpenUserList : DeleteUserList);
}

void OnOpenSelectedUser(HWND dialog, UINT, int16_t, WPARAM) {
  if (!SelectedUserSlot(dialog, OpenUserList)) {
    MessageBeep(0);
    return;
  }
  OpenUser();
  EndDialog(dialog, 0);
}

void InitUpdateUserDialog(HWND dialog, UINT, int16_t, WPARAM) {
  SetDlgItemText(dialog, UpdateUserName, User.UserName);
  CheckRadioButton(dialog, UpdateUserBeginner, UpdateUserAdvanced,
                   UpdateUserDlgId + User.UserLevel);
  Profiles.ChosenLevel = User.UserLevel;
  FillGoalList(dialog, UpdateUserGoal);
}

// Only what changed is written. A blank name is dropped without a sound.
void OnUpdateUser(HWND dialog, UINT, int16_t, WPARAM) {
  if (NameFieldValid(dialog, UpdateUserName) &&
      std::strcmp(Profiles.NameField, User.UserName) != 0) {
    std::strcpy(User.UserName, Profiles.NameField);
    WriteUserName();
    SetUserTitle();
    RebuildRecentMenu();
    EnableRecentItems(MF_GRAYED);
  }
  if (Profiles.ChosenLevel != User.UserLevel) {
    User.UserLevel = Profiles.ChosenLevel;
    WriteUserLevel();
    // A damaged lesson data file has ended the program with its one report: nothing more.
    if (!LoadLessonIndex()) return;
    // The same file again, with the Progress items of the new level and an empty session.
    ResetProgressSession();
    if (!LoadUserStatistics()) return;
    ApplyProgressMenu(true);
    // Retitles the Lessons and Tests items for the new level, then sets their states.
    SetItemTitles(LevelTitles);
    EnableActivityItems();
    if (!LoadWordList()) return;
  }
  int16_t goal = SelectedPosition(dialog, UpdateUserGoal);
  if (goal >= 0 && goal != User.GoalIndex) {
    User.GoalIndex = goal;
    WriteUserGoal();
  }
  EndDialog(dialog, 0);
}

// There is no confirmation. The File menu follows the new user count at once.
void OnDeleteSelectedUser(HWND dialog, UINT, int16_t, WPARAM) {
  if (!SelectedUserSlot(dialog, DeleteUserList)) {
    MessageBeep(0);
    return;
  }
  User.UsersInUse[User.CurUser] = false;
  --User.UserCount;
  DeleteUserRecord();
  RemoveRecentUser();
  DeleteStatFile(User.CurUser);
  DeleteHistoryFile(User.CurUser);
  SetFileMenuNoUser();
  EndDialog(dialog, 0);
}

void OnCancelUserDialog(HWND dialog, UINT, int16_t, WPARAM) { EndDialog(dialog, 0); }
