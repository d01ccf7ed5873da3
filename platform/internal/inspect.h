// What the harness asks of the menus and dialogs to carry out its commands and dumps.
// Implemented by ui/; each returns false with a one-line reason in `why` when the command
// cannot be carried out.
#pragma once

#include <string>
#include <string_view>

#include "platform/win16.h"

namespace plat::inspect {

// A window's text for one field of the harness's output: line breaks as \n (carriage
// returns dropped), backslashes doubled.
std::string one_line(std::string_view text);

// `dump menu`: the lines of the main window's menu (without trailing newlines).
std::string dump_menu(HWND main);
// `menu ID`: choose the item as a person would with the mouse. On refusal, `why` is
// "missing" or "grayed" and nothing is sent.
bool choose_menu(HWND main, int id, std::string& why);

// The topmost modal dialog or message box, or 0.
HWND topmost_modal();
// `dump dialog`: the lines for the topmost modal window.
bool dump_dialog(std::string& out, std::string& why);
// `press LABEL`, `choose ID INDEX`, `check ID`.
bool press(const std::string& label, std::string& why);
// `set ID TEXT`: focuses edit control ID and selects all of its text; the harness then
// types TEXT as keystrokes, so that Enter or Escape in it reach the dialog manager.
bool select_edit(int id, std::string& why);
bool choose(int id, int index, std::string& why);
bool check(int id, std::string& why);

}  // namespace plat::inspect
