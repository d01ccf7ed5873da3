// The control ids of the About dialog "AboutDlg".
#pragma once

#include <cstdint>

constexpr int16_t AboutTitle = 1901;
constexpr int16_t AboutVersion = 1903;
constexpr int16_t AboutOk = 1905;
