// A test program of the window layer: a painted main window with a panel child that holds a
// smaller child, keyboard echo, mouse clicks, timers, size changes, a message box raised from
// a key or a timer, and the platform's own facts (version, screen, previous instance,
// default printer). What happened shows in the main window's title, where a script reads it.
//
// Keys: F2 starts timers 1, 2, 3 (300, 500, 700 ms), F3 kills them, F4 shows a message box,
// F5 makes the next tick of timer 1 show one, F6 shows the platform's facts, F7 makes the
// window refuse to close, F8 quits with exit code 5, F11 clears the title.
#include <cstdio>
#include <cstring>

#include "platform/win16.h"

namespace {

constexpr UINT kTimerMs[] = {300, 500, 700};
constexpr int16_t kPanelId = 1, kInnerId = 2;

HWND g_main, g_panel, g_inner;
bool g_logging;       // size changes are logged once the window is up
bool g_box_on_tick;   // F5
bool g_refuse_close;  // F7
bool g_panel_green;   // a click on the panel turns it green
int16_t g_exit_code;
bool g_previous_instance;
char g_log[1024];

void log(const char* text) {
  size_t used = std::strlen(g_log);
  std::snprintf(g_log + used, sizeof g_log - used, "%s", text);
  char title[1100];
  std::snprintf(title, sizeof title, "Layer Demo%s%s", g_log[0] ? ": " : "", g_log);
  SetWindowText(g_main, title);
}

void logf(const char* format, long a, long b = 0, long c = 0) {
  char text[100];
  std::snprintf(text, sizeof text, format, a, b, c);
  log(text);
}

void clear_log() {
  g_log[0] = '\0';
  log("");
}

// Keys that give no character of their own are logged by their key message.
bool logs_key_down(WPARAM vk) {
  if (vk == 0 || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return false;
  if (vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return false;
  if (vk >= VK_OEM_1 && vk <= VK_OEM_7) return false;
  return !(vk >= VK_NUMPAD0 && vk <= VK_SUBTRACT) && vk != VK_DECIMAL;
}

void show_box(const char* text) {
  logf("(box %ld)", MessageBox(g_main, text, "Layer Demo", MB_OKCANCEL | MB_ICONQUESTION));
}

void show_facts() {
  char printer[80];
  GetProfileString("windows", "device", "none", printer, sizeof printer);
  DWORD v = GetVersion();
  logf("(v%ld.%02ld prev%ld)", LOBYTE(LOWORD(v)), HIBYTE(LOWORD(v)), g_previous_instance);
  logf("(screen %ldx%ld)", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  log("(printer ");
  log(printer);
  log(")");
}

void start_timers() {
  for (UINT i = 0; i < 3; ++i)
    if (!SetTimer(g_main, i + 1, kTimerMs[i], nullptr)) logf("(timer %ld failed)", i + 1);
}

void on_key(WPARAM vk, LPARAM data) {
  switch (vk) {
    case VK_F1 + 1: start_timers(); return;
    case VK_F1 + 2:
      for (UINT id = 1; id <= 3; ++id) KillTimer(g_main, id);
      return;
    case VK_F4: show_box("Go on?"); return;
    case VK_F1 + 4: g_box_on_tick = true; return;
    case VK_F1 + 5: show_facts(); return;
    case VK_F1 + 6: g_refuse_close = true; return;
    case VK_F1 + 7:
      g_exit_code = 5;
      DestroyWindow(g_main);
      return;
    case VK_F1 + 10: clear_log(); return;
    default: break;
  }
  if (logs_key_down(vk)) logf((data & KF_EXTENDED_BIT) ? "[%02lXe]" : "[%02lX]", vk);
}

void on_char(WPARAM ch, bool alt) {
  if (alt) {
    logf("{alt %c}", static_cast<long>(ch));
  } else if (ch >= 32 && ch < 127) {
    logf("%c", static_cast<long>(ch));
  } else {
    logf("<%ld>", static_cast<long>(ch));
  }
}

void on_timer(WPARAM id) {
  logf("(t%ld@%ld)", id, static_cast<long>(GetCurrentTime()));
  if (id == 1 && g_box_on_tick) {
    g_box_on_tick = false;
    show_box("A tick.");
  }
}

void paint_main(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT red{20, 20, 120, 80};
  FillRect(dc, &red, HBRUSH(GetStockObject(BLACK_BRUSH)));
  RECT inside{21, 21, 119, 79};
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &inside, brush);
  DeleteObject(brush);
  MoveTo(dc, 20, 100);
  LineTo(dc, 120, 100);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 20, 110, "Layer demo", 10);
  EndPaint(hwnd, &ps);
}

void paint_fill(HWND hwnd, COLORREF color) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
}

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: paint_main(hwnd); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      on_key(wp, lp);
      return msg == WM_KEYDOWN ? 0 : DefWindowProc(hwnd, msg, wp, lp);
    case WM_CHAR: on_char(wp, false); return 0;
    case WM_SYSCHAR: on_char(wp, true); return 0;
    case WM_TIMER: on_timer(wp); return 0;
    case WM_LBUTTONDOWN: logf("(click %ld,%ld)", LOWORD(lp), HIWORD(lp)); return 0;
    case WM_SIZE:
      if (g_logging) logf("(size %ld %ldx%ld)", wp, LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_CLOSE:
      if (g_refuse_close) return 0;
      break;
    case WM_DESTROY: PostQuitMessage(g_exit_code); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT panel_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      paint_fill(hwnd, hwnd == g_inner ? RGB(255, 255, 0)
                       : g_panel_green ? RGB(0, 128, 0)
                                       : RGB(0, 0, 255));
      return 0;
    case WM_LBUTTONDOWN:
      logf(hwnd == g_inner ? "(inner %ld,%ld)" : "(panel %ld,%ld)", LOWORD(lp), HIWORD(lp));
      if (hwnd == g_panel) {
        g_panel_green = true;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void register_class(const char* name, WindowProcFn proc, HINSTANCE instance, int brush) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hbrBackground = HBRUSH(GetStockObject(brush));
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

const ResourceTable ProgramResources = {nullptr, 0, nullptr, 0, nullptr, 0};

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR, int cmdShow) {
  g_previous_instance = bool(prevInstance);
  register_class("LayerDemo.Main", main_proc, instance, WHITE_BRUSH);
  register_class("LayerDemo.Panel", panel_proc, instance, GRAY_BRUSH);
  g_main = CreateWindow("LayerDemo.Main", "Layer Demo", WS_OVERLAPPEDWINDOW, 40, 30, 480, 320,
                        HWND(), HMENU(), instance, nullptr);
  g_panel = CreateWindow("LayerDemo.Panel", "Panel", WS_CHILD | WS_VISIBLE, 200, 20, 160, 100,
                         g_main, ChildId(kPanelId), instance, nullptr);
  g_inner = CreateWindow("LayerDemo.Panel", "Inner", WS_CHILD | WS_VISIBLE, 100, 60, 80, 60,
                         g_panel, ChildId(kInnerId), instance, nullptr);
  ShowWindow(g_main, cmdShow);
  UpdateWindow(g_main);
  g_logging = true;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return msg.wParam;
}
