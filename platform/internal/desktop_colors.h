// The colours of the old desktop that the window frames and the controls both paint in, so
// that a frame and the dialog inside it always match.
#pragma once

#include "platform/win16.h"

namespace plat::desktop {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);       // buttons, frames, dialog backgrounds
constexpr COLORREF kShadow = RGB(128, 128, 128);     // the dark edge of a raised face
constexpr COLORREF kHighlight = kWhite;              // the lit edge of a raised face
constexpr COLORREF kActiveCaption = RGB(0, 0, 128);  // an active caption, a selection

}  // namespace plat::desktop
