// weak_keys_drill.h: Lessons > Weak Keys Drill: a drill on the keys the user's grand total
// shows as weakest, made from the level's own words and typed as a lesson.
#pragma once

#include "platform/win16.h"

// Registers the command of the Lessons menu's drill item.
void RegisterDrillCommand();
void OnWeakKeysDrill(int16_t arg);
