// A memory context on a small bitmap for the raster tests, and a picture of its pixels as
// text, one character per pixel, so that a wrong pixel shows where it is.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/internal/backend.h"
#include "platform/internal/gdi.h"
#include "platform/win16.h"

// A backend for the raster tests: no screen of its own; it reports a chosen platform
// version and keeps the damage window contexts report.
class RasterBackend : public plat::Backend {
 public:
  plat::Surface screen() override { return {}; }
  plat::Rect screen_rect() override { return {0, 0, 640, 480}; }
  uint32_t tick_count() override { return 0; }
  std::time_t local_time() override { return 0; }
  void idle(bool, uint32_t) override {}
  void damaged(const plat::Rect& r) override { damage = damage.unite(r); }
  void beep() override {}
  uint32_t system_version() override { return version_word; }

  uint32_t version_word = 0x0A03;  // 3.10
  plat::Rect damage;
};

// Installs a RasterBackend for the test's lifetime, before the fixtures' own members.
class RasterTest : public ::testing::Test {
 protected:
  RasterTest() { plat::set_backend(&backend_); }
  ~RasterTest() override { plat::set_backend(nullptr); }
  RasterBackend backend_;
};

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
inline constexpr COLORREF kLight = RGB(192, 192, 192);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

using Legend = std::initializer_list<std::pair<char, COLORREF>>;

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kWhite) : width_(width), height_(height) {
    dc = CreateCompatibleDC(HDC());
    bitmap = CreateCompatibleBitmap(dc, static_cast<int16_t>(width), static_cast<int16_t>(height));
    old_bitmap_ = SelectObject(dc, bitmap);
    clear(fill);
  }
  ~Canvas() {
    SelectObject(dc, old_bitmap_);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void clear(COLORREF color) {
    plat::Surface s;
    plat::bitmap_surface(bitmap, s);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) s.row(y)[x] = plat::pixel_from_colorref(color);
  }
  COLORREF at(int x, int y) const {
    plat::Surface s;
    plat::bitmap_surface(bitmap, s);
    return plat::colorref_from_pixel(s.row(y)[x] & 0xFFFFFF);
  }
  // One line per row; a colour the legend does not name shows as '?'.
  std::string picture(Legend legend) const {
    std::string out;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        char c = '?';
        for (const auto& [ch, color] : legend)
          if (at(x, y) == color) c = ch;
        out += c;
      }
      out += '\n';
    }
    return out;
  }
  // The smallest rectangle holding every pixel that is not `color`.
  plat::Rect changed_from(COLORREF color) const {
    plat::Rect box;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) != color) box = box.unite({x, y, x + 1, y + 1});
    return box;
  }
  int width() const { return width_; }
  int height() const { return height_; }

  HDC dc;
  HBITMAP bitmap;

 private:
  int width_, height_;
  HGDIOBJ old_bitmap_;
};

inline std::string rows(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) (out += l) += '\n';
  return out;
}
