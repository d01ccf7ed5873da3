// desk_layout.h: the keyboard layouts beyond QWERTY and Dvorak. The desktop's own layout, as
// the platform reads it, gives the keys' faces and is typed as it is; Colemak and Workman
// are learned on it: a typed character becomes the one the learned layout has on the same
// key, as Dvorak is learned on QWERTY.
#pragma once

#include "display/key_table.h"
#include "platform/win16.h"
#include "resources/resources.h"

// The values of KbdLayout.
enum LayoutChoices : int16_t {
  LayoutQwerty = 0,
  LayoutDvorak = 1,
  LayoutDesktop = 2,
  LayoutColemak = 3,
  LayoutWorkman = 4,
};
constexpr int16_t FirstMadeLayout = LayoutDesktop;  // its faces and later ones are made here

constexpr int16_t AltGrKey = 56;  // the right Alt of the main block

// A character's keys on the keyboard: the main key (-1 none shown), and whether its Shift
// key and AltGr go with it.
struct KeyChord {
  int16_t key;
  int16_t withShift;
  int16_t withAltGr;
};

struct DeskLayoutRec {
  KEYBOARDLAYOUT desk;  // as last read
  BOOL known;           // the platform had a layout
  int16_t facesOf;      // the layout the faces below were made for; -1 none
  KeyFace faces[MainKeyCount];
  char labels[MainKeyCount][2][2];  // the texts of label 1 and label 2 of the made faces
  char altGr[MainKeyCount][2];      // the desktop's third-level character, drawn small
  BOOL offered;                     // the desktop's layout was offered in this run
};
extern DeskLayoutRec DeskLayout;

// Options > Layout: the layout option becomes `layout`, checked in the menu and written.
void OnLayout(int16_t layout);

// Reads the desktop's layout again; the faces are made afresh when next asked for.
void ReadDeskLayout();
// "&Desktop (German)", or "&Desktop" when the platform had no layout's name; out holds
// DeskItemTextSize characters.
constexpr int16_t DeskItemTextSize =
    sizeof DesktopLayoutText + sizeof " ()" + sizeof KEYBOARDLAYOUT::description;
void DeskLayoutItemText(LPSTR out);

// The face of main key `index` in a layout from FirstMadeLayout on.
const KeyFace& MadeFace(int16_t index);
// The desktop's third-level character of main key `index`, "" for none or another layout.
LPCSTR AltGrLabel(int16_t index);

// The keys that type c in a made layout. With a dead key needed first, the dead key until
// `deadKeyDone`, then the key after it.
KeyChord ChordFor(char c, int16_t deadKeyDone);

// The character a typed one stands for in the layout option: Dvorak, Colemak and Workman by
// key position, 0 when no key of theirs is there; the others as typed.
char TypedInLayout(char c, LPARAM keyData);

// Whether the layout option has a key for c. Always with QWERTY and Dvorak.
BOOL LayoutTypes(char c);

// Once per lesson, with a made layout: one box naming the characters of the text that the
// layout cannot type (any key then counts as right for them).
void NameUntypedCharacters(LPCSTR text, int16_t length);

// At the first lesson of a run, with QWERTY on a desktop whose layout types other keys:
// one box that offers the desktop's layout. Yes chooses it; No is kept for the user, who is
// not asked again.
void OfferDesktopLayout();
