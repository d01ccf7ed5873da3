// Control ids of the two Hall of Fame dialogs, "HOFFENTY" (a new entry's nick
// name) and "HOFFDSPL" (the table). A row n of the table has one control per column, at the
// column's base id plus n.
#pragma once

#include <cstdint>

constexpr int16_t HallOfFameEntryCongratulations = 101;
constexpr int16_t HallOfFameEntryQualified = 102;
constexpr int16_t HallOfFameEntryNickPrompt = 103;
constexpr int16_t HallOfFameEntryNick = 2001;
constexpr int16_t HallOfFameEntryOk = 2002;

constexpr int16_t HallOfFameScoreHeading = 201;
constexpr int16_t HallOfFameNickHeading = 202;
constexpr int16_t HallOfFameDateHeading = 203;
constexpr int16_t HallOfFameLevelHeading = 204;
constexpr int16_t HallOfFameScoreRule = 101;
constexpr int16_t HallOfFameNickRule = 102;
constexpr int16_t HallOfFameDateRule = 103;
constexpr int16_t HallOfFameLevelRule = 104;
constexpr int16_t HallOfFameScoreColumn = 2110;
constexpr int16_t HallOfFameNickColumn = 2120;
constexpr int16_t HallOfFameDateColumn = 2130;
constexpr int16_t HallOfFameLevelColumn = 2140;
constexpr int16_t HallOfFameDisplayOk = 2190;
