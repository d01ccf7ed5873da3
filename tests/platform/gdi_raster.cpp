// Pixel rules of lines, rectangles, fills, hatches, clipping and blits, probed on small
// bitmaps.

#include <functional>
#include <vector>

#include "gdi_canvas.h"
#include "platform/internal/core.h"

namespace {

// Red is for the blit tests further down; the shape table does not use it.
const Legend kShapes = {{'.', kWhite}, {'#', kBlack}, {'g', kGrey}, {'r', kRed}};

// One picture test: draw gets the context of a fresh white canvas of the given size, and expected
// is the whole canvas as rows() joins it.
struct ShapeCase {
  const char* name;
  int width, height;
  std::function<void(HDC)> draw;
  std::string expected;
};

// LineTo leaves out its end point, so (x2, y2) itself stays unpainted.
void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveTo(dc, static_cast<int16_t>(x1), static_cast<int16_t>(y1));
  LineTo(dc, static_cast<int16_t>(x2), static_cast<int16_t>(y2));
}

// Draws with a pen or brush selected for the call only, then deletes it.
void with(HDC dc, HGDIOBJ obj, const std::function<void()>& draw) {
  // The old object must go back before the deletion, since an object that is still selected is not
  // deleted.
  HGDIOBJ old = SelectObject(dc, obj);
  draw();
  SelectObject(dc, old);
  DeleteObject(obj);
}

// GoogleTest finds this by argument lookup and shows the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public RasterTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, CoverExactlyTheirPixels) {
  const ShapeCase& c = GetParam();
  // Each case has its own canvas, so a brush or pen left selected by one cannot reach the next.
  Canvas canvas(c.width, c.height);
  c.draw(canvas.dc);
  EXPECT_EQ(canvas.picture(kShapes), c.expected) << c.name;
}

// Cases that select no pen rely on the context's default, the one-pixel black pen.
const ShapeCase kShapeCases[] = {
    {"rectangle: one-pixel pen covers left..right-1, top..bottom-1, brush inside", 8, 6,
     [](HDC dc) {
       SelectObject(dc, GetStockObject(GRAY_BRUSH));
       // The pen covers columns 1 to 5 and rows 1 to 4, which leaves columns 2 to 4 of rows 2 and
       // 3 for the brush.
       Rectangle(dc, 1, 1, 6, 5);
     },
     rows({"........", ".#####..", ".#ggg#..", ".#ggg#..", ".#####..", "........"})},
    {"rectangle: PS_INSIDEFRAME keeps a wide pen inside", 8, 7,
     [](HDC dc) {
       SelectObject(dc, GetStockObject(GRAY_BRUSH));
       // The outer bounds are those of a one-pixel pen, columns 1 to 6 and rows 1 to 5. Two pixels
       // of border on each side leave just columns 3 and 4 of row 3.
       with(dc, CreatePen(PS_INSIDEFRAME, 2, kBlack), [&] { Rectangle(dc, 1, 1, 7, 6); });
     },
     rows({"........", ".######.", ".######.", ".##gg##.", ".######.", ".######.", "........"})},
    {"rectangle: a wide solid pen is centred on the outline", 8, 7,
     [](HDC dc) {
       SelectObject(dc, GetStockObject(GRAY_BRUSH));
       // The outline runs along columns and rows 2 and 5. The two-pixel pen covers each of these
       // and the one before it, 1 to 2 and 4 to 5, so the shape grows by a pixel at the top and
       // left but not at the bottom and right.
       with(dc, CreatePen(PS_SOLID, 2, kBlack), [&] { Rectangle(dc, 2, 2, 6, 6); });
     },
     rows({"........", ".#####..", ".#####..", ".##g##..", ".#####..", ".#####..", "........"})},
    {"rectangle: without a pen the fill stops one pixel short", 6, 5,
     [](HDC dc) {
       SelectObject(dc, GetStockObject(NULL_PEN));
       SelectObject(dc, GetStockObject(GRAY_BRUSH));
       // A one-pixel pen would reach column 4 and row 3; without it the fill ends at column 3 and
       // row 2.
       Rectangle(dc, 1, 1, 5, 4);
     },
     rows({"......", ".ggg..", ".ggg..", "......", "......"})},
    {"rectangle: a hollow brush leaves the inside", 6, 5,
     [](HDC dc) {
       SelectObject(dc, GetStockObject(NULL_BRUSH));
       Rectangle(dc, 1, 1, 5, 4);
     },
     rows({"......", ".####.", ".#..#.", ".####.", "......"})},
    {"fill: right and bottom excluded", 6, 4,
     [](HDC dc) {
       RECT r{1, 1, 4, 3};
       FillRect(dc, &r, HBRUSH(GetStockObject(GRAY_BRUSH)));
     },
     rows({"......", ".ggg..", ".ggg..", "......"})},
    {"frame: a one-pixel border inside the rectangle", 6, 5,
     [](HDC dc) {
       RECT r{1, 0, 5, 4};
       FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
     },
     rows({".####.", ".#..#.", ".#..#.", ".####.", "......"})},
    {"lines: the end point is left out, whatever the direction", 5, 5,
     [](HDC dc) {
       // Each line's end point lies where no other line paints: (4, 0) for the first and last, (0,
       // 4) for the second and third. Those two corners stay white, which is what shows the
       // omission.
       line(dc, 0, 0, 4, 0);  // right
       line(dc, 4, 4, 0, 4);  // left
       line(dc, 0, 1, 0, 4);  // down
       line(dc, 4, 3, 4, 0);  // up
     },
     rows({"####.", "#...#", "#...#", "#...#", ".####"})},
    {"lines: diagonals and shallow slopes step one pixel at a time", 5, 5,
     [](HDC dc) {
       line(dc, 0, 0, 4, 4);
       // Three pixels, columns 1 to 3. The line has stepped up to row 3 by the third, which falls
       // on the diagonal's own pixel at (3, 3), so row 4 shows only two.
       line(dc, 1, 4, 4, 3);
     },
     rows({"#....", ".#...", "..#..", "...#.", ".##.."})},
    {"lines: a zero-length line draws nothing", 3, 3, [](HDC dc) { line(dc, 1, 1, 1, 1); },
     rows({"...", "...", "..."})},
    {"lines: a dotted pen draws every other pixel", 7, 1,
     [](HDC dc) { with(dc, CreatePen(PS_DOT, 1, kBlack), [&] { line(dc, 0, 0, 7, 0); }); },
     rows({"#.#.#.#"})},
    {"pattern fills: BLACKNESS, WHITENESS, DSTINVERT", 4, 3,
     [](HDC dc) {
       // PatBlt takes a width and a height, not a right and bottom edge. After the first two calls
       // each row is "#..#", and inverting row 1 turns it into ".##.".
       PatBlt(dc, 0, 0, 4, 3, BLACKNESS);
       PatBlt(dc, 1, 0, 2, 3, WHITENESS);
       PatBlt(dc, 0, 1, 4, 1, DSTINVERT);
     },
     rows({"#..#", ".##.", "#..#"})},
};

INSTANTIATE_TEST_SUITE_P(Raster, Shapes, ::testing::ValuesIn(kShapeCases));

// The bevelled frame as the toolkit draws it on these calls: per band, top and left edges
// in the top-left colour, then bottom and right in the other; the outer part's bottom edge
// runs one pixel further.
void bevel(HDC dc, int style, int l, int t, int r, int b, int n, COLORREF a, COLORREF bb) {
  struct Colours {
    COLORREF outer_tl, outer_br, inner_tl, inner_br;
  };
  Colours c = style == 1 ? Colours{a, bb, 0, 0} : Colours{bb, a, a, bb};  // raised or groove
  int h = style == 1 ? n : (n + 1) / 2;
  auto pass = [&](COLORREF color, int from, int to, bool top_left, bool outer) {
    with(dc, CreatePen(PS_SOLID, 1, color), [&] {
      for (int i = from; i < to; ++i) {
        if (top_left) {
          line(dc, l + i, t + i, r - i, t + i);
          line(dc, l + i, t + i, l + i, b - i);
        } else {
          line(dc, l + i, b - i, r - i + (outer ? 1 : 0), b - i);
          line(dc, r - i, t + i, r - i, b - i);
        }
      }
    });
  };
  pass(c.outer_tl, 0, h, true, true);
  pass(c.outer_br, 0, h, false, true);
  if (style == 1) return;
  pass(c.inner_tl, h, n, true, false);
  pass(c.inner_br, h, n, false, false);
}

TEST_F(RasterTest, RaisedFrameOfTenByTenHasItsCornersDarkGrey) {
  Canvas canvas(11, 11, kLight);
  // With r and b at 9 the frame covers 10 by 10 pixels, so the last row and column of the canvas
  // must stay background.
  bevel(canvas.dc, 1, 0, 0, 9, 9, 1, kWhite, kGrey);
  EXPECT_EQ(canvas.picture({{'W', kWhite}, {'G', kGrey}, {'.', kLight}}),
            rows({"WWWWWWWWWG.", "W........G.", "W........G.", "W........G.", "W........G.",
                  "W........G.", "W........G.", "W........G.", "W........G.", "GGGGGGGGGG.",
                  "..........."}));
}

TEST_F(RasterTest, GrooveFrameLeavesTheInnerBottomRightCornerAlone) {
  Canvas canvas(6, 6, kLight);
  // Two bands split into one outer and one inner. The inner edges run along column 4 and row 4 and
  // stop before their shared corner, so (4, 4) keeps the background.
  bevel(canvas.dc, 4, 0, 0, 5, 5, 2, kWhite, kGrey);
  EXPECT_EQ(canvas.picture({{'W', kWhite}, {'G', kGrey}, {'.', kLight}}),
            rows({"GGGGGW", "GWWWGW", "GW..GW", "GW..GW", "GGGG.W", "WWWWWW"}));
}

TEST_F(RasterTest, HatchGapsTakeTheBackgroundOnlyWhenOpaque) {
  const std::string hatch = rows({"#......#", ".#....#.", "..#..#..", "...##...", "...##...",
                                  "..#..#..", ".#....#.", "#......#"});
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas(8, 8);
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, kRed);
    RECT all{0, 0, 8, 8};
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, kBlack);
    FillRect(canvas.dc, &all, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.picture({{'#', kBlack}, {'.', mode == OPAQUE ? kRed : kWhite}}), hatch)
        << (mode == OPAQUE ? "opaque" : "transparent");
  }
}

// A window context on a surface of our own, as the core would hand it over.
struct WindowSurface {
  WindowSurface(int width, int height, int ox, int oy, std::vector<plat::Rect> visible)
      : pixels(static_cast<size_t>(width) * height, 0xFFFFFF), width(width) {
    plat::DrawTarget t;
    t.surface = {pixels.data(), width, height, width};
    t.origin_x = ox;
    t.origin_y = oy;
    for (const plat::Rect& r : visible) t.clip.unite(r);
    dc = plat::create_window_dc(t);
  }
  ~WindowSurface() { plat::release_window_dc(dc); }
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < width; ++x)
      s += pixels[static_cast<size_t>(y) * width + x] == 0 ? '#' : '.';
    return s;
  }
  std::vector<uint32_t> pixels;
  int width;
  HDC dc;
};

TEST_F(RasterTest, WindowContextDrawsAtItsOriginWithinItsVisibleParts) {
  WindowSurface w(10, 3, 1, 1, {{0, 0, 4, 3}, {6, 0, 10, 3}});
  RECT r{0, 0, 8, 1};
  FillRect(w.dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(w.row(0), "..........");
  // Context columns 0 to 7 are surface columns 1 to 8, and the gap between the visible parts
  // removes columns 4 and 5.
  EXPECT_EQ(w.row(1), ".###..###.");
  // The damage is one rectangle around all touched pixels, so it also spans the gap.
  EXPECT_EQ(backend_.damage, (plat::Rect{1, 1, 9, 2})) << "the touched pixels are reported";

  // SelectClipRgn's region is in the context's coordinates and narrows the visible parts.
  HRGN rgn = CreateRectRgn(0, 0, 6, 2);
  // The region becomes columns 1 to 6 and rows 1 to 2 of the surface. Cut by the gap it leaves
  // columns 1 to 3 and column 6, two pieces, hence COMPLEXREGION.
  EXPECT_EQ(SelectClipRgn(w.dc, rgn), COMPLEXREGION);
  // The clip must still hold in the fill below although the region's handle is gone.
  DeleteObject(rgn);
  RECT all{-5, -5, 20, 20};
  FillRect(w.dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(w.row(0), "..........");
  EXPECT_EQ(w.row(2), ".###..#...");
  // A null region drops the selected one but not the visible parts: row 0 fills, and the gap
  // stays.
  SelectClipRgn(w.dc, HRGN());
  FillRect(w.dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(w.row(0), "####..####");
}

TEST_F(RasterTest, HatchIsAlignedToTheContextOrigin) {
  WindowSurface w(10, 2, 2, 0, {{0, 0, 10, 2}});
  SetBkMode(w.dc, TRANSPARENT);
  HBRUSH brush = CreateHatchBrush(HS_VERTICAL, kBlack);
  RECT r{-2, 0, 8, 2};
  FillRect(w.dc, &r, brush);
  DeleteObject(brush);
  // The bar stands at context column 0, which is surface column 2. The next would be 8 further on,
  // at column 10, off the surface. Alignment to the surface would have put bars at 0 and 8.
  EXPECT_EQ(w.row(0), "..#.......");
}

TEST_F(RasterTest, BitBltCopiesOnlyTheSourceThatExists) {
  Canvas src(3, 3, kBlack);
  SetPixel(src.dc, 1, 1, kRed);
  Canvas dest(5, 4);
  EXPECT_TRUE(BitBlt(dest.dc, 1, 0, 3, 3, src.dc, 0, 0, SRCCOPY));
  BitBlt(dest.dc, 0, 2, 4, 4, src.dc, 2, 1, SRCCOPY);  // only a 1 x 2 column exists there
  EXPECT_EQ(dest.picture(kShapes), rows({
                                       ".###.",
                                       ".#r#.",
                                       "####.",
                                       "#....",
                                   }));
}

TEST_F(RasterTest, BitBltWithinOneBitmapScrollsWithoutSmearing) {
  Canvas c(2, 4);
  SetPixel(c.dc, 0, 0, kBlack);
  SetPixel(c.dc, 1, 1, kRed);
  // Source and destination overlap by two rows. A plain copy from the top down would read row 1
  // after overwriting it and repeat "#." in every row below.
  BitBlt(c.dc, 0, 1, 2, 3, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(c.picture(kShapes), rows({"#.", "#.", ".r", ".."}));
}

TEST_F(RasterTest, SelectObjectReturnsWhatItReplaced) {
  Canvas c(2, 2);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(SelectObject(c.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(c.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(c.dc, GetStockObject(SYSTEM_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(c.dc, GetStockObject(WHITE_PEN)), HGDIOBJ(pen));

  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  // For a region the result is its kind of shape, not the handle of a replaced object.
  EXPECT_EQ(SelectObject(c.dc, rgn).value, SIMPLEREGION);
  DeleteObject(rgn);

  // An object still selected is not deleted; once put back it is, and its handle is dead.
  EXPECT_FALSE(DeleteObject(brush));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  // Selecting a dead handle must fail with a null result.
  EXPECT_FALSE(SelectObject(c.dc, brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
}

TEST_F(RasterTest, StockObjectsSurviveDeletion) {
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but must leave it usable, as the fill below shows.
  EXPECT_TRUE(DeleteObject(black));
  Canvas c(2, 1);
  RECT r{0, 0, 1, 1};
  FillRect(c.dc, &r, HBRUSH(black));
  EXPECT_EQ(c.at(0, 0), kBlack);
  EXPECT_FALSE(GetStockObject(DEFAULT_PALETTE));
}

TEST_F(RasterTest, BitmapIsTheTargetOfOneMemoryContextAtATime) {
  Canvas c(3, 2);
  HDC other = CreateCompatibleDC(c.dc);
  // The canvas's own context already holds this bitmap, so a second one is refused.
  EXPECT_FALSE(SelectObject(other, c.bitmap));
  BITMAP bm{};
  EXPECT_EQ(GetObject(c.bitmap, sizeof bm, &bm), static_cast<int16_t>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  // A fresh memory context draws into its 1 x 1 default bitmap.
  EXPECT_EQ(SetPixel(other, 0, 0, kRed), kRed);
  EXPECT_EQ(GetPixel(other, 0, 0), kRed);
  // Column 1 lies outside the one-pixel bitmap; all bits set means there is no colour to return.
  EXPECT_EQ(GetPixel(other, 1, 0), 0xFFFFFFFFu);
  DeleteDC(other);
}

TEST_F(RasterTest, MemoryContextCapabilities) {
  Canvas c(3, 2);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(c.dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), 640) << "the screen's, whatever bitmap is selected";
  EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), 480);
}

TEST(RectHelpers, IntersectUnionEmpty) {
  RECT a{0, 0, 4, 4}, b{2, 1, 6, 3}, c{5, 5, 6, 6}, out{};
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ((std::vector<int>{out.left, out.top, out.right, out.bottom}),
            (std::vector<int>{2, 1, 4, 3}));
  EXPECT_FALSE(IntersectRect(&out, &a, &c));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &c));
  EXPECT_EQ((std::vector<int>{out.left, out.top, out.right, out.bottom}),
            (std::vector<int>{0, 0, 6, 6}));
  RECT flat{3, 3, 3, 9};
  EXPECT_TRUE(IsRectEmpty(&flat));
  EXPECT_FALSE(PtInRect(&a, POINT{4, 0})) << "right edge is outside";
  EXPECT_TRUE(PtInRect(&a, POINT{3, 3}));
}

}  // namespace
