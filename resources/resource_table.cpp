// Every resource of the program, found by name by LoadMenu, DialogBox and LoadIcon.

#include "resources/resources.h"

namespace {
const MenuTemplate Menus[] = {TypingMenu};
const DialogTemplate Dialogs[] = {SummaryDialog,  AboutDialog,           UserNewDialog,
                                  UserOpenDialog, UserUpdateDialog,      UserDeleteDialog,
                                  PrintDialog,    HallOfFameEntryDialog, HallOfFameDisplayDialog};
const IconTemplate Icons[] = {TypingIcon};
}  // namespace

const ResourceTable ProgramResources = {
    Menus, sizeof Menus / sizeof Menus[0], Dialogs, sizeof Dialogs / sizeof Dialogs[0],
    Icons, sizeof Icons / sizeof Icons[0],
};
