// keyboard.cpp: the on-screen keyboard window: its layout from the key table, its painting,
// and the highlight of the next expected key.
#include "display/keyboard.h"

#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/windows.h"
#include "display/desk_layout.h"
#include "draw/draw.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

KeyboardRec Keyboard;

namespace {

constexpr int16_t GridUnit = 6;
constexpr int16_t KeypadEnterKey = 14;
constexpr int16_t KeypadNumLockKey = 0;
constexpr int16_t BackspaceKey = 13;
constexpr int16_t CapsLockKey = 28;
constexpr int16_t ContentMargin = 10;
constexpr int16_t AltGrInset = 8;  // the AltGr character's left from the key's right edge

// The bottom edge of a key's face in the window.
int16_t KeyBottom(const KeyRecord& k) {
  return static_cast<int16_t>(9 + GridUnit * (k.top + k.height));
}

constexpr int16_t BevelLight = ColorWhite;
constexpr int16_t BevelDark = ColorDarkGray;

// The keys relabelled have one face for both layouts.
void SetLabel(KeyRecord& key, LPCSTR KeyFace::*label, LPCSTR text) { key.qwerty.*label = text; }

// The labels of platform version 3.0 are shorter: its small Helv font is wider.
void ShortenLabelsForVersion30() {
  if (App.WinMajor != 3 || App.WinMinor != 0) return;
  SetLabel(KeyTable.main[BackspaceKey], &KeyFace::label3, "Backsp");
  SetLabel(KeyTable.main[CapsLockKey], &KeyFace::label3, "Cap Lk");
  SetLabel(KeyTable.keypad[KeypadNumLockKey], &KeyFace::label2, "Lk");
}

LRESULT OnKeyboardCreate(HWND window, UINT, WPARAM, LPARAM) {
  Keyboard.window = window;
  AddMsgHandler(window, WM_PAINT, PaintKeyboard);
  HideKeyboardWindow();
  LayOutKeyboard();
  return 0;
}

const KeyRecord& KeyAt(int16_t index, int16_t block) {
  return block == BlockKeypad ? KeyTable.keypad[index] : KeyTable.main[index];
}

// The face the key shows in the layout option: the made faces are the main block's.
const KeyFace& FaceAt(int16_t index, int16_t block) {
  if (block == BlockMain && User.KbdLayout >= FirstMadeLayout) return MadeFace(index);
  return LayoutFace(KeyAt(index, block), User.KbdLayout);
}

const KeyEdges& EdgesAt(int16_t index, int16_t block) {
  return block == BlockKeypad ? Keyboard.keypadEdges[index] : Keyboard.mainEdges[index];
}

void DrawLabel(int16_t x, int16_t y, LPCSTR label, int16_t color) {
  if (label[0] != '\0') DrawString(x, y, label, color, ColorTransparent, FontHelvSmall);
}

// The main key whose face types c, and whether c is its shifted character; -1 for none.
int16_t FindMainKey(char c, int16_t* shifted) {
  if (User.KbdLayout >= FirstMadeLayout) {
    const KeyChord chord = ChordFor(c, Keyboard.deadKeyDone);
    *shifted = chord.withShift;
    Keyboard.mainWithAltGr = chord.withAltGr;
    return chord.key;
  }
  for (int16_t i = 0; KeyTable.main[i].left != -1; ++i) {
    const KeyFace& face = LayoutFace(KeyTable.main[i], User.KbdLayout);
    if (c == face.shifted) {
      *shifted = WithShift;
      return i;
    }
    if (c == face.plain) {
      *shifted = WithoutShift;
      return i;
    }
  }
  *shifted = WithoutShift;
  return -1;
}

int16_t FindKeypadKey(char c) {
  for (int16_t i = 0; KeyTable.keypad[i].left != -1; ++i) {
    if (c == LayoutFace(KeyTable.keypad[i], User.KbdLayout).plain) return i;
  }
  return -1;
}

// Puts the highlighted keys back raised; the caller has the context open.
void RaiseHighlightedKeys() {
  if (Keyboard.mainKey >= 0) {
    DrawKeyWithShift(Keyboard.mainKey, KeyRaised, PaintingOneKey, Keyboard.mainWithShift,
                     BlockMain);
  }
  if (Keyboard.mainWithAltGr) DrawKey(AltGrKey, KeyRaised, BlockMain);
  if (Keyboard.keypadKey >= 0) {
    DrawKeyWithShift(Keyboard.keypadKey, KeyRaised, PaintingOneKey, WithoutShift, BlockKeypad);
  }
}

// Presses the keys that type c and remembers them; the caller has the context open.
void PressKeysFor(char c) {
  Keyboard.mainKey = -1;
  Keyboard.mainWithShift = WithoutShift;
  Keyboard.mainWithAltGr = 0;
  Keyboard.keypadKey = -1;
  if (c != 0) {
    Keyboard.mainKey = FindMainKey(c, &Keyboard.mainWithShift);
    Keyboard.keypadKey = FindKeypadKey(c);
  }
  if (Keyboard.mainKey >= 0) {
    DrawKeyWithShift(Keyboard.mainKey, KeyPressed, PaintingOneKey, Keyboard.mainWithShift,
                     BlockMain);
  }
  if (Keyboard.mainWithAltGr) DrawKey(AltGrKey, KeyPressed, BlockMain);
  if (Keyboard.keypadKey >= 0) {
    DrawKeyWithShift(Keyboard.keypadKey, KeyPressed, PaintingOneKey, WithoutShift, BlockKeypad);
  }
  Keyboard.highlighted = c;
}

}  // namespace

void CreateKeyboardWindow() {
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "Keyboard", App.MainWnd), OnKeyboardCreate);
  ShortenLabelsForVersion30();
}

void ShowKeyboardWindow() { ShowWindow(Keyboard.window, SW_SHOWNORMAL); }
void HideKeyboardWindow() { ShowWindow(Keyboard.window, SW_HIDE); }

void PlaceKeyboardWindow(int16_t x, int16_t y, int16_t width, int16_t height) {
  MoveWindow(Keyboard.window, x, y, width, height, TRUE);
}

void RepaintKeyboardWindow() { InvalidateRect(Keyboard.window, nullptr, TRUE); }

// A 4 x 4 key is 22 x 22 pixels with 2 pixels between neighbours; the keypad begins 16
// pixels right of the main block's last key.
// The keypad's Enter key reaches lowest.
int16_t KeyboardPreferredHeight() {
  return static_cast<int16_t>(KeyBottom(KeyTable.keypad[KeypadEnterKey]) + ContentMargin);
}

void LayOutKeyboard() {
  int16_t last = 0;
  for (int16_t i = 0; KeyTable.main[i].left != -1; ++i) {
    const KeyRecord& k = KeyTable.main[i];
    Keyboard.mainEdges[i] = KeyEdges{
        static_cast<int16_t>(10 + GridUnit * k.left), static_cast<int16_t>(11 + GridUnit * k.top),
        static_cast<int16_t>(8 + GridUnit * (k.left + k.width)), KeyBottom(k)};
    last = i;
  }
  const int16_t origin = static_cast<int16_t>(Keyboard.mainEdges[last].right + KeypadGap);
  for (int16_t i = 0; KeyTable.keypad[i].left != -1; ++i) {
    const KeyRecord& k = KeyTable.keypad[i];
    Keyboard.keypadEdges[i] =
        KeyEdges{static_cast<int16_t>(origin + 2 + GridUnit * k.left),
                 static_cast<int16_t>(11 + GridUnit * k.top),
                 static_cast<int16_t>(origin + GridUnit * (k.left + k.width)), KeyBottom(k)};
  }
  Keyboard.contentWidth =
      static_cast<int16_t>(Keyboard.keypadEdges[KeypadEnterKey].right + ContentMargin);
  Keyboard.contentHeight = KeyboardPreferredHeight();
}

// The raised edge spans the window; the keys are centred in a window wider than their
// content. The highlight is put back once the paint context is closed.
LRESULT PaintKeyboard(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(Keyboard.window);
  RECT client;
  GetClientRect(Keyboard.window, &client);
  const int16_t width = static_cast<int16_t>(client.right);
  int16_t right = static_cast<int16_t>(Keyboard.contentWidth - 2);
  Keyboard.offset = 0;
  if (width > Keyboard.contentWidth) {
    Keyboard.offset = static_cast<int16_t>((width - Keyboard.contentWidth) / 2);
    right = static_cast<int16_t>(width - 2);
  }
  DrawFrame(FrameRaised, 0, 0, right, static_cast<int16_t>(Keyboard.contentHeight - 2), 1,
            BevelLight, BevelDark);
  for (int16_t i = 0; KeyTable.main[i].left != -1; ++i) {
    DrawKeyWithShift(i, KeyRaised, PaintingAllKeys, WithoutShift, BlockMain);
  }
  for (int16_t i = 0; KeyTable.keypad[i].left != -1; ++i) {
    DrawKeyWithShift(i, KeyRaised, PaintingAllKeys, WithoutShift, BlockKeypad);
  }
  EndPaintDraw();

  BeginWindowDraw(Keyboard.window);
  PressKeysFor(Keyboard.highlighted);
  EndWindowDraw();
  return 0;
}

void DrawKey(int16_t index, int16_t state, int16_t block) {
  const KeyEdges& e = EdgesAt(index, block);
  const int16_t left = static_cast<int16_t>(e.left + Keyboard.offset);
  const int16_t right = static_cast<int16_t>(e.right + Keyboard.offset);
  DrawFrame(state == KeyPressed ? FrameSunken : FrameRaised, left, e.top, right, e.bottom, 2,
            BevelLight, BevelDark);
  if (state == KeyPressed) return;
  // The face (the window's background) is cleared first: drawn twice over itself, smoothed
  // label text would darken.
  const ColorScheme& scheme = CurrentScheme();
  FillBox(left + 2, e.top + 2, right - 1, e.bottom - 1, scheme.keyFace);
  const KeyFace& face = FaceAt(index, block);
  const int16_t ink = scheme.keyLabel;
  DrawLabel(left + 3, e.top + 2, face.label1, ink);
  DrawLabel(left + 3, e.top + 10, face.label2, ink);
  DrawLabel(left + 3, static_cast<int16_t>(e.top + (e.bottom - e.top) / 2 - 4), face.label3, ink);
  // As printed keycaps have it: the AltGr character in the lower right corner.
  if (block == BlockMain) DrawLabel(right - AltGrInset, e.top + 10, AltGrLabel(index), ink);
  DrawFrame(FrameGroove, left - 1, e.top - 1, right + 1, e.bottom + 1, 1, ColorBlack, ColorBlack);
}

void DrawKeyWithShift(int16_t index, int16_t state, int16_t paintingAll, int16_t withShift,
                      int16_t block) {
  DrawKey(index, state, block);
  if (paintingAll == PaintingAllKeys || block != BlockMain || withShift != WithShift) return;
  const int16_t shiftKey = KeyTable.main[index].shiftKey;
  if (shiftKey > 0) DrawKey(shiftKey, state, BlockMain);
}

// Asking again for the character already shown draws nothing: the keys would come out the
// same, unless its dead key was pressed meanwhile.
void HighlightKey(char c) {
  if (c == Keyboard.highlighted && !Keyboard.deadKeyDone) return;
  BeginWindowDraw(Keyboard.window);
  RaiseHighlightedKeys();
  Keyboard.deadKeyDone = 0;
  PressKeysFor(c);
  EndWindowDraw();
}

void HighlightAfterDeadKey() {
  if (Keyboard.deadKeyDone) return;
  BeginWindowDraw(Keyboard.window);
  RaiseHighlightedKeys();
  Keyboard.deadKeyDone = 1;
  PressKeysFor(Keyboard.highlighted);
  EndWindowDraw();
}
