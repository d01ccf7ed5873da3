// The RECT helpers: 16-bit rectangles with exclusive right and bottom edges.
#include <algorithm>

#include "platform/win16.h"

// Does plain arithmetic on caller-owned 16-bit rectangles, with no shared state. A rectangle whose
// right is not beyond its left, or whose bottom is not beyond its top, counts as empty, and so
// does a null one. Null pointers are tolerated: functions that change a rectangle do nothing, and
// the combining ones return FALSE.
void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  if (rect) *rect = {left, top, right, bottom};
}

void SetRectEmpty(RECT* rect) {
  if (rect) *rect = {0, 0, 0, 0};
}

BOOL IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top &&
         pt.y < rect->bottom;
}

void OffsetRect(RECT* rect, int16_t dx, int16_t dy) {
  if (!rect) return;
  // The sum is cut back to 16 bits, so it wraps instead of stopping at the limit: 32767 + 1 gives
  // -32768.
  rect->left = static_cast<int16_t>(rect->left + dx);
  rect->right = static_cast<int16_t>(rect->right + dx);
  rect->top = static_cast<int16_t>(rect->top + dy);
  rect->bottom = static_cast<int16_t>(rect->bottom + dy);
}

void InflateRect(RECT* rect, int16_t dx, int16_t dy) {
  if (!rect) return;
  // The width changes by 2 * dx, and a negative dx can turn it inside out: 0..10 with dx = -6
  // becomes 6..4, which is empty.
  rect->left = static_cast<int16_t>(rect->left - dx);
  rect->right = static_cast<int16_t>(rect->right + dx);
  rect->top = static_cast<int16_t>(rect->top - dy);
  rect->bottom = static_cast<int16_t>(rect->bottom + dy);
}

// An empty result is (0, 0, 0, 0), as the old platform gave it.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Rectangles that only touch do not meet: 0..10 and 10..20 give 10..10, which is empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(out);
    return FALSE;
  }
  *out = r;
  return TRUE;
}

// The bounding rectangle; an empty side does not count.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    SetRectEmpty(out);
    return FALSE;
  }
  if (ea) {
    *out = *b;
  } else if (eb) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
