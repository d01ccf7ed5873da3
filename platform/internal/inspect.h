// What a person sees of the menus and dialogs, and what a person does to them: the views and
// actions of a run driven from outside (the headless backend's script, the tests).
// Implemented by ui/; each action returns false with a one-line reason in `why` when it
// cannot be carried out.
#pragma once

#include <string>
#include <vector>

#include "platform/internal/region.h"
#include "platform/win16.h"

namespace plat {

// What a control is, as its class and style make it.
enum class ControlKind {
  Push,
  DefPush,
  Radio,
  Check,
  Group,
  Static,
  Rect,
  Icon,
  Edit,
  Combo,
  Other
};

}  // namespace plat

namespace plat::inspect {

// One item of a menu as it stands.
struct MenuEntry {
  enum class Kind { Command, Separator, Popup } kind = Kind::Command;
  UINT id = 0;
  std::string text;   // as the program gave it, the mnemonic's '&' included
  std::string label;  // what a person reads: no mnemonic, no right-alignment mark
  bool grayed = false;
  bool checked = false;
  HMENU submenu;  // a popup's items
};
// The items of `menu` in order; empty for a handle that is not a menu.
std::vector<MenuEntry> menu_entries(HMENU menu);

// One control of a dialog as it stands.
struct ControlView {
  int16_t id = 0;
  ControlKind kind = ControlKind::Other;
  std::string text;  // the window text (an icon's names its picture)
  bool enabled = false;
  bool checked = false;  // a radio button's or check box's mark
  bool focused = false;
  // A combo box's entries and the selected one (-1: none).
  std::vector<std::string> items;
  int selection = -1;
  Rect frame;  // screen coordinates
};
// The controls of `dialog` in creation (tab) order.
std::vector<ControlView> dialog_controls(HWND dialog);

// The topmost modal dialog or message box, or 0.
HWND topmost_modal();

// Chooses menu item `id` of the main window as a person would with the mouse: the menus it
// lies in open first (the program may update them as they do). Nothing is sent unless it
// returns Chosen.
enum class MenuChoice { Chosen, Missing, Grayed, MainDisabled };
MenuChoice choose_menu(HWND main, int id);

// Pushes the button labelled `label` (without the mnemonic's '&') of the topmost modal
// window, or of any window when none is modal.
bool press(const std::string& label, std::string& why);
// Focuses edit control `id` of the dialog in front and selects all of its text, so that
// what is typed next replaces it (and Enter or Escape in it reach the dialog manager).
bool select_edit(int id, std::string& why);
// Picks entry `index` of combo box `id` with the mouse; clicks radio button or check box `id`.
bool choose(int id, int index, std::string& why);
bool check(int id, std::string& why);

}  // namespace plat::inspect
