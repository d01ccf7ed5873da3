// stats_window.h: the strip of running figures across the top of the workspace: accuracy
// and completion as bar gauges with their numbers, the two speeds, the lesson's elapsed time
// and the time since the user's session began. The layout is 522 x 63 pixels, centred in a
// wider window. Values are drawn only when they change, straight into the window, so the
// strip follows every keystroke and every clock second.
#pragma once

#include "app/windows.h"
#include "platform/win16.h"

constexpr int16_t StatsLayoutHeight = 63;

struct StatsWindowRec {
  HWND window;
  int16_t offset;  // horizontal drawing offset: 0, or half the width beyond the layout's
};

extern StatsWindowRec StatsWindow;

// A place of the layout, before the offset.
struct StatsBox {
  int16_t left, top, right, bottom;
};
// The labels over the figures, in the small Helv face, each centred in its box.
struct StatsLabel {
  StatsBox box;
  LPCSTR text;
};
constexpr int16_t StatsLabelCount = 6;
extern const StatsLabel StatsLabels[StatsLabelCount];

// Creates the window hidden; at start-up, once.
void CreateStatsWindow();
void ShowStatsWindow();
void HideStatsWindow();
// Moves the window to its band of the main window's client area, repainting.
void PlaceStatsWindow(int16_t x, int16_t y, int16_t width, int16_t height);
// Takes the offset for the window's width and has the whole window painted again.
void RepaintStatsWindow();
LRESULT PaintStatsWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Draws the figures that changed since they were last drawn.
void RefreshStatsWindow();
// force draws every value; otherwise only those that differ from their shown copies are.
// Needs an open drawing context with the offset as its origin.
void DrawStatsValues(bool force);
