// Small text helpers of names, answers and report fields: blanks cut from
// either end of a text, a text fitted to a field of fixed width, a number in
// two columns, a decimal digit, a blank, a decimal comma.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace qio {

// S without its trailing blanks (a view into S).
inline std::string_view without_trailing_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// S without its leading blanks.
inline std::string without_leading_blanks(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// A file name as a fixed-length text holds it, without the trailing blanks
// and NUL characters that pad it.
inline std::string name_without_padding(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return std::string(s.substr(0, n));
}

// S in exactly W characters: trailing blanks added, or cut on the right.
inline std::string left_field(std::string_view s, std::size_t w) {
  std::string r(s.substr(0, std::min(s.size(), w)));
  r.resize(w, ' ');
  return r;
}

// N right-aligned in two columns, or wider when it needs more ("%2d").
inline std::string right_aligned_2(int n) {
  char b[32];
  std::snprintf(b, sizeof b, "%2d", n);
  return b;
}

// Whether C is a decimal digit '0'..'9' (whatever the locale).
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether C is a blank of a record or a layout: a space or a tab.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether S holds a comma between two digits, as a number written with a
// decimal comma does ("0,30").
constexpr bool decimal_comma(std::string_view s) {
  for (std::size_t k = 1; k + 1 < s.size(); ++k)
    if (s[k] == ',' && is_digit(s[k - 1]) && is_digit(s[k + 1])) return true;
  return false;
}

}  // namespace qio
