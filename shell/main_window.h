// The main window's handlers, the workspace layout, the logo window and the border window.
// The main window has no content of its own: with no user open the logo covers it, with a
// user open the statistics band, the bordered typing area and the keyboard band do.
#pragma once

#include "platform/win16.h"
#include "shell/dispatch.h"

// The program's window classes, registered at start-up: the main window's, and the two
// child classes with a black and a light grey background.
constexpr LPCSTR MainClassName = "Zembrapp.WndClass.Main";
constexpr LPCSTR BlackSibClassName = "Zembrapp.WndClass.BlackSib";
constexpr LPCSTR LtGraySibClassName = "Zembrapp.WndClass.LtGraySib";

// The creation record of a child window, hidden and disabled, so that it never takes the
// keyboard focus or mouse input away from the main window.
WindowCreateRec ChildRecord(LPCSTR className, LPCSTR name, HWND parent);

// The size type of the WM_SIZE before the last one (ShowState, stored with the settings,
// holds the last one).
extern int16_t PrevShowState;

// A child window's place in main-window client coordinates; (-1, -1, 0, 0) when it has no
// room.
struct BandRect {
  int16_t x, y, width, height;
  friend bool operator==(const BandRect&, const BandRect&) = default;
};
extern BandRect StatsBand;
extern BandRect KeyboardBand;
extern BandRect BorderBand;

constexpr int16_t KeyboardPreferredHeight = 139;
extern int16_t BorderMinWidth;   // the statistics strip's layout width, set with the border
extern int16_t BorderMinHeight;  // 60
extern int16_t RememberedWidth;  // the border width at the last layout; 0 forces a text layout

extern HWND LogoWnd;
extern HWND BorderWnd;
extern HBITMAP LogoBitmap;  // borrowed while the logo shows; 0 without the picture library
constexpr int16_t LogoWidth = 320;
constexpr int16_t LogoHeight = 200;

// ---- Main window -------------------------------------------------------------------------

LRESULT PaintMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnMainSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnMainMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void RepaintView();
void LayoutView();

// ---- Workspace layout --------------------------------------------------------------------

void LayoutWorkspace();
// The arithmetic of LayoutWorkspace for a client rectangle (0, 0, right, bottom).
void ComputeWorkspaceLayout(int16_t clientRight, int16_t clientBottom);
void CheckTextWidth();

// ---- Logo --------------------------------------------------------------------------------

void CreateLogoWindow();
void ShowLogo();
void HideLogo();
void SizeLogo();
LRESULT PaintLogo(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Border ------------------------------------------------------------------------------

void CreateBorderWindow();
void ShowBorder();
void HideBorder();
void RepaintBorder();
LRESULT PaintBorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
