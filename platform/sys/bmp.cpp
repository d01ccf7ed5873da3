#include "platform/sys/bmp.h"

namespace plat {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // the Windows 3 header; later ones extend it
constexpr int kMaxSide = 8192;

uint32_t u16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t u32(const uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }
int32_t s32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

// Reads three bytes only, so it also serves 24-bit pixels, which have no reserved byte.
uint32_t palette_entry(const uint8_t* quad) {  // blue, green, red, reserved
  return (static_cast<uint32_t>(quad[2]) << 16) | (quad[1] << 8) | quad[0];
}

}  // namespace

bool decode_bmp(const uint8_t* data, size_t size, DecodedBitmap& out) {
  if (!data || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
    return false;
  const uint8_t* info = data + kFileHeaderSize;
  uint32_t header_size = u32(info);
  int32_t width = s32(info + 4);
  int32_t height = s32(info + 8);
  uint32_t bits = u16(info + 14);
  uint32_t compression = u32(info + 16);
  uint32_t colors_used = u32(info + 32);
  uint32_t pixel_offset = u32(data + 10);
  bool top_down = height < 0;
  // A negative height means rows stored top first; the most negative one has no positive
  // counterpart and is refused with the other impossible sizes.
  if (top_down) height = height < -kMaxSide ? 0 : -height;
  if (header_size < kInfoHeaderSize || compression != 0 || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide || (bits != 4 && bits != 8 && bits != 24))
    return false;

  std::vector<uint32_t> palette;
  if (bits <= 8) {
    uint32_t entries = colors_used ? colors_used : 1u << bits;
    if (entries > (1u << bits)) return false;
    size_t palette_at = kFileHeaderSize + header_size;
    if (palette_at + entries * 4 > size) return false;
    for (uint32_t i = 0; i < entries; ++i)
      palette.push_back(palette_entry(data + palette_at + i * 4));
  }

  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (pixel_offset > size || stride * static_cast<size_t>(height) > size - pixel_offset)
    return false;

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = data + pixel_offset + stride * (top_down ? y : height - 1 - y);
    uint32_t* dest = out.pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        dest[x] = palette_entry(row + x * 3);
        continue;
      }
      uint32_t index = bits == 8 ? row[x] : (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
      if (index >= palette.size()) return false;
      dest[x] = palette[index];
    }
  }
  return true;
}

}  // namespace plat
