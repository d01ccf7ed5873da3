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
constexpr int16_t KbdLayoutCount = 5;  // the values of KbdLayout
// The letter of a level, as the test records' keys and the Hall of Fame show it: 'B', 'I',
// 'A', or '?' for any other value.
char LevelLetterOf(int16_t level);

// The roles of the user's colour scheme, in the order of UserColors.
enum UserColorRole : int16_t {
  RoleStatsFrame = 0,
  RoleStatsData = 1,
  RoleStatsBackground = 2,
  RoleTypingText = 3,
  RoleInputText = 4,
  RoleTypingBackground = 5,
};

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

// ---- The record --------------------------------------------------------------------------

// The records mirrored from the settings file, at the values the program starts with.
struct UserRecordRec {
  // The open user
  int16_t CurUser = 0;  // whose record this is
  char UserName[UserNameLength + 1] = "";
  int16_t UserLevel = 0;  // 3 Beginner, 4 Intermediate, 5 Advanced
  int16_t GoalIndex = 0;  // into WpmGoals
  int16_t TextSize = 1;   // 0 Small, 1 Medium, 2 Large
  int16_t ShowStats = 0;
  int16_t ShowKeyboard = 0;
  int16_t SoundOn = 1;
  int16_t KbdLayout = 0;         // 0 QWERTY, 1 Dvorak, 2 the desktop's, 3 Colemak, 4 Workman
  int16_t InactiveIndex = 4;     // into InactivityLimits
  int16_t FrustrationIndex = 5;  // into FrustrationLimits
  // Colour indices in role order: stats frame, stats data, stats background, typing text,
  // input text, typing background.
  int16_t UserColors[UserColorCount] = {0, 0, 0, 0, 0, 0};
  int16_t UserScheme = 0;  // the colour scheme chosen last (ColorSchemeId, color_schemes.h)
  // Users and recent users
  bool UsersInUse[MaxUsers]{};  // where a user with that slot exists
  int16_t UserCount = 0;
  int16_t RecentUsers[MaxRecentUsers] = {-1, -1, -1, -1};  // most recent first, -1 where empty
  int16_t RecentCount = 0;
  // The main window
  int16_t ShowState = 0;       // 0 normal, 1 minimised, 2 maximised
  RECT WindowBox{0, 0, 0, 0};  // screen coordinates of the window in its normal state
  // The Hall of Fame
  int16_t HofCount = 0;  // rows in use, best first
  HallOfFameEntry HofRows[MaxHofRows]{};
};
extern UserRecordRec User;

// ---- Tables ------------------------------------------------------------------------------

constexpr int16_t WpmGoalCount = 17;
constexpr int16_t InactivityLimitCount = 12;
constexpr int16_t FrustrationLimitCount = 9;
constexpr int16_t LimitOff = -1;

extern const int16_t WpmGoals[WpmGoalCount];                    // words per minute
extern const int16_t InactivityLimits[InactivityLimitCount];    // seconds without a key
extern const int16_t FrustrationLimits[FrustrationLimitCount];  // wrong keys in a row
extern const int16_t DefaultColors[UserColorCount];             // a new user's colours
