// The four user dialogs' procedures and the table that routes their messages to the
// user-profile module's handlers.

#include "app/dispatch.h"
#include "resources/user_dialog_ids.h"
#include "users/user_profiles.h"

// Rows without a handler count as handled and do nothing; the handlers are the user-profile
// module's.
const DialogRow DialogTable[] = {
    {NewUserDlgId, WM_INITDIALOG, AnyControl, InitNewUserDialog},
    {NewUserDlgId, WM_DESTROY, AnyControl, nullptr},
    {NewUserDlgId, WM_COMMAND, NewUserName, nullptr},
    {NewUserDlgId, WM_COMMAND, NewUserBeginner, OnLevelButton},
    {NewUserDlgId, WM_COMMAND, NewUserIntermediate, OnLevelButton},
    {NewUserDlgId, WM_COMMAND, NewUserAdvanced, OnLevelButton},
    {NewUserDlgId, WM_COMMAND, NewUserAdd, OnAddUser},
    {NewUserDlgId, WM_COMMAND, NewUserCancel, OnCancelUserDialog},
    {NewUserDlgId, WM_COMMAND, NewUserGoal, nullptr},
    {OpenUserDlgId, WM_INITDIALOG, AnyControl, InitUserListDialog},
    {OpenUserDlgId, WM_DESTROY, AnyControl, nullptr},
    {OpenUserDlgId, WM_COMMAND, OpenUserList, nullptr},
    {OpenUserDlgId, WM_COMMAND, OpenUserOpen, OnOpenSelectedUser},
    {OpenUserDlgId, WM_COMMAND, OpenUserCancel, OnCancelUserDialog},
    {UpdateUserDlgId, WM_INITDIALOG, AnyControl, InitUpdateUserDialog},
    {UpdateUserDlgId, WM_DESTROY, AnyControl, nullptr},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserName, nullptr},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserBeginner, OnLevelButton},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserIntermediate, OnLevelButton},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserAdvanced, OnLevelButton},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserUpdate, OnUpdateUser},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserCancel, OnCancelUserDialog},
    {UpdateUserDlgId, WM_COMMAND, UpdateUserGoal, nullptr},
    {DeleteUserDlgId, WM_INITDIALOG, AnyControl, InitUserListDialog},
    {DeleteUserDlgId, WM_DESTROY, AnyControl, nullptr},
    {DeleteUserDlgId, WM_COMMAND, DeleteUserList, nullptr},
    {DeleteUserDlgId, WM_COMMAND, DeleteUserDelete, OnDeleteSelectedUser},
    {DeleteUserDlgId, WM_COMMAND, DeleteUserCancel, OnCancelUserDialog},
    {-1, static_cast<UINT>(-1), -1, nullptr},
};

BOOL DispatchDialogMsg(int16_t dialogId, HWND dialog, UINT message, WPARAM wParam) {
  return DispatchDialogRows(DialogTable, dialogId, dialog, message, wParam);
}

BOOL DLGUSERNEW(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return DispatchDialogMsg(NewUserDlgId, dialog, message, wParam);
}
BOOL DLGUSEROPN(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return DispatchDialogMsg(OpenUserDlgId, dialog, message, wParam);
}
BOOL DLGUSERUPD(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return DispatchDialogMsg(UpdateUserDlgId, dialog, message, wParam);
}
BOOL DLGUSERDEL(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return DispatchDialogMsg(DeleteUserDlgId, dialog, message, wParam);
}
