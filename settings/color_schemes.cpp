// color_schemes.cpp: the three schemes. High Contrast keeps every text at 7:1 or more against
// what it is drawn on; Colour-Blind Safe keeps text at 4.5:1 and every two things that must be
// told apart at 3:1 in luminance, so that no eye needs their hue.
#include "settings/color_schemes.h"

#include "draw/draw.h"

const ColorScheme ColorSchemes[SchemeCount] = {
    // Classic: the six colours of a new user, the game's and the chart's own colours; its
    // bars are the user's data and frame colours, without numbers.
    {{ColorGreen, ColorYellow, ColorBlack, ColorCyan, ColorWhite, ColorBlack},
     false,
     {},
     {ColorDarkMagenta, ColorBlack, ColorDarkBlue, ColorRed, ColorDarkGreen, ColorDarkBlue,
      ColorYellow, ColorDarkYellow},
     false,
     ColorDarkMagenta,
     ColorBlack,
     ColorBlack,
     ColorLightGray,
     RGB(128, 128, 128)},
    // High Contrast: white and yellow on black.
    {{ColorWhite, ColorYellow, ColorBlack, ColorWhite, ColorYellow, ColorBlack},
     true,
     {ColorYellow, ColorBlue, ColorBlack, ColorWhite},
     {ColorBlack, ColorWhite, ColorYellow, ColorCyan, ColorWhite, ColorDarkBlue, ColorYellow,
      ColorDarkYellow},
     true,
     ColorDarkBlue,
     ColorBlack,
     ColorBlack,
     ColorLightGray,
     RGB(100, 100, 100)},
    // Colour-Blind Safe: white and yellow on dark blue; greys where parts must differ.
    {{ColorWhite, ColorYellow, ColorDarkBlue, ColorWhite, ColorYellow, ColorDarkBlue},
     true,
     {ColorWhite, ColorDarkGray, ColorBlack, ColorBlack},
     {ColorBlack, ColorWhite, ColorYellow, ColorDarkGray, ColorWhite, ColorDarkBlue, ColorYellow,
      ColorDarkYellow},
     true,
     ColorDarkBlue,
     ColorBlack,
     ColorBlack,
     ColorLightGray,
     RGB(100, 100, 100)},
};
