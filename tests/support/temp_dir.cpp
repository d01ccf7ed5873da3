/*
 * Ties a uniquely named directory to the lifetime of an object.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

std::string MakeTempDir(const std::string& name) {
  std::string pattern = "/tmp/zem-" + name + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make " + pattern);
  return buffer.data();
}

}  // namespace

TempDir::TempDir(const std::string& name) : path(MakeTempDir(name)) {}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(path, ignored);
}

}  // namespace testsupport
