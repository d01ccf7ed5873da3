// The session and lesson clocks on the virtual clock: whole-second pauses, the inactivity
// watch, minimising, the wrap of the tick count, and the summary at the end.
#include "keystroke_fixture.h"
#include "session/lesson_stats.h"

namespace {

using Clocks = SessionTest;

TEST_F(Clocks, PausesKeepWholeSecondsOnly) {
  Lesson("abcdef");
  Type("a");
  Wait(2900);
  PauseTyping();
  Wait(5000);
  PauseTyping();  // already paused: nothing more is counted
  ResumeTyping();
  Wait(2900);
  SessionTick();
  EXPECT_EQ(SessionClock.elapsedSeconds, 4u);
}

TEST_F(Clocks, SessionSecondsCountFromTheWorkspace) {
  StartSessionClock();
  Ticks(3);
  Wait(999);
  SessionTick();
  EXPECT_EQ(SessionClock.sessionSeconds, 3u);
}

TEST_F(Clocks, TickCountWrapsWithoutHarm) {
  Lesson("abcdef");
  Wait(0u - 2500u - GetCurrentTime());  // to 2.5 s before the count wraps
  StartSessionClock();
  Type("a");
  Ticks(6);
  EXPECT_EQ(SessionClock.elapsedSeconds, 6u);
  EXPECT_EQ(SessionClock.sessionSeconds, 6u);
}

// With the limit of 4 seconds the box comes at the first tick 5 whole seconds after the key.
TEST_F(Clocks, InactivityBoxAtTheFirstTickPastTheLimit) {
  User.InactiveIndex = 1;
  Lesson("abcdef");
  Type("a");
  Wait(300);
  Ticks(4);
  EXPECT_TRUE(Events("box").empty());
  Ticks(1);
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{
                "box\tInactive\tYou have not typed a key for 4 seconds\\n\\n    Press OK to "
                "continue\\n    Press Cancel to Quit\tOK Cancel\tquestion"}));
  // OK: the watch starts again from now, and the lesson goes on.
  Ticks(4);
  EXPECT_EQ(Events("box").size(), 1u);
  EXPECT_TRUE(TypingSession.active);
}

TEST_F(Clocks, InactivityCancelEndsTheLesson) {
  User.InactiveIndex = 1;
  Lesson("abcdef");
  Type("a");
  Press("Cancel");
  Ticks(6);
  EXPECT_FALSE(TypingSession.active);
  EXPECT_EQ(Modes.Activity, ActivityIdle);
}

TEST_F(Clocks, InactivityOffNeverWarns) {
  Lesson("abcdef");
  Type("a");
  Ticks(120);
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(Clocks, NoInactivityBeforeTheFirstKey) {
  User.InactiveIndex = 1;
  Lesson("abcdef");
  Ticks(30);
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(Clocks, MinimisingStopsTheLessonClock) {
  Lesson("abcdef");
  Type("a");
  Wait(1000);
  FollowShowState(0, 1);
  Ticks(10);
  EXPECT_EQ(SessionClock.elapsedSeconds, 0u);  // no tick counted while minimised
  FollowShowState(1, 0);
  Ticks(2);
  EXPECT_EQ(SessionClock.elapsedSeconds, 3u);
}

TEST_F(Clocks, RestoringLeavesAMenuPause) {
  Lesson("abcdef");
  Type("a");
  OnControlCommand(IdPause);
  FollowShowState(0, 1);
  FollowShowState(1, 0);
  EXPECT_TRUE(SessionClock.typingPaused);
  EXPECT_TRUE(SessionClock.paused);
}

TEST_F(Clocks, SummaryAfterAtLeastOneSecond) {
  User.GoalIndex = 3;
  Lesson("abcd");
  Type("ab");
  Ticks(2);
  Type("xd");
  ASSERT_EQ(Events("dialog-open"),
            (std::vector<std::string>{"dialog-open\tLesson / Test Summary"}));
  ASSERT_EQ(Dialogs().size(), 1u);
  const std::string& dump = Dialogs()[0];
  for (const char* value :
       {"27010\tstatic\t 0:02", "27011\tstatic\t 75", "27012\tstatic\t100", "27013\tstatic\t 24",
        "27014\tstatic\t 18", "27015\tstatic\t 20", "27016\tstatic\t    3", "27017\tstatic\t    1",
        "27018\tstatic\t    4", "27090\tbutton\tOK"}) {
    EXPECT_NE(dump.find(std::string("control\t") + value + "\t"), std::string::npos) << value;
  }
  EXPECT_EQ(Events("dialog-close"),
            (std::vector<std::string>{"dialog-close\tLesson / Test Summary\t0"}));
}

TEST_F(Clocks, NoSummaryBeforeTheFirstSecond) {
  Lesson("abc");
  Type("ab");
  Wait(900);
  Type("c");
  EXPECT_TRUE(Events("dialog-open").empty());
  EXPECT_FALSE(TypingSession.active);
}

}  // namespace
