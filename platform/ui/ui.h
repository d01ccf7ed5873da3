// What the menu, dialog, control and message box modules share inside ui/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/desktop_colors.h"
#include "platform/internal/inspect.h"
#include "platform/internal/region.h"
#include "platform/win16.h"

namespace plat::ui {

// ---- Look ----------------------------------------------------------------------------------
using namespace desktop;
constexpr COLORREF kWindow = kWhite;
constexpr COLORREF kSelection = kActiveCaption;
constexpr COLORREF kSelectedText = kWhite;
COLORREF gray_text();  // COLOR_GRAYTEXT: the desktop's shadow unless the program set it

HBRUSH solid_brush(COLORREF color);  // cached for the run
void fill(HDC dc, const RECT& r, COLORREF color);
void frame(HDC dc, const RECT& r, COLORREF color, int thickness = 1);
void hline(HDC dc, int x1, int x2, int y, COLORREF color);  // x2 exclusive
void vline(HDC dc, int x, int y1, int y2, COLORREF color);  // y2 exclusive
// Two-pixel bevel inside `r`: light top-left and dark bottom-right (reversed when sunken).
void bevel(HDC dc, const RECT& r, bool sunken);
void focus_rect(HDC dc, const RECT& r);  // dotted, every other pixel
// The bold face of menus, message boxes and dialogs without a font of their own.
HFONT system_font();
int font_height(HFONT font);
int text_width(HDC dc, std::string_view text);  // without mnemonic marks
// Text with & marking the underlined letter ("&&" a literal &), in one line.
void draw_label(HDC dc, std::string_view text, RECT r, UINT format, COLORREF color);
// A label drawn grey and embossed, as disabled controls show it.
void draw_disabled_label(HDC dc, std::string_view text, RECT r, UINT format);
std::string strip_mnemonic(std::string_view text);
char mnemonic_of(std::string_view text);  // the marked letter, lower case, or 0
// Breaks `text` into lines that fit `width`: at line breaks, and between words when a line
// is too long; spaces at the start of a line are kept. `prefix`: & marks are not measured.
std::vector<std::string> wrap_text(HDC dc, const std::string& text, int width, bool prefix);
RECT client_rect(HWND hwnd);
// Draws an icon resource or one of the message box pictures ("!hand", "!question",
// "!exclamation", "!asterisk") with its top-left at (x, y), 32 x 32 pixels.
void draw_icon(HDC dc, int x, int y, std::string_view name, COLORREF background);
const IconTemplate* find_icon_resource(std::string_view name);  // by name, any case

// ---- Controls ------------------------------------------------------------------------------
constexpr LPCSTR kButtonClass = "BUTTON";
constexpr LPCSTR kStaticClass = "STATIC";
constexpr LPCSTR kEditClass = "EDIT";
constexpr LPCSTR kComboClass = "COMBOBOX";
constexpr LPCSTR kListClass = "COMBOLBOX";
constexpr LPCSTR kDialogClass = "DIALOG";
constexpr LPCSTR kMenuPopupClass = "MENUPOPUP";

// A click as the dialog manager gives it (mnemonics, arrows onto an auto radio button).
constexpr UINT kBmClick = WM_USER + 0x60;

void register_button_class();
void register_static_class();
void register_edit_class();
void register_combo_classes();

using plat::ControlKind;  // inspect.h
ControlKind control_kind(HWND hwnd);
bool button_checked(HWND hwnd);
HFONT control_font(HWND hwnd);  // WM_SETFONT's font, else the system font

// A memory context holding `font`, for measuring text outside painting.
class MeasureDc {
 public:
  explicit MeasureDc(HFONT font) : dc_(CreateCompatibleDC(HDC())), old_(SelectObject(dc_, font)) {}
  ~MeasureDc() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};
// Handles WM_SETFONT and WM_GETFONT (true, with the result) and forgets the font at
// WM_NCDESTROY (false: the caller goes on).
bool control_font_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// A combo box's entries and its selection (-1: none).
std::vector<std::string> combo_items(HWND combo);
int combo_selection(HWND combo);
// The drop-down list's window and the screen rectangle of its entry `index` (made visible).
bool combo_entry_rect(HWND combo, int index, RECT& screen);
// The control's window procedure sends WM_COMMAND to its parent.
void notify_parent(HWND control, WORD code);

// ---- Dialogs -------------------------------------------------------------------------------
void register_dialog_class();
bool is_dialog(HWND hwnd);
// The dialog's controls in creation (tab) order.
std::vector<HWND> dialog_controls(HWND dialog);
// Modal dialogs and message boxes now running, innermost last.
const std::vector<HWND>& modal_windows();
// A dialog window laid out in pixels (templates and message boxes both build on this).
struct DialogShape {
  std::string caption;
  DWORD style = 0;
  int x = 0, y = 0;           // frame position in screen coordinates
  Rect centre_in;             // when not empty, the frame is centred in this screen rectangle
  int width = 0, height = 0;  // client size
  HFONT font;
  HWND owner;
  DLGPROC proc = nullptr;
  bool modal = false;
  bool report = true;  // the observer hears of its opening and closing (a box tells its own)
};
HWND create_dialog_window(const DialogShape& shape);
HWND add_dialog_control(HWND dialog, LPCSTR class_name, DWORD style, int id, LPCSTR text, int x,
                        int y, int width, int height);
// Shows a dialog created modal and runs its loop with its owner (or, with `everything`,
// every top-level window) disabled; destroys it and returns the EndDialog result.
int16_t run_modal(HWND dialog, HWND owner, bool everything);
// The top-level window a window belongs to (itself for a top-level one).
HWND top_level_of(HWND hwnd);

// ---- The help viewer (WinHelp) -------------------------------------------------------------
void register_help_viewer_class();

// ---- Menus ---------------------------------------------------------------------------------
struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  UINT id = 0;
  std::string text;
  HMENU submenu;
};
// The items of a menu, or null for a handle that is not a menu.
std::vector<MenuItem>* menu_items(HMENU menu);
// The path of menus from `menu` down to the menu holding command `id`: each step is
// (menu, position). Empty when there is no such command.
std::vector<std::pair<HMENU, int>> find_command(HMENU menu, UINT id);
void install_menu_hooks();
void install_system_close_hook();
bool menu_tracking();

}  // namespace plat::ui
