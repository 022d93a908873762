// Readers for text records: numbers, list-directed values and fixed fields.
#include "sysutl/fread.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "sysutl/layout_scan.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"

namespace qio {

namespace {

// Only ASCII a to z change; digits, signs and other bytes pass through, so callers can apply it to
// any character of a token.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string without_blanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!is_blank(c)) s.push_back(c);
  return s;
}

// True for empty text as well as for blanks.
bool all_blank(std::string_view text) {
  for (char c : text)
    if (!is_blank(c)) return false;
  return true;
}

// A real number in Fortran input form, taken apart.
struct RealText {
  bool neg = false;
  int special = 0;       // 1 infinity, 2 NaN
  std::string mantissa;  // digits with at most one point
  // Tells fixed_real whether the implied decimals of the field apply.
  bool has_point = false;
  // Tells fixed_real whether the scale factor applies; an explicit exponent switches it off.
  bool has_exponent = false;
  long exponent = 0;
};

// Splits the text into sign, mantissa and exponent without converting it. The mantissa is appended
// to, so r must be freshly constructed; after a false return it may be partly filled.
bool scan_real(std::string_view text, RealText& r) {
  const std::string s = without_blanks(text);
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (n == 0) return false;
  if (s[i] == '+' || s[i] == '-') r.neg = s[i++] == '-';
  {
    // The words must match the whole remainder. Anything else starting with a letter falls through
    // to the digit loop, finds no digit and is refused.
    std::string rest;
    for (std::size_t j = i; j < n; ++j) rest.push_back(upper(s[j]));
    if (rest == "INF" || rest == "INFINITY") {
      r.special = 1;
      return true;
    }
    if (rest == "NAN") {
      r.special = 2;
      return true;
    }
  }
  // Digits are counted apart from the mantissa because a lone "." would otherwise pass as a
  // number. A second point ends the loop and is then refused as an exponent letter.
  int ndig = 0;
  for (; i < n; ++i) {
    if (is_digit(s[i])) {
      ++ndig;
    } else if (s[i] == '.' && !r.has_point) {
      r.has_point = true;
    } else {
      break;
    }
    r.mantissa.push_back(s[i]);
  }
  if (ndig == 0) return false;
  if (i == n) return true;
  const char c = upper(s[i]);
  // A letter is stepped over, but a bare sign is left for the sign test below, so "1.5E-3" and
  // "1.5-3" take the same path from there.
  if (c == 'E' || c == 'D') {
    ++i;
  } else if (c != '+' && c != '-') {
    return false;
  }
  bool eneg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
  // An exponent that was begun needs digits: "1.5E" and "1.5+" are no numbers.
  if (i == n) return false;
  long e = 0;
  for (; i < n; ++i) {
    if (!is_digit(s[i])) return false;
    // Further digits are checked but no longer added once e reaches 100000, so e stays at or below
    // 999999. That cannot overflow a long and is still far outside what a double holds.
    if (e < 100000) e = e * 10 + (s[i] - '0');
  }
  r.has_exponent = true;
  r.exponent = eneg ? -e : e;
  return true;
}

// Converts with the exponent shifted by `shift` (implied decimals, scale).
template <class T>
bool convert_real(const RealText& r, long shift, T& value) {
  if (r.special == 1) {
    value = r.neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  if (r.special == 2) {
    value = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  // Moving the decimal point in the exponent text, not by multiplying afterwards, keeps it to a
  // single rounding: "12345" with shift -2 becomes "12345e-2" and reads as 123.45.
  const long e = r.exponent + shift;
  // from_chars takes a leading minus but no plus, so only the minus is written.
  std::string s = r.neg ? "-" : "";
  s += r.mantissa;
  s += 'e';
  s += std::to_string(e);
  T v{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow gives zero, overflow no number: the decimal exponent of the
    // first nonzero digit decides.
    long int_digits = 0, lead_frac_zeros = 0;
    bool in_frac = false, nonzero_int = false;
    for (char c : r.mantissa) {
      if (c == '.') {
        in_frac = true;
        continue;
      }
      if (!in_frac) {
        // Leading zeros do not count, but zeros after the first nonzero digit do: "0100" has three
        // integer digits.
        if (c != '0' || nonzero_int) {
          nonzero_int = true;
          ++int_digits;
        }
      } else if (!nonzero_int) {
        if (c != '0') break;
        ++lead_frac_zeros;
      }
    }
    // Power of ten of the first nonzero digit. "123.4" with e = -400 gives 2 - 400 = -398, an
    // underflow; "0.001" with e = 400 gives -3 + 400 = 397, an overflow.
    const long mag = (nonzero_int ? int_digits - 1 : -(lead_frac_zeros + 1)) + e;
    if (mag < 0) {
      // A negative underflow keeps its sign as negative zero.
      value = r.neg ? -T(0) : T(0);
      return true;
    }
    return false;
  }
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}

}  // namespace

bool parse_int(std::string_view text, std::int32_t& value) {
  const std::string s = without_blanks(text);
  std::size_t i = 0;
  if (s.empty()) return false;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    ++i;
  }
  if (i == s.size()) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    // Checking after each digit keeps v small however long the text is. The bound is one above the
    // largest positive value so that the magnitude of -2147483648 gets through; the test after the
    // sign is applied refuses +2147483648.
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

bool parse_real(std::string_view text, double& value) {
  RealText r;
  return scan_real(text, r) && convert_real(r, 0, value);
}

// The float target selects the float conversion, so "1e40" fails here although the double overload
// accepts it.
bool parse_real(std::string_view text, float& value) {
  RealText r;
  return scan_real(text, r) && convert_real(r, 0, value);
}

// ---------------------------------------------------------------------------
// List-directed reader
// ---------------------------------------------------------------------------

ListReader::ListReader(std::string_view record) : rec_(record) {}

// Makes the error final: next_token tests error_ first, and dropping the pending repeats lets no
// further copy out. Returning End lets next_token pass the result straight on.
ListReader::Tok ListReader::fail() {
  error_ = true;
  repeat_left_ = 0;
  return Tok::End;
}

// Delivers one value or null per call. Copies pending from a repeat count come first and leave
// pos_ alone, since the scan that found them already moved past their separator.
ListReader::Tok ListReader::next_token(std::string& tok, bool& quoted) {
  if (error_) return Tok::End;
  if (repeat_left_ > 0) {
    --repeat_left_;
    if (repeat_null_) return Tok::Null;
    tok = repeat_tok_;
    quoted = repeat_quoted_;
    return Tok::Value;
  }
  if (slash_) return Tok::End;
  const std::size_t n = rec_.size();
  while (pos_ < n && is_blank(rec_[pos_])) ++pos_;
  if (pos_ >= n) return Tok::End;
  // The comma that closes a value is consumed along with that value, so one met here stands for an
  // empty place. In "1,,3" the first comma goes with the 1 and the second gives the null.
  if (rec_[pos_] == ',') {
    ++pos_;
    return Tok::Null;
  }
  // pos_ stays on the slash; the flag is what ends all later reads.
  if (rec_[pos_] == '/') {
    slash_ = true;
    return Tok::End;
  }
  // The end of the record counts as a separator, which also keeps the loops using this test from
  // reading beyond it.
  auto is_sep = [&](std::size_t p) { return p >= n || is_blank(rec_[p]) || rec_[p] == ',' || rec_[p] == '/'; };
  // Separators inside the quotes are plain text. A quote that is never closed takes the rest of
  // the record.
  auto read_quoted = [&](std::string& out) {
    const char q = rec_[pos_++];
    out.clear();
    while (pos_ < n) {
      const char c = rec_[pos_++];
      if (c == q) {
        if (pos_ < n && rec_[pos_] == q) {
          out.push_back(q);
          ++pos_;
          continue;
        }
        return;
      }
      out.push_back(c);
    }
  };
  auto read_plain = [&](std::string& out) {
    out.clear();
    while (!is_sep(pos_)) out.push_back(rec_[pos_++]);
  };
  // Takes blanks and at most one comma, so "1 , 2" has one separator while a second comma is left
  // to give a null. A slash is left for the next call.
  auto end_separator = [&]() {
    while (pos_ < n && is_blank(rec_[pos_])) ++pos_;
    if (pos_ < n && rec_[pos_] == ',') ++pos_;
  };

  // A repeat count "r*"?
  int repeat = 1;
  bool null_value = false;
  {
    // Looks ahead with p so that pos_ stays put when no "*" follows: the digits of "12" are then
    // read as the value itself.
    std::size_t p = pos_;
    long r = 0;
    while (p < n && is_digit(rec_[p])) {
      // Capping the count keeps it at or below 999999999, which fits the int it is cast to.
      if (r < 100000000) r = r * 10 + (rec_[p] - '0');
      ++p;
    }
    if (p > pos_ && p < n && rec_[p] == '*') {
      if (r <= 0) return fail();
      repeat = static_cast<int>(r);
      pos_ = p + 1;
      if (is_sep(pos_)) null_value = true;
    }
  }
  std::string value;
  bool q = false;
  if (!null_value) {
    // pos_ is inside the record here: either the scan above stopped on a character, or the text
    // after "*" was found not to be a separator.
    if (rec_[pos_] == '\'' || rec_[pos_] == '"') {
      read_quoted(value);
      q = true;
    } else {
      read_plain(value);
    }
  }
  end_separator();
  // This call delivers the first copy, so "3*7" leaves two. The token has to be stored before
  // value is moved from below.
  if (repeat > 1) {
    repeat_left_ = repeat - 1;
    repeat_null_ = null_value;
    repeat_tok_ = value;
    repeat_quoted_ = q;
  }
  if (null_value) return Tok::Null;
  tok = std::move(value);
  quoted = q;
  return Tok::Value;
}

// Parses into a local so that v changes only on success. A null or the end also returns false but
// sets no error, so callers tell them apart with error(). A quoted number is refused.
bool ListReader::next_int(std::int32_t& v) {
  std::string tok;
  bool quoted = false;
  if (next_token(tok, quoted) != Tok::Value) return false;
  std::int32_t x = 0;
  if (quoted || !parse_int(tok, x)) {
    failed_token_ = tok;
    fail();
    return false;
  }
  v = x;
  return true;
}

bool ListReader::next_real(float& v) {
  std::string tok;
  bool quoted = false;
  if (next_token(tok, quoted) != Tok::Value) return false;
  float x = 0;
  if (quoted || !parse_real(tok, x)) {
    RealText r;
    // The conversion has already failed, so if the text still scans as a real, its size was the
    // reason: "1e40" sets this for a float, "abc" does not.
    beyond_range_ = !quoted && scan_real(tok, r);
    failed_token_ = tok;
    fail();
    return false;
  }
  v = x;
  return true;
}

bool ListReader::next_double(double& v) {
  std::string tok;
  bool quoted = false;
  if (next_token(tok, quoted) != Tok::Value) return false;
  double x = 0;
  if (quoted || !parse_real(tok, x)) {
    RealText r;
    beyond_range_ = !quoted && scan_real(tok, r);
    failed_token_ = tok;
    fail();
    return false;
  }
  v = x;
  return true;
}

// Accepts quoted and unquoted tokens alike, so an unquoted 12 reads as the text "12".
bool ListReader::next_text(std::string& v) {
  std::string tok;
  bool quoted = false;
  if (next_token(tok, quoted) != Tok::Value) return false;
  v = std::move(tok);
  return true;
}

bool ListReader::next_logical(bool& v) {
  std::string tok;
  bool quoted = false;
  if (next_token(tok, quoted) != Tok::Value) return false;
  std::size_t i = (!tok.empty() && tok[0] == '.') ? 1 : 0;
  // An empty token or a lone "." gives '\0', which is neither letter and so ends in the error
  // branch.
  const char c = i < tok.size() ? upper(tok[i]) : '\0';
  if (quoted || (c != 'T' && c != 'F')) {
    failed_token_ = tok;
    fail();
    return false;
  }
  v = c == 'T';
  return true;
}

// Looks ahead without moving. A comma still to be read counts as a further value, since it would
// give a null; the comma after the last value is already consumed, so "1," is at its end once 1 is
// read.
bool ListReader::at_end() const {
  if (error_ || slash_) return true;
  if (repeat_left_ > 0) return false;
  std::size_t p = pos_;
  while (p < rec_.size() && is_blank(rec_[p])) ++p;
  return p >= rec_.size() || rec_[p] == '/';
}

// ---------------------------------------------------------------------------
// Fixed-width reader
// ---------------------------------------------------------------------------

namespace {

// Recursive descent over the layout with one shared cursor, i_. Groups and repeat counts are
// expanded while parsing, so the reader walks a flat list.
class ReadLayoutParser {
 public:
  explicit ReadLayoutParser(std::string_view s) : s_(s) {}

  std::vector<FixedField> parse() {
    std::vector<FixedField> out;
    skip();
    // The outer parentheses are stripped only if the first one closes at the very end. In
    // "(I3),(F5.1)" it closes earlier, so both are read as groups of an open list.
    if (i_ < s_.size() && s_[i_] == '(' && closes_at_end()) {
      ++i_;
      // list stops on its closer without consuming it, hence the step past it here and after a
      // group.
      list(out, ')');
      ++i_;
    } else {
      list(out, '\0');
    }
    skip();
    if (i_ != s_.size()) fail("unexpected text after the layout");
    return out;
  }

 private:
  // Bounds the expanded list, not the layout text: "1000(1000(I1))" is short but would ask for a
  // million fields.
  static constexpr std::size_t kMaxFields = 100000;

  void skip() { layout_scan::skip_blanks(s_, i_); }
  [[noreturn]] void fail(std::string_view why) {
    internal_error("read layout \"" + std::string(s_) + "\" at column " + std::to_string(i_ + 1) + ": " +
                   std::string(why));
  }
  // fail, for the scanning steps the layout parsers share.
  auto failing() {
    return [this](std::string_view why) { fail(why); };
  }
  bool closes_at_end() {
    int depth = 0;
    for (std::size_t j = i_; j < s_.size(); ++j) {
      if (s_[j] == '(') ++depth;
      if (s_[j] == ')' && --depth == 0) {
        std::size_t k = j + 1;
        while (k < s_.size() && is_blank(s_[k])) ++k;
        return k == s_.size();
      }
    }
    fail("unbalanced parenthesis");
  }
  // Moves the cursor over blanks but leaves it on the character returned, so a caller that accepts
  // it must advance i_ itself.
  char peek() {
    skip();
    return i_ < s_.size() ? upper(s_[i_]) : '\0';
  }
  // Unsigned number (blanks inside ignored); -1 when none.
  int number() { return layout_scan::unsigned_number(s_, i_, failing()); }
  int required(std::string_view what) {
    int v = number();
    if (v < 0) fail(std::string("missing ") + std::string(what));
    return v;
  }
  void add(std::vector<FixedField>& out, const FixedField& f, int rep) {
    for (int k = 0; k < rep; ++k) {
      if (out.size() >= kMaxFields) fail("too many fields");
      out.push_back(f);
    }
  }

  // Appends items until the closer, or until the end of the text when closer is '\0'. Commas and
  // colons are merely skipped, so "1PF10.2" needs none between its parts.
  void list(std::vector<FixedField>& out, char closer) {
    while (true) {
      skip();
      if (i_ >= s_.size()) {
        if (closer) fail("missing closing parenthesis");
        return;
      }
      const char c = s_[i_];
      if (closer && c == closer) return;
      if (c == ',' || c == ':') {
        ++i_;
        continue;
      }
      if (c == '/') {
        ++i_;
        add(out, {'/', 0, 0}, 1);
        continue;
      }
      if (c == '\'' || c == '"') fail("text in a read layout");
      const auto [sign, signed_, num] = layout_scan::leading_number(s_, i_, failing());
      char u = peek();
      if (u == 'P') {
        if (num < 0) fail("scale factor without a number");
        ++i_;
        // The signed scale travels in the decimals member, as "-2P" may be negative.
        add(out, {'P', 0, sign * num}, 1);
        continue;
      }
      if (signed_) fail("sign before a descriptor");
      // Only X may have a count of zero, giving a skip of no columns.
      if (num == 0 && u != 'X') fail("zero repeat count");
      const int rep = num < 0 ? 1 : num;
      if (u == '(') {
        ++i_;
        // The group is parsed once and copied rep times, inner groups first: "2(I3,2(F6.1))"
        // yields I3, F6.1, F6.1 twice, six fields in all.
        std::vector<FixedField> inner;
        list(inner, ')');
        ++i_;
        for (int k = 0; k < rep; ++k)
          for (const FixedField& f : inner) add(out, f, 1);
        continue;
      }
      if (u == '/') {
        ++i_;
        add(out, {'/', 0, 0}, rep);
        continue;
      }
      ++i_;
      switch (u) {
        case 'X':
          add(out, {'X', num < 0 ? 1 : num, 0}, 1);
          break;
        case 'T': {
          if (num >= 0) fail("repeat count before T");
          const char v = peek();
          if (v == 'L' || v == 'R') {
            ++i_;
            add(out, {v == 'L' ? '<' : 'X', required("column count"), 0}, 1);
          } else {
            const int col = required("column");
            // Columns count from 1; take subtracts one from this to get an offset.
            if (col < 1) fail("column 0");
            add(out, {'T', col, 0}, 1);
          }
          break;
        }
        case 'B':  // BN / BZ: blanks are always ignored
        case 'S':  // S, SS, SP: no effect on input
          if (num >= 0) fail("repeat count before a mode");
          if (peek() == 'N' || peek() == 'Z' || peek() == 'S' || peek() == 'P') ++i_;
          break;
        case 'A': {
          const int w = number();
          if (w == 0) fail("zero width");
          add(out, {'A', w < 0 ? -1 : w, 0}, rep);
          break;
        }
        case 'I':
        case 'L': {
          const int w = required("width");
          if (w == 0) fail("zero width");
          if (u == 'I' && peek() == '.') {
            ++i_;
            // The minimum digits of "I5.3" are checked for and dropped, as they do not affect
            // reading.
            required("minimum digits");
          }
          add(out, {u, w, 0}, rep);
          break;
        }
        case 'E':
        case 'F':
        case 'D':
        case 'G': {
          if (u == 'E' && peek() == 'S') ++i_;
          const int w = required("width");
          if (w == 0) fail("zero width");
          int d = 0;
          if (peek() == '.') {
            ++i_;
            d = required("decimals");
          } else {
            fail("missing decimals");
          }
          // Passes over an exponent width, as in "E12.4E3". If no number follows the E, as in
          // "E12.4ES12.4", the cursor goes back and that E starts the next descriptor.
          if (u != 'F' && u != 'D') {
            const std::size_t save = i_;
            if (peek() == 'E') {
              ++i_;
              if (number() < 0) i_ = save;
            }
          }
          // All real descriptors become kind 'F', the one kind next_real and next_double ask for.
          add(out, {'F', w, d}, rep);
          break;
        }
        default:
          // Steps back so that the reported column is that of the descriptor.
          --i_;
          fail("unknown descriptor");
      }
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::vector<FixedField> parse_read_layout(std::string_view layout) { return ReadLayoutParser(layout).parse(); }

FixedReader::FixedReader(std::string_view record, std::string_view layout)
    : rec_(record), fields_(parse_read_layout(layout)) {}

// Applies positioning items until it meets a data field, then cuts that field out. The field is
// used up even if its text later fails to parse, so the next read goes on with the following one.
// scale_ holds until another P item changes it.
bool FixedReader::take(char kind, std::string& field, int& decimals) {
  while (field_ < fields_.size()) {
    const FixedField& f = fields_[field_++];
    switch (f.kind) {
      case 'X':
        // May move beyond the record; fields cut there come out blank.
        pos_ += static_cast<std::size_t>(f.width);
        continue;
      case 'T':
        pos_ = static_cast<std::size_t>(f.width - 1);
        continue;
      case '<':
        // Backing up stops at the first column, because pos_ is unsigned and would wrap.
        pos_ = pos_ >= static_cast<std::size_t>(f.width) ? pos_ - static_cast<std::size_t>(f.width) : 0;
        continue;
      case 'P':
        scale_ = f.decimals;
        continue;
      case '/':
        field_ = fields_.size();  // the rest of the layout belongs to later records
        return false;
      default:
        break;
    }
    if (f.kind != kind) {
      internal_error(std::string("reading a ") +
                     (kind == 'I'   ? "integer"
                      : kind == 'F' ? "real"
                      : kind == 'A' ? "text"
                                    : "logical") +
                     " under the " + std::string(1, f.kind) + " field " + std::to_string(field_));
    }
    field.clear();
    // substr throws when its start lies beyond the end, so such a field stays empty and is filled
    // by the padding below.
    if (pos_ < rec_.size()) {
      field = f.width < 0 ? rec_.substr(pos_) : rec_.substr(pos_, static_cast<std::size_t>(f.width));
    }
    if (f.width >= 0) {
      field.resize(static_cast<std::size_t>(f.width), ' ');
      pos_ += static_cast<std::size_t>(f.width);
    } else {
      // The maximum keeps pos_ from moving back when a skip has already passed the end of the
      // record.
      pos_ = std::max(pos_, rec_.size());
    }
    decimals = f.decimals;
    return true;
  }
  return false;
}

bool FixedReader::next_int(std::int32_t& v) {
  std::string f;
  int d = 0;
  if (!take('I', f, d)) return false;
  if (all_blank(f)) {
    v = 0;
    return true;
  }
  return parse_int(f, v);
}

namespace {
// Turns field width rules into one exponent shift. "12345" under F10.2 shifts by -2 and gives
// 123.45; with 1P in force it shifts by -3 and gives 12.345. "12345E1" drops the scale but keeps
// the decimals, giving 1234.5.
template <class T>
bool fixed_real(const std::string& f, int d, int scale, T& v) {
  if (all_blank(f)) {
    v = T(0);
    return true;
  }
  RealText r;
  if (!scan_real(f, r)) return false;
  long shift = 0;
  if (!r.has_point) shift -= d;
  if (!r.has_exponent) shift -= scale;
  return convert_real(r, shift, v);
}
}  // namespace

bool FixedReader::next_real(float& v) {
  std::string f;
  int d = 0;
  if (!take('F', f, d)) return false;
  return fixed_real(f, d, scale_, v);
}

bool FixedReader::next_double(double& v) {
  std::string f;
  int d = 0;
  if (!take('F', f, d)) return false;
  return fixed_real(f, d, scale_, v);
}

// The text keeps its padding: "AB" at the end of a record under A4 gives "AB" and two blanks.
bool FixedReader::next_text(std::string& v) {
  std::string f;
  int d = 0;
  if (!take('A', f, d)) return false;
  v = std::move(f);
  return true;
}

bool FixedReader::next_logical(bool& v) {
  std::string f;
  int d = 0;
  if (!take('L', f, d)) return false;
  std::size_t i = 0;
  while (i < f.size() && is_blank(f[i])) ++i;
  if (i < f.size() && f[i] == '.') ++i;
  // An all-blank field gives '\0' and returns false with v unchanged, unlike a blank numeric
  // field, which reads as 0.
  const char c = i < f.size() ? upper(f[i]) : '\0';
  if (c != 'T' && c != 'F') return false;
  v = c == 'T';
  return true;
}

}  // namespace qio
