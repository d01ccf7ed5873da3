// The settings values: the input is a settings file. Reading the lists, the window box, the
// Hall of Fame and every listed user's record never overruns a record, keeps every value in
// its range, and lists no recent user twice.
#include <cstring>

#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool InRange(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

void CheckUser() {
  FUZZ_CHECK(std::strlen(User.UserName) <= size_t(UserNameLength));
  FUZZ_CHECK(InRange(User.UserLevel, LevelBeginner, LevelAdvanced));
  FUZZ_CHECK(InRange(User.GoalIndex, 0, WpmGoalCount - 1));
  FUZZ_CHECK(InRange(User.TextSize, 0, 2));
  for (int16_t flag : {User.ShowStats, User.ShowKeyboard, User.SoundOn})
    FUZZ_CHECK(InRange(flag, 0, 1));
  FUZZ_CHECK(InRange(User.KbdLayout, 0, KbdLayoutCount - 1));
  FUZZ_CHECK(InRange(User.InactiveIndex, 0, InactivityLimitCount - 1));
  FUZZ_CHECK(InRange(User.FrustrationIndex, 0, FrustrationLimitCount - 1));
  for (int16_t c : User.UserColors) FUZZ_CHECK(InRange(c, 0, 15));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::HeadlessScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::ProgramDir("settings");
  FormSettingsPath();
  fuzz::PutFile(dir + "/zembrapp.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  User = {};

  ReadUserList();
  FUZZ_CHECK(InRange(User.UserCount, 0, MaxUsers));
  ReadRecentList();
  FUZZ_CHECK(InRange(User.RecentCount, 0, MaxRecentUsers));
  for (int16_t i = 0; i < MaxRecentUsers; ++i) {
    FUZZ_CHECK(i < User.RecentCount ? InRange(User.RecentUsers[i], 0, MaxUsers - 1)
                                    : User.RecentUsers[i] == -1);
    for (int16_t j = 0; j < i && i < User.RecentCount; ++j)
      FUZZ_CHECK(User.RecentUsers[i] != User.RecentUsers[j]);
  }
  ReadWindowBox();
  FUZZ_CHECK(InRange(User.ShowState, 0, 2));
  ReadHallOfFame();
  FUZZ_CHECK(InRange(User.HofCount, 0, MaxHofRows));
  for (int16_t i = 0; i < User.HofCount; ++i)
    FUZZ_CHECK(std::strlen(User.HofRows[i].nick) <= size_t(UserNameLength));

  // The first few users listed, as opening them reads them (and writes back what is missing).
  int16_t opened = 0;
  for (int16_t slot = 0; slot < MaxUsers && opened < 3; ++slot) {
    if (!User.UsersInUse[slot]) continue;
    User.CurUser = slot;
    ReadUserRecord();
    CheckUser();
    ++opened;
  }
  return 0;
}
