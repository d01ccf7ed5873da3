// Modules: resource-only libraries (a DLL name maps to lib<name>.so in the program directory),
// the built-in printer driver modules, and LoadBitmap from a library's bitmap table.
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/internal/sys.h"
#include "platform/sys/bmp.h"
#include "platform/sys/printer.h"

namespace plat {
namespace {

// LoadLibrary's error numbers below 32.
constexpr uint16_t kErrFileNotFound = 2;
constexpr uint16_t kErrPathNotFound = 3;
constexpr uint16_t kErrInvalidFormat = 11;

// Handles start above the error numbers, so a result of LoadLibrary below 32 is an error.
constexpr uint16_t kFirstModuleHandle = 32;

// One slot of g_modules. A built-in driver has neither library nor resources; a loaded library may
// lack resources when it exports no table. The table lies inside the library, so the pointer is
// good only until dlclose.
struct Module {
  std::string name;  // upper case, without directory: "ZEMPIX.DLL", "PDF.DRV"
  int refs = 0;      // 0: the slot is free
  void* library = nullptr;
  const ModuleResourceTable* resources = nullptr;
  bool driver = false;
};
// A handle is an index into this vector plus kFirstModuleHandle, so slots are freed in place and
// not erased: erasing one would shift the handles after it.
std::vector<Module> g_modules;

std::string base_name(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Null for a handle below 32, past the table or of a freed slot. The pointer must not be kept
// across add_module, which may grow the vector and move its elements.
Module* module_of(HINSTANCE h) {
  size_t slot = static_cast<size_t>(h.value) - kFirstModuleHandle;
  if (h.value < kFirstModuleHandle || slot >= g_modules.size() || g_modules[slot].refs == 0)
    return nullptr;
  return &g_modules[slot];
}

// Takes the first free slot or appends one, and starts the count at one reference. With slots 0
// and 2 in use, the new module gets slot 1 and handle 33.
HINSTANCE add_module(Module m) {
  m.refs = 1;
  auto free_slot =
      std::find_if(g_modules.begin(), g_modules.end(), [](const Module& x) { return x.refs == 0; });
  if (free_slot == g_modules.end()) free_slot = g_modules.insert(g_modules.end(), Module{});
  *free_slot = std::move(m);
  return HINSTANCE(static_cast<uint16_t>(kFirstModuleHandle + (free_slot - g_modules.begin())));
}

// The shared library a library name stands for: ZEMPIX.DLL is libzempix.so, taken from the
// directory the name gives, or for a bare name or one in the program folder from the
// program's library directory.
bool library_path(const char* name, std::string& path) {
  std::string leaf = base_name(name);
  std::string stem = lower(leaf);
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".dll") == 0)
    stem.resize(stem.size() - 4);
  std::string so = "lib" + stem + ".so";
  std::string dir(name, std::strlen(name) - leaf.size());
  std::string real_dir;
  if (!dir.empty() && !real_path(dir.c_str(), real_dir)) return false;
  if (dir.empty() || real_dir == program_dir() || real_dir == program_dir() + "/") {
    path = library_file(so);
    return true;
  }
  path = real_dir + (real_dir.empty() || real_dir.back() == '/' ? "" : "/") + so;
  return true;
}

}  // namespace
}  // namespace plat

using namespace plat;

HINSTANCE LoadLibrary(LPCSTR fileName) {
  if (!fileName || !*fileName) return HINSTANCE(kErrFileNotFound);
  std::string name = upper(base_name(fileName));
  for (size_t i = 0; i < g_modules.size(); ++i) {  // a module already loaded is shared
    if (g_modules[i].refs > 0 && g_modules[i].name == name) {
      ++g_modules[i].refs;
      return HINSTANCE(static_cast<uint16_t>(kFirstModuleHandle + i));
    }
  }

  print::Driver driver;
  bool is_driver_file = name.size() > 4 && name.compare(name.size() - 4, 4, ".DRV") == 0;
  if (is_driver_file) {
    if (!print::driver_named(name, driver)) return HINSTANCE(kErrFileNotFound);
    Module m;
    m.name = name;
    m.driver = true;
    return add_module(std::move(m));
  }

  std::string path;
  if (!library_path(fileName, path)) return HINSTANCE(kErrPathNotFound);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return HINSTANCE(kErrFileNotFound);
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return HINSTANCE(kErrInvalidFormat);
  Module m;
  m.name = name;
  m.library = library;
  m.resources =
      static_cast<const ModuleResourceTable*>(::dlsym(library, ZEM_MODULE_RESOURCES_SYMBOL));
  return add_module(std::move(m));
}

void FreeLibrary(HINSTANCE module) {
  Module* m = module_of(module);
  // Only the last reference goes on to unload. Resetting the slot then sets its count to 0, which
  // makes module_of refuse the handle and add_module reuse the slot.
  if (!m || --m->refs > 0) return;
  if (m->library) ::dlclose(m->library);
  *m = Module{};
}

namespace plat::print {

bool driver_of_module(HINSTANCE module, Driver& out) {
  const Module* m = module_of(module);
  return m && m->driver && driver_named(m->name, out);
}

}  // namespace plat::print

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  Module* m = module_of(module);
  if (!m || !name) return nullptr;
  if (m->driver) {
    if (::strcasecmp(name, "ExtDeviceMode") != 0) return nullptr;
    return reinterpret_cast<FARPROC>(&print::ext_device_mode);
  }
  // The resource table is data, not an entry point.
  if (std::strcmp(name, ZEM_MODULE_RESOURCES_SYMBOL) == 0) return nullptr;
  // The driver branch has returned by now, so library is set. Unlike the driver's entry point,
  // these names must match in case.
  return reinterpret_cast<FARPROC>(::dlsym(m->library, name));
}

int16_t GetModuleFileName(HINSTANCE module, LPSTR buffer, int16_t size) {
  if (!buffer || size <= 0) return 0;
  // Any handle that is not a loaded library is the program itself.
  Module* m = module_of(module);
  // A library is shown in the program folder wherever it was loaded from, a driver in its SYSTEM
  // folder.
  std::string name = m ? std::string(kProgramFolder) + (m->driver ? "\\SYSTEM\\" : "\\") + m->name
                       : std::string(kModuleFileName);
  // A name too long is cut to leave room for the NUL, and the result counts the characters kept:
  // size 10 keeps 9.
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
  Module* m = module_of(module);
  if (!m || !m->resources || !name) return HBITMAP();
  const ModuleResourceTable& table = *m->resources;
  for (int16_t i = 0; i < table.bitmapCount; ++i) {
    const BitmapResource& r = table.bitmaps[i];
    if (!r.name || ::strcasecmp(r.name, name) != 0) continue;
    DecodedBitmap bmp;
    // The first entry of that name decides; if its image cannot be decoded, the search does not go
    // on.
    if (!decode_bmp(r.bmp, r.size, bmp)) return HBITMAP();
    return create_bitmap_taking_pixels(bmp.width, bmp.height, std::move(bmp.pixels));
  }
  return HBITMAP();
}
