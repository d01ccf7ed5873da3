// access_options.cpp: choosing a colour scheme writes its six colours as the user's, as the
// colours window's Save would, and the scheme itself; Speak switches speech on and off.
#include "shell/access_options.h"

#include <algorithm>

#include "app/activity.h"
#include "app/speech.h"
#include "display/colors_window.h"
#include "settings/color_schemes.h"
#include "settings/settings_file.h"

namespace {

void SetDesktopGrayText() {
  const int16_t element = COLOR_GRAYTEXT;
  SetSysColors(1, &element, &CurrentScheme().grayText);
}

}  // namespace

void ApplyAccessChecks() {
  ReadUserAccess();
  SetGroupCheck(IdSchemeClassic, User.UserScheme, SchemeCount, true);
  SetItemCheck(IdSpeak, Speech.on == 1);
  SetDesktopGrayText();
}

void ClearAccessChecks() {
  SetGroupCheck(IdSchemeClassic, User.UserScheme, SchemeCount, false);
  SetItemCheck(IdSpeak, false);
  User.UserScheme = SchemeClassic;
  Speech.on = 0;
  SetDesktopGrayText();
}

// Chosen again, the scheme's colours replace the ones picked in the colours window since.
void OnColorScheme(int16_t scheme) {
  SetGroupCheck(IdSchemeClassic, User.UserScheme, SchemeCount, false);
  SetGroupCheck(IdSchemeClassic, scheme, SchemeCount, true);
  User.UserScheme = scheme;
  const int16_t* colors = ColorSchemes[scheme].userColors;
  std::copy(colors, colors + UserColorCount, User.UserColors);
  SetDesktopGrayText();
  RefreshColorsWindow();
  RepaintView();
  WriteUserScheme();
}

void OnToggleSpeak(int16_t) {
  Speech.on = Speech.on == 1 ? 0 : 1;
  SetItemCheck(IdSpeak, Speech.on == 1);
  WriteUserAccess();
}
