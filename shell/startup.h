// Start-up and shut-down. WinMain itself is declared with the platform.
#pragma once

#include "app/dispatch.h"
#include "platform/win16.h"

extern WindowCreateRec MainCreateRec;

BOOL CheckWinVersion();  // 1 to continue, 0 to stop
void SetFontsByVersion();
BOOL InitProgram(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
void ShutdownProgram();
