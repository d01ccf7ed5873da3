// What the fuzz targets share: a scratch program directory, a file put there, the input cut
// into fields, and a headless screen on which every message box is answered at once, as the
// readers under test report damaged files in boxes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "platform/internal/inspect.h"

namespace fuzz {

// A fresh directory, made the program's own and removed when the target ends; in memory
// where the machine has /dev/shm, as the targets write files at every run.
inline std::string ProgramDir(const char* name) {
  struct Removed {
    std::string path;
    ~Removed() { std::filesystem::remove_all(path); }
  };
  std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                        "/zem-fuzz-" + name + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  static const Removed dir{pattern};
  plat::set_program_dir(pattern);
  return pattern;
}

inline void PutFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input cut at NUL bytes into at most `count` fields; the last one keeps any further NULs.
inline std::vector<std::string> Fields(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> fields;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (fields.size() + 1 < count) {
    size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) break;
    fields.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  fields.emplace_back(rest);
  return fields;
}

// A headless screen whose message boxes are answered with their first way out (OK, Cancel),
// so that a reader's report ends and the reader returns. Call it from LLVMFuzzerInitialize:
// it shows one box, so that the fonts are loaded (once a process) before the runs are
// watched for leaks.
inline void HeadlessScreen() {
  static std::unique_ptr<plat::headless::HeadlessBackend> backend;
  if (backend) return;
  static std::FILE* events = std::fopen("/dev/null", "w");
  backend =
      std::make_unique<plat::headless::HeadlessBackend>(plat::headless::HeadlessConfig{}, events);
  backend->set_idle_handler([] {
    if (!plat::inspect::topmost_modal()) return;
    std::string why;
    if (!plat::inspect::press("OK", why) && !plat::inspect::press("Cancel", why)) std::abort();
  });
  plat::set_backend(backend.get());
  plat::ui_initialize();
  MessageBox(HWND(), "Fonts", "Fuzz", MB_OK);
}

// Fails the run: the fuzzer keeps the input that broke a rule.
#define FUZZ_CHECK(cond)                                                      \
  do {                                                                        \
    if (!(cond)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

}  // namespace fuzz
