// The program's frame: the backend, the program directory and resources, the entry point,
// the system's clock, version and beep, and the pointer tokens of message parameters.
#include <unistd.h>

#include <array>
#include <cassert>
#include <climits>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"

namespace plat {
namespace {

Backend* g_backend = nullptr;
std::string g_program_dir = ".";
const ResourceTable* g_resources = nullptr;

// The program's own instance, and the one a second copy would see. Loaded modules get
// handles from 32 upward, well below these.
constexpr uint16_t kProgramInstance = 0x2000;
constexpr uint16_t kPreviousInstance = 0x2001;

}  // namespace

Backend& backend() {
  assert(g_backend && "set_backend() must run before the layer is used");
  return *g_backend;
}
void set_backend(Backend* b) {
  g_backend = b;
  // A new screen starts with nothing on it: the desktop is painted where no window is.
  core::state().desktop_dirty = Region({-32768, -32768, 32767, 32767});
}

void set_program_dir(std::string dir) { g_program_dir = std::move(dir); }

std::string executable_dir() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}
const std::string& program_dir() { return g_program_dir; }
void set_program_resources(const ResourceTable* resources) { g_resources = resources; }
const ResourceTable* program_resources() { return g_resources; }

int run_program(EntryPoint entry, const ResourceTable* resources, bool another_copy_running,
                std::string command_line) {
  set_program_resources(resources);
  ui_initialize();
  return entry(HINSTANCE(kProgramInstance),
               another_copy_running ? HINSTANCE(kPreviousInstance) : HINSTANCE(),
               command_line.data(), SW_SHOWNORMAL);
}

Observer& Backend::observer() {
  static Observer nobody;
  return nobody;
}
Observer& observer() { return backend().observer(); }

}  // namespace plat

// ---- Pointer tokens ----------------------------------------------------------------------
// A receiver turns a token back into its pointer while the message is being handled, so a
// small ring suffices; a token whose slot has been reused since reads as null.
namespace {

struct PointerSlot {
  LPARAM token = 0;
  const void* pointer = nullptr;
};
std::array<PointerSlot, 64> g_pointer_slots;
uint32_t g_pointer_count = 0;

}  // namespace

LPARAM PtrToLParam(const void* p) {
  if (!p) return 0;
  g_pointer_count = (g_pointer_count % 0x3FFFFFFF) + 1;
  LPARAM token = static_cast<LPARAM>(g_pointer_count);
  g_pointer_slots[g_pointer_count % g_pointer_slots.size()] = {token, p};
  return token;
}

void* LParamToPtr(LPARAM token) {
  if (token <= 0) return nullptr;
  const PointerSlot& s = g_pointer_slots[static_cast<uint32_t>(token) % g_pointer_slots.size()];
  return s.token == token ? const_cast<void*>(s.pointer) : nullptr;
}

// ---- The system ----------------------------------------------------------------------------
DWORD GetVersion() { return plat::backend().system_version(); }
DWORD GetCurrentTime() { return plat::backend().tick_count(); }
std::time_t CurrentCalendarTime() { return plat::backend().local_time(); }
void MessageBeep(UINT) { plat::backend().beep(); }

const LPCSTR IDC_ARROW = "#32512";

// The pointer is drawn by the desktop; the arrow is the only cursor there is.
HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return HCURSOR(1); }
