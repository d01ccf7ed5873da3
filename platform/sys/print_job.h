// What every printer of the layer shares: the page in device units, the print job's escapes
// (a document of pages, each delivered in bands), the abort procedure between bands, and the
// job's events. A driver supplies a PageOutput: where a document goes, how many bands a page
// is drawn in, what the drawing calls do, and how a finished page is written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/internal/gdi.h"
#include "platform/internal/observer.h"
#include "platform/win16.h"

namespace plat::print {

struct PageSize {
  int width = 0, height = 0;  // device units
  int dpi = 0;                // device units an inch
};
// A sheet of paper, upright, in tenths of a millimetre.
struct Paper {
  int width = 0, length = 0;
};
constexpr Paper kLetter = {2159, 2794};
constexpr Paper kA4 = {2100, 2970};
// The paper a device mode names (letter without one).
Paper paper_of(const DEVMODE* mode);
// The device mode's paper fields for `paper`: letter and A4 by their numbers, any other size
// by its width and length.
void set_paper(DEVMODE& mode, Paper paper);
// The paper a media name stands for, as the print system names media: a size name of the
// Printer Working Group ("iso_a4_210x297mm", "na_letter_8.5x11in") or a common one ("A4",
// "Letter", "Legal", "A3", "A5"), in any case. False for a name it does not know.
bool paper_named(std::string_view name, Paper& out);

// The page of a device mode (portrait letter without one) at `dpi` device units an inch.
PageSize page_for(const DEVMODE* mode, int dpi);

// The file a port names: a relative name in the program directory. False when the port
// names no place this platform can write to.
bool port_file(const std::string& port, std::string& path);
// The port "FILE:" saves each document as a new file in the user's documents directory,
// named after the document, and tells the user where it went.
bool is_file_port(const std::string& port);
// The file a document goes to: the port's, or for "FILE:" one in the user's documents
// directory named after the document (its letters, digits, spaces and - _ . kept), followed
// by `extension`.
bool document_file(const std::string& port, const std::string& document, const char* extension,
                   std::string& path);
// Renames `from` to `wanted`, or when a file of that name exists, to the first free name of
// "NAME (2).EXT", "NAME (3).EXT", ...; never over an existing file. The name taken goes to
// `saved`; false when the file could not be moved.
bool rename_to_new_name(const std::string& from, const std::string& wanted, std::string& saved);
// Tells the user where a document went, offering to open it.
void announce_saved_document(const std::string& path);

class PageOutput {
 public:
  virtual ~PageOutput() = default;
  // Each returns false when the output cannot be made.
  virtual bool open_document(const std::string& name) = 0;
  virtual bool finish_page() = 0;
  virtual bool close_document() = 0;
  // Throws away what the job made so far (an aborted or failed job).
  virtual void discard() = 0;
  // The file a closed document was saved as, when the user is to be told of it; "" when
  // the document went where its printer entry names.
  virtual std::string announced_file() const { return std::string(); }

  virtual int band_count() const { return 1; }
  // Drawing, in device units; `band` is the part of the page being drawn.
  virtual bool raster(const Rect& band, Surface& out, int& origin_x, int& origin_y) = 0;
  virtual void line(int x1, int y1, int x2, int y2, const PenSpec& pen) = 0;
  virtual void rectangle(int left, int top, int right, int bottom, const PenSpec& pen,
                         const BrushSpec& brush) = 0;
  virtual void fill(const Rect& r, const BrushSpec& brush) = 0;
  virtual void text(int x, int y, std::string_view text, const FontFace& font, COLORREF color,
                    bool opaque, COLORREF background) = 0;
};

class JobDevice final : public PrintDevice {
 public:
  JobDevice(PageSize page, std::unique_ptr<PageOutput> output)
      : page_(page), output_(std::move(output)) {}
  ~JobDevice() override;

  void context_deleted() override;
  int caps(int index) override;
  int16_t escape(HDC hdc, int16_t code, int16_t in_count, const void* in, void* out) override;

  bool raster(Surface& out, int& origin_x, int& origin_y) override;
  void line(int x1, int y1, int x2, int y2, const PenSpec& pen) override;
  void rectangle(int left, int top, int right, int bottom, const PenSpec& pen,
                 const BrushSpec& brush) override;
  void fill(const Rect& r, const BrushSpec& brush) override;
  void text(int x, int y, std::string_view text, const FontFace& font, COLORREF color, bool opaque,
            COLORREF background) override;

 private:
  // The band being drawn, in device units (the whole page before the first NEXTBAND).
  Rect band() const;
  int16_t start_doc(const void* in, int16_t in_count);
  int16_t next_band(RECT* out);
  int16_t new_frame();
  int16_t end_doc();
  bool abort_requested();
  bool next_page();
  int16_t end_job(PrintOutcome outcome, int16_t result);
  // The windows drawn so far reach the display before the first band is drawn, and they
  // stay there for at least the time the display needs them to be seen.
  void show_windows();
  bool hold_windows_shown();

  PageSize page_;
  std::unique_ptr<PageOutput> output_;
  bool printing_ = false;
  std::string document_;
  HDC hdc_;
  ABORTPROCFN abort_proc_ = nullptr;
  int band_ = -1;       // -1: the page is drawn whole, without bands
  bool drawn_ = false;  // something reached the current page
  bool shown_ = false;  // the windows were shown before the job's first band
  uint32_t shown_at_ = 0;
  std::string announced_;  // the file of the finished document the user is told of
};

}  // namespace plat::print
