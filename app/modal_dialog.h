// The program's dialogs run through procedure instances, as the platform asks: made for the
// call and freed after it.
#pragma once

#include "app/app_state.h"
#include "platform/win16.h"

// The procedure instance of a dialog or abort procedure, for the program's instance.
template <typename Procedure>
FARPROC MakeProc(Procedure procedure) {
  return MakeProcInstance(reinterpret_cast<FARPROC>(procedure), App.AppInstance);
}

// Runs the dialog of this template modally, owned by the main window. Its result.
int16_t RunModalDialog(LPCSTR templateName, DLGPROC procedure);
