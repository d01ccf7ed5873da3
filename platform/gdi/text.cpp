// Text: TextOut at a cell's top-left corner, DrawText in a rectangle, and the measures that
// agree with them to the pixel (the ink of a run stays inside its cells).

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/gdi/fonts.h"
#include "platform/gdi/raster.h"

using plat::Rect;
using plat::gdi::Dc;
using plat::gdi::Font;

namespace {

// Calls f(ch, marked) for each character shown. With prefixes, "&x" shows x underlined and
// "&&" shows one '&'; a lone '&' at the end shows nothing.
template <class F>
void each_shown(const char* s, int n, bool prefixes, F&& f) {
  for (int i = 0; i < n; ++i) {
    auto ch = static_cast<uint8_t>(s[i]);
    bool marked = false;
    if (prefixes && ch == '&') {
      if (++i >= n) break;
      ch = static_cast<uint8_t>(s[i]);
      marked = ch != '&';
    }
    f(ch, marked);
  }
}

int measure(const Font& f, const char* s, int n, bool prefixes) {
  int w = 0;
  each_shown(s, n, prefixes, [&](uint8_t ch, bool) { w += f.advance(ch); });
  return w;
}

inline uint32_t blend(uint32_t dst, uint32_t src, unsigned a) {
  unsigned na = 255 - a;
  auto mix = [&](int shift) {
    unsigned v = (((src >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * na + 127) / 255;
    return v << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

// Blends of one colour over one background pixel, made as they are first needed: the pixels
// under a run's ink are mostly its background, and the same runs are drawn again and again.
constexpr uint32_t kUnmade = 0xFFFFFFFF;  // no pixel has its top byte set
struct BlendTable {
  uint32_t dst = kUnmade, color = kUnmade;
  bool complete = false;  // every entry made
  uint32_t out[256];
};

// Tables kept for the run of the program, one place for each pair of colours by a hash.
class Blender {
 public:
  explicit Blender(uint32_t color) : color_(color) {}

  // Every blend over `dst`, by coverage (0 gives dst itself, 255 the colour); null when
  // the pair has no table. The table is the run's one place, found or taken: the run keeps
  // using it, so no later look-up of the run may take that place for another pair.
  const uint32_t* every_blend_over(uint32_t dst) {
    BlendTable* t = find(dst);
    took_one_ = true;
    if (!t) return nullptr;
    if (!t->complete) {
      for (unsigned a = 0; a < 256; ++a) t->out[a] = blend(dst, color_, a);
      t->complete = true;
    }
    return t->out;
  }

  uint32_t operator()(uint32_t dst, unsigned a) {
    if (!table_ || table_->dst != dst) {
      BlendTable* t = find(dst);
      if (!t) return blend(dst, color_, a);
      table_ = t;
    }
    uint32_t& out = table_->out[a];
    if (out == kUnmade) out = blend(dst, color_, a);
    return out;
  }

 private:
  static constexpr unsigned kTableBits = 4;
  // The table for dst, or null. The run's first background may take a place held by another
  // pair; later ones only use tables already made (text over a picture has many).
  BlendTable* find(uint32_t dst) {
    static BlendTable tables[1u << kTableBits];
    BlendTable& t = tables[((dst * 0x9E3779B1u) ^ (color_ * 0x85EBCA6Bu)) >> (32 - kTableBits)];
    if (t.dst == dst && t.color == color_) return &t;
    if (took_one_) return nullptr;
    took_one_ = true;
    t.dst = dst;
    t.color = color_;
    t.complete = false;
    std::fill(std::begin(t.out), std::end(t.out), kUnmade);
    return &t;
  }

  uint32_t color_;
  BlendTable* table_ = nullptr;
  bool took_one_ = false;
};

// Draws a glyph's ink. `over_background`, when given, is every blend over the background
// that lies under the whole glyph: each pixel is then one look-up.
void draw_glyph(Dc& d, const Font& f, const plat::gdi::Glyph& g, int x, int y, const Rect& box,
                uint32_t color, Blender& blender, const uint32_t* over_background) {
  if (g.width == 0) return;
  Rect area{x, y, x + g.width, y + g.height};
  const uint8_t* cov = f.coverage(g);
  const uint16_t* ink = f.ink(g);
  plat::gdi::for_each_visible(d, area.intersect(box), [&](const Rect& part) {
    // Locals, stepped row by row: the pixel stores could otherwise alias every field read.
    const int width = g.width, stride = d.surface.stride, left = part.left, right = part.right;
    const uint32_t* const table = over_background;
    const uint32_t ink_color = color;
    uint32_t* row = d.surface.row(part.top);
    const uint8_t* src = cov + (part.top - y) * width - x;
    const uint16_t* inked = ink + 2 * (part.top - y);
    for (int py = part.top; py < part.bottom; ++py, row += stride, src += width, inked += 2) {
      const int end = std::min(right, x + inked[1]);
      const int start = std::max(left, x + inked[0]);
      if (table) {
        for (int px = start; px < end; ++px) row[px] = table[src[px]];
        continue;
      }
      for (int px = start; px < end; ++px) {
        unsigned a = src[px];
        if (a == 255) row[px] = ink_color;
        else if (a) row[px] = blender(row[px], a);
      }
    }
  });
}

// Draws a run `width` wide (its measure) with its first cell's top-left corner at (x, y),
// surface coordinates.
void draw_run(Dc& d, const Font& f, int x, int y, const char* s, int n, bool prefixes, int width) {
  Rect box{x, y, x + width, y + f.height};
  if (d.bk_mode == OPAQUE) plat::gdi::fill_rect(d, box, plat::pixel_from_colorref(d.bk_color));
  uint32_t color = plat::pixel_from_colorref(d.text_color);
  int baseline = y + f.ascent;
  int under = std::min(baseline + 1, box.bottom - 1);
  int pen = x;
  Blender blender(color);
  // On an opaque background, a glyph that starts right of everything drawn before it in the
  // run lies on the background alone.
  const uint32_t* over_background =
      d.bk_mode == OPAQUE ? blender.every_blend_over(plat::pixel_from_colorref(d.bk_color))
                          : nullptr;
  int drawn_right = INT_MIN;
  each_shown(s, n, prefixes, [&](uint8_t ch, bool marked) {
    const plat::gdi::Glyph& g = f.glyph(ch);
    const int gx = pen + g.left;
    draw_glyph(d, f, g, gx, baseline - g.top, box, color, blender,
               gx >= drawn_right ? over_background : nullptr);
    if (g.width) drawn_right = std::max(drawn_right, gx + g.width);
    if (marked) {
      plat::gdi::fill_rect(d, {pen, under, pen + f.advance(ch), under + 1}, color);
      drawn_right = std::max(drawn_right, pen + f.advance(ch));
    }
    pen += f.advance(ch);
  });
  if (f.underline) plat::gdi::fill_rect(d, {x, under, x + width, under + 1}, color);
  if (f.strike_out) {
    int mid = baseline - f.ascent / 3;
    plat::gdi::fill_rect(d, {x, mid, x + width, mid + 1}, color);
  }
}

// A vector printer takes text without the prefix marks.
void print_run(Dc& d, const Font& f, int x, int y, const char* s, int n, bool prefixes) {
  std::string shown;
  each_shown(s, n, prefixes, [&](uint8_t ch, bool) { shown.push_back(static_cast<char>(ch)); });
  d.printer->text(x, y, shown, f.face, d.text_color, d.bk_mode == OPAQUE, d.bk_color);
}

// Lays out DrawText's lines: f(start, length) for each line, in order.
template <class F>
void each_line(const Font& font, const char* s, int n, UINT format, int width, F&& f) {
  bool prefixes = !(format & DT_NOPREFIX);
  if (format & DT_SINGLELINE) {
    f(0, n);
    return;
  }
  int start = 0;
  for (;;) {
    int end = start;
    while (end < n && s[end] != '\n' && s[end] != '\r') ++end;
    if (!(format & DT_WORDBREAK)) {
      f(start, end - start);
    } else {
      // Greedy: as many words as fit; a word wider than the rectangle stands alone.
      int p = start;
      do {
        int fit = p, q = p;
        while (q < end) {
          int word_end = q;
          while (word_end < end && s[word_end] != ' ') ++word_end;
          if (fit > p && measure(font, s + p, word_end - p, prefixes) > width) break;
          fit = q = word_end;
          while (q < end && s[q] == ' ') ++q;
        }
        f(p, fit - p);
        p = q;
      } while (p < end);
    }
    // A line break: CR LF, LF or CR alone; one at the very end opens no further line.
    int next = end;
    if (next < n && s[next] == '\r') ++next;
    if (next < n && s[next] == '\n') ++next;
    if (next >= n) break;
    start = next;
  }
}

}  // namespace

BOOL TextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t count) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || !text || count < 0) return FALSE;
  const Font& f = plat::gdi::font_of(d->font);
  if (!plat::gdi::begin_draw(*d)) {
    print_run(*d, f, x, y, text, count, false);
    return TRUE;
  }
  draw_run(*d, f, x + d->origin_x, y + d->origin_y, text, count, false,
           measure(f, text, count, false));
  plat::gdi::end_draw(*d);
  return TRUE;
}

int16_t DrawText(HDC hdc, LPCSTR text, int16_t count, RECT* rect, UINT format) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || !text || !rect) return 0;
  int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
  const Font& f = plat::gdi::font_of(d->font);
  bool prefixes = !(format & DT_NOPREFIX);
  int width = rect->right - rect->left;

  int lines = 0, widest = 0;
  each_line(f, text, n, format, width, [&](int start, int len) {
    ++lines;
    widest = std::max(widest, measure(f, text + start, len, prefixes));
  });
  int height = lines * f.height;
  if (format & DT_CALCRECT) {
    rect->right = static_cast<int16_t>(rect->left + widest);
    rect->bottom = static_cast<int16_t>(rect->top + height);
    return static_cast<int16_t>(height);
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - f.height) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - f.height;
  }
  bool raster = plat::gdi::begin_draw(*d);
  if (raster && !(format & DT_NOCLIP))
    d->scissor =
        Rect{rect->left, rect->top, rect->right, rect->bottom}.offset(d->origin_x, d->origin_y);
  each_line(f, text, n, format, width, [&](int start, int len) {
    int w = measure(f, text + start, len, prefixes);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    if (raster) draw_run(*d, f, x + d->origin_x, y + d->origin_y, text + start, len, prefixes, w);
    else print_run(*d, f, x, y, text + start, len, prefixes);
    y += f.height;
  });
  if (raster) plat::gdi::end_draw(*d);
  return static_cast<int16_t>(height);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int16_t count) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || !text || count < 0) return 0;
  const Font& f = plat::gdi::font_of(d->font);
  return static_cast<DWORD>(
      MAKELONG(static_cast<WORD>(measure(f, text, count, false)), static_cast<WORD>(f.height)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || !tm) return FALSE;
  plat::gdi::GdiObject* o = plat::gdi::object(d->font, plat::gdi::ObjKind::Font);
  const Font& f = plat::gdi::font_of(d->font);
  *tm = TEXTMETRIC{};
  tm->tmHeight = static_cast<int16_t>(f.height);
  tm->tmAscent = static_cast<int16_t>(f.ascent);
  tm->tmDescent = static_cast<int16_t>(f.descent);
  tm->tmInternalLeading = static_cast<int16_t>(f.internal_leading);
  tm->tmAveCharWidth = static_cast<int16_t>(f.ave_width);
  tm->tmMaxCharWidth = static_cast<int16_t>(f.max_width);
  tm->tmWeight = static_cast<int16_t>(f.face.weight);
  tm->tmItalic = f.face.italic ? 1 : 0;
  tm->tmUnderlined = f.underline ? 1 : 0;
  tm->tmStruckOut = f.strike_out ? 1 : 0;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x80;
  tm->tmBreakChar = 0x20;
  // The old platform's sense: the low bit is set for a variable-pitch font.
  tm->tmPitchAndFamily = static_cast<BYTE>(f.family | (f.face.fixed_pitch ? 0 : 1));
  tm->tmCharSet = o ? o->logfont.lfCharSet : ANSI_CHARSET;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  return TRUE;
}
