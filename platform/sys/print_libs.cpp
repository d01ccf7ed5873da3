#include "platform/sys/print_libs.h"

#include <dlfcn.h>

namespace plat::print {
namespace {

void* open_library(const char* soname) { return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Fills `fn` from the library; false when the symbol is missing.
template <typename Fn>
bool find(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(library, name));
  return fn != nullptr;
}

// The libraries stay loaded for the rest of the run: fonts and surfaces made through them
// are kept between jobs.
template <typename Lib, typename Fill>
const Lib* load_once(const char* soname, Fill fill) {
  static const Lib* loaded = [&]() -> const Lib* {
    static Lib lib;
    void* handle = open_library(soname);
    if (!handle || !fill(handle, lib)) return nullptr;
    return &lib;
  }();
  return loaded;
}

}  // namespace

#define ZEM_CAIRO_FIND(name) ok = find(handle, "cairo_" #name, lib.name) && ok;
#define ZEM_CUPS_FIND(name) ok = find(handle, "cups" #name, lib.name) && ok;

const CairoLib* cairo_lib() {
  return load_once<CairoLib>("libcairo.so.2", [](void* handle, CairoLib& lib) {
    bool ok = true;
    ZEM_CAIRO_FUNCTIONS(ZEM_CAIRO_FIND)
    return ok;
  });
}

const CupsLib* cups_lib() {
  return load_once<CupsLib>("libcups.so.2", [](void* handle, CupsLib& lib) {
    bool ok = true;
    ZEM_CUPS_FUNCTIONS(ZEM_CUPS_FIND)
    return ok;
  });
}

#undef ZEM_CAIRO_FIND
#undef ZEM_CUPS_FIND

}  // namespace plat::print
