// The settings store on a real settings file in a temporary program directory.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal/core.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A program directory of its own and the records at their start values.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_program_dir(dir_);
    FormSettingsPath();
    User = {};
  }
  void Put(const std::string& text) const {
    std::ofstream(dir_ + "/zembrapp.ini", std::ios::binary) << text;
  }
  // The file's lines, without line ends.
  std::vector<std::string> FileLines() const {
    std::ifstream in(dir_ + "/zembrapp.ini", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The lines of one section, without its header.
  std::vector<std::string> Section(const std::string& name) const {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : FileLines()) {
      if (!line.empty() && line[0] == '[') {
        inside = line == "[" + name + "]";
      } else if (inside && !line.empty()) {
        out.push_back(line);
      }
    }
    return out;
  }

  // Must stay declared before dir_, which is initialised from its path; members are initialised in
  // order of declaration.
  testsupport::TempDir temp_{"settings"};
  const std::string dir_ = temp_.path;
};

using Lines = std::vector<std::string>;

TEST_F(SettingsFile, PathIsBesideTheProgram) {
  EXPECT_STREQ(Settings.ModuleDir, "C:\\ZEMBRA\\");
  EXPECT_STREQ(Settings.SettingsPath, "C:\\ZEMBRA\\zembrapp.ini");
}

TEST_F(SettingsFile, ReadsMissingAndNoneAsMissing) {
  Put("[CONFIG]\nA=<none>\nB=<None>\n");
  EXPECT_EQ(ReadSetting("CONFIG", "A"), 0);
  EXPECT_EQ(ReadSetting("CONFIG", "C"), 0);
  EXPECT_STREQ(Settings.SettingsBuf, "<none>");
  EXPECT_EQ(ReadSetting("CONFIG", "B"), 1);
  EXPECT_STREQ(Settings.SettingsBuf, "<None>");
}

TEST_F(SettingsFile, FirstStartWritesTheDefaultBoxOnly) {
  ReadWindowBox();
  EXPECT_EQ(FileLines(), (Lines{"[CONFIG]", "BOX=(0,20,20,570,460)"}));
  EXPECT_EQ(User.WindowBox.right, 570);
}

TEST_F(SettingsFile, StoresAMinimisedWindowAsNormal) {
  User.WindowBox = RECT{10, 20, 300, 400};
  User.ShowState = 1;
  WriteWindowBox();
  EXPECT_EQ(User.ShowState, 0);
  EXPECT_EQ(Section("CONFIG"), (Lines{"BOX=(0,10,20,300,400)"}));
  User.ShowState = 2;
  WriteWindowBox();
  EXPECT_EQ(Section("CONFIG"), (Lines{"BOX=(2,10,20,300,400)"}));
  User.ShowState = 0;
  ReadWindowBox();
  EXPECT_EQ(User.ShowState, 2);
  EXPECT_EQ(User.WindowBox.left, 10);
  EXPECT_EQ(User.WindowBox.bottom, 400);
}

TEST_F(SettingsFile, WritesTheWholeRecordInOrder) {
  User.CurUser = 42;
  std::strcpy(User.UserName, "Ann Smith");
  User.UserLevel = 4;
  User.GoalIndex = 16;
  User.TextSize = 2;
  User.ShowStats = 1;
  User.KbdLayout = 1;
  User.InactiveIndex = 11;
  User.FrustrationIndex = 0;
  for (int16_t i = 0; i < UserColorCount; ++i) User.UserColors[i] = DefaultColors[i];
  WriteUserRecord();
  EXPECT_EQ(Section("USER(42)"),
            (Lines{"NAME=Ann Smith", "GOAL=(16)", "LEVEL=(4)", "FONT=(2)", "OPTS=(1,0,1,1)",
                   "MAXS=(11,0)", "COLORS=(10,11,0,14,15,0)"}));

  std::memset(User.UserName, 0, sizeof User.UserName);
  User.UserLevel = User.GoalIndex = User.TextSize = User.ShowStats = User.KbdLayout = 0;
  ReadUserRecord();
  EXPECT_STREQ(User.UserName, "Ann Smith");
  EXPECT_EQ(User.UserLevel, 4);
  EXPECT_EQ(User.GoalIndex, 16);
  EXPECT_EQ(User.TextSize, 2);
  EXPECT_EQ(User.ShowStats, 1);
  EXPECT_EQ(User.KbdLayout, 1);
  EXPECT_EQ(User.InactiveIndex, 11);
  EXPECT_EQ(User.UserColors[3], 14);
}

TEST_F(SettingsFile, WritesMissingKeysBackFromMemory) {
  Put("[USER(3)]\nNAME=Bo\nGOAL=(2)\nLEVEL=(5)\nFONT=(0)\nOPTS=(1,1,0,0)\n"
      "COLORS=(1,2,3,4,5,6)\n");
  User.CurUser = 3;
  ReadUserRecord();
  EXPECT_EQ(User.InactiveIndex, 4);
  EXPECT_EQ(User.FrustrationIndex, 5);
  EXPECT_EQ(Section("USER(3)").back(), "MAXS=(4,5)");
}

TEST_F(SettingsFile, MissingNameReadsEmptyAndIsNotWritten) {
  Put("[USER(0)]\nGOAL=(2)\nLEVEL=(3)\nFONT=(1)\nOPTS=(1,1,1,0)\nMAXS=(4,5)\n"
      "COLORS=(1,2,3,4,5,6)\n");
  std::strcpy(User.UserName, "Previous");
  ReadUserRecord();
  EXPECT_STREQ(User.UserName, "");
  EXPECT_EQ(Section("USER(0)").size(), 6u);
}

TEST_F(SettingsFile, LongNameIsCutToTheRecord) {
  Put("[USER(0)]\nNAME=abcdefghijklmnopqrstuvwxyz\n");
  ReadUserName();
  EXPECT_STREQ(User.UserName, "abcdefghijklmnopqrst");
}

// A user without a usable level opens at Beginner, and the file says so from then on.
TEST_F(SettingsFile, ImpossibleLevelOpensAtBeginner) {
  for (const char* stored : {"", "LEVEL=(0)\n", "LEVEL=(9)\n", "LEVEL=(x)\n"}) {
    SCOPED_TRACE(stored);
    Put(std::string("[USER(0)]\n") + stored);
    User.UserLevel = 5;
    ReadUserLevel();
    EXPECT_EQ(User.UserLevel, 3);
    EXPECT_EQ(Section("USER(0)"), (Lines{"LEVEL=(3)"}));
  }
  Put("[USER(0)]\nLEVEL=(4)\n");
  ReadUserLevel();
  EXPECT_EQ(User.UserLevel, 4);
}

// The layouts beyond Dvorak are the values 2 to 4; others keep the value in memory.
TEST_F(SettingsFile, LayoutValuesUpToWorkman) {
  for (int16_t stored = -1; stored <= 5; ++stored) {
    SCOPED_TRACE(stored);
    char opts[40];
    std::snprintf(opts, sizeof opts, "[USER(0)]\nOPTS=(0,0,0,%d)\n", stored);
    Put(opts);
    User.KbdLayout = 1;
    ReadUserOpts();
    EXPECT_EQ(User.KbdLayout, stored >= 0 && stored <= 4 ? stored : 1);
  }
  User.KbdLayout = 4;
  WriteUserOpts();
  EXPECT_EQ(Section("USER(0)"), (Lines{"OPTS=(0,0,0,4)"}));
}

// The declined offer of the desktop's layout is a key of its own, written only on a No.
TEST_F(SettingsFile, DeclinedDesktopLayoutIsKeptForTheUser) {
  Put("[USER(0)]\nNAME=Ann\n");
  User.CurUser = 0;
  EXPECT_FALSE(ReadUserDeclinedDesk());
  EXPECT_EQ(Section("USER(0)"), (Lines{"NAME=Ann"}));
  WriteUserDeclinedDesk();
  EXPECT_TRUE(ReadUserDeclinedDesk());
  EXPECT_EQ(Section("USER(0)"), (Lines{"NAME=Ann", "KBDASK=(0)"}));
  Put("[USER(0)]\nKBDASK=(1)\n");
  EXPECT_FALSE(ReadUserDeclinedDesk());
}

// Stored indices that no table has keep the value in memory, and the key is left as it is.
TEST_F(SettingsFile, OutOfRangeValuesKeepMemory) {
  const std::string stored =
      "[USER(0)]\nGOAL=(17)\nFONT=(-1)\nOPTS=(1,2,0,1)\nMAXS=(12,8)\n"
      "COLORS=(1,2,16,4,5,99999)\n";
  Put(stored);
  User.GoalIndex = 3;
  User.TextSize = 1;
  User.ShowKeyboard = 1;
  User.InactiveIndex = 4;
  ReadUserGoal();
  ReadUserFont();
  ReadUserOpts();
  ReadUserMaxs();
  ReadUserColors();
  EXPECT_EQ(User.GoalIndex, 3);
  EXPECT_EQ(User.TextSize, 1);
  EXPECT_EQ(User.ShowStats, 1);
  EXPECT_EQ(User.ShowKeyboard, 1);
  EXPECT_EQ(User.KbdLayout, 1);
  EXPECT_EQ(User.InactiveIndex, 4);
  EXPECT_EQ(User.FrustrationIndex, 8);
  EXPECT_EQ(User.UserColors[1], 2);
  EXPECT_EQ(User.UserColors[2], 0);
  EXPECT_EQ(User.UserColors[5], 0);
  EXPECT_EQ(Section("USER(0)").size(), 5u);
  EXPECT_EQ(Section("USER(0)")[0], "GOAL=(17)");
}

TEST_F(SettingsFile, DeletesTheUserSectionAndListsTheRest) {
  Put("[CONFIG]\nUSERS=(0,7)\n[USER(7)]\nNAME=Cy\n");
  ReadUserList();
  User.CurUser = 7;
  User.UsersInUse[7] = false;
  DeleteUserRecord();
  EXPECT_EQ(Section("CONFIG"), (Lines{"USERS=(0)"}));
  for (const std::string& line : FileLines()) EXPECT_NE(line, "NAME=Cy");
}

// One stored text serves both lists, which treat it differently: users come out by slot number,
// recent users in the order of the file.
struct ListCase {
  const char* stored;
  std::vector<int16_t> users;   // slots in use, ascending
  std::vector<int16_t> recent;  // the recent users read from the same list
};
// Found by GoogleTest through the type's namespace, so a failing case is shown by its stored text.
void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class NumberLists : public SettingsFile, public ::testing::WithParamInterface<ListCase> {};

TEST_P(NumberLists, ReadAsUsersAndRecentUsers) {
  const ListCase& c = GetParam();
  Put(std::string("[CONFIG]\nUSERS=") + c.stored + "\nMRU=" + c.stored + "\n");
  ReadUserList();
  std::vector<int16_t> users;
  for (int16_t n = 0; n < MaxUsers; ++n) {
    if (User.UsersInUse[n]) users.push_back(n);
  }
  EXPECT_EQ(users, c.users);
  EXPECT_EQ(User.UserCount, static_cast<int16_t>(c.users.size()));

  ReadRecentList();
  EXPECT_EQ(std::vector<int16_t>(User.RecentUsers, User.RecentUsers + User.RecentCount), c.recent);
  for (int16_t i = User.RecentCount; i < MaxRecentUsers; ++i) EXPECT_EQ(User.RecentUsers[i], -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLists,
    ::testing::Values(ListCase{"(3,12)", {3, 12}, {3, 12}}, ListCase{"(5)", {5}, {5}},
                      ListCase{"()", {}, {}}, ListCase{"", {}, {}},
                      // Any one character separates; the list ends where no number begins.
                      ListCase{"x1.2/3", {1, 2, 3}, {1, 2, 3}}, ListCase{"(4,,6)", {4}, {4}},
                      // More than four recent users: the first four are kept.
                      ListCase{"(9,8,7,6,5)", {5, 6, 7, 8, 9}, {9, 8, 7, 6}},
                      // A number of three digits is no slot.
                      ListCase{"(123,4)", {4}, {4}},
                      // A slot listed twice is one user, and one recent user in its
                      // first place.
                      ListCase{"(2,2)", {2}, {2}}, ListCase{"(5,5,5,5)", {5}, {5}},
                      ListCase{"(3,5,5,3,7)", {3, 5, 7}, {3, 5, 7}}));

TEST_F(SettingsFile, WritesNumberLists) {
  ReadUserList();
  WriteUserList();
  User.UsersInUse[0] = User.UsersInUse[10] = User.UsersInUse[99] = true;
  WriteRecentList();
  User.RecentUsers[0] = 10;
  User.RecentUsers[1] = -1;
  User.RecentUsers[2] = 0;
  User.RecentCount = 3;
  WriteUserList();
  EXPECT_EQ(Section("CONFIG"), (Lines{"USERS=(0,10,99)", "MRU=()"}));
  WriteRecentList();
  EXPECT_EQ(Section("CONFIG"), (Lines{"USERS=(0,10,99)", "MRU=(10,0)"}));
}

TEST(ScanSetting, TakesTheFieldsThatParse) {
  int16_t a = 7, b = 7, c = 7;
  LONG score = 0;
  // The result is the number of fields stored, and scanning stops at the first mismatch: with
  // "(1;2,3)" only a is set, and b keeps its 7. 40000 does not fit an int16_t, so nothing is
  // stored and a still holds 1 from the call before. "%ld" takes the full 32-bit range.
  EXPECT_EQ(ScanSetting("(1,-2,3)", "(%i,%i,%i)", &a, &b, &c), 3);
  EXPECT_EQ(b, -2);
  a = b = c = 7;
  EXPECT_EQ(ScanSetting("(1;2,3)", "(%i,%i,%i)", &a, &b, &c), 1);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(ScanSetting("(40000,1)", "(%i,%i)", &a, &b), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(ScanSetting("(2147483647)", "(%ld)", &score), 1);
  EXPECT_EQ(score, 2147483647);
}

TEST_F(SettingsFile, ReadsHallOfFameRows) {
  Put("[CONFIG]\nHOFF=(2)\n[HOFF]\nVALS(0)=(875,1994,3,17,4)\nNICK(0)=Ann\n"
      "VALS(1)=(12,2026,1,2,3)\n");
  ReadHallOfFame();
  ASSERT_EQ(User.HofCount, 2);
  EXPECT_EQ(static_cast<int>(User.HofRows[0].score), 875);
  EXPECT_EQ(static_cast<int>(User.HofRows[0].year), 1994);
  EXPECT_EQ(static_cast<int>(User.HofRows[0].day), 17);
  EXPECT_EQ(static_cast<int>(User.HofRows[0].level), 4);
  EXPECT_STREQ(User.HofRows[0].nick, "Ann");
  EXPECT_STREQ(User.HofRows[1].nick, "<none>");
}

// A row that is missing, or whose values do not all parse, is an empty row whatever HOFF
// says: left out of the table, and not written back as a row.
TEST_F(SettingsFile, MissingOrUnparsableHallOfFameRowsAreEmptyRows) {
  Put("[CONFIG]\nHOFF=(6)\n[HOFF]\nVALS(0)=(875,1994,3,17,4)\nNICK(0)=Ann\n"
      "VALS(2)=(x75,1994,3,17,4)\nNICK(2)=Bad score\n"
      "VALS(3)=(500,1994,3,17,4)\nNICK(3)=Bea\n"
      "VALS(4)=(400,1994)\nNICK(4)=Cut short\n"
      "NICK(5)=No values\n");
  ReadHallOfFame();
  ASSERT_EQ(User.HofCount, 2);
  EXPECT_STREQ(User.HofRows[0].nick, "Ann");
  EXPECT_STREQ(User.HofRows[1].nick, "Bea");
  EXPECT_EQ(static_cast<int>(User.HofRows[1].score), 500);
  WriteHallOfFame();
  EXPECT_EQ(Section("CONFIG"), (Lines{"HOFF=(2)"}));
  EXPECT_EQ(Section("HOFF"), (Lines{"VALS(0)=(875,1994,3,17,4)", "NICK(0)=Ann",
                                    "VALS(1)=(500,1994,3,17,4)", "NICK(1)=Bea"}));
}

TEST_F(SettingsFile, HallOfFameBeyondItsLimits) {
  std::string text = "[CONFIG]\nHOFF=(12)\n[HOFF]\n";
  for (int i = 0; i < 12; ++i) {
    text += "VALS(" + std::to_string(i) + ")=(" + std::to_string(100 - i) + ",2026,1,2,3)\n";
  }
  text += "NICK(0)=" + std::string(30, 'n') + "\n";
  Put(text);
  ReadHallOfFame();
  EXPECT_EQ(User.HofCount, MaxHofRows);
  EXPECT_EQ(static_cast<int>(User.HofRows[9].score), 91);
  EXPECT_EQ(std::strlen(User.HofRows[0].nick), 20u);
}

TEST_F(SettingsFile, HallOfFameRewriteLeavesNoStaleRows) {
  Put("[CONFIG]\nHOFF=(3)\n[HOFF]\nVALS(0)=(3,2026,1,2,3)\nNICK(0)=a\n"
      "VALS(1)=(2,2026,1,2,3)\nNICK(1)=b\nVALS(2)=(1,2026,1,2,3)\nNICK(2)=c\n");
  ReadHallOfFame();
  User.HofCount = 1;
  User.HofRows[0] = HallOfFameEntry{-5, "Zed", 2026, 12, 31, 5};
  WriteHallOfFame();
  EXPECT_EQ(Section("CONFIG"), (Lines{"HOFF=(1)"}));
  EXPECT_EQ(Section("HOFF"), (Lines{"VALS(0)=(-5,2026,12,31,5)", "NICK(0)=Zed"}));
}

TEST_F(SettingsFile, MissingHallOfFameLeavesTheTable) {
  User.HofCount = 1;
  User.HofRows[0].score = 9;
  ReadHallOfFame();
  EXPECT_EQ(User.HofCount, 1);
  EXPECT_EQ(static_cast<int>(User.HofRows[0].score), 9);
  EXPECT_TRUE(FileLines().empty());
}

}  // namespace
