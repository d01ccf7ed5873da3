// user_record.h: the open user's record, the lists of users, the main window's saved box
// and the Hall of Fame rows, as the settings file stores them; and the tables that give the
// stored indices their meaning.
#pragma once

#include "platform/win16.h"

constexpr int16_t MaxUsers = 100;  // slots 0 to 99
constexpr int16_t MaxRecentUsers = 4;
constexpr int16_t UserNameLength = 20;  // and a NUL
constexpr int16_t UserColorCount = 6;
constexpr int16_t MaxHofRows = 10;

constexpr int16_t LevelBeginner = 3;
constexpr int16_t LevelIntermediate = 4;
constexpr int16_t LevelAdvanced = 5;

// ---- The open user -----------------------------------------------------------------------

extern int16_t CurUser;  // whose record this is
extern char UserName[UserNameLength + 1];
extern int16_t UserLevel;  // 3 Beginner, 4 Intermediate, 5 Advanced
extern int16_t GoalIndex;  // into WpmGoals
extern int16_t TextSize;   // 0 Small, 1 Medium, 2 Large
extern int16_t ShowStats;
extern int16_t ShowKeyboard;
extern int16_t SoundOn;
extern int16_t KbdLayout;  // 0 QWERTY, 1 Dvorak, 2 the desktop's, 3 Colemak, 4 Workman
constexpr int16_t KbdLayoutCount = 5;
extern int16_t InactiveIndex;     // into InactivityLimits
extern int16_t FrustrationIndex;  // into FrustrationLimits
// Colour indices in role order: stats frame, stats data, stats background, typing text,
// input text, typing background.
extern int16_t UserColors[UserColorCount];
// The roles of the user's colour scheme, in the order of UserColors.
enum UserColorRole : int16_t {
  RoleStatsFrame = 0,
  RoleStatsData = 1,
  RoleStatsBackground = 2,
  RoleTypingText = 3,
  RoleInputText = 4,
  RoleTypingBackground = 5,
};

// ---- Users and recent users --------------------------------------------------------------

extern int16_t UsersInUse[MaxUsers];  // 1 where a user with that slot exists
extern int16_t UserCount;
extern int16_t RecentUsers[MaxRecentUsers];  // most recent first, -1 where empty
extern int16_t RecentCount;

// ---- The main window ---------------------------------------------------------------------

extern int16_t ShowState;  // 0 normal, 1 minimised, 2 maximised
extern RECT WindowBox;     // screen coordinates of the window in its normal state

// ---- Hall of Fame ------------------------------------------------------------------------

#pragma pack(push, 1)
struct HallOfFameEntry {
  LONG score;
  char nick[UserNameLength + 1];
  int16_t year;
  int16_t month;
  int16_t day;
  int16_t level;  // the user's level when the score was made
};
#pragma pack(pop)
static_assert(sizeof(HallOfFameEntry) == 33, "Hall of Fame rows are packed");

extern int16_t HofCount;  // rows in use, best first
extern HallOfFameEntry HofRows[MaxHofRows];

// ---- Tables ------------------------------------------------------------------------------

constexpr int16_t WpmGoalCount = 17;
constexpr int16_t InactivityLimitCount = 12;
constexpr int16_t FrustrationLimitCount = 9;
constexpr int16_t LimitOff = -1;

extern const int16_t WpmGoals[WpmGoalCount];                    // words per minute
extern const int16_t InactivityLimits[InactivityLimitCount];    // seconds without a key
extern const int16_t FrustrationLimits[FrustrationLimitCount];  // wrong keys in a row
extern const int16_t DefaultColors[UserColorCount];             // a new user's colours
