// The menu bar "TypingMenu". The Lessons, Tests and Progress > Tests items get their texts
// at start-up; the recent-user items of the File menu are inserted at run time. MF_END marks
// the last item of each menu, the Help menu (the last of the bar) included; its title's
// leading backspace places it at the right end of the bar.

#include "resources/resources.h"

namespace {

constexpr UINT P = MF_POPUP;
constexpr UINT E = MF_END;

const MenuItemTemplate Items[] = {
    {P, 0, "&File"},
    {0, 101, "&New..."},
    {0, 102, "&Open..."},
    {0, 103, "&Update..."},
    {0, 104, "&Delete..."},
    {0, 105, "&Close"},
    {MF_SEPARATOR, 0, nullptr},
    {E, 121, "E&xit"},

    {P, 0, "&Options"},
    {0, 201, "&Stats"},
    {0, 202, "&Keyboard"},
    {P, 0, "&Text Size"},
    {0, 204, "&Small"},
    {0, 205, "&Medium"},
    {E, 206, "&Large"},
    {0, 207, "Soun&d"},
    {0, 208, "&Colors..."},
    {P, 0, "&Layout"},
    {0, 209, "&QWERTY"},
    {E, 210, "&Dvorak"},
    {P, 0, "&Frustration"},
    {0, 220, "Off"},
    {0, 221, " 2"},
    {0, 222, " 4"},
    {0, 223, " 6"},
    {0, 224, " 8"},
    {0, 225, "10"},
    {0, 226, "15"},
    {0, 227, "20"},
    {E, 228, "25"},
    {P | E, 0, "&Inactive"},
    {0, 230, "Off"},
    {0, 231, " 4"},
    {0, 232, " 6"},
    {0, 233, " 8"},
    {0, 234, "10"},
    {0, 235, "12"},
    {0, 236, "15"},
    {0, 237, "20"},
    {0, 238, "25"},
    {0, 239, "30"},
    {0, 240, "45"},
    {E, 241, "60"},

    {P, 0, "&Lessons"},
    {0, 301, ""},
    {0, 302, ""},
    {0, 303, ""},
    {0, 304, ""},
    {0, 305, ""},
    {0, 306, ""},
    {0, 307, ""},
    {0, 308, ""},
    {0, 309, ""},
    {0, 310, ""},
    {0, 311, ""},
    {E, 312, ""},

    {P, 0, "&Tests"},
    {0, 401, ""},
    {0, 402, ""},
    {0, 403, ""},
    {0, 404, ""},
    {0, 405, ""},
    {0, 406, ""},
    {0, 407, ""},
    {0, 408, ""},
    {0, 409, ""},
    {0, 410, ""},
    {0, 411, ""},
    {E, 412, ""},

    {P, 0, "&Progress"},
    {0, 500, "&Last Lesson"},
    {P, 0, "&Tests"},
    {0, 501, ""},
    {0, 502, ""},
    {0, 503, ""},
    {0, 504, ""},
    {0, 505, ""},
    {0, 506, ""},
    {0, 507, ""},
    {0, 508, ""},
    {0, 509, ""},
    {0, 510, ""},
    {0, 511, ""},
    {E, 512, ""},
    {0, 513, "Current Session"},
    {E, 514, "Grand Total"},

    {P, 0, "&Games"},
    {0, 601, "&Divaro Vuzevid"},
    {E, 602, "&Hall of Fame"},

    {P, 0, "&Control"},
    {0, 660, "&Pause"},
    {0, 661, "&Resume"},
    {E, 662, "&Cancel"},

    {P | E, 0, "\b&Help"},
    {0, 701, "&Help"},
    {E, 702, "&About..."},
};

}  // namespace

const MenuTemplate TypingMenu = {"TypingMenu", Items, sizeof Items / sizeof Items[0]};
