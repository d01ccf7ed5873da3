// Dialog boxes: windows built from templates in dialog units, modal (DialogBox, with its own
// loop) or modeless (CreateDialog), the dialog procedure rules, and the dialog manager's
// keys: Tab and Shift+Tab, arrows in a group, Enter, Escape and the underlined letters.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/internal/text.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

DialogState* find(HWND hwnd) {
  auto it = toolkit().dialogs.find(hwnd.value);
  return it == toolkit().dialogs.end() ? nullptr : it->second.get();
}

// The state of a dialog is attached at the first message its window receives.
DialogState* adopt(HWND hwnd) {
  DialogState* st = find(hwnd);
  if (!st && toolkit().pending_dialog) {
    st = toolkit().pending_dialog.get();
    // Only the owning pointer moves; the state stays at the same address, so `st` remains good.
    // The move also empties pending_dialog, so the next window cannot claim the same state.
    toolkit().dialogs[hwnd.value] = std::move(toolkit().pending_dialog);
  }
  return st;
}

// The climb stops at the first window without WS_CHILD, so a popup does not count as part of its
// owner. A window counts as its own descendant.
bool is_descendant(HWND child, HWND ancestor) {
  while (child && child != ancestor && (window_style(child) & WS_CHILD)) child = GetParent(child);
  return child == ancestor;
}

// The control's own visibility: before the dialog is shown its controls count as shown.
bool can_focus(HWND c) { return (window_style(c) & WS_VISIBLE) && IsWindowEnabled(c); }

LRESULT dialog_code(HWND c) { return SendMessage(c, WM_GETDLGCODE, 0, 0); }

void focus_control(HWND c, bool select_all) {
  SetFocus(c);
  if (select_all && (dialog_code(c) & DLGC_HASSETSEL))
    SendMessage(c, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

HWND checked_radio_of_group(HWND dialog, HWND radio);

// Tab enters a radio group at its checked button: when the next stop is an unchecked radio, the
// focus goes to the checked one of that group, if there is one that can take it.
void move_tab(HWND dialog, HWND from, bool previous) {
  HWND next = GetNextDlgTabItem(dialog, from, previous);
  if (!next) return;
  if (control_kind(next) == ControlKind::Radio && !button_checked(next)) {
    HWND checked = checked_radio_of_group(dialog, next);
    if (checked) next = checked;
  }
  focus_control(next, true);
}

// The controls of the group `c` belongs to: from the last WS_GROUP control at or before it
// to the next WS_GROUP control.
std::vector<HWND> group_of(HWND dialog, HWND c) {
  std::vector<HWND> all = dialog_controls(dialog);
  auto at = std::find(all.begin(), all.end(), c);
  if (at == all.end()) return {};
  // With controls A (WS_GROUP), B, C (WS_GROUP), D, asking for B gives A and B, and asking for C
  // gives C and D. If no control before `c` has WS_GROUP, the group starts at the dialog's first
  // control.
  auto first = at;
  while (first != all.begin() && !(window_style(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != all.end() && !(window_style(*last) & WS_GROUP)) ++last;
  return {first, last};
}

HWND checked_radio_of_group(HWND dialog, HWND radio) {
  for (HWND c : group_of(dialog, radio))
    if (control_kind(c) == ControlKind::Radio && button_checked(c) && can_focus(c)) return c;
  return HWND();
}

void move_in_group(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> group = group_of(dialog, from);
  int n = int(group.size());
  int at = int(std::find(group.begin(), group.end(), from) - group.begin());
  // Starting at 1 and stopping before n leaves out `from` itself, so a group of one does nothing.
  // An empty group, from a control the dialog does not know, never enters the loop.
  for (int k = 1; k < n; ++k) {
    // Adding n * 2 keeps the index from going negative: in a group of 3, going back from 0 gives
    // (0 - 1 + 6) % 3 = 2, the last control.
    HWND c = group[(at + (previous ? -k : k) + n * 2) % n];
    if (!can_focus(c) || control_kind(c) == ControlKind::Group ||
        control_kind(c) == ControlKind::Static || control_kind(c) == ControlKind::Rect)
      continue;
    focus_control(c, true);
    // An automatic radio button is also clicked, so the arrows move the choice along with the
    // focus. A plain BS_RADIOBUTTON only receives the focus.
    if (control_kind(c) == ControlKind::Radio && (window_style(c) & 0x0F) == BS_AUTORADIOBUTTON)
      SendMessage(c, kBmClick, 0, 0);
    return;
  }
}

// Stands in for a button click. The dialog gets the command even when it has no control with that
// id; `control` is then null.
void send_command(HWND dialog, int16_t id, HWND control) {
  SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELONG(control.value, BN_CLICKED));
}

// Enter: the focused push button, else the default push button, else IDOK.
void press_default(HWND dialog, HWND focus) {
  ControlKind k = focus ? control_kind(focus) : ControlKind::Other;
  if ((k == ControlKind::Push || k == ControlKind::DefPush) && is_descendant(focus, dialog)) {
    send_command(dialog, window_id(focus), focus);
    return;
  }
  for (HWND c : dialog_controls(dialog))
    if (control_kind(c) == ControlKind::DefPush) {
      // A disabled default button uses up Enter: nothing is sent and IDOK is not tried. IDOK is
      // the answer only when the dialog has no default push button at all.
      if (IsWindowEnabled(c)) send_command(dialog, window_id(c), c);
      return;
    }
  send_command(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

// The control whose underlined letter is `ch`, searching on from the focus.
bool mnemonic(HWND dialog, char ch) {
  char c = char(std::tolower(static_cast<unsigned char>(ch)));
  if (!c) return false;
  std::vector<HWND> all = dialog_controls(dialog);
  int n = int(all.size());
  int at = int(std::find(all.begin(), all.end(), GetFocus()) - all.begin());
  // The search starts after the focused control and reaches that control last, so pressing a
  // letter shared by several labels steps from one to the next.
  for (int k = 1; k <= n; ++k) {
    HWND ctl = all[(at + k) % n];
    ControlKind kind = control_kind(ctl);
    // The text of an edit or combo control is its content, not a label, so an ampersand in it must
    // not make a shortcut.
    if (!can_focus(ctl) || kind == ControlKind::Edit || kind == ControlKind::Combo) continue;
    if (kind == ControlKind::Static && (window_style(ctl) & SS_NOPREFIX)) continue;
    if (mnemonic_of(window_text(ctl)) != c) continue;
    switch (kind) {
      case ControlKind::Push:
      case ControlKind::DefPush: SendMessage(ctl, kBmClick, 0, 0); break;
      case ControlKind::Radio:
      case ControlKind::Check:
        // The focus moves before the click, so the program finds the button focused when the
        // click's notification arrives.
        SetFocus(ctl);
        SendMessage(ctl, kBmClick, 0, 0);
        break;
      default: {
        // A label cannot act itself, so its letter goes to the next tab stop after it. A caption
        // placed just before its edit field therefore leads to that field.
        HWND next = GetNextDlgTabItem(dialog, ctl, FALSE);
        if (next) focus_control(next, true);
        break;
      }
    }
    return true;
  }
  return false;
}

HWND first_tab_stop(HWND dialog) {
  for (HWND c : dialog_controls(dialog))
    if ((window_style(c) & WS_TABSTOP) && can_focus(c)) return c;
  return HWND();
}

LRESULT default_dialog_message(HWND hwnd, DialogState* st, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r = client_rect(hwnd);
      fill(HDC(wp), r, kFace);
      return 1;
    }
    case WM_CLOSE: send_command(hwnd, IDCANCEL, GetDlgItem(hwnd, IDCANCEL)); return 0;
    case WM_SETFOCUS: {
      HWND target =
          st && st->last_focus && IsWindow(st->last_focus) ? st->last_focus : first_tab_stop(hwnd);
      if (target && can_focus(target)) SetFocus(target);
      return 0;
    }
    case WM_GETFONT: return st ? LRESULT(st->font.value) : 0;
    case WM_COMMAND: return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// The program's procedure sees a message first, and a nonzero answer from it becomes the result;
// zero lets the default handling run. Creation messages and WM_NCDESTROY are kept from it.
LRESULT dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DialogState* st = adopt(hwnd);
  if (msg == WM_NCDESTROY) {
    // The report comes before the erasures below, because it needs both the state and the stored
    // result. A modal dialog that never got a result reports 0, as run_modal_dialog does.
    if (st && st->report) {
      std::optional<int> result;  // a modeless dialog has none
      if (st->modal) {
        auto found = toolkit().dialog_results.find(hwnd.value);
        result = found != toolkit().dialog_results.end() ? found->second : 0;
      }
      observer().dialog_closed(window_text(hwnd), result);
    }
    toolkit().dialog_results.erase(hwnd.value);
    // Frees the state, so `st` must not be used past this line.
    toolkit().dialogs.erase(hwnd.value);
    GetSystemMenu(hwnd, TRUE);  // a later window with this handle starts with a fresh one
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  if (st && st->proc && msg != WM_NCCREATE && msg != WM_CREATE) {
    BOOL handled = st->proc(hwnd, msg, wp, lp);
    if (handled) return handled;
    st = find(hwnd);  // the procedure may have destroyed the dialog
  }
  return default_dialog_message(hwnd, st, msg, wp, lp);
}

// ---- Templates -------------------------------------------------------------------------------

const DialogTemplate* find_template(LPCSTR name) {
  const ResourceTable* res = program_resources();
  if (!res || !name) return nullptr;
  for (int i = 0; i < res->dialogCount; ++i)
    if (equal_ci(res->dialogs[i].name, name)) return &res->dialogs[i];
  return nullptr;
}

int screen_dpi() {
  HDC dc = CreateCompatibleDC(HDC());
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  return dpi > 0 ? dpi : 96;
}

// The template's font, made once for each face and size. "System" is the bold system face.
HFONT template_font(const DialogTemplate& t) {
  if (!t.fontFace || !*t.fontFace || t.pointSize <= 0) return system_font();
  static std::map<std::pair<std::string, int>, HFONT> fonts;
  std::string face = t.fontFace;
  auto key = std::pair{face, int(t.pointSize)};
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  bool system = equal_ci(face, "System");
  int height = -(t.pointSize * screen_dpi() + 36) / 72;
  HFONT f =
      CreateFont(int16_t(height), 0, 0, 0, int16_t(system ? FW_BOLD : FW_NORMAL), 0, 0, 0,
                 ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face.c_str());
  fonts.emplace(key, f);
  return f;
}

// These defaults stand when the font yields no usable measurements.
struct BaseUnits {
  int x = 8, y = 16;
};

// The font's average character width as the old platform measured it for dialogs: the
// width of the alphabet in both cases over 52, rounded. For a proportional face this is
// wider than the width of an "x", and the templates' texts were fitted to it.
BaseUnits base_units(HFONT font) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int alphabet = LOWORD(GetTextExtent(dc, kAlphabet, 52));
  // The font is taken out of the device context before that is deleted, since the caller goes on
  // using it.
  SelectObject(dc, old);
  DeleteDC(dc);
  BaseUnits b;
  // Halving after adding 1 does the rounding: an alphabet 338 pixels wide gives 338 / 26 = 13,
  // then 14 / 2 = 7, where the exact average is 6.5.
  if (alphabet > 0) b.x = (alphabet / 26 + 1) / 2;
  else if (tm.tmAveCharWidth > 0) b.x = tm.tmAveCharWidth;
  if (tm.tmHeight > 0) b.y = tm.tmHeight;
  return b;
}

HWND create_from_template(const DialogTemplate& t, HWND owner, DLGPROC proc, bool modal) {
  HFONT font = template_font(t);
  BaseUnits bu = base_units(font);
  // Four horizontal units make one base width and eight vertical units one base height. With a
  // base of 7 by 16, an item 50 by 14 units becomes 87 by 28 pixels, the fraction being dropped.
  auto dx = [&](int v) { return v * bu.x / 4; };
  auto dy = [&](int v) { return v * bu.y / 8; };
  DialogShape shape;
  shape.caption = t.caption ? t.caption : "";
  shape.style = t.style;
  // The template's position counts from the owner's client area, or from the screen's corner when
  // there is no owner.
  Rect origin = owner ? window_client(owner) : Rect{};
  shape.x = origin.left + dx(t.x);
  shape.y = origin.top + dy(t.y);
  shape.width = dx(t.cx);
  shape.height = dy(t.cy);
  shape.font = font;
  shape.owner = owner;
  shape.proc = proc;
  shape.modal = modal;
  HWND dialog = create_dialog_window(shape);
  if (!dialog) return dialog;
  // The order of the template's items matters: it becomes the order of the control list, which
  // Tab, the groups and the letter search all follow.
  for (int i = 0; i < t.count; ++i) {
    const DialogItemTemplate& item = t.items[i];
    add_dialog_control(dialog, item.className, item.style, item.id, item.text, dx(item.x),
                       dy(item.y), dx(item.cx), dy(item.cy));
  }
  return dialog;
}

}  // namespace

// ---- Shared with message boxes and the views of inspect.h ---------------------------------

HWND top_level_of(HWND hwnd) {
  while (hwnd && (window_style(hwnd) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

bool is_dialog(HWND hwnd) { return find(hwnd) != nullptr; }

// The result is a fresh copy in creation order without destroyed controls, so callers may send
// messages while walking it even if those messages destroy windows.
std::vector<HWND> dialog_controls(HWND dialog) {
  DialogState* st = find(dialog);
  if (!st) return {};
  std::vector<HWND> alive;
  for (HWND c : st->controls)
    if (IsWindow(c)) alive.push_back(c);
  return alive;
}

const std::vector<HWND>& modal_windows() { return toolkit().modal; }

HWND create_dialog_window(const DialogShape& shape) {
  std::unique_ptr<DialogState>& pending = toolkit().pending_dialog;
  // The state must be waiting before CreateWindow is called, because dialog_proc claims it during
  // creation, at the first message.
  pending = std::make_unique<DialogState>();
  pending->proc = shape.proc;
  pending->font = shape.font;
  pending->modal = shape.modal;
  pending->report = shape.report;
  // The dialog is created hidden whatever its template says. start_dialog shows it later, after
  // WM_INITDIALOG, so the user does not see it half filled.
  DWORD style = shape.style & ~WS_VISIBLE;
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  HWND owner = top_level_of(shape.owner);
  HWND dialog = CreateWindow(kDialogClass, shape.caption.c_str(), style, int16_t(shape.x),
                             int16_t(shape.y), int16_t(shape.width), int16_t(shape.height), owner,
                             HMENU(), HINSTANCE(), nullptr);
  if (!dialog) {
    // An unclaimed state must not stay behind, or the next window of this class would take it.
    pending.reset();
    return dialog;
  }
  adopt(dialog);
  // CreateWindow takes the frame's size; the template gives the client area.
  Rect frame = window_frame(dialog), client = window_client(dialog);
  // The difference between frame and client is the border and caption. If 300 is wanted and the
  // window made 300 wide has a client width of 292, the final width is 300 + 300 - 292 = 308.
  int w = shape.width + frame.width() - client.width();
  int h = shape.height + frame.height() - client.height();
  int x = shape.x, y = shape.y;
  if (!shape.centre_in.empty()) {
    x = shape.centre_in.left + (shape.centre_in.width() - w) / 2;
    y = shape.centre_in.top + (shape.centre_in.height() - h) / 2;
  }
  // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow. On
  // a 640-pixel screen a dialog 308 wide asked for at 400 moves to 332; one wider than the screen
  // starts at 0.
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
  MoveWindow(dialog, int16_t(x), int16_t(y), int16_t(w), int16_t(h), FALSE);
  return dialog;
}

HWND add_dialog_control(HWND dialog, LPCSTR class_name, DWORD style, int id, LPCSTR text, int x,
                        int y, int width, int height) {
  DialogState* st = find(dialog);
  if (!st) return HWND();
  HWND c = CreateWindow(class_name, text ? text : "", style | WS_CHILD | WS_VISIBLE, int16_t(x),
                        int16_t(y), int16_t(width), int16_t(height), dialog, ChildId(id),
                        HINSTANCE(), nullptr);
  if (!c) return c;
  SendMessage(c, WM_SETFONT, WPARAM(st->font.value), 0);
  st->controls.push_back(c);
  return c;
}

// Finishes creation: WM_INITDIALOG, the first focus, showing.
void start_dialog(HWND dialog, bool show) {
  DialogState* st = find(dialog);
  if (!st) return;
  HWND first = first_tab_stop(dialog);
  // WM_INITDIALOG goes straight to the program's procedure, after all template controls exist.
  // Without a procedure the answer counts as TRUE.
  BOOL set_focus = st->proc ? st->proc(dialog, WM_INITDIALOG, WPARAM(first.value), 0) : TRUE;
  // The procedure may have destroyed the dialog, so the state is looked up again.
  st = find(dialog);
  if (!st) return;
  HWND focus = GetFocus();
  // TRUE means the first tab stop gets the focus. FALSE means the procedure chose for itself, and
  // its choice is kept if it lies inside this dialog.
  HWND target = set_focus ? first : (is_descendant(focus, dialog) ? focus : HWND());
  if (st->report) observer().dialog_opened(window_text(dialog));
  if (show) ShowWindow(dialog, SW_SHOWNORMAL);
  if (target && IsWindow(target)) {
    focus_control(target, set_focus);
    st->last_focus = target;
  }
}

namespace {

// The dialog's own loop: every message passes the dialog manager first.
int16_t run_modal_dialog(HWND dialog) {
  toolkit().modal.push_back(dialog);
  MSG m;
  for (;;) {
    // Looked up afresh on each turn, since the message just dispatched may have destroyed the
    // dialog. Checking before GetMessage also lets a dialog ended during WM_INITDIALOG leave
    // without waiting for a message.
    DialogState* st = find(dialog);
    if (!st || st->ended) break;
    if (!GetMessage(&m, HWND(), 0, 0)) {
      PostQuitMessage(int16_t(m.wParam));  // the outer loop ends too
      break;
    }
    if (!IsDialogMessage(dialog, &m)) {
      // Messages for other windows are dispatched from here too, so the rest of the program keeps
      // painting while the dialog is open.
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  std::vector<HWND>& modal = toolkit().modal;
  // Removed by value, not from the back, so the list stays right even if this dialog is not the
  // last entry.
  modal.erase(std::remove(modal.begin(), modal.end(), dialog), modal.end());
  // Results are kept apart from the dialog's state. Destroying the window erases its entry, so a
  // dialog destroyed before this point returns 0.
  auto it = toolkit().dialog_results.find(dialog.value);
  return it != toolkit().dialog_results.end() ? it->second : 0;
}

}  // namespace

void register_dialog_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = dialog_proc;
  wc.lpszClassName = kDialogClass;
  wc.hbrBackground = solid_brush(kFace);
  RegisterClass(&wc);
}

namespace {

// Disables the windows a modal window keeps from input and enables them again after.
class ModalScope {
 public:
  explicit ModalScope(HWND owner, bool everything) {
    std::vector<HWND> targets;
    if (everything || !owner) targets = top_level_windows();
    else targets.push_back(owner);
    for (HWND w : targets)
      if (IsWindowEnabled(w)) {
        EnableWindow(w, FALSE);
        disabled_.push_back(w);
      }
  }
  ~ModalScope() {
    for (HWND w : disabled_)
      if (IsWindow(w)) EnableWindow(w, TRUE);
  }

 private:
  std::vector<HWND> disabled_;
};

}  // namespace

int16_t run_modal(HWND dialog, HWND owner, bool everything) {
  int16_t result;
  {
    // The inner block ends the scope before the dialog is destroyed, so the owner is enabled again
    // by the time the dialog goes and can become active.
    ModalScope scope(top_level_of(owner), everything);
    start_dialog(dialog, true);
    result = run_modal_dialog(dialog);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);  // reports dialog-close with the result
  return result;
}

}  // namespace plat::ui

using namespace plat::ui;

// Returns -1 both when no template has this name and when the window cannot be created; otherwise
// the value given to EndDialog, or 0 if none was given.
int16_t DialogBox(HINSTANCE, LPCSTR name, HWND owner, DLGPROC proc) {
  const DialogTemplate* t = find_template(name);
  if (!t) return -1;
  HWND dialog = create_from_template(*t, top_level_of(owner), proc, true);
  if (!dialog) return -1;
  return run_modal(dialog, owner, (t->style & DS_SYSMODAL) != 0);
}

// Returns as soon as the dialog is set up, with no loop of its own. The program's message loop
// must call IsDialogMessage for Tab, Enter and the other dialog keys to work.
HWND CreateDialog(HINSTANCE, LPCSTR name, HWND owner, DLGPROC proc) {
  const DialogTemplate* t = find_template(name);
  if (!t) return HWND();
  HWND dialog = create_from_template(*t, top_level_of(owner), proc, false);
  if (dialog) start_dialog(dialog, (t->style & WS_VISIBLE) != 0);
  return dialog;
}

// Only marks the dialog as ended and stores the result; the window still exists on return. For a
// modal dialog run_modal destroys it after the loop. A second call before that replaces the
// result.
void EndDialog(HWND dialog, int16_t result) {
  DialogState* st = find(dialog);
  if (!st) return;
  st->ended = true;
  toolkit().dialog_results[dialog.value] = result;
  PostMessage(dialog, WM_NULL, 0, 0);  // wakes the dialog's loop to see that it ended
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  HWND target = msg->hwnd;
  if (!is_descendant(target, dialog)) return FALSE;
  if (DialogState* st = find(dialog);
      st && is_descendant(GetFocus(), dialog) && GetFocus() != dialog)
    st->last_focus = GetFocus();
  switch (msg->message) {
    case WM_KEYDOWN: {
      if (msg->wParam == VK_F1) {
        plat::request_help(dialog);
        return TRUE;
      }
      LRESULT code = dialog_code(target);
      if (code & DLGC_WANTALLKEYS) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          move_tab(dialog, target == dialog ? HWND() : target, plat::key_is_down(VK_SHIFT));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          if (target != dialog)
            move_in_group(dialog, target, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          return TRUE;
        case VK_RETURN: press_default(dialog, target == dialog ? HWND() : target); return TRUE;
        case VK_ESCAPE: send_command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL)); return TRUE;
        default: break;
      }
      break;
    }
    case WM_CHAR:
      if (dialog_code(target) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) break;
      if (mnemonic(dialog, char(msg->wParam))) return TRUE;
      break;
    case WM_SYSCHAR:
      if (mnemonic(dialog, char(msg->wParam))) return TRUE;
      break;
    default: break;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int16_t id) {
  std::vector<HWND> controls = dialog_controls(dialog);
  // A window that is not a dialog has no control list, so its child windows are searched instead.
  // If several controls share an id, the first one is returned.
  if (controls.empty() && !is_dialog(dialog)) controls = plat::child_windows(dialog);
  for (HWND c : controls)
    if (plat::window_id(c) == id) return c;
  return HWND();
}

int16_t GetDlgCtrlID(HWND control) { return plat::window_id(control); }

void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  if (c) SetWindowText(c, text ? text : "");
}

int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  HWND c = GetDlgItem(dialog, id);
  std::string text;
  if (c && control_kind(c) == ControlKind::Combo) {
    int sel = combo_selection(c);
    if (sel >= 0) text = combo_items(c)[sel];
  } else if (c) {
    text = plat::window_text(c);
  }
  size_t n = std::min<size_t>(text.size(), size_t(maxCount - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return int16_t(n);
}

void CheckRadioButton(HWND dialog, int16_t firstId, int16_t lastId, int16_t checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    HWND c = GetDlgItem(dialog, int16_t(id));
    if (c) SendMessage(c, BM_SETCHECK, id == checkId ? 1 : 0, 0);
  }
}

// 0 can mean either an unchecked button or no control with this id.
UINT IsDlgButtonChecked(HWND dialog, int16_t id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? UINT(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, message, wp, lp) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = dialog_controls(dialog);
  int n = int(all.size());
  if (n == 0) return HWND();
  int at = int(std::find(all.begin(), all.end(), control) - all.begin());
  // A null or unknown control starts just outside the list: forwards from n - 1, so the first one
  // tried is 0, and backwards from 0, so the first one tried is n - 1.
  if (at == n) at = previous ? 0 : n - 1;
  // Counting up to n comes back to the starting control, so a lone tab stop finds itself. If
  // nothing can take the focus, `control` is returned unchanged, null included.
  for (int k = 1; k <= n; ++k) {
    HWND c = all[(at + (previous ? -k : k) + 2 * n) % n];
    if ((plat::window_style(c) & WS_TABSTOP) && can_focus(c)) return c;
  }
  return control;
}
