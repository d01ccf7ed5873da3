// Menus and dialogs as a person sees them, and the actions a person takes on them (choose a
// menu item, press a button, fill an edit, pick a list entry, click a radio button).
#include <algorithm>

#include "platform/internal/core.h"
#include "platform/internal/inspect.h"
#include "platform/ui/ui.h"

namespace plat::inspect {
namespace {

using ui::MenuItem;

// Either flag makes an item count as grayed, so the dumps and choosable() treat the two alike.
bool grayed(const MenuItem& item) { return item.flags & (MF_GRAYED | MF_DISABLED); }

// Whether `id` is a command of `menu` that can be chosen.
MenuChoice choosable(HMENU menu, int id) {
  auto path = ui::find_command(menu, UINT(id));
  if (path.empty() ||
      ((*ui::menu_items(path.back().first))[path.back().second].flags & MF_SEPARATOR))
    return MenuChoice::Missing;
  for (auto [m, pos] : path)
    if (grayed((*ui::menu_items(m))[pos])) return MenuChoice::Grayed;
  return MenuChoice::Chosen;
}

// The dialog select_edit, choose and check act on: the modal one, else the first open.
HWND active_dialog(std::string& why) {
  HWND d = topmost_modal();
  if (!d) {
    // With no modal window open, the first dialog among the top-level windows is taken, which lets
    // the commands work on a modeless one.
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
  // Press and release are both sent at the same point, through the input path and not as messages
  // to a chosen window.
  input_mouse(x, y, 1, true);
  input_mouse(x, y, 1, false);
}

void click_window(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  click_at(r);
}

bool is_push(HWND c) {
  ControlKind k = ui::control_kind(c);
  return k == ControlKind::Push || k == ControlKind::DefPush;
}

// Depth first: a child is tested before its own children. Hidden buttons are passed over, and
// labels are compared without their mnemonic marks.
HWND find_button(HWND root, const std::string& label) {
  for (HWND c : child_windows(root)) {
    if (is_push(c) && IsWindowVisible(c) && ui::strip_mnemonic(window_text(c)) == label) return c;
    if (HWND inner = find_button(c, label)) return inner;
  }
  return HWND();
}

}  // namespace

std::vector<MenuEntry> menu_entries(HMENU menu) {
  std::vector<MenuEntry> out;
  const std::vector<MenuItem>* items = ui::menu_items(menu);
  if (!items) return out;
  for (const MenuItem& item : *items) {
    MenuEntry& e = out.emplace_back();
    e.kind = item.flags & MF_POPUP       ? MenuEntry::Kind::Popup
             : item.flags & MF_SEPARATOR ? MenuEntry::Kind::Separator
                                         : MenuEntry::Kind::Command;
    e.id = item.id;
    e.text = item.text;
    e.label = ui::strip_mnemonic(item.text);
    if (!e.label.empty() && e.label[0] == '\b') e.label.erase(0, 1);
    e.grayed = grayed(item);
    e.checked = item.flags & MF_CHECKED;
    e.submenu = item.submenu;
  }
  return out;
}

std::vector<ControlView> dialog_controls(HWND dialog) {
  std::vector<ControlView> out;
  for (HWND c : ui::dialog_controls(dialog)) {
    ControlView& v = out.emplace_back();
    v.id = window_id(c);
    v.kind = ui::control_kind(c);
    v.text = window_text(c);
    v.enabled = IsWindowEnabled(c);
    v.checked =
        (v.kind == ControlKind::Radio || v.kind == ControlKind::Check) && ui::button_checked(c);
    v.focused = GetFocus() == c;
    if (v.kind == ControlKind::Combo) {
      v.items = ui::combo_items(c);
      v.selection = ui::combo_selection(c);
    }
    v.frame = window_frame(c);
  }
  return out;
}

MenuChoice choose_menu(HWND main, int id) {
  HMENU bar = window_menu(main);
  // Grayed or not is judged once the menus are open: the program may update them as they open.
  if (choosable(bar, id) == MenuChoice::Missing) return MenuChoice::Missing;
  // A modal window is up: the menu bar does not answer the mouse.
  if (!IsWindowEnabled(main)) return MenuChoice::MainDisabled;
  // What the menu loop sends on the way to the item; a grayed popup does not open.
  SendMessage(main, WM_INITMENU, WPARAM(bar.value), 0);
  for (auto [m, pos] : ui::find_command(bar, UINT(id))) {
    const MenuItem& item = (*ui::menu_items(m))[pos];
    if (!(item.flags & MF_POPUP) || grayed(item)) break;
    SendMessage(main, WM_INITMENUPOPUP, WPARAM(item.submenu.value), MAKELONG(WORD(pos), 0));
  }
  const MenuChoice choice = choosable(bar, id);
  if (choice == MenuChoice::Chosen) PostMessage(main, WM_COMMAND, WPARAM(id), 0);
  return choice;
}

HWND topmost_modal() {
  const std::vector<HWND>& modal = ui::modal_windows();
  // Searched from the back, and handles of windows already destroyed are skipped.
  for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    if (IsWindow(*it)) return *it;
  return HWND();
}

bool press(const std::string& label, std::string& why) {
  HWND button;
  // While a modal window is up, the search stays within its controls, so a button of the same name
  // behind it is not found.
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
  // The high word 0xFFFF reads as -1 in 16 bits, which the edit control takes as the end of the
  // text. With everything selected, the next typed character replaces it.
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
  // The list has to be open first: the click below needs the entry's rectangle on the screen. The
  // index counts from 0, so a list of 3 takes 0 to 2.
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
  // True means that the click was sent. The resulting state is left to the control and is not
  // checked here.
  click_window(c);
  return true;
}

}  // namespace plat::inspect
