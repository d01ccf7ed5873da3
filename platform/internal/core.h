// The window manager's internal face, for the rest of the layer (raster, menus, dialogs,
// controls, the backends). The application never sees this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/region.h"
#include "platform/internal/surface.h"
#include "platform/win16.h"

namespace plat {

// ---- Start-up ----------------------------------------------------------------------------
// The program directory (GetModuleFileName's directory; the backends' --dir).
void set_program_dir(std::string dir);
// The directory of the running executable (the default program directory).
std::string executable_dir();
const std::string& program_dir();
// The program's resources (what LoadMenu, DialogBox and LoadIcon search).
void set_program_resources(const ResourceTable* resources);
const ResourceTable* program_resources();
// Runs the entry point (WinMain) with the instance handles; returns its exit code. The
// backend's main passes WinMain and ProgramResources, so that the program's objects are
// linked from the application library, and whether the program starts as a second copy
// (what the one-copy lock says, sys.h): then it is given a previous instance. The entry
// point's command line is `command_line`: the options the backend passes on to the program.
using EntryPoint = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);
int run_program(EntryPoint entry, const ResourceTable* resources, bool another_copy_running,
                std::string command_line = {});
// Runs the entry point for a job of the command line (see WinMain): no backend, no window
// system; returns its exit code.
int run_program_job(EntryPoint entry, const std::string& command_line);
// When argv[i] starts a job of the command line, `--export-history NAME|--all [FILE]`, the
// job's command line for WinMain (FILE made absolute from the current directory) and the
// index after its arguments; otherwise i. -1, with the reason, when its arguments are wrong.
int read_job_arguments(int argc, char** argv, int i, std::string& job, std::string& why);
// The program's report registered under name (RegisterReport), its lines given to `line`;
// false when it registered none.
bool run_report(const std::string& name, const std::function<void(std::string_view)>& line);

// ---- Windows -----------------------------------------------------------------------------
// The window's frame and client rectangles in screen coordinates.
Rect window_frame(HWND hwnd);
Rect window_client(HWND hwnd);
// A top-level window's restored frame: where it goes when it is neither minimised nor
// maximised (screen coordinates).
Rect window_normal_frame(HWND hwnd);
DWORD window_style(HWND hwnd);
HWND window_owner(HWND hwnd);
std::string window_class_name(HWND hwnd);  // as registered ("BUTTON", "Zembrapp.WndClass.Main")
std::string window_text(HWND hwnd);
HMENU window_menu(HWND hwnd);  // the menu bar of a top-level window
int16_t window_id(HWND hwnd);  // a child's id
// The main window: the first top-level overlapped window the program created.
HWND main_window();
// Visible top-level windows, topmost first (a window owned by another is always above it).
// New windows go on top of their siblings.
std::vector<HWND> top_level_windows();
void top_level_windows(std::vector<HWND>& out);  // the same into `out`, its memory reused
// Visible children of `parent`, topmost first.
std::vector<HWND> child_windows(HWND parent);
// Clears what a run (or a test) left: every window is destroyed, hidden ones too (and with
// them the state the controls, dialogs and the help viewer keep for each), and the queues,
// timers, keys and pointer start empty. Registered classes, the backend and the program
// directory stay. Not while a modal or menu loop runs.
void reset_windows();
// reset_windows(), and then the toolkit's records that no window holds (menus, the menu
// loop): the layer as it was after ui_initialize. What tests end with.
void reset_layer();
// The deepest visible, enabled-or-not window under a screen point (topmost first).
HWND window_at(int screen_x, int screen_y);

// Non-client layout of a top-level window: the caption band and the menu bar band in
// screen coordinates (empty when the window has none). Menus draw into the bar band.
// Frames: WS_THICKFRAME a 4-pixel sizing frame; the "DIALOG" class with DS_MODALFRAME a
// 4-pixel modal frame; WS_BORDER (and so WS_CAPTION) a 1-pixel black line, on children too.
// The caption band is SM_CYCAPTION - 1 pixels below the frame, its last row a black line.
Rect window_caption_rect(HWND hwnd);
Rect window_menu_bar_rect(HWND hwnd);
// Height of the menu bar band; the menu module reports it for a window with a menu.
void set_menu_bar_height_fn(int (*fn)(HWND hwnd, int width));
// Non-client painting of the menu bar, done by the menu module.
void set_menu_bar_paint_fn(void (*fn)(HWND hwnd, HDC window_dc));
// The non-client area of `hwnd` must be painted again (menu bar changed).
void invalidate_non_client(HWND hwnd);
// Menu keys and clicks, handled by the menu module. DefWindowProc passes WM_SYSKEYDOWN,
// WM_SYSKEYUP, WM_SYSCHAR, the WM_KEYDOWN of F10 and the WM_KEYUP of Alt (a lone Alt
// press and release opens the menu bar) to this function first, with the
// top-level window the receiving window belongs to; the core passes a left-button press on a
// window's menu bar band as WM_LBUTTONDOWN with lParam the screen point (x low, y high).
// True when the menu module used the message (then nothing else is done with it).
// The press on the bar is posted to the top-level window as kMenuBarClick (wParam MK_LBUTTON,
// lParam the screen point), so that menu tracking runs in the program's loop; DefWindowProc
// passes it on to `fn` as WM_LBUTTONDOWN.
void set_menu_input_fn(bool (*fn)(HWND top_level, UINT message, WPARAM wParam, LPARAM lParam));
constexpr UINT kMenuBarClick = 0x00A1;
// Posted, as keys are, to the window that takes the keys: the Alt key now down was not a
// lone press (a pointer grab or a focus change came in between), so its release must not
// open the menu bar. DefWindowProc passes it on to the menu hook.
constexpr UINT kMenuKeyCancel = 0x00A2;
// Whether the Close item of a window's system menu is enabled (the program can gray SC_CLOSE
// through GetSystemMenu); a close from the frame or the window manager is ignored when not.
void set_system_close_enabled_fn(bool (*fn)(HWND hwnd));
// Registers the layer's own window classes ("BUTTON", "STATIC", "EDIT", "COMBOBOX", the
// drop-down list and the dialog class) and installs the menu hooks above. Implemented by
// ui/; run_program calls it before the entry point runs.
void ui_initialize();

// ---- Drawing targets (used by the raster) -----------------------------------------------
// What a window context draws into: the screen surface, the point of the surface that is
// the context's (0, 0), and the pixels it may touch (surface coordinates): the visible part
// of the client area (or of the whole window), children and windows above clipped away.
struct DrawTarget {
  Surface surface;
  int origin_x = 0, origin_y = 0;
  Region clip;
};
// The reference stays valid, and the target accurate, until a window moves, shows, hides or
// changes its z-order; it is cached, so asking again costs nothing.
const DrawTarget& window_draw_target(HWND hwnd, bool whole_window);
// Screen pixels changed (surface coordinates): tell the backend.
void screen_damaged(const Rect& r);

// ---- Input (called by the backends) -----------------------------------------------------
// A key went down or up. `vk` is the virtual key, `key_data` the lParam bits (repeat count,
// scan code, bit 24 extended, bit 29 Alt, bits 30/31 previous state and transition), `ch`
// the character this key press produces in Windows-1252 (0 if none), which TranslateMessage
// turns into WM_CHAR. Alt held makes WM_SYSKEYDOWN/UP and WM_SYSCHAR. A `dead` key's press
// makes WM_DEADCHAR with its accent `ch` instead: its character comes with the next key.
void input_key(WPARAM vk, bool down, LPARAM key_data, uint8_t ch, bool dead = false);
// Mouse at a screen point; button 0 none (a move), 1 left, 2 right. A left press on the
// caption of a top-level window that is not maximised drags the window until the release,
// keeping its caption on the desktop.
void input_mouse(int screen_x, int screen_y, int button, bool down);
// What the person did to the main window through the window manager. Minimize, Maximize and
// Restore take effect at once (WM_SYSCOMMAND is sent); Close is posted, and ignored while the
// main window is disabled or its system menu's Close is grayed.
enum class FrameAction { Minimize, Maximize, Restore, Close };
void input_frame_action(FrameAction action);
// The window manager moved or resized the main window to this frame (screen coordinates).
// A restored window is kept to its minimum tracking size; WM_MOVE and WM_SIZE are sent.
void input_main_frame(const Rect& frame);
// The desktop moved a top-level window other than the main window (its frame's top-left is
// now at the screen point): WM_MOVE is sent.
void input_window_moved(HWND top, int screen_x, int screen_y);
// Alt is down and something came between it and its release (see kMenuKeyCancel).
void input_menu_key_cancel();
// The screen surface changed (size or memory): everything is repainted.
void input_screen_changed();
// Keyboard state for the controls and dialogs, as of the input message retrieved last (as
// GetKeyState gives it): a control handling the Left of Shift+Left sees Shift down even
// when the release of Shift is already queued behind it.
bool key_is_down(WPARAM vk);

// ---- The loop ----------------------------------------------------------------------------
// True when no message is posted, no input waits, no shown window needs painting and no
// timer is due (a due timer's WM_TIMER is generated when the loop next looks).
bool loop_idle();
// F1 in `from`: WM_HELP to the top of its top-level window's owner chain, naming that
// top-level window.
void request_help(HWND from);
// Paints every shown window that needs it now, without taking any other message.
void paint_waiting_windows();
// Runs messages until loop_idle(), when the program's own loop is not running (tests).
void pump_until_idle();
// Time of the next timer due, if any (the earliest; it may lie in the past when the loop has
// not run since). Timers due together fire in the order they were set.
bool next_timer_due(uint32_t& when);
// Runs a modal loop until `done` becomes true or `modal_root` is destroyed (DialogBox,
// MessageBox): timers, paints and other windows' messages keep flowing; input to windows
// outside `modal_root` and the windows it owns is refused (a click there is ignored).
// `filter`, when given, sees each message first (IsDialogMessage); true means it was handled.
// A WM_QUIT ends the loop and is posted again for the loop outside.
void run_modal_loop(HWND modal_root, const bool& done,
                    bool (*filter)(HWND modal_root, MSG* msg) = nullptr);

}  // namespace plat
