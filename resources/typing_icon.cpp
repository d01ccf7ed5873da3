// The program's icon "TypingIcon": a small keyboard with one key lit, as the tutor shows
// the next key to type.

#include <array>

#include "resources/resources.h"

namespace {

constexpr int Side = 32;
constexpr uint32_t Clear = 0xFF000000;
constexpr uint32_t Body = 0x808080;
constexpr uint32_t Edge = 0x000000;
constexpr uint32_t Key = 0xFFFFFF;
constexpr uint32_t Lit = 0xFF0000;

// Four rows of keys on a grey body; each key is 3 x 3 pixels with a one-pixel gap, the
// rows shifted like a typewriter's, and a wide space bar below.
constexpr uint32_t IconPixel(int x, int y) {
  if (x < 1 || x > 30 || y < 7 || y > 26) return Clear;
  if (x == 1 || x == 30 || y == 7 || y == 26) return Edge;
  int row = (y - 9) / 4;
  int inRow = (y - 9) % 4;
  if (y < 9 || inRow == 3 || row > 3) return Body;
  if (row == 3) return (x >= 8 && x <= 23) ? Key : Body;
  int shifted = x - 3 - row;
  if (shifted < 0 || shifted % 4 == 3 || shifted / 4 >= 6) return Body;
  return (row == 1 && shifted / 4 == 3) ? Lit : Key;
}

constexpr std::array<uint32_t, Side * Side> MakeIcon() {
  std::array<uint32_t, Side * Side> pixels{};
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) pixels[y * Side + x] = IconPixel(x, y);
  }
  return pixels;
}

constexpr std::array<uint32_t, Side* Side> Pixels = MakeIcon();

}  // namespace

const IconTemplate TypingIcon = {"TypingIcon", Side, Side, Pixels.data()};
