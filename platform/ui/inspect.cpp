// The harness's view of menus and dialogs: the dumps, and the commands that act as a person
// would (choose a menu item, press a button, fill an edit, pick a list entry, click a radio
// button).
#include <algorithm>

#include "platform/internal/core.h"
#include "platform/internal/inspect.h"
#include "platform/ui/ui.h"

namespace plat::inspect {
namespace {

using ui::ControlKind;
using ui::MenuItem;

bool grayed(const MenuItem& item) { return item.flags & (MF_GRAYED | MF_DISABLED); }

std::string state_of(const MenuItem& item) {
  std::string s = grayed(item) ? "gray" : "on";
  if (item.flags & MF_CHECKED) s += ",checked";
  return s;
}

std::string path_text(const MenuItem& item) {
  std::string t = ui::strip_mnemonic(item.text);
  if (!t.empty() && t[0] == '\b') t.erase(0, 1);
  return t;
}

void dump_items(HMENU menu, const std::string& path, std::string& out) {
  std::vector<MenuItem>* items = ui::menu_items(menu);
  if (!items) return;
  for (const MenuItem& item : *items) {
    if (!out.empty()) out += '\n';
    if (item.flags & MF_POPUP) {
      std::string sub = path.empty() ? path_text(item) : path + "/" + path_text(item);
      out += "popup\t" + sub + "\t" + state_of(item);
      dump_items(item.submenu, sub, out);
    } else if (item.flags & MF_SEPARATOR) {
      out += "sep\t" + path + "\t" + std::to_string(item.id);
    } else {
      out += "item\t" + path + "\t" + std::to_string(item.id) + "\t" + item.text + "\t" +
             state_of(item);
    }
  }
}

// Is `id` a command of `menu` that can be chosen? Fills `why` when it cannot.
bool choosable(HMENU menu, int id, std::string& why) {
  auto path = ui::find_command(menu, UINT(id));
  if (path.empty() ||
      ((*ui::menu_items(path.back().first))[path.back().second].flags & MF_SEPARATOR)) {
    why = "missing";
    return false;
  }
  for (auto [m, pos] : path)
    if (grayed((*ui::menu_items(m))[pos])) {
      why = "grayed";
      return false;
    }
  return true;
}

// The dialog the harness's `set`, `choose` and `check` act on.
HWND active_dialog(std::string& why) {
  HWND d = topmost_modal();
  if (!d) {
    for (HWND w : top_level_windows())
      if (ui::is_dialog(w)) {
        d = w;
        break;
      }
  }
  if (!d) why = "no dialog is open";
  return d;
}

HWND dialog_control(int id, std::string& why) {
  HWND d = active_dialog(why);
  if (!d) return HWND();
  HWND c = GetDlgItem(d, int16_t(id));
  if (!c) why = "no control " + std::to_string(id);
  return c;
}

// A click at the centre of a screen rectangle, as the mouse gives it.
void click_at(const RECT& r) {
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  input_mouse(x, y, 1, true);
  input_mouse(x, y, 1, false);
}

void click_window(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  click_at(r);
}

const char* class_word(ControlKind k) {
  switch (k) {
    case ControlKind::Push:
    case ControlKind::DefPush:
    case ControlKind::Check: return "button";
    case ControlKind::Radio: return "radio";
    case ControlKind::Group: return "group";
    case ControlKind::Rect: return "rect";
    case ControlKind::Edit: return "edit";
    case ControlKind::Combo: return "combo";
    default: return "static";
  }
}

std::string control_line(HWND c, const Rect& origin) {
  ControlKind k = ui::control_kind(c);
  // An icon's window text names its picture; what shows is no text.
  std::string text = k == ControlKind::Icon ? "" : one_line(window_text(c));
  std::string state = IsWindowEnabled(c) ? "on" : "off";
  if ((k == ControlKind::Radio || k == ControlKind::Check) && ui::button_checked(c))
    state += ",checked";
  if (GetFocus() == c) state += ",focus";
  if (k == ControlKind::DefPush) state += ",default";
  if (k == ControlKind::Combo) {
    std::vector<std::string> items = ui::combo_items(c);
    int sel = ui::combo_selection(c);
    text = sel >= 0 ? items[sel] : "";
    state += ",sel=" + std::to_string(sel) + ",items=";
    for (size_t i = 0; i < items.size(); ++i) state += (i ? "|" : "") + items[i];
  }
  Rect f = window_frame(c).offset(-origin.left, -origin.top);
  return "control\t" + std::to_string(window_id(c)) + "\t" + class_word(k) + "\t" + text + "\t" +
         state + "\t" + std::to_string(f.left) + "," + std::to_string(f.top) + "," +
         std::to_string(f.width()) + "," + std::to_string(f.height());
}

bool is_push(HWND c) {
  ControlKind k = ui::control_kind(c);
  return k == ControlKind::Push || k == ControlKind::DefPush;
}

HWND find_button(HWND root, const std::string& label) {
  for (HWND c : child_windows(root)) {
    if (is_push(c) && IsWindowVisible(c) && ui::strip_mnemonic(window_text(c)) == label) return c;
    if (HWND inner = find_button(c, label)) return inner;
  }
  return HWND();
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

std::string dump_menu(HWND main) {
  std::string out;
  dump_items(window_menu(main), "", out);
  return out;
}

bool choose_menu(HWND main, int id, std::string& why) {
  HMENU bar = window_menu(main);
  // Grayed or not is judged once the menus are open: the program may update them as they open.
  if (!choosable(bar, id, why) && why == "missing") return false;
  if (!IsWindowEnabled(main)) {
    // A modal window is up: the menu bar does not answer the mouse.
    why = "the main window is disabled while a dialog or message box is open";
    return false;
  }
  // What the menu loop sends on the way to the item; a grayed popup does not open.
  SendMessage(main, WM_INITMENU, WPARAM(bar.value), 0);
  for (auto [m, pos] : ui::find_command(bar, UINT(id))) {
    const MenuItem& item = (*ui::menu_items(m))[pos];
    if (!(item.flags & MF_POPUP) || grayed(item)) break;
    SendMessage(main, WM_INITMENUPOPUP, WPARAM(item.submenu.value), MAKELONG(WORD(pos), 0));
  }
  if (!choosable(bar, id, why)) return false;
  PostMessage(main, WM_COMMAND, WPARAM(id), 0);
  return true;
}

HWND topmost_modal() {
  const std::vector<HWND>& modal = ui::modal_windows();
  for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    if (IsWindow(*it)) return *it;
  return HWND();
}

bool dump_dialog(std::string& out, std::string& why) {
  HWND d = topmost_modal();
  if (!d) {
    why = "no modal dialog is open";
    return false;
  }
  Rect origin = main_window() ? window_client(main_window()) : Rect{};
  out = "dialog\t" + window_text(d);
  for (HWND c : ui::dialog_controls(d)) out += "\n" + control_line(c, origin);
  return true;
}

bool press(const std::string& label, std::string& why) {
  HWND button;
  if (HWND d = topmost_modal()) {
    for (HWND c : ui::dialog_controls(d))
      if (is_push(c) && ui::strip_mnemonic(window_text(c)) == label) button = c;
  } else {
    for (HWND w : top_level_windows())
      if ((button = find_button(w, label))) break;
  }
  if (!button) {
    why = "no button " + label;
    return false;
  }
  if (!IsWindowEnabled(button)) {
    why = "button " + label + " is disabled";
    return false;
  }
  click_window(button);
  return true;
}

bool select_edit(int id, std::string& why) {
  HWND c = dialog_control(id, why);
  if (!c) return false;
  if (ui::control_kind(c) != ControlKind::Edit) {
    why = "control " + std::to_string(id) + " is not an edit control";
    return false;
  }
  SetFocus(c);
  SendMessage(c, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  return true;
}

bool choose(int id, int index, std::string& why) {
  HWND c = dialog_control(id, why);
  if (!c) return false;
  if (ui::control_kind(c) != ControlKind::Combo) {
    why = "control " + std::to_string(id) + " is not a list";
    return false;
  }
  int count = int(ui::combo_items(c).size());
  if (index < 0 || index >= count) {
    why = "no entry " + std::to_string(index) + " in a list of " + std::to_string(count);
    return false;
  }
  SetFocus(c);
  SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
  RECT entry;
  if (!ui::combo_entry_rect(c, index, entry)) {
    why = "the list did not open";
    return false;
  }
  click_at(entry);
  return true;
}

bool check(int id, std::string& why) {
  HWND c = dialog_control(id, why);
  if (!c) return false;
  ControlKind k = ui::control_kind(c);
  if (k != ControlKind::Radio && k != ControlKind::Check) {
    why = "control " + std::to_string(id) + " is not a radio button or check box";
    return false;
  }
  click_window(c);
  return true;
}

}  // namespace plat::inspect
