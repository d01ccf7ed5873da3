// The PNG printer: each page is drawn by the raster into an image at 100 device units an
// inch, in bands as the old raster printers took it, and written as one PNG file a page.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/sys/print_job.h"
#include "platform/sys/printer.h"

namespace plat::print {
namespace {

constexpr int kBandRows = 256;
constexpr uint32_t kPaper = 0xFFFFFF;

class PngOutput final : public PageOutput {
 public:
  PngOutput(PageSize page, std::string port) : page_(page), port_(std::move(port)) {}

  bool open_document(const std::string&) override {
    if (!port_file(port_, base_)) return false;
    pages_.clear();
    clear_page();
    // Proves now, before anything is drawn, that the pages can be written where asked.
    // An existing file is opened without being cut, so that a failed job leaves it alone.
    std::string first = page_path(1);
    bool existed = ::access(first.c_str(), F_OK) == 0;
    int fd = ::open(first.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    if (!existed) ::unlink(first.c_str());
    return true;
  }

  bool finish_page() override {
    std::string path = page_path(static_cast<int>(pages_.size()) + 1);
    Surface s = page_surface();
    bool ok = write_png(path, s, Rect{0, 0, s.width, s.height});
    if (ok) pages_.push_back(path);
    clear_page();
    return ok;
  }

  bool close_document() override {
    pixels_.clear();
    return true;
  }

  void discard() override {
    for (const std::string& p : pages_) ::unlink(p.c_str());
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
  std::vector<uint32_t> pixels_;    // the page being drawn; empty outside a job
  std::vector<std::string> pages_;  // written so far
};

}  // namespace

std::unique_ptr<PageOutput> make_png_output(PageSize page, const std::string& port) {
  return std::make_unique<PngOutput>(page, port);
}

}  // namespace plat::print
