// Printer contexts: drawing into a raster device's current band, or handed to a vector
// device as calls; and PNG files written from surfaces.

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi_canvas.h"

namespace {

// A page 20 device units wide, printed in bands of 10 rows (raster), or recorded (vector).
class FakeDevice : public plat::PrintDevice {
 public:
  FakeDevice(bool raster, std::vector<std::string>& log)
      : raster_(raster), log_(log), band_(20 * 10, 0xFFFFFF) {}
  int caps(int index) override { return index == HORZRES ? 20 : index == VERTRES ? 30 : 0; }
  int16_t escape(HDC, int16_t, int16_t, const void*, void*) override { return 1; }
  bool raster(plat::Surface& out, int& ox, int& oy) override {
    if (!raster_) return false;
    out = {band_.data(), 20, 10, 20};
    ox = 0;
    oy = -band_top;
    return true;
  }
  void line(int x1, int y1, int x2, int y2, const plat::PenSpec& pen) override {
    log_.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + " " +
                   std::to_string(x2) + "," + std::to_string(y2) + " w" +
                   std::to_string(pen.width));
  }
  void rectangle(int l, int t, int r, int b, const plat::PenSpec& pen,
                 const plat::BrushSpec& brush) override {
    log_.push_back("rect " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) +
                   "," + std::to_string(b) + " style" + std::to_string(pen.style) + " w" +
                   std::to_string(pen.width) + " hatch" +
                   std::to_string(brush.kind == plat::BrushSpec::Kind::Hatch ? brush.hatch : -1));
  }
  void fill(const plat::Rect& r, const plat::BrushSpec&) override {
    log_.push_back("fill " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                   std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  void text(int x, int y, std::string_view s, const plat::FontFace& font, COLORREF, bool opaque,
            COLORREF) override {
    log_.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(s) +
                   " h" + std::to_string(font.pixel_height) +
                   (opaque ? " opaque" : " transparent") +
                   (std::filesystem::exists(font.file) ? " file" : " nofile"));
  }
  uint32_t at(int x, int row) const { return band_[static_cast<size_t>(row) * 20 + x]; }

  int band_top = 0;

 private:
  bool raster_;
  std::vector<std::string>& log_;
  std::vector<uint32_t> band_;
};

TEST_F(RasterTest, RasterPrinterDrawsIntoTheCurrentBand) {
  std::vector<std::string> log;
  auto owned = std::make_unique<FakeDevice>(true, log);
  // The reference is taken before the pointer is moved into the context, because the test still
  // has to move the band and read its pixels. It is not used after DeleteDC.
  FakeDevice& device = *owned;
  HDC dc = plat::create_printer_dc(std::move(owned));
  ASSERT_TRUE(dc);
  EXPECT_EQ(plat::printer_device(dc), &device);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 20);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 30);

  // The page is drawn whole for each band; only the band's rows land in it.
  device.band_top = 10;
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 2, 8, 4, 13);  // rows 8 to 12: the band holds 10 to 12
  // Band row 0 is page row 10 and band row 2 is page row 12, the last one covered. Band row 3 is
  // page row 13 and column 4 is the right edge, both excluded by Rectangle.
  EXPECT_EQ(device.at(2, 0), 0u);
  EXPECT_EQ(device.at(3, 2), 0u);
  EXPECT_EQ(device.at(3, 3), 0xFFFFFFu);
  EXPECT_EQ(device.at(4, 0), 0xFFFFFFu);
  // A raster device must get pixels alone, with none of its drawing methods called.
  EXPECT_TRUE(log.empty());
  DeleteDC(dc);
}

TEST_F(RasterTest, VectorPrinterTakesTheCalls) {
  std::vector<std::string> log;
  HDC dc = plat::create_printer_dc(std::make_unique<FakeDevice>(false, log));
  HPEN frame = CreatePen(PS_INSIDEFRAME, 4, kBlack);
  HBRUSH bars = CreateHatchBrush(HS_DIAGCROSS, kBlack);
  HFONT font = CreateFont(30, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, FIXED_PITCH, "Cour");
  SelectObject(dc, frame);
  SelectObject(dc, bars);
  SelectObject(dc, font);
  Rectangle(dc, 1, 2, 30, 40);
  MoveTo(dc, 5, 6);
  LineTo(dc, 7, 8);
  RECT r{0, 0, 9, 9};
  FillRect(dc, &r, bars);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 3, 4, "A", 1);
  EXPECT_EQ(log, (std::vector<std::string>{"rect 1,2,30,40 style6 w4 hatch5", "line 5,6 7,8 w4",
                                           "fill 0,0,9,9", "text 3,4 A h30 transparent file"}));
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(frame));
  EXPECT_TRUE(DeleteObject(bars));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(WritePng, WritesThePartAskedFor) {
  uint32_t pixels[] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000};
  plat::Surface s{pixels, 3, 2, 3};
  std::string path = (std::filesystem::temp_directory_path() / "zem_gdi_write_png.png").string();
  // The part's right and bottom are excluded, so {1, 0, 3, 2} takes columns 1 and 2 of both rows
  // and the image is 2 by 2.
  ASSERT_TRUE(plat::write_png(path, s, {1, 0, 3, 2}));

  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  ASSERT_EQ(png_get_image_width(png, info), 2u);
  ASSERT_EQ(png_get_image_height(png, info), 2u);
  png_bytepp rows = png_get_rows(png, info);
  // With three bytes to a pixel in red, green, blue order, row 0 is 44 55 66 77 88 99 and row 1 is
  // DD EE FF 00 00 00. Bytes 0 and 5 of the first row therefore check both ends of it.
  EXPECT_EQ(rows[0][0], 0x44);
  EXPECT_EQ(rows[0][5], 0x99);
  EXPECT_EQ(rows[1][3], 0x00);
  // The row pointers belong to the info struct and die with it, so the pixels are checked before
  // this call.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  std::filesystem::remove(path);

  EXPECT_FALSE(plat::write_png("/nonexistent-dir/x.png", s, {0, 0, 3, 2}));
  EXPECT_FALSE(plat::write_png(path, s, {5, 5, 9, 9})) << "nothing of the surface in the part";
}

}  // namespace
