// wsprintf: the old rules for 16- and 32-bit integers, flags, widths, and the output limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win16.h"

namespace {

// Formats through wsprintf and checks on every call that the count returned is the length of the
// text without its NUL. The buffer is larger than the 1024 characters wsprintf may write.
std::string fmt(const char* format, auto... args) {
  char out[1100];
  int16_t n = wsprintf(out, format, args...);
  EXPECT_EQ(n, static_cast<int16_t>(std::strlen(out))) << format;
  return out;
}

TEST(Format, ConversionsFlagsAndWidths) {
  EXPECT_EQ(fmt("USER(%i)", 42), "USER(42)");
  EXPECT_EQ(fmt("(%i,%i,%i,%i,%i)", 0, 20, -20, 570, 460), "(0,20,-20,570,460)");
  EXPECT_EQ(fmt("(%ld,%i)", LONG(875000), 1994), "(875000,1994)");
  EXPECT_EQ(fmt("%ld", LONG(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(fmt("%lu %lx %lX", DWORD(4000000000u), DWORD(0xBEEF1234u), DWORD(0xABCDEFu)),
            "4000000000 beef1234 ABCDEF");
  EXPECT_EQ(fmt("Lesson %2i|Test %2i", 5, 12), "Lesson  5|Test 12");
  EXPECT_EQ(fmt("[%-4d][%04d][%04i][%.3d][%5.3d]", 7, 7, -7, 7, -7),
            "[7   ][0007][-007][007][ -007]");
  EXPECT_EQ(fmt("%#x %#04X", 255, 10), "0xff 0X0A");
  EXPECT_EQ(fmt("%c%c|%3c|%-3c|", 'o', 'k', 'x', 'y'), "ok|  x|y  |");
  EXPECT_EQ(fmt("%s%s%s", "a typing speed of ", "42", " words per minute"),
            "a typing speed of 42 words per minute");
  EXPECT_EQ(fmt("[%5s][%-5s][%.2s][%s]", "ab", "ab", "abcdef", static_cast<const char*>(nullptr)),
            "[   ab][ab   ][ab][(null)]");
  EXPECT_EQ(fmt("%i%%", 20), "20%");
  EXPECT_EQ(fmt("#%i (%u) in %s", 500, 2, "OpenDatFile"), "#500 (2) in OpenDatFile");
}

TEST(Format, IntegersWithoutLAreSixteenBits) {
  EXPECT_EQ(fmt("%i", 70000), "4464");    // 70000 - 65536
  EXPECT_EQ(fmt("%d", 40000), "-25536");  // above 32767 is negative
  EXPECT_EQ(fmt("%u", -1), "65535");
  // Only the low 16 bits are kept, so the leading 1 of 0x12345 goes. With an l, as in the next
  // line, the whole value is printed.
  EXPECT_EQ(fmt("%x", 0x12345), "2345");
  EXPECT_EQ(fmt("%li", 70000), "70000");
}

TEST(Format, OutputStopsAt1024CharactersWithTheNul) {
  std::string big(2000, 'z');
  char out[1100];
  EXPECT_EQ(wsprintf(out, "%s", big.c_str()), 1023);
  EXPECT_EQ(std::strlen(out), 1023u);
  // The padding alone fills the output, so the digit never appears and all 1023 characters are
  // spaces. Aligned to the left below, the digit comes first and the bar is what gets cut.
  EXPECT_EQ(wsprintf(out, "%99999d", 1), 1023);
  EXPECT_EQ(std::string(out).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(wsprintf(out, "%-99999d|", 1), 1023);
  EXPECT_EQ(out[0], '1');
  EXPECT_EQ(wsprintf(out, "100%"), 3) << "a lone % at the end is dropped";
}

}  // namespace
