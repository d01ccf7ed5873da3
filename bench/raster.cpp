// The raster's hot paths: one character cell of the typing text, one box of the toolkit,
// and a whole screen of boxes and text lines. Allocations per call are counted alongside.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/win16.h"
#include "testbed/allocation_count.h"

namespace {

// Just enough of a backend: the platform version decides the typing font's cells.
class BenchBackend : public plat::Backend {
 public:
  plat::Surface screen() override { return {}; }
  plat::Rect screen_rect() override { return {0, 0, 1024, 768}; }
  uint32_t tick_count() override { return 0; }
  std::time_t local_time() override { return 0; }
  void idle(bool, uint32_t) override {}
  void damaged(const plat::Rect&) override {}
  void beep() override {}
};

// A 1024 x 768 screen seen through a window context, as a paint handler gets it.
struct Screen {
  Screen() : pixels(1024 * 768, 0xC0C0C0) {
    plat::set_backend(&backend);
    plat::DrawTarget t;
    t.surface = {pixels.data(), 1024, 768, 1024};
    t.clip.unite(plat::Rect{0, 0, 1024, 768});
    dc = plat::create_window_dc(t);
  }
  ~Screen() { plat::release_window_dc(dc); }
  BenchBackend backend;
  std::vector<uint32_t> pixels;
  HDC dc;
};

HFONT typing_font() {
  return CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, FIXED_PITCH,
                    "Courier");
}

void count_allocations(benchmark::State& state, long before) {
  state.counters["allocs/call"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// The echo of one typed character: opaque, fixed pitch, one cell.
void BM_TextOutCell(benchmark::State& state) {
  Screen screen;
  HFONT font = typing_font();
  SelectObject(screen.dc, font);
  SetBkColor(screen.dc, RGB(255, 255, 255));
  TextOut(screen.dc, 0, 0, "a", 1);  // the glyph is rendered once, then kept
  long before = g_allocations.load();
  int i = 0;
  for (auto _ : state) {
    char ch = static_cast<char>('a' + i % 26);
    TextOut(screen.dc, static_cast<int16_t>(5 + (i % 100) * 8), 40, &ch, 1);
    ++i;
  }
  count_allocations(state, before);
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_TextOutCell);

// The toolkit's FillBox: a pen and brush of one colour and a Rectangle of 100 x 15.
void BM_FillBox(benchmark::State& state) {
  Screen screen;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
  SelectObject(screen.dc, pen);
  SelectObject(screen.dc, brush);
  long before = g_allocations.load();
  for (auto _ : state) Rectangle(screen.dc, 10, 10, 110, 25);
  count_allocations(state, before);
  SelectObject(screen.dc, GetStockObject(BLACK_PEN));
  SelectObject(screen.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}
BENCHMARK(BM_FillBox);

// A whole screen: background, 48 panels with raised frames, and 40 lines of 120 cells.
void BM_FullRepaint(benchmark::State& state) {
  Screen screen;
  HFONT font = typing_font();
  HPEN white = HPEN(GetStockObject(WHITE_PEN));
  HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  char line[121];
  for (int i = 0; i < 120; ++i) line[i] = static_cast<char>('!' + i % 90);
  line[120] = 0;
  auto paint = [&] {
    RECT all{0, 0, 1024, 768};
    FillRect(screen.dc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    SelectObject(screen.dc, GetStockObject(LTGRAY_BRUSH));
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 8; ++col) {
        int l = col * 128 + 2, t = row * 40 + 2, r = l + 123, b = t + 35;
        SelectObject(screen.dc, white);
        MoveTo(screen.dc, l, t), LineTo(screen.dc, r, t);
        MoveTo(screen.dc, l, t), LineTo(screen.dc, l, b);
        SelectObject(screen.dc, grey);
        MoveTo(screen.dc, l, b), LineTo(screen.dc, r + 1, b);
        MoveTo(screen.dc, r, t), LineTo(screen.dc, r, b);
      }
    SelectObject(screen.dc, font);
    SetBkColor(screen.dc, RGB(255, 255, 255));
    for (int i = 0; i < 40; ++i)
      TextOut(screen.dc, 5, static_cast<int16_t>(250 + i * 12), line, 120);
  };
  paint();
  long before = g_allocations.load();
  for (auto _ : state) paint();
  count_allocations(state, before);
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(screen.dc, GetStockObject(BLACK_PEN));
  DeleteObject(font);
  DeleteObject(grey);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
