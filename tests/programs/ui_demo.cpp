// A test program of the menus, dialogs, controls and message boxes: a menu bar with nested,
// checked, grayed and right-hand menus; a dialog with every control kind; a modeless dialog;
// each kind of message box; a push button in the main window. What the person chose shows
// in the main window's title, where a script can read it.
#include <cstdio>
#include <iterator>

#include "platform/win16.h"

namespace {

// Command numbers that reach on_command. All but kPressMe come from menu items; that one is the id
// of the button in the main window, which reports its clicks through WM_COMMAND as well.
enum : UINT {
  kDialog = 101,
  kModeless = 102,
  kInfo = 111,
  kQuestion = 112,
  kExclamation = 113,
  kStop = 114,
  kPlain = 115,
  kTimerBox = 131,
  kExit = 121,
  kChecked = 201,
  kGrayed = 202,
  kOne = 211,
  kTwo = 212,
  kInside = 301,
  kAbout = 701,
  kPressMe = 900,
};

// Control ids of the dialog. The three radio buttons must stay consecutive, 11 to 13, because they
// are set and read as a range; the middle one is written as a bare 12 in the template.
enum : int16_t { kName = 10, kBeginner = 11, kAdvanced = 13, kGoal = 14, kSound = 15 };

constexpr UINT kTimerId = 5;

// The tree is written as a flat list. MF_POPUP starts a level with the entries that follow, and
// MF_END marks the last entry of its level. Thus kTimerBox ends the message boxes and the list
// goes on in File, which kExit ends. On a popup, as for Nested, MF_END means last among its
// siblings; its own items still follow. Moving an entry may mean moving the flag.
const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP, 0, "&File"},
    {0, kDialog, "&Dialog..."},
    {0, kModeless, "&Modeless..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, "Message &boxes"},
    {0, kInfo, "&Information"},
    {0, kQuestion, "&Question"},
    {0, kExclamation, "&Exclamation"},
    {0, kStop, "&Stop"},
    {0, kPlain, "&Plain"},
    {MF_END, kTimerBox, "&Timer"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, kExit, "E&xit"},
    {MF_POPUP, 0, "&Options"},
    {MF_CHECKED, kChecked, "&Checked"},
    {MF_GRAYED, kGrayed, "&Grayed"},
    {MF_POPUP | MF_END, 0, "&Nested"},
    {0, kOne, "&One"},
    {MF_END, kTwo, "&Two"},
    {MF_POPUP | MF_GRAYED, 0, "&Disabled"},
    {MF_END, kInside, "&Inside"},
    {MF_POPUP | MF_END, 0, "\b&Help"},
    {MF_END, kAbout, "&About..."},
};

const MenuTemplate kMenus[] = {{"DemoMenu", kMenuItems, int16_t(std::size(kMenuItems))}};

constexpr DWORD kTab = WS_TABSTOP;
// The order is the tab order, and WS_GROUP starts a group that runs to the next WS_GROUP. The
// radio buttons form one group because the first has the flag and the Sound check box begins the
// next; without that, choosing one would not clear just the others. A label's underlined letter
// leads to the control after it, so "&Goal" must stay directly before the combo box.
const DialogItemTemplate kDemoItems[] = {
    {"BUTTON", BS_GROUPBOX, 6, 4, 120, 28, 100, "&Name"},
    {"EDIT", ES_AUTOHSCROLL | WS_BORDER | kTab | WS_GROUP, 12, 15, 108, 12, kName, ""},
    {"BUTTON", BS_GROUPBOX, 6, 36, 120, 50, 101, "Level"},
    {"BUTTON", BS_AUTORADIOBUTTON | kTab | WS_GROUP, 14, 47, 80, 10, kBeginner, "&Beginner"},
    {"BUTTON", BS_AUTORADIOBUTTON, 14, 58, 80, 10, 12, "&Intermediate"},
    {"BUTTON", BS_AUTORADIOBUTTON, 14, 69, 80, 10, kAdvanced, "Ad&vanced"},
    {"BUTTON", BS_AUTOCHECKBOX | kTab | WS_GROUP, 14, 90, 80, 10, kSound, "&Sound"},
    {"STATIC", SS_LEFT | WS_GROUP, 132, 8, 60, 8, 102, "&Goal"},
    {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | kTab, 132, 18, 60, 60, kGoal, ""},
    {"STATIC", SS_LEFT, 132, 40, 60, 8, 103, "Left"},
    {"STATIC", SS_CENTER, 132, 50, 60, 8, 104, "Centre"},
    {"STATIC", SS_RIGHT, 132, 60, 60, 8, 105, "Right"},
    {"STATIC", SS_BLACKRECT, 132, 72, 60, 1, 106, ""},
    {"BUTTON", BS_DEFPUSHBUTTON | kTab | WS_GROUP, 40, 108, 44, 14, IDOK, "&OK"},
    {"BUTTON", BS_PUSHBUTTON | kTab, 110, 108, 44, 14, IDCANCEL, "&Cancel"},
};

// The label has id -1 because no code addresses it. The button is the only control that can send a
// command.
const DialogItemTemplate kModelessItems[] = {
    {"STATIC", SS_CENTER, 4, 6, 120, 12, -1, "Working on it..."},
    {"BUTTON", BS_DEFPUSHBUTTON | kTab, 44, 22, 32, 14, IDCANCEL, "Cancel"},
};

const DialogTemplate kDialogs[] = {
    {"DemoDlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 20, 20, 200, 128, "Demo Dialog",
     "Helv", 8, kDemoItems, int16_t(std::size(kDemoItems))},
    {"DemoModeless", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 128, 40, "Working",
     nullptr, 0, kModelessItems, int16_t(std::size(kModelessItems))},
};

HWND g_main;
// Null while no modeless dialog exists. The dialog procedure clears it, so the menu command can
// create a new one.
HWND g_modeless;
int g_ticks;
// The space in " 5" is part of the entry, so it is also part of the text read back from the combo
// box.
const char* const kGoals[] = {" 5", "10", "15", "20", "25", "30", "35", "40"};

// Runs the modal dialog: it fills the controls on WM_INITDIALOG, then waits for OK or Cancel. The
// value given to EndDialog, 1 or 0, becomes the result of DialogBox in on_command. FALSE leaves a
// message to the default handling.
BOOL demo_dialog(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Redrawing is off while the list is filled, so it does not repaint for each entry. It must be
    // turned on again afterwards or the control would stay stale.
    SendDlgItemMessage(dlg, kGoal, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < int(std::size(kGoals)); ++i)
      SendDlgItemMessage(dlg, kGoal, CB_INSERTSTRING, WPARAM(i), PtrToLParam(kGoals[i]));
    // Selects by the start of the text, not by index: "20" is found at index 3.
    SendDlgItemMessage(dlg, kGoal, CB_SELECTSTRING, 0, PtrToLParam("20"));
    SendDlgItemMessage(dlg, kGoal, WM_SETREDRAW, TRUE, 0);
    CheckRadioButton(dlg, kBeginner, kAdvanced, kBeginner);
    SetDlgItemText(dlg, kName, "Anna");
    // TRUE lets the dialog manager put the focus on the first tab stop.
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  if (wp == IDOK) {
    char name[20], goal[8], title[100];
    GetDlgItemText(dlg, kName, name, sizeof name);
    GetDlgItemText(dlg, kGoal, goal, sizeof goal);
    int level = 0;
    // The level is the id of the checked button, 11 to 13, or 0 if none is checked.
    for (int16_t id = kBeginner; id <= kAdvanced; ++id)
      if (IsDlgButtonChecked(dlg, id)) level = id;
    // With at most 19 characters of name and 7 of goal, the text stays under 60 characters and
    // fits the buffer.
    std::snprintf(title, sizeof title, "OK name=%s level=%d goal=%s sound=%u", name, level, goal,
                  unsigned(IsDlgButtonChecked(dlg, kSound)));
    SetWindowText(g_main, title);
    EndDialog(dlg, 1);
    return TRUE;
  }
  // Escape arrives here too, since the dialog manager turns it into IDCANCEL.
  if (wp == IDCANCEL) {
    EndDialog(dlg, 0);
    return TRUE;
  }
  return FALSE;
}

BOOL modeless_dialog(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Close is grayed in the dialog's own system menu, so the frame cannot dismiss it and the
    // button is the way out.
    EnableMenuItem(GetSystemMenu(dlg, FALSE), SC_CLOSE, MF_GRAYED);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  // A modeless dialog is ended with DestroyWindow; EndDialog is for those run by DialogBox.
  // Clearing the handle afterwards keeps on_command from taking the dead window for an open one.
  DestroyWindow(dlg);
  g_modeless = HWND();
  return TRUE;
}

void show_result(const char* what, int result) {
  char title[100];
  std::snprintf(title, sizeof title, "%s=%d", what, result);
  SetWindowText(g_main, title);
}

void on_command(UINT id) {
  HMENU menu = GetMenu(g_main);
  switch (id) {
    case kDialog:
      show_result("dialog", DialogBox(HINSTANCE(), "DemoDlg", g_main, demo_dialog));
      break;
    case kModeless:
      if (!g_modeless)
        g_modeless = CreateDialog(HINSTANCE(), "DemoModeless", g_main, modeless_dialog);
      break;
    case kInfo:
      show_result("info",
                  MessageBox(g_main, "All is well.", "Information", MB_OK | MB_ICONASTERISK));
      break;
    case kQuestion:
      show_result("question", MessageBox(g_main, "Go on?", "Question", MB_YESNO | MB_ICONQUESTION));
      break;
    case kExclamation:
      show_result("exclamation", MessageBox(g_main, "Careful:\nthis is a warning.", "Warning",
                                            MB_OKCANCEL | MB_ICONEXCLAMATION));
      break;
    case kStop:
      show_result("stop", MessageBox(g_main, "It stopped.", "Stop", MB_RETRYCANCEL | MB_ICONHAND));
      break;
    case kPlain:
      show_result("plain", MessageBox(HWND(), "Line one\n\n               Indented", "Plain",
                                      MB_OK | MB_SYSTEMMODAL));
      break;
    case kTimerBox: {
      g_ticks = 0;
      SetTimer(g_main, kTimerId, 100, nullptr);
      MessageBox(g_main, "Timers keep running.", "Timer", MB_OK);
      KillTimer(g_main, kTimerId);
      show_result("ticks", g_ticks);
      break;
    }
    case kChecked:
      CheckMenuItem(
          menu, kChecked,
          (GetMenuState(menu, kChecked, MF_BYCOMMAND) & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED);
      show_result("checked", int(GetMenuState(menu, kChecked, MF_BYCOMMAND) & MF_CHECKED));
      break;
    case kExit: DestroyWindow(g_main); break;
    default: show_result("command", id); break;
  }
}

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: on_command(wp); return 0;
    // Counts every timer message without looking at its id; kTimerId is the only timer this
    // program sets.
    case WM_TIMER: ++g_ticks; return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the window as painted. Without it WM_PAINT would keep coming.
      HDC dc = BeginPaint(hwnd, &ps);
      SetBkMode(dc, TRANSPARENT);
      // The 45 is the length of the text and must be changed along with it.
      TextOut(dc, 20, 60, "The layer's menus, dialogs and message boxes.", 45);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

const ResourceTable ProgramResources = {
    kMenus, int16_t(std::size(kMenus)), kDialogs, int16_t(std::size(kDialogs)), nullptr, 0};

// The class must be registered before the window is created, and g_main must be set before the
// button, which needs its parent.
int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASS wc{};
  wc.lpfnWndProc = main_proc;
  wc.hInstance = instance;
  wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "UiDemo";
  RegisterClass(&wc);
  g_main = CreateWindow("UiDemo", "UI Demo", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, HWND(),
                        LoadMenu(instance, "DemoMenu"), instance, nullptr);
  CreateWindow("BUTTON", "Press Me", WS_CHILD | WS_VISIBLE, 20, 20, 100, 28, g_main,
               ChildId(kPressMe), instance, nullptr);
  ShowWindow(g_main, show);
  UpdateWindow(g_main);
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Carries the exit code given to PostQuitMessage, here 0.
  return msg.wParam;
}
