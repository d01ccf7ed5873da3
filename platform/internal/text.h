// Names compared without regard to case, as the platform compares class, template, menu,
// section and key names and the entries of a combo box: byte by byte, ASCII letters folded.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace plat {

inline char fold_case(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

inline bool equal_ci(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold_case(x) == fold_case(y);
         });
}

inline bool starts_with_ci(std::string_view s, std::string_view prefix) {
  return prefix.size() <= s.size() && equal_ci(s.substr(0, prefix.size()), prefix);
}

inline bool less_ci(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return fold_case(x) < fold_case(y); });
}

}  // namespace plat
