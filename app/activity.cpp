// Mode control: the three mode variables and, for each change of them, the menu bar's
// states and the handlers of the views and activities; the Control menu's handler.

#include "app/activity.h"

#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/error_report.h"

ModesRec Modes;

namespace {

constexpr int16_t ViewCount = ViewWorkspace + 1;
constexpr int16_t ActivityCount = ActivityHistory + 1;

// What the views, the activities and the menu states registered.
struct RegistryRec {
  MenuSources sources{};
  ViewHandlers views[ViewCount]{};
  ActivityHandlers activities[ActivityCount]{};
  void (*sessionTick)() = nullptr;
};
RegistryRec Registry;

void SetRangeGray(int16_t first, int16_t last, bool gray) {
  for (int16_t id = first; id <= last; ++id) SetItemGray(id, gray);
}

void Run(void (*handler)()) {
  if (handler) handler();
}

const ViewHandlers& CurrentView() { return Registry.views[Modes.ViewMode]; }
const ActivityHandlers& CurrentActivity() { return Registry.activities[Modes.Activity]; }

}  // namespace

// ---- Menu states -------------------------------------------------------------------------

void SetItemGray(int16_t id, bool gray) {
  EnableMenuItem(App.MainMenu, id, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
}

void SetItemCheck(int16_t id, bool checked) {
  CheckMenuItem(App.MainMenu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void SetGroupCheck(int16_t base, int16_t index, int16_t count, bool checked) {
  if (index >= 0 && index < count) SetItemCheck(base + index, checked);
}

void SetItemText(int16_t id, LPCSTR text) {
  ModifyMenu(App.MainMenu, id, MF_BYCOMMAND | MF_STRING, id, text);
}

void SetControlState(int16_t state) {
  Modes.ControlState = state;
  UpdateControlMenu();
}

void UpdateControlMenu() {
  bool pause = Modes.ControlState == ControlRunning;
  bool resume = Modes.ControlState == ControlPaused;
  bool cancel = Modes.ControlState >= ControlRunning && Modes.ControlState <= ControlPaused;
  SetItemGray(IdPause, !pause);
  SetItemGray(IdResume, !resume);
  SetItemGray(IdCancel, !cancel);
}

void GrayActivityItems() {
  EnableLessonItems(false);
  EnableTestItems(false);
  Registry.sources.applyProgressMenu(false);
  SetItemGray(IdUpdateUser, true);
}

void EnableActivityItems() {
  EnableLessonItems(true);
  EnableTestItems(true);
  Registry.sources.applyProgressMenu(true);
  SetItemGray(IdUpdateUser, false);
}

void EnableGamesMenu(bool enable) {
  SetItemGray(IdGame, !enable);
  SetItemGray(IdHallOfFame, !(enable && Registry.sources.hallOfFameHasRows()));
}

void EnableOptionsMenu(bool enable) {
  SetRangeGray(IdStats, IdKeyboard, !enable);
  SetRangeGray(IdTextSmall, IdWorkman, !enable);
  SetRangeGray(IdInactiveOff, IdInactiveLast, !enable);
  SetRangeGray(IdFrustrationOff, IdFrustrationLast, !enable);
  SetRangeGray(IdSchemeClassic, IdSchemeColorBlindSafe, !enable);
  SetItemGray(IdSpeak, !enable);
}

void EnableLessonItems(bool enable) {
  SetRangeGray(IdLessonBase + 1, IdLessonLast, !enable);
  SetItemGray(IdWeakKeysDrill, !enable);
}

void EnableTestItems(bool enable) { SetRangeGray(IdTestBase + 1, IdTestLast, !enable); }

void SetMenuSources(const MenuSources& sources) { Registry.sources = sources; }

// ---- Views and activities ----------------------------------------------------------------

void SetViewHandlers(int16_t view, const ViewHandlers& handlers) {
  Registry.views[view] = handlers;
}

void OpenView(int16_t view) { Run(Registry.views[view].open); }

void CloseView() { Run(CurrentView().close); }

void LayoutView() { Run(CurrentView().layout); }

void RepaintView() { Run(CurrentView().repaint); }

void SetActivityHandlers(int16_t activity, const ActivityHandlers& handlers) {
  Registry.activities[activity] = handlers;
}

// An activity's end may start another one (a test's end may show the progress view), which
// then ends too: the activities are asked in turn, as the one running each time.
void EndActivity() {
  for (int16_t activity = 0; activity < ActivityCount; ++activity) {
    if (Modes.Activity == activity) Run(Registry.activities[activity].end);
  }
  SetControlState(ControlNone);
}

void ShowActivity() { Run(CurrentActivity().show); }

void HideActivity() { Run(CurrentActivity().hide); }

void LayoutActivity() { Run(CurrentActivity().layout); }

void RepaintActivity() { Run(CurrentActivity().repaint); }

void SetSessionTickHandler(void (*tick)()) { Registry.sessionTick = tick; }

void StartSessionTimer() {
  AddMsgHandler(App.MainWnd, WM_TIMER, OnSessionTimer);
  if (!SetTimer(App.MainWnd, SessionTimerId, SessionTimerMs, nullptr)) {
    ShowFmtMessage("StrtSessTimr", "No Window Timers are available");
  }
}

void StopSessionTimer() {
  KillTimer(App.MainWnd, SessionTimerId);
  RemoveMsgHandler(App.MainWnd, WM_TIMER);
}

LRESULT OnSessionTimer(HWND, UINT, WPARAM, LPARAM) {
  Run(Registry.sessionTick);
  return 0;
}

// ---- Commands ----------------------------------------------------------------------------

void OnControlCommand(int16_t id) {
  if (id == IdPause) {
    Run(CurrentActivity().pause);
    SetControlState(ControlPaused);
  } else if (id == IdResume) {
    Run(CurrentActivity().resume);
    SetControlState(ControlRunning);
  } else if (id == IdCancel) {
    EndActivity();
  }
  UpdateControlMenu();
}
