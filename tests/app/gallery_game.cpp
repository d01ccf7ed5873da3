// The typing game and its Hall of Fame, in the program started in-process on the headless
// screen and clock: locking and typing words, the bonus word's timing, the word list's
// edge cases, and the table's qualification, order, display and storage.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/activity.h"
#include "gallery/gallery.h"
#include "gallery/hall_of_fame.h"
#include "lessons/lesson_data.h"
#include "modal_answers.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"

namespace {

// Ann at the Beginner level with a goal of 30 words a minute.
const char* const Settings =
    "[CONFIG]\n"
    "BOX=(0,20,20,660,520)\n"
    "USERS=(0)\n"
    "[USER(0)]\n"
    "NAME=Ann\n"
    "GOAL=(5)\n"
    "LEVEL=(4)\n"
    "FONT=(1)\n"
    "OPTS=(0,0,0,0)\n"
    "MAXS=(0,0)\n"
    "COLORS=(10,11,0,14,15,0)\n";

// Every modal window is dumped and closed with OK as soon as the loop waits in it.
testsupport::ModalAnswers Modals(testsupport::ModalAnswers::Unasked::PressOk);
const std::vector<std::string>& Dialogs = Modals.Seen();

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(program_fixture::Start(program, "zem_gallery_game", Settings, 10,
                                       [] { Modals.AnswerTopmost(); }));
    User.CurUser = 0;
    ReadUserRecord();
    OpenWorkspace();
    plat::pump_until_idle();
  }
  void TearDown() override { program_fixture::End(program); }
  static program_fixture::Program program;
};
program_fixture::Program ProgramEnvironment::program;
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    Modals.Clear();
    User.HofCount = 0;
    User.KbdLayout = 0;
    Words({"ask", "dad", "sad", "lad", "fall", "glad", "flag", "hall"});
  }
  void TearDown() override {
    if (Modes.Activity == ActivityGame) EndGallery();
    plat::pump_until_idle();
  }

  // The word list the next game takes its words from, from its first word.
  void Words(std::initializer_list<const char*> words) {
    list_.assign(words.begin(), words.end());
    Lessons.WordList.count = static_cast<int16_t>(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) Lessons.WordList.words[i] = list_[i].c_str();
    Gallery.WordCursor = 0;
  }

  static void Start() {
    StartGallery(0);
    plat::pump_until_idle();
  }
  static void Key(char c) { GalleryKey(App.MainWnd, WM_CHAR, static_cast<BYTE>(c), 0); }
  static void Keys(const std::string& keys) {
    for (char c : keys) Key(c);
  }
  // The clock moves in steps of the game clock, the timer firing at each.
  static void WaitTenths(int tenths) {
    for (int i = 0; i < tenths; ++i) {
      ProgramEnvironment::program.backend->clock().advance_to(GetCurrentTime() + GameTimerMs);
      plat::pump_until_idle();
    }
  }
  static int Beeps() {
    int n = 0;
    for (const std::string& line : program_fixture::EventsSince(ProgramEnvironment::program, 0)) {
      n += line == "beep";
    }
    return n;
  }
  static std::string Text(int16_t slot) { return Gallery.GalleryTargets[slot].text; }

  std::vector<std::string> list_;
};

// ---- Keys --------------------------------------------------------------------------------

TEST_F(Game, TheLowestSlotWinsAndLockingTypesTheFirstCharacter) {
  Words({"sun", "dad", "sea", "lad"});
  Start();
  Key('s');
  EXPECT_EQ(Gallery.locked, 0);
  EXPECT_EQ(Gallery.matched, 1);
  Keys("ux");  // a wrong key keeps the lock and what was typed
  EXPECT_EQ(Gallery.locked, 0);
  EXPECT_EQ(Gallery.matched, 2);
  Key('n');
  EXPECT_EQ(Gallery.score, 75u);
  EXPECT_EQ(Gallery.locked, -1);
  EXPECT_EQ(Text(0), "sun") << "the list wraps round to its first word";
}

TEST_F(Game, OneLetterWordsScoreByOneKeystrokeInEachPlace) {
  Words({"b", "m", "t", "x"});
  Start();
  Key('m');
  EXPECT_EQ(Gallery.score, 150u);
  Key('t');
  EXPECT_EQ(Gallery.score, 450u);
  Key('b');
  EXPECT_EQ(Gallery.score, 525u);
}

TEST_F(Game, TheHiddenBonusWordLocksNothingAndBeeps) {
  Start();
  int before = Beeps();
  Key('l');  // "lad" waits hidden for its box
  EXPECT_EQ(Gallery.locked, -1);
  EXPECT_EQ(Beeps(), before + 1);
}

TEST_F(Game, DvorakComparesTheTranslatedCharacter) {
  Words({"each", "dad", "sad", "lad"});
  User.KbdLayout = 1;
  Start();
  Key('d');  // the key of QWERTY d types e in Dvorak
  EXPECT_EQ(Gallery.locked, 0);
  EXPECT_EQ(Gallery.matched, 1);
}

TEST_F(Game, ALockedWordLeavingItsLaneReleasesTheLock) {
  Start();
  Keys("sa");  // the top lane's "sad", 6 pixels a tenth: gone after 111 tenths
  WaitTenths(110);
  EXPECT_EQ(Gallery.locked, 2);
  WaitTenths(1);
  EXPECT_EQ(Gallery.locked, -1);
  EXPECT_EQ(Gallery.matched, 0);
  EXPECT_EQ(Gallery.GalleryTargets[2].x, 639);
  EXPECT_EQ(Gallery.score, 0u);
}

// The speeds are held in single precision: at 45 words a minute the bottom lane's 3 pixels
// a tenth are stored as 3.0000002, so after one tenth its word stands at 636, not 637.
TEST_F(Game, LanesMoveByTheirSpeedsFromTheGoal) {
  struct Case {
    int16_t goalIndex;
    int tenths;
    int16_t x[3];
  };
  const int16_t userGoal = User.GoalIndex;
  for (Case c : {Case{5, 25, {640 - 50, 100, 640 - 150}}, Case{8, 1, {636, 6, 631}}}) {
    User.GoalIndex = c.goalIndex;
    Start();
    WaitTenths(c.tenths);
    for (int16_t lane = 0; lane < 3; ++lane) {
      EXPECT_EQ(Gallery.GalleryTargets[lane].x, c.x[lane])
          << "lane " << lane << " at " << WpmGoals[c.goalIndex] << " words a minute";
    }
    EndGallery();
    plat::pump_until_idle();
  }
  User.GoalIndex = userGoal;
}

// ---- The bonus word ----------------------------------------------------------------------

TEST_F(Game, BonusWordsShowAfterTenSecondsAndLastByTheirLength) {
  Words({"ask", "dad", "sad", "sample", "fall", "glad", "flag", "hall"});
  Start();
  WaitTenths(99);
  EXPECT_EQ(Gallery.bonusBox, 0);
  WaitTenths(1);
  ASSERT_NE(Gallery.bonusBox, 0);
  EXPECT_EQ(Gallery.bonusExpiry, 100 + 48);  // 6 letters of 240 / 30 tenths
  WaitTenths(48);
  EXPECT_NE(Gallery.bonusBox, 0);
  WaitTenths(1);
  EXPECT_EQ(Gallery.bonusBox, 0);
  EXPECT_EQ(Gallery.nextBonus, 149 + 100);
  EXPECT_EQ(Text(BonusSlot), "glad");  // the top lane took "fall" at 11.1 s
}

TEST_F(Game, TheBonusWordScoresFiveHundred) {
  Start();
  WaitTenths(100);
  Keys("lad");
  EXPECT_EQ(Gallery.score, 500u);
  EXPECT_EQ(Gallery.bonusBox, 0);
  EXPECT_EQ(Gallery.nextBonus, 200);
}

// ---- The end -----------------------------------------------------------------------------

TEST_F(Game, TheGameEndsAtTheFirstTickPast180Seconds) {
  Start();
  WaitTenths(1809);
  EXPECT_EQ(Modes.Activity, ActivityGame);
  WaitTenths(1);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_STREQ(Gallery.finalText, "000 !!");
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_NE(Dialogs[0].find("Sorry you did not qualify"), std::string::npos);
}

TEST_F(Game, CancelEndsTheGameAndTheNextGameGoesOnInTheList) {
  Start();
  Keys("dad");
  DispatchCommand(IdCancel);
  plat::pump_until_idle();
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_STREQ(Gallery.finalText, "150 !!");
  EXPECT_EQ(User.HofCount, 1);
  Start();
  EXPECT_EQ(Text(0), "glad");  // after ask dad sad lad and the replacement fall
  EXPECT_EQ(Text(3), "ask");   // the list wraps round
}

TEST_F(Game, ClosingTheUserEndsTheGameFirst) {
  Start();
  Keys("ask");
  DispatchCommand(IdCloseUser);
  plat::pump_until_idle();
  EXPECT_STREQ(Gallery.finalText, "075 !!");
  EXPECT_EQ(User.HofCount, 1);
  EXPECT_EQ(Modes.Activity, ActivityNoUser);
  EXPECT_FALSE(IsWindowVisible(Gallery.window));
  EXPECT_EQ(FindMsgHandler(App.MainWnd, WM_CHAR), -1);
  EXPECT_EQ(FindMsgHandler(App.MainWnd, WM_TIMER), -1);
  User.CurUser = 0;
  ReadUserRecord();
  OpenWorkspace();
  plat::pump_until_idle();
}

// ---- The word list -----------------------------------------------------------------------

TEST_F(Game, ALongWordIsCutToFourteenCharacters) {
  Words({"internationalisation", "dad", "sad", "lad"});
  Start();
  EXPECT_EQ(Text(0), "internationali");
  EXPECT_EQ(Gallery.GalleryTargets[0].x, 640 - 8 * 14);
}

TEST_F(Game, AnEmptyWordListGivesEmptyLanesThatScoreNothing) {
  Words({});
  Start();
  for (int16_t slot = 0; slot < GallerySlotCount; ++slot) EXPECT_EQ(Text(slot), "");
  int before = Beeps();
  Keys(std::string("a\0", 2));
  EXPECT_EQ(Beeps(), before + 2);
  WaitTenths(400);
  EXPECT_EQ(Gallery.score, 0u);
  DispatchCommand(IdCancel);
  plat::pump_until_idle();
  EXPECT_STREQ(Gallery.finalText, "000 !!");
}

// ---- The Hall of Fame --------------------------------------------------------------------

void FillTable(int16_t count, LONG lowest) {
  User.HofCount = count;
  for (int16_t i = 0; i < count; ++i) {
    User.HofRows[i] = HallOfFameEntry{lowest + 100 * (count - 1 - i), "", 1994, 7, 4, 3};
    std::snprintf(User.HofRows[i].nick, sizeof User.HofRows[i].nick, "row%d", i);
  }
}

TEST_F(Game, ScoresQualifyAgainstTenRows) {
  struct Case {
    int16_t rows;
    DWORD score;
    bool qualifies;
    int16_t place;  // the row the score takes
  };
  for (Case c : {Case{0, 75, true, 0}, Case{0, 0, false, 0}, Case{9, 75, true, 9},
                 Case{10, 900, false, 0}, Case{10, 975, true, 9}, Case{10, 1950, true, 0}}) {
    FillTable(c.rows, 900);
    Modals.Clear();
    SubmitGalleryScore(c.score);
    std::string what = std::to_string(c.rows) + " rows, score " + std::to_string(c.score);
    if (!c.qualifies) {
      ASSERT_EQ(Dialogs.size(), 1u) << what;
      EXPECT_NE(Dialogs[0].find("Sorry you did not qualify for the Hall of Fame\\n\\n"
                                "               Try again"),
                std::string::npos)
          << what;
      EXPECT_EQ(User.HofCount, c.rows) << what;
      continue;
    }
    ASSERT_EQ(Dialogs.size(), 2u) << what;
    EXPECT_EQ(User.HofCount, c.rows < 10 ? c.rows + 1 : 10) << what;
    LONG stored = User.HofRows[c.place].score;  // a packed field, read through a copy
    EXPECT_EQ(stored, static_cast<LONG>(c.score)) << what;
    EXPECT_STREQ(User.HofRows[c.place].nick, "Ann") << what;
  }
}

// The entry takes the local date of the moment its nick name is confirmed; a clock set to
// a year before 1980 is read as a year after 2000.
TEST_F(Game, TheEntryIsDatedByTheLocalCalendar) {
  struct Case {
    int year, month, day;
    int16_t storedYear;
  };
  auto& clock = ProgramEnvironment::program.backend->clock();
  const std::time_t today = CurrentCalendarTime();
  for (Case c : {Case{1994, 7, 4, 1994}, Case{2026, 1, 2, 2026}, Case{1979, 12, 31, 2079}}) {
    std::tm date{};
    date.tm_year = c.year - 1900;
    date.tm_mon = c.month - 1;
    date.tm_mday = c.day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    clock.reset(GetCurrentTime(), std::mktime(&date));
    User.HofCount = 0;
    SubmitGalleryScore(75);
    ASSERT_EQ(User.HofCount, 1);
    const HallOfFameEntry row = User.HofRows[0];  // packed fields, read through a copy
    int16_t stored[3] = {row.year, row.month, row.day};
    EXPECT_EQ(stored[0], c.storedYear) << c.year;
    EXPECT_EQ(stored[1], c.month) << c.year;
    EXPECT_EQ(stored[2], c.day) << c.year;
  }
  clock.reset(GetCurrentTime(), today);
}

TEST_F(Game, AnEqualScoreStandsBelowTheEarlierOne) {
  FillTable(3, 700);  // 900, 800, 700
  Hof.NewHofEntry = HallOfFameEntry{800, "later", 2026, 1, 2, 5};
  InsertHallOfFameEntry();
  ASSERT_EQ(User.HofCount, 4);
  EXPECT_STREQ(User.HofRows[1].nick, "row1");
  EXPECT_STREQ(User.HofRows[2].nick, "later");
  EXPECT_STREQ(User.HofRows[3].nick, "row2");
}

// A table edited by hand out of order loses its lowest row to a new entry, never its best.
TEST_F(Game, AnOutOfOrderTableKeepsItsBestRow) {
  FillTable(10, 100);  // 1000 down to 100
  std::swap(User.HofRows[0], User.HofRows[9]);
  Hof.NewHofEntry = HallOfFameEntry{150, "new", 2026, 1, 2, 5};
  InsertHallOfFameEntry();
  ASSERT_EQ(User.HofCount, 10);
  const LONG best = User.HofRows[0].score, second = User.HofRows[8].score,
             lowest = User.HofRows[9].score;
  EXPECT_EQ(best, 1000);
  EXPECT_EQ(second, 200);
  EXPECT_EQ(lowest, 150);
}

// The nick name is kept without the blanks around it, as the settings file gives it back.
TEST_F(Game, TheNickNameIsTrimmedAsEntered) {
  char name[sizeof User.UserName];
  std::memcpy(name, User.UserName, sizeof name);
  std::strcpy(User.UserName, "  Ann Lee \t");
  SubmitGalleryScore(75);
  std::memcpy(User.UserName, name, sizeof name);
  ASSERT_EQ(User.HofCount, 1);
  EXPECT_STREQ(User.HofRows[0].nick, "Ann Lee");
}

TEST_F(Game, TheTableShowsItsRowsAndIsStoredInOrder) {
  User.HofCount = 2;
  User.HofRows[0] = HallOfFameEntry{825, "Ann", 1994, 7, 4, LevelIntermediate};
  User.HofRows[1] = HallOfFameEntry{75, "", 2001, 12, 31, 9};
  Hof.NewHofEntry = HallOfFameEntry{300, "Bea", 2026, 1, 2, LevelAdvanced};
  InsertHallOfFameEntry();
  ShowHallOfFame(0);
  plat::pump_until_idle();
  ASSERT_EQ(Dialogs.size(), 1u);
  const std::string& d = Dialogs[0];
  for (const char* row :
       {"2110\tstatic\t    825\t", "2120\tstatic\tAnn\t", "2130\tstatic\t07/04/1994\t",
        "2140\tstatic\tI\t", "2111\tstatic\t    300\t", "2141\tstatic\tA\t", "2122\tstatic\t\t",
        "2142\tstatic\t?\t", "2113\tstatic\t\t"}) {
    EXPECT_NE(d.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(Modes.Activity, ActivityIdle);

  std::ifstream file(ProgramEnvironment::program.dir / "zembrapp.ini");
  std::stringstream text;
  text << file.rdbuf();
  std::string ini = text.str();
  EXPECT_NE(ini.find("HOFF=(3)"), std::string::npos);
  EXPECT_NE(ini.find("[HOFF]\n"
                     "VALS(0)=(825,1994,7,4,4)\n"
                     "NICK(0)=Ann\n"
                     "VALS(1)=(300,2026,1,2,5)\n"
                     "NICK(1)=Bea\n"
                     "VALS(2)=(75,2001,12,31,9)\n"
                     "NICK(2)=\n"),
            std::string::npos)
      << ini;
}

}  // namespace
