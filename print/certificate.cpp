// certificate.cpp: the certificate page: a wide black border with three thin frames inside
// it, headings in a large serif face, the user's name, the speed and accuracy reached, and
// the signature in a script face at the bottom right.
#include "print/certificate.h"

#include <cstring>

#include "print/print_job.h"
#include "settings/user_record.h"

CertificateRec Certificate;

namespace {

constexpr LPCSTR CertificateDocument = "Prnt: Printing Certificate";
constexpr int16_t Hundredths = 100;

// The values index the job's fonts array, and each slot needs a font because the job deletes the
// whole array.
enum CertificateFonts : int16_t { TitleFont = 0, BodyFont = 1, SignatureFont = 2 };

constexpr LPCSTR TitleText = "Certificate of Achievement";
constexpr LPCSTR SubtitleText = "Zavada Davazozi";
constexpr LPCSTR AwardText = "This Certificate of Achievement is awarded to";
constexpr LPCSTR CompletionText = "For Successful Completion";
constexpr LPCSTR CourseText = "of the Corvane Typing Course reaching";
constexpr LPCSTR SignatureText = "Corvane, Inc.";

void CreateCertificateObjects(PrintObjects& objects) {
  const CertificateRec& u = Certificate;
  objects.framePen = CreatePen(PS_INSIDEFRAME, 4 * u.ux, PrintInk);
  objects.extraBrush = HBRUSH();
  objects.fonts[TitleFont] =
      CreatePrintFont(static_cast<int16_t>(8 * u.uy), 800, OEM_CHARSET, VARIABLE_PITCH, "Roman");
  objects.fonts[BodyFont] =
      CreatePrintFont(static_cast<int16_t>(4 * u.uy), 300, 0, VARIABLE_PITCH, "Helv");
  objects.fonts[SignatureFont] =
      CreatePrintFont(static_cast<int16_t>(7 * u.uy), 400, OEM_CHARSET, VARIABLE_PITCH, "Script");
}

// A line centred on the page's middle, its top at `hundredths` of the page height.
void DrawCentredLine(HDC dc, LPCSTR text, int16_t hundredths) {
  const CertificateRec& u = Certificate;
  int16_t w = PrintTextExtent(dc, text).cx;
  TextOut(dc, static_cast<int16_t>(50 * u.ux - w / 2), static_cast<int16_t>(hundredths * u.uy),
          text, static_cast<int16_t>(std::strlen(text)));
}

void DrawFrames(HDC dc, const PrintObjects& objects) {
  const CertificateRec& u = Certificate;
  SelectObject(dc, objects.framePen);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 0, 0, u.width, u.height);
  SelectObject(dc, objects.savedPen);
  AbortCheck(dc);
  const int16_t insets[] = {static_cast<int16_t>(5 * u.ux), static_cast<int16_t>(11 * u.ux / 2),
                            static_cast<int16_t>(7 * u.ux)};
  for (int16_t m : insets)
    Rectangle(dc, m, m, static_cast<int16_t>(u.width - m), static_cast<int16_t>(u.height - m));
}

void DrawCertificatePage(HDC dc, const PrintObjects& objects) {
  struct Line {
    LPCSTR text;
    int16_t font;
    int16_t top;  // hundredths of the page height
  };
  const Line lines[] = {
      {TitleText, TitleFont, 15},
      {SubtitleText, TitleFont, 24},
      {User.UserName, TitleFont, 43},
      {AwardText, BodyFont, 35},
      {CompletionText, BodyFont, 54},
      {CourseText, BodyFont, 61},
      {Certificate.speedLine, BodyFont, 68},
      {Certificate.accuracyLine, BodyFont, 75},
  };
  const CertificateRec& u = Certificate;
  AbortCheck(dc);
  DrawFrames(dc, objects);
  for (const Line& line : lines) {
    AbortCheck(dc);
    SelectObject(dc, objects.fonts[line.font]);
    DrawCentredLine(dc, line.text, line.top);
  }
  AbortCheck(dc);
  SelectObject(dc, objects.fonts[SignatureFont]);
  int16_t w = PrintTextExtent(dc, SignatureText).cx;
  TextOut(dc, static_cast<int16_t>(u.width - 15 * u.ux - w), static_cast<int16_t>(85 * u.uy),
          SignatureText, static_cast<int16_t>(std::strlen(SignatureText)));
  AbortCheck(dc);
}

const PrintoutRec CertificatePrintout = {CertificateDocument, SetCertificateUnits,
                                         CreateCertificateObjects, DrawCertificatePage};

}  // namespace

void SetCertificateUnits(int16_t pageWidth, int16_t pageHeight) {
  CertificateRec& u = Certificate;
  u.width = pageWidth;
  u.height = pageHeight;
  u.ux = static_cast<int16_t>(pageWidth / Hundredths);
  u.uy = static_cast<int16_t>(pageHeight / Hundredths);
}

int16_t PrintCertificate(HWND owner, LPCSTR speedText, LPCSTR accuracyText) {
  wsprintf(Certificate.speedLine, "%s%s%s", "a typing speed of ", speedText, " words per minute");
  wsprintf(Certificate.accuracyLine, "%s%s%s", "with an accuracy of ", accuracyText, "%.");
  return PrintJob(owner, CertificatePrintout);
}
