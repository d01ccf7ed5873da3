// The program's resources as data tables: each template file defines one of these, and
// resource_table.cpp lists them all in ProgramResources.
#pragma once

#include "platform/win16.h"

extern const MenuTemplate TypingMenu;
// Options > Layout's item of the desktop's own layout, before the layout's name is added.
constexpr char DesktopLayoutText[] = "&Desktop";
extern const IconTemplate TypingIcon;
extern const DialogTemplate SummaryDialog;
extern const DialogTemplate AboutDialog;
extern const DialogTemplate UserNewDialog;
extern const DialogTemplate UserOpenDialog;
extern const DialogTemplate UserUpdateDialog;
extern const DialogTemplate UserDeleteDialog;
extern const DialogTemplate PrintDialog;
extern const DialogTemplate HallOfFameEntryDialog;
extern const DialogTemplate HallOfFameDisplayDialog;
