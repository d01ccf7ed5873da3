// error_report.h: the program's two ways of telling the user that something went wrong.
//
// FatalError shows a system-modal box and then destroys the main window, so the program
// ends through its ordinary shut-down once control is back in the message loop. It returns
// to its caller, which must return its own failure value at once without using the data
// that failed. ShowFmtMessage is a plain formatted box that ends nothing.
#pragma once

#include "platform/win16.h"

void FatalError(LPCSTR text);
// "#number (detail) in place", the detail shown unsigned.
void FatalErrorAt(int16_t number, LPCSTR place, WORD detail);
// Formats with the platform's wvsprintf rules (16-bit integers unless 'l' is given).
void ShowFmtMessage(LPCSTR caption, LPCSTR format, ...);
