// Application-wide handles.

#include "app/app_state.h"

HINSTANCE AppInstance;
HMODULE PictureLib;
HWND MainWnd;
HMENU MainMenu;
WORD WinMajor;
WORD WinMinor;
