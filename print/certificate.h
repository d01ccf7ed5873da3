// certificate.h: the Certificate of Achievement, printed when the user accepts the offer
// after the last test of the course.
#pragma once

#include "platform/win16.h"

// The certificate page's units, in device units, and the lines of its figures.
struct CertificateRec {
  int16_t width, height;  // the page
  int16_t ux, uy;
  // The two lines that carry the figures, joined when the job starts.
  char speedLine[WsprintfSize];
  char accuracyLine[WsprintfSize];
};
extern CertificateRec Certificate;

void SetCertificateUnits(int16_t pageWidth, int16_t pageHeight);

// Prints the certificate for the open user with the speed and accuracy texts as they stand.
// 0 when the page was printed, 1 otherwise.
int16_t PrintCertificate(HWND owner, LPCSTR speedText, LPCSTR accuracyText);
