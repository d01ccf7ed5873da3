// The open user's record, the window box and the Hall of Fame count at the values the
// program starts with, for tests and fuzz targets that read settings files one after another.
#pragma once

#include "settings/user_record.h"

namespace record_start {

inline void Reset() {
  CurUser = 0;
  UserName[0] = '\0';
  UserLevel = 0;
  GoalIndex = 0;
  TextSize = 1;
  ShowStats = ShowKeyboard = KbdLayout = 0;
  SoundOn = 1;
  InactiveIndex = 4;
  FrustrationIndex = 5;
  for (int16_t& c : UserColors) c = 0;
  ShowState = 0;
  WindowBox = RECT{0, 0, 0, 0};
  HofCount = 0;
}

}  // namespace record_start
