// The program's reports for a test harness (RegisterReport) are lines of tab-separated
// fields; a field's own tab, carriage return and backslash are written \t, \r and \\, so
// that a line keeps its fields.
#pragma once

#include "platform/win16.h"

// Writes length characters of text to out, escaped, and a NUL; returns the NUL's place. out
// needs room for twice length and the NUL.
LPSTR PutReportField(LPSTR out, LPCSTR text, int16_t length);
