#include "platform/sys/print_job.h"

#include <fcntl.h>
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/internal/backend.h"
#include "platform/internal/boxes.h"
#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/internal/sys.h"

namespace plat::print {

PageSize page_for(const DEVMODE* mode, int dpi) {
  Paper paper = paper_of(mode);
  bool landscape =
      mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  // Tenths of a millimetre: 254 to the inch.
  int w = dpi * paper.width / 254;
  int h = dpi * paper.length / 254;
  return landscape ? PageSize{h, w, dpi} : PageSize{w, h, dpi};
}

// Absolute names and those with a drive go through real_path, which may refuse them; others are
// taken relative to the program directory.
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

bool is_file_port(const std::string& port) { return ::strcasecmp(port.c_str(), "FILE:") == 0; }

bool document_file(const std::string& port, const std::string& document, const char* extension,
                   std::string& path) {
  if (!is_file_port(port)) return port_file(port, path);
  std::string name;
  for (unsigned char c : document) {
    bool kept = std::isalnum(c) || c == '-' || c == '_' || c == '.' || (c == ' ' && !name.empty());
    if (kept && !(c == ' ' && name.back() == ' ')) name += static_cast<char>(c);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  path = documents_dir() + "/" + (name.empty() ? std::string("document") : name) + extension;
  return true;
}

bool rename_to_new_name(const std::string& from, const std::string& wanted, std::string& saved) {
  const size_t slash = wanted.rfind('/');
  const size_t dot = wanted.rfind('.');
  const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
                         ? dot
                         : wanted.size();
  // Far more than anyone keeps; the limit only ends the search in a directory that refuses.
  constexpr int kMostCopies = 9999;
  for (int n = 1; n <= kMostCopies; ++n) {
    std::string name =
        n == 1 ? wanted
               : wanted.substr(0, cut) + " (" + std::to_string(n) + ")" + wanted.substr(cut);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
      saved = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void announce_saved_document(const std::string& path) {
  constexpr int16_t kOpen = IDYES;
  BoxSpec box;
  box.text = "The report was saved as " + path + ".";
  box.caption = "Printing";
  box.buttons = {{kOpen, "&Open"}, {IDOK, "OK"}};
  box.default_button = 1;
  box.icon = "asterisk";
  HWND owner = GetActiveWindow();
  if (message_box(owner, box) != kOpen || open_with_desktop(path)) return;
  BoxSpec failed;
  failed.text = "The file " + path +
                " could not be opened: the desktop has no program to open it with (xdg-open).";
  failed.caption = "Printing";
  failed.buttons = {{IDOK, "OK"}};
  failed.icon = "exclamation";
  message_box(owner, failed);
}

JobDevice::~JobDevice() {
  // A context deleted in the middle of a job: the job is given up.
  if (printing_) end_job(PrintOutcome::Failed, SP_ERROR);
}

void JobDevice::context_deleted() {
  if (printing_) end_job(PrintOutcome::Failed, SP_ERROR);
  if (announced_.empty()) return;
  std::string file = std::move(announced_);
  announced_.clear();
  announce_saved_document(file);
}

void JobDevice::show_windows() {
  if (shown_) return;
  shown_ = true;
  paint_waiting_windows();
  backend().show_now();
  shown_at_ = backend().tick_count();
}

bool JobDevice::hold_windows_shown() {
  const uint32_t least = backend().least_shown_ms();
  while (shown_ && backend().tick_count() - shown_at_ < least) {
    if (abort_requested()) return false;
    backend().idle(true, shown_at_ + least);
  }
  return true;
}

int JobDevice::caps(int index) {
  switch (index) {
    case HORZRES: return page_.width;
    case VERTRES: return page_.height;
    case LOGPIXELSX:
    case LOGPIXELSY: return page_.dpi;
    // Rounded down: 2550 pixels at 300 dpi give 215 millimetres.
    case HORZSIZE: return page_.width * 254 / (page_.dpi * 10);  // millimetres
    case VERTSIZE: return page_.height * 254 / (page_.dpi * 10);
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more than a palette holds
    default: return 0;
  }
}

// The whole page when no band is under way. Multiplying before dividing makes neighbouring bands
// share an edge and the last one end exactly at the page height: 3300 rows in 7 bands split at
// 471, 942 and so on.
Rect JobDevice::band() const {
  if (band_ < 0) return {0, 0, page_.width, page_.height};
  int n = output_->band_count();
  return {0, page_.height * band_ / n, page_.width, page_.height * (band_ + 1) / n};
}

int16_t JobDevice::escape(HDC hdc, int16_t code, int16_t in_count, const void* in, void* out) {
  // Kept because the abort procedure is called with it later.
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
  shown_ = false;
  if (!output_->open_document(document_)) return end_job(PrintOutcome::Failed, SP_ERROR);
  show_windows();
  return 1;
}

// No procedure means no abort; a procedure asks for one by returning zero.
bool JobDevice::abort_requested() { return abort_proc_ && !abort_proc_(hdc_, 0); }

int16_t JobDevice::next_band(RECT* out) {
  if (!printing_ || !out) return SP_ERROR;
  if (band_ >= 0) observer().print_band_drawn();
  if (band_ >= 0 && (!hold_windows_shown() || abort_requested()))
    return end_job(PrintOutcome::Aborted, SP_APPABORT);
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
  if (!hold_windows_shown() || abort_requested())
    return end_job(PrintOutcome::Aborted, SP_APPABORT);
  return next_page() ? 1 : end_job(PrintOutcome::Failed, SP_OUTOFDISK);
}

// The state is reset even when the page fails, so the next band would be the first again.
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
  announced_ = output_->announced_file();
  printing_ = false;
  observer().print_ended(document_, PrintOutcome::Done);
  return 1;
}

// Callers make sure a job is running. Clearing printing_ keeps the destructor from ending the job
// a second time.
int16_t JobDevice::end_job(PrintOutcome outcome, int16_t result) {
  output_->discard();
  printing_ = false;
  observer().print_ended(document_, outcome);
  return result;
}

// Any drawing sets drawn_, which makes end_doc send out a last page that was not finished. Only
// this method passes on the band; the others hand over their coordinates unchanged.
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
