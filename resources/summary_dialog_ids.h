// Control ids of the Lesson / Test Summary dialog "SUMYDLG".
#pragma once

#include "platform/win16.h"

constexpr int16_t SumyGeneralGroup = 110;
constexpr int16_t SumySpeedGroup = 120;
constexpr int16_t SumyKeysGroup = 130;

constexpr int16_t SumyElapsedLabel = 111;
constexpr int16_t SumyAccuracyLabel = 112;
constexpr int16_t SumyCompletionLabel = 113;
constexpr int16_t SumyActualLabel = 121;
constexpr int16_t SumyCorrectedLabel = 122;
constexpr int16_t SumyGoalLabel = 123;
constexpr int16_t SumyCorrectLabel = 131;
constexpr int16_t SumyIncorrectLabel = 132;
constexpr int16_t SumyTotalLabel = 133;

constexpr int16_t SumyElapsed = 27010;
constexpr int16_t SumyAccuracy = 27011;
constexpr int16_t SumyCompletion = 27012;
constexpr int16_t SumyActual = 27013;
constexpr int16_t SumyCorrected = 27014;
constexpr int16_t SumyGoal = 27015;
constexpr int16_t SumyCorrect = 27016;
constexpr int16_t SumyIncorrect = 27017;
constexpr int16_t SumyTotal = 27018;
constexpr int16_t SumyValueCount = 9;  // SumyElapsed to SumyTotal

constexpr int16_t SumyOk = 27090;
