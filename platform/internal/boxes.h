// Message boxes with buttons of the layer's own choosing, for what the layer itself tells the
// person (where a printed document was saved). MessageBox is one of these with the button
// set its type names.
#pragma once

#include <string>
#include <vector>

#include "platform/win16.h"

namespace plat {

struct BoxButton {
  int16_t id;        // what the box returns when it is pressed
  std::string text;  // with & before its mnemonic
};

struct BoxSpec {
  std::string text, caption;
  std::vector<BoxButton> buttons;  // at least one, left to right
  int default_button = 0;          // the index Enter presses
  const char* icon = nullptr;      // "hand", "question", "exclamation", "asterisk" or none
  // Every top-level window is disabled while it is up, not only its owner.
  bool system_modal = false;
};

// Runs the box, owned by `owner`, and returns the id of the button pressed (0 when it could
// not be shown). Escape presses the button with id IDCANCEL when there is one.
int16_t message_box(HWND owner, const BoxSpec& box);

}  // namespace plat
