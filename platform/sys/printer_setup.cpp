// The printer drivers: which names are drivers, their device-mode entry and devices, the
// print system's default queue; CreateDC and Escape for printer contexts.
#include <strings.h>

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

void default_mode(DEVMODE& m, const char* device) {
  std::memset(&m, 0, sizeof m);
  if (device) std::strncpy(m.dmDeviceName, device, CCHDEVICENAME - 1);
  m.dmSpecVersion = 0x300;
  m.dmDriverVersion = 0x100;
  m.dmSize = sizeof(DEVMODE);
  m.dmDriverExtra = 0;
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  m.dmOrientation = DMORIENT_PORTRAIT;
  m.dmPaperSize = DMPAPER_LETTER;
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
    m.dmPaperSize = in.dmPaperSize;
}

}  // namespace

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
  (void)hwnd, (void)driver, (void)port, (void)profile;
  constexpr int16_t kOk = IDOK;
  if (mode == 0) return sizeof(DEVMODE);  // the size of the buffer the caller must give
  DEVMODE m;
  default_mode(m, deviceName);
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
