// Device contexts: window, memory and printer contexts, what is selected into them, their
// attributes and their clip.

#include "platform/gdi/state.h"
#include "platform/internal/backend.h"
#include "platform/internal/core.h"

namespace plat::gdi {

// Keeps device contexts in a slot table indexed by handle, with freed handles on a list for reuse.
// add_dc() prepares a slot with the stock objects, and the window, memory and printer functions
// then attach what it draws on. Selected objects carry a count of the contexts holding them, which
// hold() adjusts on selection and removal. The list used for clipping, clip, is derived:
// update_clip() must run after a change to target_clip, the user clip or the origin.
constinit SlotTable<Dc> g_dcs;

namespace {

struct DcTable {
  SlotTable<Dc>& dcs = g_dcs;
  std::vector<uint16_t> free;
};

DcTable& dcs() {
  static DcTable t = [] {
    DcTable t;
    // Slot 0 is used up at once, so that no context gets the handle value 0.
    t.dcs.emplace_back();
    return t;
  }();
  return t;
}

// Adjusts how many contexts have the object selected. A handle that names no object is skipped, so
// deleted objects do no harm here.
inline void hold(HGDIOBJ h, int delta) {
  if (GdiObject* o = any_object(h)) o->selections += delta;
}

// Clears a slot for reuse. The clip lists keep their storage, so that the contexts made
// and given back for every small update allocate nothing once warm.
void reset(Dc& d, DcKind kind) {
  std::vector<Rect> clip = std::move(d.clip);
  Region target = std::move(d.target_clip);
  clip.clear();
  target.clear();
  // Overwriting the slot also lets go of a printer device it held.
  d = Dc{};
  d.kind = kind;
  d.clip = std::move(clip);
  d.target_clip = std::move(target);
}

// A context with the default objects and attributes.
HDC add_dc(DcKind kind) {
  DcTable& t = dcs();
  uint16_t h;
  if (!t.free.empty()) {
    // The handle freed last is used first, so its clip storage is the warmest. A stale handle can
    // therefore soon name a new context.
    h = t.free.back();
    t.free.pop_back();
  } else {
    // A 16-bit handle can name no more than 65536 slots.
    if (t.dcs.size() > 0xFFFF) return HDC();
    t.dcs.emplace_back();
    h = static_cast<uint16_t>(t.dcs.size() - 1);
  }
  Dc& d = t.dcs[h];
  reset(d, kind);
  d.pen = HPEN(stock_object(BLACK_PEN));
  d.brush = HBRUSH(stock_object(WHITE_BRUSH));
  d.font = HFONT(stock_object(SYSTEM_FONT));
  hold(d.pen, 1);
  hold(d.brush, 1);
  hold(d.font, 1);
  return HDC(h);
}

void remove_dc(HDC h) {
  Dc* d = dc(h);
  if (!d) return;
  // The holds are given back before reset() wipes the handles that say which objects they were on.
  hold(d->pen, -1);
  hold(d->brush, -1);
  hold(d->font, -1);
  hold(d->bitmap, -1);
  reset(*d, DcKind::Free);
  dcs().free.push_back(h.value);
}

// Makes a bitmap the memory context's target.
void target_bitmap(Dc& d, HBITMAP bmp) {
  // The caller must pass a live bitmap, as the result is used unchecked. The hold count is the
  // caller's business too: replace() or an explicit hold() has to go with this call.
  GdiObject* o = object(bmp, ObjKind::Bitmap);
  d.bitmap = bmp;
  d.surface = o->bitmap.surface();
  d.origin_x = d.origin_y = 0;
  d.target_clip.clear();
  d.target_clip.unite(Rect{0, 0, d.surface.width, d.surface.height});
  update_clip(d);
}

int region_result(const Dc& d) {
  // Counts the rectangles left after clipping: none, one, or several.
  if (d.clip.empty()) return NULLREGION;
  return d.clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Replaces one selection slot, keeping the hold counts.
template <class H>
HGDIOBJ replace(H& slot, HGDIOBJ obj) {
  HGDIOBJ previous = slot;
  // Drawing code selects its pens and brushes again and again.
  if (previous == obj) return previous;
  // Moves the count from the old object to the new one. Selecting the same object again has
  // already returned, with its count unchanged.
  hold(previous, -1);
  hold(obj, 1);
  slot = H(obj);
  return previous;
}

}  // namespace

void update_clip(Dc& d) {
  d.clip.clear();
  // The user clip is relative to the context's origin and is moved to surface coordinates first:
  // with origin_x = 100, a clip of 0..10 becomes 100..110.
  Rect user = d.user_clip.offset(d.origin_x, d.origin_y);
  for (const Rect& r : d.target_clip.rects()) {
    Rect c = d.has_user_clip ? r.intersect(user) : r;
    if (!c.empty()) d.clip.push_back(c);
  }
}

// Asks the printer for its current band and takes it over as the drawing surface. The context must
// have a printer. False means there is no raster to draw on.
bool target_printer_band(Dc& d) {
  Surface s;
  int ox = 0, oy = 0;
  if (!d.printer->raster(s, ox, oy)) return false;
  // The clip is rebuilt only if the band's pixels, size or origin differ from the last ones, so
  // repeated drawing in one band stays cheap.
  if (s.pixels != d.surface.pixels || s.width != d.surface.width || s.height != d.surface.height ||
      ox != d.origin_x || oy != d.origin_y) {
    d.surface = s;
    d.origin_x = ox;
    d.origin_y = oy;
    d.target_clip.clear();
    d.target_clip.unite(Rect{0, 0, s.width, s.height});
    update_clip(d);
  }
  return true;
}

// Falls back to the stock black pen if the selected handle no longer names a pen, so drawing code
// gets a usable one.
const PenSpec& pen_of(const Dc& d) {
  GdiObject* o = object(d.pen, ObjKind::Pen);
  return (o ? o : object(stock_object(BLACK_PEN), ObjKind::Pen))->pen;
}

const BrushSpec& brush_of(const Dc& d) {
  GdiObject* o = object(d.brush, ObjKind::Brush);
  return (o ? o : object(stock_object(WHITE_BRUSH), ObjKind::Brush))->brush;
}

}  // namespace plat::gdi

namespace plat {
using gdi::Dc;
using gdi::DcKind;

HDC create_window_dc(const DrawTarget& target) {
  HDC h = gdi::add_dc(DcKind::Window);
  Dc* d = gdi::dc(h);
  if (!d) return h;
  d->surface = target.surface;
  d->origin_x = target.origin_x;
  d->origin_y = target.origin_y;
  d->target_clip = target.clip;
  // The size of the target surface is what GetDeviceCaps later reports as the resolution.
  d->horz_res = target.surface.width;
  d->vert_res = target.surface.height;
  gdi::update_clip(*d);
  return h;
}

void release_window_dc(HDC hdc) {
  Dc* d = gdi::dc(hdc);
  // Other kinds are left alone; those go through DeleteDC, which in turn refuses window contexts.
  if (d && d->kind == DcKind::Window) gdi::remove_dc(hdc);
}

HDC create_printer_dc(std::unique_ptr<PrintDevice> device) {
  if (!device) return HDC();
  HDC h = gdi::add_dc(DcKind::Printer);
  // If no slot was free, the device stays in the parameter and is destroyed on return.
  if (Dc* d = gdi::dc(h)) d->printer = std::move(device);
  return h;
}

PrintDevice* printer_device(HDC hdc) {
  Dc* d = gdi::dc(hdc);
  return d ? d->printer.get() : nullptr;
}

}  // namespace plat

using plat::gdi::Dc;
using plat::gdi::DcKind;
using plat::gdi::GdiObject;
using plat::gdi::ObjKind;

HDC CreateCompatibleDC(HDC hdc) {
  Dc* source = plat::gdi::dc(hdc);
  if (hdc && !source) return HDC();
  HDC h = plat::gdi::add_dc(DcKind::Memory);
  Dc* d = plat::gdi::dc(h);
  if (!d) return h;
  plat::gdi::hold(plat::gdi::default_bitmap(), 1);
  plat::gdi::target_bitmap(*d, plat::gdi::default_bitmap());
  // A memory context answers for the screen it is compatible with.
  plat::Rect screen =
      source ? plat::Rect{0, 0, source->horz_res, source->vert_res} : plat::backend().screen_rect();
  d->horz_res = screen.width();
  d->vert_res = screen.height();
  return h;
}

BOOL DeleteDC(HDC hdc) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || d->kind == DcKind::Window) return FALSE;
  std::unique_ptr<plat::PrintDevice> printer = std::move(d->printer);
  plat::gdi::remove_dc(hdc);
  if (printer) printer->context_deleted();
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  Dc* d = plat::gdi::dc(hdc);
  GdiObject* o = plat::gdi::any_object(obj);
  if (!d || !o) return HGDIOBJ();
  switch (o->kind) {
    case ObjKind::Pen: return plat::gdi::replace(d->pen, obj);
    case ObjKind::Brush: return plat::gdi::replace(d->brush, obj);
    case ObjKind::Font: return plat::gdi::replace(d->font, obj);
    // For a region the result is the clip's complexity code in the form of a handle, not a
    // previous object to restore.
    case ObjKind::Region: return HGDIOBJ(static_cast<uint16_t>(SelectClipRgn(hdc, HRGN(obj))));
    case ObjKind::Bitmap: {
      // A bitmap is the target of one memory context at a time (the shared 1 x 1 default
      // excepted).
      if (d->kind != DcKind::Memory) return HGDIOBJ();
      // Selecting the context's own bitmap again is allowed, although its count is above zero.
      if (o->selections > 0 && !o->stock && d->bitmap != HBITMAP(obj)) return HGDIOBJ();
      HGDIOBJ previous = plat::gdi::replace(d->bitmap, obj);
      plat::gdi::target_bitmap(*d, HBITMAP(obj));
      return previous;
    }
    case ObjKind::Free: break;
  }
  return HGDIOBJ();
}

int16_t SelectClipRgn(HDC hdc, HRGN rgn) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d) return ERROR_REGION;
  GdiObject* o = plat::gdi::object(rgn, ObjKind::Region);
  if (rgn && !o) return ERROR_REGION;
  // A null region removes the user clip and leaves the whole target open; any other handle must
  // name a region.
  d->has_user_clip = o != nullptr;
  if (o) d->user_clip = o->region;
  plat::gdi::update_clip(*d);
  return static_cast<int16_t>(plat::gdi::region_result(*d));
}

int16_t SetBkMode(HDC hdc, int mode) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = d->bk_mode;
  d->bk_mode = mode;
  return static_cast<int16_t>(previous);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Dc* d = plat::gdi::dc(hdc);
  // Cannot be mistaken for a colour set here, since those are cut to 24 bits.
  if (!d) return 0x80000000;
  COLORREF previous = d->bk_color;
  d->bk_color = color & 0xFFFFFF;
  return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d) return 0x80000000;
  COLORREF previous = d->text_color;
  d->text_color = color & 0xFFFFFF;
  return previous;
}

// Only MM_TEXT is kept: one logical unit is one pixel, y downwards.
int16_t SetMapMode(HDC hdc, int mode) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || mode != MM_TEXT) return 0;
  int previous = d->map_mode;
  d->map_mode = mode;
  return static_cast<int16_t>(previous);
}

// The flag asks for fonts matching the device's aspect ratio; every device here has
// square pixels, so it is kept and changes nothing.
DWORD SetMapperFlags(HDC hdc, DWORD flags) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d) return 0xFFFFFFFF;
  DWORD previous = d->mapper_flags;
  d->mapper_flags = flags;
  return previous;
}

DWORD MoveTo(HDC hdc, int16_t x, int16_t y) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d) return 0;
  DWORD previous =
      static_cast<DWORD>(MAKELONG(static_cast<WORD>(d->pos_x), static_cast<WORD>(d->pos_y)));
  d->pos_x = x;
  d->pos_y = y;
  return previous;
}

int16_t GetDeviceCaps(HDC hdc, int index) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d) return 0;
  // A printer answers for itself; the values below describe screens and memory contexts.
  if (d->printer) return static_cast<int16_t>(d->printer->caps(index));
  constexpr int kDpi = 96;
  switch (index) {
    case HORZRES: return static_cast<int16_t>(d->horz_res);
    case VERTRES: return static_cast<int16_t>(d->vert_res);
    // Pixels to millimetres at 25.4 per inch, kept in whole numbers by scaling with 10: 960 pixels
    // give 960 * 254 / 960 = 254 mm. Fractions are dropped, so 800 pixels give 211.
    case HORZSIZE: return static_cast<int16_t>(d->horz_res * 254 / (kDpi * 10));
    case VERTSIZE: return static_cast<int16_t>(d->vert_res * 254 / (kDpi * 10));
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more colours than a palette holds
    default: return 0;
  }
}
