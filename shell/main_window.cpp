// The main window's handlers, the workspace layout arithmetic and the logo window that frames
// the title picture.

#include "shell/main_window.h"

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "draw/draw.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "session/keystroke.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/user_record.h"

BandRect StatsBand;
BandRect KeyboardBand;
int16_t RememberedWidth;
HWND LogoWnd;
HBITMAP LogoBitmap;

namespace {

constexpr BandRect NoBand = {-1, -1, 0, 0};
// Of the three size types the main window reports: restored, minimised, maximised.
constexpr WPARAM LastShowState = SIZE_MAXIMIZED;

// A band of a preferred height, shrunk so that the room left keeps the minimum height.
int16_t BandHeight(int16_t preferred, int16_t room) {
  return preferred + BorderMinHeight < room ? preferred : room - BorderMinHeight;
}

}  // namespace

// ---- Main window -------------------------------------------------------------------------

LRESULT PaintMain(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(MainWnd);
  EndPaintDraw();
  RepaintView();
  return 0;
}

// Records the show state and, in the restored state only, the window box that is saved at
// shut-down; other size types (another window maximised) are ignored.
LRESULT OnMainSize(HWND, UINT, WPARAM sizeType, LPARAM) {
  if (sizeType > LastShowState) return 0;
  PrevShowState = ShowState;
  ShowState = static_cast<int16_t>(sizeType);
  LayoutView();
  if (ShowState == SIZE_RESTORED) GetWindowRect(MainWnd, &WindowBox);
  return 0;
}

LRESULT OnMainMove(HWND, UINT, WPARAM, LPARAM) { return 0; }

// ---- Workspace layout --------------------------------------------------------------------

void LayoutWorkspace() {
  RECT client;
  GetClientRect(MainWnd, &client);
  ComputeWorkspaceLayout(client.right, client.bottom);
}

// The windows are one pixel wider and higher than the client area. The statistics band
// takes the top, the keyboard band the bottom, each only while the border keeps its
// minimum height.
void ComputeWorkspaceLayout(int16_t clientRight, int16_t clientBottom) {
  int16_t width = clientRight + 1;
  int16_t height = clientBottom + 1;
  BorderBand = BandRect{0, 0, width, height};
  StatsBand = NoBand;
  KeyboardBand = NoBand;
  if (ShowStats == 1 && height > BorderMinHeight) {
    int16_t hs = BandHeight(StatsLayoutHeight, height);
    StatsBand = BandRect{0, 0, width, hs};
    BorderBand.y = hs;
    BorderBand.height = height - hs;
  }
  if (ShowKeyboard == 1 && BorderBand.height > BorderMinHeight) {
    int16_t hk = BandHeight(KeyboardPreferredHeight, BorderBand.height);
    KeyboardBand = BandRect{0, static_cast<int16_t>(height - hk), width, hk};
    BorderBand.height -= hk;
  }
}

// Below the minimum width the text is laid out at a fixed width, so a change that stays
// there needs no new layout.
void CheckTextWidth() {
  int16_t width = BorderBand.width;
  if (width != RememberedWidth && (RememberedWidth > BorderMinWidth || width > BorderMinWidth)) {
    LayOutLessonText();
  }
  RememberedWidth = width;
}

// ---- Logo --------------------------------------------------------------------------------

namespace {

void ParkLogo() {
  MoveWindow(LogoWnd, 0, 0, 0, 0, FALSE);
  ShowWindow(LogoWnd, SW_HIDE);
}

LRESULT OnLogoCreate(HWND window, UINT, WPARAM, LPARAM) {
  LogoWnd = window;
  AddMsgHandler(window, WM_PAINT, PaintLogo);
  ParkLogo();
  return 0;
}

}  // namespace

void CreateLogoWindow() {
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "Logo", MainWnd), OnLogoCreate);
}

void ShowLogo() {
  CloseView();
  SetClassWord(MainWnd, GCW_HBRBACKGROUND, HBRUSH(GetStockObject(LTGRAY_BRUSH)).value);
  LogoBitmap = LoadBitmap(PictureLib, "LogoBMP");
  ShowWindow(LogoWnd, SW_SHOWNORMAL);
  SizeLogo();
  ViewMode = ViewLogo;
}

void HideLogo() {
  DeleteObject(LogoBitmap);
  LogoBitmap = HBITMAP();
  ParkLogo();
  ViewMode = ViewNothing;
}

void SizeLogo() {
  RECT client;
  GetClientRect(MainWnd, &client);
  MoveWindow(LogoWnd, 0, 0, client.right, client.bottom, TRUE);
  InvalidateRect(LogoWnd, nullptr, TRUE);
}

// The picture centred and unscaled (its top-left part when the window is smaller), a
// one-pixel black line round it and a four-pixel raised bevel round that. Without a
// picture only the frames are drawn.
LRESULT PaintLogo(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(LogoWnd);
  RECT client;
  GetClientRect(LogoWnd, &client);
  RECT pic = {0, 0, client.right, client.bottom};
  if (client.right >= LogoWidth) {
    pic.left = (client.right - LogoWidth) / 2;
    pic.right = pic.left + LogoWidth;
  }
  if (client.bottom >= LogoHeight) {
    pic.top = (client.bottom - LogoHeight) / 2;
    pic.bottom = pic.top + LogoHeight;
  }
  DrawBitmap(LogoBitmap, pic.left, pic.top, pic.right, pic.bottom);
  InflateRect(&pic, 1, 1);
  DrawFrame(FrameRaised, pic.left, pic.top, pic.right, pic.bottom, 1, ColorBlack, ColorBlack);
  InflateRect(&pic, 4, 4);
  DrawFrame(FrameRaised, pic.left, pic.top, pic.right, pic.bottom, 4, ColorWhite, ColorDarkGray);
  EndPaintDraw();
  return 0;
}
