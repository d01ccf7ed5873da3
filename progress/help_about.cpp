#include "progress/help_about.h"

#include "app/app_state.h"
#include "app/modal_dialog.h"
#include "resources/about_dialog_ids.h"
#include "resources/resources.h"

void ShowHelpIndex(int16_t) { WinHelp(App.MainWnd, "zembrapp.hlp", HELP_INDEX, 3); }

void ShowAboutBox(int16_t) { RunModalDialog(AboutDialog.name, PRCSABOTDLGMSG); }

BOOL PRCSABOTDLGMSG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && wParam == AboutOk) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}
