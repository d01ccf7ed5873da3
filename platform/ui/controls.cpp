// What every control shares: its font, its kind (from class and style) and the WM_COMMAND
// notification to its parent. Registers the layer's classes at start-up.
#include <map>

#include "platform/internal/core.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {

// The function-local static is built on the first call and then shared by the whole layer.
// reset_layer assigns over this same object, so a reference to it outlives a reset, but a pointer
// to something held in its maps does not.
Toolkit& toolkit() {
  static Toolkit t;
  return t;
}

// A control with no entry and one whose stored font is null both get the system font, so
// WM_SETFONT with 0 puts a control back to the default.
HFONT control_font(HWND hwnd) {
  auto it = toolkit().control_fonts.find(hwnd.value);
  return it != toolkit().control_fonts.end() && it->second ? it->second : system_font();
}

// WM_SETFONT / WM_GETFONT / WM_NCDESTROY bookkeeping for the control procedures.
bool control_font_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_SETFONT:
      toolkit().control_fonts[hwnd.value] = HFONT(uint16_t(wp));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
      result = 0;
      return true;
    case WM_GETFONT: result = LRESULT(control_font(hwnd).value); return true;
    case WM_NCDESTROY: toolkit().control_fonts.erase(hwnd.value); return false;
    default: return false;
  }
}

ControlKind control_kind(HWND hwnd) {
  std::string cls = window_class_name(hwnd);
  DWORD style = window_style(hwnd);
  if (cls == kEditClass) return ControlKind::Edit;
  if (cls == kComboClass) return ControlKind::Combo;
  if (cls == kButtonClass) {
    // The low four bits hold one button type as a number, not separate flags, so they are compared
    // as a whole.
    switch (style & 0x0F) {
      case BS_DEFPUSHBUTTON: return ControlKind::DefPush;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX: return ControlKind::Check;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return ControlKind::Radio;
      case BS_GROUPBOX: return ControlKind::Group;
      default: return ControlKind::Push;
    }
  }
  if (cls == kStaticClass) {
    switch (style & 0x0F) {
      case SS_ICON: return ControlKind::Icon;
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT:
      case SS_BLACKFRAME: return ControlKind::Rect;
      default: return ControlKind::Static;
    }
  }
  return ControlKind::Other;
}

// The message is sent, not posted: the parent has handled it, and may have destroyed the control,
// by the time this returns.
void notify_parent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, WPARAM(window_id(control)), MAKELONG(control.value, code));
}

}  // namespace plat::ui

void plat::ui_initialize() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a nested call returns at once. reset_layer leaves it set, and
  // the classes are not registered a second time.
  done = true;
  ui::register_button_class();
  ui::register_static_class();
  ui::register_edit_class();
  ui::register_combo_classes();
  ui::register_dialog_class();
  ui::register_help_viewer_class();
  ui::install_menu_hooks();
  ui::install_system_close_hook();
}

void plat::reset_layer() {
  reset_windows();
  ui::toolkit() = ui::Toolkit{};
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }  // one address space
void FreeProcInstance(FARPROC) {}
