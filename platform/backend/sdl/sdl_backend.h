// The desktop backend: one SDL window shows the program's main window (its menu bar and
// client area; the desktop's window manager draws the caption and frame), with the
// program's dialogs, message boxes and pop-ups composed over it. Before the main window
// exists, the window shows the topmost top-level window alone (a start-up message box).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/keymap.h"
#include "platform/internal/backend.h"

namespace plat::sdl {

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override;
  // False with a reason when there is no display.
  bool open(std::string& why);
  // The program's cache directory for this user, made by open(); "" when there is none.
  const std::string& cache_dir() const { return cache_dir_; }

  Surface screen() override;
  Rect screen_rect() override { return screen_rect_; }
  Rect desktop_rect() override;
  uint32_t tick_count() override { return SDL_GetTicks(); }
  std::time_t local_time() override { return std::time(nullptr); }
  void idle(bool has_deadline, uint32_t deadline) override;
  void damaged(const Rect& r) override { dirty_ = dirty_.unite(r); }
  void beep() override;
  void main_title_changed(std::string_view title) override;

 private:
  // The part of the screen the desktop window shows now, in screen coordinates.
  Rect wanted_screen_rect() const;
  // Creates, moves, resizes, shows or hides the desktop window to follow the program's
  // windows; reallocates the screen when its size changes.
  void follow_program_windows();
  void follow_show_state(HWND main);
  // Chooses where a screen of that size is composed (see screen()).
  void take_screen(int width, int height);
  void present();
  void surface_replaced();
  // Converts the dirty part of pixels_ into the window's surface; false without one.
  bool copy_to_window(const Rect& dirty);
  void note_first_frame();
  void handle(const SDL_Event& e);
  void handle_window_event(const SDL_WindowEvent& e);
  void handle_key(const SDL_KeyboardEvent& e);
  void flush_pending_key(uint8_t ch);
  void report_main_frame();
  int scale_for_display() const;

  std::string cache_dir_;
  SDL_Window* window_ = nullptr;
  bool window_shown_ = false;
  bool first_frame_shown_ = false;
  int scale_ = 1;
  Rect screen_rect_;
  // The screen is composed straight into the window's surface when that has the screen's
  // pixel layout and scale: that saves a second copy of the screen and copying each frame.
  // Otherwise it is composed into pixels_ and present() converts it.
  SDL_Surface* direct_ = nullptr;
  bool direct_allowed_ = true;  // false once SDL refused to show a surface it had just made
  bool retaken_ = false;        // the surface was taken again after SDL replaced it
  std::vector<uint32_t> pixels_;
  Rect dirty_;  // surface coordinates

  // A key press whose character arrives as the text input event right after it.
  bool key_pending_ = false;
  KeyInfo pending_key_;
  bool pending_alt_ = false;
  bool swallow_text_ = false;  // the text of a key already delivered with its character

  SDL_AudioDeviceID audio_ = 0;
  bool audio_failed_ = false;
};

}  // namespace plat::sdl
