// stats_window.cpp: the statistics strip. The window itself is not made yet; until it is,
// its operations have nothing to show.
#include "session/stats_window.h"

void ShowStatsWindow() {}
void HideStatsWindow() {}
void PlaceStatsWindow(int16_t, int16_t, int16_t, int16_t) {}
void RepaintStatsWindow() {}
void RefreshStatsWindow() {}
