// Printing: jobs on the PNG and PDF printers, checked in the pages they write; bands, the
// abort procedure, failing ports and the job events.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/headless/event_lines.h"
#include "platform/internal/backend.h"
#include "platform/internal/core.h"
#include "platform/internal/inspect.h"
#include "platform/internal/sys.h"
#include "platform/sys/printer.h"
#include "platform/win16.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A backend that only records the event lines.
class Recorder : public plat::Backend, public plat::headless::EventLines {
 public:
  // Room for a message box, which is pressed where it shows.
  plat::Surface screen() override { return plat::Surface{pixels_.data(), kWidth, kHeight, kWidth}; }
  plat::Rect screen_rect() override { return {0, 0, kWidth, kHeight}; }
  uint32_t tick_count() override { return 0; }
  std::time_t local_time() override { return 0; }
  void damaged(const plat::Rect&) override {}
  void beep() override {}
  void idle(bool, uint32_t) override {
    if (when_idle) when_idle();
  }
  plat::Observer& observer() override { return *this; }
  void report(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
  std::function<void()> when_idle;  // a modal loop waits: what the person does

 private:
  static constexpr int kWidth = 800, kHeight = 600;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(kWidth * kHeight);
};

// A decoded page with its rows stored one after another from the top. In an image 10 wide, the
// pixel at x 3, y 2 is rgb[23]. Nothing checks the range, so probes have to stay inside width and
// height.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  // Looks at the low byte only, the blue channel, which is enough for black ink on white paper.
  // The cut is at half: 0x7F counts as ink and 0x80 does not, so the pale fringe of a smoothed
  // edge is left out.
  bool dark(int x, int y) const { return (at(x, y) & 0xFF) < 128; }
};

// Decodes with libpng's simplified interface in two steps, the header first and then the pixels.
// Returns false for a missing or damaged file and leaves out as it was in that case.
bool read_png(const std::string& path, Image& out) {
  png_image img;
  // The structure has to be all zero, with the version filled in, before the first libpng call.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // Set between the two calls, this makes libpng convert whatever the file holds to three bytes a
  // pixel. PNG_IMAGE_SIZE depends on it, so the buffer can only be sized afterwards.
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means rows packed without padding, which the division by 3 and the flat loop
  // below rely on.
  if (!png_image_finish_read(&img, nullptr, bytes.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgb.resize(bytes.size() / 3);
  // Packs red, green and blue into one number: the bytes 12, 34, 56 (hex) become 0x123456.
  for (size_t i = 0; i < out.rgb.size(); ++i)
    out.rgb[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  return true;
}

// Runs the command through the shell and returns what it wrote to standard output. The exit status
// is dropped and a command that cannot be started gives an empty string, so callers judge by the
// text or the file produced.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  // The loop below ends when fread returns 0, at the end of the output as well as on a read error.
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  ::pclose(p);
  return out;
}

// A part of the first page of a PDF rendered at 300 dots an inch: the printer's device units.
bool render_pdf_part(const std::string& pdf, int x, int y, int w, int h, Image& out) {
  // With -singlefile pdftoppm adds only ".png" to this name and no page number, so the result's
  // path is known beforehand.
  std::string base = pdf + "-part";
  // The offsets and sizes are pixels at 300 an inch, the same as the PDF printer's device units,
  // so drawing coordinates can be passed in as they are.
  std::string cmd = "pdftoppm -f 1 -l 1 -r 300 -png -singlefile -x " + std::to_string(x) + " -y " +
                    std::to_string(y) + " -W " + std::to_string(w) + " -H " + std::to_string(h) +
                    " '" + pdf + "' '" + base + "'";
  // The tool's output is ignored. If it fails there is no PNG, and read_png below returns false.
  run(cmd);
  bool ok = read_png(base + ".png", out);
  // Removed whether or not it could be read, because the PDF test later expects the document to be
  // the only entry in the directory.
  fs::remove(base + ".png");
  return ok;
}

// The device mode most tests start from: letter paper on its side, 11 by 8.5 inches. Fields not
// set here stay zero.
DEVMODE landscape_letter() {
  DEVMODE m = {};
  std::strcpy(m.dmDeviceName, "Test");
  m.dmSpecVersion = 0x300;
  m.dmSize = sizeof m;
  // Tells which fields of the structure count. A test that changes only the paper size or the
  // orientation can keep these flags.
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  m.dmOrientation = DMORIENT_LANDSCAPE;
  m.dmPaperSize = DMPAPER_LETTER;
  return m;
}

// Globals, because the abort procedure is a plain function that gets nothing but the DC and a
// code. SetUp clears both counters before each test.
int abort_calls = 0;
int abort_after = 0;  // the abort procedure says stop at this call (0: never)
// Nonzero lets the job go on and zero stops it. With abort_after at 3, calls 1 and 2 return true
// and call 3 returns false; with 1 the very first call stops the job.
BOOL test_abort_proc(HDC, int16_t) {
  ++abort_calls;
  return abort_after == 0 || abort_calls < abort_after;
}

// Gives each test an empty scratch directory as the program directory, where relative port names
// such as "page.png" end up, and a fresh recorder for the job events.
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_backend(&recorder_);
    plat::set_program_dir(dir_);
    abort_calls = 0;
    abort_after = 0;
  }

  // One job the way the program prints: the page drawn once per band until the band is
  // empty. The escape results in order: STARTDOC, each NEXTBAND, and ENDDOC when it came
  // to that.
  std::vector<int> print(HDC dc, const char* document, const std::function<void(HDC)>& page,
                         int pages = 1) {
    // Grows by one entry for each STARTDOC, NEXTBAND and ENDDOC, so its length tells how far the
    // job came and its last entry which call ended it.
    std::vector<int> results;
    // Installed before STARTDOC, so it is already in place when the first band is asked for. Its
    // own result is not recorded.
    Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(&test_abort_proc), nullptr);
    // The name goes in with its length, without the terminating NUL.
    int r = Escape(dc, STARTDOC, static_cast<int16_t>(std::strlen(document)), document, nullptr);
    results.push_back(r);
    // Without a job there is nothing to band, so the single failing result is returned and no
    // further escape is tried.
    if (r <= 0) return results;
    for (int n = 0; n < pages; ++n) {
      // NEXTBAND fills this in, so it may be read only after the result was checked. For a page of
      // two bands the calls give band, band, empty: three results and two drawings.
      RECT band;
      r = Escape(dc, NEXTBAND, 0, nullptr, &band);
      results.push_back(r);
      if (r <= 0) return results;
      while (!IsRectEmpty(&band)) {
        // Counts drawings over all pages of the job. The PNG test compares it with the number of
        // abort calls.
        ++bands_;
        page(dc);
        r = Escape(dc, NEXTBAND, 0, nullptr, &band);
        results.push_back(r);
        // A negative result means the job is already over, so print leaves without ENDDOC.
        if (r < 0) return results;
      }
    }
    // Reached only when each page ended with an empty band.
    results.push_back(Escape(dc, ENDDOC, 0, nullptr, nullptr));
    return results;
  }

  Recorder recorder_;
  // Has to stay above dir_: members are initialized in the order of declaration, and dir_ copies
  // its path.
  testsupport::TempDir temp_{"print"};
  const std::string dir_ = temp_.path;
  int bands_ = 0;
};

TEST_F(Printing, APngPageDrawnOncePerBandComesOutWhole) {
  DEVMODE mode = landscape_letter();
  HDC dc = CreateDC("PNG", "Test", "page.png", &mode);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1100);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 850);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 100);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 100);

  HPEN frame = CreatePen(PS_INSIDEFRAME, 4, RGB(0, 0, 0));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
  HFONT font =
      CreateFont(30, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, "Helv");
  const char* word = "Halls";
  DWORD extent = 0;
  auto page = [&](HDC hdc) {
    HGDIOBJ old_pen = SelectObject(hdc, frame);
    HGDIOBJ old_brush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, 100, 100, 200, 180);
    SelectObject(hdc, old_pen);
    SelectObject(hdc, hatch);
    Rectangle(hdc, 300, 150, 400, 300);  // across the boundary of the first two bands
    SelectObject(hdc, old_brush);
    HGDIOBJ old_font = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    extent = GetTextExtent(hdc, word, 5);
    TextOut(hdc, 500, 500, word, 5);
    SelectObject(hdc, old_font);
  };
  std::vector<int> results = print(dc, "Redi: Printing", page);
  EXPECT_GT(bands_, 1) << "the page comes in bands";
  for (int r : results) EXPECT_GT(r, 0);
  DeleteDC(dc);

  Image img;
  ASSERT_TRUE(read_png(dir_ + "/page-1.png", img));
  ASSERT_EQ(img.width, 1100);
  ASSERT_EQ(img.height, 850);
  // The frame: four units wide, inside the rectangle, filled white.
  struct Probe {
    int x, y;
    bool dark;
  };
  const Probe frame_probes[] = {
      {99, 140, false}, {100, 140, true},  {103, 140, true},  {104, 140, false}, {195, 140, false},
      {196, 140, true}, {199, 140, true},  {200, 140, false}, {150, 99, false},  {150, 100, true},
      {150, 103, true}, {150, 104, false}, {150, 176, true},  {150, 179, true},  {150, 180, false}};
  for (const Probe& p : frame_probes) EXPECT_EQ(img.dark(p.x, p.y), p.dark) << p.x << "," << p.y;

  // The hatch repeats every 8 units across the whole box, the band boundary included.
  int dark = 0, mismatched = 0;
  for (int y = 160; y < 280; ++y) {
    for (int x = 310; x < 390; ++x) {
      dark += img.dark(x, y);
      mismatched += img.dark(x, y) != img.dark(x, y + 8) || img.dark(x, y) != img.dark(x + 8, y);
    }
  }
  EXPECT_GT(dark, 80 * 120 / 8);
  EXPECT_LT(dark, 80 * 120 / 2);
  EXPECT_EQ(mismatched, 0);

  // The text lies where GetTextExtent says: ink inside its box, none right of it.
  int width = LOWORD(extent), height = HIWORD(extent);
  ASSERT_GT(width, 30);
  int ink_inside = 0, ink_outside = 0;
  for (int y = 500; y < 500 + height; ++y) {
    for (int x = 480; x < 500 + width + 20; ++x) {
      bool inside = x >= 500 && x < 500 + width;
      (inside ? ink_inside : ink_outside) += img.dark(x, y);
    }
  }
  EXPECT_GT(ink_inside, 50);
  EXPECT_EQ(ink_outside, 0);
  EXPECT_TRUE(img.dark(501, 520) || img.dark(502, 520) || img.dark(503, 520)) << "the H's stem";

  EXPECT_EQ(recorder_.lines, (std::vector<std::string>{"print-start\tRedi: Printing",
                                                       "print-end\tRedi: Printing\tdone"}));
  EXPECT_EQ(abort_calls, bands_) << "asked between bands and after the last";
  DeleteObject(frame);
  DeleteObject(hatch);
  DeleteObject(font);
}

// Prints two pages and inspects the file with the command line tools pdfinfo, pdftotext, pdftoppm
// and pdffonts, which the machine running the test must have.
TEST_F(Printing, APdfJobIsAVectorDocumentWithRealFonts) {
  DEVMODE mode = landscape_letter();
  HDC dc = CreateDC("PDF", "Office PDF", "report.pdf", &mode);
  ASSERT_TRUE(dc);
  // The same sheet as in the PNG test at 300 units an inch: 11 x 300 = 3300 and 8.5 x 300 = 2550.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3300);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2550);
  HFONT roman = CreateFont(200, 0, 0, 0, 800, 0, 0, 0, OEM_CHARSET, 0, 0, PROOF_QUALITY,
                           VARIABLE_PITCH, "Roman");
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
  int width = 0;
  auto page = [&](HDC hdc) {
    HGDIOBJ old = SelectObject(hdc, roman);
    width = LOWORD(GetTextExtent(hdc, "Certificate of Achievement", 26));
    TextOut(hdc, 400, 300, "Certificate of Achievement", 26);
    SelectObject(hdc, old);
    HGDIOBJ old_brush = SelectObject(hdc, hatch);
    Rectangle(hdc, 400, 1000, 900, 1500);
    SelectObject(hdc, old_brush);
    MoveTo(hdc, 100, 2000);
    LineTo(hdc, 3000, 2000);
  };
  // The page is drawn for both sheets, so the checks below that read only page 1 see the complete
  // drawing.
  std::vector<int> results = print(dc, "Prnt: Printing Certificate", page, 2);
  for (int r : results) EXPECT_GT(r, 0);
  DeleteDC(dc);
  DeleteObject(roman);
  DeleteObject(hatch);

  std::string pdf = dir_ + "/report.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  std::string info = run("pdfinfo '" + pdf + "'");
  // The blanks are part of the match: pdfinfo lines its values up in a column.
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // Points are 1/72 inch, so 11 by 8.5 inches is 792 by 612.
  EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Prnt: Printing Certificate"), std::string::npos) << info;
  std::string text = run("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Certificate of Achievement"), std::string::npos) << text;
  // The line ends where GetTextExtent said it would (device units of 1/300 inch in points).
  std::string boxes = run("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  // With -bbox each word is an element whose coordinates stand before its text, so searching
  // backwards from the word finds its own xMax and not that of a neighbour.
  size_t word = boxes.find(">Achievement<");
  size_t xmax = boxes.rfind("xMax=\"", word);
  ASSERT_NE(word, std::string::npos) << boxes;
  // The 6 skips the characters xMax=" before the number. A width of 2000 units would give (400 +
  // 2000) x 72 / 300 = 576 points; the one point allowed either way is about 4 device units.
  EXPECT_NEAR(std::atof(boxes.c_str() + xmax + 6), (400 + width) * 72.0 / 300, 1.0) << boxes;
  // Rendered back at the device's resolution, the hatched box is a fine diagonal cross and
  // the line is there: vectors, placed in device units.
  Image box;
  // The part begins 20 units left of and above the box, so the box from 400 to 900 lies at 20 to
  // 520 in the image.
  ASSERT_TRUE(render_pdf_part(pdf, 380, 980, 540, 540, box));
  int dark = 0;
  // Stays 20 pixels inside the box, so its outline does not add to the count.
  for (int y = 40; y < 500; ++y)
    for (int x = 40; x < 500; ++x) dark += box.dark(x, y);
  // Of 211600 pixels between 26450 and 105800 must be dark, the same eighth and half as for the
  // PNG hatch.
  EXPECT_GT(dark, 460 * 460 / 8);
  EXPECT_LT(dark, 460 * 460 / 2);
  // The box's left edge at 400 falls on 400 - 380 = 20. The next column is accepted too, as the
  // renderer may place a thin line on either.
  EXPECT_TRUE(box.dark(20, 250) || box.dark(21, 250)) << "the box's left edge";
  EXPECT_FALSE(box.dark(10, 250));
  Image line;
  // The line at y 2000 falls on row 10 of a part that starts at 1990. Row 4, six units above it,
  // has to stay white.
  ASSERT_TRUE(render_pdf_part(pdf, 1000, 1990, 20, 20, line));
  EXPECT_TRUE(line.dark(10, 10));
  EXPECT_FALSE(line.dark(10, 4));
  std::string fonts = run("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("yes"), std::string::npos) << "an embedded font:\n" << fonts;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

// A face whose file has no bold is made bold for a bold weight only: the same line at
// weight 400 keeps the file's strokes, and one at 700 of it carries clearly more ink.
TEST_F(Printing, APdfEmboldensOnlyTheBoldWeights) {
  DEVMODE mode = landscape_letter();
  HDC dc = CreateDC("PDF", "Office PDF", "weights.pdf", &mode);
  ASSERT_TRUE(dc);
  // Both fonts come from here and differ in nothing but the weight, so a difference in ink can
  // only stem from that.
  auto script = [](int16_t weight) {
    return CreateFont(150, 0, 0, 0, weight, 0, 0, 0, OEM_CHARSET, 0, 0, PROOF_QUALITY,
                      VARIABLE_PITCH, "Script");
  };
  HFONT regular = script(FW_NORMAL);
  HFONT bold = script(FW_BOLD);
  // The two lines start 400 units apart, far enough for the strips measured below, rows 150 to 449
  // and 550 to 849, not to touch.
  auto page = [&](HDC hdc) {
    HGDIOBJ old = SelectObject(hdc, regular);
    TextOut(hdc, 200, 200, "Corvane, Inc.", 13);
    SelectObject(hdc, bold);
    TextOut(hdc, 200, 600, "Corvane, Inc.", 13);
    SelectObject(hdc, old);
  };
  for (int r : print(dc, "Weights", page)) EXPECT_GT(r, 0);
  DeleteDC(dc);
  DeleteObject(regular);
  DeleteObject(bold);

  // Counts the dark pixels of a strip 1500 wide and 300 high. It uses EXPECT because ASSERT cannot
  // stand in a lambda that returns a value; a failed rendering leaves the image empty and gives 0.
  auto ink = [&](int top) {
    Image part;
    EXPECT_TRUE(render_pdf_part(dir_ + "/weights.pdf", 150, top, 1500, 300, part));
    int dark = 0;
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) dark += part.dark(x, y);
    return dark;
  };
  const int regularInk = ink(150);
  const int boldInk = ink(550);
  // Proves that the regular line was printed at all. Against a blank strip any bold ink would
  // pass.
  EXPECT_GT(regularInk, 1000);
  // Multiplied before dividing, since 6 / 5 alone is 1 in integers. With 5000 regular pixels the
  // bold line needs more than 6000.
  EXPECT_GT(boldInk, regularInk * 6 / 5) << "regular " << regularInk << ", bold " << boldInk;
}

TEST_F(Printing, TheAbortProcedureCancelsBetweenBandsAndNothingIsLeft) {
  // Stands under the very name the PDF job below prints to, so a job that opened its target too
  // early would destroy it.
  std::ofstream(dir_ + "/report.pdf") << "an earlier report";
  for (const char* driver : {"PNG", "PDF"}) {
    recorder_.lines.clear();
    abort_calls = 0;
    // print draws the first band, and the question comes with the NEXTBAND after it.
    abort_after = 1;  // stop when asked after the first band
    // The second letter tells PNG from PDF. A null device mode leaves paper and orientation to the
    // driver.
    HDC dc = CreateDC(driver, "Test", driver[1] == 'N' ? "page.png" : "report.pdf", nullptr);
    ASSERT_TRUE(dc);
    std::vector<int> results = print(dc, "Doc", [](HDC hdc) { Rectangle(hdc, 10, 10, 50, 50); });
    DeleteDC(dc);
    // STARTDOC, the first band, and the NEXTBAND that reports the abort. A fourth entry would mean
    // ENDDOC was sent to a job already cancelled.
    ASSERT_EQ(results.size(), 3u) << driver;
    EXPECT_EQ(results[2], SP_APPABORT) << driver;
    EXPECT_EQ(recorder_.lines,
              (std::vector<std::string>{"print-start\tDoc", "print-end\tDoc\taborted"}))
        << driver;
  }
  EXPECT_FALSE(fs::exists(dir_ + "/page-1.png"));
  std::ifstream in(dir_ + "/report.pdf");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "an earlier report") << "a cancelled job leaves the earlier document alone";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Printing, EndingsOtherThanEndDoc) {
  // end is what happens to the open job after one band was drawn, and outcome the last field
  // expected in its print-end line.
  struct Case {
    const char* name;
    std::function<void(HDC)> end;
    const char* outcome;
  };
  const Case cases[] = {
      {"ABORTDOC", [](HDC dc) { EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0); },
       "aborted"},
      {"DeleteDC in the middle", [](HDC) {}, "failed"},
  };
  for (const Case& c : cases) {
    recorder_.lines.clear();
    HDC dc = CreateDC("PNG", "Test", "page.png", nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 3, "Doc", nullptr), 0);
    RECT band;
    Escape(dc, NEXTBAND, 0, nullptr, &band);
    // Something has been drawn by now, so the page has content to throw away when the job ends.
    Rectangle(dc, 10, 10, 50, 50);
    c.end(dc);
    // Runs in both cases. After ABORTDOC it must not report a second end, which the comparison of
    // all lines would catch.
    DeleteDC(dc);
    EXPECT_EQ(
        recorder_.lines,
        (std::vector<std::string>{"print-start\tDoc", std::string("print-end\tDoc\t") + c.outcome}))
        << c.name;
    EXPECT_FALSE(fs::exists(dir_ + "/page-1.png")) << c.name;
  }
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int entries(const std::string& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A link planted where a printed file goes, in the program directory or outside it, is
// replaced by the printed file; the file it pointed to is left as it was.
TEST_F(Printing, APrintedFileReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
  testsupport::TempDir outside{"print-outside"};
  const std::string victim = outside.path + "/system-file";
  struct Case {
    const char* driver;
    std::string port, written;
  };
  const Case cases[] = {
      {"PNG", "page.png", dir_ + "/page-1.png"},
      {"PNG", outside.path + "/out.png", outside.path + "/out-1.png"},
      {"PDF", "report.pdf", dir_ + "/report.pdf"},
      {"PDF", outside.path + "/out.pdf", outside.path + "/out.pdf"},
  };
  for (const Case& c : cases) {
    std::ofstream(victim) << "not the program's";
    fs::create_symlink(victim, c.written);
    HDC dc = CreateDC(c.driver, "Test", c.port.c_str(), nullptr);
    ASSERT_TRUE(dc);
    std::vector<int> results = print(dc, "Doc", [](HDC hdc) { Rectangle(hdc, 10, 10, 50, 50); });
    DeleteDC(dc);
    EXPECT_GT(results.back(), 0) << c.written;
    EXPECT_EQ(file_text(victim), "not the program's") << c.written;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.written))) << c.written;
    fs::remove(c.written);
  }
  EXPECT_EQ(entries(dir_), 0) << "no scratch file is left";
  EXPECT_EQ(entries(outside.path), 1) << "no scratch file is left";
}

// A scratch file a killed job left goes at the next job to the same file, and every one in
// the program directory when the next copy of the program starts; a file the program cannot
// tell for its own scratch file stays.
TEST_F(Printing, ScratchFilesOfAKilledJobGoAtTheNextJobAndTheNextStart) {
  testsupport::TempDir outside{"print-outside"};
  const std::string port = outside.path + "/out.pdf";
  const std::string stale_beside_port = port + ".zembrapp-scratch-Ab3dE1";
  const std::string stale_in_dir = dir_ + "/report.pdf.zembrapp-scratch-Q1w2E3";
  const std::string users[] = {port + ".Ab3dE1", dir_ + "/report.pdf.Q1w2E3"};
  for (const std::string& f : {stale_beside_port, stale_in_dir, users[0], users[1]})
    std::ofstream(f) << "left";

  HDC dc = CreateDC("PDF", "Test", port.c_str(), nullptr);
  ASSERT_TRUE(dc);
  print(dc, "Doc", [](HDC hdc) { Rectangle(hdc, 10, 10, 50, 50); });
  DeleteDC(dc);
  EXPECT_FALSE(fs::exists(stale_beside_port));
  EXPECT_TRUE(fs::exists(stale_in_dir)) << "a job removes only its own file's scratch files";

  EXPECT_FALSE(plat::another_copy_running());
  EXPECT_FALSE(fs::exists(stale_in_dir));
  for (const std::string& f : users) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST_F(Printing, APortThatCannotBeWrittenFailsStartDoc) {
  for (const char* driver : {"PNG", "PDF"}) {
    recorder_.lines.clear();
    HDC dc = CreateDC(driver, "Test", "no-such-folder/out.file", nullptr);
    // Opening the DC does not touch the port. The missing folder only shows at STARTDOC, and the
    // job still gets both a start and an end event.
    ASSERT_TRUE(dc) << driver;
    EXPECT_LT(Escape(dc, STARTDOC, 3, "Doc", nullptr), 0) << driver;
    RECT band;
    EXPECT_LT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0) << driver << ": no job to band";
    DeleteDC(dc);
    EXPECT_EQ(recorder_.lines,
              (std::vector<std::string>{"print-start\tDoc", "print-end\tDoc\tfailed"}))
        << driver;
  }
}

TEST_F(Printing, AQueueThatTakesNoJobFailsTheDocumentAndLeavesNoFile) {
  ::setenv("TMPDIR", dir_.c_str(), 1);
  // The queue is not looked up here either, so the DC opens. TMPDIR points to the test's directory
  // meanwhile, so that a spool file left behind would be counted at the end.
  HDC dc = CreateDC("CUPS", "zembra-no-such-queue-4711", "CUPS:", nullptr);
  ASSERT_TRUE(dc);
  std::vector<int> results = print(dc, "Doc", [](HDC hdc) { Rectangle(hdc, 10, 10, 50, 50); });
  DeleteDC(dc);
  ::unsetenv("TMPDIR");
  // The bands go through and handing the job over is what fails, so the last result is the one to
  // look at.
  EXPECT_LT(results.back(), 0) << "ENDDOC";
  EXPECT_EQ(recorder_.lines.back(), "print-end\tDoc\tfailed");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(Printing, OnlyTheLayersDriversCanBeOpened) {
  EXPECT_FALSE(CreateDC("OFFLASER", "Office Laser", "LPT1:", nullptr));
  EXPECT_FALSE(CreateDC(nullptr, "Test", "x.pdf", nullptr));
  // The driver's name is matched without regard to case.
  HDC dc = CreateDC("pdf", "Test", "x.pdf", nullptr);  // portrait letter without a device mode
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
  DeleteDC(dc);
  // The two fields changed are the ones already flagged in dmFields.
  DEVMODE a4 = landscape_letter();
  a4.dmPaperSize = DMPAPER_A4;
  a4.dmOrientation = DMORIENT_PORTRAIT;
  dc = CreateDC("PNG", "Test", "x.png", &a4);
  // 210 / 25.4 x 100 = 826.8 and 297 / 25.4 x 100 = 1169.3; the fraction is cut off, not rounded.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 826);  // 210 x 297 mm at 100 units an inch
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1169);
  DeleteDC(dc);
  // A memory DC is no printer. The result is 0, escape not supported, and not a negative job
  // error.
  EXPECT_EQ(Escape(CreateCompatibleDC(HDC()), STARTDOC, 3, "Doc", nullptr), 0);
}

// Media names as the print system gives them, and what a page of each is in device units.
TEST(Paper, MediaNamesAndTheirPages) {
  struct Case {
    const char* name;
    bool known;
    int width, length;  // tenths of a millimetre
  };
  const Case cases[] = {
      {"A4", true, 2100, 2970},
      {"letter", true, 2159, 2794},
      {"iso_a4_210x297mm", true, 2100, 2970},
      {"na_letter_8.5x11in", true, 2159, 2794},
      {"iso_a5_148x210mm", true, 1480, 2100},
      {"custom_297x210mm", true, 2100, 2970},  // given sideways: the paper stands upright
      {"na_legal_8.5x14in", true, 2159, 3556},
      {"", false, 0, 0},
      {"A4x", false, 0, 0},
      {"iso_a4_210x297", false, 0, 0},
      {"custom_0x297mm", false, 0, 0},
      {"custom_210x297mmx", false, 0, 0},
  };
  for (const Case& c : cases) {
    plat::print::Paper paper;
    ASSERT_EQ(plat::print::paper_named(c.name, paper), c.known) << c.name;
    if (!c.known) continue;
    EXPECT_EQ(paper.width, c.width) << c.name;
    EXPECT_EQ(paper.length, c.length) << c.name;
  }
  // Letter and A4 keep their numbers; other sizes travel in the device mode's size fields.
  DEVMODE m = landscape_letter();
  plat::print::set_paper(m, {1480, 2100});
  EXPECT_EQ(m.dmPaperSize, DMPAPER_USER);
  plat::print::PageSize page = plat::print::page_for(&m, 300);
  EXPECT_EQ(page.width, 2480);  // 210 mm across in landscape
  EXPECT_EQ(page.height, 1748);
  plat::print::set_paper(m, plat::print::kA4);
  EXPECT_EQ(m.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(m.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), 0u);
}

}  // namespace

namespace {

// The desktop's last resort: with no printer in win.ini and no default queue, the port FILE:
// of the PDF printer; the print system's default queue when it has one.
TEST_F(Printing, TheDesktopFallsBackToTheDefaultQueueThenToTheFilePort) {
  plat::set_system_printer_fallback(true);
  char entry[64];
  GetProfileString("windows", "device", "...", entry, sizeof entry);
  const std::string queue = plat::print::system_default_printer();
  EXPECT_EQ(entry, queue.empty() ? std::string("Zembra PDF,PDF,FILE:") : queue);
  WriteProfileString("windows", "device", "Office PDF,PDF,report.pdf");
  GetProfileString("windows", "device", "...", entry, sizeof entry);
  EXPECT_STREQ(entry, "Office PDF,PDF,report.pdf") << "an entry of its own comes first";
  plat::set_system_printer_fallback(false);
}

// The port FILE: saves each document as a new file in the user's documents directory (the
// home directory when the desktop names none that exists), and says so with Open and OK;
// Open hands the file to the desktop's opener.
class FilePort : public Printing {
 protected:
  void SetUp() override {
    Printing::SetUp();
    plat::ui_initialize();
    fs::create_directories(home_ + "/.config");
    fs::create_directories(bin_);
    write(home_ + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The opener runs in the background: it tells the test through a pipe of its own.
    ::mkfifo(opened_.c_str(), 0600);
    write(bin_ + "/xdg-open", "#!/bin/sh\necho \"$1\" > '" + opened_ + "'\n");
    fs::permissions(bin_ + "/xdg-open", fs::perms::owner_all);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "PATH"})
      saved_env_.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("PATH", (bin_ + ":" + saved_env_[2].second).c_str(), 1);
    recorder_.when_idle = [this] {
      std::string why;
      if (!answers_.empty() && plat::inspect::press(answers_.front(), why))
        answers_.erase(answers_.begin());
    };
  }
  void TearDown() override {
    plat::reset_layer();
    for (const auto& [name, value] : saved_env_) ::setenv(name.c_str(), value.c_str(), 1);
  }

  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  // Prints one page to the port FILE: and presses `answers` in the boxes that come; the
  // event lines the job gave.
  std::vector<std::string> print_to_file(const char* document, std::vector<std::string> answers) {
    answers_ = std::move(answers);
    recorder_.lines.clear();
    HDC dc = CreateDC("PDF", "Zembra PDF", "file:", nullptr);
    for (int r : print(dc, document, [](HDC hdc) { Rectangle(hdc, 10, 10, 50, 50); }))
      EXPECT_GT(r, 0) << document;
    DeleteDC(dc);
    EXPECT_TRUE(answers_.empty()) << "the box was answered";
    return recorder_.lines;
  }

  // The first line the opener was given; "" when none came within a generous time.
  std::string opened() const {
    int fd = ::open(opened_.c_str(), O_RDONLY | O_NONBLOCK);
    std::string line;
    pollfd p = {fd, POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
    ::close(fd);
    return line;
  }

  const std::string home_ = dir_ + "/home";
  const std::string bin_ = dir_ + "/bin";
  const std::string opened_ = dir_ + "/opened";
  std::vector<std::string> answers_;
  std::vector<std::pair<std::string, std::string>> saved_env_;
};

TEST_F(FilePort, SavesANewFileInTheDocumentsDirectoryAndSaysSo) {
  const std::string papers = home_ + "/Papers";
  fs::create_directories(papers);
  const mode_t mask = ::umask(022);
  struct Case {
    const char* document;
    const char* answer;
    std::string saved;
  };
  const Case cases[] = {
      {"Prnt: Printing Certificate", "OK", papers + "/Prnt Printing Certificate.pdf"},
      {"Prnt: Printing Certificate", "Open", papers + "/Prnt Printing Certificate (2).pdf"},
      {"Prnt: Printing Certificate", "OK", papers + "/Prnt Printing Certificate (3).pdf"},
      {":/?", "OK", papers + "/document.pdf"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> events = print_to_file(c.document, {c.answer});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(),
              "box\tPrinting\tThe report was saved as " + c.saved + ".\tOpen OK\tasterisk");
    EXPECT_TRUE(fs::exists(c.saved)) << c.saved;
  }
  ::umask(mask);
  EXPECT_EQ(opened(), papers + "/Prnt Printing Certificate (2).pdf") << "Open";
  EXPECT_TRUE((fs::status(papers + "/document.pdf").permissions() & fs::perms::others_read) !=
              fs::perms::none)
      << "readable as any new file of the user's";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(papers)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4) << "no scratch file is left";
  EXPECT_FALSE(fs::exists(dir_ + "/document.pdf")) << "nothing beside the program";
}

TEST_F(FilePort, WithoutADocumentsDirectoryTheHomeDirectory) {
  print_to_file("Redi: Printing", {"OK"});
  EXPECT_TRUE(fs::exists(home_ + "/Redi Printing.pdf"));
}

TEST_F(FilePort, AnOpenerThatCannotBeStartedIsReported) {
  fs::remove(bin_ + "/xdg-open");
  fs::create_symlink("/bin/sh", bin_ + "/sh");
  ::setenv("PATH", bin_.c_str(), 1);
  std::vector<std::string> events = print_to_file("Redi: Printing", {"Open", "OK"});
  EXPECT_EQ(events.back(),
            "box\tPrinting\tThe file " + home_ +
                "/Redi Printing.pdf could not be opened: the desktop has no program to open it "
                "with (xdg-open).\tOK\texclamation");
}

}  // namespace
