// MessageBox: a modal dialog sized to its text, with an icon drawn by code and a row of
// push buttons; Enter presses the default one, Escape Cancel when there is one.
#include <algorithm>

#include "platform/internal/boxes.h"
#include "platform/internal/core.h"
#include "platform/internal/observer.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

// Text and button labels are measured first in an off-screen context, and the client size is
// worked out from them. MessageBox then creates the window through create_dialog_window, adds the
// icon, text and buttons as controls, and hands it to run_modal. box_proc turns a button's
// WM_COMMAND into EndDialog with that button's id, which becomes MessageBox's return value.
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 12;

std::vector<plat::BoxButton> button_set(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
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
    // By the usual dialog convention, FALSE says the procedure has placed the focus itself.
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
  plat::BoxSpec box;
  box.text = text ? text : "";
  box.caption = caption ? caption : "Error";
  box.buttons = button_set(type);
  box.default_button = int((type & 0x0F00) >> 8);
  box.icon = icon_name(type);
  box.system_modal = (type & MB_SYSTEMMODAL) != 0;
  return plat::message_box(owner, box);
}

namespace plat {

int16_t message_box(HWND owner, const BoxSpec& box) {
  if (box.buttons.empty()) return 0;
  const std::string& body = box.text;
  const std::string& title = box.caption;
  const int count = int(box.buttons.size());
  const char* icon = box.icon;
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
  for (const BoxButton& b : box.buttons)
    button_w = std::max(button_w, text_width(dc, b.text.c_str()) + 24);
  button_w = std::max(button_w, 72);
  SelectObject(dc, old);
  DeleteDC(dc);

  int button_h = line_h + 12;
  int text_h = int(lines.size()) * line_h;
  int text_x = kMargin + (icon ? kIconSize + kMargin : 0);
  int top_h = std::max(text_h, icon ? kIconSize : 0);
  int row_w = count * button_w + (count - 1) * kButtonGap;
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
  HWND window = create_dialog_window(shape);
  if (!window) return 0;

  if (icon) {
    std::string picture = std::string("!") + icon;
    add_dialog_control(window, kStaticClass, SS_ICON, -1, picture.c_str(), kMargin,
                       kMargin + std::max(0, (top_h - kIconSize) / 2), kIconSize, kIconSize);
  }
  add_dialog_control(window, kStaticClass, SS_LEFT | SS_NOPREFIX, -1, body.c_str(), text_x,
                     kMargin + std::max(0, (top_h - text_h) / 2), text_w + 2, text_h);
  int default_index = std::min(count - 1, box.default_button);
  int x = (width - row_w) / 2;
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) {
    DWORD style = WS_TABSTOP | (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (i == 0) style |= WS_GROUP;
    add_dialog_control(window, kButtonClass, style, box.buttons[i].id, box.buttons[i].text.c_str(),
                       x, height - kMargin - button_h, button_w, button_h);
    x += button_w + kButtonGap;
    labels.push_back(strip_mnemonic(box.buttons[i].text.c_str()));
  }
  plat::observer().box_opened(title, body, labels, icon);
  return run_modal(window, owner, box.system_modal || !owner);
}

}  // namespace plat
