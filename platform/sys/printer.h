// The layer's printer drivers (PDF, PNG, CUPS): how a driver name finds one, its device-mode
// entry and the devices that printer contexts draw through.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/internal/gdi.h"
#include "platform/sys/print_job.h"
#include "platform/win16.h"

namespace plat::print {

enum class Driver { Pdf, Png, Cups };

// The driver a driver name ("PDF") or driver file ("C:\ZEMBRA\SYSTEM\PDF.DRV") stands for.
// Only the directory-less name decides: no file is ever loaded for a driver.
bool driver_named(std::string_view name, Driver& out);

// The driver a module loaded from a driver file stands for; false for any other module.
bool driver_of_module(HINSTANCE module, Driver& out);

// The drivers' "ExtDeviceMode" entry (the same for all three). A printer's own settings are
// portrait on its default paper: for a print queue the queue's default media, for the file
// printers (PDF, PNG) the paper named by the "paper" key of the device's section in win.ini
// ("[Office PDF]", "paper=A4"); letter where neither names one.
int16_t ext_device_mode(HWND hwnd, HINSTANCE driver, DEVMODE* out, LPSTR deviceName, LPSTR port,
                        DEVMODE* in, LPSTR profile, WORD mode);

// The device for a printer context: page size from the device mode (portrait letter without
// one), output to the port (PDF, PNG) or the queue named by the device (CUPS).
std::unique_ptr<PrintDevice> make_device(Driver driver, const std::string& device,
                                         const std::string& port, const DEVMODE* mode);

// The default media of the print system's queue of that name; false when the queue or its
// default cannot be found.
bool queue_default_paper(const char* queue, Paper& out);

// The print system's default queue as a printer entry (device, driver, port), or "".
std::string system_default_printer();
// The desktop's printer when neither win.ini nor the print system names one: a PDF file
// beside the program, named after the document.
constexpr const char* kFilePrinterEntry = "Zembra PDF,PDF,FILE:";

// The drivers' outputs and their resolutions.
constexpr int kPngDpi = 100;
constexpr int kPdfDpi = 300;
std::unique_ptr<PageOutput> make_png_output(PageSize page, const std::string& port);
std::unique_ptr<PageOutput> make_pdf_output(PageSize page, const std::string& port);
// A PDF sent to the print system's queue of that name when the document is complete.
std::unique_ptr<PageOutput> make_cups_output(PageSize page, const std::string& queue);

}  // namespace plat::print
