// The command ids of the menu bar and of the program's own push buttons, each defined here
// once: the menu template, the command table and the menu-state calls use these names.
#pragma once

#include <cstdint>

enum CommandIds : int16_t {
  // File
  IdNewUser = 101,
  IdOpenUser = 102,
  IdUpdateUser = 103,
  IdDeleteUser = 104,
  IdCloseUser = 105,
  IdRecentSeparator = 110,  // closes the recent-user items, inserted at run time
  IdRecentFirst = 111,      // + place 0 to 3
  IdExit = 121,
  // Options
  IdStats = 201,
  IdKeyboard = 202,
  IdTextSmall = 204,  // + TextSize
  IdTextMedium = 205,
  IdTextLarge = 206,
  IdSound = 207,
  IdColors = 208,
  IdQwerty = 209,  // + KbdLayout
  IdDvorak = 210,
  IdDesktopLayout = 211,  // its text names the desktop's layout
  IdColemak = 212,
  IdWorkman = 213,         // the last layout
  IdFrustrationOff = 220,  // + FrustrationIndex
  IdFrustrationLast = 228,
  IdInactiveOff = 230,  // + InactiveIndex
  IdInactiveLast = 241,
  IdSchemeClassic = 250,  // + ColorSchemeId
  IdSchemeHighContrast = 251,
  IdSchemeColorBlindSafe = 252,
  IdSpeak = 255,
  IdZoom100 = 260,  // + zoom factor - 1
  IdZoom200 = 261,
  IdZoom300 = 262,
  // Lessons, Tests, Progress
  IdLessonBase = 300,  // + lesson number 1 to 12
  IdLessonLast = 312,
  IdTestBase = 400,  // + test number
  IdTestLast = 412,
  IdWeakKeysDrill = 530,  // after the Lessons menu's separator
  IdProgressBase = 500,   // "&Last Lesson"; + test number for Progress > Tests
  IdProgressSession = 513,
  IdProgressEnd = 514,  // "Grand Total"
  IdHistory = 520,      // after a separator: the History window
  // The progress window's buttons
  IdProgressOk = 597,
  IdProgressPrint = 598,
  // Games
  IdGame = 601,
  IdHallOfFame = 602,
  // Control
  IdPause = 660,
  IdResume = 661,
  IdCancel = 662,
  // Help
  IdHelp = 701,
  IdAbout = 702,
};
