#include "platform/sys/print_job.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/internal/sys.h"

namespace plat::print {

PageSize page_for(const DEVMODE* mode, int dpi) {
  bool a4 = mode && (mode->dmFields & DM_PAPERSIZE) && mode->dmPaperSize == DMPAPER_A4;
  bool landscape =
      mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  // Letter is 8.5 x 11 inches, A4 210 x 297 millimetres.
  int w = a4 ? dpi * 2100 / 254 : dpi * 85 / 10;
  int h = a4 ? dpi * 2970 / 254 : dpi * 11;
  return landscape ? PageSize{h, w, dpi} : PageSize{w, h, dpi};
}

bool port_file(const std::string& port, std::string& path) {
  if (port.empty()) return false;
  bool relative = port[0] != '/' && port[0] != '\\' && !(port.size() > 1 && port[1] == ':');
  if (!relative) return real_path(port.c_str(), path);
  std::string name = port;
  for (char& c : name)
    if (c == '\\') c = '/';
  path = program_file(name);
  return true;
}

bool document_file(const std::string& port, const std::string& document, const char* extension,
                   std::string& path) {
  if (::strcasecmp(port.c_str(), "FILE:") != 0) return port_file(port, path);
  std::string name;
  for (unsigned char c : document) {
    bool kept = std::isalnum(c) || c == '-' || c == '_' || c == '.' || (c == ' ' && !name.empty());
    if (kept && !(c == ' ' && name.back() == ' ')) name += static_cast<char>(c);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  path = program_file((name.empty() ? std::string("document") : name) + extension);
  return true;
}

JobDevice::~JobDevice() {
  // A context deleted in the middle of a job: the job is given up.
  if (printing_) end_job(PrintOutcome::Failed, SP_ERROR);
}

int JobDevice::caps(int index) {
  switch (index) {
    case HORZRES: return page_.width;
    case VERTRES: return page_.height;
    case LOGPIXELSX:
    case LOGPIXELSY: return page_.dpi;
    case HORZSIZE: return page_.width * 254 / (page_.dpi * 10);  // millimetres
    case VERTSIZE: return page_.height * 254 / (page_.dpi * 10);
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more than a palette holds
    default: return 0;
  }
}

Rect JobDevice::band() const {
  if (band_ < 0) return {0, 0, page_.width, page_.height};
  int n = output_->band_count();
  return {0, page_.height * band_ / n, page_.width, page_.height * (band_ + 1) / n};
}

int16_t JobDevice::escape(HDC hdc, int16_t code, int16_t in_count, const void* in, void* out) {
  hdc_ = hdc;
  switch (code) {
    case SETABORTPROC:
      // The procedure itself travels in the input pointer.
      abort_proc_ = reinterpret_cast<ABORTPROCFN>(const_cast<void*>(in));
      return 1;
    case STARTDOC: return start_doc(in, in_count);
    case NEXTBAND: return next_band(static_cast<RECT*>(out));
    case NEWFRAME: return new_frame();
    case ENDDOC: return end_doc();
    case ABORTDOC: return printing_ ? end_job(PrintOutcome::Aborted, 1) : SP_ERROR;
    default: return 0;  // not supported
  }
}

int16_t JobDevice::start_doc(const void* in, int16_t in_count) {
  if (printing_) return SP_ERROR;
  const char* name = static_cast<const char*>(in);
  document_ = !name          ? std::string()
              : in_count > 0 ? std::string(name, strnlen(name, in_count))
                             : std::string(name);
  observer().print_started(document_);
  printing_ = true;
  band_ = -1;
  drawn_ = false;
  if (!output_->open_document(document_)) return end_job(PrintOutcome::Failed, SP_ERROR);
  return 1;
}

bool JobDevice::abort_requested() { return abort_proc_ && !abort_proc_(hdc_, 0); }

int16_t JobDevice::next_band(RECT* out) {
  if (!printing_ || !out) return SP_ERROR;
  if (band_ >= 0) observer().print_band_drawn();
  if (band_ >= 0 && abort_requested()) return end_job(PrintOutcome::Aborted, SP_APPABORT);
  if (band_ + 1 < output_->band_count()) {
    ++band_;
    Rect r = band();
    SetRect(out, static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
            static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom));
    return 1;
  }
  // The last band is done: the page goes out, and an empty band says so.
  SetRectEmpty(out);
  return next_page() ? 1 : end_job(PrintOutcome::Failed, SP_OUTOFDISK);
}

int16_t JobDevice::new_frame() {
  if (!printing_) return SP_ERROR;
  observer().print_band_drawn();
  if (abort_requested()) return end_job(PrintOutcome::Aborted, SP_APPABORT);
  return next_page() ? 1 : end_job(PrintOutcome::Failed, SP_OUTOFDISK);
}

bool JobDevice::next_page() {
  bool ok = output_->finish_page();
  band_ = -1;
  drawn_ = false;
  return ok;
}

int16_t JobDevice::end_doc() {
  if (!printing_) return SP_ERROR;
  // A page drawn after the last NEWFRAME or band still belongs to the document.
  if (drawn_ && !next_page()) return end_job(PrintOutcome::Failed, SP_ERROR);
  if (!output_->close_document()) return end_job(PrintOutcome::Failed, SP_ERROR);
  printing_ = false;
  observer().print_ended(document_, PrintOutcome::Done);
  return 1;
}

int16_t JobDevice::end_job(PrintOutcome outcome, int16_t result) {
  output_->discard();
  printing_ = false;
  observer().print_ended(document_, outcome);
  return result;
}

bool JobDevice::raster(Surface& out, int& origin_x, int& origin_y) {
  drawn_ = true;
  return output_->raster(band(), out, origin_x, origin_y);
}

void JobDevice::line(int x1, int y1, int x2, int y2, const PenSpec& pen) {
  drawn_ = true;
  output_->line(x1, y1, x2, y2, pen);
}

void JobDevice::rectangle(int left, int top, int right, int bottom, const PenSpec& pen,
                          const BrushSpec& brush) {
  drawn_ = true;
  output_->rectangle(left, top, right, bottom, pen, brush);
}

void JobDevice::fill(const Rect& r, const BrushSpec& brush) {
  drawn_ = true;
  output_->fill(r, brush);
}

void JobDevice::text(int x, int y, std::string_view text, const FontFace& font, COLORREF color,
                     bool opaque, COLORREF background) {
  drawn_ = true;
  output_->text(x, y, text, font, color, opaque, background);
}

}  // namespace plat::print
