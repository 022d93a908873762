// The record writer: formatted output under an edit-descriptor layout, and
// free-format (list-directed) output.
//
// Layout notation: "(1X,A,I5,F10.3,E12.4E2,G12.5,'text',3(I4,2X),/,T10,A8)"
// with nX, Tn, Aw/A, Fw.d, Ew.d[Ee], ESw.d, Gw.d, Iw[.m], Lw, kP scale, quoted
// text ('..' or ".."), repeat groups n(...), "/" (new record), ":" (stop when
// items run out).  Output ends at the first descriptor that needs an item when
// the items have run out; when the layout is exhausted with items left it
// reverts to the last top-level group (or the whole layout) on a new record.
// A number too wide for its field fills the field with asterisks.
//
// Free format: each record starts with one blank; texts are written at their
// full length with nothing between them; an INTEGER takes 12 columns; a REAL
// with six significant digits as F11.d for 0.1 <= |x| < 1e6 (d = 6 minus the
// digits before the point), otherwise 1PE15.6E2; a DOUBLE likewise with the
// double layouts.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qio {

// One output item.
class Item {
 public:
  enum class Kind { Int, Real, Double, Text, Logical };
  Item(int v) : kind_(Kind::Int), i_(v) {}
  Item(long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(long long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(float v) : kind_(Kind::Real), r_(v) {}
  Item(double v) : kind_(Kind::Double), d_(v) {}
  Item(bool v) : kind_(Kind::Logical), i_(v ? 1 : 0) {}
  Item(const char* s) : kind_(Kind::Text), s_(s) {}
  Item(std::string_view s) : kind_(Kind::Text), s_(s) {}
  Item(const std::string& s) : kind_(Kind::Text), s_(s) {}
  static Item logical(int v) { Item it(v != 0); return it; }

  Kind kind() const { return kind_; }
  std::int64_t int_value() const { return i_; }
  float real_value() const { return r_; }
  double double_value() const { return d_; }
  std::string_view text() const { return s_; }
  // Numeric value as double whatever the numeric kind.
  double as_double() const;

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  float r_ = 0.0f;
  double d_ = 0.0;
  std::string_view s_;  // refers to the caller's text for the call's duration
};

using Items = std::vector<Item>;

// Appends n items of an array (first element first).
template <class T>
void append(Items& items, const T* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) items.emplace_back(data[i]);
}

// Formats the items under the layout; returns the records (without line ends).
std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items);
inline std::vector<std::string> format_records(std::string_view layout, std::initializer_list<Item> items) {
  return format_records(layout, std::span<const Item>(items.begin(), items.size()));
}
// The first record only (an internal write into a text variable).
std::string format(std::string_view layout, std::span<const Item> items);
inline std::string format(std::string_view layout, std::initializer_list<Item> items) {
  return format(layout, std::span<const Item>(items.begin(), items.size()));
}

// Formatted write of the items on a unit (one or more records).
void fwrite(int unit, std::string_view layout, std::span<const Item> items);
inline void fwrite(int unit, std::string_view layout, std::initializer_list<Item> items) {
  fwrite(unit, layout, std::span<const Item>(items.begin(), items.size()));
}

// Free-format record of the items (leading blank included).
std::string free_format(std::span<const Item> items);
inline std::string free_format(std::initializer_list<Item> items) {
  return free_format(std::span<const Item>(items.begin(), items.size()));
}
// Free-format write on a unit (one record).
void lwrite(int unit, std::span<const Item> items);
inline void lwrite(int unit, std::initializer_list<Item> items) {
  lwrite(unit, std::span<const Item>(items.begin(), items.size()));
}

// Single field formatters (the same rules as the layouts).
std::string fmt_i(std::int64_t v, int w);                 // Iw
std::string fmt_f(double v, int w, int d);                // Fw.d
std::string fmt_e(double v, int w, int d, int e = 2);     // Ew.dEe
std::string fmt_g(double v, int w, int d);                // Gw.d
// Blank-pads or truncates text to exactly w characters (Aw).
std::string fmt_a(std::string_view s, int w);

}  // namespace qio
