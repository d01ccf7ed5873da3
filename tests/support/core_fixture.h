// A fixture for tests of the window manager: the fake backend installed, a window class
// whose procedure records every message and lets the test answer any of them, and helpers
// to make windows and run the loop. Every window the test makes is destroyed afterwards and
// the queue is emptied, so tests do not see each other's windows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/internal/core.h"

namespace testsupport {

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// "WM_CREATE" for the messages the layer uses, else the number in hex.
std::string message_name(UINT message);

class CoreTest : public ::testing::Test {
 public:
  static constexpr const char* kClass = "CoreTest";  // white background
  static constexpr const char* kBlackClass = "CoreTest.Black";

  // The test's answer to a message, or nullopt for DefWindowProc's.
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
  Handler handler;
  std::vector<LoggedMessage> log;

  FakeBackend backend;

  HWND top(int x, int y, int w, int h, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
           HWND owner = HWND(), const char* title = "Top", const char* cls = kClass);
  HWND child(HWND parent, int x, int y, int w, int h, int id = 1,
             DWORD style = WS_CHILD | WS_VISIBLE, const char* cls = kClass);

  void pump() { plat::pump_until_idle(); }
  // The names of the messages `hwnd` received, in order (all windows for a null handle).
  std::vector<std::string> received(HWND hwnd = HWND(), bool only_listed = false,
                                    std::vector<UINT> listed = {}) const;
  std::vector<std::string> received_of(HWND hwnd, std::vector<UINT> listed) const {
    return received(hwnd, true, std::move(listed));
  }
  // The client point (x, y) of `hwnd` on the screen surface.
  uint32_t client_pixel(HWND hwnd, int x, int y) const;

  static CoreTest* current;

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  static LRESULT CALLBACK_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace testsupport
