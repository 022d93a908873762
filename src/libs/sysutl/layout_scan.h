// The scanning steps that the two layout parsers share: the record writer's
// (fmt_layout.cpp) and the fixed-field reader's (fread.cpp).  A layout may
// hold blanks (spaces and tabs) anywhere, inside a number too ("1 0X" is
// "10X").  Each step reads the layout S from the index I and leaves I past
// what it read; a fault goes to the caller's FAIL (a [[noreturn]] callable
// taking the reason), which names the column I is at.
#pragma once
#include <cstddef>
#include <string_view>

#include "sysutl/text_fields.h"

namespace qio::layout_scan {

// I moved past the blanks at it.
constexpr void skip_blanks(std::string_view s, std::size_t& i) {
  while (i < s.size() && is_blank(s[i])) ++i;
}

// The greatest number a layout may write (a count, width or column).
inline constexpr long kMostNumber = 100000000;

// The unsigned number at I, blanks before and inside it skipped; -1 when no
// digit is there (I then past the blanks).  A number past kMostNumber fails
// "number too large" at its last digit read.
template <class Fail>
int unsigned_number(std::string_view s, std::size_t& i, Fail&& fail) {
  skip_blanks(s, i);
  if (i >= s.size() || !is_digit(s[i])) return -1;
  long v = 0;
  while (true) {
    skip_blanks(s, i);
    if (i >= s.size() || !is_digit(s[i])) break;
    v = v * 10 + (s[i] - '0');
    if (v > kMostNumber) fail("number too large");
    ++i;
  }
  return static_cast<int>(v);
}

// The optional sign and number that may open an element of a layout: a scale
// factor ("-2P"), a repeat count, a count for X or the length of a Hollerith
// text.
struct LeadingNumber {
  int sign = 1;            // -1 after a '-'
  bool is_signed = false;  // a '+' or '-' was written
  int value = -1;          // the unsigned number after it; -1 when none
};

template <class Fail>
LeadingNumber leading_number(std::string_view s, std::size_t& i, Fail&& fail) {
  LeadingNumber r;
  skip_blanks(s, i);
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    r.sign = s[i] == '-' ? -1 : 1;
    r.is_signed = true;
    ++i;
  }
  r.value = unsigned_number(s, i, fail);
  return r;
}

}  // namespace qio::layout_scan
