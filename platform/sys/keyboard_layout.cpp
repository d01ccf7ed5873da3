// The keyboard layout tables from an xkb keymap: what each key of the main block types at
// each level, asked of xkbcommon's own state machine, and how each character is typed,
// directly or through a dead key and the locale's compose sequences.
#include "platform/internal/keyboard_layout.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <memory>

#include "platform/internal/backend.h"
#include "platform/internal/cp1252.h"

namespace plat {
namespace {

// The xkb names of the key positions, in the order of KEYBOARDLAYOUT, with their old scan
// codes.
struct Position {
  const char* name;
  uint8_t scan;
};
constexpr Position kPositions[KL_POSITIONS] = {
    {"TLDE", 0x29}, {"AE01", 0x02}, {"AE02", 0x03}, {"AE03", 0x04}, {"AE04", 0x05}, {"AE05", 0x06},
    {"AE06", 0x07}, {"AE07", 0x08}, {"AE08", 0x09}, {"AE09", 0x0A}, {"AE10", 0x0B}, {"AE11", 0x0C},
    {"AE12", 0x0D}, {"AD01", 0x10}, {"AD02", 0x11}, {"AD03", 0x12}, {"AD04", 0x13}, {"AD05", 0x14},
    {"AD06", 0x15}, {"AD07", 0x16}, {"AD08", 0x17}, {"AD09", 0x18}, {"AD10", 0x19}, {"AD11", 0x1A},
    {"AD12", 0x1B}, {"BKSL", 0x2B}, {"AC01", 0x1E}, {"AC02", 0x1F}, {"AC03", 0x20}, {"AC04", 0x21},
    {"AC05", 0x22}, {"AC06", 0x23}, {"AC07", 0x24}, {"AC08", 0x25}, {"AC09", 0x26}, {"AC10", 0x27},
    {"AC11", 0x28}, {"AB01", 0x2C}, {"AB02", 0x2D}, {"AB03", 0x2E}, {"AB04", 0x2F}, {"AB05", 0x30},
    {"AB06", 0x31}, {"AB07", 0x32}, {"AB08", 0x33}, {"AB09", 0x34}, {"AB10", 0x35}, {"SPCE", 0x39},
    {"LSGT", 0x56},
};

// The spacing accents of the dead keys that Windows-1252 can show.
struct DeadAccent {
  xkb_keysym_t sym;
  uint8_t accent;
};
constexpr DeadAccent kDeadAccents[] = {
    {XKB_KEY_dead_grave, '`'},      {XKB_KEY_dead_acute, 0xB4},     {XKB_KEY_dead_circumflex, '^'},
    {XKB_KEY_dead_tilde, '~'},      {XKB_KEY_dead_diaeresis, 0xA8}, {XKB_KEY_dead_cedilla, 0xB8},
    {XKB_KEY_dead_abovering, 0xB0}, {XKB_KEY_dead_macron, 0xAF},
};

constexpr const char* kFallbackLocale = "en_US.UTF-8";

struct TableFree {
  void operator()(xkb_compose_table* t) const { xkb_compose_table_unref(t); }
};
struct ComposeFree {
  void operator()(xkb_compose_state* s) const { xkb_compose_state_unref(s); }
};

bool is_dead(xkb_keysym_t sym) {
  char name[64];
  return xkb_keysym_get_name(sym, name, sizeof name) > 0 && std::strncmp(name, "dead_", 5) == 0;
}

uint8_t accent_of(xkb_keysym_t sym) {
  for (const DeadAccent& d : kDeadAccents) {
    if (d.sym == sym) return d.accent;
  }
  return 0;
}

// The modifier masks of the three levels. AltGr is whatever the right Alt key sets when it
// is the layout's third-level key; a layout without one has no third level.
void level_masks(xkb_keymap* keymap, xkb_mod_mask_t (&masks)[KL_LEVELS]) {
  masks[KL_PLAIN] = 0;
  masks[KL_SHIFT] = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
  masks[KL_ALTGR] = 0;
  const xkb_keycode_t ralt = xkb_keymap_key_by_name(keymap, "RALT");
  if (ralt == XKB_KEYCODE_INVALID) return;
  XkbStatePtr state(xkb_state_new(keymap));
  if (xkb_state_key_get_one_sym(state.get(), ralt) != XKB_KEY_ISO_Level3_Shift) return;
  xkb_state_update_key(state.get(), ralt, XKB_KEY_DOWN);
  masks[KL_ALTGR] = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
}

// The keysyms of every position and level; NoSymbol where a level gives nothing of its own
// (a key without a shifted or third level answers with a lower level's keysym).
void read_keysyms(xkb_keymap* keymap, uint32_t group,
                  xkb_keysym_t (&syms)[KL_POSITIONS][KL_LEVELS]) {
  xkb_mod_mask_t masks[KL_LEVELS];
  level_masks(keymap, masks);
  XkbStatePtr state(xkb_state_new(keymap));
  for (int p = 0; p < KL_POSITIONS; ++p) {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap, kPositions[p].name);
    xkb_level_index_t seen[KL_LEVELS];
    for (int l = 0; l < KL_LEVELS; ++l) {
      syms[p][l] = XKB_KEY_NoSymbol;
      if (key == XKB_KEYCODE_INVALID || (l == KL_ALTGR && masks[l] == 0)) continue;
      xkb_state_update_mask(state.get(), masks[l], 0, 0, 0, 0, group);
      seen[l] = xkb_state_key_get_level(state.get(), key, group);
      bool repeated = false;
      for (int lower = 0; lower < l; ++lower) repeated = repeated || seen[lower] == seen[l];
      if (!repeated) syms[p][l] = xkb_state_key_get_one_sym(state.get(), key);
    }
  }
}

KEYCAP keycap_of(xkb_keysym_t sym) {
  if (sym == XKB_KEY_NoSymbol) return {0, FALSE};
  if (is_dead(sym)) return {accent_of(sym), TRUE};
  return {cp1252_from_unicode(xkb_keysym_to_utf32(sym)), FALSE};
}

// The one character of a UTF-8 text, 0 when it is empty or holds more than one.
uint32_t single_code_point(const char* s) {
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  int length = u[0] < 0x80 ? 1 : u[0] >= 0xF0 ? 4 : u[0] >= 0xE0 ? 3 : u[0] >= 0xC0 ? 2 : 0;
  if (length == 0 || std::strlen(s) != static_cast<size_t>(length)) return 0;
  uint32_t cp = length == 1 ? u[0] : u[0] & (0x7F >> length);
  for (int i = 1; i < length; ++i) cp = (cp << 6) | (u[i] & 0x3F);
  return cp;
}

void set_stroke(KEYSTROKE& stroke, int position, int level, int dead_position, int dead_level) {
  stroke = {static_cast<int8_t>(position), static_cast<int8_t>(level),
            static_cast<int8_t>(dead_position), static_cast<int8_t>(dead_level)};
}

// Characters typed by one key at one of the levels [first, last], each at the first
// position that types it.
void direct_strokes(int first, int last, KEYBOARDLAYOUT& out) {
  for (int l = first; l <= last; ++l) {
    for (int p = 0; p < KL_POSITIONS; ++p) {
      const KEYCAP& cap = out.keys[p][l];
      if (cap.ch != 0 && !cap.dead && out.strokes[cap.ch].position < 0)
        set_stroke(out.strokes[cap.ch], p, l, -1, -1);
    }
  }
}

std::unique_ptr<xkb_compose_table, TableFree> compose_table(xkb_context* context,
                                                            const char* locale) {
  xkb_compose_table* table = nullptr;
  if (locale && *locale)
    table = xkb_compose_table_new_from_locale(context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
  if (!table)
    table =
        xkb_compose_table_new_from_locale(context, kFallbackLocale, XKB_COMPOSE_COMPILE_NO_FLAGS);
  return std::unique_ptr<xkb_compose_table, TableFree>(table);
}

// Characters typed by a dead key of one of the levels [first, last] and then a key of the
// first two levels, for those no stroke is known for yet.
void dead_key_strokes(xkb_compose_state* compose, int first, int last,
                      const xkb_keysym_t (&syms)[KL_POSITIONS][KL_LEVELS], KEYBOARDLAYOUT& out) {
  for (int dl = first; dl <= last; ++dl) {
    for (int dp = 0; dp < KL_POSITIONS; ++dp) {
      if (!out.keys[dp][dl].dead) continue;
      for (int l = KL_PLAIN; l <= KL_SHIFT; ++l) {
        for (int p = 0; p < KL_POSITIONS; ++p) {
          if (syms[p][l] == XKB_KEY_NoSymbol || out.keys[p][l].dead) continue;
          xkb_compose_state_reset(compose);
          xkb_compose_state_feed(compose, syms[dp][dl]);
          xkb_compose_state_feed(compose, syms[p][l]);
          if (xkb_compose_state_get_status(compose) != XKB_COMPOSE_COMPOSED) continue;
          char text[16];
          xkb_compose_state_get_utf8(compose, text, sizeof text);
          const uint8_t ch = cp1252_from_unicode(single_code_point(text));
          if (ch != 0 && out.strokes[ch].position < 0) set_stroke(out.strokes[ch], p, l, dp, dl);
        }
      }
    }
  }
}

// The names' own characters only: they become a file name inside the keyboard descriptions.
bool plain_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void XkbUnref::operator()(xkb_context* context) const { xkb_context_unref(context); }
void XkbUnref::operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
void XkbUnref::operator()(xkb_state* state) const { xkb_state_unref(state); }

void clear_layout(KEYBOARDLAYOUT& out) {
  out = KEYBOARDLAYOUT{};
  for (KEYSTROKE& s : out.strokes) set_stroke(s, -1, -1, -1, -1);
}

void layout_from_keymap(xkb_context* context, xkb_keymap* keymap, uint32_t group,
                        const char* locale, KEYBOARDLAYOUT& out) {
  clear_layout(out);
  const char* name = xkb_keymap_layout_get_name(keymap, group);
  std::strncpy(out.description, name ? name : "", sizeof out.description - 1);
  xkb_keysym_t syms[KL_POSITIONS][KL_LEVELS];
  read_keysyms(keymap, group, syms);
  for (int p = 0; p < KL_POSITIONS; ++p) {
    for (int l = 0; l < KL_LEVELS; ++l) out.keys[p][l] = keycap_of(syms[p][l]);
  }
  // The two plain levels first, with their dead keys (a French ^ is the dead key and the
  // space bar, as French typists type it, before AltGr and 9), then AltGr.
  direct_strokes(KL_PLAIN, KL_SHIFT, out);
  auto table = compose_table(context, locale);
  std::unique_ptr<xkb_compose_state, ComposeFree> compose(
      table ? xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS) : nullptr);
  if (compose) dead_key_strokes(compose.get(), KL_PLAIN, KL_SHIFT, syms, out);
  direct_strokes(KL_ALTGR, KL_ALTGR, out);
  if (compose) dead_key_strokes(compose.get(), KL_ALTGR, KL_ALTGR, syms, out);
}

bool layout_from_names(std::string_view names, KEYBOARDLAYOUT& out, std::string& why) {
  const size_t comma = names.find(',');
  const std::string layout(names.substr(0, comma));
  const std::string variant(comma == std::string_view::npos ? "" : names.substr(comma + 1));
  if (!names.empty() &&
      (!plain_name(layout) || (comma != std::string_view::npos && !plain_name(variant)))) {
    why = "keyboard layout '" + std::string(names) + "' is not LAYOUT or LAYOUT,VARIANT";
    return false;
  }
  // Named layouts do not depend on the environment's XKB_DEFAULT_* variables.
  XkbContextPtr context(
      xkb_context_new(names.empty() ? XKB_CONTEXT_NO_FLAGS : XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!context) {
    why = "no keyboard descriptions on this system";
    return false;
  }
  // The library's own complaints would name its files; the caller says what went wrong.
  xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
  xkb_rule_names rule_names{};
  if (!names.empty()) {
    rule_names.layout = layout.c_str();
    rule_names.variant = variant.c_str();
  }
  XkbKeymapPtr keymap(
      xkb_keymap_new_from_names(context.get(), &rule_names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) {
    why = "the system has no keyboard layout '" + std::string(names) + "'";
    return false;
  }
  layout_from_keymap(context.get(), keymap.get(), 0, kFallbackLocale, out);
  return true;
}

int key_position_of_scan(uint8_t scan) {
  for (int p = 0; p < KL_POSITIONS; ++p) {
    if (kPositions[p].scan == scan) return p;
  }
  return -1;
}

uint8_t scan_of_key_position(int position) {
  return position >= 0 && position < KL_POSITIONS ? kPositions[position].scan : 0;
}

bool Backend::keyboard_layout(KEYBOARDLAYOUT& out) {
  std::string why;
  return layout_from_names("", out, why);
}

}  // namespace plat

BOOL GetKeyboardLayoutInfo(KEYBOARDLAYOUT* layout) {
  if (!layout) return FALSE;
  if (plat::backend().keyboard_layout(*layout)) return TRUE;
  plat::clear_layout(*layout);
  return FALSE;
}
