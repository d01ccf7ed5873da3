// The picture library's one export: the table of its bitmaps, each the image of a 16-colour
// BMP file, stored under capital names (the loader matches them without regard to case).
// Everything here is constant data: the library runs no code of its own.

#include "platform/win16.h"

namespace {
const BYTE LogoBits[] = {
#include "LogoBMP.inc"
};
const BYTE GameBits[] = {
#include "GameBMP.inc"
};
const BitmapResource Bitmaps[] = {
    {"LOGOBMP", LogoBits, sizeof LogoBits},
    {"GAMEBMP", GameBits, sizeof GameBits},
};
}  // namespace

extern "C" __attribute__((visibility("default")))
const ModuleResourceTable zem_module_resources = {Bitmaps, 2};
