// One free-format record of the time-domain data set: reals as Gw.d with
// w = 15 and d = 6, integers as I12, logicals as " T" / " F", in the order
// given.  A free-format reader recovers every value.  The files of the set
// sit in the directory "td_aux" of the working directory.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"

namespace tdrec {

inline std::string reals(std::span<const float> v) {
  std::string s;
  for (float x : v) s += qio::fmt_g(x, 15, 6);
  return s;
}
inline std::string reals(std::initializer_list<float> v) { return reals(std::span<const float>(v.begin(), v.size())); }

inline std::string integer(int i) {
  std::string s = std::to_string(i);
  return std::string(s.size() < 12 ? 12 - s.size() : 0, ' ') + s;
}

inline std::string logical(bool b) { return b ? " T" : " F"; }

// An identification line: one blank and its first 72 characters, blank
// padded to 72.
inline std::string ident(std::string_view cid) { return " " + qio::left_field(cid, 72); }

// The path of the data-set file `name`: "td_aux/<name>".
inline std::string aux_path(std::string_view name) {
  std::string p = "td_aux";
  p += '/';
  p += name;
  return p;
}

}  // namespace tdrec
