// Fonts: the old face names mapped through fontconfig to installed fonts, rendered with
// FreeType into grey-level glyph bitmaps that are kept for the life of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/gdi.h"
#include "platform/win16.h"

namespace plat::gdi {

struct Glyph {
  int16_t left = 0, top = 0;  // bitmap's offset from the pen position on the baseline
  uint16_t width = 0, height = 0;
  uint32_t offset = 0;  // into the font's coverage pool
  uint32_t ink = 0;     // into the font's ink pool: each row's first and end inked columns
  int16_t advance = 0;
  bool rendered = false;
};

class Font {
 public:
  FontFace face;
  int height = 0, ascent = 0, descent = 0, internal_leading = 0;
  int ave_width = 0, max_width = 0;
  bool underline = false, strike_out = false;
  BYTE family = FF_DONTCARE;

  // The advance of a Windows-1252 character, in whole pixels.
  int advance(uint8_t ch) const { return advances_[ch]; }
  // The glyph of a character, rendered on first use.
  const Glyph& glyph(uint8_t ch) const;
  const uint8_t* coverage(const Glyph& g) const { return pool_.data() + g.offset; }
  // Row r's inked columns are [ink(g)[2 r], ink(g)[2 r + 1]): drawing skips the blank ends.
  const uint16_t* ink(const Glyph& g) const { return ink_pool_.data() + g.ink; }

 private:
  friend const Font& find_font(const LOGFONT& lf);
  void* ft_size_ = nullptr;  // FT_Size
  void* ft_face_ = nullptr;  // FT_Face
  bool embolden_ = false, slant_ = false;
  int16_t advances_[256] = {};
  mutable Glyph glyphs_[256];
  mutable std::vector<uint8_t> pool_;
  mutable std::vector<uint16_t> ink_pool_;
};

// Prepares the font lookups of the desktop program, once the display is open and before any
// lookup: the matches fontconfig made in earlier runs are read from the file "fonts" in
// cache_dir (kept there as they are made); without them, fontconfig's configuration is read
// on a thread of its own while the program starts. Without this call (scripted runs),
// fontconfig is asked at the first lookup and nothing is kept.
void start_font_setup(const std::string& cache_dir);

// The font a logical font asks for; looked up once per face, size and style.
const Font& find_font(const LOGFONT& lf);

}  // namespace plat::gdi
