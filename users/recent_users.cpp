// The recently opened users, most recent first, and their items in the File menu: one
// item a user, showing the bare name, then separator 110, all before "E&xit".

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "settings/settings_file.h"
#include "users/user_profiles.h"

int16_t RecentMenuCount;

void MoveUserToFront() {
  int16_t previous[MaxRecentUsers];
  for (int16_t i = 0; i < MaxRecentUsers; ++i) {
    previous[i] = RecentUsers[i];
    RecentUsers[i] = -1;
  }
  RecentUsers[0] = CurUser;
  int16_t filled = 1;
  for (int16_t i = 0; i < MaxRecentUsers && filled < MaxRecentUsers; ++i) {
    if (previous[i] != CurUser && previous[i] != -1) RecentUsers[filled++] = previous[i];
  }
  RecentCount = filled;
  WriteRecentList();
  RebuildRecentMenu();
}

void RemoveRecentUser() {
  int16_t found = -1;
  for (int16_t i = 0; i < RecentCount; ++i) {
    if (found < 0 && RecentUsers[i] == CurUser) found = i;
    if (found >= 0 && i + 1 < RecentCount) RecentUsers[i] = RecentUsers[i + 1];
  }
  if (found < 0) return;
  --RecentCount;
  RecentUsers[RecentCount] = -1;
  WriteRecentList();
  RebuildRecentMenu();
}

// A recent user the USERS list does not hold (a file edited by hand) would open as a new
// section outside the list; such entries are left out in memory, and the file's MRU follows
// at its next write.
void DropUnknownRecentUsers() {
  int16_t kept = 0;
  for (int16_t i = 0; i < RecentCount; ++i) {
    const int16_t slot = RecentUsers[i];
    if (slot >= 0 && slot < MaxUsers && UsersInUse[slot]) RecentUsers[kept++] = slot;
  }
  for (int16_t i = kept; i < MaxRecentUsers; ++i) RecentUsers[i] = -1;
  RecentCount = kept;
}

// Reading each recent user's name moves CurUser; it and UserName are put back at the end,
// the name as it is in memory (a new user's name may not have reached the file).
void RebuildRecentMenu() {
  int16_t user = CurUser;
  char name[sizeof UserName];
  std::memcpy(name, UserName, sizeof name);
  if (RecentMenuCount > 0) {
    for (int16_t i = 0; i < RecentMenuCount; ++i) {
      DeleteMenu(MainMenu, IdRecentFirst + i, MF_BYCOMMAND);
    }
    DeleteMenu(MainMenu, IdRecentSeparator, MF_BYCOMMAND);
  }
  if (RecentCount > 0) {
    for (int16_t i = 0; i < RecentCount; ++i) {
      CurUser = RecentUsers[i];
      ReadUserName();
      InsertMenu(MainMenu, IdExit, MF_BYCOMMAND | MF_STRING | MF_ENABLED, IdRecentFirst + i,
                 UserName);
    }
    InsertMenu(MainMenu, IdExit, MF_BYCOMMAND | MF_SEPARATOR, IdRecentSeparator, nullptr);
  }
  RecentMenuCount = RecentCount;
  CurUser = user;
  std::memcpy(UserName, name, sizeof name);
}
