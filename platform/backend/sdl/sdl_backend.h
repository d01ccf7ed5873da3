// The desktop backend. The program's windows are composed into one screen, the part of the
// display they reach, as into the platform's own screen; each shown top-level window is a
// desktop window of its own that shows its part of that screen. The main window is a normal
// desktop window whose caption and frame the window manager draws (it shows the menu bar
// and the client area); dialogs, message boxes and other pop-up windows are borderless
// desktop windows with the layer's own frame and caption, transient for their owner; menu
// drop-downs and list boxes are pop-up menus the window manager leaves alone.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/damage.h"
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
  Rect desktop_rect() override { return desktop_rect_at(zoom_); }
  int zoom() override { return zoom_; }
  Rect desktop_rect_at(int factor) override;
  void set_zoom(int factor) override;
  uint32_t tick_count() override { return SDL_GetTicks(); }
  std::time_t local_time() override { return std::time(nullptr); }
  void idle(bool has_deadline, uint32_t deadline) override;
  void damaged(const Rect& r) override { damage_.add(r); }
  void beep() override;
  void top_level_text_changed() override { titles_changed_ = true; }
  bool keyboard_layout(KEYBOARDLAYOUT& out) override;
  void show_now() override;
  // Long enough to read "Printing your report now...".
  uint32_t least_shown_ms() override { return 1000; }

 private:
  // One shown top-level window of the program and the desktop window that shows it.
  struct DesktopWindow {
    HWND hwnd;
    SDL_Window* sdl = nullptr;
    Uint32 id = 0;
    Rect shown;  // the screen rectangle the desktop window shows (screen coordinates)
    std::string title;
    bool is_main = false;
    bool popup = false;         // a drop-down: no focus, no frame, not managed
    int state = SW_SHOWNORMAL;  // the main window's show state last asked of the desktop
    // The window's pixels in the screen's layout, for a window surface in another: the copy
    // is converted from there. Empty while the layouts agree.
    std::vector<uint32_t> converted;
  };

  // ---- desktop_windows.cpp: following the program's windows ----
  // Creates, moves, sizes, shows and destroys desktop windows to follow the program's
  // top-level windows; gives the keyboard to the desktop window of the active one.
  void follow_program_windows();
  void follow_screen_extent(const std::vector<HWND>& tops);
  DesktopWindow* create_desktop_window(HWND hwnd);
  void destroy_desktop_window(size_t index);
  void follow_window(DesktopWindow& d);
  void follow_main_state(DesktopWindow& d);
  void follow_active();
  DesktopWindow* desktop_window_of(HWND hwnd);
  DesktopWindow* desktop_window_by_id(Uint32 id);
  // The rectangle the desktop window of `hwnd` shows: the main window's menu bar and client
  // area, the whole frame of any other window.
  Rect wanted_rect(HWND hwnd) const;
  // Puts the desktop window where it shows `r`.
  void place(DesktopWindow& d, const Rect& r);
  void move_desktop_window(DesktopWindow& d, const Rect& r);
  void present();
  void present_window(DesktopWindow& d, const DamageList& damage);
  // The surface the copy writes into: the window surface itself, or `d.converted`.
  Surface copy_target(DesktopWindow& d, const SDL_Surface& out);
  // The desktop window's part of the screen, in surface coordinates.
  Rect shown_in_surface(const DesktopWindow& d) const {
    return d.shown.offset(-screen_rect_.left, -screen_rect_.top);
  }
  void note_first_frame();
  // The window manager moved or sized a desktop window.
  void desktop_window_moved(DesktopWindow& d);

  // ---- sdl_backend.cpp: events ----
  // Waits for the next event or `timeout_ms` (-1: no limit) where the display allows it;
  // false when SDL must wait instead.
  bool wait_on_display(int timeout_ms);
  void handle(const SDL_Event& e);
  void handle_window_event(const SDL_WindowEvent& e);
  void handle_mouse(Uint32 window_id, int x, int y, int button, bool down, bool held);
  void handle_key(const SDL_KeyboardEvent& e);
  void flush_pending_key(uint8_t ch);
  bool stale_modifier(const SDL_KeyboardEvent& e, WPARAM vk);
  // Something came between an Alt press and its release: the release opens no menu.
  void cancel_menu_key();
  int scale_for_display() const;
  // A rectangle of the display's pixels in the program's units at `scale`.
  static Rect units_of(const SDL_Rect& pixels, int scale);

  std::vector<DesktopWindow> windows_;
  std::vector<HWND> tops_;  // the program's shown top-level windows, as last followed
  bool titles_changed_ = false;
  SDL_Surface* icon_ = nullptr;
  HWND focused_;                   // the window whose desktop window was last given the keyboard
  bool drop_down_closed_ = false;  // a drop-down went since the keyboard was given
  bool focus_taken_ = false;
  unsigned long focus_before_ = 0;  // the X window that had the keyboard before the program
  bool window_manager_ = false;  // a window manager draws frames (known once the main window moved)
  // Where the window manager puts the main window's content inside the frame it adds,
  // measured in the restored state (pixels of the display).
  bool frame_known_ = false;
  int frame_dx_ = 0, frame_dy_ = 0;
  // Where the main window was last asked to be in the restored state (program pixels), and
  // the frame SDL took off that place (none where the window was made).
  Rect asked_;
  int asked_frame_dx_ = 0, asked_frame_dy_ = 0;
  std::string cache_dir_;
  bool first_frame_shown_ = false;
  int density_ = 1;  // the factor the display's density asks for
  int zoom_ = 1;     // the desktop's zoom, on top of it
  int scale_ = 1;    // display pixels a side of one pixel of the screen: density_ * zoom_
  SDL_Rect display_pixels_{};
  Rect display_rect_;  // the whole display (screen coordinates)
  Rect screen_rect_;   // the part of it composed into pixels_
  std::vector<uint32_t> pixels_;
  DamageList damage_;

  // A key press whose character arrives as the text input event right after it.
  bool key_pending_ = false;
  KeyInfo pending_key_;
  bool pending_alt_ = false;
  bool swallow_text_ = false;  // the text of a key already delivered with its character
  bool alt_down_ = false;      // Alt went down and its release has not come
  bool alt_cancelled_ = false;
  bool just_focused_ = false;  // a window took the keyboard in the events being handled
  SDL_Scancode stale_scancode_ = SDL_SCANCODE_UNKNOWN;  // its release is not reported either
  int pointer_x_ = -1, pointer_y_ = -1;  // where the pointer was last reported (screen)

  SDL_AudioDeviceID audio_ = 0;
  bool audio_failed_ = false;
  uint32_t audio_close_at_ = 0;  // the tick when an open device, beeping no more, is closed
  // Closes the audio device and its subsystem once no beep has come for a while, and
  // shortens the wait to that moment while one is open; the wait's timeout.
  int close_idle_audio(int timeout_ms);
};

}  // namespace plat::sdl
