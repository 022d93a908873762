// The record writer: formatted output under an edit-descriptor layout, and
// free-format (list-directed) output.
//
// Layout notation: "(1X,A,I5,F10.3,E12.4E2,G12.5,'text',3(I4,2X),/,T10,A8)".
// Blanks outside quoted texts are ignored, commas are optional where the
// descriptors stay apart, lower case is accepted, the outer parentheses may
// be left out.  Descriptors:
//   nX, TRn      move n columns to the right (nothing is written);
//   Tn, TLn      move to column n (from 1) / n columns to the left; a later
//                text overwrites what is already there;
//   'text' "text" nHtext   literal text ('' / "" inside give one quote);
//   Aw, A        a text item in w columns: a shorter text is right-justified
//                after leading blanks, a longer one cut to its leftmost w
//                characters; A alone writes the whole text;
//   Iw, Iw.m     an integer right-aligned (at least m digits, Iw.0 of 0 is
//                blank);
//   Fw.d         fixed point rounded to d decimals; the "0" before the point
//                is dropped only when the field has no room for it;
//   Ew.d[Ee]     "0.ddddE+ee" (kP: k digits before the point, d-k+1 after);
//                without Ee an exponent above 99 drops the E ("0.1234+100");
//   ESw.d[Ee]    "d.ddddE+ee"; Dw.d as Ew.d with the letter D;
//   Gw.d[Ee]     F form followed by 4 (Ee: e+2) blanks when the value rounded
//                to d significant digits is 0.1 <= |x| < 10**d, else kPEw.d;
//                zero is written as F(w-4).d ("0.0000    " in G10.4);
//   Lw           T or F right-aligned;
//   kP           scale factor for the following F, E, D and G fields (F: the
//                value is multiplied by 10**k), kept until changed;
//   S, SS, SP    no plus sign / plus sign on positive numbers;
//   n(...)       a repeated group; a repeat count on a descriptor ("3F8.2");
//   /            ends the record and starts a new one ("n/" n times);
//   :            ends the output when no items remain;
//   Iw+, Fw.d+, Ew.d+, ESw.d+, Dw.d+, Gw.d+   a field that grows: as the plain
//                descriptor where the value fits and does not run into a
//                number just before it; else the value in as few columns
//                as it needs, after one blank where the column before it
//                is not blank (a value that overflows) or ends a number.
// Every number is rounded from its exact binary value (a float item from the
// float itself, never through a decimal double), an exact half away from zero
// (0.125 in F5.2 is " 0.13", 12345.0 in G10.4 is "0.1235E+05").
// The sign of a negative value is written even when it rounds to zero
// ("-0.00"); infinities and NaN are written "Infinity"/"Inf"/"NaN"
// right-aligned.  Output ends at the first descriptor that needs an item when
// the items have run out (texts, moves and "/" before it still act); when the
// layout is exhausted with items left a new record starts and the layout
// reverts to the last top-level group with its repeat count (or to the whole
// layout when it has none).  A number too wide for its field fills the field
// with asterisks; a field that its value fills right after a digit or a
// point runs into that number.  Both are noted for the closing check of a
// run's reports (field_notes.h, units.h field_marks), with the input the
// number shows where its item says (Item::shown).  A record ends after its last written character: a record
// that only moved (X, T) is empty, and blanks written as part of a field or a
// text are kept.  An item of the wrong kind for its descriptor (an integer
// under F/E/G, a real under I, a number under A, ...) and a malformed layout
// are programming faults and stop through internal_error.
//
// Free format (free_format / lwrite), one record however long:
//   - the record starts with one blank (the margin);
//   - a text is written whole; a text directly after a text has nothing
//     between them, a text after a number or a logical is preceded by one
//     blank;
//   - an INTEGER is written as I12 (wider when it has more than 11
//     characters, so a blank always precedes it);
//   - a REAL (float) with six significant digits: F11.d with d = 6 minus the
//     digits before the point when the value rounded to six digits lies in
//     0.1 <= |x| < 1e6 (0.5 -> "   0.500000", 123456.4 -> "    123456."),
//     otherwise 1PE15.6E2 ("   1.000000E+06"); zero is "   0.000000" (F11.6);
//     an infinity or NaN fills 15 columns ("       Infinity");
//   - a DOUBLE with fifteen significant digits: F24.d (d = 15 minus the digits
//     before the point) for 0.1 <= |x| < 1e15, otherwise 1PE24.15E3; zero is
//     F24.15;
//   - a logical as a blank and T or F (L2).
// Numbers follow any item directly: their fields carry their own leading
// blanks.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qio {

// One output item.
class Item {
 public:
  enum class Kind { Int, Real, Double, Text, Logical };
  Item(int v) : kind_(Kind::Int), i_(v) {}
  Item(long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(long long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(unsigned v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(unsigned long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(unsigned long long v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Item(float v) : kind_(Kind::Real), r_(v) {}
  Item(double v) : kind_(Kind::Double), d_(v) {}
  Item(bool v) : kind_(Kind::Logical), i_(v ? 1 : 0) {}
  // A text item keeps its own copy: lists of items often outlive the
  // temporaries and loop-local strings they were built from.
  Item(const char* s) : kind_(Kind::Text), s_(s) {}
  Item(std::string_view s) : kind_(Kind::Text), s_(s) {}
  Item(const std::string& s) : kind_(Kind::Text), s_(s) {}
  Item(std::string&& s) : kind_(Kind::Text), s_(std::move(s)) {}
  static Item logical(int v) {
    Item it(v != 0);
    return it;
  }
  // A number that shows an input of the case, as the closing check of the
  // reports names it should its field fail to show it ("Storm duration:
  // page 21 item 13").
  template <class T>
  static Item shown(T v, std::string input) {
    Item it(v);
    it.s_ = std::move(input);
    return it;
  }

  Kind kind() const { return kind_; }
  std::int64_t int_value() const { return i_; }
  float real_value() const { return r_; }
  double double_value() const { return d_; }
  std::string_view text() const { return s_; }
  // The input a number shows ("" for none).
  std::string_view input() const { return kind_ == Kind::Text ? std::string_view() : std::string_view(s_); }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  float r_ = 0.0f;
  double d_ = 0.0;
  std::string s_;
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

// While one lives, every number field grows: a layout's plain descriptor
// ("F10.2") as its growing form ("F10.2+") does, and a single field below
// (fmt_f, ...) whose value overflows its width (it cannot know the text it
// will stand after) as the value in as few columns as it needs after one
// blank.  A value that fits keeps its field.  The editor's session holds one,
// so that its pages and their echo show every value the case can hold.
class EveryFieldGrows {
 public:
  EveryFieldGrows();
  ~EveryFieldGrows();
  EveryFieldGrows(const EveryFieldGrows&) = delete;
  EveryFieldGrows& operator=(const EveryFieldGrows&) = delete;
};

// Single field formatters (the same rules as the layouts).
std::string fmt_i(std::int64_t v, int w);         // Iw
std::string fmt_i(std::int64_t v, int w, int m);  // Iw.m
std::string fmt_f(double v, int w, int d);        // Fw.d
// Ew.dEe under the scale factor k (k = 1 gives "d.dddE+ee"); e <= 0 means
// plain Ew.d (two exponent digits, three without the letter above 99).
std::string fmt_e(double v, int w, int d, int e = 2, int k = 0);
std::string fmt_g(double v, int w, int d);  // Gw.d
// A text in exactly w characters (Aw): leading blanks or cut on the right.
std::string fmt_a(std::string_view s, int w);
// The I, F and E fields above written at the end of TEXT (a line the caller
// builds, one field after another): the field is made in its place there,
// with no string of its own to copy.
void fmt_i(std::string& text, std::int64_t v, int w);
void fmt_i(std::string& text, std::int64_t v, int w, int m);
void fmt_f(std::string& text, double v, int w, int d);
void fmt_e(std::string& text, double v, int w, int d, int e = 2, int k = 0);

}  // namespace qio
