// desk_layout.cpp: the desktop's keyboard layout and the layouts learned on it: their faces,
// the keys that type a character, the translation of typed characters, and the two boxes.
#include "display/desk_layout.h"

#include "app/activity.h"
#include "app/app_state.h"
#include "display/keyboard.h"
#include "lessons/text_layout.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"

DeskLayoutRec DeskLayout = {.desk = {},
                            .known = FALSE,
                            .facesOf = -1,
                            .faces = {},
                            .labels = {},
                            .altGr = {},
                            .offered = FALSE};

namespace {

constexpr int16_t NoPosition = -1;

// The platform's key position of each main key; -1 for the keys that type no character.
// clang-format off
constexpr int16_t KeyPositions[MainKeyCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, -1,  // digits, Backspace
    -1, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,  // Tab, top row
    -1, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, -1,      // Caps Lock, home row, Enter
    -1, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, -1,          // the Shifts, bottom row
    -1, -1, KL_SPACE, -1, -1,                                // Ctrl, Alt, space, Alt, Ctrl
};
// clang-format on

// The main key at a platform key position, -1 for one the picture has not (the extra key of
// ISO keyboards).
int16_t KeyAtPosition(int16_t position) {
  for (int16_t i = 0; i < MainKeyCount; ++i) {
    if (KeyPositions[i] == position && position != NoPosition) return i;
  }
  return -1;
}

// The learned layouts' plain characters, key position by key position, and their shifted
// characters; both are US keyboards but for the letters.
struct LearnedLayout {
  LPCSTR plain;
  LPCSTR shifted;
};
constexpr LearnedLayout Colemak = {
    "`1234567890-="
    "qwfpgjluy;[]\\"
    "arstdhneio'"
    "zxcvbkm,./",
    "~!@#$%^&*()_+"
    "QWFPGJLUY:{}|"
    "ARSTDHNEIO\""
    "ZXCVBKM<>?"};
constexpr LearnedLayout Workman = {
    "`1234567890-="
    "qdrwbjfup;[]\\"
    "ashtgyneoi'"
    "zxmcvkl,./",
    "~!@#$%^&*()_+"
    "QDRWBJFUP:{}|"
    "ASHTGYNEOI\""
    "ZXMCVKL<>?"};

// The characters of a made face at a key position: plain, shifted, third level.
struct FaceChars {
  char plain, shifted, altGr;
};

FaceChars CharsAt(int16_t position) {
  if (position == KL_SPACE) return {' ', 0, 0};
  if (User.KbdLayout == LayoutDesktop) {
    const KEYCAP* cap = DeskLayout.desk.keys[position];
    return {static_cast<char>(cap[KL_PLAIN].ch), static_cast<char>(cap[KL_SHIFT].ch),
            static_cast<char>(cap[KL_ALTGR].ch)};
  }
  const LearnedLayout& learned = User.KbdLayout == LayoutWorkman ? Workman : Colemak;
  return {learned.plain[position], learned.shifted[position], 0};
}

// Windows-1252 capitals: a to z, the accented small letters from 0xE0 (but the division
// sign and y with diaeresis), s, z and oe with caron or ligature, and y with diaeresis.
char CapitalOf(char c) {
  const BYTE b = static_cast<BYTE>(c);
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
    return static_cast<char>(b - 0x20);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 0x10);
  if (b == 0xFF) return static_cast<char>(0x9F);
  return c;
}

BOOL IsCapitalOf(char shifted, char plain) {
  return plain != shifted && CapitalOf(plain) == shifted ? TRUE : FALSE;
}

// Letters show only the capital; other keys the shifted character above the plain one.
void MakeFace(int16_t index) {
  const KeyRecord& key = KeyTable.main[index];
  KeyFace& face = DeskLayout.faces[index];
  face = key.qwerty;
  DeskLayout.altGr[index][0] = '\0';
  const int16_t position = KeyPositions[index];
  if (position == NoPosition || position == KL_SPACE) return;
  const FaceChars chars = CharsAt(position);
  char(&labels)[2][2] = DeskLayout.labels[index];
  const BOOL letter = IsCapitalOf(chars.shifted, chars.plain);
  labels[0][0] = chars.shifted != 0 ? chars.shifted : chars.plain;
  labels[0][1] = '\0';
  labels[1][0] = letter || chars.shifted == 0 ? '\0' : chars.plain;
  labels[1][1] = '\0';
  face.label1 = labels[0];
  face.label2 = labels[1];
  face.shifted = chars.shifted;
  face.plain = chars.plain;
  DeskLayout.altGr[index][0] = chars.altGr;
  DeskLayout.altGr[index][1] = '\0';
}

// Whether the desktop's layout has a third level (AltGr) anywhere.
BOOL DeskHasAltGr() {
  for (const KEYCAP* cap : DeskLayout.desk.keys) {
    if (cap[KL_ALTGR].ch != 0 || cap[KL_ALTGR].dead) return TRUE;
  }
  return FALSE;
}

void MakeFaces() {
  for (int16_t i = 0; i < MainKeyCount; ++i) MakeFace(i);
  // The right Alt is AltGr where the layout has a third level.
  if (User.KbdLayout == LayoutDesktop && DeskHasAltGr())
    DeskLayout.faces[AltGrKey].label3 = "AltGr";
  DeskLayout.facesOf = User.KbdLayout;
}

void EnsureFaces() {
  if (DeskLayout.facesOf != User.KbdLayout) MakeFaces();
}

// The main key whose made face types c, with Shift when c is its shifted character.
KeyChord FaceChordFor(char c) {
  for (int16_t i = 0; i < MainKeyCount; ++i) {
    const KeyFace& face = DeskLayout.faces[i];
    if (c == face.shifted) return {i, WithShift, 0};
    if (c == face.plain) return {i, WithoutShift, 0};
  }
  return {-1, 0, 0};
}

KeyChord ChordOf(int16_t position, int16_t level) {
  return {KeyAtPosition(position), level == KL_SHIFT ? WithShift : WithoutShift,
          level == KL_ALTGR ? int16_t(1) : int16_t(0)};
}

const KEYSTROKE& StrokeOf(char c) { return DeskLayout.desk.strokes[static_cast<BYTE>(c)]; }

// A learned layout's character on the key the desktop types c with, without a dead key or
// AltGr; 0 when c is not typed so.
char LearnedKey(char c) {
  const KEYSTROKE& stroke = StrokeOf(c);
  if (stroke.position < 0 || stroke.deadPosition >= 0 || stroke.level == KL_ALTGR) return 0;
  const int16_t key = KeyAtPosition(stroke.position);
  if (key < 0) return 0;
  const KeyFace& face = DeskLayout.faces[key];
  return stroke.level == KL_SHIFT ? face.shifted : face.plain;
}

// Whether the desktop types a character at a learned layout's key and level.
BOOL DeskTypesAt(const KeyChord& chord) {
  if (chord.key < 0) return FALSE;
  const int16_t position = KeyPositions[chord.key];
  const KEYCAP& cap = DeskLayout.desk.keys[position][chord.withShift ? KL_SHIFT : KL_PLAIN];
  return cap.ch != 0 && !cap.dead ? TRUE : FALSE;
}

// The desktop types every key of the QWERTY picture as it shows.
BOOL DeskIsQwerty() {
  for (int16_t i = 0; i < MainKeyCount; ++i) {
    const int16_t position = KeyPositions[i];
    if (position == NoPosition) continue;
    const KEYCAP* cap = DeskLayout.desk.keys[position];
    const KeyFace& face = KeyTable.main[i].qwerty;
    if (cap[KL_PLAIN].dead || cap[KL_SHIFT].dead ||
        static_cast<char>(cap[KL_PLAIN].ch) != face.plain ||
        static_cast<char>(cap[KL_SHIFT].ch) != face.shifted) {
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

void OnLayout(int16_t layout) {
  if (layout == User.KbdLayout) return;
  SetGroupCheck(IdQwerty, User.KbdLayout, KbdLayoutCount, false);
  SetGroupCheck(IdQwerty, layout, KbdLayoutCount, true);
  User.KbdLayout = layout;
  WriteUserOpts();
  if (User.ShowKeyboard == 1) RepaintKeyboardWindow();
}

void ReadDeskLayout() {
  DeskLayout.known = GetKeyboardLayoutInfo(&DeskLayout.desk);
  DeskLayout.facesOf = -1;
}

void DeskLayoutItemText(LPSTR out) {
  if (!DeskLayout.known || DeskLayout.desk.description[0] == '\0') {
    wsprintf(out, "%s", DesktopLayoutText);
  } else {
    wsprintf(out, "%s (%s)", DesktopLayoutText, DeskLayout.desk.description);
  }
}

const KeyFace& MadeFace(int16_t index) {
  EnsureFaces();
  return DeskLayout.faces[index];
}

LPCSTR AltGrLabel(int16_t index) {
  if (User.KbdLayout != LayoutDesktop) return "";
  EnsureFaces();
  return DeskLayout.altGr[index];
}

KeyChord ChordFor(char c, int16_t deadKeyDone) {
  EnsureFaces();
  if (User.KbdLayout != LayoutDesktop) return FaceChordFor(c);
  const KEYSTROKE& stroke = StrokeOf(c);
  if (stroke.position < 0) return {-1, 0, 0};
  if (stroke.deadPosition >= 0 && !deadKeyDone)
    return ChordOf(stroke.deadPosition, stroke.deadLevel);
  return ChordOf(stroke.position, stroke.level);
}

char TypedInLayout(char c, LPARAM keyData) {
  if (User.KbdLayout == LayoutDvorak) return DvorakKey(c, keyData);
  if (User.KbdLayout < LayoutColemak || (keyData & KF_EXTENDED_BIT)) return c;
  EnsureFaces();
  return LearnedKey(c);
}

BOOL LayoutTypes(char c) {
  // Without a layout from the platform nothing is known to be missing.
  if (User.KbdLayout < FirstMadeLayout || !DeskLayout.known || c == CarriageReturn) return TRUE;
  if (User.KbdLayout == LayoutDesktop) return StrokeOf(c).position >= 0 ? TRUE : FALSE;
  EnsureFaces();
  return DeskTypesAt(FaceChordFor(c));
}

void NameUntypedCharacters(LPCSTR text, int16_t length) {
  if (User.KbdLayout < FirstMadeLayout) return;
  BOOL seen[256] = {};
  char missing[2 * 256 + 1];
  int16_t count = 0;
  for (int16_t i = 0; i < length; ++i) {
    const BYTE c = static_cast<BYTE>(text[i]);
    if (seen[c] || LayoutTypes(static_cast<char>(c))) continue;
    seen[c] = TRUE;
    missing[count++] = ' ';
    missing[count++] = static_cast<char>(c);
  }
  if (count == 0) return;
  missing[count] = '\0';
  char box[WsprintfSize];
  wsprintf(box,
           "This keyboard layout has no key for these characters of the lesson:%s\n\n"
           "Any key you type for one of them counts as right.",
           missing);
  MessageBox(App.MainWnd, box, ProgramTitle, MB_OK | MB_ICONASTERISK);
}

void OfferDesktopLayout() {
  if (DeskLayout.offered || User.KbdLayout != LayoutQwerty) return;
  DeskLayout.offered = TRUE;
  ReadDeskLayout();
  if (!DeskLayout.known || DeskIsQwerty() || ReadUserDeclinedDesk()) return;
  char box[WsprintfSize];
  wsprintf(box,
           "The keyboard layout of this desktop is %s, but the keyboard shown is US "
           "QWERTY.\n\nShow the keys as your %s keyboard has them (Options > Layout > "
           "Desktop)?",
           DeskLayout.desk.description, DeskLayout.desk.description);
  if (MessageBox(App.MainWnd, box, ProgramTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    OnLayout(LayoutDesktop);
  } else {
    WriteUserDeclinedDesk();
  }
}
