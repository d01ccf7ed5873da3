// SpeakText through speech-dispatcher. libspeechd is loaded at the first text to speak, not
// linked: the program starts and runs where it is not installed, and a run that never speaks
// never loads it. The connection is kept for the rest of the run; one that fails is closed,
// and the next text opens a new one.
#include <dlfcn.h>
#include <libspeechd.h>

#include <cstdlib>
#include <string>

#include "platform/internal/backend.h"
#include "platform/internal/cp1252.h"

namespace plat {
namespace {

struct SpeechLib {
  decltype(&::spd_open2) open2 = nullptr;
  decltype(&::spd_say) say = nullptr;
  decltype(&::spd_close) close = nullptr;
};

template <typename Fn>
bool find(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(library, name));
  return fn != nullptr;
}

const SpeechLib* speech_lib() {
  static const SpeechLib* loaded = []() -> const SpeechLib* {
    static SpeechLib lib;
    void* handle = ::dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    const bool ok = find(handle, "spd_open2", lib.open2) && find(handle, "spd_say", lib.say) &&
                    find(handle, "spd_close", lib.close);
    return ok ? &lib : nullptr;
  }();
  return loaded;
}

// The program's Windows-1252 text as the UTF-8 the service reads.
std::string utf8_of(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    const uint32_t cp = unicode_from_cp1252(c);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

SPDConnection* connection = nullptr;

bool say_through_service(std::string_view text) {
  const SpeechLib* lib = speech_lib();
  if (!lib) return false;
  if (!connection) {
    char* error = nullptr;
    // Autospawn starts the user's speech service when it is not running yet.
    connection = lib->open2("zembrapp", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    std::free(error);
    if (!connection) return false;
  }
  if (lib->say(connection, SPD_TEXT, utf8_of(text).c_str()) >= 0) return true;
  lib->close(connection);
  connection = nullptr;
  return false;
}

}  // namespace

bool Backend::speak(std::string_view text) { return say_through_service(text); }

}  // namespace plat

BOOL SpeakText(LPCSTR text) { return plat::backend().speak(text ? text : "") ? TRUE : FALSE; }
