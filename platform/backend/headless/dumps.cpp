#include "platform/backend/headless/dumps.h"

#include "platform/internal/core.h"
#include "platform/internal/inspect.h"

namespace plat::headless {
namespace {

using inspect::ControlView;
using inspect::MenuEntry;

std::string state_of(const MenuEntry& e) {
  std::string s = e.grayed ? "gray" : "on";
  if (e.checked) s += ",checked";
  return s;
}

void dump_items(HMENU menu, const std::string& path, std::string& out) {
  for (const MenuEntry& e : inspect::menu_entries(menu)) {
    if (!out.empty()) out += '\n';
    switch (e.kind) {
      case MenuEntry::Kind::Popup: {
        std::string sub = path.empty() ? e.label : path + "/" + e.label;
        out += "popup\t" + sub + "\t" + state_of(e);
        dump_items(e.submenu, sub, out);
        break;
      }
      case MenuEntry::Kind::Separator: out += "sep\t" + path + "\t" + std::to_string(e.id); break;
      case MenuEntry::Kind::Command:
        out += "item\t" + path + "\t" + std::to_string(e.id) + "\t" + e.text + "\t" + state_of(e);
        break;
    }
  }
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

std::string control_line(const ControlView& c, const Rect& origin) {
  // An icon's window text names its picture; what shows is no text.
  std::string text = c.kind == ControlKind::Icon ? "" : one_line(c.text);
  std::string state = c.enabled ? "on" : "off";
  if (c.checked) state += ",checked";
  if (c.focused) state += ",focus";
  if (c.kind == ControlKind::DefPush) state += ",default";
  if (c.kind == ControlKind::Combo) {
    text = c.selection >= 0 ? c.items[c.selection] : "";
    state += ",sel=" + std::to_string(c.selection) + ",items=";
    for (size_t i = 0; i < c.items.size(); ++i) state += (i ? "|" : "") + c.items[i];
  }
  Rect f = c.frame.offset(-origin.left, -origin.top);
  return "control\t" + std::to_string(c.id) + "\t" + class_word(c.kind) + "\t" + text + "\t" +
         state + "\t" + std::to_string(f.left) + "," + std::to_string(f.top) + "," +
         std::to_string(f.width()) + "," + std::to_string(f.height());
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

bool dump_dialog(std::string& out, std::string& why) {
  HWND d = inspect::topmost_modal();
  if (!d) {
    why = "no modal dialog is open";
    return false;
  }
  Rect origin = main_window() ? window_client(main_window()) : Rect{};
  out = "dialog\t" + window_text(d);
  for (const ControlView& c : inspect::dialog_controls(d)) out += "\n" + control_line(c, origin);
  return true;
}

}  // namespace plat::headless
