// The raster's tables: GDI objects (pens, brushes, fonts, bitmaps, regions) and device
// contexts (window, memory, printer), shared by the modules of platform/gdi.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/internal/region.h"
#include "platform/internal/surface.h"
#include "platform/win16.h"

namespace plat::gdi {

class Font;

// A growing table of records with stable addresses, indexed by handle value: chunks of a
// power of two records, so that an index costs a shift and a mask (a deque holds only one or
// two records this large a block, and indexes it with a division).
template <class T>
class SlotTable {
 public:
  size_t size() const { return size_; }
  T& operator[](size_t i) { return chunks_[i >> kShift][i & kMask]; }
  T& emplace_back() {
    if ((size_ & kMask) == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
    return (*this)[size_++];
  }

 private:
  static constexpr size_t kShift = 5, kChunk = size_t{1} << kShift, kMask = kChunk - 1;
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

enum class ObjKind : uint8_t { Free, Pen, Brush, Font, Bitmap, Region };

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom, stride = width
  Surface surface() { return {pixels.data(), width, height, width}; }
};

struct GdiObject {
  ObjKind kind = ObjKind::Free;
  bool stock = false;
  int selections = 0;  // contexts holding it: such an object cannot be deleted
  PenSpec pen;
  BrushSpec brush;
  LOGFONT logfont{};
  const Font* font = nullptr;  // resolved on first use
  Bitmap bitmap;
  Rect region;
};

// Every object, by handle value ([0] stands for no object); objects.cpp fills it. Looked up
// inline, for every drawing call looks up its context's objects.
extern constinit SlotTable<GdiObject> g_objects;

inline GdiObject* any_object(HGDIOBJ h) {
  if (!h || h.value >= g_objects.size()) return nullptr;
  GdiObject& o = g_objects[h.value];
  return o.kind == ObjKind::Free ? nullptr : &o;
}
// The object behind `h` when it is of `kind`, else null.
inline GdiObject* object(HGDIOBJ h, ObjKind kind) {
  GdiObject* o = any_object(h);
  return o && o->kind == kind ? o : nullptr;
}
HGDIOBJ stock_object(int index);
// The 1 x 1 bitmap a fresh memory context holds.
HBITMAP default_bitmap();
// The font object's resolved font (resolving it on first use).
const Font& font_of(HFONT font);

enum class DcKind : uint8_t { Free, Window, Memory, Printer };

struct Dc {
  DcKind kind = DcKind::Free;
  // Where drawing goes: the surface, the surface point that is the context's (0, 0), and
  // the pixels the context may touch (surface coordinates) before SelectClipRgn.
  Surface surface;
  int origin_x = 0, origin_y = 0;
  Region target_clip;
  bool has_user_clip = false;
  Rect user_clip;          // SelectClipRgn's rectangle, context coordinates
  std::vector<Rect> clip;  // what drawing may touch now, surface coordinates
  Rect scissor;            // a further bound for one call (DrawText), surface coordinates
  Rect damage;             // what the current call changed, surface coordinates

  HPEN pen;
  HBRUSH brush;
  HFONT font;
  HBITMAP bitmap;  // memory contexts
  int bk_mode = OPAQUE;
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF text_color = RGB(0, 0, 0);
  int pos_x = 0, pos_y = 0;
  int map_mode = MM_TEXT;
  DWORD mapper_flags = 0;
  int horz_res = 0, vert_res = 0;  // GetDeviceCaps of a screen or memory context
  std::unique_ptr<PrintDevice> printer;
};

// Every context, by handle value ([0] stands for no context); dc.cpp fills it.
extern constinit SlotTable<Dc> g_dcs;

// The context behind `h`, or null.
inline Dc* dc(HDC h) {
  if (!h || h.value >= g_dcs.size()) return nullptr;
  Dc& d = g_dcs[h.value];
  return d.kind == DcKind::Free ? nullptr : &d;
}

// A printer's current band becomes the context's target; false for a vector printer.
bool target_printer_band(Dc& d);

// No bound: the scissor outside DrawText.
inline constexpr Rect kUnbounded{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};

// Prepares a context for one drawing call: a printer's current band becomes the target;
// the scissor and damage are reset. False when the call cannot draw into pixels (a vector
// printer), so the caller hands it to the device instead. Inline, as end_draw: every
// drawing call makes both.
inline bool begin_draw(Dc& d) {
  d.scissor = kUnbounded;
  d.damage = Rect{};
  return d.kind != DcKind::Printer || target_printer_band(d);
}
// Ends a drawing call: a window context reports what changed.
inline void end_draw(Dc& d) {
  if (d.kind == DcKind::Window && !d.damage.empty()) screen_damaged(d.damage);
}
// Rebuilds the effective clip from the target clip and SelectClipRgn's rectangle.
void update_clip(Dc& d);

const PenSpec& pen_of(const Dc& d);
const BrushSpec& brush_of(const Dc& d);

}  // namespace plat::gdi
