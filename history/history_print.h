// history_print.h: the History window's chart printed as one landscape page through the
// program's print job (the printing dialog, the banded page, the default printer or its
// fallback), with the window's caption above it and its summary line below.
#pragma once

#include "platform/win16.h"

// 0 when the page was printed, 1 otherwise.
int16_t PrintHistoryChart(HWND owner);
