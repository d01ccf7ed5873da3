// The PNG printer: each page is drawn by the raster into an image at 100 device units an
// inch, in bands as the old raster printers took it, and written as one PNG file a page.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/internal/sys.h"
#include "platform/sys/print_job.h"
#include "platform/sys/printer.h"

namespace plat::print {
namespace {

constexpr int kBandRows = 256;
constexpr uint32_t kPaper = 0xFFFFFF;

class PngOutput final : public PageOutput {
 public:
  PngOutput(PageSize page, std::string port) : page_(page), port_(std::move(port)) {}

  // The pages are drawn into scratch files of the port's file and take their names only when
  // the document is complete, so that a failed or cancelled job leaves earlier pages intact
  // and a link in a page's place is replaced, never written through.
  bool open_document(const std::string&) override {
    if (!port_file(port_, base_)) return false;
    remove_stale_scratch(base_);
    pages_.clear();
    clear_page();
    // Proves now, before anything is drawn, that the pages can be written where asked.
    std::string probe;
    int fd = make_scratch(base_, 0600, probe);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }

  bool finish_page() override {
    Page page{page_path(static_cast<int>(pages_.size()) + 1), {}};
    int fd = make_scratch(base_, new_file_mode(), page.scratch);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (fd >= 0 && !file) ::close(fd);
    Surface s = page_surface();
    bool ok = file && write_png(file, s, Rect{0, 0, s.width, s.height});
    if (ok) pages_.push_back(page);
    else if (!page.scratch.empty()) ::unlink(page.scratch.c_str());
    clear_page();
    return ok;
  }

  bool close_document() override {
    pixels_.clear();
    bool ok = true;
    for (Page& p : pages_) {
      ok = ok && put_scratch_in_place(p.scratch, p.path);
      if (!ok) ::unlink(p.scratch.c_str());
    }
    pages_.clear();
    return ok;
  }

  void discard() override {
    for (const Page& p : pages_) ::unlink(p.scratch.c_str());
    pages_.clear();
    pixels_.clear();
  }

  int band_count() const override { return (page_.height + kBandRows - 1) / kBandRows; }

  bool raster(const Rect& band, Surface& out, int& origin_x, int& origin_y) override {
    if (pixels_.empty()) return false;  // outside a job nothing is drawn
    Surface page = page_surface();
    out = page;
    out.pixels = page.row(band.top);
    out.height = band.height();
    origin_x = -band.left;
    origin_y = -band.top;
    return true;
  }

  // The raster draws every call into the band's pixels; nothing comes here.
  void line(int, int, int, int, const PenSpec&) override {}
  void rectangle(int, int, int, int, const PenSpec&, const BrushSpec&) override {}
  void fill(const Rect&, const BrushSpec&) override {}
  void text(int, int, std::string_view, const FontFace&, COLORREF, bool, COLORREF) override {}

 private:
  Surface page_surface() { return Surface{pixels_.data(), page_.width, page_.height, page_.width}; }
  void clear_page() { pixels_.assign(static_cast<size_t>(page_.width) * page_.height, kPaper); }

  // The port's name with -N put before its extension.
  std::string page_path(int n) const {
    size_t slash = base_.rfind('/');
    size_t dot = base_.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = base_.size();
    return base_.substr(0, dot) + "-" + std::to_string(n) + base_.substr(dot);
  }

  PageSize page_;
  std::string port_;
  std::string base_;
  std::vector<uint32_t> pixels_;  // the page being drawn; empty outside a job
  struct Page {
    std::string path;     // the page's own file
    std::string scratch;  // where it is until the document is complete
  };
  std::vector<Page> pages_;  // finished so far
};

}  // namespace

std::unique_ptr<PageOutput> make_png_output(PageSize page, const std::string& port) {
  return std::make_unique<PngOutput>(page, port);
}

}  // namespace plat::print
