// The Divaro Vuzevid: starting and ending a game, the clock tick that moves the lanes and
// the bonus word, the keystrokes that lock and type a word, the score, and the drawing of
// each part of the scene.

#include "gallery/gallery.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/error_report.h"
#include "app/windows.h"
#include "display/desk_layout.h"
#include "draw/draw.h"
#include "gallery/hall_of_fame.h"
#include "lessons/lesson_data.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

GalleryStateRec Gallery;

namespace {

constexpr int16_t SceneWidth = 640;
constexpr int16_t SceneHeight = 480;
constexpr int16_t SceneClipRight = SceneWidth - 1;
constexpr int16_t CharWidth = 8;  // the cell of FontFixedsys, used to place words
constexpr int16_t HitTextWidth = 120;
constexpr int16_t GameSeconds = 180;
constexpr WORD FirstBonusAt = 100;  // tenths of a second
constexpr WORD BonusPause = 100;
constexpr int16_t BonusPoints = 500;
constexpr int16_t BonusLifetimeFactor = 240;  // divided by the goal: tenths per character
constexpr int16_t BonusBoxCount = 4;
constexpr LPCSTR BlankText = "              ";  // as wide as the longest word
static_assert(std::char_traits<char>::length(BlankText) == GalleryWordLength);

// The colours of the scene, the user's colour scheme's.
const GameColors& Scene() { return CurrentScheme().game; }

// Lane 0 is the bottom lane. A lane that enters at the right moves left.
struct LaneRow {
  RECT strip;
  int16_t points;
  float speedFactor;  // pixels a tenth of a second per word a minute of the goal
  bool entersRight;
};
constexpr LaneRow Lanes[GalleryLaneCount] = {
    {{0, 345, 640, 360}, 75, 1.0f / 15.0f, true},
    {{0, 160, 640, 175}, 150, 2.0f / 15.0f, false},
    {{0, 60, 640, 75}, 300, 1.0f / 5.0f, true},
};

// Box n is BonusBoxes[n - 1].
constexpr RECT BonusBoxes[BonusBoxCount] = {
    {30, 220, 150, 235},
    {170, 260, 290, 275},
    {310, 220, 430, 235},
    {470, 280, 590, 295},
};
// The frame round the two score bars when the scene is drawn without the picture.
constexpr RECT ScorePanel = {213, 376, 391, 454};

// The classic C library generator: 15-bit values from a seed, the same on every system.
void SeedRandom(DWORD seed) { Gallery.RandomState = seed; }
int16_t NextRandom() {
  Gallery.RandomState = Gallery.RandomState * 1103515245u + 12345u;
  return static_cast<int16_t>((Gallery.RandomState >> 16) & 0x7FFF);
}

DWORD SecondsOfDay() {
  std::time_t now = CurrentCalendarTime();
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<DWORD>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

int16_t TextLength(int16_t slot) {
  return static_cast<int16_t>(std::strlen(Gallery.GalleryTargets[slot].text));
}

const RECT& ShownBonusBox() { return BonusBoxes[Gallery.bonusBox - 1]; }

int16_t SlotPoints(int16_t slot) { return slot == BonusSlot ? BonusPoints : Lanes[slot].points; }

// A lane word's x after `age` tenths: worked out in extended precision from the stored
// single-precision speed, then truncated toward zero.
int16_t LaneX(int16_t lane) {
  long double travelled =
      static_cast<long double>(Gallery.GalleryTargets[lane].age) * Gallery.speed[lane];
  long double x = Lanes[lane].entersRight ? SceneWidth - travelled : travelled;
  return static_cast<int16_t>(x);
}

bool LaneWordGone(int16_t lane) {
  const GalleryTarget& t = Gallery.GalleryTargets[lane];
  if (Lanes[lane].entersRight) return t.x + CharWidth * TextLength(lane) < 0;
  return t.x > SceneWidth;
}

// Keeps the drawing inside one place of the scene: the system font's text cell is a row
// taller than a lane strip or a bonus box, and a row drawn below would stay behind as a
// trail when the word moves on.
void ClipTo(const RECT& r) {
  HRGN region = CreateRectRgn(r.left, r.top, std::min(r.right, SceneClipRight), r.bottom);
  SelectClipRgn(CurrentDrawContext(), region);
  DeleteObject(region);
}

void DrawInBox(const RECT& box, LPCSTR text, int16_t ink, int16_t font) {
  DrawStringInRect(box.left, box.top, box.right, box.bottom, text, ink, Scene().strip, font,
                   DT_CENTER);
}

// The typed part of a word in red from (x, y), the rest in dark green after it.
void DrawTypedSplit(int16_t x, int16_t y, LPCSTR text, int16_t matched) {
  char typed[GalleryWordLength + 1];
  std::memcpy(typed, text, matched);
  typed[matched] = '\0';
  DrawString(x, y, typed, Scene().typedInk, Scene().strip, FontFixedsys);
  DrawString(static_cast<int16_t>(x + CharWidth * matched), y, text + matched, Scene().untypedInk,
             Scene().strip, FontFixedsys);
}

void DrawBonusPart() {
  if (Gallery.bonusBox == 0) return;
  ClipTo(ShownBonusBox());
  if (Gallery.locked == BonusSlot) {
    DrawLockedTarget();
    return;
  }
  const char* text = Gallery.GalleryTargets[BonusSlot].text;
  if (text[0] == ' ') {
    DrawInBox(ShownBonusBox(), BlankText, Scene().ink, FontFixedsys);
  } else {
    DrawInBox(ShownBonusBox(), text, Scene().ink, FontSystem);
  }
}

void DrawLanesPart() {
  for (int16_t lane = 0; lane < GalleryLaneCount; ++lane) {
    const RECT& s = Lanes[lane].strip;
    ClipTo(s);
    FillBox(s.left, s.top, s.right, s.bottom, Scene().strip);
    const GalleryTarget& t = Gallery.GalleryTargets[lane];
    if (Gallery.locked == lane) {
      DrawLockedTarget();
    } else {
      DrawString(t.x, t.y, t.text, Scene().ink, Scene().strip, FontSystem);
    }
  }
  DrawBonusPart();
}

void DrawScoreLines(LPCSTR label, LPCSTR value) {
  DrawInBox(ScoreLabelBox, label, Scene().ink, FontSystem);
  DrawInBox(ScoreValueBox, value, Scene().ink, FontSystem);
}

void FormatScore(LPSTR out) { wsprintf(out, "%lu", Gallery.score); }

// The places the words and the score are drawn in: the lanes, the bonus boxes and the two
// score boxes.
void FillWordPlaces() {
  for (const LaneRow& lane : Lanes) {
    FillBox(lane.strip.left, lane.strip.top, lane.strip.right, lane.strip.bottom, Scene().strip);
  }
  for (const RECT& box : BonusBoxes)
    FillBox(box.left, box.top, box.right, box.bottom, Scene().strip);
  FillBox(ScoreLabelBox.left, ScoreLabelBox.top, ScoreLabelBox.right, ScoreLabelBox.bottom,
          Scene().strip);
  FillBox(ScoreValueBox.left, ScoreValueBox.top, ScoreValueBox.right, ScoreValueBox.bottom,
          Scene().strip);
}

// Without the picture: a dark-blue scene with the lanes, the bonus boxes and a framed
// score panel of the picture's colours, so that the game can still be played.
void DrawPlainScene() {
  FillBox(0, 0, SceneWidth, SceneHeight, Scene().backdrop);
  FillWordPlaces();
  for (const RECT& box : BonusBoxes) {
    DrawFrame(FrameRaised, box.left - 2, box.top - 2, box.right + 1, box.bottom + 1, 2,
              Scene().frameLight, Scene().frameDark);
  }
  const RECT& p = ScorePanel;
  DrawFrame(FrameRidge, p.left, p.top, p.right, p.bottom, 4, Scene().frameLight, Scene().frameDark);
}

void StartGalleryClock() {
  StopSessionTimer();
  AddMsgHandler(Gallery.window, WM_TIMER, GalleryTick);
  if (!SetTimer(Gallery.window, GameTimerId, GameTimerMs, nullptr)) {
    ShowFmtMessage("StrtGameTimr", "No Window Timers are available");
  }
  Gallery.now = 0;
  Gallery.last = 0;
}

// The part of the scene that shows the phase: the score while starting, the lanes while
// running, the final score at the end.
GalleryScenePart PhaseScene(int16_t phase) {
  switch (phase) {
    case GalleryStarting: return SceneScore;
    case GalleryRunning: return SceneLanes;
    case GalleryFinalShown: return SceneFinal;
    default: return SceneNothing;
  }
}

LRESULT OnGalleryCreate(HWND window, UINT, WPARAM, LPARAM) {
  Gallery.window = window;
  AddMsgHandler(window, WM_PAINT, GalleryPaint);
  ShowWindow(window, SW_HIDE);
  return 0;
}

}  // namespace

// ---- The window --------------------------------------------------------------------------

void CreateGalleryWindow() {
  WindowCreateRec record = ChildRecord(LtGraySibClassName, "Divaro Vuzevid", App.MainWnd);
  record.width = SceneWidth;
  record.height = SceneHeight;
  CreateHookedWindow(record, OnGalleryCreate);
}

void ShowGalleryWindow() { ShowWindow(Gallery.window, SW_SHOWNORMAL); }
void HideGalleryWindow() { ShowWindow(Gallery.window, SW_HIDE); }

void SizeGalleryWindow() {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  MoveWindow(Gallery.window, 0, 0, client.right, client.bottom, TRUE);
  RepaintGalleryWindow();
}

void RepaintGalleryWindow() { InvalidateRect(Gallery.window, nullptr, TRUE); }

LRESULT GalleryPaint(HWND window, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(window);
  RECT client;
  GetClientRect(window, &client);
  if (Gallery.picture) {
    DrawBitmap(Gallery.picture, 0, 0, client.right, client.bottom);
    if (CurrentScheme().coversPicture) FillWordPlaces();
  } else {
    DrawPlainScene();
  }
  EndPaintDraw();
  DrawGalleryPart(PhaseScene(Gallery.phase));
  if (Gallery.phase != GalleryFinalShown) DrawGalleryPart(SceneScore);
  return 0;
}

// ---- A game ------------------------------------------------------------------------------

void StartGallery(int16_t) {
  HideActivity();
  Modes.Activity = ActivityGame;
  GrayActivityItems();
  EnableGamesMenu(false);
  SetControlState(ControlCancelOnly);

  Gallery.restoreMain = User.ShowState == SIZE_RESTORED;
  if (Gallery.restoreMain) ShowWindow(App.MainWnd, SW_SHOWMAXIMIZED);
  Gallery.picture = LoadBitmap(App.PictureLib, "GameBMP");
  ShowGalleryWindow();
  SizeGalleryWindow();
  AddMsgHandler(App.MainWnd, WM_CHAR, GalleryKey);

  Gallery.goal = WpmGoals[User.GoalIndex];
  Gallery.score = 0;
  Gallery.locked = -1;
  Gallery.matched = 0;
  Gallery.bonusBox = 0;
  Gallery.bonusExpiry = 0;
  Gallery.nextBonus = FirstBonusAt;
  Gallery.bonusFreshlyLocked = false;
  Gallery.phase = GalleryStarting;
  DrawGalleryPart(SceneScore);

  for (int16_t lane = 0; lane < GalleryLaneCount; ++lane) {
    Gallery.speed[lane] =
        static_cast<float>(static_cast<long double>(Gallery.goal) * Lanes[lane].speedFactor);
  }
  Gallery.bonusFactor = static_cast<float>(BonusLifetimeFactor) / Gallery.goal;

  for (int16_t slot = 0; slot < GallerySlotCount; ++slot) TakeNextWord(slot);
  for (int16_t lane = 0; lane < GalleryLaneCount; ++lane) {
    Gallery.GalleryTargets[lane].y = Lanes[lane].strip.top;
    Gallery.GalleryTargets[lane].x =
        Lanes[lane].entersRight ? static_cast<int16_t>(SceneWidth - CharWidth * TextLength(lane))
                                : int16_t(0);
  }
  Gallery.phase = GalleryRunning;
  DrawGalleryPart(SceneLanes);

  for (GalleryTarget& t : Gallery.GalleryTargets) t.age = 0;
  Gallery.startTime = GetCurrentTime();
  StartGalleryClock();
}

void EndGallery() {
  KillTimer(Gallery.window, GameTimerId);
  RemoveMsgHandler(Gallery.window, WM_TIMER);
  Gallery.phase = GalleryFinalShown;
  wsprintf(Gallery.finalText, "%03lu !!", Gallery.score);
  DrawGalleryPart(SceneFinal);

  SubmitGalleryScore(Gallery.score);

  DeleteObject(Gallery.picture);
  Gallery.picture = HBITMAP();
  RemoveMsgHandler(App.MainWnd, WM_CHAR);
  HideGalleryWindow();
  Modes.Activity = ActivityIdle;
  EnableActivityItems();
  EnableGamesMenu(true);
  if (Gallery.restoreMain) ShowWindow(App.MainWnd, SW_SHOWNORMAL);
  SetControlState(ControlNone);
  ShowActivity();
  LayoutActivity();
  RepaintActivity();
  StartSessionTimer();
}

// An empty word list leaves the slot empty: an empty word matches no key and scores
// nothing. A word too long for a slot is cut to its first 14 characters.
void TakeNextWord(int16_t slot) {
  char* text = Gallery.GalleryTargets[slot].text;
  text[0] = '\0';
  if (Lessons.WordList.count <= 0) return;
  if (Gallery.WordCursor < 0 || Gallery.WordCursor >= Lessons.WordList.count)
    Gallery.WordCursor = 0;
  std::strncat(text, Lessons.WordList.words[Gallery.WordCursor], GalleryWordLength);
  Gallery.WordCursor += 1;
  if (Gallery.WordCursor > Lessons.WordList.count - 1) Gallery.WordCursor = 0;
}

LRESULT GalleryTick(HWND, UINT, WPARAM, LPARAM) {
  Gallery.now = static_cast<WORD>((GetCurrentTime() - Gallery.startTime) / 100);
  if (Gallery.now / 10 > GameSeconds) {
    EndGallery();
  } else {
    AdvanceGallery();
  }
  return 0;
}

void AdvanceGallery() {
  WORD d = static_cast<WORD>(Gallery.now - Gallery.last);
  if (d == 0) return;
  Gallery.last = Gallery.now;
  for (int16_t lane = 0; lane < GalleryLaneCount; ++lane) {
    Gallery.GalleryTargets[lane].age = static_cast<WORD>(Gallery.GalleryTargets[lane].age + d);
    Gallery.GalleryTargets[lane].x = LaneX(lane);
    if (LaneWordGone(lane)) ReplaceTarget(lane);
  }
  if (Gallery.bonusBox != 0 && Gallery.now > Gallery.bonusExpiry) {
    ReplaceTarget(BonusSlot);
  } else if (Gallery.bonusBox == 0 && Gallery.now >= Gallery.nextBonus) {
    ShowBonus();
  }
  DrawGalleryPart(SceneLanes);
}

void ReplaceTarget(int16_t slot) {
  GalleryTarget& t = Gallery.GalleryTargets[slot];
  if (slot == BonusSlot) {
    std::strcpy(t.text, BlankText);
    DrawGalleryPart(SceneBonus);
    Gallery.bonusBox = 0;
    Gallery.nextBonus = static_cast<WORD>(Gallery.now + BonusPause);
  }
  TakeNextWord(slot);
  t.age = 0;
  if (slot == Gallery.locked) {
    Gallery.locked = -1;
    Gallery.matched = 0;
  }
  if (slot != BonusSlot) t.x = Lanes[slot].entersRight ? int16_t(SceneWidth - 1) : int16_t(0);
}

void ShowBonus() {
  SeedRandom(SecondsOfDay());
  Gallery.bonusBox = static_cast<int16_t>(1 + (static_cast<LONG>(NextRandom()) * 4) / 32768);
  long double life = static_cast<long double>(TextLength(BonusSlot)) * Gallery.bonusFactor;
  Gallery.bonusExpiry = static_cast<WORD>(Gallery.now + static_cast<LONG>(life));
  DrawGalleryPart(SceneBonus);
}

// Locking a word and typing its first character are one keystroke; among words with the
// same first letter the lowest slot wins. Beeps do not follow the sound option.
LRESULT GalleryKey(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  char c = static_cast<char>(wParam);
  c = TypedInLayout(c, lParam);
  if (Gallery.locked == -1) {
    int16_t slots = Gallery.bonusBox != 0 ? GallerySlotCount : BonusSlot;
    for (int16_t slot = 0; slot < slots; ++slot) {
      const char* text = Gallery.GalleryTargets[slot].text;
      if (text[0] == '\0' || text[0] != c) continue;
      Gallery.locked = slot;
      Gallery.matched = 0;
      if (slot == BonusSlot) Gallery.bonusFreshlyLocked = true;
      break;
    }
  }
  if (Gallery.locked == -1) {
    MessageBeep(0);
    return 0;
  }
  const char* text = Gallery.GalleryTargets[Gallery.locked].text;
  if (c != text[Gallery.matched]) {
    MessageBeep(0);
    return 0;
  }
  Gallery.matched += 1;
  if (text[Gallery.matched] == '\0') {
    ScoreHit();
    Gallery.matched = 0;
    ReplaceTarget(Gallery.locked);
    Gallery.locked = -1;
  }
  return 0;
}

// The hit text stays until its place is next drawn.
void ScoreHit() {
  int16_t slot = Gallery.locked;
  int16_t points = SlotPoints(slot);
  Gallery.score += static_cast<DWORD>(points);
  char scoreText[16];
  char hitText[16];
  FormatScore(scoreText);
  wsprintf(hitText, ">> %u!! <<", points);
  BeginWindowDraw(Gallery.window);
  if (slot == BonusSlot) {
    DrawInBox(ShownBonusBox(), hitText, Scene().hitInk, FontFixedsys);
  } else {
    const GalleryTarget& t = Gallery.GalleryTargets[slot];
    int16_t hx = t.x;
    if (hx < 0) {
      hx = 0;
    } else if (hx + HitTextWidth > SceneWidth) {
      hx = SceneWidth - HitTextWidth;
    }
    DrawString(hx, t.y, hitText, Scene().hitInk, Scene().strip, FontFixedsys);
  }
  DrawInBox(ScoreValueBox, scoreText, Scene().ink, FontSystem);
  EndWindowDraw();
}

// Drawing keeps to the 640 x 480 scene, whatever the size of the window.
void DrawGalleryPart(int16_t part) {
  BeginWindowDraw(Gallery.window);
  HRGN clip = CreateRectRgn(0, 0, SceneClipRight, SceneHeight - 1);
  SelectClipRgn(CurrentDrawContext(), clip);
  char scoreText[16];
  switch (part) {
    case SceneScore:
      FormatScore(scoreText);
      DrawScoreLines(ScoreLabel, scoreText);
      break;
    case SceneFinal: DrawScoreLines(FinalLabel, Gallery.finalText); break;
    case SceneLanes: DrawLanesPart(); break;
    case SceneBonus: DrawBonusPart(); break;
  }
  EndWindowDraw();
  DeleteObject(clip);
}

void DrawLockedTarget() {
  const GalleryTarget& t = Gallery.GalleryTargets[Gallery.locked];
  if (Gallery.locked != BonusSlot) {
    DrawTypedSplit(t.x, t.y, t.text, Gallery.matched);
    return;
  }
  const RECT& box = ShownBonusBox();
  if (Gallery.bonusFreshlyLocked) {
    Gallery.bonusFreshlyLocked = false;
    DrawInBox(box, BlankText, Scene().ink, FontFixedsys);
  }
  DrawTypedSplit(box.left, box.top, t.text, Gallery.matched);
}
