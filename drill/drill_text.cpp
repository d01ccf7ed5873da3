// drill_text.cpp: the weak-keys drill's keys and text.

#include "drill/drill_text.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr int16_t MaxWords = 2048;
constexpr int16_t WordPoolSize = 24000;
constexpr int16_t MaxWordLength = 20;  // longer tokens of a text are left out of the drill
constexpr int16_t HashSlots = 4096;    // a power of two, twice MaxWords
constexpr int16_t ParagraphLength = 50;
constexpr char CarriageReturn = 0x0D;

struct MaterialRec {
  DWORD course[DrillChars] = {};  // characters of the course texts
  DWORD courseTotal = 0;          // every character of them, separators included
  char pool[WordPoolSize] = {};   // the words, each followed by a NUL
  int16_t poolUsed = 0;
  int16_t start[MaxWords] = {};
  int16_t count = 0;
  int16_t hash[HashSlots] = {};  // word index + 1, 0 for a free slot
};
MaterialRec Material;

int16_t CharIndex(char c) {
  const int16_t i = static_cast<unsigned char>(c) - DrillFirstChar;
  return i >= 0 && i < DrillChars ? i : -1;
}

const char* Word(int16_t i) { return Material.pool + Material.start[i]; }

DWORD HashWord(const char* word, int16_t length) {
  DWORD h = 2166136261u;
  for (int16_t i = 0; i < length; i++) h = (h ^ static_cast<BYTE>(word[i])) * 16777619u;
  return h;
}

// Keeps word (length characters) unless it is kept already or there is no room.
void KeepWord(const char* word, int16_t length) {
  if (length <= 0 || length > MaxWordLength) return;
  DWORD slot = HashWord(word, length) & (HashSlots - 1);
  for (; Material.hash[slot] != 0; slot = (slot + 1) & (HashSlots - 1)) {
    const char* kept = Word(Material.hash[slot] - 1);
    if (strncmp(kept, word, length) == 0 && kept[length] == '\0') return;
  }
  if (Material.count == MaxWords || Material.poolUsed + length + 1 > WordPoolSize) return;
  Material.start[Material.count] = Material.poolUsed;
  memcpy(Material.pool + Material.poolUsed, word, length);
  Material.pool[Material.poolUsed + length] = '\0';
  Material.poolUsed += length + 1;
  Material.hash[slot] = ++Material.count;
}

bool IsSeparator(char c) { return c == ' ' || c == CarriageReturn; }

bool MadeOfCourseChars(const char* word) {
  for (; *word; word++)
    if (!DrillCourseUses(*word)) return false;
  return true;
}

// How often key occurs in word.
int16_t Occurrences(const char* word, char key) {
  int16_t n = 0;
  for (; *word; word++) n += *word == key;
  return n;
}

bool HoldsAnyKey(const char* word, const DrillKeys& keys) {
  for (int16_t k = 0; k < keys.count; k++)
    if (strchr(word, keys.keys[k])) return true;
  return false;
}

// The classic C library generator: the same sequence on every machine.
struct DrillRandom {
  DWORD state;
  int16_t Below(int16_t n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int16_t>(((state >> 16) & 0x7FFF) % n);
  }
};

constexpr int16_t DrawnWords = 8;  // a drilled word is drawn from the best this many
// Past DrillTextLength the text goes on while a key is short of its need, up to this many.
constexpr int16_t DrillTextLimit = DrillTextLength + 60;

struct DrillBuildRec {
  int16_t drilled[MaxWords];  // words holding a drilled key
  int16_t drilledCount;
  int16_t plain[MaxWords];  // words holding none
  int16_t plainCount;
  DWORD hits[DrillMaxKeys];
  double need[DrillMaxKeys];  // the share of the text each key needs
};
DrillBuildRec Build;

// The share of the text each key needs (see DrillMaxShare).
void SetNeeds(const DrillKeys& keys) {
  double sum = 0;
  for (int16_t k = 0; k < keys.count; k++) {
    Build.need[k] = DrillBoost * static_cast<double>(Material.course[CharIndex(keys.keys[k])]) /
                    Material.courseTotal;
    sum += Build.need[k];
  }
  if (sum > DrillMaxShare)
    for (int16_t k = 0; k < keys.count; k++) Build.need[k] *= DrillMaxShare / sum;
}

// Whether key k has less than margin times its need in the text so far (length characters).
bool BelowNeed(int16_t k, int16_t length, double margin) {
  return Build.hits[k] < margin * Build.need[k] * length;
}

// Whether every key has at least margin times its need.
bool EveryKeyServed(const DrillKeys& keys, int16_t length, double margin) {
  for (int16_t k = 0; k < keys.count; k++)
    if (BelowNeed(k, length, margin)) return false;
  return true;
}

// A word's worth to the drill so far: the keys it holds per character typed (its separator
// included), a key still below its need counting eight times one above it.
long WordWorth(const DrillKeys& keys, int16_t word, int16_t length) {
  long worth = 0;
  for (int16_t k = 0; k < keys.count; k++)
    worth += Occurrences(Word(word), keys.keys[k]) * (BelowNeed(k, length, 1) ? 8 : 1);
  return worth * 1024 / (static_cast<long>(strlen(Word(word))) + 1);
}

// One of the DrawnWords words worth most to the drill so far.
int16_t DrawDrilledWord(const DrillKeys& keys, int16_t length, DrillRandom* random) {
  int16_t best[DrawnWords];
  long worth[DrawnWords];
  int16_t n = 0;
  for (int16_t i = 0; i < Build.drilledCount; i++) {
    const int16_t word = Build.drilled[i];
    const long w = WordWorth(keys, word, length);
    if (n == DrawnWords && w <= worth[n - 1]) continue;
    int16_t at = n < DrawnWords ? n++ : n - 1;
    for (; at > 0 && w > worth[at - 1]; at--) best[at] = best[at - 1], worth[at] = worth[at - 1];
    best[at] = word, worth[at] = w;
  }
  return best[random->Below(n)];
}

}  // namespace

DrillKeys ChooseDrillKeys(const DWORD right[DrillChars], const DWORD wrong[DrillChars],
                          const bool used[DrillChars]) {
  int16_t order[DrillChars];
  int16_t n = 0;
  auto weaker = [&](int16_t a, int16_t b) {
    const unsigned long long ea = static_cast<unsigned long long>(right[a]) + wrong[a];
    const unsigned long long eb = static_cast<unsigned long long>(right[b]) + wrong[b];
    const unsigned long long ra = wrong[a] * eb, rb = wrong[b] * ea;
    if (ra != rb) return ra > rb;
    return ea != eb ? ea < eb : a < b;
  };
  for (int16_t c = 1; c < DrillChars; c++) {  // entry 0 is the space
    if (!used[c] || static_cast<unsigned long long>(right[c]) + wrong[c] < DrillMinExpected)
      continue;
    int16_t at = n++;
    for (; at > 0 && weaker(c, order[at - 1]); at--) order[at] = order[at - 1];
    order[at] = c;
  }
  DrillKeys keys{};
  if (n < DrillMinKeys) return keys;
  for (int16_t i = 0; i < n && keys.count < DrillMaxKeys; i++) {
    if (wrong[order[i]] == 0 && keys.count >= DrillMinKeys) break;
    keys.keys[keys.count++] = static_cast<char>(DrillFirstChar + order[i]);
  }
  return keys;
}

void ClearDrillMaterial() { Material = {}; }

void AddDrillCourseText(const char* text) {
  for (const char* p = text; *p; p++) {
    Material.courseTotal++;
    const int16_t i = CharIndex(*p == CarriageReturn ? ' ' : *p);
    if (i >= 0) Material.course[i]++;
  }
  for (const char* p = text; *p;) {
    while (IsSeparator(*p)) p++;
    const char* word = p;
    while (*p && !IsSeparator(*p)) p++;
    KeepWord(word, static_cast<int16_t>(p - word));
  }
}

void AddDrillWords(const char* const* words, int16_t count) {
  for (int16_t i = 0; i < count; i++)
    if (MadeOfCourseChars(words[i])) KeepWord(words[i], static_cast<int16_t>(strlen(words[i])));
}

bool DrillCourseUses(char c) {
  const int16_t i = CharIndex(c);
  return i >= 0 && Material.course[i] > 0;
}

int16_t MakeDrillText(const DrillKeys& keys, DWORD seed, char* text, int16_t size) {
  Build.drilledCount = Build.plainCount = 0;
  for (int16_t k = 0; k < keys.count; k++) Build.hits[k] = 0;
  for (int16_t i = 0; i < Material.count; i++) {
    if (HoldsAnyKey(Word(i), keys)) Build.drilled[Build.drilledCount++] = i;
    else Build.plain[Build.plainCount++] = i;
  }
  text[0] = '\0';
  if (Build.drilledCount == 0) return 0;

  DrillRandom random{seed};
  int16_t length = 0, paragraph = 0;
  bool lastPlain = true;  // a drill starts on a drilled word
  SetNeeds(keys);
  while (length < DrillTextLength ||
         (length < DrillTextLimit && !EveryKeyServed(keys, length + 1, 1))) {
    // A plain word only while every key is a quarter above its need, never two in a row.
    lastPlain = !lastPlain && Build.plainCount > 0 && EveryKeyServed(keys, length, 1.25);
    const int16_t word = lastPlain ? Build.plain[random.Below(Build.plainCount)]
                                   : DrawDrilledWord(keys, length, &random);
    const int16_t wordLength = static_cast<int16_t>(strlen(Word(word)));
    if (length + wordLength + 2 > size) break;
    if (length > 0) {
      const bool newParagraph = paragraph + 1 + wordLength > ParagraphLength;
      text[length - 1] = newParagraph ? CarriageReturn : ' ';
      if (newParagraph) paragraph = 0;
    }
    memcpy(text + length, Word(word), wordLength);
    length += wordLength;
    text[length++] = CarriageReturn;
    paragraph += wordLength + 1;
    for (int16_t k = 0; k < keys.count; k++) Build.hits[k] += Occurrences(Word(word), keys.keys[k]);
  }
  text[length] = '\0';
  return length;
}

void DrillTitle(const DrillKeys& keys, char* title, int16_t size) {
  int16_t used = static_cast<int16_t>(snprintf(title, size, "Drill:"));
  for (int16_t k = 0; k < keys.count && used + 2 < size; k++) {
    title[used++] = ' ';
    title[used++] = keys.keys[k];
  }
  title[used] = '\0';
}
