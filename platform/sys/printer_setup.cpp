// The printer drivers: which names are drivers, their device-mode entry and devices, the
// print system's default queue; CreateDC and Escape for printer contexts.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/sys/print_libs.h"
#include "platform/sys/printer.h"

namespace plat::print {
namespace {

struct DriverName {
  const char* name;
  Driver driver;
};
constexpr DriverName kDrivers[] = {
    {"PDF", Driver::Pdf}, {"PNG", Driver::Png}, {"CUPS", Driver::Cups}};

struct NamedPaper {
  const char* name;
  Paper paper;
};
constexpr NamedPaper kPapers[] = {
    {"Letter", kLetter},       {"A4", kA4},          {"Legal", {2159, 3556}},
    {"A3", {2970, 4200}},      {"A5", {1480, 2100}}, {"Executive", {1842, 2667}},
    {"Tabloid", {2794, 4318}},
};

bool same_paper(Paper a, Paper b) { return a.width == b.width && a.length == b.length; }

// "210x297mm" or "8.5x11in": the size at the end of a size name of the Printer Working Group.
bool paper_of_dimensions(std::string_view text, Paper& out) {
  double tenths_per_unit;
  if (text.size() > 2 && text.substr(text.size() - 2) == "mm") tenths_per_unit = 10;
  else if (text.size() > 2 && text.substr(text.size() - 2) == "in") tenths_per_unit = 254;
  else return false;
  std::string size(text.substr(0, text.size() - 2));
  double w = 0, h = 0;
  char rest = 0;
  if (std::sscanf(size.c_str(), "%lfx%lf%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0 ||
      w * tenths_per_unit > INT16_MAX || h * tenths_per_unit > INT16_MAX)
    return false;
  const int a = static_cast<int>(std::lround(w * tenths_per_unit));
  const int b = static_cast<int>(std::lround(h * tenths_per_unit));
  out = {std::min(a, b), std::max(a, b)};
  return out.width > 0;
}

// The paper a printer has unless it is asked for another: for a print queue the queue's
// default media, for the file printers the "paper" key of the device's section of win.ini;
// letter when neither names one.
Paper default_paper(Driver driver, const char* device) {
  Paper paper = kLetter;
  if (!device || !*device) return paper;
  if (driver == Driver::Cups) {
    queue_default_paper(device, paper);
    return paper;
  }
  char name[64];
  GetProfileString(device, "paper", "", name, sizeof name);
  paper_named(name, paper);
  return paper;
}

void default_mode(DEVMODE& m, Driver driver, const char* device) {
  std::memset(&m, 0, sizeof m);
  if (device) std::strncpy(m.dmDeviceName, device, CCHDEVICENAME - 1);
  m.dmSpecVersion = 0x300;
  m.dmDriverVersion = 0x100;
  m.dmSize = sizeof(DEVMODE);
  m.dmDriverExtra = 0;
  m.dmFields = DM_ORIENTATION;
  m.dmOrientation = DMORIENT_PORTRAIT;
  set_paper(m, default_paper(driver, device));
  m.dmScale = 100;
  m.dmCopies = 1;
}

// Takes the fields the caller asks for, where this driver supports the value.
void merge(DEVMODE& m, const DEVMODE& in) {
  if ((in.dmFields & DM_ORIENTATION) &&
      (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
    m.dmOrientation = in.dmOrientation;
  if ((in.dmFields & DM_PAPERSIZE) &&
      (in.dmPaperSize == DMPAPER_LETTER || in.dmPaperSize == DMPAPER_A4))
    set_paper(m, in.dmPaperSize == DMPAPER_A4 ? kA4 : kLetter);
}

}  // namespace

Paper paper_of(const DEVMODE* mode) {
  if (!mode) return kLetter;
  const DWORD sized = DM_PAPERWIDTH | DM_PAPERLENGTH;
  if ((mode->dmFields & sized) == sized && mode->dmPaperWidth > 0 && mode->dmPaperLength > 0)
    return {mode->dmPaperWidth, mode->dmPaperLength};
  if ((mode->dmFields & DM_PAPERSIZE) && mode->dmPaperSize == DMPAPER_A4) return kA4;
  return kLetter;
}

void set_paper(DEVMODE& mode, Paper paper) {
  mode.dmFields &= ~(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH);
  mode.dmFields |= DM_PAPERSIZE;
  mode.dmPaperWidth = mode.dmPaperLength = 0;
  if (same_paper(paper, kLetter)) {
    mode.dmPaperSize = DMPAPER_LETTER;
  } else if (same_paper(paper, kA4)) {
    mode.dmPaperSize = DMPAPER_A4;
  } else {
    mode.dmPaperSize = DMPAPER_USER;
    mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode.dmPaperWidth = static_cast<int16_t>(paper.width);
    mode.dmPaperLength = static_cast<int16_t>(paper.length);
  }
}

bool paper_named(std::string_view name, Paper& out) {
  for (const NamedPaper& p : kPapers) {
    if (name.size() == std::strlen(p.name) &&
        ::strncasecmp(name.data(), p.name, name.size()) == 0) {
      out = p.paper;
      return true;
    }
  }
  const size_t last = name.rfind('_');
  return last != std::string_view::npos && paper_of_dimensions(name.substr(last + 1), out);
}

bool driver_named(std::string_view name, Driver& out) {
  size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  if (name.size() > 4 && ::strncasecmp(name.data() + name.size() - 4, ".DRV", 4) == 0)
    name.remove_suffix(4);
  for (const DriverName& d : kDrivers) {
    if (name.size() == std::strlen(d.name) &&
        ::strncasecmp(name.data(), d.name, name.size()) == 0) {
      out = d.driver;
      return true;
    }
  }
  return false;
}

int16_t ext_device_mode(HWND hwnd, HINSTANCE driver, DEVMODE* out, LPSTR deviceName, LPSTR port,
                        DEVMODE* in, LPSTR profile, WORD mode) {
  (void)hwnd, (void)port, (void)profile;
  constexpr int16_t kOk = IDOK;
  if (mode == 0) return sizeof(DEVMODE);  // the size of the buffer the caller must give
  Driver kind;
  if (!driver_of_module(driver, kind)) return -1;
  DEVMODE m;
  default_mode(m, kind, deviceName);
  if ((mode & DM_MODIFY) && in) merge(m, *in);
  // DM_PROMPT would show the driver's set-up dialog; these drivers have nothing to set there.
  if (mode & DM_COPY) {
    if (!out) return -1;
    *out = m;
  }
  return kOk;
}

}  // namespace plat::print

namespace plat::print {

std::string system_default_printer() {
  const CupsLib* cups = cups_lib();
  if (!cups) return std::string();  // no print system installed: no default queue
  cups_dest_t* dests = nullptr;
  int count = cups->GetDests(&dests);
  cups_dest_t* d = cups->GetDest(nullptr, nullptr, count, dests);
  std::string entry = d ? std::string(d->name) + ",CUPS,CUPS:" : std::string();
  cups->FreeDests(count, dests);
  return entry;
}

bool queue_default_paper(const char* queue, Paper& out) {
  const CupsLib* cups = cups_lib();
  if (!cups) return false;
  cups_dest_t* dest = cups->GetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr);
  if (!dest) return false;
  // The queue's own default first, as the print system names it; then what the printer
  // says its default is.
  const char* media = cups->GetOption("media", dest->num_options, dest->options);
  bool found = media && paper_named(media, out);
  cups_dinfo_t* info = found ? nullptr : cups->CopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  if (info) {
    cups_size_t size;
    // The print system gives sizes in hundredths of a millimetre.
    if (cups->GetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
        size.length > 0) {
      out = {std::min(size.width, size.length) / 10, std::max(size.width, size.length) / 10};
      found = true;
    }
    cups->FreeDestInfo(info);
  }
  cups->FreeDests(1, dest);
  return found;
}

std::unique_ptr<PrintDevice> make_device(Driver driver, const std::string& device,
                                         const std::string& port, const DEVMODE* mode) {
  PageSize page = page_for(mode, driver == Driver::Png ? kPngDpi : kPdfDpi);
  std::unique_ptr<PageOutput> output;
  switch (driver) {
    case Driver::Png: output = make_png_output(page, port); break;
    case Driver::Pdf: output = make_pdf_output(page, port); break;
    case Driver::Cups: output = make_cups_output(page, device); break;
  }
  return std::make_unique<JobDevice>(page, std::move(output));
}

}  // namespace plat::print

using namespace plat;

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* initData) {
  print::Driver d;
  if (!driver || !print::driver_named(driver, d)) return HDC();
  return create_printer_dc(print::make_device(d, device ? device : "", port ? port : "", initData));
}

int16_t Escape(HDC hdc, int16_t escape, int16_t inCount, const void* inData, void* outData) {
  PrintDevice* device = printer_device(hdc);
  if (!device) return 0;  // a screen or memory context supports no escape
  return device->escape(hdc, escape, inCount, inData, outData);
}
