// The open user's workspace and the Options menu, and the handlers the views and activities
// register with the mode control.

#include "shell/workspace.h"

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/speech.h"
#include "app/windows.h"
#include "display/colors_window.h"
#include "display/desk_layout.h"
#include "display/keyboard.h"
#include "gallery/gallery.h"
#include "gallery/hall_of_fame.h"
#include "history/history_window.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/color_schemes.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/access_options.h"
#include "shell/main_window.h"
#include "shell/zoom.h"
#include "users/user_profiles.h"

namespace {

constexpr int16_t ItemsPerKind = LessonsPerKind;
constexpr int16_t TextSizeCount = 3;
// The Frustration and Inactive items stand in the order of their limit tables.
constexpr int16_t FrustrationItemCount = FrustrationLimitCount;
constexpr int16_t InactiveItemCount = InactivityLimitCount;
static_assert(IdLessonLast - IdLessonBase == ItemsPerKind &&
              IdTestLast - IdTestBase == ItemsPerKind);
static_assert(IdFrustrationLast - IdFrustrationOff + 1 == FrustrationItemCount);
static_assert(IdInactiveLast - IdInactiveOff + 1 == InactiveItemCount);
static_assert(IdSchemeColorBlindSafe - IdSchemeClassic + 1 == SchemeCount);

bool InWorkspaceActivity() {
  return Modes.Activity == ActivityIdle || Modes.Activity == ActivityLesson;
}

// ---- The workspace windows of the idle and lesson activities -----------------------------

void ShowWorkspace() {
  ShowBorder();
  if (User.ShowStats == 1) ShowStatsWindow();
  if (User.ShowKeyboard == 1) ShowKeyboardWindow();
}

void HideWorkspace() {
  HideBorder();
  if (User.ShowStats == 1) HideStatsWindow();
  if (User.ShowKeyboard == 1) HideKeyboardWindow();
}

// A band without room is moved to (-1, -1, 0, 0), the keyboard's as the statistics', so
// that a keyboard left where it was never covers the border.
void PlaceWorkspace() {
  LayoutWorkspace();
  CheckTextWidth();
  PlaceStatsWindow(MainWindow.StatsBand.x, MainWindow.StatsBand.y, MainWindow.StatsBand.width,
                   MainWindow.StatsBand.height);
  PlaceKeyboardWindow(MainWindow.KeyboardBand.x, MainWindow.KeyboardBand.y,
                      MainWindow.KeyboardBand.width, MainWindow.KeyboardBand.height);
  MoveWindow(Windows.BorderWnd, Windows.BorderBand.x, Windows.BorderBand.y,
             Windows.BorderBand.width, Windows.BorderBand.height, TRUE);
  if (Modes.Activity == ActivityLesson) PlaceTypingWindow();
}

void RepaintWorkspace() {
  if (User.ShowStats == 1) RepaintStatsWindow();
  if (User.ShowKeyboard == 1) RepaintKeyboardWindow();
  RepaintBorder();
}

void RepaintLogo() { InvalidateRect(MainWindow.LogoWnd, nullptr, TRUE); }
void CloseProgress() { CloseProgressView(0); }
bool HallOfFameHasRows() { return User.HofCount > 0; }
// Progress > History goes with the other Progress items.
void ApplyProgressItems(bool enable) {
  ApplyProgressMenu(enable);
  ApplyHistoryItem(enable);
}

}  // namespace

void RegisterModeHandlers() {
  SetMenuSources({ApplyProgressItems, HallOfFameHasRows});
  SetViewHandlers(ViewLogo, {ShowLogo, HideLogo, SizeLogo, RepaintLogo});
  SetViewHandlers(ViewWorkspace, {OpenWorkspace, CloseWorkspace, LayoutActivity, RepaintActivity});
  const ActivityHandlers idle = {nullptr,          ShowWorkspace, HideWorkspace, PlaceWorkspace,
                                 RepaintWorkspace, nullptr,       nullptr};
  SetActivityHandlers(ActivityIdle, idle);
  ActivityHandlers lesson = idle;
  lesson.end = EndLesson;
  lesson.pause = PauseTyping;
  lesson.resume = ResumeTyping;
  SetActivityHandlers(ActivityLesson, lesson);
  SetActivityHandlers(ActivityProgress,
                      {CloseProgress, ShowProgressWindow, HideProgressWindow, PlaceProgressWindow,
                       RepaintProgressWindow, nullptr, nullptr});
  SetActivityHandlers(ActivityGame, {EndGallery, ShowGalleryWindow, HideGalleryWindow,
                                     SizeGalleryWindow, RepaintGalleryWindow, nullptr, nullptr});
  SetActivityHandlers(ActivityHistory,
                      {CloseHistoryView, ShowHistoryWindow, HideHistoryWindow, PlaceHistoryWindow,
                       RepaintHistoryWindow, nullptr, nullptr});
  SetActivityHandlers(ActivityHallOfFame,
                      {EndHallOfFameDisplay, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
  SetSessionTickHandler(SessionTick);
  Speech.lost = WriteUserAccess;
}

// ---- Menu states -------------------------------------------------------------------------

void SetNoUserMenus() {
  SetFileMenuNoUser();
  EnableOptionsMenu(false);
  SetItemTitles(NumberedTitles);
  GrayActivityItems();
  EnableGamesMenu(false);
  SetItemGray(IdUpdateUser, true);
}

void SetUserMenus() {
  SetFileMenuUserOpen();
  EnableOptionsMenu(true);
  SetItemTitles(LevelTitles);
  EnableActivityItems();
  EnableGamesMenu(true);
  SetItemGray(IdUpdateUser, false);
}

// Each read writes a missing key back from the values in memory.
void ApplyOptionChecks() {
  ReadUserOpts();
  SetItemCheck(IdStats, User.ShowStats == 1);
  SetItemCheck(IdKeyboard, User.ShowKeyboard == 1);
  SetItemCheck(IdSound, User.SoundOn == 1);
  // Set before the checks: a new text takes the item's check mark away.
  ReadDeskLayout();
  char deskItem[DeskItemTextSize];
  DeskLayoutItemText(deskItem);
  SetItemText(IdDesktopLayout, deskItem);
  SetGroupCheck(IdQwerty, User.KbdLayout, KbdLayoutCount, true);
  ReadUserFont();
  SetGroupCheck(IdTextSmall, User.TextSize, TextSizeCount, true);
  ReadUserMaxs();
  SetGroupCheck(IdFrustrationOff, User.FrustrationIndex, FrustrationItemCount, true);
  SetGroupCheck(IdInactiveOff, User.InactiveIndex, InactiveItemCount, true);
  ApplyAccessChecks();
}

// The file keeps the user's options; the text size and the two limits stay in memory for
// a user created next.
void ClearOptionChecks() {
  SetItemCheck(IdStats, false);
  SetItemCheck(IdKeyboard, false);
  SetGroupCheck(IdQwerty, User.KbdLayout, KbdLayoutCount, false);
  SetGroupCheck(IdTextSmall, User.TextSize, TextSizeCount, false);
  SetItemCheck(IdSound, false);
  User.ShowStats = 0;
  User.ShowKeyboard = 0;
  User.KbdLayout = 0;
  User.SoundOn = 0;
  SetGroupCheck(IdFrustrationOff, User.FrustrationIndex, FrustrationItemCount, false);
  SetGroupCheck(IdInactiveOff, User.InactiveIndex, InactiveItemCount, false);
  ClearAccessChecks();
}

// ---- Workspace ---------------------------------------------------------------------------

// The user record has just been read.
void OpenWorkspace() {
  CloseView();
  Modes.ViewMode = ViewWorkspace;
  Modes.Activity = ActivityIdle;
  SetUserTitle();
  ReadUserColors();
  ApplyOptionChecks();
  // A damaged lesson data file has ended the program with its one report: nothing more.
  if (!LoadLessonIndex() || !LoadWordList()) return;
  SetClassWord(App.MainWnd, GCW_HBRBACKGROUND, HBRUSH(GetStockObject(BLACK_BRUSH)).value);
  StartSessionTimer();
  MainWindow.RememberedWidth = 0;
  ShowBorder();
  StartSessionClock();
  if (!LoadUserStatistics()) return;  // a damaged statistics file has been reported
  SetUserMenus();
  SetControlState(ControlNone);
  ShowActivity();
  LayoutActivity();
}

void CloseWorkspace() {
  EndActivity();
  StopSessionTimer();
  HideStatsWindow();
  HideColorsWindow();  // its choices belong to the user being closed
  ResetProgressSession();
  HideActivity();
  ClearOptionChecks();
  SetNoUserMenus();
  SetWindowText(App.MainWnd, ProgramTitle);
  Modes.Activity = ActivityNoUser;
  Modes.ViewMode = ViewNothing;
  SetControlState(ControlNone);
}

// ---- Commands ----------------------------------------------------------------------------

namespace {

// A run of ids served by one handler; each gets its id minus `offset` as its argument.
struct CommandRun {
  int16_t first, last;
  CommandFn handler;
  int16_t offset;
};

const CommandRun MenuCommands[] = {
    {IdStats, IdStats, OnToggleStats, IdStats},
    {IdKeyboard, IdKeyboard, OnToggleKeyboard, IdKeyboard},
    {IdTextSmall, IdTextSmall + TextSizeCount - 1, OnTextSize, IdTextSmall},
    {IdSound, IdSound, OnToggleSound, 0},
    {IdColors, IdColors, OpenColorsWindow, IdColors},
    {IdQwerty, IdWorkman, OnLayout, IdQwerty},
    {IdInactiveOff, IdInactiveOff + InactiveItemCount - 1, OnInactivity, IdInactiveOff},
    {IdFrustrationOff, IdFrustrationOff + FrustrationItemCount - 1, OnFrustration,
     IdFrustrationOff},
    {IdSchemeClassic, IdSchemeClassic + SchemeCount - 1, OnColorScheme, IdSchemeClassic},
    {IdSpeak, IdSpeak, OnToggleSpeak, IdSpeak},
    {IdLessonBase + 1, IdLessonBase + ItemsPerKind, StartLesson, IdLessonBase},
    {IdTestBase + 1, IdTestBase + ItemsPerKind, StartLesson, IdLessonBase},
    {IdProgressBase, IdProgressEnd, ShowProgressView, IdProgressBase},
    {IdGame, IdGame, StartGallery, IdGame},
    {IdHallOfFame, IdHallOfFame, ShowHallOfFame, IdHallOfFame},
    {IdPause, IdCancel, OnControlCommand, 0},
    {IdZoom100, IdZoom300, OnZoom, IdZoom100},
};

void WriteAfterToggle(int16_t id, int16_t& option) {
  option = option == 1 ? 0 : 1;
  SetItemCheck(id, option == 1);
  WriteUserOpts();
}

}  // namespace

void RegisterMenuCommands() {
  for (const CommandRun& run : MenuCommands) {
    for (int16_t id = run.first; id <= run.last; ++id) {
      AddCommand(id, run.handler, id - run.offset);
    }
  }
}

// The bands belong to the workspace: switched on during the progress view or the game they
// appear when the workspace comes back, not over the activity's own window.
void OnToggleStats(int16_t) {
  WriteAfterToggle(IdStats, User.ShowStats);
  if (User.ShowStats == 0) {
    HideStatsWindow();
  } else if (InWorkspaceActivity()) {
    ShowStatsWindow();
  }
  LayoutActivity();
  RepaintActivity();
}

void OnToggleKeyboard(int16_t) {
  WriteAfterToggle(IdKeyboard, User.ShowKeyboard);
  if (User.ShowKeyboard == 0) {
    HideKeyboardWindow();
  } else if (InWorkspaceActivity()) {
    ShowKeyboardWindow();
  }
  LayoutActivity();
  RepaintActivity();
}

void OnToggleSound(int16_t) { WriteAfterToggle(IdSound, User.SoundOn); }

void OnTextSize(int16_t size) {
  if (size == User.TextSize) return;
  SetGroupCheck(IdTextSmall, User.TextSize, TextSizeCount, false);
  SetGroupCheck(IdTextSmall, size, TextSizeCount, true);
  User.TextSize = size;
  WriteUserFont();
  LayOutLessonText();
  RepaintTypingWindow();
}

void OnFrustration(int16_t index) {
  if (index == User.FrustrationIndex) return;
  SetGroupCheck(IdFrustrationOff, User.FrustrationIndex, FrustrationItemCount, false);
  SetGroupCheck(IdFrustrationOff, index, FrustrationItemCount, true);
  User.FrustrationIndex = index;
  WriteUserMaxs();
}

void OnInactivity(int16_t index) {
  if (index == User.InactiveIndex) return;
  SetGroupCheck(IdInactiveOff, User.InactiveIndex, InactiveItemCount, false);
  SetGroupCheck(IdInactiveOff, index, InactiveItemCount, true);
  User.InactiveIndex = index;
  WriteUserMaxs();
}
