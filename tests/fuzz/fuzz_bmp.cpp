// The BMP decoder of the picture library's bitmaps: any bytes are refused or give a whole
// picture.
#include "platform/sys/bmp.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::DecodedBitmap picture;
  if (!plat::decode_bmp(data, size, picture)) return 0;
  FUZZ_CHECK(picture.width > 0 && picture.height > 0);
  FUZZ_CHECK(picture.pixels.size() == size_t(picture.width) * size_t(picture.height));
  for (uint32_t p : picture.pixels) FUZZ_CHECK(p <= 0xFFFFFF);
  return 0;
}
