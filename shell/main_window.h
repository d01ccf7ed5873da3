// The main window's handlers, the workspace layout and the logo window. The main window has
// no content of its own: with no user open the logo covers it, with a user open the
// statistics band, the bordered typing area and the keyboard band do.
#pragma once

#include "app/windows.h"
#include "platform/win16.h"

// The workspace bands, the logo window and its picture.
struct MainWindowRec {
  BandRect StatsBand{};
  BandRect KeyboardBand{};
  int16_t RememberedWidth{};  // the border width at the last layout; 0 forces a text layout
  HWND LogoWnd{};
  HBITMAP LogoBitmap{};  // borrowed while the logo shows; 0 without the picture library
};
extern MainWindowRec MainWindow;

constexpr int16_t LogoWidth = 320;
constexpr int16_t LogoHeight = 200;

// ---- Main window -------------------------------------------------------------------------

LRESULT PaintMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnMainSize(HWND window, UINT message, WPARAM sizeType, LPARAM lParam);
LRESULT OnMainMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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
