// MessageBox: a modal dialog sized to its text, with an icon drawn by code and a row of
// push buttons; Enter presses the default one, Escape Cancel when there is one.
#include <algorithm>

#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 12;

struct ButtonSet {
  struct Button {
    int16_t id;
    const char* text;
  };
  Button buttons[3];
  int count;
};

ButtonSet button_set(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, 2};
    case MB_ABORTRETRYIGNORE:
      return {{{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, 3};
    case MB_YESNOCANCEL: return {{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, 3};
    case MB_YESNO: return {{{IDYES, "&Yes"}, {IDNO, "&No"}}, 2};
    case MB_RETRYCANCEL: return {{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, 2};
    default: return {{{IDOK, "OK"}}, 1};
  }
}

const char* icon_name(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return "hand";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "exclamation";
    case MB_ICONASTERISK: return "asterisk";
    default: return nullptr;
  }
}

// The buttons end the box. Escape's IDCANCEL finds a button only when the box has Cancel;
// otherwise it does nothing. The default button starts with the focus.
BOOL box_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    for (HWND c : dialog_controls(dialog))
      if (control_kind(c) == ControlKind::DefPush) SetFocus(c);
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  int16_t id = int16_t(wp);
  HWND button = GetDlgItem(dialog, id);
  if (!button || control_kind(button) == ControlKind::Static) return TRUE;
  EndDialog(dialog, id);
  return TRUE;
}

}  // namespace
}  // namespace plat::ui

using namespace plat::ui;

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::string body = text ? text : "";
  std::string title = caption ? caption : "Error";
  ButtonSet set = button_set(type);
  const char* icon = icon_name(type);
  HFONT font = system_font();
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, font);
  int line_h = font_height(font);
  // Long lines wrap at five eighths of the screen's width, as the old platform's boxes did.
  std::vector<std::string> lines =
      wrap_text(dc, body, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, false);
  int text_w = 0;
  for (const std::string& l : lines)
    text_w = std::max(text_w, int(LOWORD(GetTextExtent(dc, l.c_str(), int16_t(l.size())))));
  int button_w = 0;
  for (int i = 0; i < set.count; ++i)
    button_w = std::max(button_w, text_width(dc, set.buttons[i].text) + 24);
  button_w = std::max(button_w, 72);
  SelectObject(dc, old);
  DeleteDC(dc);

  int button_h = line_h + 12;
  int text_h = int(lines.size()) * line_h;
  int text_x = kMargin + (icon ? kIconSize + kMargin : 0);
  int top_h = std::max(text_h, icon ? kIconSize : 0);
  int row_w = set.count * button_w + (set.count - 1) * kButtonGap;
  int width = std::max(text_x + text_w + kMargin, row_w + 2 * kMargin);
  width = std::max(width, 200);
  int height = kMargin + top_h + kMargin + button_h + kMargin;

  // Centred on its owner (the main window when it has none), kept on the screen.
  HWND centre_on = owner ? top_level_of(owner) : plat::main_window();
  plat::Rect area =
      centre_on ? plat::window_frame(centre_on)
                : plat::Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  DialogShape shape;
  shape.caption = title;
  shape.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  shape.width = width;
  shape.height = height;
  shape.centre_in = area;
  shape.font = font;
  shape.owner = owner;
  shape.proc = box_proc;
  shape.modal = true;
  shape.report = false;
  HWND box = create_dialog_window(shape);
  if (!box) return 0;

  if (icon) {
    std::string picture = std::string("!") + icon;
    add_dialog_control(box, kStaticClass, SS_ICON, -1, picture.c_str(), kMargin,
                       kMargin + std::max(0, (top_h - kIconSize) / 2), kIconSize, kIconSize);
  }
  add_dialog_control(box, kStaticClass, SS_LEFT | SS_NOPREFIX, -1, body.c_str(), text_x,
                     kMargin + std::max(0, (top_h - text_h) / 2), text_w + 2, text_h);
  int default_index = std::min(set.count - 1, int((type & 0x0F00) >> 8));
  int x = (width - row_w) / 2;
  std::vector<std::string> labels;
  for (int i = 0; i < set.count; ++i) {
    DWORD style = WS_TABSTOP | (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (i == 0) style |= WS_GROUP;
    add_dialog_control(box, kButtonClass, style, set.buttons[i].id, set.buttons[i].text, x,
                       height - kMargin - button_h, button_w, button_h);
    x += button_w + kButtonGap;
    labels.push_back(strip_mnemonic(set.buttons[i].text));
  }
  plat::observer().box_opened(title, body, labels, icon);
  bool everything = (type & MB_SYSTEMMODAL) || !owner;
  return run_modal(box, owner, everything);
}
