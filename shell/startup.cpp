// The entry point: the checks that decide whether the program may run, the order in which
// everything comes into being, the message loop, and the orderly shut-down.

#include "shell/startup.h"
#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "display/colors_window.h"
#include "display/keyboard.h"
#include "draw/draw.h"
#include "drill/weak_keys_drill.h"
#include "gallery/gallery.h"
#include "gallery/hall_of_fame.h"
#include "history/history_export.h"
#include "history/history_window.h"
#include "progress/help_about.h"
#include "progress/progress_window.h"
#include "resources/resources.h"
#include "session/keystroke.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/workspace.h"
#include "shell/zoom.h"
#include "users/user_profiles.h"

namespace {

void ReadWinVersion() {
  static bool done = false;
  if (done) return;
  done = true;
  WORD version = LOWORD(GetVersion());
  App.WinMajor = LOBYTE(version);
  App.WinMinor = HIBYTE(version);
}

void RegisterWindowClass(LPCSTR name, int brush, HICON icon) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WNDPROC;
  wc.hInstance = App.AppInstance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.hbrBackground = HBRUSH(GetStockObject(brush));
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void OnExitCommand(int16_t) { DestroyWindow(App.MainWnd); }

LRESULT OnMainCreate(HWND window, UINT, WPARAM, LPARAM) {
  App.MainWnd = window;
  AddMsgHandler(window, WM_PAINT, PaintMain);
  AddMsgHandler(window, WM_SIZE, OnMainSize);
  AddMsgHandler(window, WM_MOVE, OnMainMove);
  AddCommand(IdExit, OnExitCommand, 0);
  AddCommand(IdHelp, ShowHelpIndex, 0);
  AddCommand(IdAbout, ShowAboutBox, 0);
  return 0;
}

// A saved box the window can open in: at least partly on the screen, no smaller than a
// window can be made, and with a width and height that 16 bits hold. A damaged file can
// give any other box, and a window made from it could never be seen or used.
bool WindowBoxUsable(const RECT& box) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  return width >= GetSystemMetrics(SM_CXMINTRACK) && height >= GetSystemMetrics(SM_CYMINTRACK) &&
         width <= INT16_MAX && height <= INT16_MAX && box.right > 0 && box.bottom > 0 &&
         box.left < GetSystemMetrics(SM_CXSCREEN) && box.top < GetSystemMetrics(SM_CYSCREEN);
}

// The main window from the saved box; a box saved maximised opens maximised.
void CreateMainWindow() {
  ReadWindowBox();
  if (!WindowBoxUsable(User.WindowBox)) User.WindowBox = DefaultWindowBox;
  Windows.PrevShowState = User.ShowState;
  DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  if (User.ShowState == SIZE_MAXIMIZED) style |= WS_MAXIMIZE;
  App.MainMenu = LoadMenu(App.AppInstance, TypingMenu.name);
  const WindowCreateRec MainCreateRec{
      MainClassName,
      ProgramTitle,
      style,
      User.WindowBox.left,
      User.WindowBox.top,
      static_cast<int16_t>(User.WindowBox.right - User.WindowBox.left),
      static_cast<int16_t>(User.WindowBox.bottom - User.WindowBox.top),
      HWND(),
      App.MainMenu,
      App.AppInstance,
      nullptr};
  CreateHookedWindow(MainCreateRec, OnMainCreate);
}

// Every module creates its window or state once, hidden, in this order: the logo, the user
// profiles, the menu commands, the statistics window, the border with the typing window,
// the keyboard, the progress window, the game, the Hall of Fame, the colours window, then
// the weak-keys drill. The
// border takes its minimum width from the statistics window, so that one comes first.
void CreateModules() {
  CreateLogoWindow();
  InitUserProfiles();
  RegisterMenuCommands();
  SetControlState(ControlNone);
  CreateStatsWindow();
  CreateBorderWindow();
  CreateKeyboardWindow();
  CreateProgressWindow();
  CreateHistoryWindow();
  CreateGalleryWindow();
  InitHallOfFame();
  EnableMenuItem(App.MainMenu, IdAbout, MF_BYCOMMAND | MF_ENABLED);
  CreateColorsWindow();
  RegisterDrillCommand();
  RegisterLessonReport();
}

}  // namespace

int StartProgram(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  ClearMsgHandlers();
  ClearCommands();
  SetFontsByVersion();
  return InitProgram(instance, prevInstance, cmdLine, cmdShow);
}

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  if (cmdLine && *cmdLine && CommandLineZoom(cmdLine) == 0) {
    return RunCommandLineJob(instance, cmdLine);
  }
  ReadWinVersion();
  if (!StartProgram(instance, prevInstance, cmdLine, cmdShow)) return 0;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  ShutdownProgram();
  return msg.wParam;
}

BOOL CheckWinVersion() {
  if (App.WinMajor < 3) {
    MessageBox(HWND(), "This program requires Microsoft Windows Version 3.0 or greater", "ERROR",
               MB_OK | MB_ICONHAND);
    return 0;
  }
  if (App.WinMajor > 3) {
    MessageBox(HWND(),
               "This program has not been tested with Versions of Microsoft Windows Greater "
               "Than 3.1\nProceed with Caution",
               "WARNING", MB_OK | MB_ICONASTERISK);
    return 1;
  }
  if (App.WinMinor == 0 || App.WinMinor == 10) return 1;
  MessageBox(HWND(), "This program has detected an unknown Version of Microsoft Windows", "ERROR",
             MB_OK | MB_ICONHAND);
  return 0;
}

// Later versions, where the program goes on after its warning, take the cell sizes of 3.10,
// the newest it knows.
void SetFontsByVersion() {
  const TextFontCell* cells = nullptr;
  if (App.WinMajor == 3 && App.WinMinor == 0) cells = TextCellsVersion30;
  if ((App.WinMajor == 3 && App.WinMinor == 10) || App.WinMajor > 3) cells = TextCellsVersion310;
  if (!cells) return;
  for (int i = 0; i < TextFontCount; ++i) {
    DrawState.FontTable[FontCourierSmall + i].height = cells[i].height;
    DrawState.FontTable[FontCourierSmall + i].charWidth = cells[i].width;
  }
}

BOOL InitProgram(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int) {
  if (!CheckWinVersion()) return 0;
  if (prevInstance) {
    MessageBox(HWND(), "Only one copy of Zembra for Windows may be run", ProgramTitle,
               MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  App.AppInstance = instance;
  App.PictureLib = LoadLibrary("zempix.dll");
  FormSettingsPath();
  RegisterWindowClass(MainClassName, BLACK_BRUSH, LoadIcon(App.AppInstance, TypingIcon.name));
  RegisterWindowClass(BlackSibClassName, BLACK_BRUSH, HICON());
  RegisterWindowClass(LtGraySibClassName, LTGRAY_BRUSH, HICON());
  RegisterModeHandlers();
  CreateMainWindow();
  CreateModules();
  SetNoUserMenus();
  ApplyStartZoom(cmdLine);
  ShowWindow(App.MainWnd, SW_SHOW);
  UpdateWindow(App.MainWnd);
  RepaintView();
  OpenView(ViewLogo);
  return 1;
}

// Runs after the loop, when every window is gone: the window box, then the picture library.
// User settings were written as they changed.
void ShutdownProgram() {
  WriteWindowBox();
  FreeLibrary(App.PictureLib);
}
