// The main window's handlers, the workspace layout arithmetic and the logo window that frames
// the title picture.

#include "shell/main_window.h"

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "display/keyboard.h"
#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "session/keystroke.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/user_record.h"

MainWindowRec MainWindow;

namespace {

constexpr BandRect NoBand = {-1, -1, 0, 0};
// Of the three size types the main window reports: restored, minimised, maximised.
constexpr WPARAM LastShowState = SIZE_MAXIMIZED;

// A band of a preferred height, shrunk so that the room left keeps the minimum height.
int16_t BandHeight(int16_t preferred, int16_t room) {
  return preferred + Windows.BorderMinHeight < room ? preferred : room - Windows.BorderMinHeight;
}

}  // namespace

// ---- Main window -------------------------------------------------------------------------

LRESULT PaintMain(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(App.MainWnd);
  EndPaintDraw();
  RepaintView();
  return 0;
}

// Records the show state and, in the restored state only, the window box that is saved at
// shut-down; other size types (another window maximised) are ignored.
LRESULT OnMainSize(HWND, UINT, WPARAM sizeType, LPARAM) {
  if (sizeType > LastShowState) return 0;
  Windows.PrevShowState = User.ShowState;
  User.ShowState = static_cast<int16_t>(sizeType);
  LayoutView();
  if (User.ShowState == SIZE_RESTORED) GetWindowRect(App.MainWnd, &User.WindowBox);
  return 0;
}

LRESULT OnMainMove(HWND, UINT, WPARAM, LPARAM) { return 0; }

// ---- Workspace layout --------------------------------------------------------------------

void LayoutWorkspace() {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  ComputeWorkspaceLayout(client.right, client.bottom);
}

// The windows are one pixel wider and higher than the client area. The statistics band
// takes the top, the keyboard band the bottom, each only while the border keeps its
// minimum height.
void ComputeWorkspaceLayout(int16_t clientRight, int16_t clientBottom) {
  int16_t width = clientRight + 1;
  int16_t height = clientBottom + 1;
  Windows.BorderBand = BandRect{0, 0, width, height};
  MainWindow.StatsBand = NoBand;
  MainWindow.KeyboardBand = NoBand;
  if (User.ShowStats == 1 && height > Windows.BorderMinHeight) {
    int16_t hs = BandHeight(StatsLayoutHeight, height);
    MainWindow.StatsBand = BandRect{0, 0, width, hs};
    Windows.BorderBand.y = hs;
    Windows.BorderBand.height = height - hs;
  }
  if (User.ShowKeyboard == 1 && Windows.BorderBand.height > Windows.BorderMinHeight) {
    int16_t hk = BandHeight(KeyboardPreferredHeight(), Windows.BorderBand.height);
    MainWindow.KeyboardBand = BandRect{0, static_cast<int16_t>(height - hk), width, hk};
    Windows.BorderBand.height -= hk;
  }
}

// Below the minimum width the text is laid out at a fixed width, so a change that stays
// there needs no new layout.
void CheckTextWidth() {
  int16_t width = Windows.BorderBand.width;
  if (width != MainWindow.RememberedWidth &&
      (MainWindow.RememberedWidth > Windows.BorderMinWidth || width > Windows.BorderMinWidth)) {
    LayOutLessonText();
  }
  MainWindow.RememberedWidth = width;
}

// ---- Logo --------------------------------------------------------------------------------

namespace {

void ParkLogo() {
  MoveWindow(MainWindow.LogoWnd, 0, 0, 0, 0, FALSE);
  ShowWindow(MainWindow.LogoWnd, SW_HIDE);
}

LRESULT OnLogoCreate(HWND window, UINT, WPARAM, LPARAM) {
  MainWindow.LogoWnd = window;
  AddMsgHandler(window, WM_PAINT, PaintLogo);
  ParkLogo();
  return 0;
}

}  // namespace

void CreateLogoWindow() {
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "Logo", App.MainWnd), OnLogoCreate);
}

void ShowLogo() {
  CloseView();
  SetClassWord(App.MainWnd, GCW_HBRBACKGROUND, HBRUSH(GetStockObject(LTGRAY_BRUSH)).value);
  MainWindow.LogoBitmap = LoadBitmap(App.PictureLib, "LogoBMP");
  ShowWindow(MainWindow.LogoWnd, SW_SHOWNORMAL);
  SizeLogo();
  Modes.ViewMode = ViewLogo;
}

void HideLogo() {
  DeleteObject(MainWindow.LogoBitmap);
  MainWindow.LogoBitmap = HBITMAP();
  ParkLogo();
  Modes.ViewMode = ViewNothing;
}

void SizeLogo() {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  MoveWindow(MainWindow.LogoWnd, 0, 0, client.right, client.bottom, TRUE);
  InvalidateRect(MainWindow.LogoWnd, nullptr, TRUE);
}

// The picture centred and unscaled (its top-left part when the window is smaller), a
// one-pixel black line round it and a four-pixel raised bevel round that. Without a
// picture only the frames are drawn.
LRESULT PaintLogo(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(MainWindow.LogoWnd);
  RECT client;
  GetClientRect(MainWindow.LogoWnd, &client);
  RECT pic = {0, 0, client.right, client.bottom};
  if (client.right >= LogoWidth) {
    pic.left = (client.right - LogoWidth) / 2;
    pic.right = pic.left + LogoWidth;
  }
  if (client.bottom >= LogoHeight) {
    pic.top = (client.bottom - LogoHeight) / 2;
    pic.bottom = pic.top + LogoHeight;
  }
  DrawBitmap(MainWindow.LogoBitmap, pic.left, pic.top, pic.right, pic.bottom);
  InflateRect(&pic, 1, 1);
  DrawFrame(FrameRaised, pic.left, pic.top, pic.right, pic.bottom, 1, ColorBlack, ColorBlack);
  InflateRect(&pic, 4, 4);
  DrawFrame(FrameRaised, pic.left, pic.top, pic.right, pic.bottom, 4, ColorWhite, ColorDarkGray);
  EndPaintDraw();
  return 0;
}
