// The Hall of Fame Entry dialog "HOFFENTY" and the table dialog "HOFFDSPL", in dialog
// units. The table has ten rows of four columns, each row 8 units below the one above.

#include <array>

#include "resources/hall_of_fame_dialog_ids.h"
#include "resources/resources.h"
#include "settings/user_record.h"

namespace {

// The entry form's controls are listed by hand, while those of the table are generated at compile
// time. Columns gives the position, control numbers and alignment of each column, and the lambda
// behind DisplayItems turns them into headings, rules, blank rows and the OK button.
// DisplayItemCount sizes that array and must agree with what the lambda writes.
constexpr DWORD DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
constexpr int16_t DialogPoints = 8;

constexpr DWORD Centred = SS_CENTER | WS_VISIBLE;
constexpr DWORD Rule = SS_BLACKRECT | WS_VISIBLE;
constexpr DWORD DefaultButton = BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate EntryItems[] = {
    {"STATIC", Centred, 0, 7, 169, 8, HallOfFameEntryCongratulations, "Congratulations"},
    {"STATIC", Centred, 0, 22, 169, 8, HallOfFameEntryQualified,
     "You have qualified for the Hall of Fame"},
    {"STATIC", Centred, 0, 33, 169, 8, HallOfFameEntryNickPrompt,
     "You may choose a nick name if you desire"},
    {"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 30, 50, 108, 12,
     HallOfFameEntryNick, ""},
    {"BUTTON", DefaultButton, 69, 71, 40, 14, HallOfFameEntryOk, "&OK"},
};

// One column of the table: its heading, the rule under it and its ten row controls.
struct Column {
  int16_t x, width;
  // firstRow is the control number of the top row and the rows below take the numbers after it, so
  // a column needs MaxHofRows consecutive numbers that no other control of the dialog uses.
  int16_t heading, rule, firstRow;
  LPCSTR title;
  DWORD rowStyle;
};
constexpr Column Columns[] = {
    {6, 30, HallOfFameScoreHeading, HallOfFameScoreRule, HallOfFameScoreColumn, "Score", SS_RIGHT},
    {44, 88, HallOfFameNickHeading, HallOfFameNickRule, HallOfFameNickColumn, "Nick Name", SS_LEFT},
    {139, 43, HallOfFameDateHeading, HallOfFameDateRule, HallOfFameDateColumn, "Date", SS_CENTER},
    {190, 20, HallOfFameLevelHeading, HallOfFameLevelRule, HallOfFameLevelColumn, "Level",
     SS_CENTER},
};
constexpr int16_t ColumnCount = sizeof Columns / sizeof Columns[0];
// A heading, a rule and the rows of each column, plus the OK button: with ten rows 4 x 12 + 1 =
// 49. A control added in the lambda must be counted here too, or the last write falls outside the
// array and the build fails.
constexpr int16_t DisplayItemCount = ColumnCount * (2 + MaxHofRows) + 1;

constexpr std::array<DialogItemTemplate, DisplayItemCount> DisplayItems = [] {
  std::array<DialogItemTemplate, DisplayItemCount> items{};
  int16_t i = 0;
  for (const Column& c : Columns) {
    items[i++] = {"STATIC", Centred, c.x, 5, c.width, 8, c.heading, c.title};
  }
  for (const Column& c : Columns) items[i++] = {"STATIC", Rule, c.x, 15, c.width, 1, c.rule, ""};
  for (const Column& c : Columns) {
    for (int16_t n = 0; n < MaxHofRows; ++n) {
      items[i++] = {"STATIC",
                    c.rowStyle | WS_VISIBLE,
                    c.x,
                    static_cast<int16_t>(18 + 8 * n),
                    c.width,
                    8,
                    static_cast<int16_t>(c.firstRow + n),
                    ""};
    }
  }
  items[i] = {"BUTTON", DefaultButton, 89, 107, 40, 14, HallOfFameDisplayOk, "&OK"};
  return items;
}();

}  // namespace

const DialogTemplate HallOfFameEntryDialog = {
    "HOFFENTY",
    DialogStyle,
    96,
    72,
    169,
    91,
    "Hall of Fame Entry",
    "Helv",
    DialogPoints,
    EntryItems,
    sizeof EntryItems / sizeof EntryItems[0],
};

const DialogTemplate HallOfFameDisplayDialog = {
    "HOFFDSPL",
    DialogStyle,
    81,
    52,
    217,
    129,
    "Divaro Vuzevid - Hall of Fame",
    "Helv",
    DialogPoints,
    DisplayItems.data(),
    DisplayItemCount,
};
