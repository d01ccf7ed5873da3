// The drawing toolkit on the headless screen: frames, panels and text backgrounds probed
// pixel by pixel, the object caching, and the origin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "draw/draw.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "shell/startup.h"

namespace {

constexpr int16_t Background = 4;  // dark blue: no frame case draws it
constexpr int16_t Unchanged = -1;

LRESULT PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProc(w, m, wp, lp);
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_backend(&backend_);
    plat::ui_initialize();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "DrawTest";
    RegisterClass(&wc);
    window_ = CreateWindow("DrawTest", "Draw", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, HWND(),
                           HMENU(), HINSTANCE(), nullptr);
    plat::pump_until_idle();
    BeginWindowDraw(window_);
    FillBox(0, 0, 120, 80, Background);
  }
  void TearDown() override {
    ResetDrawOrigin();
    if (CurrentDrawContext()) EndWindowDraw();
    DestroyWindow(window_);
    plat::pump_until_idle();
  }

  // The colour index shown at (x, y), -1 when it is none of the table's.
  int16_t ColorAt(int16_t x, int16_t y) {
    COLORREF c = GetPixel(CurrentDrawContext(), x, y);
    for (int16_t i = 0; i < ColorCount; ++i) {
      if (ColorTable[i] == c) return i;
    }
    return -100;
  }

  plat::headless::HeadlessBackend backend_{plat::headless::HeadlessConfig{}};
  HWND window_;
};

// ---- Frames and panels -------------------------------------------------------------------

struct Probe {
  int16_t x, y, color;  // Unchanged: the background shows
};

struct FrameCase {
  const char* name;
  int16_t style, left, top, right, bottom, thickness, a, b;
  int16_t fill;  // -1: DrawFrame, else DrawPanel with this fill
  std::vector<Probe> probes;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameTest : public DrawTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, CornersAndBands) {
  const FrameCase& c = GetParam();
  if (c.fill < 0) {
    DrawFrame(c.style, c.left, c.top, c.right, c.bottom, c.thickness, c.a, c.b);
  } else {
    DrawPanel(c.style, c.left, c.top, c.right, c.bottom, c.thickness, c.a, c.b, c.fill);
  }
  for (const Probe& p : c.probes) {
    int16_t want = p.color == Unchanged ? Background : p.color;
    EXPECT_EQ(ColorAt(p.x, p.y), want) << "at " << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTest,
    ::testing::Values(
        // The 10 x 10 raised frame: white top row and left column up to 8, grey the rest.
        FrameCase{"raised_10x10",
                  FrameRaised,
                  0,
                  0,
                  9,
                  9,
                  1,
                  15,
                  8,
                  -1,
                  {{0, 0, 15},
                   {8, 0, 15},
                   {9, 0, 8},
                   {0, 8, 15},
                   {0, 9, 8},
                   {9, 9, 8},
                   {9, 8, 8},
                   {5, 9, 8},
                   {1, 1, Unchanged},
                   {10, 10, Unchanged}}},
        FrameCase{"flat_two_bands",
                  FrameFlat,
                  2,
                  2,
                  11,
                  11,
                  2,
                  12,
                  13,
                  -1,
                  {{2, 2, 12}, {11, 11, 12}, {3, 3, 12}, {10, 10, 12}, {4, 4, Unchanged}}},
        FrameCase{"sunken",
                  FrameSunken,
                  0,
                  0,
                  9,
                  9,
                  1,
                  15,
                  8,
                  -1,
                  {{0, 0, 8}, {9, 0, 15}, {0, 9, 15}, {9, 9, 15}}},
        // Outer band sunken, inner band raised, the inner bottom-right corner left alone.
        FrameCase{"groove_2",
                  FrameGroove,
                  0,
                  0,
                  9,
                  9,
                  2,
                  15,
                  8,
                  -1,
                  {{0, 0, 8},
                   {9, 0, 15},
                   {0, 9, 15},
                   {9, 9, 15},
                   {1, 1, 15},
                   {7, 1, 15},
                   {8, 1, 8},
                   {1, 8, 8},
                   {8, 7, 8},
                   {8, 8, Unchanged},
                   {2, 2, Unchanged}}},
        FrameCase{"ridge_3",
                  FrameRidge,
                  0,
                  0,
                  9,
                  9,
                  3,
                  15,
                  8,
                  -1,
                  {{0, 0, 15}, {1, 1, 15}, {8, 8, 8}, {2, 2, 8}, {7, 2, 15}, {7, 7, Unchanged}}},
        FrameCase{"thickness_0",
                  FrameRaised,
                  0,
                  0,
                  9,
                  9,
                  0,
                  15,
                  8,
                  -1,
                  {{0, 0, Unchanged}, {9, 9, Unchanged}}},
        FrameCase{"style_5",
                  5,
                  0,
                  0,
                  9,
                  9,
                  2,
                  15,
                  8,
                  -1,
                  {{0, 0, Unchanged}, {9, 9, Unchanged}, {1, 1, Unchanged}}},
        // The fill covers exactly the pixels inside the bands.
        FrameCase{"panel_sunken",
                  FrameSunken,
                  0,
                  0,
                  9,
                  9,
                  1,
                  15,
                  8,
                  14,
                  {{0, 0, 8}, {9, 9, 15}, {1, 1, 14}, {8, 8, 14}, {8, 1, 14}, {10, 5, Unchanged}}},
        FrameCase{"panel_thickness_0",
                  FrameRaised,
                  2,
                  2,
                  5,
                  5,
                  0,
                  15,
                  8,
                  11,
                  {{2, 2, 11}, {5, 5, 11}, {5, 2, 11}, {1, 1, Unchanged}, {6, 6, Unchanged}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// Thickness 1 has no inner band: a ridge is a raised frame, a groove a sunken one.
TEST_F(DrawTest, OneBandRidgeAndGrooveEqualRaisedAndSunken) {
  struct Pair {
    int16_t split, plain;
  };
  for (Pair p : {Pair{FrameRidge, FrameRaised}, Pair{FrameGroove, FrameSunken}}) {
    DrawFrame(p.split, 0, 0, 9, 9, 1, 15, 8);
    DrawFrame(p.plain, 20, 0, 29, 9, 1, 15, 8);
    for (int16_t y = 0; y <= 10; ++y) {
      for (int16_t x = 0; x <= 10; ++x) {
        ASSERT_EQ(ColorAt(x, y), ColorAt(x + 20, y))
            << "style " << p.split << " at " << x << "," << y;
      }
    }
  }
}

// ---- Text backgrounds --------------------------------------------------------------------

// A cell's top-left pixel lies outside every glyph of these characters.
TEST_F(DrawTest, OpaqueTextPaintsItsCellsTransparentTextLeavesThem) {
  DrawString(10, 10, "ii", 0, 7, FontSystem);
  DrawString(10, 40, "ii", 0, -1, FontSystem);
  EXPECT_EQ(ColorAt(10, 10), 7);
  EXPECT_EQ(ColorAt(10, 40), Background);
  // In a rectangle the cell is centred both ways; only the cell is painted.
  DrawStringInRect(60, 10, 110, 30, "i", 0, 7, FontSystem, DT_CENTER);
  DrawStringInRect(60, 40, 110, 60, "i", 0, -1, FontSystem, DT_CENTER);
  DWORD extent = GetTextExtent(CurrentDrawContext(), "i", 1);
  int16_t cellLeft = 60 + (50 - LOWORD(extent)) / 2;
  int16_t cellTop = (20 - HIWORD(extent)) / 2;
  EXPECT_EQ(ColorAt(cellLeft, 10 + cellTop), 7);
  EXPECT_EQ(ColorAt(61, 11), Background);
  EXPECT_EQ(ColorAt(cellLeft, 40 + cellTop), Background);
}

// ---- Objects -----------------------------------------------------------------------------

TEST_F(DrawTest, PenMadeOnceSelectedOnceAndDeletedAtClose) {
  HDC context = CurrentDrawContext();
  SelectPenColor(3);
  HGDIOBJ pen = DrawState.PenTable[3].handle;
  HGDIOBJ own = DrawState.savedPen;
  SelectPenColor(3);
  EXPECT_TRUE(pen);
  EXPECT_EQ(DrawState.PenTable[3].handle, pen);
  EXPECT_EQ(DrawState.currentPen, pen);
  ReleaseDrawObjects();
  EXPECT_FALSE(DrawState.PenTable[3].handle);
  EXPECT_FALSE(DrawState.currentPen);
  // The context holds its own pen again, and the made one is gone.
  EXPECT_EQ(SelectObject(context, own), own);
  EXPECT_FALSE(DeleteObject(pen));
}

TEST_F(DrawTest, HelvFontsLiveForTheRunCourierFontsPerContext) {
  SelectTableFont(FontHelvSmall);
  SelectTableFont(FontCourierSmall);
  HGDIOBJ helv = DrawState.FontTable[FontHelvSmall].handle;
  EndWindowDraw();
  EXPECT_FALSE(DrawState.FontTable[FontCourierSmall].handle);
  EXPECT_EQ(DrawState.FontTable[FontHelvSmall].handle, helv);
  BeginWindowDraw(window_);
  SelectTableFont(FontHelvSmall);
  EXPECT_EQ(DrawState.FontTable[FontHelvSmall].handle, helv);
  EXPECT_EQ(DrawState.currentFont, helv);
}

TEST_F(DrawTest, CreatedFontRowsAskForTheirHeightFaceAndPitch) {
  App.WinMajor = 3;
  App.WinMinor = 0;
  SetFontsByVersion();
  EXPECT_EQ(GetFontCell(FontCourierLarge).cx, 12);
  EXPECT_EQ(GetFontCell(FontCourierLarge).cy, 20);
  HFONT font = CreateTableFont(FontHelvLarge);
  const LOGFONT& lf = DrawState.fontRequest;
  EXPECT_EQ(lf.lfHeight, 48);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
  EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
  EXPECT_STREQ(lf.lfFaceName, "Helv");
  DeleteObject(font);
}

// ---- Origin ------------------------------------------------------------------------------

TEST_F(DrawTest, OriginMovesDrawingButNotPushButtons) {
  SetDrawOrigin(40, 0);
  FillBox(0, 10, 3, 13, 9);
  EXPECT_EQ(ColorAt(40, 10), 9);
  EXPECT_EQ(ColorAt(0, 10), Background);
  HWND button = CreatePushButton(HINSTANCE(), 0, 10, 30, 30, "OK", window_, 597);
  RECT r;
  GetWindowRect(button, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(window_, &corner);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 10);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(r.bottom - r.top, 20);
  EXPECT_TRUE(IsWindowVisible(button));
}

// ---- Metrics -----------------------------------------------------------------------------

// Each metric is asked of the platform once: a screen that changes afterwards is not seen.
TEST_F(DrawTest, MetricsAreAskedOncePerRun) {
  int16_t width = GetCachedMetric(SM_CXSCREEN);
  EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
  plat::headless::HeadlessConfig narrow;
  narrow.screen_width = 640;
  plat::headless::HeadlessBackend other(narrow);
  plat::set_backend(&other);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetCachedMetric(SM_CXSCREEN), width);
  EXPECT_EQ(GetCachedMetric(SM_CYCAPTION), GetSystemMetrics(SM_CYCAPTION));
  plat::set_backend(&backend_);
}

}  // namespace
