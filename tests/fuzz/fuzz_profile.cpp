// The private profiles: the input is a profile file, then (each after a NUL) a section, a
// key and a value to write, and a section and a key to look at. A write that succeeds reads
// back as written, leaves the other key as it was, and made no change the same write again
// would undo or repeat; nothing but the file is left in its directory.
#include <dirent.h>

#include <cstring>

#include "platform/win16.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int16_t kBufferSize = 4096;

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  std::string x = Trimmed(a), y = Trimmed(b);
  return x.size() == y.size() && ::strncasecmp(x.c_str(), y.c_str(), x.size()) == 0;
}

std::string Read(const char* section, const char* key) {
  char buffer[kBufferSize];
  GetPrivateProfileString(section, key, "\x01missing", buffer, kBufferSize, "fuzz.ini");
  return buffer;
}

int EntriesIn(const std::string& dir) {
  int n = 0;
  DIR* d = ::opendir(dir.c_str());
  while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
  ::closedir(d);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::ProgramDir("profile");
  static const std::string file = dir + "/fuzz.ini";
  std::vector<std::string> f = fuzz::Fields(data, size, 7);  // anything after the sixth is unused
  f.resize(7);
  fuzz::PutFile(file, f[0]);
  const std::string& section = f[1];
  const char* key = f.size() > 2 && !f[2].empty() ? f[2].c_str() : nullptr;
  const char* value = !f[3].empty() ? f[3].c_str() : nullptr;
  const std::string& other_section = f[4];
  const std::string& other_key = f[5];

  const std::string other_before = Read(other_section.c_str(), other_key.c_str());
  const BOOL written = WritePrivateProfileString(section.c_str(), key, value, "fuzz.ini");
  FUZZ_CHECK(EntriesIn(dir) == 1);
  if (!written) return 0;

  const bool same_section = SameName(section, other_section);
  if (key && value && Trimmed(f[3]).size() < size_t(kBufferSize)) {
    FUZZ_CHECK(Read(section.c_str(), key) == Trimmed(f[3]));
  } else if (key) {
    FUZZ_CHECK(Read(section.c_str(), key) == "\x01missing");
  }
  const bool touched = same_section && (!key || SameName(key, other_key));
  if (!touched) FUZZ_CHECK(Read(other_section.c_str(), other_key.c_str()) == other_before);

  const std::string once = fuzz::ReadFile(file);
  FUZZ_CHECK(WritePrivateProfileString(section.c_str(), key, value, "fuzz.ini"));
  FUZZ_CHECK(fuzz::ReadFile(file) == once);
  return 0;
}
