// Draws the program's icon, "TypingIcon", for the desktop's icon theme at each size asked
// for (the build asks for 16, 32, 48, 64, 128 and 256 pixels), as PNG files
// OUT/<n>x<n>/apps/zembrapp.png:
//
//   draw_icon OUT SIZE...
//
// The 32-pixel icon is the program's own, pixel for pixel. The other sizes draw the same
// picture (a grey keyboard with a black edge, three staggered rows of white keys with one
// lit red, a space bar) on a grid of whole pixels for that size, so that every edge is
// sharp; from 48 pixels up the body gets rounded corners and a lit top, and the keys, as
// they grow, a shaded lower lip and rounded corners. The build runs it; the install puts the files
// in the hicolor theme.
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/resources.h"

namespace {

constexpr int kKeyRows = 3;
constexpr int kLitRow = 1, kLitKey = 3;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kBody = {0.50, 0.50, 0.50};  // the small icon's 0x808080
constexpr Rgb kBodyTop = {0.62, 0.62, 0.62};
constexpr Rgb kEdge = {0, 0, 0};
constexpr Rgb kKey = {1, 1, 1};
constexpr Rgb kKeyLip = {0.78, 0.78, 0.78};
constexpr Rgb kLit = {1, 0, 0};
constexpr Rgb kLitLip = {0.70, 0, 0};

// The picture's geometry in whole pixels for one size.
struct Layout {
  int body_left, body_top, body_right, body_bottom;  // right and bottom exclusive
  int edge;                                          // the black line round the body
  int keys_per_row, pitch, key, first_x, first_y;    // keys are key x key, `pitch` apart
  int shift;                                         // each row starts this much further right
  int space_left, space_right;                       // the space bar, on the row after the keys
  int radius, key_radius;                            // rounded corners; 0 for square ones
  int lip;                                           // the shaded bottom of a key; 0 for none
};

// The small icon's geometry (a 32-pixel grid: body 1..30 x 7..26, keys 3 pixels on a pitch
// of 4 from (3, 9), rows shifted by 1, space bar 8..23), scaled to `size`. At 16 pixels a
// key is a single pixel and five fit a row.
Layout layout_for(int size) {
  if (size == 16) return {0, 2, 16, 13, 1, 5, 2, 1, 2, 4, 1, 4, 12, 0, 0, 0};
  auto at = [size](int v) { return v * size / 32; };
  const int pitch = at(4);
  const int gap = std::max(1, (pitch + 2) / 4);  // a quarter of the pitch, as at 32
  Layout l{};
  l.body_left = at(1);
  l.body_top = at(7);
  l.body_right = size - at(1);
  l.body_bottom = at(27);
  l.edge = std::max(1, size / 64);
  l.keys_per_row = 6;
  l.pitch = pitch;
  l.key = pitch - gap;
  l.first_x = at(3);
  l.first_y = at(9);
  l.shift = std::max(1, at(1));
  l.space_left = at(8);
  l.space_right = at(24);
  l.radius = size >= 48 ? size / 24 : 0;
  l.key_radius = l.key >= 12 ? l.key / 6 : 0;  // smaller keys stay square, to stay sharp
  l.lip = l.key >= 6 ? std::max(1, l.key / 5) : 0;
  return l;
}

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A key cap: its face, over a darker lip along the bottom when the key is large enough.
void key_cap(cairo_t* cr, const Layout& l, int x, int y, int w, Rgb face, Rgb lip) {
  if (l.lip > 0) {
    set_colour(cr, lip);
    rounded_rect(cr, x, y, w, l.key, l.key_radius);
    cairo_fill(cr);
  }
  set_colour(cr, face);
  rounded_rect(cr, x, y, w, l.key - l.lip, l.key_radius);
  cairo_fill(cr);
}

void draw_keyboard(cairo_t* cr, const Layout& l) {
  cairo_set_antialias(cr, l.radius > 0 ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  const int w = l.body_right - l.body_left, h = l.body_bottom - l.body_top;
  set_colour(cr, kEdge);
  rounded_rect(cr, l.body_left, l.body_top, w, h, l.radius);
  cairo_fill(cr);
  const int e = l.edge;
  if (l.radius > 0) {  // a lit top edge on the larger body
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, l.body_top, 0, l.body_bottom);
    cairo_pattern_add_color_stop_rgb(shade, 0, kBodyTop.r, kBodyTop.g, kBodyTop.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.35, kBody.r, kBody.g, kBody.b);
    cairo_set_source(cr, shade);
    cairo_pattern_destroy(shade);
  } else {
    set_colour(cr, kBody);
  }
  rounded_rect(cr, l.body_left + e, l.body_top + e, w - 2 * e, h - 2 * e,
               std::max(0, l.radius - e));
  cairo_fill(cr);

  for (int row = 0; row < kKeyRows; ++row) {
    for (int k = 0; k < l.keys_per_row; ++k) {
      const bool lit = row == kLitRow && k == kLitKey;
      key_cap(cr, l, l.first_x + row * l.shift + k * l.pitch, l.first_y + row * l.pitch, l.key,
              lit ? kLit : kKey, lit ? kLitLip : kKeyLip);
    }
  }
  key_cap(cr, l, l.space_left, l.first_y + kKeyRows * l.pitch, l.space_right - l.space_left, kKey,
          kKeyLip);
}

// The program's own icon: 0xRRGGBB pixels, 0xFF000000 where it is clear.
void copy_program_icon(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < TypingIcon.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < TypingIcon.width; ++x) {
      const uint32_t p = TypingIcon.pixels[y * TypingIcon.width + x];
      row[x] = p == 0xFF000000u ? 0 : 0xFF000000u | p;
    }
  }
  cairo_surface_mark_dirty(surface);
}

bool make_directories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool write_icon(const std::string& out, int size) {
  const std::string dir = out + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
  if (!make_directories(dir)) {
    std::fprintf(stderr, "draw_icon: cannot make %s (%s)\n", dir.c_str(), std::strerror(errno));
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  if (size == TypingIcon.width) {
    copy_program_icon(surface);
  } else {
    cairo_t* cr = cairo_create(surface);
    draw_keyboard(cr, layout_for(size));
    cairo_destroy(cr);
  }
  const std::string file = dir + "/zembrapp.png";
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) std::fprintf(stderr, "draw_icon: cannot write %s\n", file.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_icon OUT SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024 || size % 16 != 0) {
      std::fprintf(stderr, "draw_icon: %s: a size is a multiple of 16 from 16 to 1024\n", argv[i]);
      return 2;
    }
    if (!write_icon(argv[1], size)) return 1;
  }
  return 0;
}
