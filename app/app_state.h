// Application-wide handles, set once during start-up and read everywhere.
#pragma once

#include "platform/win16.h"

// The program's handles and the platform version, set once during start-up and read everywhere.
struct AppRec {
  HINSTANCE AppInstance{};
  HMODULE PictureLib{};  // not examined: without the library every picture is missing
  HWND MainWnd{};
  HMENU MainMenu{};
  WORD WinMajor{};
  WORD WinMinor{};
};
extern AppRec App;

// The main window's caption and the caption of the program's own message boxes.
constexpr LPCSTR ProgramTitle = "Zembra for Windows";
