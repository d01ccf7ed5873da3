// What the platform core asks of the backend that owns the screen, the clock and the input.
// Two backends exist: SDL (a desktop window) and headless (a virtual screen, a virtual
// clock and a script). Everything between them (windows, compositing, raster, menus,
// dialogs) is shared, so both show the same pixels.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

#include "platform/internal/observer.h"
#include "platform/internal/region.h"
#include "platform/internal/surface.h"
#include "platform/win16.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen every top-level window is composed into. Pixel (0, 0) of the surface shows
  // the screen point (screen_rect().left, screen_rect().top). Valid until the backend calls
  // input_screen_changed() (core.h).
  virtual Surface screen() = 0;
  virtual Rect screen_rect() = 0;
  // The area of the desktop a maximised window fills and top-level windows are kept inside
  // (SM_CXSCREEN, SM_CYSCREEN). Headless: the virtual screen. SDL: the display's usable area.
  virtual Rect desktop_rect() { return screen_rect(); }

  // The desktop's zoom (SetDesktopZoom): the whole factor by which every pixel of the screen
  // is shown. desktop_rect_at tells the desktop area a factor would give, empty when this
  // backend cannot show that factor; set_zoom shows the program at the factor from then on
  // (the screen's surface changes with it, and the core repaints everything).
  virtual int zoom() { return 1; }
  virtual Rect desktop_rect_at(int factor) { return factor == 1 ? desktop_rect() : Rect{}; }
  virtual void set_zoom(int factor) { (void)factor; }

  // Milliseconds, wrapping modulo 2^32 (GetCurrentTime).
  virtual uint32_t tick_count() = 0;
  // The local date and time now.
  virtual std::time_t local_time() = 0;

  // The message loop has nothing to do. Block until input arrives or, when `has_deadline`,
  // until tick_count() reaches `deadline` (the next timer). Input is handed to the core with
  // the input_* calls of core.h before this returns. May return early with nothing done.
  virtual void idle(bool has_deadline, uint32_t deadline) = 0;

  // Screen pixels inside `r` changed and should reach the display.
  virtual void damaged(const Rect& r) = 0;

  virtual void beep() = 0;
  // SpeakText: false when no speech service took the text. By default the desktop's speech
  // service (sys/speech.cpp).
  virtual bool speak(std::string_view text);

  // The main window (the first overlapped top-level window) changed what the desktop's
  // window manager shows of it. The SDL backend mirrors these; headless ignores them.
  // `show_state` is SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED.
  virtual void main_title_changed(std::string_view title) { (void)title; }
  // The text (the caption) of a top-level window changed.
  virtual void top_level_text_changed() {}
  virtual void main_placement_changed(const Rect& frame, int show_state) {
    (void)frame;
    (void)show_state;
  }

  // Who hears what the layer does (observer.h): by default nobody.
  virtual Observer& observer();

  // While true, PeekMessage that finds no message waits in idle() and looks again, as
  // GetMessage does, instead of returning at once: a backend whose input arrives only in the
  // loop's idle moments holds a polling loop this way until that input lets it go.
  virtual bool peek_waits() { return false; }

  // The system this backend presents: the version word GetVersion reports (major in the low
  // byte, 3.10 by default), and how many timers SetTimer holds at once before it fails.
  virtual uint32_t system_version() { return 0x0A03; }
  virtual int timer_capacity() { return 16; }

  // The desktop's keyboard layout now (GetKeyboardLayoutInfo). By default the system's
  // default layout; false when there is none.
  virtual bool keyboard_layout(KEYBOARDLAYOUT& out);

  // Outside the idle loop, a task has drawn windows that the person should see while it
  // works (a print job's "Printing" dialog): they reach the display now.
  virtual void show_now() {}
  // The least time in milliseconds such a task keeps its windows on the display, so that a
  // person can see them at all; 0 where nobody looks (headless).
  virtual uint32_t least_shown_ms() { return 0; }
};

Backend& backend();
void set_backend(Backend* b);

}  // namespace plat
