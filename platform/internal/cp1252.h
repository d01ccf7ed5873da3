// The program's characters are single bytes of Windows-1252; fonts, PDF text and the
// desktop's text input speak Unicode.
#pragma once

#include <cstdint>

namespace plat {

// The 32 codes 0x80 to 0x9F, where Windows-1252 and Latin-1 differ; the five unassigned
// codes map to themselves.
inline constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

constexpr uint32_t unicode_from_cp1252(uint8_t ch) {
  return ch >= 0x80 && ch < 0xA0 ? kCp1252High[ch - 0x80] : ch;
}

// 0 when the character has no Windows-1252 code.
constexpr uint8_t cp1252_from_unicode(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == cp) return static_cast<uint8_t>(0x80 + i);
  return 0;
}

}  // namespace plat
