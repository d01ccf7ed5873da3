// The "Printing" dialog "PrintDlgBox", in dialog units, in the system font: a line of text
// and the Cancel button of a running print job.

#include "resources/printing_dialog_ids.h"
#include "resources/resources.h"

namespace {

const DialogItemTemplate Items[] = {
    {"STATIC", SS_CENTER | WS_VISIBLE, 4, 6, 120, 12, PrintingMessage,
     "Printing your report now..."},
    {"BUTTON", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 44, 22, 32, 14, PrintingCancel,
     "Cancel"},
};

}  // namespace

const DialogTemplate PrintDialog = {
    "PrintDlgBox",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    40,
    40,
    120,
    40,
    "Printing",
    nullptr,
    0,
    Items,
    sizeof Items / sizeof Items[0],
};
