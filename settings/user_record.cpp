// user_record.cpp: the records mirrored from the settings file, with their start values.
#include "settings/user_record.h"

#include "draw/draw.h"

UserRecordRec User;

char LevelLetterOf(int16_t level) {
  switch (level) {
    case LevelBeginner: return 'B';
    case LevelIntermediate: return 'I';
    case LevelAdvanced: return 'A';
    default: return '?';
  }
}

const int16_t WpmGoals[WpmGoalCount] = {5,  10, 15, 20, 25, 30,  35,  40, 45,
                                        50, 60, 70, 80, 90, 100, 110, 120};
const int16_t InactivityLimits[InactivityLimitCount] = {LimitOff, 4,  6,  8,  10, 12,
                                                        15,       20, 25, 30, 45, 60};
const int16_t FrustrationLimits[FrustrationLimitCount] = {LimitOff, 2, 4, 6, 8, 10, 15, 20, 25};
const int16_t DefaultColors[UserColorCount] = {ColorGreen, ColorYellow, ColorBlack,
                                               ColorCyan,  ColorWhite,  ColorBlack};
