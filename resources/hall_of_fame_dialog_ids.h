// Control ids of the two Hall of Fame dialogs, "HOFFENTY" (a new entry's nick
// name) and "HOFFDSPL" (the table). A row n of the table has one control per column, at the
// column's base id plus n.
#pragma once

#include <cstdint>

constexpr int16_t HoffEntryCongratulations = 101;
constexpr int16_t HoffEntryQualified = 102;
constexpr int16_t HoffEntryNickPrompt = 103;
constexpr int16_t HoffEntryNick = 2001;
constexpr int16_t HoffEntryOk = 2002;

constexpr int16_t HoffScoreHeading = 201;
constexpr int16_t HoffNickHeading = 202;
constexpr int16_t HoffDateHeading = 203;
constexpr int16_t HoffLevelHeading = 204;
constexpr int16_t HoffScoreRule = 101;
constexpr int16_t HoffNickRule = 102;
constexpr int16_t HoffDateRule = 103;
constexpr int16_t HoffLevelRule = 104;
constexpr int16_t HoffScoreColumn = 2110;
constexpr int16_t HoffNickColumn = 2120;
constexpr int16_t HoffDateColumn = 2130;
constexpr int16_t HoffLevelColumn = 2140;
constexpr int16_t HoffDisplayOk = 2190;
