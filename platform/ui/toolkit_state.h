// What the toolkit keeps between calls, in one place: the record of each control and dialog
// by its window, the menus by their handles, the menu loop and the help viewer. Each module
// of ui/ works with its own part. A record goes when its window does; reset_toolkit() (after
// reset_windows) clears what no window holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/help.h"
#include "platform/ui/ui.h"

namespace plat::ui {

// ---- Controls (button.cpp, edit.cpp, combo.cpp, controls.cpp) ----
struct ButtonState {
  bool checked = false;
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the mouse button went down on it
};

constexpr int kEditDefaultLimit = 30000;  // characters an edit control takes (EM_LIMITTEXT 0)

struct EditState {
  std::string text;
  int caret = 0;
  int anchor = 0;  // the other end of the selection
  int scroll = 0;  // pixels of text hidden at the left
  int limit = kEditDefaultLimit;
  bool tracking = false;
};

struct ComboState {
  std::vector<std::string> items;
  int sel = -1;
  bool redraw = true;
  bool dropped = false;
  HWND list;
  int list_height = 0;  // pixels below the field the template gives the list
  int top = 0;          // first entry shown in the list
  int hot = -1;         // entry under the mouse or the arrows while the list is open
  int rows = 0;         // entries the open list shows
};

// ---- Dialogs (dialog.cpp) ----
struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font;
  bool modal = false;
  bool report = true;
  bool ended = false;
  std::vector<HWND> controls;  // creation order, which is the tab order
  HWND last_focus;
};

// ---- The menu loop (menu_bar.cpp) ----
struct MenuLevel {
  HMENU menu;
  HWND popup;
  int sel = -1;
};

struct MenuTracker {
  bool active = false;
  bool done = false;
  HWND owner;
  HMENU bar;
  int bar_sel = -1;
  std::vector<MenuLevel> levels;  // open drop-downs, outermost first
  bool choice = false;
  UINT chosen = 0;
};

// ---- The help viewer (help_viewer.cpp) ----
struct HelpViewer {
  HWND hwnd;
  std::vector<help::Topic> topics;
  int current = 0;
  std::vector<std::string> wrapped;  // the current topic's lines, broken to the pane's width
  int scroll = 0;                    // the first wrapped line shown
  bool list_has_focus = true;
  HFONT text_font, title_font;
  int row_height = 16;
};

struct Toolkit {
  // By window handle value.
  std::map<uint16_t, ButtonState> buttons;
  std::map<uint16_t, EditState> edits;
  std::map<uint16_t, ComboState> combos;
  std::map<uint16_t, HWND> list_owners;     // a combo box's list window -> the combo box
  std::map<uint16_t, HFONT> control_fonts;  // WM_SETFONT's font
  std::map<uint16_t, std::unique_ptr<DialogState>> dialogs;
  std::unique_ptr<DialogState> pending_dialog;  // the dialog CreateWindow is making
  std::map<uint16_t, int16_t> dialog_results;   // EndDialog results not yet collected
  std::vector<HWND> modal;                      // modal dialogs and boxes running, innermost last

  // Slot 0 is unused so that a menu handle is never 0; destroyed menus leave their slot empty.
  std::vector<std::unique_ptr<std::vector<MenuItem>>> menus =
      std::vector<std::unique_ptr<std::vector<MenuItem>>>(1);
  std::map<uint16_t, HMENU> system_menus;  // window -> its system menu
  MenuTracker menu_loop;
  bool alt_armed = false;  // Alt went down and nothing else since

  HelpViewer help_viewer;
};

Toolkit& toolkit();

}  // namespace plat::ui
