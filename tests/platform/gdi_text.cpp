// Text on memory bitmaps: cells, backgrounds, measures against the pixels drawn, DrawText's
// placement, clipping and prefixes, and which installed font each old face name finds.

#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "gdi_canvas.h"

namespace {

HFONT make_font(int height, const char* face, BYTE pitch, int weight = FW_NORMAL, BYTE italic = 0) {
  return CreateFont(static_cast<int16_t>(height), 0, 0, 0, static_cast<int16_t>(weight), italic, 0,
                    0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, pitch, face);
}

int extent_width(HDC dc, const char* s) {
  return LOWORD(GetTextExtent(dc, s, static_cast<int16_t>(std::strlen(s))));
}
int extent_height(HDC dc, const char* s) {
  return HIWORD(GetTextExtent(dc, s, static_cast<int16_t>(std::strlen(s))));
}

// A font selected into a canvas for one test, deleted afterwards.
class Selected {
 public:
  // Declare this after its canvas: locals are destroyed in reverse, and the destructor still needs
  // the canvas's context.
  Selected(Canvas& c, HFONT font) : c_(c), font_(font) { old_ = SelectObject(c.dc, font); }
  ~Selected() {
    // The old font goes back first, because a selected font would not be deleted.
    SelectObject(c_.dc, old_);
    DeleteObject(font_);
  }

 private:
  Canvas& c_;
  HFONT font_;
  HGDIOBJ old_;
};

// The cell width expected for one font height under one version word.
struct CellCase {
  uint32_t version;
  int height, width;
};
// The major version is in the low byte and the minor in the high one, so 0x0A03 prints as 3.10 and
// 0x0003 as 3.0.
void PrintTo(const CellCase& c, std::ostream* os) {
  *os << "version " << (c.version & 0xFF) << "." << (c.version >> 8) << ", height " << c.height;
}

class CourierCells : public RasterTest, public ::testing::WithParamInterface<CellCase> {};

// The typing window lays out its lines in cells of the table's width; the glyphs must
// advance by exactly that much, and the cells painted must be exactly those.
TEST_P(CourierCells, AdvanceIsTheTableWidthForTheVersion) {
  const CellCase& c = GetParam();
  // The version is set before the font is made and measured, since the expected width depends on
  // it.
  backend_.version_word = c.version;
  Canvas canvas(100, 30);
  Selected font(canvas, make_font(c.height, "Courier", FIXED_PITCH));
  // The string mixes narrow and wide letters, so a proportional advance would not come to exactly
  // four cells.
  EXPECT_EQ(extent_width(canvas.dc, "MiW."), 4 * c.width);
  EXPECT_EQ(extent_height(canvas.dc, "MiW."), c.height);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(tm.tmAveCharWidth, c.width);
  EXPECT_EQ(tm.tmMaxCharWidth, c.width);
  EXPECT_EQ(tm.tmHeight, c.height);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, c.height);

  SetBkColor(canvas.dc, kLight);
  TextOut(canvas.dc, 3, 2, "MiW.", 4);
  // Light grey cells on white make the full extent visible, not just the ink. For version 3.10 at
  // height 16 the width is 8, so the rectangle is {3, 2, 35, 18}.
  EXPECT_EQ(canvas.changed_from(kWhite), (plat::Rect{3, 2, 3 + 4 * c.width, 2 + c.height}));
}

// The same heights appear under both versions with different widths, for example 16 giving 9 under
// 3.0 and 8 under 3.10, so a width that ignored the version would fail.
INSTANTIATE_TEST_SUITE_P(Versions, CourierCells,
                         ::testing::Values(CellCase{0x0003, 13, 8}, CellCase{0x0003, 16, 9},
                                           CellCase{0x0003, 20, 12}, CellCase{0x0A03, 13, 6},
                                           CellCase{0x0A03, 16, 8}, CellCase{0x0A03, 20, 10}));

// A face to draw with; the italic and the large sizes try glyphs that lean or reach towards the
// edges of their cells.
struct FaceCase {
  const char* face;
  int height;
  BYTE pitch;
  BYTE italic;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.face << ' ' << c.height; }

class Backgrounds : public RasterTest, public ::testing::WithParamInterface<FaceCase> {};

// Red text on blue: a pixel inside the run is blue, red or a blend of the two; nothing
// outside the run's cells changes.
TEST_P(Backgrounds, TransparentTextTouchesOnlyGlyphPixels) {
  const FaceCase& c = GetParam();
  Canvas canvas(700, 80, kBlue);
  Selected font(canvas, make_font(c.height, c.face, c.pitch, FW_NORMAL, c.italic));
  // The letters include descenders and overhanging shapes, and the last two bytes come from the
  // upper half of the character set. TextOut draws the ampersand as it is.
  const char* text = "Wg|fj_Q& \x80\xe9";
  SetBkMode(canvas.dc, TRANSPARENT);
  // This colour must not appear in transparent mode. Grey contains green, while red, blue and
  // their blends have none, so the green check below would catch a painted cell.
  SetBkColor(canvas.dc, kLight);
  SetTextColor(canvas.dc, kRed);
  TextOut(canvas.dc, 5, 7, text, static_cast<int16_t>(std::strlen(text)));
  // The box comes from the measured extent, so drawing and measuring have to agree.
  plat::Rect box{5, 7, 5 + extent_width(canvas.dc, text), 7 + extent_height(canvas.dc, text)};
  int red = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      COLORREF p = canvas.at(x, y);
      if (!box.contains(x, y)) {
        ASSERT_EQ(p, kBlue) << "outside the run at " << x << "," << y;
        continue;
      }
      ASSERT_EQ(GetGValue(p), 0) << "not a blend of text and destination at " << x << "," << y;
      // A blend that is part red and the rest blue keeps the two summing to 255; the tolerance of
      // 2 allows for rounding.
      ASSERT_NEAR(GetRValue(p) + GetBValue(p), 255, 2) << x << "," << y;
      // Counts pixels that are more than half ink, so that a run which drew nothing cannot pass.
      red += GetRValue(p) > 128;
    }
  EXPECT_GT(red, c.height) << "the glyphs were drawn";
}

// Black text on light grey cells over white: every pixel of the cells is painted, nothing
// else is.
TEST_P(Backgrounds, OpaqueTextFillsWholeCells) {
  const FaceCase& c = GetParam();
  Canvas canvas(700, 80);
  Selected font(canvas, make_font(c.height, c.face, c.pitch, FW_NORMAL, c.italic));
  const char* text = "Wg|fj_Q& \x80\xe9";
  SetBkColor(canvas.dc, kLight);
  TextOut(canvas.dc, 5, 7, text, static_cast<int16_t>(std::strlen(text)));
  plat::Rect box{5, 7, 5 + extent_width(canvas.dc, text), 7 + extent_height(canvas.dc, text)};
  EXPECT_EQ(canvas.changed_from(kWhite), box);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      COLORREF p = canvas.at(x, y);
      ASSERT_TRUE(GetRValue(p) <= 192 && GetRValue(p) == GetGValue(p) &&
                  GetGValue(p) == GetBValue(p))
          << "cell pixel " << x << "," << y << " is not background or ink";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, Backgrounds,
                         ::testing::Values(FaceCase{"System", 16, VARIABLE_PITCH, 0},
                                           FaceCase{"Fixedsys", 15, FIXED_PITCH, 0},
                                           FaceCase{"Courier", 16, FIXED_PITCH, 0},
                                           FaceCase{"Helv", 10, VARIABLE_PITCH, 0},
                                           FaceCase{"Helv", 48, VARIABLE_PITCH, 0},
                                           FaceCase{"Roman", -20, VARIABLE_PITCH, 1},
                                           FaceCase{"Script", 28, VARIABLE_PITCH, 0}));

// What a requested face should resolve to. Every request is made at normal weight, so a case with
// FW_BOLD means the face itself is bold by nature.
struct MappingCase {
  const char* face;
  BYTE pitch;
  const char* file_part;  // what the chosen file's name holds
  bool fixed;
  int weight;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.face; }

class FaceMapping : public RasterTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(FaceMapping, OldFaceFindsAnInstalledFont) {
  const MappingCase& c = GetParam();
  HFONT font = make_font(16, c.face, c.pitch);
  plat::FontFace f = plat::resolve_font(font);
  DeleteObject(font);
  EXPECT_TRUE(std::filesystem::exists(f.file)) << f.file;
  EXPECT_NE(std::filesystem::path(f.file).filename().string().find(c.file_part), std::string::npos)
      << f.file;
  EXPECT_EQ(f.fixed_pitch, c.fixed);
  EXPECT_EQ(f.weight, c.weight);
  EXPECT_EQ(f.pixel_height, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceMapping,
    ::testing::Values(MappingCase{"System", VARIABLE_PITCH, "Sans", false, FW_BOLD},
                      MappingCase{"Fixedsys", FIXED_PITCH, "Mono", true, FW_BOLD},
                      MappingCase{"Courier", FIXED_PITCH, "Mono", true, FW_NORMAL},
                      MappingCase{"cour", FIXED_PITCH, "Mono", true, FW_NORMAL},
                      MappingCase{"Helv", VARIABLE_PITCH, "Sans", false, FW_NORMAL},
                      MappingCase{"Roman", VARIABLE_PITCH, "Serif", false, FW_NORMAL},
                      MappingCase{"Script", VARIABLE_PITCH, "Z003", false, FW_NORMAL},
                      MappingCase{"Nonesuch", FIXED_PITCH, "Mono", true, FW_NORMAL},
                      MappingCase{"Nonesuch", VARIABLE_PITCH | FF_ROMAN, "Serif", false,
                                  FW_NORMAL}));

TEST_F(RasterTest, StockFontsHaveTheToolkitsRowHeights) {
  Canvas canvas(4, 4);
  TEXTMETRIC tm{};
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FIXED_FONT));
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 15);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmPitchAndFamily & 1, 0) << "the low bit marks a variable pitch";
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmPitchAndFamily & 1, 1);
  EXPECT_GE(tm.tmWeight, FW_BOLD);

  LOGFONT lf{};
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FIXED_FONT), sizeof lf, &lf),
            static_cast<int16_t>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, 15);
  EXPECT_STREQ(lf.lfFaceName, "Fixedsys");
}

// A lesson heading, black on light grey and centred in its band as the main window draws
// it, in the system face and in a bold sans face of the heading's height. Where a pair's
// glyphs overlap, the later glyph blends over ink already drawn; every pixel must still be
// the grey, black or a grey between them, and each glyph's ink must be there, however often
// the heading is drawn again.
class KernedHeadings : public RasterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KernedHeadings, EveryGlyphIsDrawnInTheTextColour) {
  const char* heading = GetParam();
  Canvas canvas(400, 24, kLight);
  SetBkColor(canvas.dc, kLight);
  RECT band{0, 0, 400, 24};
  const HFONT fonts[] = {HFONT(GetStockObject(SYSTEM_FONT)),
                         make_font(16, "Helv", VARIABLE_PITCH, FW_BOLD)};
  for (HFONT font : fonts) {
    SelectObject(canvas.dc, font);
    const int left = (400 - extent_width(canvas.dc, heading)) / 2;
    for (int pass = 0; pass < 3; ++pass) {
      DrawText(canvas.dc, heading, -1, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
      std::vector<int> dark(canvas.width());  // by column
      for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
          COLORREF c = canvas.at(x, y);
          ASSERT_TRUE(GetRValue(c) <= 192 && GetRValue(c) == GetGValue(c) &&
                      GetGValue(c) == GetBValue(c))
              << "pass " << pass << ": pixel " << x << "," << y << " is 0x" << std::hex << c;
          dark[x] += GetRValue(c) < 96;
        }
      }
      int pen = left;
      for (const char* p = heading; *p; ++p) {
        const int advance = extent_width(canvas.dc, std::string(1, *p).c_str());
        const int ink = std::accumulate(dark.begin() + pen, dark.begin() + pen + advance, 0);
        if (*p != ' ') {
          EXPECT_GT(ink, 0) << "pass " << pass << ": no ink for '" << *p << "'";
        }
        pen += advance;
      }
    }
  }
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(fonts[1]);
}

INSTANTIATE_TEST_SUITE_P(Pairs, KernedHeadings,
                         ::testing::Values("My Own First Lesson", "Own Lesson", "TOwn Lesson",
                                           "Own. Lesson", "Own Lesson Two", "AVAV Lesson",
                                           "To Work", "Wa Lesson", "Yo Lesson", "LT Lesson",
                                           "Town Lesson"));

// ---- DrawText ------------------------------------------------------------------------

class DrawTextTest : public RasterTest {
 protected:
  DrawTextTest() : font_(canvas_, make_font(16, "Helv", VARIABLE_PITCH)) {
    SetBkColor(canvas_.dc, kLight);
  }
  // Draws and returns the rectangle of the pixels that changed.
  plat::Rect draw(const char* text, RECT r, UINT format) {
    canvas_.clear(kWhite);
    DrawText(canvas_.dc, text, -1, &r, format);
    return canvas_.changed_from(kWhite);
  }
  RECT calc(const char* text, RECT r, UINT format) {
    DrawText(canvas_.dc, text, -1, &r, format | DT_CALCRECT);
    return r;
  }
  Canvas canvas_{200, 60};
  Selected font_;
};

TEST_F(DrawTextTest, SingleLineIsPlacedByTheAlignment) {
  int w = extent_width(canvas_.dc, "Ab"), h = extent_height(canvas_.dc, "Ab");
  RECT r{10, 5, 110, 35};
  const UINT line = DT_SINGLELINE | DT_VCENTER;
  int top = 5 + (30 - h) / 2;
  EXPECT_EQ(draw("Ab", r, line | DT_CENTER),
            (plat::Rect{10 + (100 - w) / 2, top, 10 + (100 - w) / 2 + w, top + h}));
  EXPECT_EQ(draw("Ab", r, line | DT_RIGHT), (plat::Rect{110 - w, top, 110, top + h}));
  EXPECT_EQ(draw("Ab", r, line | DT_LEFT), (plat::Rect{10, top, 10 + w, top + h}));
  EXPECT_EQ(draw("Ab", r, DT_SINGLELINE), (plat::Rect{10, 5, 10 + w, 5 + h}))
      << "top without DT_VCENTER";
}

TEST_F(DrawTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
  const char* wide = "A line much wider than its box";
  RECT r{20, 10, 60, 20};  // narrower and lower than the text
  plat::Rect clipped = draw(wide, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // The text overflows the box in both directions and its cells are opaque, so the clipped result
  // fills the box completely.
  EXPECT_EQ(clipped, (plat::Rect{20, 10, 60, 20}));
  plat::Rect free = draw(wide, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
  // Centred text that is too wide sticks out on both sides once the clipping is off.
  EXPECT_LT(free.left, 20);
  EXPECT_GT(free.right, 60);
}

TEST_F(DrawTextTest, PrefixUnderlinesTheNextCharacter) {
  RECT r{0, 0, 200, 40};
  EXPECT_EQ(calc("&File", r, DT_SINGLELINE).right, extent_width(canvas_.dc, "File"));
  // A doubled ampersand stands for one literal ampersand and underlines nothing.
  EXPECT_EQ(calc("A&&B", r, DT_SINGLELINE).right, extent_width(canvas_.dc, "A&B"));
  EXPECT_EQ(calc("&File", r, DT_SINGLELINE | DT_NOPREFIX).right, extent_width(canvas_.dc, "&File"));

  // The underline is a row of ink under the F alone.
  SetBkMode(canvas_.dc, TRANSPARENT);
  // In transparent mode just the ink counts. "File" has no descenders, so an underline must push
  // the bottom of the ink lower.
  plat::Rect without = draw("File", r, DT_SINGLELINE);
  plat::Rect with = draw("&File", r, DT_SINGLELINE);
  EXPECT_GT(with.bottom, without.bottom);
  EXPECT_LE(with.bottom, extent_height(canvas_.dc, "F")) << "inside the cell";
  int f = extent_width(canvas_.dc, "F");
  // The bottom of the changed rectangle is one past the last row, so the underline is the row
  // above it.
  int under = with.bottom - 1;
  EXPECT_EQ(canvas_.at(0, under), kBlack);
  EXPECT_EQ(canvas_.at(f - 1, under), kBlack);
  // The probe is one pixel past the end of the F's cell, where an underline running on under the
  // next letter would show.
  EXPECT_EQ(canvas_.at(f + 1, under), kWhite);
}

TEST_F(DrawTextTest, WordBreakAndLineBreaksMakeLines) {
  int h = extent_height(canvas_.dc, "x");
  int two_words = extent_width(canvas_.dc, "aaa bbb");
  RECT narrow{0, 0, static_cast<int16_t>(two_words), 50};
  RECT got = calc("aaa bbb ccc", narrow, DT_WORDBREAK);
  EXPECT_EQ(got.bottom, 2 * h);
  EXPECT_EQ(got.right, two_words);
  EXPECT_EQ(calc("one\r\ntwo\nthree", narrow, DT_LEFT).bottom, 3 * h);
  EXPECT_EQ(calc("longerthanthebox", RECT{0, 0, 5, 50}, DT_WORDBREAK).bottom, h)
      << "a long word stands alone";
  EXPECT_EQ(DrawText(canvas_.dc, "aaa bbb ccc", -1, &narrow, DT_WORDBREAK), 2 * h);
}

}  // namespace
