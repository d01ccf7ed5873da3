// The recently opened users, most recent first, and their items in the File menu: one
// item a user, showing the bare name, then separator 110, all before "E&xit".

#include "app/activity.h"
#include "app/app_state.h"
#include "settings/settings_file.h"
#include "users/user_profiles.h"

void MoveUserToFront() {
  int16_t previous[MaxRecentUsers];
  for (int16_t i = 0; i < MaxRecentUsers; ++i) {
    previous[i] = User.RecentUsers[i];
    User.RecentUsers[i] = -1;
  }
  User.RecentUsers[0] = User.CurUser;
  int16_t filled = 1;
  for (int16_t i = 0; i < MaxRecentUsers && filled < MaxRecentUsers; ++i) {
    if (previous[i] != User.CurUser && previous[i] != -1) User.RecentUsers[filled++] = previous[i];
  }
  User.RecentCount = filled;
  WriteRecentList();
  RebuildRecentMenu();
}

void RemoveRecentUser() {
  int16_t found = -1;
  for (int16_t i = 0; i < User.RecentCount; ++i) {
    if (found < 0 && User.RecentUsers[i] == User.CurUser) found = i;
    if (found >= 0 && i + 1 < User.RecentCount) User.RecentUsers[i] = User.RecentUsers[i + 1];
  }
  if (found < 0) return;
  --User.RecentCount;
  User.RecentUsers[User.RecentCount] = -1;
  WriteRecentList();
  RebuildRecentMenu();
}

// A recent user the USERS list does not hold (a file edited by hand) would open as a new
// section outside the list; such entries are left out in memory, and the file's MRU follows
// at its next write.
void DropUnknownRecentUsers() {
  int16_t kept = 0;
  for (int16_t i = 0; i < User.RecentCount; ++i) {
    const int16_t slot = User.RecentUsers[i];
    if (slot >= 0 && slot < MaxUsers && User.UsersInUse[slot]) User.RecentUsers[kept++] = slot;
  }
  for (int16_t i = kept; i < MaxRecentUsers; ++i) User.RecentUsers[i] = -1;
  User.RecentCount = kept;
}

void RebuildRecentMenu() {
  if (Profiles.RecentMenuCount > 0) {
    for (int16_t i = 0; i < Profiles.RecentMenuCount; ++i) {
      DeleteMenu(App.MainMenu, IdRecentFirst + i, MF_BYCOMMAND);
    }
    DeleteMenu(App.MainMenu, IdRecentSeparator, MF_BYCOMMAND);
  }
  if (User.RecentCount > 0) {
    for (int16_t i = 0; i < User.RecentCount; ++i) {
      char name[sizeof User.UserName];
      ReadUserNameOf(User.RecentUsers[i], name);
      InsertMenu(App.MainMenu, IdExit, MF_BYCOMMAND | MF_STRING | MF_ENABLED, IdRecentFirst + i,
                 name);
    }
    InsertMenu(App.MainMenu, IdExit, MF_BYCOMMAND | MF_SEPARATOR, IdRecentSeparator, nullptr);
  }
  Profiles.RecentMenuCount = User.RecentCount;
}
