// A main window with a menu on the headless backend, for the tests of menus, dialogs,
// controls and message boxes. Modal loops and the menu loop read the test's next step
// whenever they are idle, as they read the harness's script.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/dumps.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/keys.h"
#include "platform/internal/core.h"
#include "platform/internal/inspect.h"
#include "platform/ui/ui.h"

namespace uitest {

// ---- Resources ---------------------------------------------------------------------------

inline const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP, 0, "&File"},
    {0, 101, "&Open..."},
    {MF_SEPARATOR, 110, nullptr},
    {MF_GRAYED, 102, "&Grayed"},
    {MF_END, 121, "E&xit"},
    {MF_POPUP, 0, "&Options"},
    {MF_CHECKED, 201, "&Stats"},
    {MF_POPUP | MF_END, 0, "&Text Size"},
    {0, 204, "&Small"},
    {MF_END, 205, "&Large"},
    {MF_POPUP | MF_GRAYED, 0, "&Locked"},
    {MF_END, 301, "&Inside"},
    {MF_POPUP | MF_END, 0, "\b&Help"},
    {MF_END, 701, "&About..."},
};
inline const MenuTemplate kMenus[] = {{"TestMenu", kMenuItems, int16_t(std::size(kMenuItems))}};

enum : int16_t { kName = 10, kFirst = 11, kSecond = 12, kThird = 13, kList = 14, kCheck = 15 };

inline const DialogItemTemplate kTestItems[] = {
    {"STATIC", SS_LEFT, 6, 6, 40, 8, 100, "&Name"},
    {"EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 4, 80, 12, kName, ""},
    {"BUTTON", BS_GROUPBOX, 6, 20, 124, 46, 101, "Level"},
    {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 12, 30, 80, 10, kFirst, "&First"},
    {"BUTTON", BS_AUTORADIOBUTTON, 12, 41, 80, 10, kSecond, "Se&cond"},
    {"BUTTON", BS_AUTORADIOBUTTON, 12, 52, 80, 10, kThird, "&Third"},
    {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 6, 70, 60, 40, kList, ""},
    {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 72, 70, 60, 10, kCheck, "C&heck"},
    {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 10, 90, 40, 14, 1, "&OK"},
    {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 80, 90, 40, 14, 2, "Cancel"},
};
// The same without a default button, and a dialog with only statics.
inline const DialogItemTemplate kPlainItems[] = {
    {"EDIT", WS_BORDER | WS_TABSTOP, 6, 4, 80, 12, kName, ""},
    {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 10, 30, 40, 14, 50, "&Apply"},
};

inline const DialogTemplate kDialogs[] = {
    {"TestDlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 10, 10, 140, 110, "Test",
     "Helv", 8, kTestItems, int16_t(std::size(kTestItems))},
    {"PlainDlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 100, 50, "Plain", nullptr, 0,
     kPlainItems, int16_t(std::size(kPlainItems))},
};

// A red square whose top-left quarter is transparent.
inline const std::vector<uint32_t> kIconPixels = [] {
  std::vector<uint32_t> px(32 * 32, 0xFF0000);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 32 + x] = 0xFF000000;
  return px;
}();
inline const IconTemplate kIcons[] = {{"TestIcon", 32, 32, kIconPixels.data()}};

inline const ResourceTable kResources = {kMenus,   int16_t(std::size(kMenus)),
                                         kDialogs, int16_t(std::size(kDialogs)),
                                         kIcons,   int16_t(std::size(kIcons))};

// ---- Fixture -----------------------------------------------------------------------------

class UiTest : public ::testing::Test {
 public:
  static UiTest* current;

  UiTest() : out_(open_memstream(&out_buf_, &out_len_)), backend_(config(), out_) {}
  ~UiTest() override {
    std::fclose(out_);
    std::free(out_buf_);
  }

  void SetUp() override {
    current = this;
    plat::set_backend(&backend_);
    plat::set_program_resources(&kResources);
    plat::ui_initialize();
    backend_.set_idle_handler([this] { on_idle(); });
    WNDCLASS wc{};
    wc.lpfnWndProc = main_proc;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "UiTestMain";
    RegisterClass(&wc);
    main = CreateWindow("UiTestMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 640, 420,
                        HWND(), LoadMenu(HINSTANCE(), "TestMenu"), HINSTANCE(), nullptr);
    SetActiveWindow(main);
    SetFocus(main);
    plat::pump_until_idle();
  }

  // Every window the test left is destroyed and the queue emptied: the next test starts
  // with none.
  void TearDown() override {
    plat::reset_layer();
    current = nullptr;
  }

  // The next thing the person does when a loop waits for them.
  void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Runs messages until nothing is left to do, steps included.
  void settle() {
    plat::pump_until_idle();
    while (!steps_.empty()) {
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      plat::pump_until_idle();
    }
  }

  // A key as the harness gives it ("Alt+F", "Down", "Enter", "Shift+Tab").
  static void key(std::string_view key_text) {
    plat::headless::KeyPress press;
    ASSERT_TRUE(plat::headless::parse_key_name(key_text, press)) << key_text;
    for (const auto& e : plat::headless::key_events(press))
      plat::input_key(e.vk, e.down, e.key_data, e.ch);
  }
  static void type(std::string_view text) {
    for (char c : text)
      for (const auto& e : plat::headless::key_events(plat::headless::key_for_char(uint8_t(c))))
        plat::input_key(e.vk, e.down, e.key_data, e.ch);
  }
  // A left click at a point of `hwnd`'s client area.
  static void click(HWND hwnd, int x, int y) {
    plat::Rect c = plat::window_client(hwnd);
    plat::input_mouse(c.left + x, c.top + y, 1, true);
    plat::input_mouse(c.left + x, c.top + y, 1, false);
  }
  static void click_centre(HWND hwnd) {
    plat::Rect f = plat::window_frame(hwnd);
    plat::input_mouse((f.left + f.right) / 2, (f.top + f.bottom) / 2, 1, true);
    plat::input_mouse((f.left + f.right) / 2, (f.top + f.bottom) / 2, 1, false);
  }
  // Lets `ms` of virtual time pass, firing each timer when it falls due.
  void wait(uint32_t ms) {
    uint32_t target = backend_.clock().tick() + ms;
    while (int32_t(target - backend_.clock().tick()) > 0) {
      uint32_t due = 0;
      bool has = plat::next_timer_due(due);
      uint32_t stop = plat::headless::next_stop(backend_.clock().tick(), target, has, due);
      backend_.clock().advance_to(stop);
      plat::pump_until_idle();
    }
  }

  // The event lines reported so far (box, dialog-open, dialog-close...).
  std::vector<std::string> events() {
    std::fflush(out_);
    std::vector<std::string> lines;
    std::istringstream in(std::string(out_buf_, out_len_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static HWND modal() { return plat::inspect::topmost_modal(); }
  static HWND item(int id) { return GetDlgItem(modal(), int16_t(id)); }

  HWND main;
  std::vector<UINT> commands;                // WM_COMMAND ids the main window received
  int ticks = 0;                             // WM_TIMER messages the main window received
  std::vector<HWND> help_fronts;             // the windows in front of its WM_HELP messages
  std::function<void(HMENU)> on_menu_popup;  // the main window's WM_INITMENUPOPUP

 private:
  static plat::headless::HeadlessConfig config() {
    plat::headless::HeadlessConfig c;
    c.screen_width = 800;
    c.screen_height = 600;
    return c;
  }

  // A loop waits for the person: the next step, or (with none left while a modal window or
  // the menu is open) a failure that closes them so that the test ends.
  void on_idle() {
    if (!steps_.empty()) {
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return;
    }
    if (modal()) {
      ADD_FAILURE() << "a modal window waits and the test has no step left";
      EndDialog(modal(), -99);
    } else if (plat::ui::menu_tracking()) {
      ADD_FAILURE() << "the menu waits and the test has no step left";
      key("Escape");
      key("Escape");
    }
  }

  static LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && current) {
      current->commands.push_back(wp);
      return 0;
    }
    if (msg == WM_TIMER && current) {
      ++current->ticks;
      return 0;
    }
    if (msg == WM_HELP && current) {
      current->help_fronts.push_back(HWND(static_cast<uint16_t>(wp)));
      return 0;
    }
    if (msg == WM_INITMENUPOPUP && current && current->on_menu_popup)
      current->on_menu_popup(HMENU(wp));
    return DefWindowProc(hwnd, msg, wp, lp);
  }

  char* out_buf_ = nullptr;
  size_t out_len_ = 0;
  std::FILE* out_;
  plat::headless::HeadlessBackend backend_;
  std::deque<std::function<void()>> steps_;
};

inline UiTest* UiTest::current = nullptr;

// The keys of a table case, one after the other, for the case's name in the test list.
inline std::string key_list(const std::vector<const char*>& keys) {
  std::string out;
  for (const char* k : keys) out += (out.empty() ? "" : " ") + std::string(k);
  return out.empty() ? "no keys" : out;
}

}  // namespace uitest
