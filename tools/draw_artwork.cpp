// Draws the picture library's two bitmaps and writes them as 16-colour BMP files:
//
//   LogoBMP.bmp  320 x 200  the title picture
//   GameBMP.bmp  638 x 479  the backdrop of the shooting-gallery game
//
// Both use the 16 standard VGA colours in the order the library's pictures carry them.
// Shapes are filled on an indexed canvas directly; lettering is rendered by cairo into an
// alpha mask and set where the mask is at least half covered, so that every pixel is one
// of the 16 colours and edges stay crisp.
//
// The build makes it as tools/draw_artwork in the build directory; the images in pictures/
// were made with it:
//   build/tools/draw_artwork pictures
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Indices into the pictures' palette.
enum Colour : uint8_t {
  Black,
  DarkRed,
  DarkGreen,
  DarkYellow,
  DarkBlue,
  DarkMagenta,
  DarkCyan,
  DarkGrey,
  LightGrey,
  Red,
  Green,
  Yellow,
  Blue,
  Magenta,
  Cyan,
  White
};

constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  Canvas(int w_, int h_, uint8_t fill) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}

  void set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  // Right and bottom exclusive.
  void rect(int l, int t, int r, int b, uint8_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) set(x, y, c);
  }
  void outline(int l, int t, int r, int b, int n, uint8_t c) {
    rect(l, t, r, t + n, c);
    rect(l, b - n, r, b, c);
    rect(l, t, l + n, b, c);
    rect(r - n, t, r, b, c);
  }
  // A bevelled block: light top and left, dark bottom and right, like a key or a button.
  void bevel(int l, int t, int r, int b, int n, uint8_t face, uint8_t light, uint8_t dark) {
    rect(l, t, r, b, face);
    for (int i = 0; i < n; ++i) {
      rect(l + i, t + i, r - i, t + i + 1, light);
      rect(l + i, t + i, l + i + 1, b - i, light);
      rect(l + i, b - i - 1, r - i, b - i, dark);
      rect(r - i - 1, t + i, r - i, b - i, dark);
    }
  }
  void ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y)
      for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
        double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) set(x, y, c);
      }
  }
  void disc(double cx, double cy, double r, uint8_t c) { ellipse(cx, cy, r, r, c); }
  // A filled polygon, even-odd rule, sampled at pixel centres.
  void polygon(const std::vector<std::pair<double, double>>& p, uint8_t c) {
    double top = 1e9, bottom = -1e9;
    for (auto [x, y] : p) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
      double sy = y + 0.5;
      std::vector<double> xs;
      for (size_t i = 0; i < p.size(); ++i) {
        auto [x1, y1] = p[i];
        auto [x2, y2] = p[(i + 1) % p.size()];
        if ((y1 <= sy && y2 > sy) || (y2 <= sy && y1 > sy))
          xs.push_back(x1 + (sy - y1) * (x2 - x1) / (y2 - y1));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x)
          set(x, y, c);
    }
  }
  void star(double cx, double cy, double r, uint8_t c) {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
      p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    polygon(p, c);
  }

  // Text with its baseline's left end at (x, y), or centred on x when `centre`.
  void text(const std::string& s, double x, double y, double size, const char* face, bool bold,
            bool italic, uint8_t c, bool centre = false) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    cairo_select_font_face(cr, face, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    if (centre) {
      cairo_text_extents_t ext;
      cairo_text_extents(cr, s.c_str(), &ext);
      x -= ext.x_advance / 2;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
    cairo_surface_flush(mask);
    const uint8_t* a = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        if (a[yy * stride + xx] >= 128) set(xx, yy, c);
    cairo_destroy(cr);
    cairo_surface_destroy(mask);
  }
  // Text with a drop shadow one or more pixels down and right.
  void shadowed(const std::string& s, double x, double y, double size, const char* face, bool bold,
                bool italic, uint8_t c, uint8_t shadow, int depth, bool centre = false) {
    for (int d = depth; d >= 1; --d)
      text(s, x + d, y + d, size, face, bold, italic, shadow, centre);
    text(s, x, y, size, face, bold, italic, c, centre);
  }
};

// A 4-bit uncompressed BMP: file header, information header, 16-entry palette, rows
// bottom-up padded to four bytes.
bool write_bmp(const Canvas& cv, const std::string& path) {
  const int row_bytes = ((cv.w + 1) / 2 + 3) & ~3;
  const uint32_t data_size = static_cast<uint32_t>(row_bytes * cv.h);
  const uint32_t offset = 14 + 40 + 16 * 4;
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  u32(offset + data_size);
  u32(0);
  u32(offset);
  u32(40);
  u32(static_cast<uint32_t>(cv.w));
  u32(static_cast<uint32_t>(cv.h));
  u16(1);
  u16(4);
  u32(0);  // no compression
  u32(data_size);
  u32(2835);
  u32(2835);
  u32(16);
  u32(16);
  for (const auto& c : kPalette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    out.push_back(0);
  }
  for (int y = cv.h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(row_bytes), 0);
    for (int x = 0; x < cv.w; ++x) {
      uint8_t c = cv.px[static_cast<size_t>(y) * cv.w + x] & 0x0F;
      row[x / 2] |= (x % 2) ? c : static_cast<uint8_t>(c << 4);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

// ---- The title picture ---------------------------------------------------------------

void draw_key(Canvas& cv, int l, int t, int size, uint8_t face, const char* label, uint8_t ink) {
  cv.rect(l + 3, t + 3, l + size + 3, t + size + 3, Black);  // shadow
  cv.bevel(l, t, l + size, t + size, 3, face, White, DarkGrey);
  cv.outline(l - 1, t - 1, l + size + 1, t + size + 1, 1, Black);
  cv.text(label, l + size / 2.0, t + size * 0.72, size * 0.55, "DejaVu Sans", true, false, ink,
          true);
}

Canvas draw_logo() {
  Canvas cv(320, 200, DarkBlue);
  // A starry night behind the lettering.
  const int stars[][2] = {{14, 12},   {60, 8},    {110, 16}, {170, 6},  {232, 14},
                          {300, 9},   {286, 40},  {22, 58},  {303, 70}, {8, 96},
                          {252, 102}, {150, 104}, {96, 98}};
  for (auto& s : stars) cv.set(s[0], s[1], (s[0] % 3) ? White : Cyan);
  cv.star(284, 24, 7, Yellow);

  cv.shadowed("Zembra", 160, 76, 70, "Liberation Serif", true, true, Yellow, Black, 3, true);
  cv.rect(62, 86, 258, 89, Red);
  cv.shadowed("for Windows", 160, 116, 24, "Liberation Sans", true, false, White, Black, 2, true);

  // A row of keys spelling the product's name.
  const struct {
    uint8_t face;
    const char* label;
    uint8_t ink;
  } keys[] = {{Red, "Z", White},  {Yellow, "E", Black},  {Green, "M", Black},
              {Cyan, "B", Black}, {Magenta, "R", White}, {LightGrey, "A", Black}};
  for (int i = 0; i < 6; ++i)
    draw_key(cv, 14 + i * 37, 140, 31, keys[i].face, keys[i].label, keys[i].ink);

  // The compatibility badge.
  cv.rect(246, 140, 314, 192, Black);
  cv.rect(244, 138, 312, 190, White);
  cv.outline(244, 138, 312, 190, 2, Red);
  cv.text("Runs with", 278, 152, 10, "DejaVu Sans", true, false, DarkBlue, true);
  cv.text("Windows", 278, 167, 12, "DejaVu Sans", true, false, Black, true);
  cv.text("3.0 / 3.1", 278, 183, 12, "DejaVu Sans", true, false, DarkRed, true);
  return cv;
}

// ---- The shooting gallery ------------------------------------------------------------

constexpr int kW = 638, kH = 479;

void draw_lamps(Canvas& cv) {
  const int band = 12;
  cv.rect(0, 0, kW, band, DarkRed);
  cv.rect(0, kH - band, kW, kH, DarkRed);
  cv.rect(0, 0, band, kH, DarkRed);
  cv.rect(kW - band, 0, kW, kH, DarkRed);
  int n = 0;
  auto lamp = [&](double x, double y) {
    cv.disc(x, y, 4.2, Black);
    cv.disc(x, y, 3.2, (n++ % 2) ? White : Yellow);
  };
  for (int x = 12; x < kW - 6; x += 24) lamp(x, 6), lamp(x, kH - 6);
  for (int y = 30; y < kH - 20; y += 24) lamp(6, y), lamp(kW - 6, y);
}

void draw_tent(Canvas& cv) {
  const int top = 12, bottom = 44, stripe = 26;
  for (int x = 12; x < kW - 12; x += stripe)
    cv.rect(x, top, std::min(x + stripe, kW - 12), bottom, ((x - 12) / stripe) % 2 ? White : Red);
  // Scalloped edge: one half-disc under each stripe.
  for (int x = 12; x < kW - 12; x += stripe)
    for (int y = bottom; y < bottom + 12; ++y)
      for (int xx = x; xx < std::min(x + stripe, kW - 12); ++xx) {
        double dx = xx + 0.5 - (x + stripe / 2.0), dy = y + 0.5 - bottom;
        if (dx * dx + dy * dy <= (stripe / 2.0) * (stripe / 2.0))
          cv.set(xx, y, ((x - 12) / stripe) % 2 ? White : Red);
      }
  cv.rect(12, top, kW - 12, top + 2, DarkYellow);
}

// A rail of wood above and below a word lane, which the game paints over with its strip.
void draw_rails(Canvas& cv, int lane_top) {
  cv.rect(12, lane_top - 4, kW - 12, lane_top, DarkYellow);
  cv.rect(12, lane_top - 4, kW - 12, lane_top - 3, Yellow);
  cv.rect(12, lane_top + 15, kW - 12, lane_top + 19, DarkYellow);
  cv.rect(12, lane_top + 18, kW - 12, lane_top + 19, Black);
  cv.rect(12, lane_top, kW - 12, lane_top + 15, DarkMagenta);
}

void draw_duck(Canvas& cv, int x, int base, bool facing_right) {
  int s = facing_right ? 1 : -1;
  cv.ellipse(x, base - 9, 13, 8, Yellow);           // body
  cv.ellipse(x - s * 10, base - 14, 5, 6, Yellow);  // tail
  cv.disc(x + s * 9, base - 22, 7, Yellow);         // head
  cv.polygon(
      {{x + s * 14.0, base - 24.0}, {x + s * 22.0, base - 21.0}, {x + s * 14.0, base - 19.0}}, Red);
  cv.disc(x + s * 10, base - 24, 1.6, Black);            // eye
  cv.ellipse(x - s * 1, base - 10, 7, 3.5, DarkYellow);  // wing
  cv.rect(x - 3, base - 2, x + 3, base, DarkGrey);       // peg
}

void draw_target(Canvas& cv, int cx, int cy, int r) {
  cv.disc(cx, cy, r, Red);
  cv.disc(cx, cy, r * 0.72, White);
  cv.disc(cx, cy, r * 0.45, Red);
  cv.disc(cx, cy, r * 0.2, White);
}

void draw_bear(Canvas& cv, int cx, int base) {
  cv.disc(cx - 7, base - 30, 4, DarkYellow);
  cv.disc(cx + 7, base - 30, 4, DarkYellow);
  cv.disc(cx, base - 24, 8, DarkYellow);
  cv.ellipse(cx, base - 9, 10, 10, DarkYellow);
  cv.ellipse(cx, base - 8, 5, 6, Yellow);
  cv.disc(cx - 3, base - 26, 1.2, Black);
  cv.disc(cx + 3, base - 26, 1.2, Black);
  cv.disc(cx, base - 22, 1.6, Black);
  cv.rect(cx - 3, base - 18, cx + 4, base - 16, Red);
}

void draw_balloon(Canvas& cv, int cx, int cy, uint8_t c) {
  for (int y = cy + 10; y < cy + 26; ++y) cv.set(cx + ((y / 3) % 2), y, LightGrey);
  cv.ellipse(cx, cy, 7, 9, c);
  cv.set(cx - 3, cy - 4, White);
  cv.set(cx - 2, cy - 5, White);
}

// A signboard framing one of the four bonus boxes (inner rectangle left to right - 1).
void draw_sign(Canvas& cv, int l, int t, int r, int b) {
  cv.rect(l - 7, t - 7, r + 7, b + 7, Black);
  cv.bevel(l - 6, t - 6, r + 6, b + 6, 3, DarkYellow, Yellow, Black);
  cv.rect(l - 2, t - 2, r + 2, b + 2, Black);
  cv.rect(l, t, r, b, DarkMagenta);
  for (int x = l - 3; x <= r + 3; x += 10) cv.set(x, t - 5, White), cv.set(x, b + 4, White);
}

void draw_score_panel(Canvas& cv) {
  const int l = 215, t = 377, r = 390, b = 452;
  cv.rect(l - 4, t - 4, r + 4, b + 4, Black);
  cv.bevel(l - 3, t - 3, r + 3, b + 3, 3, Yellow, White, DarkYellow);
  cv.rect(l, t, r, b, DarkBlue);
  cv.outline(l + 3, t + 3, r - 3, b - 3, 1, Cyan);
  cv.rect(235, 390, 370, 410, DarkMagenta);  // where the label is written
  cv.rect(235, 420, 370, 440, DarkMagenta);  // where the score is written
  cv.star(226, 430, 5, Yellow);
  cv.star(379, 430, 5, Yellow);
}

void draw_counter(Canvas& cv) {
  const int top = 368;
  cv.rect(12, top, kW - 12, kH - 12, DarkRed);
  for (int x = 12; x < kW - 12; x += 40) cv.rect(x, top, x + 20, kH - 12, Red);
  cv.rect(12, top, kW - 12, top + 5, DarkYellow);
  cv.rect(12, top, kW - 12, top + 1, Yellow);
}

Canvas draw_game() {
  Canvas cv(kW, kH, DarkCyan);
  // Back wall: a darker frieze behind the prize shelf and the lower gallery.
  cv.rect(12, 80, kW - 12, 156, DarkBlue);
  cv.rect(12, 180, kW - 12, 340, DarkGreen);
  for (int y = 190; y < 340; y += 20)
    for (int x = 12 + ((y / 20) % 2) * 20; x < kW - 12; x += 40) cv.rect(x, y, x + 2, y + 2, Green);

  draw_tent(cv);
  draw_rails(cv, 60);
  draw_rails(cv, 160);
  draw_rails(cv, 345);

  // Prizes on the top shelf.
  cv.rect(12, 150, kW - 12, 156, DarkYellow);
  for (int i = 0; i < 7; ++i) draw_bear(cv, 40 + i * 92, 150);
  const uint8_t balloon_colours[] = {Red, Blue, Magenta, Green, Yellow, Cyan};
  for (int i = 0; i < 6; ++i) draw_balloon(cv, 86 + i * 92, 100, balloon_colours[i]);
  cv.star(22, 96, 6, Yellow);
  cv.star(615, 96, 6, Yellow);

  // Targets on the back wall, between the bonus signs.
  draw_target(cv, 235, 236, 10);
  draw_target(cv, 455, 250, 11);
  draw_target(cv, 110, 282, 13);
  draw_target(cv, 372, 300, 12);
  draw_target(cv, 610, 220, 10);
  draw_sign(cv, 30, 220, 150, 235);
  draw_sign(cv, 170, 260, 290, 275);
  draw_sign(cv, 310, 220, 430, 235);
  draw_sign(cv, 470, 280, 590, 295);

  // Rows of ducks on their own rails: one under the middle lane, one over the bottom lane.
  cv.rect(12, 210, kW - 12, 213, DarkYellow);
  for (int x = 50; x < kW - 30; x += 68) draw_duck(cv, x, 210, true);
  for (int x = 36; x < kW - 30; x += 60) draw_duck(cv, x, 340, false);

  draw_counter(cv);
  draw_score_panel(cv);
  draw_lamps(cv);
  return cv;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  bool ok =
      write_bmp(draw_logo(), dir + "/LogoBMP.bmp") && write_bmp(draw_game(), dir + "/GameBMP.bmp");
  if (!ok) std::fprintf(stderr, "draw_artwork: cannot write the pictures into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
