// Drawing helpers of the menus, dialogs, controls and message boxes: the grey faces,
// bevels, dotted focus rectangles and labels with underlined letters.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/ui/ui.h"

namespace plat::ui {

// The brush made for a color is kept in a static map and handed out again on later calls. Callers
// share it, so they must not delete it: the map would go on returning the dead handle.
HBRUSH solid_brush(COLORREF color) {
  static std::map<COLORREF, HBRUSH> brushes;
  auto it = brushes.find(color);
  if (it != brushes.end()) return it->second;
  HBRUSH b = CreateSolidBrush(color);
  brushes.emplace(color, b);
  return b;
}

void fill(HDC dc, const RECT& r, COLORREF color) { FillRect(dc, &r, solid_brush(color)); }

void hline(HDC dc, int x1, int x2, int y, COLORREF color) {
  RECT r{int16_t(x1), int16_t(y), int16_t(x2), int16_t(y + 1)};
  fill(dc, r, color);
}

void vline(HDC dc, int x, int y1, int y2, COLORREF color) {
  RECT r{int16_t(x), int16_t(y1), int16_t(x + 1), int16_t(y2)};
  fill(dc, r, color);
}

// The border grows inward, one ring per step of `i`. RECT excludes its right and bottom edges,
// hence the `- 1`: for a 10 by 10 rectangle at the origin, ring 0 uses rows 0 and 9 and columns 0
// and 9.
void frame(HDC dc, const RECT& r, COLORREF color, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    hline(dc, r.left + i, r.right - i, r.top + i, color);
    hline(dc, r.left + i, r.right - i, r.bottom - 1 - i, color);
    vline(dc, r.left + i, r.top + i, r.bottom - i, color);
    vline(dc, r.right - 1 - i, r.top + i, r.bottom - i, color);
  }
}

// A sunken bevel is a raised one with the two colors swapped, so `light` means the top and left
// edges, whichever color they get.
void bevel(HDC dc, const RECT& r, bool sunken) {
  COLORREF light = sunken ? kShadow : kHighlight;
  COLORREF dark = sunken ? kHighlight : kShadow;
  for (int i = 0; i < 2; ++i) {
    hline(dc, r.left + i, r.right - i, r.bottom - 1 - i, dark);
    vline(dc, r.right - 1 - i, r.top + i, r.bottom - i, dark);
    // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
    // corner pixels to the other color. With full lengths they would paint over those corners.
    hline(dc, r.left + i, r.right - 1 - i, r.top + i, light);
    vline(dc, r.left + i, r.top + i, r.bottom - 1 - i, light);
  }
}

// Plain black pixels are set rather than inverted, so drawing the rectangle a second time does not
// remove it. To take the focus mark away, the area under it has to be repainted.
void focus_rect(HDC dc, const RECT& r) {
  for (int x = r.left; x < r.right; x += 2) {
    SetPixel(dc, int16_t(x), r.top, kBlack);
    SetPixel(dc, int16_t(x), int16_t(r.bottom - 1), kBlack);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, int16_t(y), kBlack);
    SetPixel(dc, int16_t(r.right - 1), int16_t(y), kBlack);
  }
}

HFONT system_font() {
  static HFONT font = CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, "System");
  return font;
}

int font_height(HFONT font) {
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The old font goes back in before the DC is deleted, so `font` is no longer selected anywhere
  // when the function returns.
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight;
}

// Measures with the font currently selected in `dc`, so the caller must select the drawing font
// first. Markers are stripped because an underline adds no width; the low word of the extent is
// the width, the high word the height.
int text_width(HDC dc, std::string_view text) {
  std::string plain = strip_mnemonic(text);
  return LOWORD(GetTextExtent(dc, plain.c_str(), int16_t(plain.size())));
}

std::string strip_mnemonic(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the marker and then copying the next character handles both cases: "&File" gives
    // "File" and "Save && Exit" gives "Save & Exit". An ampersand at the very end has nothing to
    // mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Returns the marked letter in lower case, or 0 when there is none, so callers must lower the
// typed character before comparing.
char mnemonic_of(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
    // Steps over the second half of a doubled ampersand, which would otherwise be read as a
    // marker. In "A&&B&c" the pair is skipped and the result is 'c'.
    ++i;
  }
  return 0;
}

// Uses the font selected in `dc` and leaves the transparent background mode and the text color set
// there. Text wider than `r` is not clipped.
void draw_label(HDC dc, std::string_view text, RECT r, UINT format, COLORREF color) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  std::string s(text);
  DrawText(dc, s.c_str(), int16_t(s.size()), &r, format | DT_SINGLELINE | DT_NOCLIP);
}

namespace {
COLORREF gray_text_color = kShadow;
}  // namespace

COLORREF gray_text() { return gray_text_color; }

void draw_disabled_label(HDC dc, std::string_view text, RECT r, UINT format) {
  RECT shifted = r;
  OffsetRect(&shifted, 1, 1);
  draw_label(dc, text, shifted, format, kHighlight);
  draw_label(dc, text, r, format, gray_text());
}

// Breaks `text` into lines that fit `width`: at line breaks, and between words when a line
// is too long. Spaces at the start of a line are kept.
std::vector<std::string> wrap_text(HDC dc, const std::string& text, int width, bool prefix) {
  auto measure = [&](const std::string& s) {
    return prefix ? text_width(dc, s)
                  : int(LOWORD(GetTextExtent(dc, s.c_str(), int16_t(s.size()))));
  };
  std::vector<std::string> lines;
  size_t start = 0;
  // The `<=` lets an empty text yield one empty line, and a text that ends in a line break yield
  // an empty last line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    while (measure(para) > width) {
      // Tries the spaces from the right until the part before one fits. If a line holds five
      // equally wide characters, "aa bb cc" is cut at index 5, giving "aa bb", and "cc" goes round
      // again.
      size_t cut = para.find_last_of(' ');
      while (cut != std::string::npos && cut > 0 && measure(para.substr(0, cut)) > width)
        cut = para.find_last_of(' ', cut - 1);
      // Without a usable space the loop must end here, or it would run forever on the same text. A
      // cut with nothing but spaces before it is refused too, since it would give a blank line.
      if (cut == std::string::npos || cut == 0 || para.find_first_not_of(' ') >= cut) break;
      lines.push_back(para.substr(0, cut));
      // The spaces at the break itself are dropped, so a wrapped line starts with its first word.
      size_t next = para.find_first_not_of(' ', cut);
      para = next == std::string::npos ? "" : para.substr(next);
    }
    lines.push_back(para);
    start = end + 1;
  }
  return lines;
}

RECT client_rect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// ---- Icons -----------------------------------------------------------------------------------
namespace {

using Coverage = bool (*)(double x, double y);  // inside the shape at the pixel point

uint32_t blend(uint32_t over, uint32_t under, double alpha) {
  auto mix = [&](int shift) {
    double a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    // Each channel is weighted, rounded and shifted back to its place. White over black at 0.25
    // gives 63.75, rounded to 64 in all three channels, so 0x404040. The top byte of the result
    // stays zero.
    return uint32_t(std::lround(a * alpha + b * (1 - alpha))) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

// Paints `shape` in `color` over the pixels, four by four samples a pixel.
void paint_shape(uint32_t* px, Coverage shape, uint32_t color) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (shape(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
      // The share of samples inside is the opacity, which smooths the edges: 4 hits of 16 blend a
      // quarter of `color` over what is already there. Layers must therefore be painted from back
      // to front.
      if (hits) px[y * 32 + x] = blend(color, px[y * 32 + x], hits / 16.0);
    }
}

double dist(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

bool disc(double x, double y) { return dist(x, y, 16, 16) < 15; }
bool inner_disc(double x, double y) { return dist(x, y, 16, 16) < 13.5; }
// Two diagonal bands through the center (16, 16), one along each diagonal. The distance test cuts
// their ends off along a circle of radius 9.5.
bool cross(double x, double y) {
  if (dist(x, y, 16, 16) > 9.5) return false;
  return std::abs((x - 16) - (y - 16)) < 2.6 || std::abs((x - 16) + (y - 16)) < 2.6;
}
bool triangle(double x, double y) {
  if (y < 2 || y > 30) return false;
  // The half width grows evenly from 0 at y = 2 to 15 at y = 30. At y = 16 it is 7.5, so with the
  // extra half the row spans x from 8 to 24.
  double half = (y - 2) * 15.0 / 28.0;
  return std::abs(x - 16) < half + 0.5;
}
bool inner_triangle(double x, double y) {
  if (y < 5 || y > 28.5) return false;
  // The same slope idea on a smaller triangle: at y = 16 the half width is about 5.9 against 8
  // outside, which leaves a border of about two pixels.
  double half = (y - 5) * 12.5 / 23.5;
  return std::abs(x - 16) < half;
}
bool exclamation(double x, double y) {
  // The stroke tapers downward, from a half width of 1.8 at y = 10 to about 1.25 just above y =
  // 21. The dot is a separate disc below it.
  if (y >= 10 && y < 21) return std::abs(x - 16) < 1.8 - (y - 10) * 0.05;
  return dist(x, y, 16, 24.5) < 2;
}
bool info_i(double x, double y) {
  if (dist(x, y, 16, 9) < 2.4) return true;
  if (y >= 13 && y < 25) return std::abs(x - 16) < 2;
  if (y >= 23 && y < 25.5) return std::abs(x - 16) < 4.5;
  return std::abs(x - 14.5) < 3.5 && y >= 13 && y < 15;
}
bool question(double x, double y) {
  double r = dist(x, y, 16, 11.5);
  // The hook is a ring with its lower left quarter cut away; the stem overlaps the ring's lower
  // end so the two join.
  bool ring = r > 3.2 && r < 6.6 && !(x < 16 && y > 11.5);
  bool stem = std::abs(x - 16) < 1.8 && y >= 16 && y < 21;
  return ring || stem || dist(x, y, 16, 24.5) < 2.1;
}

struct IconPicture {
  const char* name;
  void (*paint)(uint32_t* px);
};

const IconPicture kPictures[] = {
    {"!hand",
     [](uint32_t* px) {
       paint_shape(px, disc, 0x800000);
       paint_shape(px, inner_disc, 0xE02020);
       paint_shape(px, cross, 0xFFFFFF);
     }},
    {"!question",
     [](uint32_t* px) {
       paint_shape(px, disc, 0x000080);
       paint_shape(px, inner_disc, 0xFFFFFF);
       paint_shape(px, question, 0x0000C0);
     }},
    {"!exclamation",
     [](uint32_t* px) {
       paint_shape(px, triangle, 0x000000);
       paint_shape(px, inner_triangle, 0xFFE000);
       paint_shape(px, exclamation, 0x000000);
     }},
    {"!asterisk",
     [](uint32_t* px) {
       paint_shape(px, disc, 0x000060);
       paint_shape(px, inner_disc, 0x2050D0);
       paint_shape(px, info_i, 0xFFFFFF);
     }},
};

}  // namespace

const IconTemplate* find_icon_resource(std::string_view name) {
  const ResourceTable* res = program_resources();
  if (!res) return nullptr;
  for (int i = 0; i < res->iconCount; ++i) {
    std::string_view n = res->icons[i].name;
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return &res->icons[i];
  }
  return nullptr;
}

namespace {

void blit_pixels(HDC dc, int x, int y, int w, int h, const uint32_t* px) {
  HBITMAP bmp = create_bitmap_from_pixels(w, h, px);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(dc, int16_t(x), int16_t(y), int16_t(w), int16_t(h), mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory DC before it is deleted, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

}  // namespace

void draw_icon(HDC dc, int x, int y, std::string_view name, COLORREF background) {
  // The copy to the screen has no mask, so transparency is made by starting with a square full of
  // `background`. Pixels no shape or icon covers keep that color.
  std::vector<uint32_t> px(32 * 32, pixel_from_colorref(background));
  // Built-in pictures are looked up first and by exact case, so a program resource of the same
  // name is not reached.
  for (const IconPicture& p : kPictures)
    if (name == p.name) {
      p.paint(px.data());
      blit_pixels(dc, x, y, 32, 32, px.data());
      return;
    }
  const IconTemplate* icon = find_icon_resource(name);
  if (!icon) return;
  int w = std::min<int>(icon->width, 32), h = std::min<int>(icon->height, 32);
  for (int iy = 0; iy < h; ++iy)
    for (int ix = 0; ix < w; ++ix) {
      // The source rows are `icon->width` apart even when the icon is cut to 32 pixels. For a 48
      // pixel wide icon, row 2 starts at source index 96 but at index 64 in `px`.
      uint32_t p = icon->pixels[iy * icon->width + ix];
      // A nonzero top byte marks a transparent source pixel; it is skipped and the background
      // shows.
      if (!(p & 0xFF000000)) px[iy * 32 + ix] = p & 0xFFFFFF;
    }
  blit_pixels(dc, x, y, 32, 32, px.data());
}

}  // namespace plat::ui

// Icons are the program's resources, numbered from 1 in table order.
HICON LoadIcon(HINSTANCE, LPCSTR name) {
  const IconTemplate* icon = name ? plat::ui::find_icon_resource(name) : nullptr;
  if (!icon) return HICON();
  // The handle is the table index plus one, so the first icon gets 1 and 0 remains the null handle
  // for a missing name.
  return HICON(uint16_t(icon - plat::program_resources()->icons + 1));
}

void SetSysColors(int16_t count, const int16_t* elements, const COLORREF* colors) {
  for (int16_t i = 0; i < count; ++i) {
    if (elements[i] == COLOR_GRAYTEXT) plat::ui::gray_text_color = colors[i];
  }
}
