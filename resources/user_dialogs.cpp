// The New, Open, Update and Delete User dialogs, in dialog units. Every control but the
// group boxes is a tab stop, in the order listed.

#include <array>

#include "resources/resources.h"
#include "resources/user_dialog_ids.h"

namespace {

// Data tables for the four dialogs through which a user is created, chosen, changed or removed.
// Each template ties a caption, place, size and font to an array of controls and the length of
// that array. The style constants are shared, so a change to one reaches every dialog that uses
// it. A control added to an array is counted by itself, but its place in the array also decides
// its place in the tab order.
constexpr DWORD DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
// Dialog units are derived from the dialog's font, so another size or face would rescale every
// coordinate below.
constexpr int16_t DialogPoints = 8;

constexpr DWORD Group = BS_GROUPBOX | WS_VISIBLE;
// ES_AUTOHSCROLL lets a name run past the width of the field; without it, input would stop at the
// border.
constexpr DWORD NameEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD Level = BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP;
// No CBS_SORT here: sorting compares text, which would put "100" before "20".
constexpr DWORD GoalList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;
// Sorted, so an entry's index need not be the order in which it was added.
constexpr DWORD UserList = GoalList | CBS_SORT;
constexpr DWORD DefaultButton = BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD Button = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;

// Where each control of the New and Update dialogs stands, in the order of UserFormItems.
struct ItemBox {
  int16_t x, y, cx, cy;
};
constexpr int16_t UserFormItemCount = 10;
using UserFormBoxes = std::array<ItemBox, UserFormItemCount>;

// The controls the New and Update dialogs share: the name, the level buttons, the goal list
// and the two push buttons, with ids from the dialog's own and the first button's text.
constexpr std::array<DialogItemTemplate, UserFormItemCount> UserFormItems(int16_t dialogId,
                                                                          LPCSTR okText,
                                                                          const UserFormBoxes& at) {
  const auto item = [&at](int16_t i, LPCSTR className, DWORD style, int16_t id, LPCSTR text) {
    return DialogItemTemplate{className, style, at[i].x, at[i].y, at[i].cx, at[i].cy, id, text};
  };
  return {{
      item(0, "BUTTON", Group, UserNameGroup, "User Name"),
      item(1, "EDIT", NameEdit, dialogId + 1, ""),
      item(2, "BUTTON", Group, dialogId + 2, "Experience Level"),
      item(3, "BUTTON", Level, dialogId + 3, "Beginner"),
      item(4, "BUTTON", Level, dialogId + 4, "Intermediate"),
      item(5, "BUTTON", Level, dialogId + 5, "Advanced"),
      item(6, "BUTTON", Group, UserGoalGroup, "WPM Goal"),
      item(7, "COMBOBOX", GoalList, dialogId + 8, ""),
      item(8, "BUTTON", DefaultButton, dialogId + 6, okText),
      item(9, "BUTTON", Button, dialogId + 7, "&Cancel"),
  }};
}

constexpr auto NewItems = UserFormItems(NewUserDlgId, "&Add",
                                        {{{8, 4, 128, 26},
                                          {12, 16, 119, 12},
                                          {35, 36, 72, 55},
                                          {42, 50, 61, 10},
                                          {42, 63, 61, 10},
                                          {42, 76, 61, 10},
                                          {41, 98, 55, 29},
                                          {45, 110, 48, 35},
                                          {24, 137, 40, 14},
                                          {78, 137, 40, 14}}});
// The ids the items take from the dialog's are the named ones.
static_assert(NewItems[1].id == NewUserName && NewItems[2].id == NewUserLevelGroup &&
              NewItems[3].id == NewUserBeginner && NewItems[4].id == NewUserIntermediate &&
              NewItems[5].id == NewUserAdvanced && NewItems[7].id == NewUserGoal &&
              NewItems[8].id == NewUserAdd && NewItems[9].id == NewUserCancel);

// The combo box height includes the dropped list, which is why 18 + 94 = 112 may exceed the
// dialog's height of 70.
const DialogItemTemplate OpenItems[] = {
    {"BUTTON", Group, 9, 6, 146, 28, UserNameGroup, "User Name"},
    {"COMBOBOX", UserList, 13, 18, 138, 94, OpenUserList, ""},
    {"BUTTON", DefaultButton, 36, 47, 40, 14, OpenUserOpen, "&Open"},
    {"BUTTON", Button, 85, 46, 40, 14, OpenUserCancel, "&Cancel"},
};

constexpr auto UpdateItems = UserFormItems(UpdateUserDlgId, "&Update",
                                           {{{10, 7, 151, 29},
                                             {16, 20, 140, 12},
                                             {46, 43, 77, 61},
                                             {54, 60, 59, 10},
                                             {54, 74, 60, 10},
                                             {54, 90, 60, 10},
                                             {59, 110, 55, 29},
                                             {62, 122, 48, 35},
                                             {38, 151, 40, 14},
                                             {90, 150, 40, 14}}});
static_assert(UpdateItems[1].id == UpdateUserName && UpdateItems[2].id == UpdateUserLevelGroup &&
              UpdateItems[3].id == UpdateUserBeginner &&
              UpdateItems[4].id == UpdateUserIntermediate &&
              UpdateItems[5].id == UpdateUserAdvanced && UpdateItems[7].id == UpdateUserGoal &&
              UpdateItems[8].id == UpdateUserUpdate && UpdateItems[9].id == UpdateUserCancel);

const DialogItemTemplate DeleteItems[] = {
    {"BUTTON", Group, 11, 9, 136, 31, UserNameGroup, "User Name"},
    {"COMBOBOX", UserList, 14, 23, 129, 94, DeleteUserList, ""},
    {"BUTTON", DefaultButton, 35, 53, 40, 14, DeleteUserDelete, "&Delete"},
    {"BUTTON", Button, 84, 53, 40, 14, DeleteUserCancel, "&Cancel"},
};

constexpr int16_t CountOf(const auto& items) { return static_cast<int16_t>(std::size(items)); }

}  // namespace

const DialogTemplate UserNewDialog = {
    "UsrNewDlg",     DialogStyle,       78, 22, 145, 158, "New User", "Helv", DialogPoints,
    NewItems.data(), CountOf(NewItems),
};

const DialogTemplate UserOpenDialog = {
    "UsrOpnDlg", DialogStyle,        19, 18, 167, 70, "Open User", "Helv", DialogPoints,
    OpenItems,   CountOf(OpenItems),
};

const DialogTemplate UserUpdateDialog = {
    "UsrUpdDlg",        DialogStyle,          82, 21, 167, 174, "Update User", "Helv", DialogPoints,
    UpdateItems.data(), CountOf(UpdateItems),
};

const DialogTemplate UserDeleteDialog = {
    "UsrDelDlg", DialogStyle,          19, 18, 159, 75, "Delete User", "Helv", DialogPoints,
    DeleteItems, CountOf(DeleteItems),
};
