// user_record.cpp: the records mirrored from the settings file, with their start values.
#include "settings/user_record.h"

#include "draw/draw.h"

int16_t CurUser = 0;
char UserName[UserNameLength + 1] = "";
int16_t UserLevel = 0;
int16_t GoalIndex = 0;
int16_t TextSize = 1;
int16_t ShowStats = 0;
int16_t ShowKeyboard = 0;
int16_t SoundOn = 1;
int16_t KbdLayout = 0;
int16_t InactiveIndex = 4;     // 10 seconds
int16_t FrustrationIndex = 5;  // 10 bad keys
int16_t UserColors[UserColorCount] = {0, 0, 0, 0, 0, 0};

int16_t UsersInUse[MaxUsers];
int16_t UserCount = 0;
int16_t RecentUsers[MaxRecentUsers] = {-1, -1, -1, -1};
int16_t RecentCount = 0;

int16_t ShowState = 0;
RECT WindowBox = {0, 0, 0, 0};

int16_t HofCount = 0;
HallOfFameEntry HofRows[MaxHofRows];

const int16_t WpmGoals[WpmGoalCount] = {5,  10, 15, 20, 25, 30,  35,  40, 45,
                                        50, 60, 70, 80, 90, 100, 110, 120};
const int16_t InactivityLimits[InactivityLimitCount] = {LimitOff, 4,  6,  8,  10, 12,
                                                        15,       20, 25, 30, 45, 60};
const int16_t FrustrationLimits[FrustrationLimitCount] = {LimitOff, 2, 4, 6, 8, 10, 15, 20, 25};
const int16_t DefaultColors[UserColorCount] = {ColorGreen, ColorYellow, ColorBlack,
                                               ColorCyan,  ColorWhite,  ColorBlack};
