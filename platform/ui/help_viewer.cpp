// WinHelp and the help viewer: a window of its own with the help file's topics in a list at
// the left and the chosen topic's text, scrollable, at the right; closed with its Close
// button or Escape. Only one viewer is open at a time; asking again shows the new request in
// the same window.
#include <algorithm>
#include <string>

#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/sys/help.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

using help::Topic;

constexpr LPCSTR kViewerClass = "Zembra.HelpViewer";
constexpr int kWidth = 560, kHeight = 400;  // the frame, at first
constexpr int kMargin = 8, kListWidth = 170, kButtonWidth = 80, kButtonHeight = 26;
constexpr int kScrollWidth = 14;
constexpr COLORREF kTrack = RGB(224, 224, 224);  // the scroll bar, under its thumb

// The viewer's record, used throughout this file.
HelpViewer& g_viewer = toolkit().help_viewer;

// Built in, so help on help needs no file. WinHelp copies the list into the viewer's record, and
// this one stays unchanged.
const std::vector<Topic>& using_help() {
  static const std::vector<Topic> topics = {
      {"Using Help",
       {"The list at the left holds the topics of the help file; click one, or move to it "
        "with the Up and Down keys, to read it at the right.",
        "",
        "Tab moves between the list and the text. In the text, Up, Down, Page Up, Page Down, "
        "Home and End scroll; so do the arrows of the scroll bar at its right edge, and a "
        "click above or below its grey bar.",
        "", "Close or Escape closes the window."}}};
  return topics;
}

// The pane helpers take the client rectangle and compute everything from it, so painting, clicking
// and layout agree. With c.bottom = 370 the pane ends at 370 - 16 - 26 = 328, above the row of the
// Close button.
RECT list_pane(const RECT& c) {
  return {kMargin, kMargin, static_cast<int16_t>(kMargin + kListWidth),
          static_cast<int16_t>(c.bottom - 2 * kMargin - kButtonHeight)};
}
RECT text_pane(const RECT& c) {
  RECT l = list_pane(c);
  return {static_cast<int16_t>(l.right + kMargin), kMargin, static_cast<int16_t>(c.right - kMargin),
          l.bottom};
}
// Lies inside the text pane, one pixel in from its edge to spare the frame. click() therefore has
// to test the track before the pane.
RECT scroll_track(const RECT& c) {
  RECT t = text_pane(c);
  return {static_cast<int16_t>(t.right - 1 - kScrollWidth), static_cast<int16_t>(t.top + 1),
          static_cast<int16_t>(t.right - 1), static_cast<int16_t>(t.bottom - 1)};
}
// The scroll bar's arrow boxes, square, at the ends of the track, and the shaft between.
RECT arrow_box(const RECT& track, bool up) {
  // On a short track the boxes shrink to half its height, so they cannot overlap: a track of 20
  // gives two boxes of 10 and an empty shaft.
  const int16_t side = static_cast<int16_t>(std::min(kScrollWidth, (track.bottom - track.top) / 2));
  return up ? RECT{track.left, track.top, track.right, static_cast<int16_t>(track.top + side)}
            : RECT{track.left, static_cast<int16_t>(track.bottom - side), track.right,
                   track.bottom};
}
RECT scroll_shaft(const RECT& track) {
  return {track.left, arrow_box(track, true).bottom, track.right, arrow_box(track, false).top};
}
// Where the topic's text lines go: below the title, left of the scroll bar.
RECT text_area(const RECT& c) {
  RECT t = text_pane(c);
  return {static_cast<int16_t>(t.left + 6),
          static_cast<int16_t>(t.top + 8 + g_viewer.row_height * 2),
          static_cast<int16_t>(t.right - kScrollWidth - 6), static_cast<int16_t>(t.bottom - 4)};
}
int visible_rows(const RECT& c) {
  RECT a = text_area(c);
  // At least one row, so that the page keys still move in a very low window. Needs row_height set,
  // as it divides by it.
  return std::max(1, (a.bottom - a.top) / g_viewer.row_height);
}
// The largest first line that still fills the area: 50 wrapped lines with 20 rows visible give 30.
// Text that fits gives 0, which stops scrolling.
int max_scroll(const RECT& c) {
  return std::max(0, static_cast<int>(g_viewer.wrapped.size()) - visible_rows(c));
}

// Breaks the current topic's lines to the width of the text area.
void wrap_topic() {
  // The wrapped lines depend on the topic, the font and the window's width, so they are rebuilt
  // from nothing. The caller then has to bring the scroll position into range: choose_topic sets
  // it to 0 and layout clamps it.
  g_viewer.wrapped.clear();
  if (g_viewer.topics.empty()) return;
  RECT area = text_area(client_rect(g_viewer.hwnd));
  int width = std::max(20, area.right - area.left);
  // The font's text is as wide as its characters' advances together.
  int advance[256];
  // Measuring the 256 byte values once gives wrap_line a table to add up, with no call to the
  // device for each piece of text.
  MeasureDc dc(g_viewer.text_font);
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    advance[c] = LOWORD(GetTextExtent(dc, &ch, 1));
  }
  for (const std::string& line : g_viewer.topics[g_viewer.current].lines)
    help::wrap_line(line, width, advance, g_viewer.wrapped);
}

void choose_topic(int index) {
  // With no topics the upper bound below would be -1, under the lower one, which std::clamp does
  // not allow.
  if (g_viewer.topics.empty()) return;
  // The clamp lets key() pass current - 1 or current + 1 without looking at the ends of the list.
  g_viewer.current = std::clamp(index, 0, static_cast<int>(g_viewer.topics.size()) - 1);
  g_viewer.scroll = 0;
  wrap_topic();
  InvalidateRect(g_viewer.hwnd, nullptr, TRUE);
}

void scroll_to(int line) {
  int s = std::clamp(line, 0, max_scroll(client_rect(g_viewer.hwnd)));
  // No repaint when the position stays the same. A caller that has also moved the focus between
  // the panes must therefore invalidate the window itself, as click() does.
  if (s == g_viewer.scroll) return;
  g_viewer.scroll = s;
  InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
}

// A white pane in a black frame, two pixels thick around the pane that has the keys.
void frame_pane(HDC dc, const RECT& r, bool focused) {
  fill(dc, r, kWindow);
  frame(dc, r, kBlack, focused ? 2 : 1);
}

int list_rows(const RECT& c) {
  RECT pane = list_pane(c);
  // The 5 pixels are the 3 above the first row and 2 for the frame below the last: a pane 320 high
  // with rows of 18 holds 315 / 18 = 17.
  return std::max(1, (pane.bottom - pane.top - 5) / g_viewer.row_height);
}
// The first topic the list shows: the list moves so that the chosen topic is in view.
int list_first(const RECT& c) { return std::max(0, g_viewer.current - list_rows(c) + 1); }

void paint_arrow_box(HDC dc, const RECT& r, bool up) {
  fill(dc, r, kFace);
  frame(dc, r, kBlack);
  // A black triangle of four rows, pointing the way the box scrolls.
  const int cx = (r.left + r.right) / 2, top = (r.top + r.bottom) / 2 - 2;
  for (int i = 0; i < 4; ++i) {
    // Pointing up, the half widths run 0, 1, 2, 3 from the top row down; pointing down, they run
    // 3, 2, 1, 0.
    const int half = up ? i : 3 - i;
    hline(dc, cx - half, cx + half + 1, top + i, kBlack);
  }
}

void paint_list(HDC dc, const RECT& c) {
  RECT pane = list_pane(c);
  frame_pane(dc, pane, g_viewer.list_has_focus);
  SelectObject(dc, g_viewer.text_font);
  int first = list_first(c);
  for (int i = first; i < static_cast<int>(g_viewer.topics.size()) && i - first < list_rows(c);
       ++i) {
    // click() turns a y back into a row with the same 3 pixel offset and row height, so the two
    // must change together.
    int top = pane.top + 3 + (i - first) * g_viewer.row_height;
    RECT row = {static_cast<int16_t>(pane.left + 2), static_cast<int16_t>(top),
                static_cast<int16_t>(pane.right - 2),
                static_cast<int16_t>(top + g_viewer.row_height)};
    bool chosen = i == g_viewer.current;
    if (chosen) fill(dc, row, kSelection);
    SetTextColor(dc, chosen ? kSelectedText : kBlack);
    RECT text = row;
    text.left += 4;
    // DT_NOPREFIX shows an ampersand in a title as it is, where DrawText would otherwise underline
    // the next character.
    DrawText(dc, g_viewer.topics[i].title.c_str(), -1, &text,
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

void paint_text(HDC dc, const RECT& c) {
  RECT pane = text_pane(c);
  frame_pane(dc, pane, !g_viewer.list_has_focus);
  // The empty frame is still drawn, but there is no topic that current could index.
  if (g_viewer.topics.empty()) return;
  SetTextColor(dc, kBlack);
  SelectObject(dc, g_viewer.title_font);
  // One and a half rows high for the larger font; it ends above text_area, which starts two rows
  // and 8 pixels below the top of the pane.
  RECT title = {static_cast<int16_t>(pane.left + 6), static_cast<int16_t>(pane.top + 6),
                static_cast<int16_t>(pane.right - kScrollWidth - 6),
                static_cast<int16_t>(pane.top + 6 + g_viewer.row_height * 3 / 2)};
  DrawText(dc, g_viewer.topics[g_viewer.current].title.c_str(), -1, &title,
           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, g_viewer.text_font);
  RECT area = text_area(c);
  int rows = visible_rows(c);
  for (int i = 0; i < rows && g_viewer.scroll + i < static_cast<int>(g_viewer.wrapped.size());
       ++i) {
    RECT line = {area.left, static_cast<int16_t>(area.top + i * g_viewer.row_height), area.right,
                 static_cast<int16_t>(area.top + (i + 1) * g_viewer.row_height)};
    const std::string& s = g_viewer.wrapped[g_viewer.scroll + i];
    DrawText(dc, s.c_str(), static_cast<int16_t>(s.size()), &line,
             DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The scroll bar: an arrow box at each end; between them the thumb's length and place
  // show the part of the text in view.
  const RECT bar = scroll_track(c);
  paint_arrow_box(dc, arrow_box(bar, true), true);
  paint_arrow_box(dc, arrow_box(bar, false), false);
  const RECT track = scroll_shaft(bar);
  fill(dc, track, kTrack);
  // At least 1, because the thumb's place and length are divided by it.
  int total = std::max(1, static_cast<int>(g_viewer.wrapped.size()));
  int height = track.bottom - track.top;
  int top = height * g_viewer.scroll / total;
  // With a height of 200, 50 lines, 20 rows and a scroll of 30, top is 120 and length 80, so the
  // thumb ends exactly at the bottom. When the whole text fits, it fills the shaft.
  int length = std::max(8, height * std::min(rows, total) / total);
  // A thumb raised to 8 pixels could run past the end: 1000 lines in a height of 200, scrolled to
  // 980, give top 196, which is held at 200 - 8 = 192.
  RECT thumb = {static_cast<int16_t>(track.left + 2),
                static_cast<int16_t>(track.top + std::min(top, height - length)),
                static_cast<int16_t>(track.right - 2),
                static_cast<int16_t>(track.top + std::min(top, height - length) + length)};
  fill(dc, thumb, kShadow);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c = client_rect(hwnd);
  SetBkMode(dc, TRANSPARENT);
  // The painting functions select fonts of their own and leave them in place; the font saved here
  // is put back before EndPaint.
  HGDIOBJ old_font = SelectObject(dc, g_viewer.text_font);
  paint_list(dc, c);
  paint_text(dc, c);
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

void layout(HWND hwnd) {
  RECT c = client_rect(hwnd);
  if (HWND button = GetDlgItem(hwnd, IDCANCEL))
    MoveWindow(button, static_cast<int16_t>(c.right - kMargin - kButtonWidth),
               static_cast<int16_t>(c.bottom - kMargin - kButtonHeight), kButtonWidth,
               kButtonHeight, TRUE);
  // Before the first topics are loaded there is nothing to wrap, and wrap_topic is not reached.
  if (!g_viewer.topics.empty()) {
    wrap_topic();
    // A wider window wraps into fewer lines, so the old position may lie past the new end. This
    // must follow wrap_topic, since max_scroll counts the new lines.
    g_viewer.scroll = std::min(g_viewer.scroll, max_scroll(c));
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void key(WPARAM vk) {
  RECT c = client_rect(g_viewer.hwnd);
  int page = visible_rows(c);
  switch (vk) {
    // Destroying the window resets g_viewer through WM_DESTROY, so nothing after this may use the
    // record.
    case VK_ESCAPE: DestroyWindow(g_viewer.hwnd); return;
    case VK_TAB:
      // The two panes are drawn in one window, so this flag, and not the system's focus, says
      // which of them the keys move.
      g_viewer.list_has_focus = !g_viewer.list_has_focus;
      InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
      return;
    case VK_UP:
      g_viewer.list_has_focus ? choose_topic(g_viewer.current - 1) : scroll_to(g_viewer.scroll - 1);
      return;
    case VK_DOWN:
      g_viewer.list_has_focus ? choose_topic(g_viewer.current + 1) : scroll_to(g_viewer.scroll + 1);
      return;
    // The page keys scroll the text even while the list has the keys; Up, Down, Home and End go by
    // the flag.
    case VK_PRIOR: scroll_to(g_viewer.scroll - page); return;
    case VK_NEXT: scroll_to(g_viewer.scroll + page); return;
    case VK_HOME: g_viewer.list_has_focus ? choose_topic(0) : scroll_to(0); return;
    case VK_END:
      g_viewer.list_has_focus ? choose_topic(static_cast<int>(g_viewer.topics.size()) - 1)
                              : scroll_to(max_scroll(c));
      return;
    default: return;
  }
}

void click(int x, int y) {
  RECT c = client_rect(g_viewer.hwnd);
  POINT pt = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  // Takes the focus back from the Close button, so that the next keys reach viewer_proc.
  SetFocus(g_viewer.hwnd);
  RECT list = list_pane(c), track = scroll_track(c), text = text_pane(c);
  if (PtInRect(&list, pt)) {
    g_viewer.list_has_focus = true;
    int row = (y - list.top - 3) / g_viewer.row_height + list_first(c);
    // The test of y is needed because division rounds toward zero: a click 2 pixels above the
    // first row gives -2 / 18 = 0 and would pass for that row.
    if (y >= list.top + 3 && row < static_cast<int>(g_viewer.topics.size())) choose_topic(row);
    InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
  } else if (PtInRect(&track, pt)) {
    g_viewer.list_has_focus = false;
    const RECT up = arrow_box(track, true), down = arrow_box(track, false);
    if (PtInRect(&up, pt) || PtInRect(&down, pt)) {
      scroll_to(g_viewer.scroll + (PtInRect(&up, pt) ? -1 : 1));
      // At either end scroll_to returns without a repaint, yet the thick frame may have moved to
      // this pane.
      InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
      return;
    }
    track = scroll_shaft(track);
    int total = std::max(1, static_cast<int>(g_viewer.wrapped.size()));
    // The same proportion as in paint_text: a shaft of 200 with 50 lines, scrolled to 30, puts the
    // thumb 120 pixels down. A click above it goes back by one page of visible rows.
    int thumb_top = track.top + (track.bottom - track.top) * g_viewer.scroll / total;
    scroll_to(g_viewer.scroll + (y < thumb_top ? -visible_rows(c) : visible_rows(c)));
    InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
  } else if (PtInRect(&text, pt)) {
    g_viewer.list_has_focus = false;
    InvalidateRect(g_viewer.hwnd, nullptr, FALSE);
  }
}

LRESULT viewer_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SIZE: layout(hwnd); return 0;
    case WM_KEYDOWN: key(wp); return 0;
    case WM_LBUTTONDOWN:
      click(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)));
      return 0;
    case WM_COMMAND:
      if (wp == IDCANCEL) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // The fonts are deleted first, because resetting the record loses their handles. The reset
      // also clears hwnd, which is how WinHelp knows to open a new window next time.
      DeleteObject(g_viewer.text_font);
      DeleteObject(g_viewer.title_font);
      g_viewer = HelpViewer{};
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void open_viewer(HWND owner) {
  g_viewer.text_font = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                  PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
  g_viewer.title_font = CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                                   VARIABLE_PITCH | FF_SWISS, "Helv");
  // Set before the window exists, since painting and layout take their row positions from it. The
  // 2 pixels are space between the lines.
  g_viewer.row_height = font_height(g_viewer.text_font) + 2;
  // Centred over the window that asked, kept on the screen with its caption.
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  // The whole screen stands in for the owner when there is none, which centres the viewer on the
  // screen.
  RECT area{0, 0, static_cast<int16_t>(screen_w), static_cast<int16_t>(screen_h)};
  if (owner) GetWindowRect(owner, &area);
  const int w = std::min(kWidth, screen_w);
  const int h = std::min(kHeight, screen_h);
  // On a screen 800 wide, an owner from 600 to 800 and w = 560 give 600 - 180 = 420, which the
  // clamp brings back to 240 so that the right edge stays on the screen.
  const int x =
      std::clamp(area.left + (area.right - area.left - w) / 2, 0, std::max(0, screen_w - w));
  const int y =
      std::clamp(area.top + (area.bottom - area.top - h) / 2, 0, std::max(0, screen_h - h));
  // Created hidden, so that the topics are in place before it first shows.
  g_viewer.hwnd =
      CreateWindow(kViewerClass, "Help", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                   static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                   static_cast<int16_t>(h), owner, HMENU(), HINSTANCE(), nullptr);
  // Its place at 0, 0 is provisional: layout() finds the button by IDCANCEL and moves it to the
  // lower right corner. The same id makes viewer_proc close the window.
  CreateWindow(kButtonClass, "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
               kButtonWidth, kButtonHeight, g_viewer.hwnd, ChildId(IDCANCEL), HINSTANCE(), nullptr);
  layout(g_viewer.hwnd);
}

}  // namespace

void register_help_viewer_class() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = viewer_proc;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  // This brush colours the area around the panes when the window is invalidated with erasing.
  wc.hbrBackground = solid_brush(kFace);
  wc.lpszClassName = kViewerClass;
  RegisterClass(&wc);
}

}  // namespace plat::ui

using namespace plat::ui;

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, WORD command, DWORD data) {
  plat::observer().help_asked(helpFile ? helpFile : "", command);
  if (command == HELP_QUIT) {
    if (g_viewer.hwnd) DestroyWindow(g_viewer.hwnd);
    return TRUE;
  }
  if (!g_viewer.hwnd) open_viewer(hwnd);
  if (!g_viewer.hwnd) return FALSE;
  g_viewer.topics = command == HELP_HELPONHELP ? using_help() : plat::help::load_topics(helpFile);
  g_viewer.list_has_focus = true;
  // HELP_CONTEXT names a topic by its context number; anything else opens the index.
  choose_topic(command == HELP_CONTEXT
                   ? static_cast<int>(plat::help::topic_for_context(g_viewer.topics, data))
                   : 0);
  ShowWindow(g_viewer.hwnd, SW_SHOWNORMAL);
  SetActiveWindow(g_viewer.hwnd);
  SetFocus(g_viewer.hwnd);
  return TRUE;
}
