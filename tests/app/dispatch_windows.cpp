// The window procedure on real windows: creation hooks (one creating a child), routing of
// commands and unregistered messages, and what a window's destruction leaves behind.

#include <gtest/gtest.h>

#include <vector>

#include "app/dispatch.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"

namespace {

constexpr LPCSTR ClassName = "DispatchTest";

// Set by the creation hooks, not from the value CreateHookedWindow returns, so a null handle means
// that the hook did not run.
HWND Parent, Child;
std::vector<UINT> ParentMessages;

LRESULT OnChildCreate(HWND window, UINT, WPARAM, LPARAM) {
  Child = window;
  return 0;
}

// A parent's hook that creates its child through a hook of its own.
LRESULT OnParentCreate(HWND window, UINT, WPARAM, LPARAM) {
  Parent = window;
  WindowCreateRec child = {ClassName, "Child", WS_CHILD, 0,           0,      10,
                           10,        window,  HMENU(),  HINSTANCE(), nullptr};
  CreateHookedWindow(child, OnChildCreate);
  return 0;
}

LRESULT RecordParent(HWND, UINT message, WPARAM, LPARAM) {
  ParentMessages.push_back(message);
  // A result unlike the 0 expected from the other routes, so a test can tell that this handler
  // answered.
  return 77;
}

int Commands;
void CountCommand(int16_t arg) { Commands += arg; }

class WindowDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_backend(&backend_);
    WNDCLASS wc{};
    wc.lpfnWndProc = WNDPROC;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = ClassName;
    RegisterClass(&wc);
    ClearMsgHandlers();
    ClearCommands();
    ParentMessages.clear();
    Parent = Child = HWND();
    Commands = 0;
    WindowCreateRec parent = {ClassName, "Parent", WS_OVERLAPPEDWINDOW, 10,     10, 200, 150,
                              HWND(),    HMENU(),  HINSTANCE(),         nullptr};
    created_ = CreateHookedWindow(parent, OnParentCreate);
  }

  void TearDown() override {
    // A test may already have destroyed the parent. Destroying it posts a quit message, so the
    // queue is emptied afterwards to keep that message from the next test.
    if (IsWindow(Parent)) DestroyWindow(Parent);
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
  }

  plat::headless::HeadlessBackend backend_{plat::headless::HeadlessConfig{}};
  HWND created_;
};

TEST_F(WindowDispatch, HookCreatingAChildRunsBothHooks) {
  EXPECT_EQ(created_, Parent);
  ASSERT_TRUE(Child);
  EXPECT_NE(Child, Parent);
  EXPECT_EQ(GetParent(Child), Parent);
  EXPECT_EQ(Dispatch.PendingCreateHook, nullptr);
  EXPECT_GE(FindMsgHandler(Parent, WM_DESTROY), 0);
  EXPECT_GE(FindMsgHandler(Child, WM_DESTROY), 0);
}

// The WM_COMMAND handler is registered only to show that it is passed over: it would return 77 and
// log the message. Command 598 counts 5 through the child and 5 through the parent, and the
// unknown 4711 adds nothing.
TEST_F(WindowDispatch, CommandsGoToTheCommandTableOnly) {
  AddMsgHandler(Parent, WM_COMMAND, RecordParent);
  AddCommand(598, CountCommand, 5);
  EXPECT_EQ(SendMessage(Child, WM_COMMAND, 598, 0), 0);
  EXPECT_EQ(SendMessage(Parent, WM_COMMAND, 598, 0), 0);
  EXPECT_EQ(SendMessage(Parent, WM_COMMAND, 4711, 0), 0);
  EXPECT_EQ(Commands, 10);
  EXPECT_TRUE(ParentMessages.empty());
}

TEST_F(WindowDispatch, RegisteredMessagesReachTheirHandlerOthersTheDefault) {
  AddMsgHandler(Parent, WM_USER + 1, RecordParent);
  EXPECT_EQ(SendMessage(Parent, WM_USER + 1, 0, 0), 77);
  EXPECT_EQ(SendMessage(Child, WM_USER + 1, 0, 0), 0);
  // The default procedure answers with the window's own text length.
  EXPECT_EQ(SendMessage(Parent, WM_GETTEXTLENGTH, 0, 0), 6);
  EXPECT_EQ(ParentMessages, std::vector<UINT>{WM_USER + 1});
}

TEST_F(WindowDispatch, DestroyingRemovesEveryEntryAndPostsQuit) {
  AddMsgHandler(Parent, WM_PAINT, RecordParent);
  AddMsgHandler(Child, WM_PAINT, RecordParent);
  DestroyWindow(Parent);
  for (const MsgHandlerSlot& slot : Dispatch.MsgHandlerTable) {
    EXPECT_NE(slot.hwnd, Parent);
    EXPECT_NE(slot.hwnd, Child);
  }
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0);
}

TEST_F(WindowDispatch, FailedCreationLeavesNoHookForTheNextWindow) {
  WindowCreateRec missing = {"NoSuchClass", "X",     WS_CHILD,    0,      0, 5, 5,
                             Parent,        HMENU(), HINSTANCE(), nullptr};
  Child = HWND();
  EXPECT_FALSE(CreateHookedWindow(missing, OnChildCreate));
  EXPECT_EQ(Dispatch.PendingCreateHook, nullptr);
  HWND plain =
      CreateWindow(ClassName, "Plain", WS_CHILD, 0, 0, 5, 5, Parent, HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(Child) << "the failed window's hook ran for another window";
  EXPECT_EQ(FindMsgHandler(plain, WM_DESTROY), -1);
}

}  // namespace
