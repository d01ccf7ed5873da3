// The non-client area in the old desktop's look: black borders, the grey sizing frame with
// its corner notches, the modal frame, the caption (dark blue when active, grey when not)
// with its title centred, the system-menu box, the minimise and maximise buttons, and the
// menu bar band, which the menu module paints.
#include <utility>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/internal/desktop_colors.h"

namespace plat::core {
namespace {

using namespace desktop;
constexpr COLORREF kInactiveCaption = kShadow;
constexpr COLORREF kInactiveTitle = kFace;

// The frame's few colours, each brush made once for the run.
HBRUSH brush(COLORREF c) {
  static std::vector<std::pair<COLORREF, HBRUSH>> cache;
  for (const auto& [color, b] : cache) {
    if (color == c) return b;
  }
  cache.emplace_back(c, CreateSolidBrush(c));
  return cache.back().second;
}

void fill(HDC dc, int l, int t, int r, int b, COLORREF c) {
  if (r <= l || b <= t) return;
  RECT rc{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
          static_cast<int16_t>(b)};
  FillRect(dc, &rc, brush(c));
}

void frame_lines(HDC dc, int l, int t, int r, int b, COLORREF c) {
  fill(dc, l, t, r, t + 1, c);
  fill(dc, l, b - 1, r, b, c);
  fill(dc, l, t, l + 1, b, c);
  fill(dc, r - 1, t, r, b, c);
}

// A raised grey box: white top and left, grey shadow bottom and right.
void bevel_box(HDC dc, int l, int t, int r, int b) {
  fill(dc, l, t, r, b, kFace);
  fill(dc, l, t, r - 1, t + 1, kWhite);
  fill(dc, l, t, l + 1, b - 1, kWhite);
  fill(dc, l + 1, b - 2, r, b, kShadow);
  fill(dc, r - 2, t + 1, r, b, kShadow);
}

// A black triangle of `height` rows, pointing up or down, centred on column cx.
void triangle(HDC dc, int cx, int top, int height, bool up) {
  for (int i = 0; i < height; ++i) {
    int half = up ? i : height - 1 - i;
    fill(dc, cx - half, top + i, cx + half + 1, top + i + 1, kBlack);
  }
}

void draw_frame(HDC dc, FrameKind kind, int w, int h, bool active) {
  switch (kind) {
    case FrameKind::None: return;
    case FrameKind::Border: frame_lines(dc, 0, 0, w, h, kBlack); return;
    case FrameKind::Thick: {
      frame_lines(dc, 0, 0, w, h, kBlack);
      for (int i = 1; i < kFrame - 1; ++i) frame_lines(dc, i, i, w - i, h - i, kFace);
      frame_lines(dc, kFrame - 1, kFrame - 1, w - kFrame + 1, h - kFrame + 1, kBlack);
      // The notches mark where a drag sizes from the corner.
      const int n = kFrame + kSizeBox;
      fill(dc, n, 0, n + 1, kFrame, kBlack);
      fill(dc, w - n - 1, 0, w - n, kFrame, kBlack);
      fill(dc, n, h - kFrame, n + 1, h, kBlack);
      fill(dc, w - n - 1, h - kFrame, w - n, h, kBlack);
      fill(dc, 0, n, kFrame, n + 1, kBlack);
      fill(dc, w - kFrame, n, w, n + 1, kBlack);
      fill(dc, 0, h - n - 1, kFrame, h - n, kBlack);
      fill(dc, w - kFrame, h - n - 1, w, h - n, kBlack);
      return;
    }
    case FrameKind::Modal: {
      frame_lines(dc, 0, 0, w, h, kBlack);
      COLORREF band = active ? kActiveCaption : kFace;
      for (int i = 1; i < kDlgFrame - 1; ++i) frame_lines(dc, i, i, w - i, h - i, band);
      frame_lines(dc, kDlgFrame - 1, kDlgFrame - 1, w - kDlgFrame + 1, h - kDlgFrame + 1, kBlack);
      return;
    }
  }
}

void draw_system_box(HDC dc, int l, int t) {
  const int s = kCaption - 2 * kBorder;
  fill(dc, l, t, l + s, t + s, kFace);
  fill(dc, l + s, t, l + s + 1, t + s, kBlack);
  // The bar stands for the space bar that opens the menu.
  const int bar_top = t + s / 2 - 1;
  fill(dc, l + 4, bar_top + 1, l + s - 2, bar_top + 4, kShadow);
  fill(dc, l + 3, bar_top, l + s - 3, bar_top + 3, kWhite);
  frame_lines(dc, l + 3, bar_top, l + s - 3, bar_top + 3, kBlack);
}

// A caption button with its black separator on the left; returns its left edge.
int draw_size_button(HDC dc, int right, int t, int kind_glyph) {
  const int s = kCaption - 2 * kBorder;
  const int l = right - kSizeBox;
  fill(dc, l, t, l + 1, t + s, kBlack);
  bevel_box(dc, l + 1, t, right, t + s);
  const int cx = l + 1 + (kSizeBox - 1) / 2 - 1;
  if (kind_glyph == 0) triangle(dc, cx, t + 7, 4, false);  // minimise
  if (kind_glyph == 1) triangle(dc, cx, t + 6, 4, true);   // maximise
  if (kind_glyph == 2) {                                   // restore
    triangle(dc, cx, t + 3, 4, true);
    triangle(dc, cx, t + 9, 4, false);
  }
  return l;
}

void draw_caption(HDC dc, const Window& w, int f, int width, bool active) {
  const int s = kCaption - 2 * kBorder;
  const int top = f, bottom = f + s;
  int left = f, right = width - f;
  fill(dc, left, bottom, right, bottom + 1, kBlack);
  const bool top_level = !is_child(w);
  if (top_level && (w.style & WS_SYSMENU)) {
    draw_system_box(dc, left, top);
    left += s + 1;
  }
  if (top_level && (w.style & WS_MAXIMIZEBOX)) {
    right = draw_size_button(dc, right, top, (w.style & WS_MAXIMIZE) ? 2 : 1);
  }
  if (top_level && (w.style & WS_MINIMIZEBOX)) right = draw_size_button(dc, right, top, 0);
  fill(dc, left, top, right, bottom, active ? kActiveCaption : kInactiveCaption);

  RECT text{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, active ? kWhite : kInactiveTitle);
  DrawText(dc, w.text.c_str(), static_cast<int16_t>(w.text.size()), &text,
           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old_font);
}

}  // namespace

void draw_non_client(HWND hwnd, HDC dc) {
  Window* w = win(hwnd);
  if (!w) return;
  const int width = w->frame.width(), height = w->frame.height();
  const FrameKind kind = frame_kind(*w);
  const int f = frame_thickness(kind);
  const bool active = top_level_of(hwnd) == state().active;
  draw_frame(dc, kind, width, height, active);
  if (has_caption(*w)) draw_caption(dc, *w, f, width, active);
  if (!is_child(*w) && w->menu) {
    const int bar_top = f + (has_caption(*w) ? kCaption - kBorder : 0);
    const int bar_bottom = w->client.top - w->frame.top;
    if (state().menu_bar_paint) {
      state().menu_bar_paint(hwnd, dc);
    } else {
      fill(dc, f, bar_top, width - f, bar_bottom, kWhite);
      fill(dc, f, bar_bottom - 1, width - f, bar_bottom, kBlack);
    }
  }
}

}  // namespace plat::core
