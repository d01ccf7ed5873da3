// Escaping a field of a report line.

#include "app/report_text.h"

LPSTR PutReportField(LPSTR out, LPCSTR text, int16_t length) {
  for (int16_t i = 0; i < length; ++i) {
    const char c = text[i];
    const char escaped = c == '\t' ? 't' : c == '\r' ? 'r' : c == '\\' ? '\\' : '\0';
    if (escaped) *out++ = '\\';
    *out++ = escaped ? escaped : c;
  }
  *out = '\0';
  return out;
}
