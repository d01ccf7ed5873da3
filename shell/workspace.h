// The workspace of the open user and the Options menu: what opening and closing a user's
// workspace sets up and takes down, the workspace windows as the idle and lesson
// activities show them, and the handlers every view and activity registers with the mode
// control at start-up.
#pragma once

#include "platform/win16.h"

// The handlers of every view and activity, and what the menu states read, given to the
// mode control; before the first window is made.
void RegisterModeHandlers();

// The menu bar with no user open (the items numbered) and with one open (the items titled
// for the user's level).
void SetNoUserMenus();
void SetUserMenus();
void ApplyOptionChecks();
void ClearOptionChecks();

// The user record has just been read.
void OpenWorkspace();
void CloseWorkspace();

// ---- Commands ----------------------------------------------------------------------------

void RegisterMenuCommands();
void OnToggleStats(int16_t arg);
void OnToggleKeyboard(int16_t arg);
void OnTextSize(int16_t size);
void OnToggleSound(int16_t arg);
void OnFrustration(int16_t index);
void OnInactivity(int16_t index);
