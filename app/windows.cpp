// The child windows' creation record and the main window's shared state.

#include "app/windows.h"

#include "app/app_state.h"

WindowsRec Windows;

WindowCreateRec ChildRecord(LPCSTR className, LPCSTR name, HWND parent) {
  return WindowCreateRec{className, name,    WS_CHILD | WS_DISABLED, 0,      0, 0, 0,
                         parent,    HMENU(), App.AppInstance,        nullptr};
}
