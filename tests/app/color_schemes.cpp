// The colour schemes as a person sees them: the WCAG contrast of every text and the
// background it is drawn on, and of the two parts of every bar, for each scheme; and, for
// Colour-Blind Safe, the same pairs after a simulation of each kind of colour blindness.

#include "settings/color_schemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "platform/internal/desktop_colors.h"

namespace {

using Linear = std::array<double, 3>;

Linear LinearOf(COLORREF c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return {channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c))};
}

double Luminance(const Linear& l) { return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]; }

double Contrast(const Linear& a, const Linear& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Dichromacy simulated on linear RGB: Machado, Oliveira and Fernandes (2009), severity 1.0.
using Matrix = std::array<Linear, 3>;
struct Deficiency {
  const char* name;
  Matrix m;
};
constexpr Deficiency Deficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

Linear Simulate(const Matrix& m, const Linear& l) {
  Linear out{};
  for (int i = 0; i < 3; ++i) {
    const double v = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    out[i] = std::clamp(v, 0.0, 1.0);
  }
  return out;
}

// A pair of colours a person must tell apart: a text and what it is drawn on, or the two
// parts of a bar.
struct Pair {
  std::string what;
  COLORREF a, b;
  bool text;
};

COLORREF Rgb(int16_t index) { return ColorTable[index]; }

// Every pair the program draws in the scheme, from the scheme's own table and the fixed
// colours of the windows around it.
std::vector<Pair> PairsOf(const ColorScheme& s) {
  const int16_t* u = s.userColors;
  const GameColors& g = s.game;
  std::vector<Pair> pairs = {
      {"typing text", Rgb(u[RoleTypingText]), Rgb(u[RoleTypingBackground]), true},
      {"input text and cursor", Rgb(u[RoleInputText]), Rgb(u[RoleTypingBackground]), true},
      {"statistics labels", Rgb(u[RoleStatsFrame]), Rgb(u[RoleStatsBackground]), true},
      {"statistics values", Rgb(u[RoleStatsData]), Rgb(u[RoleStatsBackground]), true},
      {"lesson title band", Rgb(ColorBlack), Rgb(ColorLightGray), true},
      {"keyboard labels", Rgb(s.keyLabel), Rgb(s.keyFace), true},
      {"game words", Rgb(g.ink), Rgb(g.strip), true},
      {"game hits", Rgb(g.hitInk), Rgb(g.strip), true},
      {"game typed part", Rgb(g.typedInk), Rgb(g.strip), true},
      {"game untyped part", Rgb(g.untypedInk), Rgb(g.strip), true},
      {"chart labels", Rgb(s.chartInk), Rgb(ColorLightGray), true},
      {"chart bars", Rgb(s.chartBar), Rgb(ColorLightGray), false},
      {"dialog text", plat::desktop::kBlack, plat::desktop::kFace, true},
      {"edit text", plat::desktop::kBlack, plat::desktop::kWhite, true},
      {"selected text", plat::desktop::kWhite, plat::desktop::kActiveCaption, true},
  };
  if (s.showsShapes) {
    const BarColors& b = s.statsBar;
    pairs.push_back({"statistics bar parts", Rgb(b.filled), Rgb(b.rest), false});
    pairs.push_back({"number on the filled part", Rgb(b.filledInk), Rgb(b.filled), true});
    pairs.push_back({"number on the rest", Rgb(b.restInk), Rgb(b.rest), true});
  } else {
    pairs.push_back({"statistics bar parts", Rgb(u[RoleStatsData]), Rgb(u[RoleStatsFrame]), false});
  }
  return pairs;
}

struct Threshold {
  int16_t scheme;
  double text;   // every text against its background
  double parts;  // the two parts of every bar
};

class SchemeContrast : public ::testing::TestWithParam<Threshold> {};

TEST_P(SchemeContrast, EveryPairReachesTheSchemesRatio) {
  const Threshold& t = GetParam();
  for (const Pair& p : PairsOf(ColorSchemes[t.scheme])) {
    EXPECT_GE(Contrast(LinearOf(p.a), LinearOf(p.b)), p.text ? t.text : t.parts) << p.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeContrast,
                         ::testing::Values(Threshold{SchemeHighContrast, 7.0, 3.0},
                                           Threshold{SchemeColorBlindSafe, 4.5, 3.0}));

// A dichromat tells every pair apart by lightness alone: 3:1 or more after the simulation.
TEST(ColorBlindSafe, EveryPairStaysApartForEachDeficiency) {
  for (const Deficiency& d : Deficiencies) {
    for (const Pair& p : PairsOf(ColorSchemes[SchemeColorBlindSafe])) {
      const double c = Contrast(Simulate(d.m, LinearOf(p.a)), Simulate(d.m, LinearOf(p.b)));
      EXPECT_GE(c, 3.0) << p.what << " under " << d.name;
    }
  }
}

// The simulation sees the weak places the classic colours are known for: the yellow and
// green of the statistics bars, and the game's words on its dark magenta strips.
TEST(ColorBlindSafe, TheSimulationFindsTheClassicWeakPlaces) {
  const Matrix& deutan = Deficiencies[1].m;
  const ColorScheme& classic = ColorSchemes[SchemeClassic];
  for (const Pair& p : PairsOf(classic)) {
    if (p.what != "statistics bar parts" && p.what != "game words") continue;
    EXPECT_LT(Contrast(Simulate(deutan, LinearOf(p.a)), Simulate(deutan, LinearOf(p.b))), 3.0)
        << p.what;
  }
}

// Grayed menu and control text is read on the desktop's grey and, highlighted in a menu, on
// the selection's dark blue; no grey reaches 3:1 on both (2.97:1 at best). It reaches 3:1
// on the grey it mostly stands on, and on the highlight and against the enabled black text
// beside it it is never less apart than the classic grayed text is from its grey.
TEST(GrayText, ReadableOnBothGroundsAndApartFromEnabledText) {
  const Linear face = LinearOf(plat::desktop::kFace);
  const double classic = Contrast(LinearOf(ColorSchemes[SchemeClassic].grayText), face);
  for (int16_t scheme : {SchemeHighContrast, SchemeColorBlindSafe}) {
    const Linear gray = LinearOf(ColorSchemes[scheme].grayText);
    EXPECT_GE(Contrast(gray, face), 3.0) << scheme;
    EXPECT_GT(Contrast(gray, LinearOf(plat::desktop::kActiveCaption)), classic) << scheme;
    EXPECT_GT(Contrast(gray, LinearOf(plat::desktop::kBlack)), classic) << scheme;
  }
}

}  // namespace
