// win16.h: the calls, types and constants of the desktop platform the program is written
// against, in our own declarations.
//
// The program is written against the 16-bit desktop API it was designed for. This header
// declares the part of that API the program uses, together with what the layer's own menus,
// dialogs and controls and the tests use of it, under the usual names and with the
// behaviour they rely on. A few declarations are this system's own, each explained where
// it stands: typed handles, lParam tokens for pointers (PtrToLParam), the calendar clock
// (CurrentCalendarTime), the desktop's name of a path (GetDesktopPathName), its zoom
// (SetDesktopZoom), and the program's resources as data tables. The shared layers of
// platform/ (core, gdi, ui, sys) implement all of it, the same on both backends: SDL2 for
// the desktop, and headless (a virtual screen, a virtual clock and a script) for the tests.
// Of the platform, the application includes this header only (besides the C++ standard
// library).
//
// Index
//   [TYPES]      integers, handles, structures
//   [MESSAGES]   message numbers and their parameters
//   [STYLES]     window, class, control and dialog styles
//   [WINDOWS]    classes, windows, messages, timers, focus, the system
//   [GDI]        device contexts, objects, drawing, text, bitmaps, regions
//   [UI]         menus, dialogs, controls, message boxes
//   [SYS]        files, profiles, modules, resources, help, printing, formatting
//   [RESOURCES]  the program's menus, dialog templates and icons, as data tables
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>

// ---------------------------------------------------------------------------------------
// [TYPES]
// ---------------------------------------------------------------------------------------

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;  // 16-bit, as on the original platform
using BOOL = int16_t;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A handle is a small integer into one of the layer's tables. Each kind has its own type so
// that a pen cannot be passed where a window is expected. 0 (or nullptr) is "no handle".
template <class Kind>
struct Handle {
  uint16_t value = 0;
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  explicit constexpr Handle(uint16_t v) : value(v) {}
  explicit constexpr operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }
  friend constexpr bool operator!=(Handle a, Handle b) { return a.value != b.value; }
  friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using HWND = Handle<struct HwndKind>;
using HMENU = Handle<struct HmenuKind>;          // also carries a child window's id in CreateWindow
using HINSTANCE = Handle<struct HinstanceKind>;  // instances and loaded modules
using HMODULE = HINSTANCE;
using HDC = Handle<struct HdcKind>;
using HICON = Handle<struct HiconKind>;
using HCURSOR = Handle<struct HcursorKind>;

// GDI objects share one table; a specific kind converts to HGDIOBJ implicitly and back
// explicitly (SelectObject returns the object it replaced as an HGDIOBJ).
using HGDIOBJ = Handle<struct HgdiobjKind>;
template <class Kind>
struct GdiHandle : Handle<Kind> {
  using Handle<Kind>::Handle;
  constexpr GdiHandle() = default;
  explicit constexpr GdiHandle(HGDIOBJ h) : Handle<Kind>(h.value) {}
  constexpr operator HGDIOBJ() const { return HGDIOBJ(this->value); }
};
using HPEN = GdiHandle<struct HpenKind>;
using HBRUSH = GdiHandle<struct HbrushKind>;
using HFONT = GdiHandle<struct HfontKind>;
using HBITMAP = GdiHandle<struct HbitmapKind>;
using HRGN = GdiHandle<struct HrgnKind>;

// A child window's id travels in CreateWindow's menu argument.
inline HMENU ChildId(int id) { return HMENU(static_cast<uint16_t>(id)); }

inline constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>(v >> 16); }
inline constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
inline constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>(v >> 8); }
inline constexpr LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
  int16_t x, y;
};
struct RECT {
  int16_t left, top, right, bottom;  // right and bottom exclusive
};
struct SIZE {
  int16_t cx, cy;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
  BYTE charCode;  // platform-private: the character a key-down produces, for TranslateMessage
  BYTE deadKey;   // platform-private: the key-down is of a dead key (charCode its accent)
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE when the background still has to be erased
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  int16_t lfHeight;
  int16_t lfWidth;
  int16_t lfEscapement;
  int16_t lfOrientation;
  int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRIC {
  int16_t tmHeight;
  int16_t tmAscent;
  int16_t tmDescent;
  int16_t tmInternalLeading;
  int16_t tmExternalLeading;
  int16_t tmAveCharWidth;
  int16_t tmMaxCharWidth;
  int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int16_t tmOverhang;
  int16_t tmDigitizedAspectX;
  int16_t tmDigitizedAspectY;
};

struct BITMAP {
  int16_t bmType;
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// What WM_NCCREATE and WM_CREATE point to (lParam, as a platform pointer id): the arguments
// of CreateWindow.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int16_t cy, cx, y, x;
  DWORD style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
};

// Window procedure and the other callbacks. (The program's own window procedure is named
// WNDPROC, so the pointer type has another name.)
using WindowProcFn = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using ABORTPROCFN = BOOL (*)(HDC, int16_t code);
using FARPROC = void (*)();

struct WNDCLASS {
  UINT style;
  WindowProcFn lpfnWndProc;
  int16_t cbClsExtra;
  int16_t cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// ---------------------------------------------------------------------------------------
// [MESSAGES]
// ---------------------------------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;  // lParam: client origin x (low), y (high)
constexpr UINT WM_SIZE = 0x0005;  // wParam: SIZE_*; lParam: client width (low), height (high)
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;  // wParam: the HDC to erase
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;  // lParam: MINMAXINFO* (as a platform pointer id)
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
// Added to the old API: F1 asks for help. DefWindowProc and the dialog manager send it to
// the top of the owner chain of the window that had the key; wParam is the top-level window
// that had it (the window in front), whose help the program may show.
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;  // wParam: virtual key; lParam: key data (bit 24 extended)
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;      // wParam: the character (Windows-1252); lParam: key data
constexpr UINT WM_DEADCHAR = 0x0103;  // a dead key went down; wParam: its accent, 0 if none
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;     // wParam: id; lParam: control window (low), code (high)
constexpr UINT WM_SYSCOMMAND = 0x0112;  // wParam: SC_*
constexpr UINT WM_TIMER = 0x0113;       // wParam: timer id
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MOUSEMOVE = 0x0200;  // lParam: client x (low), y (high)
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400;

// WM_SIZE types
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Mouse key state in wParam of mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Key data bits in lParam of key and character messages
constexpr LPARAM KF_EXTENDED_BIT = 1L << 24;
constexpr LPARAM KF_ALTDOWN_BIT = 1L << 29;

// Virtual keys
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;  // Alt
constexpr WPARAM VK_PAUSE = 0x13;
constexpr WPARAM VK_CAPITAL = 0x14;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes
constexpr WPARAM VK_NUMPAD0 = 0x60;  // .. VK_NUMPAD9 = 0x69
constexpr WPARAM VK_MULTIPLY = 0x6A;
constexpr WPARAM VK_ADD = 0x6B;
constexpr WPARAM VK_SEPARATOR = 0x6C;
constexpr WPARAM VK_SUBTRACT = 0x6D;
constexpr WPARAM VK_DECIMAL = 0x6E;
constexpr WPARAM VK_DIVIDE = 0x6F;
constexpr WPARAM VK_F1 = 0x70;  // .. VK_F12 = 0x7B
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_NUMLOCK = 0x90;
constexpr WPARAM VK_OEM_1 = 0xBA;       // ;:
constexpr WPARAM VK_OEM_PLUS = 0xBB;    // =+
constexpr WPARAM VK_OEM_COMMA = 0xBC;   // ,<
constexpr WPARAM VK_OEM_MINUS = 0xBD;   // -_
constexpr WPARAM VK_OEM_PERIOD = 0xBE;  // .>
constexpr WPARAM VK_OEM_2 = 0xBF;       // /?
constexpr WPARAM VK_OEM_3 = 0xC0;       // `~
constexpr WPARAM VK_OEM_4 = 0xDB;       // [{
constexpr WPARAM VK_OEM_5 = 0xDC;       // \|
constexpr WPARAM VK_OEM_6 = 0xDD;       // ]}
constexpr WPARAM VK_OEM_7 = 0xDE;       // '"
constexpr WPARAM VK_OEM_102 = 0xE2;     // the extra key of ISO keyboards, left of the bottom row

// Control notifications (high word of WM_COMMAND's lParam)
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_DROPDOWN = 7;

// Control messages
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;  // lParam: start (low), end (high); end -1 = to the end
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT CB_GETEDITSEL = WM_USER + 0;
constexpr UINT CB_LIMITTEXT = WM_USER + 1;
constexpr UINT CB_SETEDITSEL = WM_USER + 2;
constexpr UINT CB_ADDSTRING =
    WM_USER + 3;  // lParam: text (as a platform string id, see MAKE_LPARAM_STR)
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// Messages whose lParam is a pointer (WM_SETTEXT, WM_GETTEXT, CB_ADDSTRING, CB_INSERTSTRING,
// CB_GETLBTEXT, CB_SELECTSTRING, CB_FINDSTRING, WM_GETMINMAXINFO, WM_CREATE) carry it as a
// 32-bit token: the layer keeps the pointer in a table and the receiver turns the token back
// into the pointer. Pointers do not fit a 32-bit lParam on this platform.
LPARAM PtrToLParam(const void* p);
void* LParamToPtr(LPARAM token);

// ---------------------------------------------------------------------------------------
// [STYLES]
// ---------------------------------------------------------------------------------------

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr int16_t CW_USEDEFAULT = static_cast<int16_t>(0x8000);

// Buttons
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
// Statics
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_NOPREFIX = 0x80;
// Edits
constexpr DWORD ES_LEFT = 0x00;
constexpr DWORD ES_CENTER = 0x01;
constexpr DWORD ES_RIGHT = 0x02;
constexpr DWORD ES_UPPERCASE = 0x08;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
// Combo boxes
constexpr DWORD CBS_SIMPLE = 0x01;
constexpr DWORD CBS_DROPDOWN = 0x02;
constexpr DWORD CBS_DROPDOWNLIST = 0x03;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;
// Dialogs
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;

// Dialog codes (WM_GETDLGCODE results)
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Standard dialog and message box results
constexpr int16_t IDOK = 1;
constexpr int16_t IDCANCEL = 2;
constexpr int16_t IDABORT = 3;
constexpr int16_t IDRETRY = 4;
constexpr int16_t IDIGNORE = 5;
constexpr int16_t IDYES = 6;
constexpr int16_t IDNO = 7;

// ---------------------------------------------------------------------------------------
// [WINDOWS]
// ---------------------------------------------------------------------------------------

// The program's entry point, defined by the application; the backend's main calls it.
// cmdLine is empty for a run with a window. A run that does one job from the command line and
// exits, with no window and no display (`--export-history`), gets the job's arguments, each
// in double quotes with a quote inside doubled, and no previous instance; the window calls of
// this header are not to be made then.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

// Not of the old API: a report of the program's own state that a test harness asks for by
// name (the headless run's `dump history`). The report gives each of its lines, without a
// line end, to `line`. Registering a name again replaces its report; the desktop build never
// asks for one.
using ReportLineFn = void (*)(LPCSTR line);
using ReportFn = void (*)(ReportLineFn line);
void RegisterReport(LPCSTR name, ReportFn report);

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr int16_t GCW_HBRBACKGROUND = -10;

// System metrics (indices 0 to 36)
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYKANJIWINDOW = 18;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_DEBUG = 22;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CMETRICS = 37;

// Cursors
extern const LPCSTR IDC_ARROW;

// PeekMessage
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// Classes and windows
BOOL RegisterClass(const WNDCLASS* wc);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* createParam);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);  // the previous visibility
BOOL MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height)
void GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates, frame included
void ClientToScreen(HWND hwnd, POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
void SetWindowText(HWND hwnd, LPCSTR text);
int16_t GetWindowText(HWND hwnd, LPSTR buffer, int16_t maxCount);  // count includes the NUL
int16_t GetWindowTextLength(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // TRUE when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetFocus(HWND hwnd);  // the window that had the focus
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
WORD SetClassWord(HWND hwnd, int16_t index, WORD value);  // GCW_HBRBACKGROUND: the old brush
WORD GetClassWord(HWND hwnd, int16_t index);
int16_t GetSystemMetrics(int index);

// The desktop's colours. Of the display elements only the grayed text's is kept: menus and
// controls draw their grayed text in it from their next paint on.
constexpr int16_t COLOR_GRAYTEXT = 17;
void SetSysColors(int16_t count, const int16_t* elements, const COLORREF* colors);
DWORD GetVersion();  // low byte major, next byte minor
// Not of the old API: the desktop's zoom, a whole factor by which it shows every pixel of
// the program, on top of the factor the desktop's density already asks for. Windows keep
// their places and sizes in the program's own units; the screen the program sees
// (SM_CXSCREEN, SM_CYSCREEN) is that many times smaller, and everything is shown again at
// once. SetDesktopZoom changes nothing and returns FALSE for a factor outside 1 to
// MaxDesktopZoom, or when the main window's restored frame would not fit the desktop at it;
// a top-level window that would stick out is moved inside, a maximised one fills the new
// desktop.
constexpr int16_t MaxDesktopZoom = 3;
BOOL SetDesktopZoom(int16_t factor);
int16_t GetDesktopZoom();
DWORD GetCurrentTime();  // milliseconds since start-up, wrapping at 2^32
// The C library's calendar clock as the program sees it: the local date and time now, in
// seconds, for localtime (the script's `date` in the headless run, moving with its clock).
std::time_t CurrentCalendarTime();
void MessageBeep(UINT type);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

// Messages
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);  // FALSE on WM_QUIT
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int16_t exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Painting
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect null = whole client area
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);        // client area
HDC GetWindowDC(HWND hwnd);  // the whole window, frame included
int16_t ReleaseDC(HWND hwnd, HDC hdc);

// Timers
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, FARPROC timerProc);  // 0 when none is free
BOOL KillTimer(HWND hwnd, UINT id);

// ---------------------------------------------------------------------------------------
// [GDI]
// ---------------------------------------------------------------------------------------

// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// Pens and brushes
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Background modes and mapping
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int MM_TEXT = 1;
constexpr DWORD ASPECT_FILTERING = 0x00000001;

// Fonts
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;

// DrawText
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Raster operations
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Device capabilities
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Region results
constexpr int ERROR_REGION = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

HDC CreateCompatibleDC(HDC hdc);  // a memory context; hdc may be 0 (the screen)
BOOL DeleteDC(HDC hdc);
HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                 BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName);
HBITMAP CreateCompatibleBitmap(HDC hdc, int16_t width, int16_t height);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);  // the object replaced; for a region, a region result
BOOL DeleteObject(HGDIOBJ obj);
int16_t GetObject(HGDIOBJ obj, int16_t size, void* out);  // BITMAP for a bitmap, LOGFONT for a font
int16_t SetBkMode(HDC hdc, int mode);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF SetTextColor(HDC hdc, COLORREF color);
int16_t SetMapMode(HDC hdc, int mode);
DWORD SetMapperFlags(HDC hdc, DWORD flags);
BOOL TextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t count);
int16_t DrawText(HDC hdc, LPCSTR text, int16_t count, RECT* rect, UINT format);  // the height
DWORD GetTextExtent(HDC hdc, LPCSTR text, int16_t count);  // width (low), height (high)
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
DWORD MoveTo(HDC hdc, int16_t x, int16_t y);  // the previous position: x (low), y (high)
BOOL LineTo(HDC hdc, int16_t x, int16_t y);
BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom);
int16_t FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int16_t FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF color);
COLORREF GetPixel(HDC hdc, int16_t x, int16_t y);
BOOL BitBlt(HDC dest, int16_t x, int16_t y, int16_t width, int16_t height, HDC src, int16_t srcX,
            int16_t srcY, DWORD rop);
BOOL PatBlt(HDC hdc, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop);
int16_t GetDeviceCaps(HDC hdc, int index);
HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom);
int16_t SelectClipRgn(HDC hdc, HRGN rgn);  // the context keeps its own copy
void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom);
void SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT pt);
void OffsetRect(RECT* rect, int16_t dx, int16_t dy);
void InflateRect(RECT* rect, int16_t dx, int16_t dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);

// ---------------------------------------------------------------------------------------
// [UI]
// ---------------------------------------------------------------------------------------

// Menu flags
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HELP = 0x4000;  // placed at the right end of the menu bar
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL DestroyMenu(HMENU menu);
BOOL EnableMenuItem(HMENU menu, UINT idOrPos, UINT flags);  // the previous state, -1 if absent
DWORD CheckMenuItem(HMENU menu, UINT idOrPos, UINT flags);
BOOL ModifyMenu(HMENU menu, UINT idOrPos, UINT flags, UINT newId, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT idOrPos, UINT flags, UINT newId, LPCSTR text);
BOOL AppendMenu(HMENU menu, UINT flags, UINT newId, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT idOrPos, UINT flags);
UINT GetMenuState(HMENU menu, UINT idOrPos, UINT flags);  // (UINT)-1 if absent
int16_t GetMenuString(HMENU menu, UINT idOrPos, LPSTR buffer, int16_t maxCount, UINT flags);

// Dialogs
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
void EndDialog(HWND dialog, int16_t result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
HWND GetDlgItem(HWND dialog, int16_t id);
int16_t GetDlgCtrlID(HWND control);
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer,
                       int16_t maxCount);  // maxCount counts the NUL
void CheckRadioButton(HWND dialog, int16_t firstId, int16_t lastId, int16_t checkId);
UINT IsDlgButtonChecked(HWND dialog, int16_t id);
LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// Message boxes
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---------------------------------------------------------------------------------------
// [SYS]
// ---------------------------------------------------------------------------------------

// Files
constexpr int16_t HFILE_ERROR = -1;
using HFILE = int16_t;

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;

constexpr int OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  UINT nErrCode;  // the old platform's DOS error number: 2 not found, 3 no path, 4 too many, 5
                  // denied
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
};

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style);  // -1 on failure
UINT _lread(HFILE file, void* buffer, UINT count);          // bytes read, or (UINT)-1
UINT _lwrite(HFILE file, const void* buffer, UINT count);   // bytes written, or (UINT)-1
// The origins of _llseek; the old API gives them as bare numbers.
constexpr int16_t SeekFromStart = 0;
constexpr int16_t SeekFromCurrent = 1;
constexpr int16_t SeekFromEnd = 2;
LONG _llseek(HFILE file, LONG offset, int16_t origin);  // the new position, or -1
HFILE _lclose(HFILE file);
HFILE _lcreat(LPCSTR fileName, int16_t attribute);
// Not of the old API: makes the file with the `count` bytes of `data`, whole or not at all:
// they go to a scratch file that is synced and then renamed into place, over any file of that
// name. Like OpenFile, it fills `of` with the name and, on failure, the error number; FALSE
// then, and nothing is left behind.
BOOL CreateFileWhole(LPCSTR fileName, OFSTRUCT* of, const void* data, UINT count);
// Not of the old API: the name on this desktop of a file or folder as the program names it
// (its own folder is C:\ZEMBRA), for messages that tell a person where something is. Returns
// the characters copied, cut to fit; 0 for a name that stands for nothing here.
int16_t GetDesktopPathName(LPCSTR name, LPSTR buffer, int16_t size);
// Not of the old API: the user's documents folder on this desktop (`xdg-user-dir DOCUMENTS`,
// or else the home folder), as a name OpenFile takes, without a separator at its end. Returns
// the characters copied; 0 when there is none or it does not fit.
int16_t GetDocumentsDirectory(LPSTR buffer, int16_t size);
// Not of the old API: the old system's standard devices, open while a job of the command line
// runs (see WinMain), which writes its output and its messages to them with _lwrite. They are
// never closed; in a run with a window they are no files.
constexpr HFILE StandardOutputFile = 1;
constexpr HFILE StandardErrorFile = 2;

// Profiles
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                int16_t size, LPCSTR fileName);  // characters copied
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR fileName);
// Not of the old API: changes to one private profile written in one rewrite of the file, so
// that they reach it together or not at all. After BeginPrivateProfileBatch the writes to that
// file change only what reads of it see; EndPrivateProfileBatch writes them all. It returns
// FALSE, with errno saying why, when the file could not be read or written, and then none of
// the changes is in the file. A file name that stands for nothing here starts no batch.
void BeginPrivateProfileBatch(LPCSTR fileName);
BOOL EndPrivateProfileBatch();
int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                         int16_t size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// Modules and resources
HINSTANCE LoadLibrary(LPCSTR fileName);  // below 32: an error number
void FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
int16_t GetModuleFileName(HINSTANCE module, LPSTR buffer, int16_t size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
inline bool IsModuleError(HINSTANCE h) { return h.value < 32; }

// Help
constexpr WORD HELP_CONTEXT = 0x0001;
constexpr WORD HELP_QUIT = 0x0002;
constexpr WORD HELP_INDEX = 0x0003;
constexpr WORD HELP_HELPONHELP = 0x0004;
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, WORD command, DWORD data);

// Speech
// Not of the old API: hands `text` to the desktop's speech service, to be said after what it
// is saying now, and returns without waiting for it to be said. FALSE when there is no
// speech service to hand it to; the next call looks for one again.
BOOL SpeakText(LPCSTR text);

// Printing
constexpr int16_t NEWFRAME = 1;
constexpr int16_t ABORTDOC = 2;
constexpr int16_t NEXTBAND = 3;
constexpr int16_t SETABORTPROC = 9;
constexpr int16_t STARTDOC = 10;
constexpr int16_t ENDDOC = 11;
constexpr int16_t SP_ERROR = -1;
constexpr int16_t SP_APPABORT = -2;
constexpr int16_t SP_USERABORT = -3;
constexpr int16_t SP_OUTOFDISK = -4;

constexpr WORD DM_UPDATE = 1;
constexpr WORD DM_COPY = 2;
constexpr WORD DM_PROMPT = 4;
constexpr WORD DM_MODIFY = 8;
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;  // dmPaperLength, tenths of a millimetre
constexpr DWORD DM_PAPERWIDTH = 0x00000008;   // dmPaperWidth, tenths of a millimetre
constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMPAPER_LETTER = 1;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMPAPER_USER = 256;  // the size is in dmPaperWidth and dmPaperLength

constexpr int CCHDEVICENAME = 32;
struct DEVMODE {  // the 64-byte public part
  char dmDeviceName[CCHDEVICENAME];
  UINT dmSpecVersion;
  UINT dmDriverVersion;
  UINT dmSize;
  UINT dmDriverExtra;
  DWORD dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;
  int16_t dmColor;
  int16_t dmDuplex;
};
static_assert(sizeof(DEVMODE) == 64, "the public device mode is 64 bytes");

// The driver entry found with GetProcAddress (driver, "ExtDeviceMode").
using LPFNDEVMODE = int16_t (*)(HWND hwnd, HINSTANCE driver, DEVMODE* out, LPSTR deviceName,
                                LPSTR port, DEVMODE* in, LPSTR profile, WORD mode);

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* initData);
int16_t Escape(HDC hdc, int16_t escape, int16_t inCount, const void* inData, void* outData);

// Formatting with the old platform's rules: %d %i %u %x %X %c %s with flags - 0, width and
// precision; the l prefix for 32-bit values; without it an integer argument is taken as 16
// bits. The output stops at WsprintfSize characters, the NUL included: a buffer of that
// size always holds it.
constexpr int16_t WsprintfSize = 1024;
int16_t wsprintf(LPSTR out, LPCSTR format, ...);
int16_t wvsprintf(LPSTR out, LPCSTR format, va_list args);

// ---------------------------------------------------------------------------------------
// [KEYBOARD LAYOUT]
// ---------------------------------------------------------------------------------------
// What the desktop's keyboard layout types on each key of the main block, and how each
// character is typed. The desktop build reads the layout the display server has now; the
// headless run compiles the one its script names.

// The key positions of the main block, row by row: the key left of 1, 1 to 0 and the two
// after it (13); the top letter row's 12 and the backslash key above Enter (13); the home
// row's 11; the bottom row's 10; the space bar; the extra key left of the bottom row that
// ISO keyboards have.
constexpr int16_t KL_ROW_DIGITS = 0, KL_ROW_TOP = 13, KL_ROW_HOME = 26, KL_ROW_BOTTOM = 37;
constexpr int16_t KL_SPACE = 47, KL_ISO_EXTRA = 48;
constexpr int16_t KL_POSITIONS = 49;
// The shift levels: plain, with Shift, with AltGr.
constexpr int16_t KL_PLAIN = 0, KL_SHIFT = 1, KL_ALTGR = 2;
constexpr int16_t KL_LEVELS = 3;

// What one key types at one level.
struct KEYCAP {
  BYTE ch;    // Windows-1252; 0: nothing the program can show
  BYTE dead;  // TRUE: a dead key, ch its accent; the character comes with the next key
};
// How a character is typed: the key and level, after the dead key and level when one is
// needed first (deadPosition -1: none). position -1: the layout cannot type the character.
struct KEYSTROKE {
  int8_t position, level;
  int8_t deadPosition, deadLevel;
};
struct KEYBOARDLAYOUT {
  char description[64];  // as the desktop names the layout ("German", "English (UK)")
  KEYCAP keys[KL_POSITIONS][KL_LEVELS];
  KEYSTROKE strokes[256];  // by Windows-1252 code
};
// FALSE when no layout can be had (no keyboard description on the system): the tables are
// then empty and every character untypable.
BOOL GetKeyboardLayoutInfo(KEYBOARDLAYOUT* layout);

// ---------------------------------------------------------------------------------------
// [RESOURCES]
// ---------------------------------------------------------------------------------------
// The program's resources are data tables compiled into it. The program defines
// `ProgramResources` (as it defines WinMain) and the backend hands it to the layer at start;
// LoadMenu, DialogBox, CreateDialog and LoadIcon with the program's instance find their
// entries there by name, without regard to case.

// A menu is a flat list of items in menu order. An item with MF_POPUP opens a submenu made
// of the items that follow, up to and including the one marked MF_END; the last item of
// the menu bar carries MF_END too. A popup title starting with "\b" stands at the right
// end of the menu bar.
constexpr UINT MF_END = 0x0080;
struct MenuItemTemplate {
  UINT flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_END
  UINT id;     // command id (0 for a popup)
  LPCSTR text;
};
struct MenuTemplate {
  LPCSTR name;
  const MenuItemTemplate* items;
  int16_t count;
};

// A dialog template in dialog units. Control classes: "BUTTON", "EDIT", "STATIC",
// "COMBOBOX" (and "LISTBOX"); the style carries the class's own bits, WS_TABSTOP, WS_GROUP,
// WS_VISIBLE, WS_DISABLED, WS_BORDER. Dialog units convert to pixels from the dialog
// font's average character width (x / 4) and height (y / 8).
struct DialogItemTemplate {
  LPCSTR className;
  DWORD style;
  int16_t x, y, cx, cy;
  int16_t id;
  LPCSTR text;
};
struct DialogTemplate {
  LPCSTR name;
  DWORD style;  // WS_POPUP | WS_CAPTION | DS_MODALFRAME ...
  int16_t x, y, cx, cy;
  LPCSTR caption;
  LPCSTR fontFace;  // with DS_SETFONT
  int16_t pointSize;
  const DialogItemTemplate* items;
  int16_t count;
};

// An icon: 32 x 32 pixels, 0x00RRGGBB, with 0xFF000000 marking a transparent pixel.
struct IconTemplate {
  LPCSTR name;
  int16_t width, height;
  const uint32_t* pixels;
};

struct ResourceTable {
  const MenuTemplate* menus;
  int16_t menuCount;
  const DialogTemplate* dialogs;
  int16_t dialogCount;
  const IconTemplate* icons;
  int16_t iconCount;
};
extern const ResourceTable ProgramResources;

// A resource-only library (LoadLibrary of "zempix.dll" loads libzempix.so) exports no
// functions: it holds its bitmaps as data in one exported table, `zem_module_resources`.
// Each bitmap is the image of a BMP file (4 bits a pixel, uncompressed). LoadBitmap finds
// a bitmap by name without regard to case.
struct BitmapResource {
  LPCSTR name;
  const BYTE* bmp;
  DWORD size;
};
struct ModuleResourceTable {
  const BitmapResource* bitmaps;
  int16_t bitmapCount;
};
#define ZEM_MODULE_RESOURCES_SYMBOL "zem_module_resources"
