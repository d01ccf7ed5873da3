// Surfaces written as PNG files (screenshots, printed pages).

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/internal/gdi.h"

namespace plat {

bool write_png(const std::string& path, const Surface& s, const Rect& part, int scale) {
  Rect r = part.intersect({0, 0, s.width, s.height});
  if (r.empty() || !s.pixels) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  return file && write_png(file, s, part, scale);
}

bool write_png(std::FILE* file, const Surface& s, const Rect& part, int scale) {
  Rect r = part.intersect({0, 0, s.width, s.height});
  if (r.empty() || !s.pixels) {
    std::fclose(file);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_byte> line(static_cast<size_t>(r.width()) * scale * 3);
  // libpng reports errors by jumping back here.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, r.width() * scale, r.height() * scale, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* row = s.row(y);
      png_byte* out = line.data();
      for (int x = r.left; x < r.right; ++x) {
        for (int i = 0; i < scale; ++i, out += 3) {
          out[0] = static_cast<png_byte>(row[x] >> 16);
          out[1] = static_cast<png_byte>(row[x] >> 8);
          out[2] = static_cast<png_byte>(row[x]);
        }
      }
      for (int i = 0; i < scale; ++i) png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace plat
