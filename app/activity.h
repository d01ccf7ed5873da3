// Mode control: what the main window shows, what the open user is doing, the Control
// menu, and for each change of them the menu bar's states and which windows are shown,
// laid out and repainted. The activities and views register their handlers here, so that
// every module can switch them without knowing the others.
#pragma once

#include "app/command_ids.h"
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
  ActivityHistory = 6,
};

// The Control menu: 0 nothing to control, 1 lesson running, 2 cancel only, 3 paused.
enum ControlStates : int16_t {
  ControlNone = 0,
  ControlRunning = 1,
  ControlCancelOnly = 2,
  ControlPaused = 3,
};

// What the main window shows, what the open user is doing, and the Control menu's state.
struct ModesRec {
  int16_t ViewMode{};
  int16_t Activity{};
  int16_t ControlState{};
};
extern ModesRec Modes;

constexpr UINT SessionTimerId = 213;  // of the main window; the game timer has 214
constexpr UINT SessionTimerMs = 1000;

// ---- Menu states -------------------------------------------------------------------------

// Grays (gray true) or enables one item of the menu bar.
void SetItemGray(int16_t id, bool gray);
void SetItemCheck(int16_t id, bool checked);
// The item `base + index` of a group of `count` radio-like items. A stored index outside
// the group has no item and checks nothing.
void SetGroupCheck(int16_t base, int16_t index, int16_t count, bool checked);
void SetItemText(int16_t id, LPCSTR text);
void SetControlState(int16_t state);
void UpdateControlMenu();
// The Lessons, Tests and Progress items, and Update on the File menu, while an activity
// runs (grayed) and after it (enabled, each Progress item by what there is to show).
void GrayActivityItems();
void EnableActivityItems();
// Enabled, Hall of Fame only with a row to show.
void EnableGamesMenu(bool enable);
void EnableOptionsMenu(bool enable);
void EnableLessonItems(bool enable);
void EnableTestItems(bool enable);

// What the menu-state calls take from the activities that own it.
struct MenuSources {
  // Enabled, each Progress item by what there is to show.
  void (*applyProgressMenu)(bool enable);
  bool (*hallOfFameHasRows)();
};
void SetMenuSources(const MenuSources& sources);

// ---- Views and activities ----------------------------------------------------------------

// What a view does when it opens, closes, is laid out and repainted. Opening closes the
// view before; every handler may be null.
struct ViewHandlers {
  void (*open)();
  void (*close)();
  void (*layout)();
  void (*repaint)();
};
void SetViewHandlers(int16_t view, const ViewHandlers& handlers);
void OpenView(int16_t view);
void CloseView();
void LayoutView();
void RepaintView();

// What an activity does when it ends, when its windows are shown, hidden, laid out and
// repainted, and on the Control menu's Pause and Resume; every handler may be null.
struct ActivityHandlers {
  void (*end)();
  void (*show)();
  void (*hide)();
  void (*layout)();
  void (*repaint)();
  void (*pause)();
  void (*resume)();
};
void SetActivityHandlers(int16_t activity, const ActivityHandlers& handlers);
void EndActivity();
void ShowActivity();
void HideActivity();
void LayoutActivity();
void RepaintActivity();

// The session timer, whose every tick runs the handler given.
void SetSessionTickHandler(void (*tick)());
void StartSessionTimer();
void StopSessionTimer();
LRESULT OnSessionTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Commands ----------------------------------------------------------------------------

void OnControlCommand(int16_t id);
