// Mode control: the three mode variables and, for each change of them, the menu bar, the
// title, the session timer and the workspace windows; the Options and Control handlers.

#include "shell/menus.h"

#include "display/colors_window.h"
#include "display/keyboard.h"
#include "display/typing_window.h"
#include "gallery/gallery.h"
#include "gallery/hall_of_fame.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "session/keystroke.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/app_state.h"
#include "shell/dispatch.h"
#include "shell/error_report.h"
#include "shell/main_window.h"
#include "users/user_profiles.h"

// Switches the program between no user, the workspace and the activities within it. OpenWorkspace
// closes the view in place, loads the user's options and data, then sets the menus and places the
// windows. CloseWorkspace undoes this in an order that matters, since the hiding steps still read
// the activity and option flags that later steps reset. Show, hide, layout and repaint requests go
// to the window of the current activity, with idle and lesson sharing the border and bands.
// RegisterMenuCommands puts the menu handlers into the command table. Most option handlers update
// the check mark and the value in memory before saving it.
int16_t ViewMode;
int16_t Activity;
// Change this through SetControlState, so that the Pause, Resume and Cancel items follow the new
// state.
int16_t ControlState;

namespace {

constexpr int16_t ItemsPerKind = LessonsPerKind;
// Sizes 0 to 2 stand for the ids IdTextSmall to IdTextSmall + 2, so the three ids must stay
// consecutive.
constexpr int16_t TextSizeCount = 3;
// SetGroupCheck finds the layout's item as IdQwerty + KbdLayout, so IdDvorak must be IdQwerty + 1.
constexpr int16_t LayoutCount = 2;
// The Frustration and Inactive items stand in the order of their limit tables.
constexpr int16_t FrustrationItemCount = FrustrationLimitCount;
constexpr int16_t InactiveItemCount = InactivityLimitCount;

// Both ends are included, and every id numbered between them is changed, so an id added inside a
// range is grayed or enabled with it.
void SetRangeGray(int16_t first, int16_t last, bool gray) {
  for (int16_t id = first; id <= last; ++id) SetItemGray(id, gray);
}

void SetItemCheck(int16_t id, bool checked) {
  CheckMenuItem(MainMenu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The item `base + index` of a group of `count` radio-like items. A stored index outside
// the group has no item and checks nothing.
void SetGroupCheck(int16_t base, int16_t index, int16_t count, bool checked) {
  if (index >= 0 && index < count) SetItemCheck(base + index, checked);
}

// The id is given twice: first to find the item, then as the id of the replaced item, so that its
// command still reaches the same handler.
void SetItemText(int16_t id, LPCSTR text) {
  ModifyMenu(MainMenu, id, MF_BYCOMMAND | MF_STRING, id, text);
}

}  // namespace

// ---- Menu states -------------------------------------------------------------------------

void SetItemGray(int16_t id, bool gray) {
  EnableMenuItem(MainMenu, id, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
}

void SetControlState(int16_t state) {
  ControlState = state;
  UpdateControlMenu();
}

void UpdateControlMenu() {
  bool pause = ControlState == ControlRunning;
  bool resume = ControlState == ControlPaused;
  // This is a range test: any state numbered from ControlRunning to ControlPaused can be
  // cancelled, so the order of the constants' values matters.
  bool cancel = ControlState >= ControlRunning && ControlState <= ControlPaused;
  SetItemGray(IdPause, !pause);
  SetItemGray(IdResume, !resume);
  SetItemGray(IdCancel, !cancel);
}

void SetNoUserMenus(int16_t retitle, int16_t titles) {
  SetFileMenuNoUser();
  EnableOptionsMenu(GrayItems);
  GrayActivityItems(retitle, titles);
  EnableGamesMenu(GrayItems);
  SetItemGray(IdUpdateUser, true);
}

void SetUserMenus(int16_t retitle, int16_t titles) {
  SetFileMenuUserOpen();
  EnableOptionsMenu(EnableItems);
  EnableActivityItems(retitle, titles);
  EnableGamesMenu(EnableItems);
  SetItemGray(IdUpdateUser, false);
}

// Retitling must come first: replacing an item's text enables it, which would undo the graying
// below.
void GrayActivityItems(int16_t retitle, int16_t titles) {
  if (retitle == Retitle) SetItemTitles(titles);
  EnableLessonItems(GrayItems);
  EnableTestItems(GrayItems);
  ApplyProgressMenu(GrayItems);
  SetItemGray(IdUpdateUser, true);
}

void EnableActivityItems(int16_t retitle, int16_t titles) {
  if (retitle == Retitle) SetItemTitles(titles);
  EnableLessonItems(EnableItems);
  EnableTestItems(EnableItems);
  ApplyProgressMenu(EnableItems);
  SetItemGray(IdUpdateUser, false);
}

// Renaming an item leaves it enabled and unchecked; the callers set the enabling after.
void SetItemTitles(int16_t titles) {
  char text[LessonTitleSize + 1];
  for (int16_t n = 1; n <= ItemsPerKind; ++n) {
    // LevelTitles takes the texts from the lesson data, where kind 0 is a lesson and kind 1 a
    // test. The progress items carry the same texts as the tests in both modes.
    if (titles == LevelTitles) {
      SetItemText(IdLessonBase + n, GetLessonTitle(0, n));
      LPCSTR testTitle = GetLessonTitle(1, n);
      SetItemText(IdTestBase + n, testTitle);
      SetItemText(IdProgressBase + n, testTitle);
    } else {
      // The number is padded to two places: 3 gives two spaces before the digit, 12 gives one
      // space before the number.
      wsprintf(text, "Lesson %2i", n);
      SetItemText(IdLessonBase + n, text);
      wsprintf(text, "Test %2i", n);
      SetItemText(IdTestBase + n, text);
      SetItemText(IdProgressBase + n, text);
    }
  }
}

void EnableGamesMenu(int16_t gray) {
  SetItemGray(IdGame, gray == GrayItems);
  // The hall of fame also needs at least one entry: with EnableItems and HofCount 0 the game is
  // enabled and this item stays gray. HofCount is read only here, so this must run again for the
  // item to follow a change.
  SetItemGray(IdHallOfFame, !(gray == EnableItems && HofCount > 0));
}

void EnableOptionsMenu(int16_t gray) {
  SetRangeGray(IdStats, IdKeyboard, gray == GrayItems);
  SetRangeGray(IdTextSmall, IdDvorak, gray == GrayItems);
  SetRangeGray(IdInactiveOff, IdInactiveOff + InactiveItemCount - 1, gray == GrayItems);
  SetRangeGray(IdFrustrationOff, IdFrustrationOff + FrustrationItemCount - 1, gray == GrayItems);
}

void EnableLessonItems(int16_t gray) {
  // Lesson numbers start at 1, so the base id itself is left out of the range.
  SetRangeGray(IdLessonBase + 1, IdLessonBase + ItemsPerKind, gray == GrayItems);
}

void EnableTestItems(int16_t gray) {
  SetRangeGray(IdTestBase + 1, IdTestBase + ItemsPerKind, gray == GrayItems);
}

// Each read writes a missing key back from the values in memory.
void ApplyOptionChecks() {
  // Each read comes before the checks that show its values. The group calls here only set a check
  // and never remove one, so an earlier user's marks must already have been cleared by
  // ClearOptionChecks.
  ReadUserOpts();
  SetItemCheck(IdStats, ShowStats == 1);
  SetItemCheck(IdKeyboard, ShowKeyboard == 1);
  SetItemCheck(IdSound, SoundOn == 1);
  SetGroupCheck(IdQwerty, KbdLayout, LayoutCount, true);
  ReadUserFont();
  SetGroupCheck(IdTextSmall, TextSize, TextSizeCount, true);
  ReadUserMaxs();
  SetGroupCheck(IdFrustrationOff, FrustrationIndex, FrustrationItemCount, true);
  SetGroupCheck(IdInactiveOff, InactiveIndex, InactiveItemCount, true);
}

// The file keeps the user's options; the text size and the two limits stay in memory for
// a user created next.
void ClearOptionChecks() {
  SetItemCheck(IdStats, false);
  SetItemCheck(IdKeyboard, false);
  SetItemCheck(IdQwerty, false);
  SetItemCheck(IdDvorak, false);
  SetGroupCheck(IdTextSmall, TextSize, TextSizeCount, false);
  SetItemCheck(IdSound, false);
  ShowStats = 0;
  ShowKeyboard = 0;
  KbdLayout = 0;
  SoundOn = 0;
  SetGroupCheck(IdFrustrationOff, FrustrationIndex, FrustrationItemCount, false);
  SetGroupCheck(IdInactiveOff, InactiveIndex, InactiveItemCount, false);
}

void SetUserTitle() {
  char title[100];
  wsprintf(title, "Zembra for Windows - %s", UserName);
  SetWindowText(MainWnd, title);
}

// ---- Workspace and activities ------------------------------------------------------------

// The user record has just been read.
void OpenWorkspace() {
  // With another user's workspace still open, this runs CloseWorkspace, which clears that user's
  // check marks and options before the new ones are read.
  CloseView();
  // Set before anything is loaded, so that after an early return below CloseView still finds a
  // workspace to close.
  ViewMode = ViewWorkspace;
  Activity = ActivityIdle;
  SetUserTitle();
  ReadUserColors();
  ApplyOptionChecks();
  // A damaged lesson data file has ended the program with its one report: nothing more.
  if (!LoadLessonIndex() || !LoadWordList()) return;
  SetClassWord(MainWnd, GCW_HBRBACKGROUND, HBRUSH(GetStockObject(BLACK_BRUSH)).value);
  StartSessionTimer();
  // A width left from the previous user could equal the new one and suppress the text layout. With
  // 0, CheckTextWidth, reached through LayoutActivity below, lays the text out for a border wider
  // than its minimum.
  RememberedWidth = 0;
  ShowBorder();
  StartSessionClock();
  if (!LoadUserStatistics()) return;  // a damaged statistics file has been reported
  SetUserMenus(Retitle, LevelTitles);
  SetControlState(ControlNone);
  ShowActivity();
  LayoutActivity();
}

void CloseWorkspace() {
  EndActivity();
  StopSessionTimer();
  // Hidden here without a condition, because HideActivity leaves the bands alone during the
  // progress view, the game and the hall of fame.
  HideStatsWindow();
  HideColorsWindow();  // its choices belong to the user being closed
  ResetProgressSession();
  // Must run before ClearOptionChecks sets ShowStats and ShowKeyboard to 0, and before Activity
  // changes: HideActivity uses all three to decide what to hide.
  HideActivity();
  ClearOptionChecks();
  SetNoUserMenus(Retitle, NumberedTitles);
  SetWindowText(MainWnd, ProgramTitle);
  Activity = ActivityNoUser;
  ViewMode = ViewNothing;
  SetControlState(ControlNone);
}

// HideLogo and CloseWorkspace both leave ViewMode at ViewNothing, so at most one of them runs, and
// a call with no view open does nothing.
void CloseView() {
  if (ViewMode == ViewLogo) HideLogo();
  if (ViewMode == ViewWorkspace) CloseWorkspace();
}

void EndActivity() {
  if (Activity == ActivityLesson) EndLesson();
  if (Activity == ActivityProgress) CloseProgressView(0);
  if (Activity == ActivityGame) EndGallery();
  if (Activity == ActivityHallOfFame) EndHallOfFameDisplay();
  SetControlState(ControlNone);
}

void StartSessionTimer() {
  // The handler is registered before the timer starts, so that the first tick finds it. If no
  // timer is available, the user is told and the workspace opens without ticks.
  AddMsgHandler(MainWnd, WM_TIMER, OnSessionTimer);
  if (!SetTimer(MainWnd, SessionTimerId, SessionTimerMs, nullptr)) {
    ShowFmtMessage("StrtSessTimr", "No Window Timers are available");
  }
}

void StopSessionTimer() {
  // KillTimer does not take back a WM_TIMER already in the queue; with the handler removed as
  // well, such a late tick no longer reaches SessionTick.
  KillTimer(MainWnd, SessionTimerId);
  RemoveMsgHandler(MainWnd, WM_TIMER);
}

// The timer id in wParam is not checked, so a second timer on the main window would advance the
// session too.
LRESULT OnSessionTimer(HWND, UINT, WPARAM, LPARAM) {
  SessionTick();
  return 0;
}

namespace {
// True for the two activities that use the border and the bands; the progress view and the game
// have windows of their own.
bool InWorkspaceActivity() { return Activity == ActivityIdle || Activity == ActivityLesson; }
}  // namespace

void ShowActivity() {
  if (Activity == ActivityProgress) ShowProgressWindow();
  if (Activity == ActivityGame) ShowGalleryWindow();
  if (!InWorkspaceActivity()) return;
  ShowBorder();
  if (ShowStats == 1) ShowStatsWindow();
  if (ShowKeyboard == 1) ShowKeyboardWindow();
}

// ShowStats and ShowKeyboard must still hold the values the bands were shown with, or a visible
// band is skipped.
void HideActivity() {
  if (Activity == ActivityProgress) HideProgressWindow();
  if (Activity == ActivityGame) HideGalleryWindow();
  if (!InWorkspaceActivity()) return;
  HideBorder();
  if (ShowStats == 1) HideStatsWindow();
  if (ShowKeyboard == 1) HideKeyboardWindow();
}

// A band without room is moved to (-1, -1, 0, 0), the keyboard's as the statistics', so
// that a keyboard left where it was never covers the border.
void LayoutActivity() {
  if (Activity == ActivityProgress) PlaceProgressWindow();
  if (Activity == ActivityGame) SizeGalleryWindow();
  if (!InWorkspaceActivity()) return;
  // The bands are computed first, since CheckTextWidth and the moves below read them. For example,
  // with statistics off, the keyboard on and a client bottom of 180, the height is 181; 139 + 60
  // does not fit, so the keyboard gets 181 - 60 = 121 pixels at y 60 and the border keeps 60.
  LayoutWorkspace();
  CheckTextWidth();
  PlaceStatsWindow(StatsBand.x, StatsBand.y, StatsBand.width, StatsBand.height);
  PlaceKeyboardWindow(KeyboardBand.x, KeyboardBand.y, KeyboardBand.width, KeyboardBand.height);
  MoveWindow(BorderWnd, BorderBand.x, BorderBand.y, BorderBand.width, BorderBand.height, TRUE);
  if (Activity == ActivityLesson) PlaceTypingWindow();
}

void RepaintActivity() {
  if (Activity == ActivityProgress) RepaintProgressWindow();
  if (Activity == ActivityGame) RepaintGalleryWindow();
  if (!InWorkspaceActivity()) return;
  if (ShowStats == 1) RepaintStatsWindow();
  if (ShowKeyboard == 1) RepaintKeyboardWindow();
  RepaintBorder();
}

// ---- Commands ----------------------------------------------------------------------------

namespace {

// A run of ids served by one handler; each gets its id minus `offset` as its argument.
struct CommandRun {
  int16_t first, last;
  CommandFn handler;
  int16_t offset;
};

// Tests subtract the lesson base, not their own, so StartLesson tells test n from lesson n by the
// argument IdTestBase - IdLessonBase + n. The progress run includes its base id, which gives
// argument 0. Pause to Cancel have offset 0 because OnControlCommand compares whole ids.
const CommandRun MenuCommands[] = {
    {IdStats, IdStats, OnToggleStats, IdStats},
    {IdKeyboard, IdKeyboard, OnToggleKeyboard, IdKeyboard},
    {IdTextSmall, IdTextSmall + TextSizeCount - 1, OnTextSize, IdTextSmall},
    {IdSound, IdSound, OnToggleSound, 0},
    {IdColors, IdColors, OpenColorsWindow, IdColors},
    {IdQwerty, IdDvorak, OnLayout, IdQwerty},
    {IdInactiveOff, IdInactiveOff + InactiveItemCount - 1, OnInactivity, IdInactiveOff},
    {IdFrustrationOff, IdFrustrationOff + FrustrationItemCount - 1, OnFrustration,
     IdFrustrationOff},
    {IdLessonBase + 1, IdLessonBase + ItemsPerKind, StartLesson, IdLessonBase},
    {IdTestBase + 1, IdTestBase + ItemsPerKind, StartLesson, IdLessonBase},
    {IdProgressBase, IdProgressEnd, ShowProgressView, IdProgressBase},
    {IdGame, IdGame, StartGallery, IdGame},
    {IdHallOfFame, IdHallOfFame, ShowHallOfFame, IdHallOfFame},
    {IdPause, IdCancel, OnControlCommand, 0},
};

// Any value other than 1 counts as off and becomes 1. The option is changed through the reference
// before WriteUserOpts, so that the new value is in memory when the options are saved.
void WriteAfterToggle(int16_t id, int16_t& option) {
  option = option == 1 ? 0 : 1;
  SetItemCheck(id, option == 1);
  WriteUserOpts();
}

}  // namespace

// Together with the commands registered elsewhere, the runs must fit the 125 slots of the command
// table, which refuses entries once full.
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
  WriteAfterToggle(IdStats, ShowStats);
  if (ShowStats == 0) {
    HideStatsWindow();
  } else if (InWorkspaceActivity()) {
    ShowStatsWindow();
  }
  // The border and keyboard bands depend on whether the statistics band is on, so all are placed
  // again. In the progress view or the game, only that activity's window is placed and repainted.
  LayoutActivity();
  RepaintActivity();
}

void OnToggleKeyboard(int16_t) {
  WriteAfterToggle(IdKeyboard, ShowKeyboard);
  if (ShowKeyboard == 0) {
    HideKeyboardWindow();
  } else if (InWorkspaceActivity()) {
    ShowKeyboardWindow();
  }
  LayoutActivity();
  RepaintActivity();
}

void OnToggleSound(int16_t) { WriteAfterToggle(IdSound, SoundOn); }

void OnTextSize(int16_t size) {
  if (size == TextSize) return;
  // The old check is removed while TextSize still holds the old index; once it is overwritten, the
  // old item can no longer be found.
  SetGroupCheck(IdTextSmall, TextSize, TextSizeCount, false);
  SetGroupCheck(IdTextSmall, size, TextSizeCount, true);
  TextSize = size;
  WriteUserFont();
  // Called directly, because CheckTextWidth reacts only to a changed border width and would miss a
  // new text size.
  LayOutLessonText();
  RepaintTypingWindow();
}

void OnLayout(int16_t layout) {
  if (layout == KbdLayout) return;
  KbdLayout = layout;
  SetItemCheck(IdQwerty, layout == 0);
  SetItemCheck(IdDvorak, layout == 1);
  WriteUserOpts();
  // A new layout changes what the keyboard shows but not its size, so a repaint is enough.
  if (ShowKeyboard == 1) RepaintKeyboardWindow();
}

void OnFrustration(int16_t index) {
  if (index == FrustrationIndex) return;
  // A stored index outside the group has no item to uncheck, so choosing a valid item also
  // recovers from such a value.
  SetGroupCheck(IdFrustrationOff, FrustrationIndex, FrustrationItemCount, false);
  SetGroupCheck(IdFrustrationOff, index, FrustrationItemCount, true);
  FrustrationIndex = index;
  WriteUserMaxs();
}

void OnInactivity(int16_t index) {
  if (index == InactiveIndex) return;
  SetGroupCheck(IdInactiveOff, InactiveIndex, InactiveItemCount, false);
  SetGroupCheck(IdInactiveOff, index, InactiveItemCount, true);
  InactiveIndex = index;
  WriteUserMaxs();
}

void OnControlCommand(int16_t id) {
  if (id == IdPause) {
    // Only a lesson has typing to pause; for other activities just the control state and its menu
    // items change.
    if (Activity == ActivityLesson) PauseTyping();
    SetControlState(ControlPaused);
  } else if (id == IdResume) {
    if (Activity == ActivityLesson) ResumeTyping();
    SetControlState(ControlRunning);
  } else if (id == IdCancel) {
    // EndActivity sets ControlNone itself, so this branch needs no state of its own.
    EndActivity();
  }
  UpdateControlMenu();
}
