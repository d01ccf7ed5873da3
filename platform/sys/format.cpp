// wsprintf and wvsprintf with the old formatting rules: integers are 16 bits unless the l
// prefix says 32, and the output stops at 1024 characters, the NUL included.
#include <cstdarg>
#include <cstring>

#include "platform/win16.h"

namespace {

constexpr int kMaxOutput = WsprintfSize;

class Output {
 public:
  explicit Output(char* out) : out_(out) {}
  void put(char c) {
    if (count_ < kMaxOutput - 1) out_[count_++] = c;
  }
  void repeat(char c, int n) {
    for (int i = 0; i < n; ++i) put(c);
  }
  int16_t finish() {
    out_[count_] = '\0';
    return static_cast<int16_t>(count_);
  }

 private:
  char* out_;
  int count_ = 0;
};

struct Conversion {
  bool left = false;  // '-'
  bool zero = false;  // '0'
  bool alt = false;   // '#': 0x before hexadecimal
  int width = 0;
  int precision = -1;  // -1: none
  bool is_long = false;
};

// Pads `body` (with its sign or prefix apart, so zeros go between them) to the width.
void emit(Output& o, const Conversion& s, const char* prefix, const char* body, int body_len) {
  int prefix_len = static_cast<int>(std::strlen(prefix));
  int pad = s.width - prefix_len - body_len;
  if (pad < 0) pad = 0;
  if (!s.left && !s.zero) o.repeat(' ', pad);
  for (const char* p = prefix; *p; ++p) o.put(*p);
  if (!s.left && s.zero) o.repeat('0', pad);
  for (int i = 0; i < body_len; ++i) o.put(body[i]);
  if (s.left) o.repeat(' ', pad);
}

void emit_number(Output& o, Conversion s, uint32_t magnitude, bool negative, unsigned base,
                 bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char buf[16];
  int n = 0;
  do {
    buf[n++] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  char body[48];
  int len = 0;
  int zeros = s.precision > n ? s.precision - n : 0;
  if (zeros > 32) zeros = 32;
  while (zeros-- > 0) body[len++] = '0';
  while (n > 0) body[len++] = buf[--n];
  if (s.precision >= 0) s.zero = false;  // a precision says how many zeros there are
  const char* prefix = negative ? "-" : (s.alt && base == 16) ? (upper ? "0X" : "0x") : "";
  emit(o, s, prefix, body, len);
}

// A width or precision; more than the output can hold is as good as the output's size.
int read_count(const char*& f) {
  int n = 0;
  for (; *f >= '0' && *f <= '9'; ++f) n = n < kMaxOutput ? n * 10 + (*f - '0') : kMaxOutput;
  return n;
}

}  // namespace

int16_t wvsprintf(LPSTR out, LPCSTR format, va_list args) {
  if (!out) return 0;
  Output o(out);
  if (!format) return o.finish();
  for (const char* f = format; *f; ++f) {
    if (*f != '%') {
      o.put(*f);
      continue;
    }
    ++f;
    Conversion s;
    for (;; ++f) {
      if (*f == '-') s.left = true;
      else if (*f == '0') s.zero = true;
      else if (*f == '#') s.alt = true;
      else break;
    }
    s.width = read_count(f);
    if (*f == '.') s.precision = read_count(++f);
    if (*f == 'l' || *f == 'L') {
      s.is_long = true;
      ++f;
    }
    if (s.left) s.zero = false;
    switch (*f) {
      case 'd':
      case 'i': {
        int v = va_arg(args, int);
        int32_t n = s.is_long ? static_cast<int32_t>(v) : static_cast<int16_t>(v);
        bool negative = n < 0;
        uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
        emit_number(o, s, magnitude, negative, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        unsigned v = va_arg(args, unsigned);
        uint32_t n = s.is_long ? static_cast<uint32_t>(v) : static_cast<uint16_t>(v);
        emit_number(o, s, n, false, *f == 'u' ? 10 : 16, *f == 'X');
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(args, int));
        s.zero = false;
        emit(o, s, "", &c, 1);
        break;
      }
      case 's': {
        const char* str = va_arg(args, const char*);
        if (!str) str = "(null)";
        int len = static_cast<int>(s.precision >= 0 ? strnlen(str, static_cast<size_t>(s.precision))
                                                    : std::strlen(str));
        if (len > kMaxOutput) len = kMaxOutput;
        s.zero = false;
        emit(o, s, "", str, len);
        break;
      }
      case '\0':  // a lone % at the end
        return o.finish();
      default:  // %% and any character that is no conversion stand for themselves
        o.put(*f);
    }
  }
  return o.finish();
}

int16_t wsprintf(LPSTR out, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int16_t n = wvsprintf(out, format, args);
  va_end(args);
  return n;
}
