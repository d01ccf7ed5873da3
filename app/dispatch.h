// Message, command and dialog dispatch: the one window procedure of the program's classes
// routes through three tables. Window messages go to the handler registered for the pair
// (window, message), WM_COMMAND to the command table by id alone, and a dialog's messages
// through a constant table of rows (the user dialogs' table is the user-profile module's).
#pragma once

#include "platform/win16.h"

using MsgHandlerFn = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using CommandFn = void (*)(int16_t arg);
// The handler's result is not used: a matched row always counts as handled.
using DialogHandlerFn = void (*)(HWND dialog, UINT message, int16_t dialogId, WPARAM wParam);

// The arguments of CreateWindow, in its order.
struct WindowCreateRec {
  LPCSTR className;
  LPCSTR windowName;
  DWORD style;
  int16_t x, y, width, height;
  HWND parent;
  HMENU menu;  // or a child's id
  HINSTANCE instance;
  void* createParam;
};

// ---- Window-message table ----------------------------------------------------------------

constexpr int16_t MsgHandlerSlots = 50;
// A slot is free when both window and message are 0; free slots may lie between used ones.
struct MsgHandlerSlot {
  HWND hwnd;
  UINT message;
  MsgHandlerFn handler;
};

void ClearMsgHandlers();
BOOL AddMsgHandler(HWND window, UINT message, MsgHandlerFn handler);  // 0 when full
int16_t FindMsgHandler(HWND window, UINT message);                    // slot, or -1
int16_t RemoveMsgHandler(HWND window, UINT message);                  // slot, or -1
void RemoveWindowHandlers(HWND window);

// ---- Command table -----------------------------------------------------------------------

constexpr int16_t CommandSlots = 125;
// Used slots form one run from slot 0 in registration order; the first free slot ends it.
struct CommandSlot {
  int16_t id;
  CommandFn handler;
  int16_t arg;
};

void ClearCommands();
// A full table refuses the entry (returns 0), as the window-message table does.
BOOL AddCommand(int16_t id, CommandFn handler, int16_t arg);
void DispatchCommand(int16_t id);

// ---- Window creation ---------------------------------------------------------------------

// Creates the window with the record's arguments; the hook runs on its WM_CREATE.
HWND CreateHookedWindow(const WindowCreateRec& record, MsgHandlerFn hook);

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnWindowDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Dialog table ------------------------------------------------------------------------

constexpr int16_t AnyControl = -1;  // a row's control id matching every wParam

struct DialogRow {
  int16_t dialogId;  // -1 ends the table
  UINT message;
  int16_t controlId;
  DialogHandlerFn handler;  // null: the message counts as handled and nothing runs
};
// TRUE when a row of the table matched (and its handler ran), FALSE otherwise.
BOOL DispatchDialogRows(const DialogRow* rows, int16_t dialogId, HWND dialog, UINT message,
                        WPARAM wParam);

// The window-message and command tables, and the hook the next window's WM_CREATE runs.
struct DispatchRec {
  MsgHandlerSlot MsgHandlerTable[MsgHandlerSlots]{};
  CommandSlot CommandTable[CommandSlots]{};
  MsgHandlerFn PendingCreateHook = nullptr;
};
extern DispatchRec Dispatch;
