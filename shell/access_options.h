// access_options.h: Options > Color Scheme and Options > Speak.
#pragma once

#include "platform/win16.h"

// The scheme's and Speak's check marks and the desktop's grayed text, after the user's
// ACCESS key is read; their clearing, back to the classic scheme without speech, when the
// user closes.
void ApplyAccessChecks();
void ClearAccessChecks();

void OnColorScheme(int16_t scheme);  // IdSchemeClassic + ColorSchemeId
void OnToggleSpeak(int16_t);
