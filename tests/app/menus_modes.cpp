// The program started in-process on the headless screen: the command table as registered,
// the Control menu, the option handlers' writes, opening and closing a workspace, a session
// timer that cannot start, the statistics band switched on outside the workspace, a lesson's
// menu states and border, the main window's size types, and the pictures of the picture
// library.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "display/desk_layout.h"
#include "lessons/lesson_data.h"
#include "modal_answers.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "session/keystroke.h"
#include "session/stats_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// The option tests search for these lines by their exact text. As their cases show, OPTS holds
// statistics, keyboard, sound and layout, and MAXS holds inactivity, then frustration.
const char* const UserSection =
    "[CONFIG]\n"
    "BOX=(0,20,20,570,460)\n"
    "USERS=(3)\n"
    "[USER(3)]\n"
    "NAME=Ann\n"
    "GOAL=(3)\n"
    "LEVEL=(3)\n"
    "FONT=(1)\n"
    "OPTS=(1,1,1,0)\n"
    "MAXS=(4,5)\n"
    "COLORS=(10,11,0,14,15,0)\n";

// The program starts once for the whole test binary (one program to a process, as it runs);
// each test begins at the logo with a fresh settings file and ends back there.
class ProgramEnvironment : public ::testing::Environment {
 public:
  // GoogleTest sets up environments before it builds the first fixture, so ProgramTest's members
  // can copy the events file, backend and folder from the static program.
  void SetUp() override {
    ASSERT_TRUE(program_fixture::Start(program, "zem_menus_modes", UserSection));
  }

  void TearDown() override { program_fixture::End(program); }

  static program_fixture::Program program;
};

program_fixture::Program ProgramEnvironment::program;
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object and deletes it.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "zembrapp.ini", std::ios::trunc) << UserSection;
    ASSERT_EQ(Modes.ViewMode, ViewLogo);
  }

  // Returns to the logo even after a failed assertion, since the next SetUp requires that view.
  void TearDown() override {
    ShowLogo();
    plat::pump_until_idle();
  }

  // A user's record read as the user-profile module reads it before opening the workspace.
  void OpenAnn() {
    User.CurUser = 3;
    ReadUserRecord();
    OpenWorkspace();
    plat::pump_until_idle();
  }

  std::string Settings() {
    std::ifstream in(dir_ / "zembrapp.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static UINT State(int16_t id) { return GetMenuState(App.MainMenu, id, MF_BYCOMMAND); }
  static bool Exists(int16_t id) { return State(id) != static_cast<UINT>(-1); }
  static bool Gray(int16_t id) { return Exists(id) && (State(id) & MF_GRAYED); }
  static bool Checked(int16_t id) { return Exists(id) && (State(id) & MF_CHECKED); }
  static std::string Text(int16_t id) {
    char text[64];
    GetMenuString(App.MainMenu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
  }

  // Counts over the inclusive range. Ids with no menu item add nothing, so gaps in the numbering
  // do no harm. A group of exclusive choices must give exactly 1.
  static int CheckedIn(int16_t first, int16_t last) {
    int n = 0;
    for (int16_t id = first; id <= last; ++id) n += Checked(id);
    return n;
  }

  std::FILE* events_ = ProgramEnvironment::program.events;
  plat::headless::HeadlessBackend* backend_ = ProgramEnvironment::program.backend;
  fs::path dir_ = ProgramEnvironment::program.dir;
};

// ---- The command table -------------------------------------------------------------------

struct Row {
  int16_t id, arg;
  // Lets whole vectors of rows be compared in one step, order included.
  bool operator==(const Row&) const = default;
};

// The whole table in registration order: the main window, the user profiles, the menus,
// the progress window, the colours window, the weak-keys drill.
std::vector<Row> FullCommandTable() {
  std::vector<Row> rows = {{121, 0}, {701, 0}, {702, 0}};
  for (int16_t id = 101; id <= 105; ++id) rows.push_back({id, 0});
  for (int16_t n = 1; n <= 4; ++n) rows.push_back({static_cast<int16_t>(110 + n), n});
  rows.insert(rows.end(), {{201, 0},
                           {202, 0},
                           {204, 0},
                           {205, 1},
                           {206, 2},
                           {207, 207},
                           {208, 0},
                           {209, 0},
                           {210, 1},
                           {211, 2},
                           {212, 3},
                           {213, 4}});
  for (int16_t i = 0; i <= 11; ++i) rows.push_back({static_cast<int16_t>(230 + i), i});
  for (int16_t i = 0; i <= 8; ++i) rows.push_back({static_cast<int16_t>(220 + i), i});
  for (int16_t i = 0; i <= 2; ++i) rows.push_back({static_cast<int16_t>(250 + i), i});
  rows.push_back({255, 0});
  for (int16_t n = 1; n <= 12; ++n) rows.push_back({static_cast<int16_t>(300 + n), n});
  for (int16_t n = 1; n <= 12; ++n) {
    rows.push_back({static_cast<int16_t>(400 + n), static_cast<int16_t>(100 + n)});
  }
  for (int16_t i = 0; i <= 14; ++i) rows.push_back({static_cast<int16_t>(500 + i), i});
  rows.insert(rows.end(), {{601, 0},
                           {602, 0},
                           {660, 660},
                           {661, 661},
                           {662, 662},
                           {260, 0},
                           {261, 1},
                           {262, 2},
                           {597, 0},
                           {598, 0},
                           {520, 0},
                           {801, 0},
                           {802, 0},
                           {803, 0},
                           {530, 0}});
  return rows;
}

TEST_F(ProgramTest, CommandTableHoldsTheRegisteredRowsInOrder) {
  std::vector<Row> full = FullCommandTable();
  ASSERT_EQ(full.size(), 103u);
  std::vector<Row> actual;
  for (const CommandSlot& slot : Dispatch.CommandTable) {
    if (slot.id == 0) break;
    actual.push_back({slot.id, slot.arg});
  }
  EXPECT_EQ(actual, full);
  std::set<int16_t> ids;
  for (const Row& r : actual) EXPECT_TRUE(ids.insert(r.id).second) << "twice: " << r.id;
}

// ---- The Control menu --------------------------------------------------------------------

TEST_F(ProgramTest, ControlMenuFollowsItsState) {
  struct Case {
    int16_t state;
    bool pause, resume, cancel;
  };
  for (Case c :
       {Case{0, false, false, false}, Case{1, true, false, true}, Case{2, false, false, true},
        Case{3, false, true, true}, Case{7, false, false, false}}) {
    SetControlState(c.state);
    EXPECT_EQ(!Gray(IdPause), c.pause) << "state " << c.state;
    EXPECT_EQ(!Gray(IdResume), c.resume) << "state " << c.state;
    EXPECT_EQ(!Gray(IdCancel), c.cancel) << "state " << c.state;
  }
}

// ---- Options -----------------------------------------------------------------------------

struct OptionCase {
  const char* name;
  CommandFn handler;
  int16_t arg;
  const char* before;  // the line that changes, "" when nothing may be written
  const char* after;
  // The toggles turned off have only an item to find unchecked; choosing the current value again
  // has only one to find checked.
  int16_t checkedId, uncheckedId;  // 0: none to look at
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class OptionTest : public ProgramTest, public ::testing::WithParamInterface<OptionCase> {};

// The expected text is the file as it stands after the workspace opens, with at most one line
// replaced. Comparing the whole file therefore catches a write to another key, and a write when
// the value was already set that alters the text.
TEST_P(OptionTest, WritesOnlyItsKeyAndOnlyOnAChange) {
  const OptionCase& c = GetParam();
  OpenAnn();
  std::string expected = Settings();
  if (*c.before) {
    size_t at = expected.find(c.before);
    // Stops here if the line is missing, because replace with npos would throw.
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, std::string(c.before).size(), c.after);
  }
  c.handler(c.arg);
  EXPECT_EQ(Settings(), expected);
  if (c.checkedId) {
    EXPECT_TRUE(Checked(c.checkedId));
  }
  if (c.uncheckedId) {
    EXPECT_FALSE(Checked(c.uncheckedId));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, OptionTest,
    ::testing::Values(
        OptionCase{"same_size", OnTextSize, 1, "", "", 205, 0},
        OptionCase{"large", OnTextSize, 2, "FONT=(1)", "FONT=(2)", 206, 205},
        OptionCase{"same_layout", OnLayout, 0, "", "", 209, 210},
        OptionCase{"dvorak", OnLayout, 1, "OPTS=(1,1,1,0)", "OPTS=(1,1,1,1)", 210, 209},
        OptionCase{"desktop", OnLayout, 2, "OPTS=(1,1,1,0)", "OPTS=(1,1,1,2)", 211, 209},
        OptionCase{"workman", OnLayout, 4, "OPTS=(1,1,1,0)", "OPTS=(1,1,1,4)", 213, 209},
        OptionCase{"same_frustration", OnFrustration, 5, "", "", 225, 0},
        OptionCase{"frustration_off", OnFrustration, 0, "MAXS=(4,5)", "MAXS=(4,0)", 220, 225},
        OptionCase{"same_inactivity", OnInactivity, 4, "", "", 234, 0},
        OptionCase{"inactive_60", OnInactivity, 11, "MAXS=(4,5)", "MAXS=(11,5)", 241, 234},
        OptionCase{"sound_off", OnToggleSound, 207, "OPTS=(1,1,1,0)", "OPTS=(1,1,0,0)", 0, 207},
        OptionCase{"stats_off", OnToggleStats, 0, "OPTS=(1,1,1,0)", "OPTS=(0,1,1,0)", 0, 201},
        OptionCase{"keyboard_off", OnToggleKeyboard, 0, "OPTS=(1,1,1,0)", "OPTS=(1,0,1,0)", 0,
                   202}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// ---- Workspace ---------------------------------------------------------------------------

TEST_F(ProgramTest, OpeningAUserShowsItsWorkspaceAndClosingGivesTheLogoBack) {
  EXPECT_EQ(Modes.ViewMode, ViewLogo);
  EXPECT_EQ(Text(301), "Lesson  1");
  EXPECT_EQ(Text(412), "Test 12");
  EXPECT_TRUE(Gray(301));
  EXPECT_TRUE(Gray(IdStats));

  OpenAnn();
  char title[100];
  GetWindowText(App.MainWnd, title, sizeof title);
  EXPECT_STREQ(title, "Zembra for Windows - Ann");
  EXPECT_EQ(Modes.ViewMode, ViewWorkspace);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  EXPECT_FALSE(IsWindowVisible(MainWindow.LogoWnd));
  EXPECT_FALSE(MainWindow.LogoBitmap);
  EXPECT_TRUE(IsWindowVisible(Windows.BorderWnd));
  EXPECT_GE(FindMsgHandler(App.MainWnd, WM_TIMER), 0);
  EXPECT_EQ(CheckedIn(204, 206), 1);
  EXPECT_EQ(CheckedIn(209, 213), 1);
  EXPECT_EQ(Text(211), "&Desktop (English (US))");
  EXPECT_EQ(CheckedIn(220, 228), 1);
  EXPECT_EQ(CheckedIn(230, 241), 1);
  EXPECT_TRUE(Checked(IdStats) && Checked(IdKeyboard) && Checked(IdSound));
  EXPECT_FALSE(Gray(301));
  EXPECT_FALSE(Gray(IdUpdateUser));
  EXPECT_NE(Text(301), "Lesson  1");
  EXPECT_EQ(Text(301),
            std::string(Lessons.LessonIndex[0].title, strnlen(Lessons.LessonIndex[0].title, 20)));
  EXPECT_TRUE(Gray(IdCancel));

  ShowLogo();  // File > Close: the workspace is closed, then the logo shown
  plat::pump_until_idle();
  EXPECT_TRUE(MainWindow.LogoBitmap);
  GetWindowText(App.MainWnd, title, sizeof title);
  EXPECT_STREQ(title, "Zembra for Windows");
  EXPECT_EQ(Modes.ViewMode, ViewLogo);
  EXPECT_EQ(Modes.Activity, ActivityNoUser);
  EXPECT_FALSE(IsWindowVisible(Windows.BorderWnd));
  EXPECT_EQ(FindMsgHandler(App.MainWnd, WM_TIMER), -1);
  EXPECT_EQ(CheckedIn(201, 241), 0);
  EXPECT_EQ(Text(301), "Lesson  1");
  EXPECT_TRUE(Gray(301));
  EXPECT_TRUE(Gray(IdStats));
  // The file keeps the user's options.
  EXPECT_NE(Settings().find("OPTS=(1,1,1,0)"), std::string::npos);
}

TEST_F(ProgramTest, SessionTimerFailureIsReportedAndTheProgramGoesOn) {
  // Take every timer the platform has, so the session timer cannot start.
  UINT taken = 0;
  while (SetTimer(MainWindow.LogoWnd, static_cast<UINT>(900 + taken), 60000, nullptr)) ++taken;
  std::fflush(events_);
  long mark = std::ftell(events_);
  testsupport::ModalAnswers answers(testsupport::ModalAnswers::Unasked::Fail);
  answers.Press("OK");
  backend_->set_idle_handler([&answers] { answers.AnswerTopmost(); });
  OpenAnn();
  backend_->set_idle_handler(nullptr);
  EXPECT_EQ(answers.Waiting(), 0u) << "no box came";
  std::fflush(events_);
  std::fseek(events_, mark, SEEK_SET);
  char line[256] = {};
  ASSERT_TRUE(std::fgets(line, sizeof line, events_));
  EXPECT_STREQ(line, "box\tStrtSessTimr\tNo Window Timers are available\tOK\tnone\n");
  EXPECT_EQ(Modes.ViewMode, ViewWorkspace);
  for (UINT i = 0; i < taken; ++i) KillTimer(MainWindow.LogoWnd, 900 + i);
}

// Outside the workspace (here the progress view) the statistics band is switched on without
// appearing; it appears with the workspace again.
TEST_F(ProgramTest, StatsSwitchedOnOutsideTheWorkspaceWaitForIt) {
  OpenAnn();
  HideActivity();
  Modes.Activity = ActivityProgress;
  OnToggleStats(0);
  OnToggleStats(0);
  EXPECT_EQ(User.ShowStats, 1);
  EXPECT_FALSE(IsWindowVisible(StatsWindow.window));
  Modes.Activity = ActivityIdle;
  ShowActivity();
  EXPECT_TRUE(IsWindowVisible(StatsWindow.window));
}

// ---- A lesson ----------------------------------------------------------------------------

TEST_F(ProgramTest, LessonGraysActivitiesAndTitlesTheBorderCancelGivesThemBack) {
  OpenAnn();
  StartLesson(5);
  plat::pump_until_idle();
  for (int16_t id : {301, 312, 401, 412, 103, 601}) EXPECT_TRUE(Gray(id)) << id;
  EXPECT_FALSE(Gray(IdStats));
  EXPECT_FALSE(Gray(IdCloseUser));
  EXPECT_TRUE(Gray(IdPause) && Gray(IdResume) && !Gray(IdCancel));

  // The border's layout: the statistics band above, the keyboard band below.
  ASSERT_EQ(Windows.BorderBand.height, 189);
  int16_t right = Windows.BorderBand.width - 2;
  HDC dc = GetDC(Windows.BorderWnd);
  auto pixel = [&](int16_t x, int16_t y) { return GetPixel(dc, x, y); };
  EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(pixel(right, 0), RGB(128, 128, 128));
  EXPECT_EQ(pixel(2, 2), RGB(192, 192, 192));
  EXPECT_EQ(pixel(4, 21), RGB(128, 128, 128)) << "the sunken panel below the title band";
  EXPECT_EQ(pixel(right - 4, 183), RGB(255, 255, 255));
  // The title's ink on the light grey band of rows 1 to 20, centred.
  int16_t first = -1, last = -1;
  for (int16_t y = 1; y < 21; ++y) {
    for (int16_t x = 1; x < right - 1; ++x) {
      if (pixel(x, y) == RGB(192, 192, 192)) continue;
      if (first < 0 || x < first) first = x;
      if (x > last) last = x;
    }
  }
  ReleaseDC(Windows.BorderWnd, dc);
  ASSERT_GE(first, 0) << "no title drawn";
  EXPECT_NEAR(first + last, right, 3);

  OnControlCommand(IdCancel);
  plat::pump_until_idle();
  EXPECT_EQ(Modes.Activity, ActivityIdle);
  for (int16_t id : {301, 412, 103, 601}) EXPECT_FALSE(Gray(id)) << id;
  EXPECT_TRUE(Gray(IdCancel));
}

// ---- Main window and pictures -------------------------------------------------------------

TEST_F(ProgramTest, SizeTypesRecordTheShowStatesAndOnlyARestoredBox) {
  RECT restored;
  GetWindowRect(App.MainWnd, &restored);
  ShowWindow(App.MainWnd, SW_MINIMIZE);
  plat::pump_until_idle();
  EXPECT_EQ(User.ShowState, SIZE_MINIMIZED);
  EXPECT_EQ(Windows.PrevShowState, SIZE_RESTORED);
  ShowWindow(App.MainWnd, SW_SHOWMAXIMIZED);
  plat::pump_until_idle();
  EXPECT_EQ(User.ShowState, SIZE_MAXIMIZED);
  EXPECT_EQ(Windows.PrevShowState, SIZE_MINIMIZED);
  EXPECT_EQ(User.WindowBox.right - User.WindowBox.left, restored.right - restored.left);
  // A size type another window's maximising sends is ignored.
  SendMessage(App.MainWnd, WM_SIZE, 3, 0);
  EXPECT_EQ(User.ShowState, SIZE_MAXIMIZED);
  ShowWindow(App.MainWnd, SW_RESTORE);
  plat::pump_until_idle();
  EXPECT_EQ(User.ShowState, SIZE_RESTORED);
  EXPECT_EQ(User.WindowBox.left, restored.left);
  EXPECT_EQ(User.WindowBox.bottom, restored.bottom);
}

TEST_F(ProgramTest, PicturesAreBorrowedByNameInAnyCase) {
  struct Picture {
    const char* name;
    int16_t width, height;
  };
  for (Picture p :
       {Picture{"LogoBMP", 320, 200}, Picture{"logobmp", 320, 200}, Picture{"LOGOBMP", 320, 200},
        Picture{"GameBMP", 638, 479}, Picture{"gamebmp", 638, 479}}) {
    HBITMAP bitmap = LoadBitmap(App.PictureLib, p.name);
    ASSERT_TRUE(bitmap) << p.name;
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, p.width) << p.name;
    EXPECT_EQ(info.bmHeight, p.height) << p.name;
    DeleteObject(bitmap);
  }
  EXPECT_FALSE(LoadBitmap(App.PictureLib, "TitleBMP"));
}

}  // namespace
