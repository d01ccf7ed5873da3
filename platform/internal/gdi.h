// The raster's internal face: for the printer drivers (sys/), the menus, dialogs and
// controls (ui/) and the backends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/region.h"
#include "platform/internal/surface.h"
#include "platform/win16.h"

namespace plat {

struct DrawTarget;

// ---- Window contexts (GetDC, GetWindowDC, BeginPaint) ---------------------------------
// A context drawing into the target's surface, within its clip; every call on it reports
// the pixels it changed with screen_damaged(). Starts with the default objects and
// attributes (black pen, white brush, System font, opaque white background, black text).
HDC create_window_dc(const DrawTarget& target);
// Gives the context back: its selections are dropped (the objects stay alive).
void release_window_dc(HDC hdc);

// A font as the raster resolved it: which file, at which pixel size. Printer drivers that
// draw vectors (PDF) use the same files so that the printed text measures what
// GetTextExtent reported.
struct FontFace {
  std::string file;
  int face_index = 0;
  int pixel_height = 0;  // the cell height (GetTextMetrics' tmHeight)
  double em_size = 0;    // pixels per em the glyphs are drawn at (vertically)
  double em_width = 0;   // pixels per em horizontally (differs when a fixed advance is kept)
  int ascent = 0;        // from the cell's top to the baseline
  bool fixed_pitch = false;
  int fixed_advance = 0;  // whole-pixel advance of a fixed-pitch font
  int weight = 400;
  bool italic = false;
};

struct PenSpec {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};
struct BrushSpec {
  enum class Kind { Solid, Hatch, Hollow } kind = Kind::Solid;
  int hatch = 0;
  COLORREF color = 0;
};

// A printer context draws through one of these. Coordinates are device units.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual int caps(int index) = 0;  // GetDeviceCaps
  // DeleteDC has removed the context: whatever the device still has to do or say at the end
  // of its job happens now, when the context is no longer in the layer's tables.
  virtual void context_deleted() {}
  // Escape(): STARTDOC, NEXTBAND, NEWFRAME, ENDDOC, ABORTDOC, SETABORTPROC and friends.
  virtual int16_t escape(HDC hdc, int16_t code, int16_t in_count, const void* in, void* out) = 0;

  // A raster device (PNG) draws into this surface (the current band); others return false.
  // origin_x, origin_y: the surface point where device point (0, 0) lies (negative for a
  // band that starts below the top of the page). Asked again before every drawing call.
  virtual bool raster(Surface& out, int& origin_x, int& origin_y) = 0;
  // A vector device (PDF, CUPS) takes the drawing calls directly.
  virtual void line(int x1, int y1, int x2, int y2, const PenSpec& pen) = 0;
  virtual void rectangle(int left, int top, int right, int bottom, const PenSpec& pen,
                         const BrushSpec& brush) = 0;
  virtual void fill(const Rect& r, const BrushSpec& brush) = 0;
  virtual void text(int x, int y, std::string_view text, const FontFace& font, COLORREF color,
                    bool opaque, COLORREF background) = 0;
};

// Creates a printer context drawing through `device` (CreateDC for a printer).
HDC create_printer_dc(std::unique_ptr<PrintDevice> device);
PrintDevice* printer_device(HDC hdc);

// Creates a bitmap object from 32-bit pixels (LoadBitmap's result, icons).
HBITMAP create_bitmap_from_pixels(int width, int height, const uint32_t* pixels);
// The same, taking over width x height pixels without a copy: a decoded picture may be as
// large as the screen, and two of it would be the start's peak of memory.
HBITMAP create_bitmap_taking_pixels(int width, int height, std::vector<uint32_t>&& pixels);
// The pixels of a bitmap object (what the tests read of one).
bool bitmap_surface(HBITMAP bmp, Surface& out);

// The font a font object resolves to.
FontFace resolve_font(HFONT font);

// Writes a surface (or part of it) as a PNG file, each pixel a square of `scale` pixels a
// side. False when it cannot be written.
bool write_png(const std::string& path, const Surface& s, const Rect& part, int scale = 1);
// The same into a file open for writing, which it closes.
bool write_png(std::FILE* file, const Surface& s, const Rect& part, int scale = 1);

}  // namespace plat
