// Decoding of BMP file images (uncompressed, 4, 8 or 24 bits a pixel) into 0x00RRGGBB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top row first
};

// False for anything that is not a complete image of a supported kind.
bool decode_bmp(const uint8_t* data, size_t size, DecodedBitmap& out);

}  // namespace plat
