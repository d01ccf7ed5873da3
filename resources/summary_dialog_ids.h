// Control ids of the Lesson / Test Summary dialog "SUMYDLG".
#pragma once

#include "platform/win16.h"

constexpr int16_t SummaryGeneralGroup = 110;
constexpr int16_t SummarySpeedGroup = 120;
constexpr int16_t SummaryKeysGroup = 130;

constexpr int16_t SummaryElapsedLabel = 111;
constexpr int16_t SummaryAccuracyLabel = 112;
constexpr int16_t SummaryCompletionLabel = 113;
constexpr int16_t SummaryActualLabel = 121;
constexpr int16_t SummaryCorrectedLabel = 122;
constexpr int16_t SummaryGoalLabel = 123;
constexpr int16_t SummaryCorrectLabel = 131;
constexpr int16_t SummaryIncorrectLabel = 132;
constexpr int16_t SummaryTotalLabel = 133;

constexpr int16_t SummaryElapsed = 27010;
constexpr int16_t SummaryAccuracy = 27011;
constexpr int16_t SummaryCompletion = 27012;
constexpr int16_t SummaryActual = 27013;
constexpr int16_t SummaryCorrected = 27014;
constexpr int16_t SummaryGoal = 27015;
constexpr int16_t SummaryCorrect = 27016;
constexpr int16_t SummaryIncorrect = 27017;
constexpr int16_t SummaryTotal = 27018;
constexpr int16_t SummaryValueCount = 9;  // SummaryElapsed to SummaryTotal

constexpr int16_t SummaryOk = 27090;
