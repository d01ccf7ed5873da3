// Start-up and shut-down. WinMain itself is declared with the platform.
#pragma once

#include "app/dispatch.h"
#include "platform/win16.h"

// Everything WinMain does before its message loop, once it has read the platform version:
// the tables emptied, the fonts sized for the version and the program started. 1 when the
// program runs, 0 when it stopped.
int StartProgram(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
BOOL CheckWinVersion();  // 1 to continue, 0 to stop
void SetFontsByVersion();
BOOL InitProgram(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
void ShutdownProgram();
