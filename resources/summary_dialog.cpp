// The Lesson / Test Summary dialog "SUMYDLG", in dialog units: three groups of labelled
// values and an OK button.

#include "resources/resources.h"
#include "resources/summary_dialog_ids.h"

namespace {

// Stacks three group boxes 46 units apart and sets three rows of label and value in each, the
// first row 14 units below the top of its box: 4 + 14 = 18, 50 + 14 = 64, 96 + 14 = 110. The
// values start blank, each under a control number of its own, so that they can be set apart from
// their labels.
constexpr DWORD Group = BS_GROUPBOX | WS_VISIBLE;
// Serves labels and values alike: right alignment ends the labels at 8 + 60 = 68, where the values
// begin, and lines the values up at 89, inside the box edge at 95.
constexpr DWORD Label = SS_RIGHT | WS_VISIBLE;

const DialogItemTemplate Items[] = {
    {"BUTTON", Group, 7, 4, 88, 44, SummaryGeneralGroup, "General"},
    {"BUTTON", Group, 7, 50, 88, 44, SummarySpeedGroup, "Words Per Minute"},
    {"BUTTON", Group, 7, 96, 88, 44, SummaryKeysGroup, "Keystrokes"},
    {"STATIC", Label, 8, 18, 60, 8, SummaryElapsedLabel, "Elapsed Time :"},
    {"STATIC", Label, 8, 26, 60, 8, SummaryAccuracyLabel, "Accuracy :"},
    {"STATIC", Label, 8, 34, 60, 8, SummaryCompletionLabel, "Completion :"},
    {"STATIC", Label, 8, 64, 60, 8, SummaryActualLabel, "Actual :"},
    {"STATIC", Label, 8, 72, 60, 8, SummaryCorrectedLabel, "Corrected :"},
    {"STATIC", Label, 8, 80, 60, 8, SummaryGoalLabel, "Goal :"},
    {"STATIC", Label, 8, 110, 60, 8, SummaryCorrectLabel, "Correct :"},
    {"STATIC", Label, 8, 118, 60, 8, SummaryIncorrectLabel, "Incorrect :"},
    {"STATIC", Label, 8, 126, 60, 8, SummaryTotalLabel, "Total :"},
    {"STATIC", Label, 68, 18, 21, 8, SummaryElapsed, ""},
    {"STATIC", Label, 68, 26, 21, 8, SummaryAccuracy, ""},
    {"STATIC", Label, 68, 34, 21, 8, SummaryCompletion, ""},
    {"STATIC", Label, 68, 64, 21, 8, SummaryActual, ""},
    {"STATIC", Label, 68, 72, 21, 8, SummaryCorrected, ""},
    {"STATIC", Label, 68, 80, 21, 8, SummaryGoal, ""},
    {"STATIC", Label, 68, 110, 21, 8, SummaryCorrect, ""},
    {"STATIC", Label, 68, 118, 21, 8, SummaryIncorrect, ""},
    {"STATIC", Label, 68, 126, 21, 8, SummaryTotal, ""},
    {"BUTTON", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 30, 147, 40, 14, SummaryOk, "OK"},
};

}  // namespace

// Dialog units scale with the font, so changing the 10 points resizes the whole dialog.
const DialogTemplate SummaryDialog = {
    "SUMYDLG",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    125,
    30,
    100,
    167,
    "Lesson / Test Summary",
    "Helv",
    10,
    Items,
    sizeof Items / sizeof Items[0],
};
