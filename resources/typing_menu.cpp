// The menu bar "TypingMenu". The Lessons, Tests and Progress > Tests items get their texts
// at start-up; the recent-user items of the File menu are inserted at run time. MF_END marks
// the last item of each menu, the Help menu (the last of the bar) included; its title's
// leading backspace places it at the right end of the bar.

#include "app/command_ids.h"
#include "resources/resources.h"

namespace {

constexpr UINT P = MF_POPUP;
constexpr UINT E = MF_END;

const MenuItemTemplate Items[] = {
    {P, 0, "&File"},
    {0, IdNewUser, "&New..."},
    {0, IdOpenUser, "&Open..."},
    {0, IdUpdateUser, "&Update..."},
    {0, IdDeleteUser, "&Delete..."},
    {0, IdCloseUser, "&Close"},
    {MF_SEPARATOR, 0, nullptr},
    {E, IdExit, "E&xit"},

    {P, 0, "&Options"},
    {0, IdStats, "&Stats"},
    {0, IdKeyboard, "&Keyboard"},
    {P, 0, "&Text Size"},
    {0, IdTextSmall, "&Small"},
    {0, IdTextMedium, "&Medium"},
    {E, IdTextLarge, "&Large"},
    {0, IdSound, "Soun&d"},
    {0, IdColors, "&Colors..."},
    {P, 0, "&Layout"},
    {0, IdQwerty, "&QWERTY"},
    {0, IdDvorak, "&Dvorak"},
    {MF_SEPARATOR, 0, nullptr},
    {0, IdDesktopLayout, DesktopLayoutText},
    {0, IdColemak, "&Colemak"},
    {E, IdWorkman, "&Workman"},
    {P, 0, "&Frustration"},
    {0, IdFrustrationOff, "Off"},
    {0, IdFrustrationOff + 1, " 2"},
    {0, IdFrustrationOff + 2, " 4"},
    {0, IdFrustrationOff + 3, " 6"},
    {0, IdFrustrationOff + 4, " 8"},
    {0, IdFrustrationOff + 5, "10"},
    {0, IdFrustrationOff + 6, "15"},
    {0, IdFrustrationOff + 7, "20"},
    {E, IdFrustrationOff + 8, "25"},
    {P | E, 0, "&Inactive"},
    {0, IdInactiveOff, "Off"},
    {0, IdFrustrationOff + 11, " 4"},
    {0, IdFrustrationOff + 12, " 6"},
    {0, IdFrustrationOff + 13, " 8"},
    {0, IdFrustrationOff + 14, "10"},
    {0, IdFrustrationOff + 15, "12"},
    {0, IdFrustrationOff + 16, "15"},
    {0, IdFrustrationOff + 17, "20"},
    {0, IdFrustrationOff + 18, "25"},
    {0, IdFrustrationOff + 19, "30"},
    {0, IdInactiveOff + 10, "45"},
    {E, IdInactiveOff + 11, "60"},

    {P, 0, "&Lessons"},
    {0, IdLessonBase + 1, ""},
    {0, IdLessonBase + 2, ""},
    {0, IdLessonBase + 3, ""},
    {0, IdLessonBase + 4, ""},
    {0, IdLessonBase + 5, ""},
    {0, IdLessonBase + 6, ""},
    {0, IdLessonBase + 7, ""},
    {0, IdLessonBase + 8, ""},
    {0, IdLessonBase + 9, ""},
    {0, IdLessonBase + 10, ""},
    {0, IdLessonBase + 11, ""},
    {0, IdLessonBase + 12, ""},
    {MF_SEPARATOR, 0, nullptr},
    {E, IdWeakKeysDrill, "&Weak Keys Drill"},

    {P, 0, "&Tests"},
    {0, IdTestBase + 1, ""},
    {0, IdTestBase + 2, ""},
    {0, IdTestBase + 3, ""},
    {0, IdTestBase + 4, ""},
    {0, IdTestBase + 5, ""},
    {0, IdTestBase + 6, ""},
    {0, IdTestBase + 7, ""},
    {0, IdTestBase + 8, ""},
    {0, IdTestBase + 9, ""},
    {0, IdTestBase + 10, ""},
    {0, IdTestBase + 11, ""},
    {E, IdTestBase + 12, ""},

    {P, 0, "&Progress"},
    {0, IdProgressBase, "&Last Lesson"},
    {P, 0, "&Tests"},
    {0, IdProgressBase + 1, ""},
    {0, IdProgressBase + 2, ""},
    {0, IdProgressBase + 3, ""},
    {0, IdProgressBase + 4, ""},
    {0, IdProgressBase + 5, ""},
    {0, IdProgressBase + 6, ""},
    {0, IdProgressBase + 7, ""},
    {0, IdProgressBase + 8, ""},
    {0, IdProgressBase + 9, ""},
    {0, IdProgressBase + 10, ""},
    {0, IdProgressBase + 11, ""},
    {E, IdProgressBase + 12, ""},
    {0, IdProgressSession, "Current Session"},
    {0, IdProgressEnd, "Grand Total"},
    {MF_SEPARATOR, 0, nullptr},
    {E, IdHistory, "&History..."},

    {P, 0, "&Games"},
    {0, IdGame, "&Divaro Vuzevid"},
    {E, IdHallOfFame, "&Hall of Fame"},

    {P, 0, "&Control"},
    {0, IdPause, "&Pause"},
    {0, IdResume, "&Resume"},
    {E, IdCancel, "&Cancel"},

    {P | E, 0, "\b&Help"},
    {0, IdHelp, "&Help"},
    {E, IdAbout, "&About..."},
};

}  // namespace

const MenuTemplate TypingMenu = {"TypingMenu", Items, sizeof Items / sizeof Items[0]};
