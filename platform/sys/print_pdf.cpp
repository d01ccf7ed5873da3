// The PDF printer (and the CUPS printer, which sends the same PDF to a print queue): every
// drawing call becomes a vector in the page, text is set in the very font files the raster
// measured with, at the same advances, so that what GetTextExtent said holds on paper.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/internal/cp1252.h"
#include "platform/internal/sys.h"
#include "platform/sys/print_job.h"
#include "platform/sys/print_libs.h"
#include "platform/sys/printer.h"

namespace plat::print {
namespace {

// The drawing library; only reached once a document is open, which loaded it.
const CairoLib& cairo() { return *cairo_lib(); }

// Fonts as cairo takes them, opened once per file for the life of the run.
struct PrinterFont {
  FT_Face ft = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* emboldened = nullptr;  // for a bold weight the file lacks
};

PrinterFont* printer_font(const std::string& file, int index) {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  static std::map<std::string, PrinterFont> fonts;
  std::string key = file + '#' + std::to_string(index);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second.ft ? &it->second : nullptr;
  PrinterFont& f = fonts[key];
  if (!library || file.empty() || FT_New_Face(library, file.c_str(), index, &f.ft) != 0) {
    f.ft = nullptr;
    return nullptr;
  }
  FT_Select_Charmap(f.ft, FT_ENCODING_UNICODE);
  f.regular = cairo().ft_font_face_create_for_ft_face(f.ft, FT_LOAD_NO_HINTING);
  // cairo hands back the face it already made for the same FreeType face and load flags, so
  // the bold one asks with a flag that changes nothing once hinting is off: otherwise the
  // synthesis set below would embolden every weight of the file.
  f.emboldened =
      cairo().ft_font_face_create_for_ft_face(f.ft, FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT);
  cairo().ft_font_face_set_synthesize(f.emboldened, CAIRO_FT_SYNTHESIZE_BOLD);
  return &f;
}

// The raster's advance of a character: whole device units, from the font's own widths.
int advance_of(const FontFace& font, FT_Face face, FT_UInt glyph) {
  if (font.fixed_pitch) return font.fixed_advance;
  FT_Fixed units = 0;
  FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units);
  return static_cast<int>(
      std::lround(static_cast<double>(units) * font.em_width / face->units_per_EM));
}

void set_colour(cairo_t* cr, COLORREF c) {
  cairo().set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// An 8 x 8 tile of the hatch, repeated from the page's origin as the raster's pattern is.
cairo_pattern_t* hatch_pattern(int hatch, COLORREF colour) {
  const cairo_rectangle_t bounds = {0, 0, 8, 8};  // what is drawn beyond is cut away
  cairo_surface_t* tile = cairo().recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
  cairo_t* t = cairo().create(tile);
  set_colour(t, colour);
  cairo().set_line_width(t, 1);
  if (hatch == HS_HORIZONTAL || hatch == HS_CROSS) cairo().rectangle(t, 0, 0, 8, 1);
  if (hatch == HS_VERTICAL || hatch == HS_CROSS) cairo().rectangle(t, 0, 0, 1, 8);
  cairo().fill(t);
  if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS) {
    cairo().move_to(t, -1, -1);
    cairo().line_to(t, 9, 9);
  }
  if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS) {
    cairo().move_to(t, 9, -1);
    cairo().line_to(t, -1, 9);
  }
  cairo().stroke(t);
  cairo().destroy(t);
  cairo_pattern_t* p = cairo().pattern_create_for_surface(tile);
  cairo().surface_destroy(tile);
  cairo().pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  return p;
}

// Sets the brush as the source; false for a hollow brush.
bool set_brush(cairo_t* cr, const BrushSpec& brush) {
  switch (brush.kind) {
    case BrushSpec::Kind::Hollow: return false;
    case BrushSpec::Kind::Solid: set_colour(cr, brush.color); return true;
    case BrushSpec::Kind::Hatch: {
      cairo_pattern_t* p = hatch_pattern(brush.hatch, brush.color);
      cairo().set_source(cr, p);
      cairo().pattern_destroy(p);
      return true;
    }
  }
  return false;
}

// Sets the pen for a stroke; false for the null pen.
bool set_pen(cairo_t* cr, const PenSpec& pen) {
  if (pen.style == PS_NULL) return false;
  int width = pen.width < 1 ? 1 : pen.width;
  set_colour(cr, pen.color);
  cairo().set_line_width(cr, width);
  cairo().set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo().set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  static const double kDash[] = {18, 6}, kDot[] = {3, 3};
  if (width == 1 && pen.style == PS_DASH) cairo().set_dash(cr, kDash, 2, 0);
  else if (width == 1 && pen.style == PS_DOT) cairo().set_dash(cr, kDot, 2, 0);
  else cairo().set_dash(cr, nullptr, 0, 0);
  return true;
}

class PdfOutput final : public PageOutput {
 public:
  // With a queue, the finished document goes to that print queue instead of the port.
  PdfOutput(PageSize page, std::string port, std::string queue)
      : page_(page), port_(std::move(port)), queue_(std::move(queue)) {}
  ~PdfOutput() override { close_surface(); }

  bool open_document(const std::string& name) override {
    title_ = name;
    if (!cairo_lib() || (!queue_.empty() && !cups_lib())) return false;
    // The document is made in a file of its own and only takes the port's name when it is
    // complete, so that a failed or cancelled job leaves an earlier document there intact.
    int fd;
    if (queue_.empty()) {
      if (!document_file(port_, name, ".pdf", target_)) return false;
      remove_stale_scratch(target_);
      // The document is the user's to open and pass on: the permissions a new file of theirs
      // gets, not the private ones of a temporary file.
      fd = make_scratch(target_, new_file_mode(), temp_);
    } else {
      const char* dir = std::getenv("TMPDIR");
      temp_ = std::string(dir && *dir ? dir : "/tmp") + "/zembrapp-print-XXXXXX";
      fd = ::mkostemp(temp_.data(), O_CLOEXEC);
    }
    if (fd < 0) {
      temp_.clear();
      return false;
    }
    ::close(fd);
    surface_ = cairo().pdf_surface_create(temp_.c_str(), page_.width * 72.0 / page_.dpi,
                                          page_.height * 72.0 / page_.dpi);
    cairo().pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, name.c_str());
    cr_ = cairo().create(surface_);
    cairo().scale(cr_, 72.0 / page_.dpi, 72.0 / page_.dpi);
    if (cairo().status(cr_) != CAIRO_STATUS_SUCCESS) {
      discard();
      return false;
    }
    return true;
  }

  bool finish_page() override {
    if (!cr_) return false;
    cairo().show_page(cr_);
    return cairo().status(cr_) == CAIRO_STATUS_SUCCESS;
  }

  bool close_document() override {
    if (!close_surface()) {
      discard();
      return false;
    }
    bool ok = !queue_.empty() ? cups_lib()->PrintFile(queue_.c_str(), temp_.c_str(), title_.c_str(),
                                                      0, nullptr) > 0
              : is_file_port(port_) ? rename_to_new_name(temp_, target_, saved_)
                                    : put_scratch_in_place(temp_, target_);
    if (!ok || !queue_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
  }

  void discard() override {
    close_surface();
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
  }

  std::string announced_file() const override { return saved_; }

  bool raster(const Rect&, Surface&, int&, int&) override { return false; }

  void line(int x1, int y1, int x2, int y2, const PenSpec& pen) override {
    if (!cr_ || !set_pen(cr_, pen)) return;
    // Through the centres of the end pixels, as the raster steps from pixel to pixel.
    cairo().move_to(cr_, x1 + 0.5, y1 + 0.5);
    cairo().line_to(cr_, x2 + 0.5, y2 + 0.5);
    cairo().stroke(cr_);
  }

  void rectangle(int left, int top, int right, int bottom, const PenSpec& pen,
                 const BrushSpec& brush) override {
    if (!cr_) return;
    bool outline = pen.style != PS_NULL;
    // Without an outline the old platform filled one unit less to the right and below.
    int shrink = outline ? 0 : 1;
    if (set_brush(cr_, brush)) {
      cairo().rectangle(cr_, left, top, right - left - shrink, bottom - top - shrink);
      cairo().fill(cr_);
    }
    if (!outline || !set_pen(cr_, pen)) return;
    double w = pen.width < 1 ? 1 : pen.width;
    // An inside-frame pen stays within the rectangle; another one is centred on the outline
    // through the edge pixels.
    double inset = pen.style == PS_INSIDEFRAME ? w / 2 : 0.5;
    cairo().rectangle(cr_, left + inset, top + inset, right - left - 2 * inset,
                      bottom - top - 2 * inset);
    cairo().stroke(cr_);
  }

  void fill(const Rect& r, const BrushSpec& brush) override {
    if (!cr_ || r.empty() || !set_brush(cr_, brush)) return;
    cairo().rectangle(cr_, r.left, r.top, r.width(), r.height());
    cairo().fill(cr_);
  }

  void text(int x, int y, std::string_view text, const FontFace& font, COLORREF color, bool opaque,
            COLORREF background) override {
    if (!cr_) return;
    PrinterFont* f = printer_font(font.file, font.face_index);
    if (!f) return;
    std::vector<cairo_glyph_t> glyphs;
    double pen_x = x;
    double baseline = y + font.ascent;
    for (char c : text) {
      FT_UInt index = FT_Get_Char_Index(f->ft, unicode_from_cp1252(static_cast<uint8_t>(c)));
      glyphs.push_back({index, pen_x, baseline});
      pen_x += advance_of(font, f->ft, index);
    }
    if (opaque) {
      set_colour(cr_, background);
      cairo().rectangle(cr_, x, y, pen_x - x, font.pixel_height);
      cairo().fill(cr_);
    }
    bool embolden = font.weight >= 600 && !(f->ft->style_flags & FT_STYLE_FLAG_BOLD);
    bool slant = font.italic && !(f->ft->style_flags & FT_STYLE_FLAG_ITALIC);
    cairo().set_font_face(cr_, embolden ? f->emboldened : f->regular);
    cairo_matrix_t m;
    cairo().matrix_init(&m, font.em_width, 0, slant ? -0.21875 * font.em_size : 0, font.em_size, 0,
                        0);
    cairo().set_font_matrix(cr_, &m);
    set_colour(cr_, color);
    cairo().show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
  }

 private:
  bool close_surface() {
    if (!surface_) return true;
    cairo().destroy(cr_);
    cr_ = nullptr;
    cairo().surface_finish(surface_);
    bool ok = cairo().surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo().surface_destroy(surface_);
    surface_ = nullptr;
    return ok;
  }

  PageSize page_;
  std::string port_, queue_;
  std::string title_, target_, temp_;
  std::string saved_;  // the new file a "FILE:" document was saved as
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace

std::unique_ptr<PageOutput> make_pdf_output(PageSize page, const std::string& port) {
  return std::make_unique<PdfOutput>(page, port, std::string());
}

std::unique_ptr<PageOutput> make_cups_output(PageSize page, const std::string& queue) {
  return std::make_unique<PdfOutput>(page, std::string(), queue);
}

}  // namespace plat::print
