// stats_window.cpp: the statistics strip. The window itself is not made yet; until it is,
// there is nothing to show, but a refresh still brings the figures up to date as drawing
// them would.
#include "session/stats_window.h"

#include "session/lesson_stats.h"

void ShowStatsWindow() {}
void HideStatsWindow() {}
void PlaceStatsWindow(int16_t, int16_t, int16_t, int16_t) {}
void RepaintStatsWindow() {}
void RefreshStatsWindow() { ComputeStats(); }
