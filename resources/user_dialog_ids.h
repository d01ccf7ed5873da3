// Control ids of the four user dialogs. Each dialog's ids are its own id plus a small
// number; the level buttons are the dialog id plus the level, so the level is the button's
// id modulo 100.
#pragma once

#include <cstdint>

constexpr int16_t UserNameGroup = 101;  // the "User Name" group box of every user dialog
constexpr int16_t UserGoalGroup = 102;  // the "WPM Goal" group box of New and Update

constexpr int16_t NewUserDlgId = 1100;
constexpr int16_t NewUserName = 1101;
constexpr int16_t NewUserLevelGroup = 1102;
constexpr int16_t NewUserBeginner = 1103;
constexpr int16_t NewUserIntermediate = 1104;
constexpr int16_t NewUserAdvanced = 1105;
constexpr int16_t NewUserAdd = 1106;
constexpr int16_t NewUserCancel = 1107;
constexpr int16_t NewUserGoal = 1108;

constexpr int16_t OpenUserDlgId = 1200;
constexpr int16_t OpenUserList = 1201;
constexpr int16_t OpenUserOpen = 1206;
constexpr int16_t OpenUserCancel = 1207;

constexpr int16_t UpdateUserDlgId = 1300;
constexpr int16_t UpdateUserName = 1301;
constexpr int16_t UpdateUserLevelGroup = 1302;
constexpr int16_t UpdateUserBeginner = 1303;
constexpr int16_t UpdateUserIntermediate = 1304;
constexpr int16_t UpdateUserAdvanced = 1305;
constexpr int16_t UpdateUserUpdate = 1306;
constexpr int16_t UpdateUserCancel = 1307;
constexpr int16_t UpdateUserGoal = 1308;

constexpr int16_t DeleteUserDlgId = 1400;
constexpr int16_t DeleteUserList = 1401;
constexpr int16_t DeleteUserDelete = 1406;
constexpr int16_t DeleteUserCancel = 1407;
