// Printing the results report and the certificate: the page arithmetic, the pages as the
// PNG printer writes them, the PDF's page and texts, and the print job's endings (no
// printer, a driver that cannot be loaded, a port that cannot be written, Cancel in the
// "Printing" dialog while the first band is drawn).

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/activity.h"
#include "modal_answers.h"
#include "platform/internal/inspect.h"
#include "print/certificate.h"
#include "print/print_job.h"
#include "print/results_report.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "settings/user_record.h"
#include "testbed/program_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;
  bool dark(int x, int y) const { return grey[static_cast<size_t>(y) * width + x] < 128; }
  // Dark pixels in the box [left, right) x [top, bottom).
  int ink(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += dark(x, y);
    return n;
  }
};

bool ReadPng(const fs::path& path, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_GRAY;
  out.grey.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.grey.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  return true;
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  ::pclose(p);
  return out;
}

// The first page of a PDF as a grey image at 50 dots an inch, once pdfinfo has said that the
// page is `size` ("792 x 612 pts (letter)").
bool RenderPdf(const fs::path& pdf, Image& out, const std::string& size) {
  const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find(size), std::string::npos) << info;
  const fs::path base = pdf.parent_path() / "page";
  RunCommand("pdftoppm -f 1 -l 1 -r 50 -png -singlefile '" + pdf.string() + "' '" + base.string() +
             "'");
  const bool ok = ReadPng(base.string() + ".png", out);
  fs::remove(base.string() + ".png");
  return ok;
}

// From (x, y) in steps of (dx, dy): how many pixels are dark, or with `dark` false, how many
// are light, before the first that is not.
int DarkRun(const Image& image, int x, int y, int dx, int dy, bool dark = true) {
  int n = 0;
  while (x >= 0 && y >= 0 && x < image.width && y < image.height && image.dark(x, y) == dark) {
    ++n;
    x += dx;
    y += dy;
  }
  return n;
}

TEST(PrintUnits, ThePagesOfTheWorkedExamples) {
  SetReportUnits(550, 675);
  const ReportRec& r = Report;
  EXPECT_EQ(r.ux, 5);
  EXPECT_EQ(r.uy, 5);
  EXPECT_EQ(r.chartLeft, 50);
  EXPECT_EQ(r.chartRight, 530);
  EXPECT_EQ(r.chartTop, 100);
  EXPECT_EQ(r.chartBottom, 600);
  SetCertificateUnits(500, 400);
  EXPECT_EQ(Certificate.ux, 5);
  EXPECT_EQ(Certificate.uy, 4);
}

class PrintJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_fixture::Start(program_, "zem_print_pages", program_fixture::AnnSettings,
                                       10, [this] { OnIdle(); }));
    for (float& v : ProgressView.ChartValues) v = 0;
  }
  void TearDown() override { program_fixture::End(program_); }

  // Message boxes get the answers queued; while a job is held, its abort procedure notes
  // whether the owner is disabled, presses Cancel when asked, and lets the job go on.
  void OnIdle() {
    if (answers_.AnswerTopmost()) return;
    if (!program_.backend->print_job_held()) return;
    std::string why;
    ownerEnabledWhileHeld_ = IsWindowEnabled(App.MainWnd);
    dialogWhileHeld_ = Printing.PrintDialogWindow;
    if (pressCancel_) plat::inspect::press("Cancel", why);
    program_.backend->release_print_hold();
  }

  // The report of the chart as it stands, with this title, owned by the progress window.
  int16_t PrintTitled(const char* title) {
    std::strcpy(ProgressView.ChartTitle, title);
    return PrintResultsReport(ProgressView.ProgressWindow,
                              {ProgressView.ChartTitle, ProgressView.ChartValues, ChartValueCount});
  }

  void SetPrinter(const char* entry) { WriteProfileString("windows", "device", entry); }

  // Whether the run wrote this event line.
  bool HasEvent(const std::string& line) const {
    const std::vector<std::string> events = program_fixture::EventsSince(program_, 0);
    return std::find(events.begin(), events.end(), line) != events.end();
  }

  program_fixture::Program program_;
  bool pressCancel_ = false;
  testsupport::ModalAnswers answers_{testsupport::ModalAnswers::Unasked::Fail};
  BOOL ownerEnabledWhileHeld_ = TRUE;
  HWND dialogWhileHeld_;
};

// Landscape letter at 100 units an inch: 1100 x 850, so ux = 10 and uy = 6; the chart spans
// x 100 to 1060 and y 120 to 720.
TEST_F(PrintJobs, TheReportPageOnThePngPrinter) {
  SetPrinter("Test,PNG,report.png");
  ProgressView.ChartValues[0] = 100;    // the space: a bar from y 119 to 719
  ProgressView.ChartValues[10] = 50;    // '*': top at 719 - 300 = 419
  ProgressView.ChartValues[33] = 0.5f;  // 'A': top at 716 (716.0)
  ProgressView.ChartValues[34] =
      1.0f / 3;  // 'B': top at 716 (716.99999994), not 717 as in single precision
  ProgressView.ChartValues[40] = -3;  // no bar
  ASSERT_EQ(PrintTitled("Test 05, WPM = 23"), 0);
  EXPECT_EQ(Modes.ControlState, ControlCancelOnly);
  EXPECT_TRUE(IsWindowEnabled(App.MainWnd));
  EXPECT_FALSE(Printing.PrintDialogWindow);
  Image page;
  ASSERT_TRUE(ReadPng(program_.dir / "report-1.png", page));
  ASSERT_EQ(page.width, 1100);
  ASSERT_EQ(page.height, 850);

  struct Probe {
    int x, y;
    bool dark;
    const char* what;
  };
  const Probe probes[] = {
      {96, 400, false, "left of the frame"},
      {97, 400, true, "the frame's outer column"},
      {100, 400, true, "the frame's inner column"},
      {101, 400, false, "inside the frame"},
      {1062, 400, true, "the frame's right"},
      {1063, 400, false, "right of the frame"},
      {600, 117, true, "the frame's top"},
      {600, 722, true, "the frame's bottom"},
      {600, 723, false, "below the frame"},
      {700, 360, true, "the 60% line"},
      {700, 361, false, "under the 60% line"},
      {91, 360, true, "the 60% line starts at 90"},
      {89, 360, false, "left of the 60% line's start"},
      {700, 420, true, "the 50% line"},
      {110, 719, true, "the full bar's bottom right"},
      {200, 419, true, "the half bar's top"},
      {205, 418, false, "above the half bar"},
      {430, 716, true, "the small bar's top"},
      {435, 715, false, "above the small bar"},
      {445, 716, true, "the third's top"},
      {445, 715, false, "above the third"},
  };
  for (const Probe& p : probes) EXPECT_EQ(page.dark(p.x, p.y), p.dark) << p.what;
  // The full bar is hatched: about a quarter inked, none of the bar where there is no value.
  int hatch = page.ink(101, 200, 109, 700);
  EXPECT_GT(hatch, 8 * 500 / 8);
  EXPECT_LT(hatch, 8 * 500 / 2);
  EXPECT_EQ(page.ink(501, 662, 509, 718), 0) << "a negative value gives no bar";
  // The labels: "60%" one unit below its line, 4 units left of lx; "100%" one further.
  EXPECT_GT(page.ink(50, 366, 90, 384), 20) << "60%";
  EXPECT_EQ(page.ink(50, 330, 90, 360), 0) << "50% has no label";
  EXPECT_GT(page.ink(40, 126, 80, 144), 20) << "100%";
  // The character row 2 units under the chart; the title around (580, 60).
  EXPECT_GT(page.ink(110, 732, 1060, 744), 200) << "character labels";
  EXPECT_EQ(page.ink(100, 732, 110, 744), 0) << "the space has no label";
  EXPECT_GT(page.ink(450, 45, 710, 75), 300) << "the title";
  EXPECT_EQ(page.ink(0, 0, 440, 100), 0) << "nothing left of the title";
  EXPECT_EQ(program_fixture::EventsSince(program_, 0),
            (std::vector<std::string>{
                "dialog-open\tPrinting Results", "print-start\tRedi: Printing",
                "print-end\tRedi: Printing\tdone", "dialog-close\tPrinting Results\t-"}));
}

// 1100 x 850: ux = 11, uy = 8; the border 44 units wide, thin frames at 55, 60 and 77.
TEST_F(PrintJobs, TheCertificateOnThePngPrinter) {
  SetPrinter("Test,PNG,certificate.png");
  std::strcpy(User.UserName, "Ann");
  ASSERT_EQ(PrintCertificate(App.MainWnd, "42", "97"), 0);
  Image page;
  ASSERT_TRUE(ReadPng(program_.dir / "certificate-1.png", page));
  EXPECT_TRUE(page.dark(0, 400) && page.dark(43, 400) && !page.dark(44, 400)) << "the border";
  EXPECT_TRUE(page.dark(1056, 400) && !page.dark(1055, 400)) << "the border's right side";
  for (int inset : {55, 60, 77}) {
    EXPECT_TRUE(page.dark(inset, 400)) << inset;
    EXPECT_TRUE(page.dark(600, inset)) << inset;
    EXPECT_TRUE(page.dark(1100 - inset - 1, 400)) << inset;
  }
  EXPECT_FALSE(page.dark(66, 400));
  // Each line's ink starts at its top, in hundredths of the height.
  for (int top : {120, 192, 280, 344, 432, 488, 544, 600}) {
    EXPECT_EQ(page.ink(100, top - 6, 1000, top), 0) << top;
    EXPECT_GT(page.ink(100, top, 1000, top + 24), 50) << top;
  }
  // The signature ends 15 units from the right edge: at 935.
  EXPECT_GT(page.ink(700, 680, 935, 740), 100);
  EXPECT_EQ(page.ink(936, 680, 1000, 740), 0);
}

TEST_F(PrintJobs, ThePdfPrinterWritesALandscapeLetterPageWithItsTexts) {
  SetPrinter("Office PDF,PDF,certificate.pdf");
  std::strcpy(User.UserName, "Ann Smith");
  ASSERT_EQ(PrintCertificate(App.MainWnd, "42", "97"), 0);
  std::string pdf = (program_.dir / "certificate.pdf").string();
  std::string info = RunCommand("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Prnt: Printing Certificate"), std::string::npos) << info;
  std::string text = RunCommand("pdftotext -raw '" + pdf + "' -");
  for (const char* line :
       {"Certificate of Achievement", "Zavada Davazozi",
        "This Certificate of Achievement is awarded to", "Ann Smith", "For Successful Completion",
        "of the Corvane Typing Course reaching", "a typing speed of 42 words per minute",
        "with an accuracy of 97%.", "Corvane, Inc."})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

  SetPrinter("Office PDF,PDF,report.pdf");
  ProgressView.ChartValues[33] = 80;
  ASSERT_EQ(PrintTitled("Grand Total, WPM = 31"), 0);
  std::string report = RunCommand("pdftotext '" + (program_.dir / "report.pdf").string() + "' -");
  for (const char* part : {"Grand Total, WPM = 31", "100%", "20%", "A", "~"})
    EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
}

// Both printouts keep their proportions on any paper: laid out on the printer's own page, the
// certificate's border is as thick on all four sides and the report's chart stands at the
// same fractions of the page, on letter as on A4.
TEST_F(PrintJobs, ThePagesKeepTheirProportionsOnLetterAndA4) {
  struct Paper {
    const char* key;  // the PDF printer's paper in win.ini, or nullptr for none
    const char* size;
    int width, height;  // the landscape page in device units, 300 an inch
  };
  const Paper papers[] = {{nullptr, "792 x 612 pts (letter)", 3300, 2550},
                          {"A4", "(A4)", 3507, 2480}};
  constexpr int DevicePerPixel = 6;  // rendered at 50 dots an inch
  for (const Paper& paper : papers) {
    const std::string what = paper.key ? paper.key : "no paper key";
    WriteProfileString("Office PDF", "paper", paper.key);
    SetPrinter("Office PDF,PDF,certificate.pdf");
    std::strcpy(User.UserName, "Ann");
    ASSERT_EQ(PrintCertificate(App.MainWnd, "42", "97"), 0) << what;
    SetPrinter("Office PDF,PDF,report.pdf");
    ProgressView.ChartValues[0] = 100;
    ASSERT_EQ(PrintTitled("Grand Total, WPM = 31"), 0) << what;

    Image certificate, report;
    ASSERT_TRUE(RenderPdf(program_.dir / "certificate.pdf", certificate, paper.size)) << what;
    ASSERT_TRUE(RenderPdf(program_.dir / "report.pdf", report, paper.size)) << what;
    // The border is 4 hundredths of the width deep on every side; the outermost pixels,
    // partly off an A4 page, are left out.
    const int w = certificate.width, h = certificate.height;
    const int border = 4 * (paper.width / 100) / DevicePerPixel;
    const int borders[] = {
        DarkRun(certificate, 1, h / 2, 1, 0) + 1, DarkRun(certificate, w - 2, h / 2, -1, 0) + 1,
        DarkRun(certificate, w / 2, 1, 0, 1) + 1, DarkRun(certificate, w / 2, h - 2, 0, -1) + 1};
    for (int b : borders) EXPECT_NEAR(b, border, 2) << what;
    // The chart's frame at 10 and 106 units across (a 110th of the width) and 20 units down
    // (a 135th of the height).
    const int ux = paper.width / 110, uy = paper.height / 135;
    const int row = report.height / 2, column = report.width / 2;
    EXPECT_NEAR(DarkRun(report, 0, row, 1, 0, false), 10 * ux / DevicePerPixel, 2) << what;
    EXPECT_NEAR(report.width - DarkRun(report, report.width - 2, row, -1, 0, false),
                106 * ux / DevicePerPixel, 2)
        << what;
    EXPECT_NEAR(DarkRun(report, column, report.height / 8, 0, 1, false) + report.height / 8,
                20 * uy / DevicePerPixel, 2)
        << what;
  }
}

// Entries that print (runs of commas, a leading comma) and those that print nothing and say
// nothing; a driver that cannot be loaded gets no context.
TEST_F(PrintJobs, PrinterEntries) {
  struct Case {
    const char* entry;  // nullptr: no entry
    const char* file;   // the page written, or nullptr
  };
  const Case cases[] = {
      {",Test,,,PNG,page.png", "page-1.png"},
      {nullptr, nullptr},
      {"Test,PNG", nullptr},
      {"Office Laser,OFFLASER,LPT1:", nullptr},
  };
  for (const Case& c : cases) {
    SetControlState(ControlNone);
    SetPrinter(c.entry);
    const long mark = program_fixture::EventMark(program_);
    int16_t result = PrintTitled("Title");
    std::string entry = c.entry ? c.entry : "(none)";
    EXPECT_EQ(result, c.file ? 0 : 1) << entry;
    EXPECT_EQ(Modes.ControlState, c.file ? ControlCancelOnly : ControlNone) << entry;
    if (c.file) {
      EXPECT_TRUE(fs::exists(program_.dir / c.file)) << entry;
    } else {
      EXPECT_TRUE(program_fixture::EventsSince(program_, mark).empty())
          << entry << ": no message, no job";
    }
    EXPECT_TRUE(IsWindowEnabled(App.MainWnd)) << entry;
  }
}

TEST_F(PrintJobs, APortThatCannotBeWrittenFailsTheJob) {
  SetPrinter("Test,PNG,no-such-folder/page.png");
  SetControlState(ControlNone);
  EXPECT_EQ(PrintCertificate(App.MainWnd, "42", "97"), 1);
  EXPECT_EQ(Modes.ControlState, ControlCancelOnly);
  EXPECT_TRUE(IsWindowEnabled(App.MainWnd));
  EXPECT_FALSE(Printing.PrintDialogWindow);
  EXPECT_TRUE(HasEvent("print-end\tPrnt: Printing Certificate\tfailed"));
}

TEST_F(PrintJobs, CancelWhileTheFirstBandIsDrawn) {
  SetPrinter("Test,PNG,page.png");
  program_.backend->arm_print_hold();
  pressCancel_ = true;
  EXPECT_EQ(PrintCertificate(App.MainWnd, "42", "97"), 1);
  EXPECT_FALSE(ownerEnabledWhileHeld_) << "the owner is disabled during the job";
  EXPECT_TRUE(dialogWhileHeld_);
  EXPECT_TRUE(Printing.PrintAborted);
  EXPECT_FALSE(Printing.PrintDialogWindow);
  EXPECT_TRUE(IsWindowEnabled(App.MainWnd));
  EXPECT_EQ(Modes.ControlState, ControlCancelOnly);
  EXPECT_FALSE(fs::exists(program_.dir / "page-1.png"));
  EXPECT_TRUE(HasEvent("dialog-open\tPrinting Results"));
  EXPECT_TRUE(HasEvent("print-end\tPrnt: Printing Certificate\taborted"));
}

// A Yes to the offer after the last test prints the certificate with the best test's
// figures; a No prints nothing.
TEST_F(PrintJobs, TheCertificateOfferPrintsOnYes) {
  SetPrinter("Office PDF,PDF,certificate.pdf");
  std::strcpy(User.UserName, "Ann");
  Progress.StatIndex.BestTestWpm = 42;
  Progress.StatIndex.BestTestAccuracy = 97;
  for (bool& flag : Progress.ProgressAvailable) flag = true;
  answers_.Press("No");
  OfferCertificate();
  EXPECT_FALSE(fs::exists(program_.dir / "certificate.pdf"));
  answers_.Press("Yes");
  OfferCertificate();
  std::string text =
      RunCommand("pdftotext -raw '" + (program_.dir / "certificate.pdf").string() + "' -");
  EXPECT_NE(text.find("a typing speed of 42 words per minute"), std::string::npos) << text;
  EXPECT_NE(text.find("with an accuracy of 97%."), std::string::npos) << text;
  EXPECT_EQ(Modes.ControlState, ControlCancelOnly);
}

}  // namespace
