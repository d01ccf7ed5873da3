// color_schemes.h: the colour schemes of Options > Color Scheme. Choosing one writes its six
// colours as the user's, as the colours window would; everything the six colours do not
// cover (the statistics bars, the game, the chart, the keyboard, grayed text) is drawn in the
// colours of the scheme the user chose last (User.UserScheme).
#pragma once

#include "platform/win16.h"
#include "settings/user_record.h"

enum ColorSchemeId : int16_t {
  SchemeClassic = 0,  // the program's own colours
  SchemeHighContrast = 1,
  SchemeColorBlindSafe = 2,
};
constexpr int16_t SchemeCount = 3;

// A bar in two parts, each with the colour of a number written over it.
struct BarColors {
  int16_t filled, rest;
  int16_t filledInk, restInk;
};

struct GameColors {
  int16_t strip;  // lanes, bonus and score boxes
  int16_t ink;    // lane words, the bonus word, the score
  int16_t hitInk;
  int16_t typedInk, untypedInk;  // the locked word, typed and still to type
  int16_t backdrop;              // the scene without its picture
  int16_t frameLight, frameDark;
};

struct ColorScheme {
  int16_t userColors[UserColorCount];  // in role order, as the COLORS key
  // Errors and figures shown by shape as well: wrong input cells underlined, the strip's
  // bars in the scheme's colours with their numbers inside.
  bool showsShapes;
  BarColors statsBar;
  GameColors game;
  // The lanes, bonus and score boxes painted in the strip colour over the picture, whose
  // own strips are the classic colour.
  bool coversPicture;
  int16_t chartBar, chartInk;  // on the progress window's light grey
  int16_t keyLabel, keyFace;
  COLORREF grayText;  // menus' and controls' grayed text, on the desktop's grey
};

extern const ColorScheme ColorSchemes[SchemeCount];

// The open user's scheme; Classic with no user open. Inline: the keyboard and the typing
// window ask for it at every keystroke.
inline const ColorScheme& CurrentScheme() { return ColorSchemes[User.UserScheme]; }
