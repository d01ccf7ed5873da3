// The RECT helpers. Right and bottom are exclusive: a rectangle is empty when either side
// has no extent.

#include <algorithm>

#include "platform/win16.h"

void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  if (rect) *rect = {left, top, right, bottom};
}

void SetRectEmpty(RECT* rect) { SetRect(rect, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* rect) {
  // Null counts as empty, and so do crossed sides, such as left 6 with right 4.
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
  // With left 0 and right 10, x = 9 is inside and x = 10 is not.
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom
             ? TRUE
             : FALSE;
}

void OffsetRect(RECT* rect, int16_t dx, int16_t dy) {
  if (rect) SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

void InflateRect(RECT* rect, int16_t dx, int16_t dy) {
  // Negative amounts shrink: sides 0 and 10 with dx = -6 become 6 and 4, which IsRectEmpty reports
  // as empty.
  if (rect) SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Built in a local, so `out` may be the same rectangle as `a` or `b`.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(out);
    return FALSE;
  }
  *out = r;
  return TRUE;
}

// The smallest rectangle holding both; an empty one is left out.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  if (IsRectEmpty(a)) *out = *b;
  else if (IsRectEmpty(b)) *out = *a;
  else
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  // Reached with an empty result when both inputs are empty: `out` then holds a copy of `b`, which
  // is replaced by zeros.
  if (IsRectEmpty(out)) {
    SetRectEmpty(out);
    return FALSE;
  }
  return TRUE;
}
