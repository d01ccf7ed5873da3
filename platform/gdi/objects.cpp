// The one table of GDI objects: pens, brushes, fonts, bitmaps and regions, with the stock
// objects made on first use and never deleted.

#include <algorithm>
#include <cstring>

#include "platform/gdi/fonts.h"
#include "platform/gdi/state.h"

namespace plat::gdi {

// Each creation function builds a GdiObject by value and hands it to add, which stores it in a
// slot of g_objects and returns the slot's index as the handle. The first use of table() fills the
// low slots with the stock objects, so they exist before any other object is added. DeleteObject
// empties a slot and puts its index on the free list, from which the next creation takes it. Fonts
// are stored as their LOGFONT alone and matched to a real face when font_of first needs one.
constinit SlotTable<GdiObject> g_objects;

namespace {

constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;
// A bitmap larger than this many pixels is refused rather than risk exhausting memory.
constexpr long kMaxBitmapPixels = 32L * 1024 * 1024;

struct Table {
  // A reference, so the Table built inside table()'s lambda and then returned still works on the
  // shared g_objects.
  SlotTable<GdiObject>& objects = g_objects;
  std::vector<uint16_t> free;
  HGDIOBJ stock[kStockCount];
  HBITMAP default_bitmap;
};

// Slots freed last are reused first, so a handle value comes back for a new object soon after its
// old one is deleted. A handle has 16 bits: index 0xFFFF is the last that fits, and with 65536
// slots in use the answer is the null handle.
HGDIOBJ add_to(Table& t, GdiObject obj) {
  if (!t.free.empty()) {
    uint16_t h = t.free.back();
    t.free.pop_back();
    t.objects[h] = std::move(obj);
    return HGDIOBJ(h);
  }
  if (t.objects.size() > 0xFFFF) return HGDIOBJ();
  t.objects.emplace_back() = std::move(obj);
  return HGDIOBJ(static_cast<uint16_t>(t.objects.size() - 1));
}

// A width of 0 or less becomes 1, and the mask drops the color's high byte, leaving the three
// color components.
GdiObject make_pen(int style, int width, COLORREF color) {
  GdiObject o;
  o.kind = ObjKind::Pen;
  o.pen = {style, std::max(width, 1), color & 0xFFFFFF};
  return o;
}

GdiObject make_brush(BrushSpec::Kind kind, int hatch, COLORREF color) {
  GdiObject o;
  o.kind = ObjKind::Brush;
  o.brush = {kind, hatch, color & 0xFFFFFF};
  return o;
}

GdiObject make_font(const LOGFONT& lf) {
  GdiObject o;
  o.kind = ObjKind::Font;
  o.logfont = lf;
  // The caller's array may be filled to its last byte, so the name is cut there to keep it a
  // terminated string.
  o.logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return o;
}

LOGFONT stock_logfont(int16_t height, int16_t weight, BYTE pitch_family, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = pitch_family;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// A bitmap of width x height pixels, taking them over.
GdiObject make_bitmap(int width, int height, std::vector<uint32_t> pixels) {
  GdiObject o;
  o.kind = ObjKind::Bitmap;
  o.bitmap.width = width;
  o.bitmap.height = height;
  o.bitmap.pixels = std::move(pixels);
  return o;
}

// The product is taken in long, since two large int sides could overflow. The limit itself is
// allowed: 8192 x 4096 is exactly 33554432 pixels and passes.
bool bitmap_size_allowed(int width, int height) {
  return width > 0 && height > 0 && static_cast<long>(width) * height <= kMaxBitmapPixels;
}

Table& table() {
  static Table t = [] {
    Table t;
    t.objects.emplace_back();
    auto stock = [&](int index, GdiObject o) {
      o.stock = true;
      t.stock[index] = add_to(t, std::move(o));
    };
    using K = BrushSpec::Kind;
    stock(WHITE_BRUSH, make_brush(K::Solid, 0, RGB(255, 255, 255)));
    stock(LTGRAY_BRUSH, make_brush(K::Solid, 0, RGB(192, 192, 192)));
    stock(GRAY_BRUSH, make_brush(K::Solid, 0, RGB(128, 128, 128)));
    stock(DKGRAY_BRUSH, make_brush(K::Solid, 0, RGB(64, 64, 64)));
    stock(BLACK_BRUSH, make_brush(K::Solid, 0, RGB(0, 0, 0)));
    stock(NULL_BRUSH, make_brush(K::Hollow, 0, 0));
    stock(WHITE_PEN, make_pen(PS_SOLID, 1, RGB(255, 255, 255)));
    stock(BLACK_PEN, make_pen(PS_SOLID, 1, RGB(0, 0, 0)));
    stock(NULL_PEN, make_pen(PS_NULL, 1, 0));
    stock(OEM_FIXED_FONT,
          make_font(stock_logfont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal")));
    stock(ANSI_FIXED_FONT,
          make_font(stock_logfont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier")));
    stock(ANSI_VAR_FONT,
          make_font(stock_logfont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv")));
    stock(SYSTEM_FONT, make_font(stock_logfont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")));
    stock(DEVICE_DEFAULT_FONT,
          make_font(stock_logfont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")));
    stock(SYSTEM_FIXED_FONT,
          make_font(stock_logfont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys")));
    GdiObject one = make_bitmap(1, 1, std::vector<uint32_t>(1));
    one.stock = true;
    t.default_bitmap = HBITMAP(add_to(t, std::move(one)));
    return t;
  }();
  return t;
}

HGDIOBJ add(GdiObject obj) { return add_to(table(), std::move(obj)); }

}  // namespace

HGDIOBJ stock_object(int index) {
  return index >= 0 && index < kStockCount ? table().stock[index] : HGDIOBJ();
}

HBITMAP default_bitmap() { return table().default_bitmap; }

// A handle that is no font falls back to the system font, which is never deleted, so the second
// lookup succeeds. The pointer kept in the object stays good because find_font's fonts live for
// the whole run.
const Font& font_of(HFONT font) {
  GdiObject* o = object(font, ObjKind::Font);
  if (!o) o = object(stock_object(SYSTEM_FONT), ObjKind::Font);
  if (!o->font) o->font = &find_font(o->logfont);
  return *o->font;
}

}  // namespace plat::gdi

namespace plat {
using gdi::GdiObject;
using gdi::ObjKind;

FontFace resolve_font(HFONT font) { return gdi::font_of(font).face; }

// Null pixels give a bitmap of zeros. The size is checked before the conversion to size_t, where a
// negative side would turn into a huge count.
HBITMAP create_bitmap_from_pixels(int width, int height, const uint32_t* pixels) {
  if (!gdi::bitmap_size_allowed(width, height)) return HBITMAP();
  std::vector<uint32_t> copy(static_cast<size_t>(width) * height, 0);
  if (pixels) std::copy_n(pixels, copy.size(), copy.begin());
  return HBITMAP(gdi::add(gdi::make_bitmap(width, height, std::move(copy))));
}

// The pixel count must equal width x height exactly. When either check fails the vector has not
// been moved from, so the caller still has its pixels.
HBITMAP create_bitmap_taking_pixels(int width, int height, std::vector<uint32_t>&& pixels) {
  if (!gdi::bitmap_size_allowed(width, height) ||
      pixels.size() != static_cast<size_t>(width) * height)
    return HBITMAP();
  return HBITMAP(gdi::add(gdi::make_bitmap(width, height, std::move(pixels))));
}

bool bitmap_surface(HBITMAP bmp, Surface& out) {
  GdiObject* o = gdi::object(bmp, ObjKind::Bitmap);
  if (!o) return false;
  out = o->bitmap.surface();
  return true;
}

}  // namespace plat

using plat::gdi::GdiObject;
using plat::gdi::ObjKind;

HGDIOBJ GetStockObject(int index) { return plat::gdi::stock_object(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN();
  return HPEN(plat::gdi::add(plat::gdi::make_pen(style, width, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  using K = plat::BrushSpec::Kind;
  return HBRUSH(plat::gdi::add(plat::gdi::make_brush(K::Solid, 0, color)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return HBRUSH();
  using K = plat::BrushSpec::Kind;
  return HBRUSH(plat::gdi::add(plat::gdi::make_brush(K::Hatch, hatch, color)));
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return HFONT();
  return HFONT(plat::gdi::add(plat::gdi::make_font(*lf)));
}

HFONT CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                 BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName) {
  LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
             strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC, int16_t width, int16_t height) {
  // The old platform answered an empty size with a 1 x 1 bitmap.
  if (width == 0 || height == 0) return plat::create_bitmap_from_pixels(1, 1, nullptr);
  // Negative sides get past the test above and are refused by the size check, which gives a null
  // handle.
  return plat::create_bitmap_from_pixels(width, height, nullptr);
}

HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  GdiObject o;
  o.kind = ObjKind::Region;
  o.region = {std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
  return HRGN(plat::gdi::add(std::move(o)));
}

// Stock objects report success but stay, so programs may delete them without harm. For others the
// slot is cleared, which releases a bitmap's pixels, before its index goes on the free list.
BOOL DeleteObject(HGDIOBJ obj) {
  GdiObject* o = plat::gdi::any_object(obj);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  // Deleting an object a context still holds would leave the context drawing with a
  // freed object: refuse, as later versions of the platform do.
  if (o->selections > 0) return FALSE;
  *o = GdiObject{};
  plat::gdi::table().free.push_back(obj.value);
  return TRUE;
}

int16_t GetObject(HGDIOBJ obj, int16_t size, void* out) {
  GdiObject* o = plat::gdi::any_object(obj);
  if (!o || !out || size <= 0) return 0;
  auto copy = [&](const void* src, size_t n) {
    n = std::min(n, static_cast<size_t>(size));
    std::memcpy(out, src, n);
    return static_cast<int16_t>(n);
  };
  if (o->kind == ObjKind::Font) return copy(&o->logfont, sizeof(LOGFONT));
  if (o->kind == ObjKind::Bitmap) {
    BITMAP bm{0,
              static_cast<int16_t>(o->bitmap.width),
              static_cast<int16_t>(o->bitmap.height),
              static_cast<int16_t>(o->bitmap.width * 4),
              1,
              32,
              nullptr};
    return copy(&bm, sizeof(BITMAP));
  }
  return 0;
}
