// The Divaro Vuzevid: a three-minute typing game in its own child window of the main
// window. Words slide along three lanes over the "GameBMP" picture and a bonus word shows
// from time to time in one of four boxes; a finished word scores by its place. At the end
// the score goes to the Hall of Fame.
//
// The scene is laid out for the 640 x 480 picture in client pixels of the game window and
// does not scale with the window. Each clock tick redraws the lane strips and the bonus box
// only; the picture is drawn by the paint handler alone.
#pragma once

#include "lessons/lesson_data.h"
#include "platform/win16.h"

constexpr int16_t GalleryLaneCount = 3;  // slots 0 to 2: bottom, middle, top
constexpr int16_t BonusSlot = GalleryLaneCount;
constexpr int16_t GallerySlotCount = BonusSlot + 1;
constexpr int16_t GalleryWordLength = WordMaxLength;  // longer words are cut
constexpr UINT GameTimerId = 214;  // of the game window; the session timer has 213
constexpr UINT GameTimerMs = 100;

// The score panel's two bars, in the system font: the label over the value.
constexpr RECT ScoreLabelBox = {235, 390, 370, 410};
constexpr RECT ScoreValueBox = {235, 420, 370, 440};
constexpr LPCSTR ScoreLabel = "S C O R E";
constexpr LPCSTR FinalLabel = "F I N A L   S C O R E";

struct GalleryTarget {
  char text[GalleryWordLength + 1];
  int16_t x, y;  // the text's top-left corner (lanes only)
  WORD age;      // tenths of a second in the lane (lanes only)
};

enum GalleryPhase : int16_t {
  GalleryIdle = 0,  // no game has run yet
  GalleryStarting = 1,
  GalleryRunning = 2,
  GalleryFinalShown = 3,
};

enum GalleryScenePart : int16_t {
  SceneNothing = 0,
  SceneScore = 1,
  SceneLanes = 2,  // the three lanes and the bonus box
  SceneFinal = 3,
  SceneBonus = 4,
};

struct GalleryStateRec {
  int16_t phase;
  DWORD score;
  DWORD startTime;                // GetCurrentTime when the clock started
  WORD now;                       // tenths of a second since the start
  WORD last;                      // now at the last advance of the lanes
  int16_t locked;                 // the slot being typed, or -1
  int16_t matched;                // characters of the locked word typed so far
  int16_t bonusBox;               // 1 to 4, or 0 with no bonus word shown
  WORD bonusExpiry;               // now after which the shown bonus word goes
  WORD nextBonus;                 // now at or after which the next bonus word shows
  bool bonusFreshlyLocked;        // the centred bonus word is to be cleared first
  int16_t goal;                   // words per minute
  float speed[GalleryLaneCount];  // pixels a tenth of a second, per lane
  float bonusFactor;              // tenths of a second a bonus character
  char finalText[16];
  HBITMAP picture;  // held only while a game runs; 0 without the picture library
  bool restoreMain;
  HWND window;
  GalleryTarget GalleryTargets[GallerySlotCount]{};
  // The next word of the word list; kept across games and users for the whole run.
  int16_t WordCursor = 0;
  DWORD RandomState = 1;  // of the generator that places the words
};
extern GalleryStateRec Gallery;

void CreateGalleryWindow();
void StartGallery(int16_t arg);
void EndGallery();
void ShowGalleryWindow();
void HideGalleryWindow();
void SizeGalleryWindow();
void RepaintGalleryWindow();

LRESULT GalleryPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GalleryTick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GalleryKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void AdvanceGallery();
void TakeNextWord(int16_t slot);
void ReplaceTarget(int16_t slot);
void ShowBonus();
void ScoreHit();
void DrawGalleryPart(int16_t part);
void DrawLockedTarget();
