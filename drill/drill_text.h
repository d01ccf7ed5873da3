// drill_text.h: the weak-keys drill's choice of keys and its text, from the user's grand
// total and the material of the user's level (the texts of its lessons and tests and the
// game's word list). Needs no window and no file: the drill's command gathers the material
// and hands it in.
#pragma once

#include "platform/win16.h"

constexpr int16_t DrillFirstChar = 32;  // counts and frequencies are kept for space to tilde
constexpr int16_t DrillChars = 95;
constexpr int16_t DrillMinKeys = 3;
constexpr int16_t DrillMaxKeys = 6;
// A character's record says something once it has been expected this often.
constexpr DWORD DrillMinExpected = 20;
// Each drilled key turns up at least this many times as often as in the level's course.
constexpr int16_t DrillBoost = 3;
// ... unless the keys' boosted shares add up to more than this share of the text: then all
// are scaled down together (a drill on three of the commonest letters cannot hold each of
// them three times as often).
constexpr double DrillMaxShare = 0.5;
constexpr int16_t DrillTextLength = 300;  // about; the text ends at the first word past it

struct DrillKeys {
  char keys[DrillMaxKeys];  // weakest first
  int16_t count;            // 0 when fewer than DrillMinKeys characters qualify
};

// The weakest characters of the record: expected (right + wrong) at least DrillMinExpected
// times, used by the level (used[c - DrillFirstChar]), not a space; highest error rate first,
// a tie to the rarer one, then to the lower code. Characters typed without a mistake are
// taken only to make up DrillMinKeys.
DrillKeys ChooseDrillKeys(const DWORD right[DrillChars], const DWORD wrong[DrillChars],
                          const bool used[DrillChars]);

// The level's material, gathered text by text.
void ClearDrillMaterial();
// Counts a lesson or test text's characters and keeps its words (spaces and carriage returns
// separate them).
void AddDrillCourseText(const char* text);
// Keeps the game's words (only those made of characters the course uses, so call it after
// every course text).
void AddDrillWords(const char* const* words, int16_t count);
// Whether the course uses character c.
bool DrillCourseUses(char c);

// Writes the drill text for keys into text (NUL-terminated, at most size - 1 characters):
// words of the material, about DrillTextLength characters in paragraphs of about a line
// each ending with a carriage return. Words holding a drilled key come first, chosen so that
// each key reaches DrillBoost times its frequency in the course (DrillMaxShare); words
// without one are mixed in whenever every key is well above that. The same material, keys and seed
// give the same text. Returns the text's length; 0 when the material holds no word with a drilled
// key.
int16_t MakeDrillText(const DrillKeys& keys, DWORD seed, char* text, int16_t size);

// The title of a drill on keys, "Drill: f j ;", into title (at most size - 1 characters).
void DrillTitle(const DrillKeys& keys, char* title, int16_t size);
