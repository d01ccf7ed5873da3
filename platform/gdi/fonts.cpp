#include "platform/gdi/fonts.h"

#include "platform/internal/cp1252.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat::gdi {
namespace {

// How an old face name is found among the installed fonts.
struct FaceRule {
  const char* name;         // the old face name, lower case
  const char* families[2];  // fontconfig families, best first
  int min_weight;           // System and Fixedsys were bold faces
  bool fixed;
  BYTE family;
  bool typing_cells;  // the typing text's face: its advances follow the version
};

// The system face is a narrow one: the program's fixed boxes (the game's score bars, the
// colours window's labels) were fitted to a face narrower than a regular sans.
constexpr FaceRule kRules[] = {
    {"system", {"Liberation Sans Narrow", "Nimbus Sans Narrow"}, FW_BOLD, false, FF_SWISS, false},
    {"fixedsys", {"DejaVu Sans Mono", "Liberation Mono"}, FW_BOLD, true, FF_MODERN, false},
    {"courier", {"Liberation Mono", "Nimbus Mono PS"}, 0, true, FF_MODERN, true},
    {"cour", {"Liberation Mono", "Nimbus Mono PS"}, 0, true, FF_MODERN, true},
    {"helv", {"Liberation Sans", "Nimbus Sans"}, 0, false, FF_SWISS, false},
    {"roman", {"Liberation Serif", "Nimbus Roman"}, 0, false, FF_ROMAN, false},
    {"script", {"Z003", "URW Chancery L"}, 0, false, FF_SCRIPT, false},
};
// Faces the table does not name, by the pitch and family asked for.
constexpr FaceRule kMono = {"", {"Liberation Mono", "DejaVu Sans Mono"}, 0, true, FF_MODERN, false};
constexpr FaceRule kSans = {"", {"Liberation Sans", "DejaVu Sans"}, 0, false, FF_SWISS, false};
constexpr FaceRule kSerif = {"", {"Liberation Serif", "DejaVu Serif"}, 0, false, FF_ROMAN, false};
constexpr FaceRule kScript = {"", {"Z003", "Liberation Serif"}, 0, false, FF_SCRIPT, false};

const FaceRule& rule_for(const LOGFONT& lf) {
  char name[LF_FACESIZE + 1] = {};
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lf.lfFaceName[i])));
  for (const FaceRule& r : kRules)
    if (std::strcmp(r.name, name) == 0) return r;
  if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH) return kMono;
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_MODERN: return kMono;
    case FF_ROMAN: return kSerif;
    case FF_SCRIPT: return kScript;
    default: return kSans;
  }
}

// The cell widths of the typing text's three heights, by the platform version.
int typing_cell_width(int height) {
  DWORD v = GetVersion();
  int major = LOBYTE(LOWORD(v)), minor = HIBYTE(LOWORD(v));
  static constexpr struct {
    int minor, h13, h16, h20;
  } kByVersion[] = {{0, 8, 9, 12}, {10, 6, 8, 10}};
  if (major != 3) return 0;
  for (const auto& row : kByVersion) {
    if (row.minor != minor) continue;
    if (height == 13) return row.h13;
    if (height == 16) return row.h16;
    if (height == 20) return row.h20;
  }
  return 0;
}

// What decides a font: looked up without allocating, since the toolkit creates and resolves
// the typing font again for every context it opens.
struct FontKey {
  const FaceRule* rule;
  int height, weight, forced_advance;
  bool italic, fixed, underline, strike_out;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

// A face file fontconfig chose for a rule, weight and slant: kept, since every size of a face
// asks again and a match walks all installed fonts.
struct FaceMatch {
  const FaceRule* rule;
  int weight;
  bool italic;
  std::string file;
  int index;
  FT_Face face;
};

struct Library {
  FT_Library ft = nullptr;
  std::map<std::string, FT_Face> faces;  // by file and index
  std::vector<FaceMatch> matches;
  std::vector<std::pair<FontKey, std::unique_ptr<Font>>> fonts;
};

bool match_file(const FaceRule& rule, int weight, bool italic, std::string& file, int& index) {
  FcPattern* pat = FcPatternCreate();
  for (const char* family : rule.families)
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return false;
  FcChar8* path = nullptr;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPatternDestroy(found);
  return ok;
}

FT_Face open_face(Library& lib, const std::string& file, int index) {
  std::string key = file + '#' + std::to_string(index);
  auto it = lib.faces.find(key);
  if (it != lib.faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(lib.ft, file.c_str(), index, &face) != 0) face = nullptr;
  if (face) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  lib.faces[key] = face;
  return face;
}

// ---- Matches kept between runs -----------------------------------------------------------
// Reading fontconfig's configuration costs more than anything else before the first frame
// but opening the display. What it chose is kept in a file of the user's cache directory,
// one match a line: FAMILIES, WEIGHT, ITALIC, INDEX, SIZE, MTIME, FILE, separated by tabs.
// The file stands while it is newer than fontconfig's configuration and caches (installing
// fonts or changing the configuration makes it stale) and each font file it names is
// unchanged; otherwise fontconfig decides and the file is written anew.

struct SavedMatch {
  std::string families;
  int weight;
  bool italic;
  int index;
  long long size, mtime;
  std::string file;
};

struct FontSetup {
  std::string path;  // of the kept matches; empty when none are kept (scripted runs)
  std::vector<SavedMatch> saved;
  bool rewrite = true;       // the next match written starts the file anew
  std::future<void> config;  // fontconfig's configuration being read on a thread
  bool fontconfig_used = false;
};

FontSetup& setup() {
  static FontSetup s;
  return s;
}

std::string families_of(const FaceRule& rule) {
  return std::string(rule.families[0]) + '|' + rule.families[1];
}

bool file_stamp(const std::string& path, long long& size, long long& mtime) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  size = st.st_size;
  mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

// $NAME when it is an absolute path, else $HOME followed by `fallback`; "" without either.
std::string base_dir(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  if (v && *v == '/') return v;
  const char* home = std::getenv("HOME");
  return home ? std::string(home) + fallback : std::string();
}

// Whether fontconfig may answer otherwise than it did when the file was written at `written`:
// its configuration, its caches or the font directories changed since.
bool fontconfig_changed_since(long long written) {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return true;
  std::vector<std::string> places = {
      "/etc/fonts",       "/etc/fonts/conf.d",     "/etc/fonts/fonts.conf", "/var/cache/fontconfig",
      "/usr/share/fonts", "/usr/local/share/fonts"};
  if (std::string config = base_dir("XDG_CONFIG_HOME", "/.config"); !config.empty()) {
    places.push_back(config + "/fontconfig");
    places.push_back(config + "/fontconfig/fonts.conf");
  }
  if (std::string cache = base_dir("XDG_CACHE_HOME", "/.cache"); !cache.empty())
    places.push_back(cache + "/fontconfig");
  if (std::string data = base_dir("XDG_DATA_HOME", "/.local/share"); !data.empty())
    places.push_back(data + "/fonts");
  if (const char* home = std::getenv("HOME")) {
    places.push_back(std::string(home) + "/.fonts");
    places.push_back(std::string(home) + "/.fonts.conf");
  }
  for (const std::string& place : places) {
    long long size, mtime;
    if (file_stamp(place, size, mtime) && mtime >= written) return true;
  }
  return false;
}

void read_saved_matches(FontSetup& s) {
  long long size, written;
  if (!file_stamp(s.path, size, written) || fontconfig_changed_since(written)) return;
  FILE* f = std::fopen(s.path.c_str(), "r");
  if (!f) return;
  char line[1280];
  while (std::fgets(line, sizeof line, f)) {
    char families[200], file[1024];
    int weight, italic, index;
    long long file_size, file_mtime;
    if (std::sscanf(line, "%199[^\t]\t%d\t%d\t%d\t%lld\t%lld\t%1023[^\n]", families, &weight,
                    &italic, &index, &file_size, &file_mtime, file) == 7)
      s.saved.push_back({families, weight, italic != 0, index, file_size, file_mtime, file});
  }
  std::fclose(f);
  s.rewrite = false;
}

// The kept match for a rule, weight and slant, while its font file is the one it was.
const SavedMatch* saved_match(const FontSetup& s, const FaceRule& rule, int weight, bool italic) {
  const std::string families = families_of(rule);
  for (const SavedMatch& m : s.saved) {
    if (m.families != families || m.weight != weight || m.italic != italic) continue;
    long long size, mtime;
    return file_stamp(m.file, size, mtime) && size == m.size && mtime == m.mtime ? &m : nullptr;
  }
  return nullptr;
}

void save_match(FontSetup& s, const FaceRule& rule, int weight, bool italic,
                const std::string& file, int index) {
  long long size, mtime;
  if (s.path.empty() || !file_stamp(file, size, mtime)) return;
  FILE* f = std::fopen(s.path.c_str(), s.rewrite ? "w" : "a");
  if (!f) return;
  s.rewrite = false;
  std::fprintf(f, "%s\t%d\t%d\t%d\t%lld\t%lld\t%s\n", families_of(rule).c_str(), weight,
               italic ? 1 : 0, index, size, mtime, file.c_str());
  std::fclose(f);
}

// Asks fontconfig, once its configuration is read, and keeps the answer.
bool ask_fontconfig(const FaceRule& rule, int weight, bool italic, std::string& file, int& index) {
  FontSetup& s = setup();
  if (s.config.valid()) s.config.get();
  if (!s.fontconfig_used) {
    s.fontconfig_used = true;
    std::atexit(FcFini);  // frees the configuration, which fontconfig would otherwise leak
  }
  if (!match_file(rule, weight, italic, file, index)) return false;
  save_match(s, rule, weight, italic, file, index);
  return true;
}

// The face for a rule, weight and slant; its file is "" and its face null when no installed
// font matches.
FaceMatch resolve_face(Library& lib, const FaceRule& rule, int weight, bool italic) {
  for (const FaceMatch& m : lib.matches)
    if (m.rule == &rule && m.weight == weight && m.italic == italic) return m;
  FaceMatch m{&rule, weight, italic, std::string(), 0, nullptr};
  if (const SavedMatch* kept = saved_match(setup(), rule, weight, italic)) {
    m.file = kept->file;
    m.index = kept->index;
    m.face = open_face(lib, m.file, m.index);
  }
  if (!m.face && ask_fontconfig(rule, weight, italic, m.file, m.index))
    m.face = open_face(lib, m.file, m.index);
  lib.matches.push_back(m);
  return m;
}

// Opens the face that captions, menus and dialogs are written in, which the first frame needs.
Library load_library() {
  Library l;
  FT_Init_FreeType(&l.ft);
  resolve_face(l, kRules[0], kRules[0].min_weight, false);  // System
  return l;
}

Library& library() {
  static Library lib = load_library();
  return lib;
}

// The font's ascent and descent in font units, as the old platform measured cells.
void vertical_extent(FT_Face face, double& ascent, double& descent) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    descent = -face->descender;
  }
  if (ascent + descent <= 0) {
    ascent = face->units_per_EM * 0.8;
    descent = face->units_per_EM * 0.2;
  }
}

double unhinted_advance(FT_Face face, uint8_t ch) {
  FT_Fixed adv = 0;
  FT_Get_Advance(face, FT_Get_Char_Index(face, unicode_from_cp1252(ch)), FT_LOAD_NO_SCALE, &adv);
  return static_cast<double>(adv);
}

}  // namespace

void start_font_setup(const std::string& cache_dir) {
  FontSetup& s = setup();
  if (!cache_dir.empty()) {
    s.path = cache_dir + "/fonts";
    read_saved_matches(s);
  }
  // Without kept matches, fontconfig's configuration is read while the program starts.
  if (s.saved.empty()) s.config = std::async(std::launch::async, [] { FcInit(); });
}

const Font& find_font(const LOGFONT& lf) {
  const FaceRule& rule = rule_for(lf);
  int weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  weight = std::max(weight, rule.min_weight);
  bool italic = lf.lfItalic != 0;
  bool fixed = rule.fixed || (lf.lfPitchAndFamily & 3) == FIXED_PITCH;
  int asked = lf.lfHeight == 0 ? 16 : lf.lfHeight;  // 0: the default size
  int forced = rule.typing_cells && asked > 0 ? typing_cell_width(asked) : 0;

  FontKey key{
      &rule, asked, weight, forced, italic, fixed, lf.lfUnderline != 0, lf.lfStrikeOut != 0};
  Library& lib = library();
  for (const auto& [k, font] : lib.fonts)
    if (k == key) return *font;

  auto font = std::make_unique<Font>();
  Font& f = *font;
  f.underline = lf.lfUnderline != 0;
  f.strike_out = lf.lfStrikeOut != 0;
  f.family = rule.family;
  FaceMatch match = resolve_face(lib, rule, weight, italic);
  const std::string& file = match.file;
  const int index = match.index;
  FT_Face face = match.face;

  double units = face ? face->units_per_EM : 1000, asc = 800, desc = 200;
  if (face) vertical_extent(face, asc, desc);
  double em;
  int height;
  if (asked > 0) {
    height = asked;
    em = height * units / (asc + desc);
  } else {
    em = -asked;
    height = std::max(1, static_cast<int>(std::lround(em * (asc + desc) / units)));
  }
  f.height = height;
  f.ascent = std::min(height, static_cast<int>(std::lround(asc * em / units)));
  f.descent = height - f.ascent;
  f.internal_leading = std::max(0, height - static_cast<int>(std::lround(em)));

  double em_width = em;
  int fixed_advance = 0;
  if (fixed) {
    double natural = face ? unhinted_advance(face, 'M') * em / units : em * 0.6;
    fixed_advance = forced ? forced : std::max(1, static_cast<int>(std::lround(natural)));
    if (forced && natural > 0) em_width = em * forced / natural;  // glyphs fill the kept cell
  }

  if (face) {
    FT_Size size = nullptr;
    FT_New_Size(face, &size);
    FT_Activate_Size(size);
    FT_Set_Char_Size(face, std::lround(em_width * 64), std::lround(em * 64), 72, 72);
    f.ft_size_ = size;
    f.ft_face_ = face;
    f.embolden_ = weight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    f.slant_ = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  }
  for (int ch = 0; ch < 256; ++ch) {
    double natural =
        face ? unhinted_advance(face, static_cast<uint8_t>(ch)) * em_width / units : em / 2;
    f.advances_[ch] = static_cast<int16_t>(fixed ? fixed_advance : std::lround(natural));
  }
  int sum = f.advance(' ');
  for (int ch = 'a'; ch <= 'z'; ++ch) sum += f.advance(static_cast<uint8_t>(ch));
  f.ave_width = fixed ? fixed_advance : (sum + 13) / 27;
  f.max_width = *std::max_element(f.advances_ + 32, f.advances_ + 256);

  f.face = {file, index, height, em, em_width, f.ascent, fixed, fixed_advance, weight, italic};
  lib.fonts.emplace_back(key, std::move(font));
  return *lib.fonts.back().second;
}

const Glyph& Font::glyph(uint8_t ch) const {
  Glyph& g = glyphs_[ch];
  if (g.rendered) return g;
  g.rendered = true;
  g.advance = advances_[ch];
  auto face = static_cast<FT_Face>(ft_face_);
  if (!face) return g;
  FT_Activate_Size(static_cast<FT_Size>(ft_size_));
  FT_UInt index = FT_Get_Char_Index(face, unicode_from_cp1252(ch));
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (embolden_)
      FT_Outline_Embolden(
          &slot->outline,
          std::max<FT_Pos>(32, std::lround(face->size->metrics.y_ppem * 64 / 24.0)));
    if (slant_) {
      FT_Matrix shear = {0x10000, 0x3800, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = static_cast<int16_t>(slot->bitmap_left);
  g.top = static_cast<int16_t>(slot->bitmap_top);
  g.width = static_cast<uint16_t>(bm.width);
  g.height = static_cast<uint16_t>(bm.rows);
  g.offset = static_cast<uint32_t>(pool_.size());
  g.ink = static_cast<uint32_t>(ink_pool_.size());
  for (unsigned y = 0; y < bm.rows; ++y) {
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    pool_.insert(pool_.end(), src, src + bm.width);
    unsigned first = 0, end = bm.width;
    while (first < end && src[first] == 0) ++first;
    while (end > first && src[end - 1] == 0) --end;
    ink_pool_.push_back(static_cast<uint16_t>(first));
    ink_pool_.push_back(static_cast<uint16_t>(end));
  }
  return g;
}

}  // namespace plat::gdi
