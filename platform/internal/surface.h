// A 32-bit pixel surface (0x00RRGGBB per pixel) that the raster draws into: the screen,
// a memory bitmap, a printer band.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row

  uint32_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
};

// 0x00BBGGRR (COLORREF) to 0x00RRGGBB and back.
inline uint32_t pixel_from_colorref(uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t colorref_from_pixel(uint32_t p) { return pixel_from_colorref(p); }

}  // namespace plat
