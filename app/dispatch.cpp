// The window procedure of every window of the program's classes, and the tables it routes
// through. The tables are small fixed arrays searched linearly; nothing is allocated.

#include "app/dispatch.h"

DispatchRec Dispatch;

// ---- Window-message table ----------------------------------------------------------------

namespace {
bool IsFree(const MsgHandlerSlot& slot) { return !slot.hwnd && slot.message == 0; }
}  // namespace

void ClearMsgHandlers() {
  for (MsgHandlerSlot& slot : Dispatch.MsgHandlerTable) slot = MsgHandlerSlot{};
}

BOOL AddMsgHandler(HWND window, UINT message, MsgHandlerFn handler) {
  for (MsgHandlerSlot& slot : Dispatch.MsgHandlerTable) {
    if (!IsFree(slot)) continue;
    slot = MsgHandlerSlot{window, message, handler};
    return TRUE;
  }
  return FALSE;
}

int16_t FindMsgHandler(HWND window, UINT message) {
  for (int16_t i = 0; i < MsgHandlerSlots; ++i) {
    if (Dispatch.MsgHandlerTable[i].hwnd == window &&
        Dispatch.MsgHandlerTable[i].message == message)
      return i;
  }
  return -1;
}

int16_t RemoveMsgHandler(HWND window, UINT message) {
  int16_t i = FindMsgHandler(window, message);
  if (i >= 0) Dispatch.MsgHandlerTable[i] = MsgHandlerSlot{};
  return i;
}

void RemoveWindowHandlers(HWND window) {
  for (MsgHandlerSlot& slot : Dispatch.MsgHandlerTable) {
    if (slot.hwnd == window) slot = MsgHandlerSlot{};
  }
}

// ---- Command table -----------------------------------------------------------------------

void ClearCommands() {
  for (CommandSlot& slot : Dispatch.CommandTable) slot = CommandSlot{};
}

BOOL AddCommand(int16_t id, CommandFn handler, int16_t arg) {
  for (CommandSlot& slot : Dispatch.CommandTable) {
    if (slot.id != 0) continue;
    slot = CommandSlot{id, handler, arg};
    return TRUE;
  }
  return FALSE;
}

// An id registered twice runs only its earlier entry; an unknown id does nothing.
void DispatchCommand(int16_t id) {
  for (const CommandSlot& slot : Dispatch.CommandTable) {
    if (slot.id == 0) return;
    if (slot.id == id) {
      slot.handler(slot.arg);
      return;
    }
  }
}

// ---- Window creation and the window procedure --------------------------------------------

// A window that could not be created leaves no hook pending, which the next window's
// WM_CREATE would otherwise run.
HWND CreateHookedWindow(const WindowCreateRec& r, MsgHandlerFn hook) {
  Dispatch.PendingCreateHook = hook;
  HWND window = CreateWindow(r.className, r.windowName, r.style, r.x, r.y, r.width, r.height,
                             r.parent, r.menu, r.instance, r.createParam);
  Dispatch.PendingCreateHook = nullptr;
  return window;
}

// The pending hook is cleared only after it returns, so a hook may itself create a hooked
// child: the child's WM_CREATE consumes the inner hook first.
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE && Dispatch.PendingCreateHook) {
    AddMsgHandler(window, WM_DESTROY, OnWindowDestroy);
    LRESULT result = Dispatch.PendingCreateHook(window, message, wParam, lParam);
    Dispatch.PendingCreateHook = nullptr;
    return result;
  }
  if (message == WM_COMMAND) {
    DispatchCommand(static_cast<int16_t>(wParam));
    return 0;
  }
  int16_t slot = FindMsgHandler(window, message);
  if (slot < 0) return DefWindowProc(window, message, wParam, lParam);
  // The handler is taken out of its slot before the call: it may remove its own entry.
  MsgHandlerFn handler = Dispatch.MsgHandlerTable[slot].handler;
  return handler(window, message, wParam, lParam);
}

// Every hooked window ends the message loop when it goes; all go with the main window.
LRESULT OnWindowDestroy(HWND window, UINT, WPARAM, LPARAM) {
  PostQuitMessage(0);
  RemoveWindowHandlers(window);
  return 0;
}

// ---- Dialog table ------------------------------------------------------------------------

BOOL DispatchDialogRows(const DialogRow* rows, int16_t dialogId, HWND dialog, UINT message,
                        WPARAM wParam) {
  // The terminator is tested first, so that a dialog id of -1 cannot run past it.
  for (const DialogRow* row = rows;; ++row) {
    if (row->dialogId == -1) return FALSE;
    if (row->dialogId != dialogId) continue;
    if (row->message != message) continue;
    if (row->controlId != AnyControl && static_cast<WPARAM>(row->controlId) != wParam) continue;
    if (row->handler) row->handler(dialog, message, dialogId, wParam);
    return TRUE;
  }
}
