// Modal dialogs through a procedure instance of their own.

#include "app/modal_dialog.h"

int16_t RunModalDialog(LPCSTR templateName, DLGPROC procedure) {
  FARPROC instance = MakeProc(procedure);
  const int16_t result =
      DialogBox(App.AppInstance, templateName, App.MainWnd, reinterpret_cast<DLGPROC>(instance));
  FreeProcInstance(instance);
  return result;
}
