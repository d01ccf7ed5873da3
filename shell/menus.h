// Mode control: what the main window shows, what the open user is doing, the Control
// menu, and for each change of them the menu bar's states, check marks and texts, the
// title, the session timer and which child windows are shown, laid out and repainted.
// Also the handlers of the Options and Control menus.
#pragma once

#include "platform/win16.h"

enum ViewModes : int16_t {
  ViewNothing = 0,
  ViewLogo = 1,
  ViewWorkspace = 2,
};

enum Activities : int16_t {
  ActivityNoUser = 0,
  ActivityIdle = 1,
  ActivityLesson = 2,  // a lesson or test
  ActivityProgress = 3,
  ActivityGame = 4,
  ActivityHallOfFame = 5,
};

// The Control menu: 0 nothing to control, 1 lesson running, 2 cancel only, 3 paused.
enum ControlStates : int16_t {
  ControlNone = 0,
  ControlRunning = 1,
  ControlCancelOnly = 2,
  ControlPaused = 3,
};

extern int16_t ViewMode;
extern int16_t Activity;
extern int16_t ControlState;

constexpr UINT SessionTimerId = 213;
constexpr UINT SessionTimerMs = 1000;

// Command ids of the menu bar.
enum MenuIds : int16_t {
  IdNewUser = 101,
  IdOpenUser = 102,
  IdUpdateUser = 103,
  IdDeleteUser = 104,
  IdCloseUser = 105,
  IdExit = 121,
  IdStats = 201,
  IdKeyboard = 202,
  IdTextSmall = 204,  // + TextSize
  IdSound = 207,
  IdColors = 208,
  IdQwerty = 209,  // + KbdLayout
  IdDvorak = 210,
  IdFrustrationOff = 220,  // + FrustrationIndex
  IdInactiveOff = 230,     // + InactiveIndex
  IdLessonBase = 300,      // + lesson number 1 to 12
  IdTestBase = 400,        // + test number
  IdProgressBase = 500,    // "&Last Lesson"; + test number for Progress > Tests
  IdProgressEnd = 514,     // "Grand Total"
  IdGame = 601,
  IdHallOfFame = 602,
  IdPause = 660,
  IdResume = 661,
  IdCancel = 662,
  IdHelp = 701,
  IdAbout = 702,
};

// ---- Menu states -------------------------------------------------------------------------

// The arguments of the operations below: retitle says whether the lesson and test items are
// renamed first, titles which names they take, gray whether items are grayed or enabled.
constexpr int16_t KeepTitles = 0, Retitle = 1;          // retitle
constexpr int16_t NumberedTitles = 0, LevelTitles = 1;  // titles
constexpr int16_t EnableItems = 0, GrayItems = 1;       // gray

// Grays (gray true) or enables one item of the menu bar.
void SetItemGray(int16_t id, bool gray);
void SetControlState(int16_t state);
void UpdateControlMenu();
void SetNoUserMenus(int16_t retitle, int16_t titles);
void SetUserMenus(int16_t retitle, int16_t titles);
void GrayActivityItems(int16_t retitle, int16_t titles);
void EnableActivityItems(int16_t retitle, int16_t titles);
// LevelTitles: the lesson and test titles of the user's level; NumberedTitles: "Lesson  1"...
void SetItemTitles(int16_t titles);
void EnableGamesMenu(int16_t gray);
void EnableOptionsMenu(int16_t gray);
void EnableLessonItems(int16_t gray);
void EnableTestItems(int16_t gray);
void ApplyOptionChecks();
void ClearOptionChecks();
void SetUserTitle();

// ---- Workspace and activities ------------------------------------------------------------

void OpenWorkspace();
void CloseWorkspace();
void CloseView();
void EndActivity();
void StartSessionTimer();
void StopSessionTimer();
LRESULT OnSessionTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowActivity();
void HideActivity();
void LayoutActivity();
void RepaintActivity();

// ---- Commands ----------------------------------------------------------------------------

void RegisterMenuCommands();
void OnToggleStats(int16_t arg);
void OnToggleKeyboard(int16_t arg);
void OnTextSize(int16_t size);
void OnToggleSound(int16_t arg);
void OnLayout(int16_t layout);
void OnFrustration(int16_t index);
void OnInactivity(int16_t index);
void OnControlCommand(int16_t id);
