// The window-message, command and dialog tables, and the window procedure's routing.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/dispatch.h"
#include "users/user_profiles.h"

namespace {

// HandlerA and HandlerB are only stored and compared by address in these tests, so the table can
// be filled without a window or a message being sent.
LRESULT HandlerA(HWND, UINT, WPARAM, LPARAM) { return 11; }
LRESULT HandlerB(HWND, UINT, WPARAM, LPARAM) { return 22; }

class MsgTable : public ::testing::Test {
 protected:
  // Slot numbers are checked directly below, so each test must start from an empty table whose
  // first entry lands in slot 0.
  void SetUp() override { ClearMsgHandlers(); }
};

// The three entries take slots 0, 1 and 2 in the order they are added, and removal returns the
// slot it freed. A search needs both the window and the message to match: window 2 has an entry
// and WM_SIZE has an entry, yet the pair of them gives -1.
TEST_F(MsgTable, FindsExactPairAcrossHoles) {
  ASSERT_TRUE(AddMsgHandler(HWND(1), WM_PAINT, HandlerA));
  ASSERT_TRUE(AddMsgHandler(HWND(2), WM_PAINT, HandlerB));
  ASSERT_TRUE(AddMsgHandler(HWND(1), WM_SIZE, HandlerB));
  EXPECT_EQ(RemoveMsgHandler(HWND(1), WM_PAINT), 0);
  // A hole at slot 0 does not end the search.
  EXPECT_EQ(FindMsgHandler(HWND(2), WM_PAINT), 1);
  EXPECT_EQ(FindMsgHandler(HWND(1), WM_SIZE), 2);
  EXPECT_EQ(FindMsgHandler(HWND(1), WM_PAINT), -1);
  EXPECT_EQ(FindMsgHandler(HWND(2), WM_SIZE), -1);
}

TEST_F(MsgTable, DestroyedWindowLeavesNoSlotsAndLowestFreeIsReused) {
  AddMsgHandler(HWND(1), WM_PAINT, HandlerA);
  AddMsgHandler(HWND(2), WM_PAINT, HandlerA);
  AddMsgHandler(HWND(1), WM_SIZE, HandlerA);
  AddMsgHandler(HWND(1), WM_TIMER, HandlerA);
  RemoveWindowHandlers(HWND(1));
  for (const MsgHandlerSlot& slot : Dispatch.MsgHandlerTable) EXPECT_NE(slot.hwnd, HWND(1));
  AddMsgHandler(HWND(3), WM_CHAR, HandlerB);
  EXPECT_EQ(FindMsgHandler(HWND(3), WM_CHAR), 0);
  AddMsgHandler(HWND(3), WM_TIMER, HandlerB);
  EXPECT_EQ(FindMsgHandler(HWND(3), WM_TIMER), 2);
}

TEST_F(MsgTable, RemovingAbsentEntryChangesNothing) {
  AddMsgHandler(HWND(1), WM_PAINT, HandlerA);
  MsgHandlerSlot before[MsgHandlerSlots];
  std::copy(std::begin(Dispatch.MsgHandlerTable), std::end(Dispatch.MsgHandlerTable), before);
  EXPECT_EQ(RemoveMsgHandler(HWND(1), WM_SIZE), -1);
  EXPECT_EQ(RemoveMsgHandler(HWND(2), WM_PAINT), -1);
  for (int i = 0; i < MsgHandlerSlots; ++i) {
    EXPECT_EQ(Dispatch.MsgHandlerTable[i].hwnd, before[i].hwnd);
    EXPECT_EQ(Dispatch.MsgHandlerTable[i].message, before[i].message);
    EXPECT_EQ(Dispatch.MsgHandlerTable[i].handler, before[i].handler);
  }
}

// Handles run from 1, so window n sits in slot n - 1 and freeing window 7 opens slot 6. Handle 99
// must stay above MsgHandlerSlots, or the search for it would find one of the filling entries.
TEST_F(MsgTable, FullTableStoresNothing) {
  for (int i = 0; i < MsgHandlerSlots; ++i) {
    ASSERT_TRUE(AddMsgHandler(HWND(i + 1), WM_PAINT, HandlerA));
  }
  EXPECT_FALSE(AddMsgHandler(HWND(99), WM_PAINT, HandlerB));
  EXPECT_EQ(FindMsgHandler(HWND(99), WM_PAINT), -1);
  // A freed slot takes the next entry.
  RemoveMsgHandler(HWND(7), WM_PAINT);
  EXPECT_TRUE(AddMsgHandler(HWND(99), WM_PAINT, HandlerB));
  EXPECT_EQ(FindMsgHandler(HWND(99), WM_PAINT), 6);
}

// ---- Commands ----------------------------------------------------------------------------

std::vector<int> Calls;
void RecordA(int16_t arg) { Calls.push_back(arg); }
// Adds 1000 so that the log tells which recorder ran: argument 2 is logged as 1002 here and as 2
// by RecordA.
void RecordB(int16_t arg) { Calls.push_back(1000 + arg); }

class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCommands();
    Calls.clear();
  }
};

// Dispatching in the reverse of the order of registration shows that the id picks the entry, not
// its position.
TEST_F(CommandTableTest, RoutesIdToItsHandlerWithItsArgument) {
  AddCommand(305, RecordA, 5);
  AddCommand(405, RecordA, 105);
  DispatchCommand(405);
  DispatchCommand(305);
  EXPECT_EQ(Calls, (std::vector<int>{105, 5}));
}

// The second registration of 201 would log 1002 if it ran, so a log of just 1 proves that the
// first entry wins and that the search stops there.
TEST_F(CommandTableTest, UnknownIdDoesNothingAndTwiceRegisteredRunsFirst) {
  AddCommand(201, RecordA, 1);
  AddCommand(201, RecordB, 2);
  DispatchCommand(999);
  DispatchCommand(0);
  EXPECT_TRUE(Calls.empty());
  DispatchCommand(201);
  EXPECT_EQ(Calls, (std::vector<int>{1}));
}

// Each entry's argument is its index, so the last id must log CommandSlots - 1. That shows the
// refused entry did not overwrite the last slot. Id 5000 must stay outside the range of ids used
// to fill the table.
TEST_F(CommandTableTest, FullTableRefusesAndKeepsItsEntries) {
  for (int i = 0; i < CommandSlots; ++i) {
    ASSERT_TRUE(AddCommand(static_cast<int16_t>(1000 + i), RecordA, static_cast<int16_t>(i)));
  }
  EXPECT_FALSE(AddCommand(5000, RecordB, 1));
  DispatchCommand(5000);
  DispatchCommand(1000 + CommandSlots - 1);
  EXPECT_EQ(Calls, (std::vector<int>{CommandSlots - 1}));
}

// ---- Dialog table ------------------------------------------------------------------------

struct DialogCase {
  int16_t dialogId;
  UINT message;
  // The control id when the message is WM_COMMAND.
  WPARAM wParam;
  // Both the result expected from the dispatch and whether a row's handler runs.
  BOOL handled;
};
// GoogleTest finds this overload by the argument's type and uses it to describe a failing case.
void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.dialogId << " message " << c.message << " wParam " << c.wParam;
}

// The dialog table's rows with every handler replaced by a recorder, so that matching is
// seen without running the dialogs' actions.
std::vector<std::pair<int16_t, WPARAM>> Matched;
void RecordMatch(HWND, UINT, int16_t dialogId, WPARAM wParam) {
  Matched.push_back({dialogId, wParam});
}
std::vector<DialogRow> RecordingTable() {
  std::vector<DialogRow> rows;
  for (const DialogRow* row = DialogTable;; ++row) {
    // The row is copied before the end test so that the closing row, with dialog id -1, is in the
    // copy too. DispatchDialogRows gets a pointer without a count and needs that row to know where
    // to stop. It keeps its own handler.
    rows.push_back(*row);
    if (row->dialogId == -1) break;
    rows.back().handler = RecordMatch;
  }
  return rows;
}

class DialogTableTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogTableTest, MatchesDialogMessageAndControl) {
  const DialogCase& c = GetParam();
  std::vector<DialogRow> rows = RecordingTable();
  Matched.clear();
  EXPECT_EQ(DispatchDialogRows(rows.data(), c.dialogId, HWND(5), c.message, c.wParam), c.handled);
  EXPECT_EQ(Matched.size(), c.handled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    UserDialogs, DialogTableTest,
    ::testing::Values(DialogCase{1100, WM_INITDIALOG, 0, TRUE},
                      DialogCase{1100, WM_COMMAND, 1101, TRUE},  // the name edit: no effect
                      DialogCase{1100, WM_COMMAND, 1105, TRUE},
                      DialogCase{1100, WM_COMMAND, IDCANCEL, FALSE},  // Escape stays open
                      DialogCase{1100, WM_COMMAND, 1201, FALSE},
                      DialogCase{1200, WM_COMMAND, 1207, TRUE},
                      DialogCase{1300, WM_COMMAND, 1308, TRUE},
                      DialogCase{1300, WM_COMMAND, 1309, FALSE},
                      DialogCase{1400, WM_DESTROY, 0, TRUE}, DialogCase{1400, WM_PAINT, 0, FALSE},
                      DialogCase{1500, WM_INITDIALOG, 0, FALSE},
                      DialogCase{-1, static_cast<UINT>(-1), static_cast<WPARAM>(-1), FALSE}));

struct DialogCall {
  HWND dialog;
  UINT message;
  int16_t dialogId;
  WPARAM wParam;
};
std::vector<DialogCall> DialogCalls;
void RecordDialog(HWND d, UINT m, int16_t id, WPARAM w) { DialogCalls.push_back({d, m, id, w}); }
// Logs an empty call, whose dialog id 0 fails the checks for 1100 if this handler runs in place of
// RecordDialog.
void RecordDialogOther(HWND, UINT, int16_t, WPARAM) { DialogCalls.push_back({}); }

// Control 1103 fits all three rows, but only the first may run, so the order of rows matters: an
// AnyControl row placed earlier would hide the exact ones after it. Control 4242 fits the
// AnyControl row alone.
TEST(DialogRows, FirstMatchingRowRunsWithDialogIdAndAnyControlRow) {
  const DialogRow rows[] = {
      {1100, WM_COMMAND, 1103, RecordDialog},
      {1100, WM_COMMAND, AnyControl, RecordDialogOther},
      {1100, WM_COMMAND, 1103, RecordDialogOther},
      {-1, static_cast<UINT>(-1), -1, nullptr},
  };
  DialogCalls.clear();
  EXPECT_TRUE(DispatchDialogRows(rows, 1100, HWND(9), WM_COMMAND, 1103));
  ASSERT_EQ(DialogCalls.size(), 1u);
  EXPECT_EQ(DialogCalls[0].dialog, HWND(9));
  EXPECT_EQ(DialogCalls[0].dialogId, 1100);
  EXPECT_EQ(DialogCalls[0].wParam, 1103);
  EXPECT_TRUE(DispatchDialogRows(rows, 1100, HWND(9), WM_COMMAND, 4242));
  EXPECT_EQ(DialogCalls.size(), 2u);
  EXPECT_FALSE(DispatchDialogRows(rows, 1200, HWND(9), WM_COMMAND, 1103));
}

// Each user dialog's procedure finds only its own rows (rows that do nothing, here).
TEST(DialogRows, ProceduresPassTheirOwnDialogId) {
  // Control 1101 is accepted by one procedure and refused by the next, so the dialog id must come
  // from the procedure and not from the window handle, which is the same in each call.
  EXPECT_TRUE(DLGUSERNEW(HWND(3), WM_COMMAND, 1101, 0));
  EXPECT_FALSE(DLGUSEROPN(HWND(3), WM_COMMAND, 1101, 0));
  EXPECT_TRUE(DLGUSEROPN(HWND(3), WM_COMMAND, 1201, 0));
  EXPECT_TRUE(DLGUSERUPD(HWND(3), WM_DESTROY, 0, 0));
  EXPECT_TRUE(DLGUSERDEL(HWND(3), WM_COMMAND, 1401, 0));
  EXPECT_FALSE(DLGUSERDEL(HWND(3), WM_COMMAND, 1301, 0));
}

}  // namespace
