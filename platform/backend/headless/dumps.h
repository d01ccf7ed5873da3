// The lines of the harness's `dump menu` and `dump dialog` (docs/harness.md), from what the
// layer shows of its menus and dialogs (inspect.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/win16.h"

namespace plat::headless {

// A window's text for one field of the output: line breaks as \n (carriage returns
// dropped), backslashes doubled.
std::string one_line(std::string_view text);

// `dump menu`: the lines of the main window's menu, without trailing newlines.
std::string dump_menu(HWND main);
// `dump dialog`: the lines for the topmost modal window; false with the reason in `why`
// when none is open.
bool dump_dialog(std::string& out, std::string& why);

}  // namespace plat::headless
