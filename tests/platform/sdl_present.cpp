// The desktop backend's copy of the composed screen into its windows: the damage list keeps
// every changed pixel while merging only where that saves work, and the copies of its
// rectangles leave a window showing exactly what the screen holds, scaled or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/backend/sdl/damage.h"

namespace {

using plat::Rect;
using plat::Surface;
using plat::sdl::copy_to_window_pixels;
using plat::sdl::DamageList;

std::vector<Rect> rects_of(const DamageList& list) { return {list.begin(), list.end()}; }

bool covers(const DamageList& list, int x, int y) {
  return std::any_of(list.begin(), list.end(), [&](const Rect& r) { return r.contains(x, y); });
}

long area(const DamageList& list) {
  long sum = 0;
  for (const Rect& r : list) sum += static_cast<long>(r.width()) * r.height();
  return sum;
}

TEST(DamageList, MergesOnlyWhereTheUnionCostsNoMore) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> kept;
  } cases[] = {
      {"far apart: a statistics field and a key of the keyboard",
       {{10, 10, 60, 24}, {400, 300, 430, 330}},
       {{10, 10, 60, 24}, {400, 300, 430, 330}}},
      {"one inside another", {{0, 0, 100, 100}, {20, 20, 30, 30}}, {{0, 0, 100, 100}}},
      {"the same rows side by side", {{0, 0, 50, 20}, {50, 0, 90, 20}}, {{0, 0, 90, 20}}},
      {"one row under another", {{0, 0, 300, 16}, {0, 16, 300, 32}}, {{0, 0, 300, 32}}},
      {"a third that joins two kept apart",
       {{0, 0, 200, 40}, {0, 80, 200, 120}, {0, 30, 200, 90}},
       {{0, 0, 200, 120}}},
      {"empty rectangles", {{5, 5, 5, 50}, {9, 9, 3, 3}}, {}},
  };
  for (const Case& c : cases) {
    DamageList list;
    for (const Rect& r : c.added) list.add(r);
    EXPECT_EQ(rects_of(list), c.kept) << c.what;
  }
}

TEST(DamageList, AFullListStillCoversEveryPixelAdded) {
  DamageList list;
  std::vector<Rect> added;
  // Two columns of small rectangles too far apart to be worth merging, more than the list
  // holds.
  for (int i = 0; i < 40; ++i) {
    added.push_back({(i % 2) * 600, (i / 2) * 60, (i % 2) * 600 + 6, (i / 2) * 60 + 5});
    list.add(added.back());
  }
  EXPECT_EQ(list.size(), DamageList::kMaxRects);
  for (const Rect& r : added) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ASSERT_TRUE(covers(list, x, y)) << x << "," << y;
  }
  // Far less than the bounding rectangle of them all.
  EXPECT_LT(area(list), 606L * 1145 / 4);
  list.clear();
  EXPECT_TRUE(list.empty());
}

// A fake screen and a fake desktop window: frames of random drawing, each presented through
// the damage list as the backend does, after which the window must show the screen exactly.
class Present : public ::testing::Test {
 protected:
  static constexpr int kScreenW = 64, kScreenH = 48;
  std::mt19937 random{28};
  std::vector<uint32_t> screen_pixels = std::vector<uint32_t>(kScreenW * kScreenH);
  Surface screen{screen_pixels.data(), kScreenW, kScreenH, kScreenW};

  Rect random_rect() {
    std::uniform_int_distribution<int> x(0, kScreenW), y(0, kScreenH);
    int l = x(random), r = x(random), t = y(random), b = y(random);
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
  }
  void draw(const Rect& r, DamageList& damage) {
    const uint32_t color = random() & 0xFFFFFF;
    for (int y = r.top; y < r.bottom; ++y)
      std::fill(screen.row(y) + r.left, screen.row(y) + r.right, color);
    damage.add(r);
  }
  // What window pixel (x, y) shows: the screen pixel it scales, the last column and row
  // repeated past the shown part.
  uint32_t expected(const Rect& shown, int scale, int x, int y) const {
    const int sx = shown.left + std::min(x / scale, shown.width() - 1);
    const int sy = shown.top + std::min(y / scale, shown.height() - 1);
    return screen_pixels[sy * kScreenW + sx];
  }
};

TEST_F(Present, EveryFrameLeavesTheWindowShowingTheScreen) {
  struct Case {
    const char* what;
    Rect shown;
    int scale, window_w, window_h;
  } cases[] = {
      {"the main window, the whole screen", {0, 0, kScreenW, kScreenH}, 1, kScreenW, kScreenH},
      {"a dialog inside the screen", {7, 5, 47, 35}, 1, 40, 30},
      {"doubled, one pixel to spare each way",
       {0, 0, kScreenW, kScreenH},
       2,
       2 * kScreenW + 1,
       2 * kScreenH + 1},
      {"tripled dialog", {9, 4, 29, 44}, 3, 60, 122},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> window_pixels(static_cast<size_t>(c.window_w) * c.window_h, 0xDEADBEEF);
    const Surface window{window_pixels.data(), c.window_w, c.window_h, c.window_w};
    DamageList damage;
    damage.add({0, 0, kScreenW, kScreenH});  // the window is new: all of it
    for (int frame = 0; frame < 30; ++frame) {
      for (int i = frame % 5; i-- > 0;) draw(random_rect(), damage);
      for (const Rect& r : damage) {
        const Rect part = r.intersect(c.shown);
        if (!part.empty()) copy_to_window_pixels(screen, c.shown, part, c.scale, window);
      }
      damage.clear();
      for (int y = 0; y < c.window_h; ++y) {
        for (int x = 0; x < c.window_w; ++x) {
          ASSERT_EQ(window_pixels[y * c.window_w + x], expected(c.shown, c.scale, x, y))
              << c.what << ": frame " << frame << ", window pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(Present, ACopyReportsTheWindowPixelsItWrote) {
  std::vector<uint32_t> window_pixels(130 * 97);
  const Surface window{window_pixels.data(), 129, 97, 130};
  const Rect shown{0, 0, kScreenW, kScreenH};
  EXPECT_EQ(copy_to_window_pixels(screen, shown, {3, 4, 10, 12}, 2, window), (Rect{6, 8, 20, 24}));
  // The last column and row of the screen reach the window's edges.
  EXPECT_EQ(copy_to_window_pixels(screen, shown, {60, 40, 64, 48}, 2, window),
            (Rect{120, 80, 129, 97}));
}

}  // namespace
