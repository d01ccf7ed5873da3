#include "platform/backend/sdl/sdl_backend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

#include "platform/internal/core.h"

namespace plat::sdl {
namespace {

constexpr int kBeepRate = 22050;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 120;

// Content of the main window that the desktop window shows: the menu bar and the client
// area, in screen coordinates.
Rect main_content(HWND main) { return window_menu_bar_rect(main).unite(window_client(main)); }

bool has_screen_layout(const SDL_Surface& s) {
  return s.format->BytesPerPixel == 4 && s.format->Rmask == 0x00FF0000 &&
         s.format->Gmask == 0x0000FF00 && s.format->Bmask == 0x000000FF && s.pitch % 4 == 0;
}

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
  if (window_) SDL_DestroyWindow(window_);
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
  scale_ = scale_for_display();
  SDL_StartTextInput();
  return true;
}

// A whole factor for a high-density screen: from the display's density when the desktop
// reports it, else from the desktop's own whole-number scale setting (GDK_SCALE), which
// X servers without physical sizes (and some desktops) leave as the only hint.
int SdlBackend::scale_for_display() const {
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) {
    return ddpi < 192.0f ? 1 : static_cast<int>(ddpi / 96.0f);
  }
  const char* desktop_scale = std::getenv("GDK_SCALE");
  const int scale = desktop_scale ? std::atoi(desktop_scale) : 1;
  return scale >= 2 && scale <= 8 ? scale : 1;
}

Surface SdlBackend::screen() {
  Surface s;
  s.width = screen_rect_.width();
  s.height = screen_rect_.height();
  if (direct_) {
    s.pixels = static_cast<uint32_t*>(direct_->pixels);
    s.stride = direct_->pitch / 4;
  } else {
    s.pixels = pixels_.data();
    s.stride = s.width;
  }
  return s;
}

void SdlBackend::take_screen(int width, int height) {
  SDL_Surface* out = direct_allowed_ && scale_ == 1 ? SDL_GetWindowSurface(window_) : nullptr;
  if (out && out->w >= width && out->h >= height && has_screen_layout(*out)) {
    direct_ = out;
    std::vector<uint32_t>().swap(pixels_);
  } else {
    direct_ = nullptr;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
  }
}

Rect SdlBackend::desktop_rect() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {0, 0, 1024, 768};
  return {r.x / scale_, r.y / scale_, (r.x + r.w) / scale_, (r.y + r.h) / scale_};
}

Rect SdlBackend::wanted_screen_rect() const {
  HWND main = main_window();
  if (main && IsWindowVisible(main) && !IsIconic(main)) return main_content(main);
  std::vector<HWND> tops = top_level_windows();
  if (!tops.empty()) return window_frame(tops.front());
  return {};
}

void SdlBackend::follow_program_windows() {
  Rect want = wanted_screen_rect();
  HWND main = main_window();
  bool showing_main = main && IsWindowVisible(main) && !IsIconic(main);
  if (want.empty()) {
    if (main && IsIconic(main) && window_) {
      follow_show_state(main);
    } else if (window_shown_) {
      SDL_HideWindow(window_);
      window_shown_ = false;
    }
    return;
  }
  // A new window is made with its place, size and frame, so that none of them is set again:
  // each setting costs the display's server round trips, and a move waits for it to happen.
  const bool created = !window_;
  if (created) {
    char title[256];
    utf8_from_cp1252(main ? window_text(main) : "", title, sizeof title);
    Uint32 flags = SDL_WINDOW_HIDDEN | (showing_main ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS);
    window_ = SDL_CreateWindow(title, want.left * scale_, want.top * scale_, want.width() * scale_,
                               want.height() * scale_, flags);
    if (!window_) return;
  }
  SDL_SetWindowBordered(window_, showing_main ? SDL_TRUE : SDL_FALSE);  // no-ops when unchanged
  SDL_SetWindowResizable(window_, showing_main ? SDL_TRUE : SDL_FALSE);
  const bool resized = want.width() != screen_rect_.width() || want.height() != screen_rect_.height();
  const bool moved = want.left != screen_rect_.left || want.top != screen_rect_.top;
  if (resized) {
    if (!created) SDL_SetWindowSize(window_, want.width() * scale_, want.height() * scale_);
    take_screen(want.width(), want.height());  // after the window has its new size
  }
  if (moved && !created) SDL_SetWindowPosition(window_, want.left * scale_, want.top * scale_);
  screen_rect_ = want;
  if (resized) input_screen_changed();
  if (!window_shown_) {
    SDL_ShowWindow(window_);
    window_shown_ = true;
    dirty_ = {0, 0, want.width(), want.height()};
  }
  if (main) follow_show_state(main);
}

void SdlBackend::follow_show_state(HWND main) {
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (IsIconic(main)) {
    if (!(flags & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(window_);
  } else if (IsZoomed(main)) {
    if (!(flags & SDL_WINDOW_MAXIMIZED)) SDL_MaximizeWindow(window_);
  } else if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) {
    SDL_RestoreWindow(window_);
  }
}

void SdlBackend::present() {
  if (!window_ || !window_shown_ || dirty_.empty()) return;
  Rect d = dirty_.intersect({0, 0, screen_rect_.width(), screen_rect_.height()});
  dirty_ = {};
  if (d.empty()) return;
  if (!direct_ && !copy_to_window(d)) return;
  SDL_Rect r{d.left * scale_, d.top * scale_, d.width() * scale_, d.height() * scale_};
  if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) != 0) {
    if (direct_) surface_replaced();
    return;
  }
  retaken_ = false;
  if (!first_frame_shown_) {
    first_frame_shown_ = true;
    note_first_frame();
  }
}

// SDL makes a new window surface when the window's size changes, and refuses to show the old
// one: the screen moves to the new surface and is composed again. A new surface that SDL
// refuses as well is given up for a screen of the program's own.
void SdlBackend::surface_replaced() {
  if (retaken_) direct_allowed_ = false;
  retaken_ = true;
  take_screen(screen_rect_.width(), screen_rect_.height());
  input_screen_changed();
}

bool SdlBackend::copy_to_window(const Rect& d) {
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out) return false;
  SDL_LockSurface(out);
  const bool direct = has_screen_layout(*out);
  const int w = screen_rect_.width();
  for (int y = d.top; y < d.bottom; ++y) {
    const uint32_t* src = pixels_.data() + static_cast<size_t>(y) * w;
    for (int sy = 0; sy < scale_; ++sy) {
      int oy = y * scale_ + sy;
      if (oy >= out->h) break;
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + oy * out->pitch);
      for (int x = d.left; x < d.right; ++x) {
        uint32_t p = src[x];
        if (!direct) p = SDL_MapRGB(out->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        for (int sx = 0; sx < scale_ && x * scale_ + sx < out->w; ++sx) dst[x * scale_ + sx] = p;
      }
    }
  }
  SDL_UnlockSurface(out);
  return true;
}

// For the start-up benchmark (bench/startup.sh): the wall-clock time of the first frame on
// the display, written to the file named by ZEMBRA_FIRST_FRAME_FILE.
void SdlBackend::note_first_frame() {
  const char* path = std::getenv("ZEMBRA_FIRST_FRAME_FILE");
  if (!path) return;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  if (FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fclose(f);
  }
}

void SdlBackend::idle(bool has_deadline, uint32_t deadline) {
  follow_program_windows();
  present();
  SDL_Event e;
  int got;
  if (has_deadline) {
    int32_t wait = static_cast<int32_t>(deadline - tick_count());
    got = SDL_WaitEventTimeout(&e, std::max(0, wait));
  } else {
    got = SDL_WaitEvent(&e);
  }
  if (!got) return;
  handle(e);
  while (SDL_PollEvent(&e)) handle(e);
  if (key_pending_) flush_pending_key(0);
  swallow_text_ = false;
}

void SdlBackend::flush_pending_key(uint8_t ch) {
  key_pending_ = false;
  input_key(pending_key_.vk, true, key_data(pending_key_, true, pending_alt_), ch);
}

void SdlBackend::handle_key(const SDL_KeyboardEvent& e) {
  if (key_pending_) flush_pending_key(0);
  KeyInfo key = translate_key(e.keysym);
  if (!key.vk) return;
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  bool down = e.type == SDL_KEYDOWN;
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

void SdlBackend::report_main_frame() {
  HWND main = main_window();
  if (!main || !window_ || !IsWindowVisible(main) || IsIconic(main)) return;
  int x, y, w, h;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  Rect content{x / scale_, y / scale_, x / scale_ + w / scale_, y / scale_ + h / scale_};
  Rect frame = window_frame(main);
  Rect now = main_content(main);
  Rect moved{content.left - (now.left - frame.left), content.top - (now.top - frame.top),
             content.right + (frame.right - now.right), content.bottom + (frame.bottom - now.bottom)};
  if (content.width() != screen_rect_.width() || content.height() != screen_rect_.height()) {
    take_screen(content.width(), content.height());
    screen_rect_ = content;
    input_screen_changed();
  }
  screen_rect_ = content;
  input_main_frame(moved);
}

void SdlBackend::handle_window_event(const SDL_WindowEvent& e) {
  HWND main = main_window();
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      input_frame_action(FrameAction::Close);
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      report_main_frame();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (main && !IsIconic(main)) input_frame_action(FrameAction::Minimize);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (main && !IsZoomed(main)) input_frame_action(FrameAction::Maximize);
      report_main_frame();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (main && (IsIconic(main) || IsZoomed(main))) input_frame_action(FrameAction::Restore);
      report_main_frame();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      dirty_ = {0, 0, screen_rect_.width(), screen_rect_.height()};
      break;
    default:
      break;
  }
}

void SdlBackend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handle_key(e.key);
      break;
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
      input_mouse(screen_rect_.left + e.motion.x / scale_, screen_rect_.top + e.motion.y / scale_,
                  0, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
      if (button)
        input_mouse(screen_rect_.left + e.button.x / scale_, screen_rect_.top + e.button.y / scale_,
                    button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      handle_window_event(e.window);
      break;
    case SDL_QUIT:  // the session is ending (SIGTERM, SIGINT): close as the person would
      input_frame_action(FrameAction::Close);
      break;
    default:
      break;
  }
}

void SdlBackend::main_title_changed(std::string_view title) {
  if (!window_) return;
  char utf8[512];
  utf8_from_cp1252(title, utf8, sizeof utf8);
  SDL_SetWindowTitle(window_, utf8);
}

void SdlBackend::beep() {
  if (audio_failed_) return;
  if (!audio_) {
    // Opened on the first beep only: most runs never beep, and the audio device is slow to open.
    SDL_AudioSpec want{}, have{};
    want.freq = kBeepRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        !(audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0))) {
      audio_failed_ = true;  // no audio device: beeps are skipped quietly
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  int16_t tone[kBeepRate * kBeepMs / 1000];
  const int half_period = kBeepRate / kBeepHz / 2;
  for (size_t i = 0; i < std::size(tone); ++i) tone[i] = ((i / half_period) % 2) ? 2500 : -2500;
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone, sizeof tone);
}

}  // namespace plat::sdl
