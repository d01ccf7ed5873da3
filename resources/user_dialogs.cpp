// The New, Open, Update and Delete User dialogs, in dialog units. Every control but the
// group boxes is a tab stop, in the order listed.

#include "resources/resources.h"
#include "resources/user_dialog_ids.h"

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
constexpr int16_t DialogPoints = 8;

constexpr DWORD Group = BS_GROUPBOX | WS_VISIBLE;
constexpr DWORD NameEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD Level = BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD GoalList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD UserList = GoalList | CBS_SORT;
constexpr DWORD DefaultButton = BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD Button = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate NewItems[] = {
    {"BUTTON", Group, 8, 4, 128, 26, UserNameGroup, "User Name"},
    {"EDIT", NameEdit, 12, 16, 119, 12, NewUserName, ""},
    {"BUTTON", Group, 35, 36, 72, 55, NewUserLevelGroup, "Experience Level"},
    {"BUTTON", Level, 42, 50, 61, 10, NewUserBeginner, "Beginner"},
    {"BUTTON", Level, 42, 63, 61, 10, NewUserIntermediate, "Intermediate"},
    {"BUTTON", Level, 42, 76, 61, 10, NewUserAdvanced, "Advanced"},
    {"BUTTON", Group, 41, 98, 55, 29, UserGoalGroup, "WPM Goal"},
    {"COMBOBOX", GoalList, 45, 110, 48, 35, NewUserGoal, ""},
    {"BUTTON", DefaultButton, 24, 137, 40, 14, NewUserAdd, "&Add"},
    {"BUTTON", Button, 78, 137, 40, 14, NewUserCancel, "&Cancel"},
};

const DialogItemTemplate OpenItems[] = {
    {"BUTTON", Group, 9, 6, 146, 28, UserNameGroup, "User Name"},
    {"COMBOBOX", UserList, 13, 18, 138, 94, OpenUserList, ""},
    {"BUTTON", DefaultButton, 36, 47, 40, 14, OpenUserOpen, "&Open"},
    {"BUTTON", Button, 85, 46, 40, 14, OpenUserCancel, "&Cancel"},
};

const DialogItemTemplate UpdateItems[] = {
    {"BUTTON", Group, 10, 7, 151, 29, UserNameGroup, "User Name"},
    {"EDIT", NameEdit, 16, 20, 140, 12, UpdateUserName, ""},
    {"BUTTON", Group, 46, 43, 77, 61, UpdateUserLevelGroup, "Experience Level"},
    {"BUTTON", Level, 54, 60, 59, 10, UpdateUserBeginner, "Beginner"},
    {"BUTTON", Level, 54, 74, 60, 10, UpdateUserIntermediate, "Intermediate"},
    {"BUTTON", Level, 54, 90, 60, 10, UpdateUserAdvanced, "Advanced"},
    {"BUTTON", Group, 59, 110, 55, 29, UserGoalGroup, "WPM Goal"},
    {"COMBOBOX", GoalList, 62, 122, 48, 35, UpdateUserGoal, ""},
    {"BUTTON", DefaultButton, 38, 151, 40, 14, UpdateUserUpdate, "&Update"},
    {"BUTTON", Button, 90, 150, 40, 14, UpdateUserCancel, "&Cancel"},
};

const DialogItemTemplate DeleteItems[] = {
    {"BUTTON", Group, 11, 9, 136, 31, UserNameGroup, "User Name"},
    {"COMBOBOX", UserList, 14, 23, 129, 94, DeleteUserList, ""},
    {"BUTTON", DefaultButton, 35, 53, 40, 14, DeleteUserDelete, "&Delete"},
    {"BUTTON", Button, 84, 53, 40, 14, DeleteUserCancel, "&Cancel"},
};

constexpr int16_t CountOf(const auto& items) {
  return static_cast<int16_t>(sizeof items / sizeof items[0]);
}

}  // namespace

const DialogTemplate UserNewDialog = {
    "UsrNewDlg", DialogStyle,       78, 22, 145, 158, "New User", "Helv", DialogPoints,
    NewItems,    CountOf(NewItems),
};

const DialogTemplate UserOpenDialog = {
    "UsrOpnDlg", DialogStyle,        19, 18, 167, 70, "Open User", "Helv", DialogPoints,
    OpenItems,   CountOf(OpenItems),
};

const DialogTemplate UserUpdateDialog = {
    "UsrUpdDlg", DialogStyle,          82, 21, 167, 174, "Update User", "Helv", DialogPoints,
    UpdateItems, CountOf(UpdateItems),
};

const DialogTemplate UserDeleteDialog = {
    "UsrDelDlg", DialogStyle,          19, 18, 159, 75, "Delete User", "Helv", DialogPoints,
    DeleteItems, CountOf(DeleteItems),
};
