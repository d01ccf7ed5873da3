#include "progress/help_about.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/modal_dialog.h"
#include "display/colors_window.h"
#include "print/print_job.h"
#include "progress/progress_window.h"
#include "resources/about_dialog_ids.h"
#include "resources/resources.h"

namespace {

constexpr LPCSTR HelpFile = "zembrapp.hlp";
constexpr int16_t CaptionSize = 80;

// Dialogs and boxes by their captions.
struct CaptionTopic {
  LPCSTR caption;
  DWORD context;
};
const CaptionTopic CaptionTopics[] = {
    {SummaryDialog.caption, HelpLessons},
    {UserNewDialog.caption, HelpGettingStarted},
    {UserOpenDialog.caption, HelpUsers},
    {UserUpdateDialog.caption, HelpUsers},
    {UserDeleteDialog.caption, HelpUsers},
    {HallOfFameEntryDialog.caption, HelpHallOfFame},
    {HallOfFameDisplayDialog.caption, HelpHallOfFame},
    {CertificateCaption, HelpCertificate},
};

// What the main window shows, by the activity.
DWORD ActivityTopic() {
  switch (Modes.Activity) {
    case ActivityNoUser: return HelpGettingStarted;
    case ActivityLesson: return HelpTyping;
    case ActivityProgress: return HelpProgress;
    case ActivityGame: return HelpGame;
    case ActivityHallOfFame: return HelpHallOfFame;
    case ActivityHistory: return HelpHistory;
    default: return 0;
  }
}

}  // namespace

void ShowHelpIndex(int16_t) { WinHelp(App.MainWnd, HelpFile, HELP_INDEX, 3); }

DWORD HelpTopicFor(HWND front) {
  if (front && front == Printing.PrintDialogWindow) return HelpPrinting;
  if (front && front == ColorsWindow.window) return HelpColors;
  if (front && front != App.MainWnd) {
    char caption[CaptionSize];
    GetWindowText(front, caption, CaptionSize);
    for (const CaptionTopic& t : CaptionTopics)
      if (std::strcmp(caption, t.caption) == 0) return t.context;
  }
  return ActivityTopic();
}

LRESULT ShowHelpForFront(HWND, UINT, WPARAM front, LPARAM) {
  DWORD topic = HelpTopicFor(HWND(static_cast<uint16_t>(front)));
  if (topic) WinHelp(App.MainWnd, HelpFile, HELP_CONTEXT, topic);
  else ShowHelpIndex(0);
  return 0;
}

void ShowAboutBox(int16_t) { RunModalDialog(AboutDialog.name, PRCSABOTDLGMSG); }

BOOL PRCSABOTDLGMSG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && wParam == AboutOk) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}
