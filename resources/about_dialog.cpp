// The About dialog "AboutDlg", in dialog units.

#include "app/app_state.h"
#include "resources/about_dialog_ids.h"
#include "resources/resources.h"

namespace {

// Lays out two centred texts and an OK button as the template behind the name AboutDlg; both texts
// span the dialog's full width of 153, so SS_CENTER puts them in its middle.
const DialogItemTemplate Items[] = {
    {"STATIC", SS_CENTER | WS_VISIBLE, 0, 7, 153, 10, AboutTitle, ProgramTitle},
    {"STATIC", SS_CENTER | WS_VISIBLE, 0, 18, 153, 9, AboutVersion, "Version " ZEM_VERSION},
    {"BUTTON", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 57, 100, 40, 14, AboutOk, "OK"},
};

}  // namespace

const DialogTemplate AboutDialog = {
    "AboutDlg",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    6,
    15,
    153,
    123,
    "About Zembra for Windows",
    "Helv",
    8,
    Items,
    sizeof Items / sizeof Items[0],
};
