// The desktop's zoom as the program offers it: Options > Zoom, the zoom a start opens with,
// and the box that refuses a zoom the screen cannot hold.
#pragma once

#include "platform/win16.h"

// The zoom that the command line "--zoom N" asks for; 0 when the command line is no zoom.
int16_t CommandLineZoom(LPCSTR cmdLine);
// After the main window is made and before it first shows: the zoom given on the command
// line ("--zoom N"), else the one kept in the settings file; checks its menu item.
void ApplyStartZoom(LPCSTR cmdLine);
// Options > Zoom: the item's place in the submenu (0 for 100 %).
void OnZoom(int16_t index);
