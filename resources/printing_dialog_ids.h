// The control ids of the "Printing" dialog "PrintDlgBox".
#pragma once

#include "platform/win16.h"

constexpr int16_t PrintingMessage = -1;  // "Printing your report now..."
constexpr int16_t PrintingCancel = 2;
