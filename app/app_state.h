// Application-wide handles, set once during start-up and read everywhere.
#pragma once

#include "platform/win16.h"

extern HINSTANCE AppInstance;
extern HMODULE PictureLib;  // not examined: without the library every picture is missing
extern HWND MainWnd;
extern HMENU MainMenu;
extern WORD WinMajor;
extern WORD WinMinor;

// The main window's caption and the caption of the program's own message boxes.
constexpr LPCSTR ProgramTitle = "Zembra for Windows";
