// scramble_key.h: the byte every byte of zembrapp.dat is XORed with.
//
// The lesson data builder (tools/make_lesson_data.cpp) scrambles with it and the reader
// (lessons/lesson_data.cpp) unscrambles with it, so both take it from here.
#pragma once

#include <cstdint>

constexpr uint8_t ScrambleKey = 0xA7;
