// Menus as data: LoadMenu from the program's templates, the item calls (enable, check,
// modify, insert, delete) and the system menu of a window.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/internal/core.h"
#include "platform/internal/text.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// A handle is the index of a slot in `menus`. Slots are added at the end and are not reused after
// DestroyMenu. The item vectors sit behind unique_ptr, so pointers to them survive when `menus`
// itself grows.
HMENU new_menu() {
  toolkit().menus.push_back(std::make_unique<std::vector<MenuItem>>());
  return HMENU(uint16_t(toolkit().menus.size() - 1));
}

// Builds the menu of items[pos..] up to and including the item marked MF_END; returns the
// position after it.
int build_menu(HMENU menu, const MenuItemTemplate* items, int count, int pos) {
  while (pos < count) {
    const MenuItemTemplate& t = items[pos++];
    MenuItem item;
    // MF_END is dropped here; it describes the template's layout, not the item.
    item.flags = t.flags & (kStateBits | MF_POPUP | MF_SEPARATOR | MF_HELP);
    item.id = t.id;
    item.text = t.text ? t.text : "";
    if (t.flags & MF_POPUP) {
      item.submenu = new_menu();
      // The table is flat, with a popup's children right after it. For File (popup), Open, Exit
      // (end), Help (end), the inner call reads entries 1 and 2 and returns 3, and the outer loop
      // goes on with Help.
      pos = build_menu(item.submenu, items, count, pos);
    }
    menu_items(menu)->push_back(std::move(item));
    // Tests the popup's own end mark after its children were read, so a popup can be the last item
    // of its level.
    if (t.flags & MF_END) break;
  }
  return pos;
}

// The item a call names: by position in `menu`, or by command anywhere below it.
MenuItem* locate(HMENU menu, UINT id_or_pos, UINT flags, std::vector<MenuItem>** owner = nullptr,
                 int* index = nullptr) {
  std::vector<MenuItem>* items = menu_items(menu);
  if (!items) return nullptr;
  // Positions count in `menu` alone and can name a popup; a command search goes through submenus
  // but does not match popup items. `owner` and `index` are written just on success, and the
  // returned pointer holds until the owning vector changes.
  if (flags & MF_BYPOSITION) {
    if (id_or_pos >= items->size()) return nullptr;
    if (owner) *owner = items;
    if (index) *index = id_or_pos;
    return &(*items)[id_or_pos];
  }
  auto path = find_command(menu, id_or_pos);
  if (path.empty()) return nullptr;
  auto [m, pos] = path.back();
  if (owner) *owner = menu_items(m);
  if (index) *index = pos;
  return &(*menu_items(m))[pos];
}

// Menus are few and small: any change redraws the main window's bar.
void menu_changed() {
  HWND main = main_window();
  if (main && window_menu(main)) invalidate_non_client(main);
}

// The parameter `id` has two meanings: for MF_POPUP it carries the handle of the submenu,
// otherwise the command. Flags outside the mask, such as MF_BYPOSITION, are not stored.
MenuItem make_item(UINT flags, UINT id, LPCSTR text) {
  MenuItem item;
  item.flags = flags & (kStateBits | MF_POPUP | MF_SEPARATOR | MF_HELP);
  if (flags & MF_POPUP) {
    item.submenu = HMENU(id);
    item.id = 0;
  } else {
    item.id = id;
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  return item;
}

bool close_enabled(HWND hwnd) {
  auto it = toolkit().system_menus.find(hwnd.value);
  // A window has an entry here once GetSystemMenu has built one for it. Without an entry nothing
  // can have been grayed, so closing is enabled.
  if (it == toolkit().system_menus.end()) return true;
  UINT state = GetMenuState(it->second, SC_CLOSE, MF_BYCOMMAND);
  // UINT(-1) means the close item was deleted, which counts as enabled. It must be tested first,
  // because with all bits set it would look grayed.
  return state == UINT(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

// Returns null for the null handle, an index out of range and a destroyed menu alike. The pointer
// is good until that menu is destroyed.
std::vector<MenuItem>* menu_items(HMENU menu) {
  if (!menu || menu.value >= toolkit().menus.size()) return nullptr;
  return toolkit().menus[menu.value].get();
}

// Searches depth first and returns the way down as menu and position pairs. If menu 2 holds
// submenu 3 at position 0 and the command is at position 1 there, the result is (2, 0), (3, 1); an
// empty path means not found.
std::vector<std::pair<HMENU, int>> find_command(HMENU menu, UINT id) {
  std::vector<MenuItem>* items = menu_items(menu);
  if (!items) return {};
  for (int i = 0; i < int(items->size()); ++i) {
    const MenuItem& item = (*items)[i];
    if (item.flags & MF_POPUP) {
      auto below = find_command(item.submenu, id);
      if (!below.empty()) {
        // Each level puts its own step in front on the way back up, so the last pair is the one
        // that holds the item, as locate() expects.
        below.insert(below.begin(), {menu, i});
        return below;
      }
    } else if (item.id == id) {
      return {{menu, i}};
    }
  }
  return {};
}

void install_system_close_hook() { set_system_close_enabled_fn(close_enabled); }

}  // namespace plat::ui

using namespace plat::ui;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const ResourceTable* res = plat::program_resources();
  if (!res || !name) return HMENU();
  for (int i = 0; i < res->menuCount; ++i) {
    const MenuTemplate& t = res->menus[i];
    if (!plat::equal_ci(t.name, name)) continue;
    HMENU menu = new_menu();
    int pos = 0;
    while (pos < t.count) pos = build_menu(menu, t.items, t.count, pos);
    return menu;
  }
  return HMENU();
}

HMENU GetMenu(HWND hwnd) { return plat::window_menu(hwnd); }

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  auto it = toolkit().system_menus.find(hwnd.value);
  if (revert) {
    if (it != toolkit().system_menus.end()) {
      DestroyMenu(it->second);
      toolkit().system_menus.erase(it);
    }
    return HMENU();
  }
  if (it != toolkit().system_menus.end()) return it->second;
  HMENU menu = new_menu();
  static const struct {
    UINT id;
    const char* text;
  } kItems[] = {{SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"},
                {SC_SIZE, "&Size"},         {SC_MINIMIZE, "Mi&nimize"},
                {SC_MAXIMIZE, "Ma&ximize"}, {SC_CLOSE, "&Close\tAlt+F4"}};
  for (auto& k : kItems) AppendMenu(menu, MF_STRING, k.id, k.text);
  toolkit().system_menus[hwnd.value] = menu;
  return menu;
}

BOOL DestroyMenu(HMENU menu) {
  std::vector<MenuItem>* items = menu_items(menu);
  if (!items) return FALSE;
  // Submenus go first, while the item list that names them still exists. The slot stays behind
  // empty, so other handles keep their index and a second call with this one returns FALSE.
  for (MenuItem& item : *items)
    if (item.flags & MF_POPUP) DestroyMenu(item.submenu);
  toolkit().menus[menu.value].reset();
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT idOrPos, UINT flags) {
  MenuItem* item = locate(menu, idOrPos, flags);
  if (!item) return -1;
  BOOL previous = BOOL(item->flags & (MF_GRAYED | MF_DISABLED));
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menu_changed();
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT idOrPos, UINT flags) {
  MenuItem* item = locate(menu, idOrPos, flags);
  if (!item) return DWORD(-1);
  DWORD previous = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  menu_changed();
  return previous;
}

BOOL ModifyMenu(HMENU menu, UINT idOrPos, UINT flags, UINT newId, LPCSTR text) {
  MenuItem* item = locate(menu, idOrPos, flags);
  if (!item) return FALSE;
  *item = make_item(flags & ~MF_BYPOSITION, newId, text);
  menu_changed();
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT idOrPos, UINT flags, UINT newId, LPCSTR text) {
  std::vector<MenuItem>* items = menu_items(menu);
  if (!items) return FALSE;
  std::vector<MenuItem>* owner = items;
  int index = int(items->size());
  if (!locate(menu, idOrPos, flags, &owner, &index)) {
    // By position, a position past the end appends; by command the item must exist.
    if (!(flags & MF_BYPOSITION)) return FALSE;
    owner = items;
    index = int(items->size());
  }
  owner->insert(owner->begin() + index, make_item(flags & ~MF_BYPOSITION, newId, text));
  menu_changed();
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT newId, LPCSTR text) {
  std::vector<MenuItem>* items = menu_items(menu);
  if (!items) return FALSE;
  items->push_back(make_item(flags, newId, text));
  menu_changed();
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT idOrPos, UINT flags) {
  std::vector<MenuItem>* owner = nullptr;
  int index = 0;
  MenuItem* item = locate(menu, idOrPos, flags, &owner, &index);
  if (!item) return FALSE;
  if (item->flags & MF_POPUP) DestroyMenu(item->submenu);
  owner->erase(owner->begin() + index);
  menu_changed();
  return TRUE;
}

UINT GetMenuState(HMENU menu, UINT idOrPos, UINT flags) {
  MenuItem* item = locate(menu, idOrPos, flags);
  if (!item) return UINT(-1);
  return item->flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
}

int16_t GetMenuString(HMENU menu, UINT idOrPos, LPSTR buffer, int16_t maxCount, UINT flags) {
  MenuItem* item = locate(menu, idOrPos, flags);
  if (!item || !buffer || maxCount <= 0) return 0;
  size_t n = std::min<size_t>(item->text.size(), size_t(maxCount - 1));
  std::memcpy(buffer, item->text.data(), n);
  buffer[n] = 0;
  return int16_t(n);
}
