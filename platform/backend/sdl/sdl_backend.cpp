#include "platform/backend/sdl/sdl_backend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "platform/backend/sdl/x_desktop.h"
#include "platform/backend/sdl/x_keyboard.h"
#include "platform/internal/core.h"

namespace plat::sdl {
namespace {

constexpr int kBeepRate = 22050;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 120;
// An open audio device plays silence between beeps, and its thread wakes the program many
// times a second: the device and its subsystem go this long after the last beep.
constexpr int kAudioKeptMs = 2000;

bool is_text_key(const SDL_Keysym& sym) {
  if (sym.sym >= 32 && sym.sym < 127) return true;
  return sym.scancode >= SDL_SCANCODE_KP_DIVIDE && sym.scancode <= SDL_SCANCODE_KP_PERIOD &&
         sym.scancode != SDL_SCANCODE_KP_ENTER;
}

// The program's cache directory ($XDG_CACHE_HOME/zembra, else ~/.cache/zembra), made when
// missing; "" without a home.
std::string user_cache_dir() {
  std::string dir;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    dir = cache;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    dir = std::string(home) + "/.cache";
  } else {
    return dir;
  }
  mkdir(dir.c_str(), 0700);
  dir += "/zembra";
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  return dir;
}

}  // namespace

SdlBackend::~SdlBackend() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  while (!windows_.empty()) destroy_desktop_window(windows_.size() - 1);
  if (icon_) SDL_FreeSurface(icon_);
  SDL_Quit();
}

bool SdlBackend::open(std::string& why) {
  // The layer composes the screen itself: a plain framebuffer avoids loading the GL stack,
  // which costs start-up time and most of the memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  cache_dir_ = user_cache_dir();
  // libX11 keeps its parsed compose table there, unless the person chose a place: without a
  // cache, opening the input method parses the locale's whole compose file on every start.
  // It uses the cache only for a user other than root who owns the directory.
  if (!cache_dir_.empty()) setenv("XCOMPOSECACHE", cache_dir_.c_str(), 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  density_ = scale_ = scale_for_display();
  if (SDL_GetDisplayBounds(0, &display_pixels_) != 0) display_pixels_ = {0, 0, 1024, 768};
  display_rect_ = units_of(display_pixels_, scale_);
  SDL_GetGlobalMouseState(&pointer_x_, &pointer_y_);
  pointer_x_ /= scale_;
  pointer_y_ /= scale_;
  SDL_StartTextInput();
  return true;
}

Rect SdlBackend::units_of(const SDL_Rect& pixels, int scale) {
  return {pixels.x / scale, pixels.y / scale, (pixels.x + pixels.w) / scale,
          (pixels.y + pixels.h) / scale};
}

// A whole factor for a high-density screen: from the font density the X desktop sets
// (Xft.dpi), else from the display's density when SDL reports it, else from the desktop's
// own whole-number scale setting (GDK_SCALE), which X servers without physical sizes leave
// as the only hint.
int SdlBackend::scale_for_display() const {
  static constexpr int kBaseDpi = 96;
  static constexpr int kMaxScale = 8;
  auto from_dpi = [](float dpi) {
    return std::clamp(static_cast<int>(dpi / kBaseDpi), 1, kMaxScale);
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    if (const int dpi = x_resource_dpi(); dpi > 0) return from_dpi(static_cast<float>(dpi));
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) return from_dpi(ddpi);
  const char* desktop_scale = std::getenv("GDK_SCALE");
  const int scale = desktop_scale ? std::atoi(desktop_scale) : 1;
  return scale >= 2 && scale <= kMaxScale ? scale : 1;
}

Rect SdlBackend::desktop_rect_at(int factor) {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) r = {0, 0, 1024, 768};
  return units_of(r, density_ * factor);
}

// Every desktop window keeps what it shows, in the program's units, at the new size in
// pixels; the screen is composed afresh at its new extent.
void SdlBackend::set_zoom(int factor) {
  zoom_ = factor;
  scale_ = density_ * factor;
  display_rect_ = units_of(display_pixels_, scale_);
  screen_rect_ = {};
  pixels_ = {};
  for (DesktopWindow& d : windows_) {
    if (d.is_main && IsZoomed(d.hwnd) && window_manager_) {
      desktop_window_moved(d);  // the window manager keeps it filling the display
      continue;
    }
    SDL_SetWindowSize(d.sdl, std::max(1, d.shown.width()) * scale_,
                      std::max(1, d.shown.height()) * scale_);
    move_desktop_window(d, d.shown);
  }
  SDL_GetGlobalMouseState(&pointer_x_, &pointer_y_);
  pointer_x_ /= scale_;
  pointer_y_ /= scale_;
}

void SdlBackend::idle(bool has_deadline, uint32_t deadline) {
  follow_program_windows();
  present();
  const int timeout = close_idle_audio(
      has_deadline ? std::max(0, static_cast<int32_t>(deadline - tick_count())) : -1);
  SDL_Event e;
  const bool got = wait_on_display(timeout) ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
  if (!got) return;
  handle(e);
  while (SDL_PollEvent(&e)) handle(e);
  just_focused_ = false;
  if (key_pending_) flush_pending_key(0);
  swallow_text_ = false;
}

void SdlBackend::show_now() {
  follow_program_windows();
  present();
}

// On an X display the wait is on the display's connection itself: SDL's own wait gathers its
// events two or three times around it, each time with a few reads of the connection, and
// this runs on every tick of a timer. Elsewhere SDL waits (false).
bool SdlBackend::wait_on_display(int timeout_ms) {
  if (windows_.empty()) return false;
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ||
         x_wait_for_event(windows_.front().sdl, timeout_ms);
}

void SdlBackend::flush_pending_key(uint8_t ch) {
  key_pending_ = false;
  input_key(pending_key_.vk, true, key_data(pending_key_, true, pending_alt_), ch);
}

// The desktop's text input composes dead keys and hides their presses from the program,
// which sees only the character they make with the next key.
bool SdlBackend::keyboard_layout(KEYBOARDLAYOUT& out) {
  return x_keyboard_layout(out) || Backend::keyboard_layout(out);
}

// SDL reports the modifier keys held when one of the program's windows takes the keyboard
// as pressed then: they were pressed before (and the program saw that, or they belong to
// someone else), and an Alt seen twice would end a menu the first one opened.
bool SdlBackend::stale_modifier(const SDL_KeyboardEvent& e, WPARAM vk) {
  const bool modifier = vk == VK_MENU || vk == VK_SHIFT || vk == VK_CONTROL;
  if (!modifier) return false;
  if (e.type == SDL_KEYDOWN && just_focused_ && !e.repeat) {
    stale_scancode_ = e.keysym.scancode;
    return true;
  }
  if (e.type == SDL_KEYUP && e.keysym.scancode == stale_scancode_) {
    stale_scancode_ = SDL_SCANCODE_UNKNOWN;
    return true;
  }
  return false;
}

void SdlBackend::handle_key(const SDL_KeyboardEvent& e) {
  if (key_pending_) flush_pending_key(0);
  KeyInfo key = translate_key(e.keysym);
  if (!key.vk || stale_modifier(e, key.vk)) return;
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  bool down = e.type == SDL_KEYDOWN;
  if (key.vk == VK_MENU) {
    alt_down_ = down;
    if (down) alt_cancelled_ = false;
  }
  if (!down) {
    input_key(key.vk, false, key_data(key, false, alt), 0);
    return;
  }
  uint8_t ch = control_character(e.keysym);
  if (!ch && alt && key.vk >= 'A' && key.vk <= 'Z') ch = static_cast<uint8_t>(key.vk - 'A' + 'a');
  bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
  if (!ch && !alt && !ctrl && is_text_key(e.keysym)) {
    // The character comes with the text input event that follows, in the person's layout.
    key_pending_ = true;
    pending_key_ = key;
    pending_alt_ = alt;
    return;
  }
  // Some desktops still send text for Alt or Ctrl combinations; the key above carried it.
  swallow_text_ = alt || ctrl;
  input_key(key.vk, true, key_data(key, true, alt), ch);
}

void SdlBackend::cancel_menu_key() {
  if (!alt_down_ || alt_cancelled_) return;
  alt_cancelled_ = true;
  input_menu_key_cancel();
}

void SdlBackend::handle_window_event(const SDL_WindowEvent& e) {
  DesktopWindow* d = desktop_window_by_id(e.windowID);
  if (!d) return;
  const HWND main = main_window();
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (d->is_main) input_frame_action(FrameAction::Close);
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A window manager's move or resize grabs the pointer: an Alt held for it is no
      // lone press.
      cancel_menu_key();
      desktop_window_moved(*d);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (d->is_main && !IsIconic(main)) {
        d->state = SW_SHOWMINIMIZED;
        input_frame_action(FrameAction::Minimize);
      }
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (d->is_main && !IsZoomed(main)) {
        d->state = SW_SHOWMAXIMIZED;
        input_frame_action(FrameAction::Maximize);
      }
      desktop_window_moved(*d);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (d->is_main && (IsIconic(main) || IsZoomed(main))) {
        d->state = SW_SHOWNORMAL;
        input_frame_action(FrameAction::Restore);
      }
      desktop_window_moved(*d);
      break;
    case SDL_WINDOWEVENT_EXPOSED: damage_.add(shown_in_surface(*d)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      just_focused_ = true;
      cancel_menu_key();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: cancel_menu_key(); break;
    default: break;
  }
}

// Pointer positions come relative to the desktop window; while a button is held the
// window may be moving under the pointer (a dialog dragged by its caption), so the
// pointer's place on the screen is asked for instead.
void SdlBackend::handle_mouse(Uint32 window_id, int x, int y, int button, bool down, bool held) {
  DesktopWindow* d = desktop_window_by_id(window_id);
  if (!d) return;
  if (button && down) cancel_menu_key();
  int sx, sy;
  if (held) {
    SDL_GetGlobalMouseState(&sx, &sy);
  } else {
    int wx, wy;
    SDL_GetWindowPosition(d->sdl, &wx, &wy);
    sx = wx + x;
    sy = wy + y;
  }
  sx /= scale_;
  sy /= scale_;
  // A window that opens under a resting pointer reports it entering: the pointer did not
  // move, and a drop-down opened from the keyboard keeps its highlight.
  if (!button && sx == pointer_x_ && sy == pointer_y_) return;
  pointer_x_ = sx;
  pointer_y_ = sy;
  input_mouse(sx, sy, button, down);
}

void SdlBackend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: handle_key(e.key); break;
    case SDL_TEXTINPUT: {
      uint8_t ch = cp1252_from_utf8(e.text.text);
      if (key_pending_) {
        flush_pending_key(ch);
      } else if (swallow_text_) {
        swallow_text_ = false;
      } else if (ch) {
        input_key(0, true, 1, ch);  // text without a key of its own (a compose sequence)
      }
      break;
    }
    case SDL_MOUSEMOTION:
      handle_mouse(e.motion.windowID, e.motion.x, e.motion.y, 0, false, e.motion.state != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = e.button.button == SDL_BUTTON_LEFT    ? 1
                   : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                         : 0;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (button) handle_mouse(e.button.windowID, e.button.x, e.button.y, button, down, !down);
      break;
    }
    case SDL_WINDOWEVENT: handle_window_event(e.window); break;
    case SDL_QUIT:  // the session is ending (SIGTERM, SIGINT): close as the person would
      input_frame_action(FrameAction::Close);
      break;
    default: break;
  }
}

void SdlBackend::beep() {
  if (audio_failed_) return;
  if (!audio_) {
    // Opened at a beep only: most runs never beep, and the audio device is slow to open.
    SDL_AudioSpec want{}, have{};
    want.freq = kBeepRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audio_failed_ = true;  // no audio: beeps are skipped quietly
      return;
    }
    if (!(audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0))) {
      // No audio device: beeps are skipped quietly. The audio subsystem goes too, or its
      // thread would go on looking for devices several times a second.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_failed_ = true;
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  int16_t tone[kBeepRate * kBeepMs / 1000];
  const int half_period = kBeepRate / kBeepHz / 2;
  for (size_t i = 0; i < std::size(tone); ++i) tone[i] = ((i / half_period) % 2) ? 2500 : -2500;
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone, sizeof tone);
  audio_close_at_ = tick_count() + kAudioKeptMs;
}

int SdlBackend::close_idle_audio(int timeout_ms) {
  if (!audio_) return timeout_ms;
  const int32_t left = static_cast<int32_t>(audio_close_at_ - tick_count());
  if (left > 0) return timeout_ms < 0 ? left : std::min(timeout_ms, static_cast<int>(left));
  SDL_CloseAudioDevice(audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = 0;
  return timeout_ms;
}

}  // namespace plat::sdl
