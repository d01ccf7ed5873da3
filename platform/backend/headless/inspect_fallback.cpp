// Stand-ins for the menu and dialog inspection of the ui module, so that the harness links
// while that module does not provide them. Each says the command is not available; the ui
// module's own definitions take their place.
#include "platform/internal/inspect.h"

namespace plat::inspect {
namespace {

bool not_available(std::string& why) {
  why = "menus and dialogs are not available in this build";
  return false;
}

}  // namespace

__attribute__((weak)) std::string dump_menu(HWND) { return {}; }
__attribute__((weak)) bool choose_menu(HWND, int, std::string& why) { return not_available(why); }
__attribute__((weak)) HWND topmost_modal() { return HWND(); }
__attribute__((weak)) bool dump_dialog(std::string&, std::string& why) { return not_available(why); }
__attribute__((weak)) bool press(const std::string&, std::string& why) { return not_available(why); }
__attribute__((weak)) bool set_text(int, const std::string&, std::string& why) {
  return not_available(why);
}
__attribute__((weak)) bool choose(int, int, std::string& why) { return not_available(why); }
__attribute__((weak)) bool check(int, std::string& why) { return not_available(why); }

}  // namespace plat::inspect
