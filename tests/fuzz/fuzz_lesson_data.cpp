// The lesson data reader: the input is a data file in plain bytes (the target scrambles it as
// the builder does, so that the fuzzer works on the records themselves). Every level's
// index, texts and word list are read; a damaged file ends in the program's report, and
// whatever is read fits the program: a text without a NUL that the narrowest layout can
// show, and words inside their block.
#include <cstring>

#include "app/app_state.h"
#include "lessons/lesson_data.h"
#include "lessons/scramble_key.h"
#include "lessons/text_layout.h"
#include "settings/user_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProc(hwnd, msg, wp, lp);
}

// A main window for the reports to own; a report destroys it, and the quit message it leads
// to is taken off the queue, as the program would end there.
void FreshMainWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "Fuzz.Main";
    RegisterClass(&wc);
    registered = true;
  }
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  if (!IsWindow(App.MainWnd))
    App.MainWnd = CreateWindow("Fuzz.Main", "Zembra for Windows", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                               480, HWND(), HMENU(), HINSTANCE(), nullptr);
}

// True while no report has ended the program.
bool Running() { return IsWindow(App.MainWnd); }

// A text that failed to load keeps the length it had, still ended by a NUL; one that loaded
// is whole and fits the narrowest layout.
void CheckText() {
  FUZZ_CHECK(Lessons.LessonText.length < LessonTextSize);
  FUZZ_CHECK(Lessons.LessonText.text[Lessons.LessonText.length] == '\0');
  if (!Running()) return;
  FUZZ_CHECK(std::strlen(Lessons.LessonText.text) == Lessons.LessonText.length);
  static TextLinesRec lines;
  BreakTextLines(Lessons.LessonText.text, 0, NarrowestColumns, 1, &lines);
  const size_t end = size_t(lines.start[lines.count - 1]) + lines.length[lines.count - 1];
  FUZZ_CHECK(end == size_t(Lessons.LessonText.length) + 1);
}

void CheckWords() {
  FUZZ_CHECK(Lessons.WordList.count >= 0 && Lessons.WordList.count <= WordListMaxWords);
  for (int16_t i = 0; i < Lessons.WordList.count; ++i) {
    FUZZ_CHECK(Lessons.WordList.words[i] >= Lessons.WordList.block &&
               Lessons.WordList.words[i] < Lessons.WordList.block + WordListSize);
    FUZZ_CHECK(std::strlen(Lessons.WordList.words[i]) <
               size_t(Lessons.WordList.block + WordListSize - Lessons.WordList.words[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::HeadlessScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::ProgramDir("lessons");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (char& c : bytes) c = char(BYTE(c) ^ ScrambleKey);
  fuzz::PutFile(dir + "/zembrapp.dat", bytes);

  for (int16_t level = LevelBeginner; level <= LevelAdvanced; ++level) {
    FreshMainWindow();
    User.UserLevel = level;
    Lessons.LessonText.length = 0;
    Lessons.LessonText.text[0] = '\0';
    if (!LoadLessonIndex()) continue;
    for (int16_t kind = 0; kind < 2 && Running(); ++kind)
      for (int16_t number = 1; number <= LessonsPerKind && Running(); ++number) {
        GetLessonTitle(kind, number);
        LoadLessonText(kind, number);
        CheckText();
      }
    FreshMainWindow();
    if (LoadWordList()) CheckWords();
  }
  return 0;
}
