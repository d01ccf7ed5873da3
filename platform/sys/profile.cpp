// Profiles: the private-profile (INI) files and the platform profile win.ini.
//
// A file is read afresh by every call and changed by rewriting it whole: the new text goes
// to a scratch file beside the old one, which is then renamed over it, so that a crash or a
// full disk leaves either the old file or the new one, never half of one. Everything a change
// does not touch (other sections, comments, blank lines, the order, the case of names, each
// line's own ending) is kept byte for byte. A profile that is a symbolic link is written
// where the link points.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"
#include "platform/internal/text.h"
#include "platform/sys/printer.h"

namespace plat {
namespace {

constexpr const char* kPlatformProfile = "win.ini";
bool g_system_printer_fallback = false;

struct Line {
  enum class Kind { Other, Section, Key } kind = Kind::Other;
  std::string text;   // as in the file, without its line ending
  std::string eol;    // the line's own ending: "\n", "\r\n", or what the file's last line had
  std::string name;   // the section or key name, trimmed
  std::string value;  // a key's value, trimmed
};

struct Profile {
  std::vector<Line> lines;
  std::string eol = "\n";  // the file's own line ending, used for lines added to it
};

std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

Line classify(std::string text, std::string eol = {}) {
  Line line;
  std::string_view t = trim(text);
  if (!t.empty() && t.front() == '[') {
    size_t close = t.find(']');
    line.kind = Line::Kind::Section;
    line.name = trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
  } else if (!t.empty() && t.front() != ';') {
    size_t eq = t.find('=');
    if (eq != std::string_view::npos) {
      line.kind = Line::Kind::Key;
      line.name = trim(t.substr(0, eq));
      line.value = trim(t.substr(eq + 1));
    }
  }
  line.text = std::move(text);
  line.eol = std::move(eol);
  return line;
}

// The directory of a path.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Where a write of the profile goes: through symbolic links to the file they name, so that
// the link stays and its target is the file changed.
std::string write_target(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : directory_of(path) + "/" + target;
  }
  return path;
}

// Removes the scratch files a killed run may have left, once a process: the first time the
// profile is touched. One copy of the program runs at a time, so a scratch file found before
// this process wrote one is what a killed run left behind.
void remove_stale_scratch_once(const std::string& path) {
  static std::set<std::string> checked;
  if (checked.insert(path).second) remove_stale_scratch(write_target(path));
}

// False when the file cannot be read, with errno saying why; a missing file reads as empty.
bool load(const std::string& path, Profile& p) {
  remove_stale_scratch_once(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat st;
  std::string text;
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    ok = false;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  char chunk[4096];
  while (ok) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) return false;
  size_t first_nl = text.find('\n');
  if (first_nl != std::string::npos && first_nl > 0 && text[first_nl - 1] == '\r') p.eol = "\r\n";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    size_t cut = end > pos && text[end - 1] == '\r' ? end - 1 : end;
    size_t next = nl == std::string::npos ? text.size() : nl + 1;
    p.lines.push_back(classify(text.substr(pos, cut - pos), text.substr(cut, next - cut)));
    pos = next;
  }
  return true;
}

// How a line ends when written. A line read keeps its own ending; a line added (or the
// file's last line, which may have none) takes the file's. A text that ends in a carriage
// return is followed by a full CR LF, as a reader takes one CR before the LF as the ending.
std::string_view line_ending(const Line& l, const Profile& p) {
  if (!l.text.empty() && l.text.back() == '\r') return "\r\n";
  if (!l.eol.empty() && l.eol.back() == '\n') return l.eol;
  return p.eol;
}

// Replaces the file with the profile's text, keeping its permissions. False with errno
// saying why.
bool store(const std::string& path, const Profile& p) {
  std::string text;
  for (const Line& l : p.lines) (text += l.text) += line_ending(l, p);
  struct stat st;
  return replace_file(path, text, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
}

// Index of the first line of the first section named `section` (its header), or npos.
size_t find_section(const Profile& p, std::string_view section, size_t from = 0) {
  for (size_t i = from; i < p.lines.size(); ++i)
    if (p.lines[i].kind == Line::Kind::Section && equal_ci(p.lines[i].name, section)) return i;
  return std::string::npos;
}

// One past the last line of the section whose header is at `header`.
size_t section_end(const Profile& p, size_t header) {
  size_t i = header + 1;
  while (i < p.lines.size() && p.lines[i].kind != Line::Kind::Section) ++i;
  return i;
}

size_t find_key(const Profile& p, size_t header, std::string_view key) {
  size_t end = section_end(p, header);
  for (size_t i = header + 1; i < end; ++i)
    if (p.lines[i].kind == Line::Kind::Key && equal_ci(p.lines[i].name, key)) return i;
  return std::string::npos;
}

// Copies `text` into a buffer of `size` characters, the NUL counted; the characters copied.
int16_t copy_out(std::string_view text, LPSTR buffer, int16_t size) {
  if (!buffer || size <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

// Every key name of the section, each ended by a NUL, the list by one more.
int16_t copy_key_names(const Profile& p, size_t header, LPSTR buffer, int16_t size) {
  if (!buffer || size <= 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  size_t room = static_cast<size_t>(size) - 1;  // the list's final NUL always fits
  size_t used = 0;
  size_t end = section_end(p, header);
  for (size_t i = header + 1; i < end && used < room; ++i) {
    if (p.lines[i].kind != Line::Kind::Key) continue;
    size_t n = std::min(p.lines[i].name.size(), room - used - 1);
    std::memcpy(buffer + used, p.lines[i].name.data(), n);
    used += n;
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  return static_cast<int16_t>(used > 0 ? used - 1 : 0);
}

// Names that would change the structure of the file cannot be written into it: a section
// name that ends its header early, a key that reads as a header or a comment once its
// blanks are trimmed, a line break anywhere. A value may hold a lone carriage return.
bool writable(LPCSTR section, LPCSTR key, LPCSTR value) {
  auto has_any = [](LPCSTR s, const char* bad) { return s && std::strpbrk(s, bad) != nullptr; };
  if (!*section || has_any(section, "]\r\n")) return false;
  if (key) {
    std::string_view name = trim(key);
    if (name.empty() || has_any(key, "=\r\n") || name.front() == '[' || name.front() == ';')
      return false;
  }
  return !has_any(value, "\n");
}

// A bare file name is the old system's: it lives in the system folder, here the program's.
bool profile_path(LPCSTR fileName, std::string& path) {
  if (!fileName || !*fileName) return false;
  if (!std::strpbrk(fileName, "\\/:")) {
    path = program_file(fileName);
    return true;
  }
  return real_path(fileName, path);
}

// Changes to one profile gathered in memory and written in one rewrite.
struct Batch {
  bool open = false;
  std::string path;  // where the profile is written (a link followed)
  Profile profile;
  int error = 0;  // why the profile could not be read, or 0
  bool changed = false;
};
Batch g_batch;

// Whether changes to the profile at `path` (a link or not) go to the batch.
bool in_batch(const std::string& path) {
  return g_batch.open && write_target(path) == g_batch.path;
}

int16_t read_profile(const std::string& path, LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                     LPSTR buffer, int16_t size) {
  Profile loaded;
  const bool batched = in_batch(path) && !g_batch.error;
  const Profile& p = batched ? g_batch.profile : loaded;
  if (section && (batched || load(path, loaded))) {
    size_t header = find_section(p, trim(section));
    if (header != std::string::npos) {
      if (!key) return copy_key_names(p, header, buffer, size);
      size_t at = find_key(p, header, trim(key));
      if (at != std::string::npos) return copy_out(p.lines[at].value, buffer, size);
    }
  }
  return copy_out(defaultValue ? defaultValue : "", buffer, size);
}

void remove_lines(Profile& p, size_t from, size_t to) {
  p.lines.erase(p.lines.begin() + static_cast<ptrdiff_t>(from),
                p.lines.begin() + static_cast<ptrdiff_t>(to));
}

// Removes every section of the name: a second copy must not come to light when the first goes.
bool delete_section(Profile& p, std::string_view section) {
  bool changed = false;
  for (size_t h = find_section(p, section); h != std::string::npos;
       h = find_section(p, section, h)) {
    remove_lines(p, h, section_end(p, h));
    changed = true;
  }
  return changed;
}

bool delete_key(Profile& p, std::string_view section, std::string_view key) {
  bool changed = false;
  for (size_t h = find_section(p, section); h != std::string::npos;
       h = find_section(p, section, h + 1)) {
    for (size_t at = find_key(p, h, key); at != std::string::npos; at = find_key(p, h, key)) {
      remove_lines(p, at, at + 1);
      changed = true;
    }
  }
  return changed;
}

void set_key(Profile& p, std::string_view section, std::string_view key, std::string_view value) {
  size_t header = find_section(p, section);
  if (header == std::string::npos) {
    p.lines.push_back(classify("[" + std::string(section) + "]"));
    header = p.lines.size() - 1;
  }
  size_t at = find_key(p, header, key);
  if (at != std::string::npos) {  // in place, under the name as the file spells it
    Line& l = p.lines[at];
    l = classify(l.text.substr(0, l.text.find('=') + 1) + std::string(value), l.eol);
    return;
  }
  // After the section's last line that is not blank, so that a blank line before the next
  // section stays where it was.
  size_t end = section_end(p, header);
  while (end > header + 1 && trim(p.lines[end - 1].text).empty()) --end;
  p.lines.insert(p.lines.begin() + static_cast<ptrdiff_t>(end),
                 classify(std::string(key) + "=" + std::string(value)));
}

// Makes one change; whether it changed anything.
bool apply(Profile& p, LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string_view sec = trim(section);
  if (!key) return delete_section(p, sec);
  if (!value) return delete_key(p, sec, trim(key));
  set_key(p, sec, trim(key), value);
  return true;
}

// FALSE with errno saying why.
BOOL write_profile(const std::string& link, LPCSTR section, LPCSTR key, LPCSTR value) {
  if (!section) return key || value ? FALSE : TRUE;  // all null: flush, and nothing is cached
  if (!writable(section, key, value)) {
    errno = EINVAL;
    return FALSE;
  }
  const std::string path = write_target(link);
  if (in_batch(path)) {
    if (!g_batch.error && apply(g_batch.profile, section, key, value)) g_batch.changed = true;
    return TRUE;
  }
  Profile p;
  if (!load(path, p)) return FALSE;
  if (!apply(p, section, key, value)) return TRUE;
  return store(path, p) ? TRUE : FALSE;
}

}  // namespace

void set_system_printer_fallback(bool on) { g_system_printer_fallback = on; }

}  // namespace plat

using namespace plat;

int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                int16_t size, LPCSTR fileName) {
  std::string path;
  if (!profile_path(fileName, path))
    return copy_out(defaultValue ? defaultValue : "", buffer, size);
  return read_profile(path, section, key, defaultValue, buffer, size);
}

void BeginPrivateProfileBatch(LPCSTR fileName) {
  std::string path;
  g_batch = Batch{};
  if (!profile_path(fileName, path)) return;
  g_batch.open = true;
  g_batch.path = write_target(path);
  if (!load(g_batch.path, g_batch.profile)) g_batch.error = errno;
}

BOOL EndPrivateProfileBatch() {
  Batch batch = std::move(g_batch);
  g_batch = Batch{};
  if (batch.error) {
    errno = batch.error;
    return FALSE;
  }
  return !batch.changed || store(batch.path, batch.profile) ? TRUE : FALSE;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  std::string path;
  if (!profile_path(fileName, path)) {
    errno = ENOENT;
    return FALSE;
  }
  return write_profile(path, section, key, value);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR fileName) {
  constexpr const char* kMissing = "\x01";
  char text[32];
  GetPrivateProfileString(section, key, kMissing, text, sizeof text, fileName);
  if (std::strcmp(text, kMissing) == 0) return static_cast<UINT>(defaultValue);
  // The leading number of the value; a value that does not start with one is 0.
  return static_cast<UINT>(std::strtol(text, nullptr, 10));
}

int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                         int16_t size) {
  std::string path = program_file(kPlatformProfile);
  bool printer_entry = section && key && equal_ci(section, "windows") && equal_ci(key, "device");
  if (printer_entry && g_system_printer_fallback) {
    char probe[2];
    if (read_profile(path, section, key, "", probe, sizeof probe) == 0) {
      std::string entry = print::system_default_printer();
      return copy_out(entry.empty() ? print::kFilePrinterEntry : entry, buffer, size);
    }
  }
  return read_profile(path, section, key, defaultValue, buffer, size);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return write_profile(program_file(kPlatformProfile), section, key, value);
}
