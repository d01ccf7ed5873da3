// stats_window.h: the strip of running figures across the top of the workspace.
#pragma once

#include "platform/win16.h"

constexpr int16_t StatsLayoutWidth = 522;

void ShowStatsWindow();
void HideStatsWindow();
void PlaceStatsWindow(int16_t x, int16_t y, int16_t width, int16_t height);
void RepaintStatsWindow();
// Draws the figures that changed since they were last drawn.
void RefreshStatsWindow();
