// The record writer: edit-descriptor layouts and free-format records.
#include "sysutl/fmt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace qio {

double Item::as_double() const {
  switch (kind_) {
    case Kind::Int:
    case Kind::Logical:
      return static_cast<double>(i_);
    case Kind::Real:
      return static_cast<double>(r_);
    case Kind::Double:
      return d_;
    case Kind::Text:
      break;
  }
  return 0.0;
}

namespace {

// ---------------------------------------------------------------------------
// Number fields
// ---------------------------------------------------------------------------

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Right-aligns s in w columns; asterisks when it does not fit.
std::string right(std::string_view s, int w) {
  if (w < 0) w = 0;
  if (static_cast<int>(s.size()) > w) return stars(w);
  std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
  return out;
}

// Infinity and NaN in a field of w columns.
std::string nonfinite(double x, int w, bool plus) {
  if (std::isnan(x)) return right("NaN", w);
  std::string sign = std::signbit(x) ? "-" : (plus ? "+" : "");
  const int room = w - static_cast<int>(sign.size());
  return right(sign + (room >= 8 ? "Infinity" : "Inf"), w);
}

// The exact decimal expansion of a nonnegative finite value: its digits and
// the position of the decimal point among them (value = 0 when all digits are
// zero).  Every binary value has a finite expansion.
struct Decimal {
  std::string digits;
  long point = 0;
};

Decimal exact_decimal(double a) {
  Decimal r;
  int e2 = 0;
  const double m = std::frexp(a, &e2);  // a = m * 2^e2, 0.5 <= m < 1
  int frac_bits = 0;
  if (a != 0.0) {
    std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
    int e = e2 - 53;
    while (mant != 0 && (mant & 1u) == 0) {
      mant >>= 1;
      ++e;
    }
    frac_bits = e < 0 ? -e : 0;
  }
  std::string buf(static_cast<std::size_t>(frac_bits) + 330, '\0');
  const int n = std::snprintf(buf.data(), buf.size(), "%.*f", frac_bits, a);
  buf.resize(static_cast<std::size_t>(n));
  const std::size_t dot = buf.find('.');
  if (dot == std::string::npos) {
    r.digits = buf;
    r.point = static_cast<long>(buf.size());
  } else {
    r.digits = buf.substr(0, dot) + buf.substr(dot + 1);
    r.point = static_cast<long>(dot);
  }
  return r;
}

// Rounds to p decimals (p < 0: to a multiple of 10^-p), exact halves away
// from zero.  The result holds exactly point + p digits (none when that is not
// positive and the value rounds to zero: then point = -p).
Decimal round_decimal(const Decimal& x, long p) {
  Decimal r;
  const long keep = x.point + p;
  if (keep < 0) {
    r.point = -p;
    return r;
  }
  r.point = x.point;
  const std::size_t k = static_cast<std::size_t>(keep);
  if (k >= x.digits.size()) {
    r.digits = x.digits;
    r.digits.append(k - x.digits.size(), '0');
    return r;
  }
  r.digits = x.digits.substr(0, k);
  if (x.digits[k] >= '5') {
    std::size_t i = r.digits.size();
    while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
    if (i > 0) {
      ++r.digits[i - 1];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.point;
    }
  }
  return r;
}

using u128 = unsigned __int128;

// round_decimal(exact_decimal(a), p) in integer arithmetic where it fits:
// a = M 2^e with M < 2^53, so a 10^p = M 10^p 2^e, rounded half up, is an
// integer of 128 bits for p <= 19 and e from -120 up to a value below 2^63.
Decimal rounded_decimal(double a, long p) {
  if (p < 0 || p > 19 || !(a < 0x1p63)) return round_decimal(exact_decimal(a), p);
  int e2 = 0;
  const double m = std::frexp(a, &e2);  // a = m * 2^e2, 0.5 <= m < 1
  const int e = e2 - 53;
  if (a != 0.0 && e < -120) return round_decimal(exact_decimal(a), p);
  u128 scale = 1;
  for (long i = 0; i < p; ++i) scale *= 10u;
  u128 q = 0;
  if (a == 0.0) {
    q = 0;
  } else if (e >= 0) {
    q = static_cast<u128>(static_cast<std::uint64_t>(a)) * scale;
  } else {
    const u128 n = static_cast<u128>(static_cast<std::uint64_t>(std::ldexp(m, 53))) * scale;
    q = n >> -e;
    const u128 rest = n - (q << -e);
    if (rest >= (static_cast<u128>(1) << (-e - 1))) ++q;  // halves away from zero
  }
  // Digits of q, at least p + 1 of them (the units digit before the point).
  char buf[48];
  int at = static_cast<int>(sizeof buf);
  do {
    buf[--at] = static_cast<char>('0' + static_cast<int>(q % 10u));
    q /= 10u;
  } while (q != 0);
  while (static_cast<int>(sizeof buf) - at < p + 1) buf[--at] = '0';
  Decimal r;
  r.digits.assign(buf + at, buf + sizeof buf);
  r.point = static_cast<long>(r.digits.size()) - p;
  return r;
}

// 10^0 .. 10^38, every power of ten below 2^128.
constexpr std::array<u128, 39> kPow10 = [] {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10u;
  return p;
}();

int bit_length(u128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  const auto lo = static_cast<std::uint64_t>(v);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

// sig_digits of a positive finite value in integer arithmetic: a = M 2^e with
// M < 2^53, so a 10^p = N / D for integers N = M 10^p 2^e and D (the negative
// powers moved below the line).  With p = nsig - 1 - X the quotient has nsig
// digits exactly when X is the decimal exponent of a; the remainder decides
// the rounding.  False (nothing written) when N or D would pass 2^126.
bool scaled_sig_digits(double a, int nsig, std::string& digits, int& exp10) {
  if (nsig > 38) return false;
  int e2 = 0;
  const double m = std::frexp(a, &e2);  // a = m * 2^e2, 0.5 <= m < 1
  const auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int e = e2 - 53;
  const int en = e > 0 ? e : 0;
  const int ed = e < 0 ? -e : 0;
  // 2^(e2-1) <= a < 2^e2: the exponent is floor((e2 - 1) log10 2) or next to it.
  int x10 = ((e2 - 1) * 78913) >> 18;
  for (int tries = 0; tries < 3; ++tries) {
    const int p = nsig - 1 - x10;
    const int pn = p > 0 ? p : 0;
    const int pd = p < 0 ? -p : 0;
    if (pn >= static_cast<int>(kPow10.size()) || pd >= static_cast<int>(kPow10.size())) return false;
    if (64 - __builtin_clzll(mant) + bit_length(kPow10[pn]) + en > 126 || bit_length(kPow10[pd]) + ed > 126)
      return false;
    const u128 n = (static_cast<u128>(mant) * kPow10[pn]) << en;
    u128 q, rest, d;
    if (pd == 0) {
      d = static_cast<u128>(1) << ed;
      q = n >> ed;
      rest = n - (q << ed);
    } else {
      d = kPow10[pd] << ed;
      if ((n >> 64) == 0 && (d >> 64) == 0) {
        q = static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d);
      } else {
        q = n / d;
      }
      rest = n - q * d;
    }
    if (q < kPow10[nsig - 1]) {
      --x10;
      continue;
    }
    if (q >= kPow10[nsig]) {
      ++x10;
      continue;
    }
    if (rest >= d - rest) ++q;  // halves away from zero
    if (q == kPow10[nsig]) {    // rounded up to the next power of ten
      q = kPow10[nsig - 1];
      ++x10;
    }
    digits.resize(static_cast<std::size_t>(nsig));
    int i = nsig - 1;
    for (; q > UINT64_MAX; --i) {
      digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(q % 10u));
      q /= 10u;
    }
    for (auto q64 = static_cast<std::uint64_t>(q); i >= 0; --i) {  // the rest in one word
      digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(q64 % 10u));
      q64 /= 10u;
    }
    exp10 = x10;
    return true;
  }
  return false;
}

// Digits of a nonnegative finite value rounded to nsig significant digits
// (nsig >= 1) and the exponent X of d.ddd x 10^X (all zeros and 0 for zero).
void sig_digits(double a, int nsig, std::string& digits, int& exp10) {
  if (a == 0.0) {
    digits.assign(static_cast<std::size_t>(nsig), '0');
    exp10 = 0;
    return;
  }
  if (scaled_sig_digits(a, nsig, digits, exp10)) return;
  const Decimal x = exact_decimal(a);
  std::size_t f = x.digits.find_first_not_of('0');
  if (f == std::string::npos) {  // zero
    digits.assign(static_cast<std::size_t>(nsig), '0');
    exp10 = 0;
    return;
  }
  const long x10 = x.point - static_cast<long>(f) - 1;
  const Decimal r = round_decimal(x, nsig - 1 - x10);
  f = r.digits.find_first_not_of('0');
  digits = r.digits.substr(f, static_cast<std::size_t>(nsig));
  digits.append(static_cast<std::size_t>(nsig) - digits.size(), '0');
  exp10 = static_cast<int>(r.point - static_cast<long>(f) - 1);
}

// Fw.d of a finite value under scale k, without width check: the text of the
// field (sign, integer digits, point, decimals) and whether the integer part is
// empty (so the optional "0" may be added).
std::string fixed_text(double x, int d, int k, bool plus, bool& int_empty) {
  const bool neg = std::signbit(x);
  const Decimal r = rounded_decimal(std::fabs(x), static_cast<long>(d) + k);
  // r holds point + d + k digits; with the scale the point moves k places right.
  std::string digits = r.digits;
  long point = r.point + k;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  const std::size_t pt = static_cast<std::size_t>(point);
  if (digits.size() < pt + static_cast<std::size_t>(d))
    digits.append(pt + static_cast<std::size_t>(d) - digits.size(), '0');
  std::size_t lead = 0;
  while (lead < pt && digits[lead] == '0') ++lead;
  std::string out = neg ? "-" : (plus ? "+" : "");
  out.append(digits, lead, pt - lead);
  int_empty = (lead == pt);
  out.push_back('.');
  out.append(digits, pt, std::string::npos);
  return out;
}

std::string fixed(double x, int w, int d, int k, bool plus) {
  if (!std::isfinite(x)) return nonfinite(x, w, plus);
  bool int_empty = false;
  std::string t = fixed_text(x, d, k, plus, int_empty);
  if (int_empty) {
    // The zero before the point is optional, except when nothing else shows.
    std::size_t at = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (d == 0 || static_cast<int>(t.size()) < w) t.insert(at, 1, '0');
  }
  return right(t, w);
}

// Ew.d[Ee] (es = false, scale k) and ESw.d[Ee] (es = true).  e <= 0: no Ee.
std::string exponent_form(double x, int w, int d, int e, int k, char letter, bool es, bool plus) {
  if (!std::isfinite(x)) return nonfinite(x, w, plus);
  const bool neg = std::signbit(x);
  const double a = std::fabs(x);
  int before, nsig;
  if (es) {
    before = 1;
    nsig = d + 1;
  } else if (k > 0) {
    if (k >= d + 2) return stars(w);
    before = k;
    nsig = d + 1;
  } else {
    if (k <= -d) return stars(w);
    before = 0;
    nsig = d + k;
  }
  if (nsig < 1) return stars(w);
  std::string digits;
  int x10 = 0;
  sig_digits(a, nsig, digits, x10);
  int expo;
  if (a == 0.0) {
    expo = 0;
  } else if (es) {
    expo = x10;
  } else {
    expo = x10 + 1 - k;
  }
  // The field, right-justified: sign, mantissa, exponent part, and the
  // optional zero before a leading point when there is room for it.
  const int ae = expo < 0 ? -expo : expo;
  char ed[12];  // the decimal digits of ae
  int ne = 0;
  for (int v = ae;; v /= 10) {
    ed[ne++] = static_cast<char>('0' + v % 10);
    if (v < 10) break;
  }
  std::reverse(ed, ed + ne);
  const char esign = expo < 0 ? '-' : '+';
  long epad = 0;  // zeros before the exponent digits
  bool eletter = true;
  if (e > 0) {
    if (ne > e) return stars(w);
    epad = e - ne;
  } else if (ae <= 99) {
    epad = ne < 2 ? 1 : 0;
  } else if (ae <= 999) {
    eletter = false;
  } else {
    return stars(w);
  }
  const char sign = neg ? '-' : (plus ? '+' : '\0');
  const long nk = before > 0 ? 0 : -static_cast<long>(k);  // zeros after a leading point
  long len = (sign != '\0' ? 1 : 0) + 1 + nk + nsig + (eletter ? 1 : 0) + 1 + epad + ne;
  const bool lead_zero = before == 0 && len < w;
  if (lead_zero) ++len;
  const long width = w < 0 ? 0 : w;
  if (len > width) return stars(w);
  std::string out(static_cast<std::size_t>(width), ' ');
  char* p = out.data() + (width - len);
  if (sign != '\0') *p++ = sign;
  if (before > 0) {
    p = std::copy(digits.data(), digits.data() + before, p);
    *p++ = '.';
    p = std::copy(digits.data() + before, digits.data() + nsig, p);
  } else {
    if (lead_zero) *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, nk, '0');
    p = std::copy(digits.data(), digits.data() + nsig, p);
  }
  if (eletter) *p++ = letter;
  *p++ = esign;
  p = std::fill_n(p, epad, '0');
  std::copy(ed, ed + ne, p);
  return out;
}

// Gw.d[Ee] under scale k (the scale only acts in the exponent form).
std::string general(double x, int w, int d, int e, int k, bool plus) {
  if (!std::isfinite(x)) return nonfinite(x, w, plus);
  const int n = e > 0 ? e + 2 : 4;
  if (d <= 0) return exponent_form(x, w, d, e, k, 'E', false, plus);
  const double a = std::fabs(x);
  int s = 0;
  if (a != 0.0) {
    std::string digits;
    int x10 = 0;
    sig_digits(a, d, digits, x10);
    if (x10 < -1 || x10 >= d) return exponent_form(x, w, d, e, k, 'E', false, plus);
    s = x10 + 1;
  }
  std::string f = fixed(x, w - n, d - s, 0, plus);
  if (f.find('*') != std::string::npos) return stars(w);
  f.append(static_cast<std::size_t>(n), ' ');
  return f;
}

std::string integer(std::int64_t v, int w, int m, bool plus) {
  if (m == 0 && v == 0) return std::string(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  const bool neg = v < 0;
  // Magnitude without overflow for the most negative value.
  std::uint64_t mag = neg ? static_cast<std::uint64_t>(-(v + 1)) + 1u : static_cast<std::uint64_t>(v);
  std::string ds = std::to_string(mag);
  if (m > 0 && static_cast<int>(ds.size()) < m) ds.insert(0, static_cast<std::size_t>(m) - ds.size(), '0');
  std::string t = neg ? "-" : (plus ? "+" : "");
  t += ds;
  return right(t, w);
}

std::string text_field(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  // A short text is right-justified in its field, after leading blanks.
  std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
  return out;
}

// ---------------------------------------------------------------------------
// Layout parsing
// ---------------------------------------------------------------------------

struct Op {
  enum Code : unsigned char { Lit, Move, Tab, TabLeft, Slash, Colon, Scale, Sign, Data, Open, Close };
  explicit Op(Code c) : code(c) {}
  Code code;
  char desc = 0;            // Data: 'I','F','E','S' (ES),'D','G','L','A'
  int w = -1;               // field width (-1: A without width)
  int d = 0;                // decimals / minimum digits (I: -1 when no .m)
  int e = 0;                // exponent digits (0: none given)
  int n = 0;                // Move/Tab/TabLeft/Scale/Sign value; Open: repeat count
  int jump = 0;             // Open: index of its Close; Close: index of its Open
  bool real_group = false;  // Open written as a parenthesised group
  std::string text;         // Lit
};

[[noreturn]] void bad_layout(std::string_view layout, std::size_t at, std::string_view why) {
  internal_error("layout \"" + std::string(layout) + "\" at column " + std::to_string(at + 1) + ": " +
                 std::string(why));
}

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view s) : s_(s) {}

  std::vector<Op> parse() {
    skip();
    bool outer = false;
    if (at('(')) {
      // The outer parentheses enclose the whole layout when their match is last.
      std::size_t close = match(i_);
      std::size_t j = close + 1;
      while (j < s_.size() && is_blank(s_[j])) ++j;
      if (j == s_.size()) {
        outer = true;
        ++i_;
      }
    }
    list(outer ? ')' : '\0');
    if (outer) {
      skip();
      ++i_;  // the closing parenthesis
    }
    skip();
    if (i_ != s_.size()) fail("unexpected text after the layout");
    return std::move(ops_);
  }

 private:
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  void skip() {
    while (i_ < s_.size() && is_blank(s_[i_])) ++i_;
  }
  bool at(char c) {
    skip();
    return i_ < s_.size() && s_[i_] == c;
  }
  char peek_upper() {
    skip();
    if (i_ >= s_.size()) return '\0';
    char c = s_[i_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  [[noreturn]] void fail(std::string_view why) { bad_layout(s_, i_, why); }

  std::size_t match(std::size_t open) {
    int depth = 0;
    char quote = 0;
    for (std::size_t j = open; j < s_.size(); ++j) {
      char c = s_[j];
      if (quote) {
        if (c == quote) quote = 0;  // a doubled quote reopens at once
        continue;
      }
      if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) return j;
      }
    }
    bad_layout(s_, open, "unbalanced parenthesis");
  }

  bool digit_next() {
    skip();
    return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9';
  }
  // Unsigned number (blanks inside ignored); -1 when none.
  int number() {
    if (!digit_next()) return -1;
    long v = 0;
    while (true) {
      skip();
      if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') break;
      v = v * 10 + (s_[i_] - '0');
      if (v > 100000000) fail("number too large");
      ++i_;
    }
    return static_cast<int>(v);
  }
  int required_number(std::string_view what) {
    int v = number();
    if (v < 0) fail(std::string("missing ") + std::string(what));
    return v;
  }

  void push(Op op) { ops_.push_back(std::move(op)); }

  void list(char closer) {
    while (true) {
      skip();
      if (i_ >= s_.size()) {
        if (closer) fail("missing closing parenthesis");
        return;
      }
      char c = s_[i_];
      if (closer && c == closer) return;
      if (c == ',') {
        ++i_;
        continue;
      }
      element();
    }
  }

  void quoted() {
    char q = s_[i_++];
    Op op{Op::Lit};
    while (true) {
      if (i_ >= s_.size()) fail("unterminated text");
      char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          op.text.push_back(q);
          ++i_;
          continue;
        }
        break;
      }
      op.text.push_back(c);
    }
    push(std::move(op));
  }

  void data(char desc, int rep) {
    Op op{Op::Data};
    op.desc = desc;
    switch (desc) {
      case 'A':
        op.w = digit_next() ? required_number("width") : -1;
        if (op.w == 0) fail("zero width");
        break;
      case 'L':
        op.w = required_number("width");
        break;
      case 'I':
        op.w = required_number("width");
        op.d = -1;
        if (at('.')) {
          ++i_;
          op.d = required_number("minimum digits");
        }
        break;
      default:  // F E S D G
        op.w = required_number("width");
        if (!at('.')) fail("missing decimals");
        ++i_;
        op.d = required_number("decimals");
        if (desc != 'F' && desc != 'D') {
          // An exponent width follows "E" directly after the decimals.
          std::size_t save = i_;
          if (peek_upper() == 'E') {
            ++i_;
            if (digit_next()) {
              op.e = required_number("exponent digits");
              if (op.e == 0) fail("zero exponent digits");
            } else {
              i_ = save;
            }
          }
        }
        break;
    }
    if (op.w == 0 && desc != 'A') fail("zero width");
    repeated(std::move(op), rep);
  }

  // Wraps a repeated descriptor in an (unlisted) group.
  void repeated(Op op, int rep) {
    if (rep <= 1) {
      push(std::move(op));
      return;
    }
    std::size_t open = ops_.size();
    Op o{Op::Open};
    o.n = rep;
    push(std::move(o));
    push(std::move(op));
    Op c{Op::Close};
    c.jump = static_cast<int>(open);
    ops_[open].jump = static_cast<int>(ops_.size());
    push(std::move(c));
  }

  void element() {
    skip();
    char c = s_[i_];
    if (c == '\'' || c == '"') {
      quoted();
      return;
    }
    if (c == '/') {
      ++i_;
      push(Op{Op::Slash});
      return;
    }
    if (c == ':') {
      ++i_;
      push(Op{Op::Colon});
      return;
    }
    // Optional sign and number: a scale factor, a repeat count, a count for X
    // or the length of a Hollerith text.
    int sign = 1;
    bool signed_ = false;
    if (c == '-' || c == '+') {
      sign = c == '-' ? -1 : 1;
      signed_ = true;
      ++i_;
    }
    int num = number();
    if (signed_ && num < 0) fail("sign without a number");
    char u = peek_upper();
    if (u == 'P') {
      if (num < 0) fail("scale factor without a number");
      ++i_;
      Op op{Op::Scale};
      op.n = sign * num;
      push(std::move(op));
      return;  // a descriptor may follow without a comma
    }
    if (signed_) fail("sign before a descriptor");
    if (u == '(') {
      std::size_t open = ops_.size();
      Op o{Op::Open};
      o.n = num < 0 ? 1 : num;
      if (o.n == 0) fail("zero repeat count");
      o.real_group = true;
      push(std::move(o));
      ++i_;
      list(')');
      ++i_;
      Op cl{Op::Close};
      cl.jump = static_cast<int>(open);
      ops_[open].jump = static_cast<int>(ops_.size());
      push(std::move(cl));
      return;
    }
    if (u == '/') {
      ++i_;
      Op op{Op::Slash};
      repeated(std::move(op), num < 0 ? 1 : num);
      return;
    }
    if (u == 'H') {
      if (num <= 0) fail("Hollerith text without a length");
      ++i_;
      if (i_ + static_cast<std::size_t>(num) > s_.size()) fail("Hollerith text runs past the layout");
      Op op{Op::Lit};
      op.text = std::string(s_.substr(i_, static_cast<std::size_t>(num)));
      i_ += static_cast<std::size_t>(num);
      push(std::move(op));
      return;
    }
    if (u == 'X') {
      ++i_;
      Op op{Op::Move};
      op.n = num < 0 ? 1 : num;
      push(std::move(op));
      return;
    }
    if (num == 0) fail("zero repeat count");
    const int rep = num < 0 ? 1 : num;
    if (u == 'T') {
      if (num >= 0) fail("repeat count before T");
      ++i_;
      char v = peek_upper();
      if (v == 'L' || v == 'R') {
        ++i_;
        Op op{v == 'L' ? Op::TabLeft : Op::Move};
        op.n = required_number("column count");
        push(std::move(op));
      } else {
        Op op{Op::Tab};
        op.n = required_number("column");
        if (op.n < 1) fail("column 0");
        push(std::move(op));
      }
      return;
    }
    if (u == 'S' && num < 0) {
      ++i_;
      char v = peek_upper();
      Op op{Op::Sign};
      if (v == 'P') {
        ++i_;
        op.n = 1;
      } else if (v == 'S') {
        ++i_;
      }
      push(std::move(op));
      return;
    }
    if (u == 'B' && num < 0) {  // BN / BZ: input only, no effect on output
      ++i_;
      char v = peek_upper();
      if (v != 'N' && v != 'Z') fail("unknown descriptor");
      ++i_;
      return;
    }
    switch (u) {
      case 'E':
        ++i_;
        if (peek_upper() == 'S') {
          ++i_;
          data('S', rep);
        } else {
          data('E', rep);
        }
        return;
      case 'I':
      case 'F':
      case 'D':
      case 'G':
      case 'L':
      case 'A':
        ++i_;
        data(u, rep);
        return;
      default:
        fail("unknown descriptor");
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  std::vector<Op> ops_;
};

// ---------------------------------------------------------------------------
// Execution
// ---------------------------------------------------------------------------

class RecordBuilder {
 public:
  void put(std::string_view s) {
    if (pos_ > buf_.size()) buf_.resize(pos_, ' ');
    const std::size_t over = std::min(s.size(), buf_.size() - pos_);
    buf_.replace(pos_, over, s.substr(0, over));
    buf_.append(s.substr(over));
    pos_ += s.size();
  }
  void move(long n) {
    long p = static_cast<long>(pos_) + n;
    pos_ = static_cast<std::size_t>(p < 0 ? 0 : p);
  }
  void tab(int col) { pos_ = static_cast<std::size_t>(col - 1); }
  std::string take() {
    std::string r = std::move(buf_);
    buf_.clear();
    pos_ = 0;
    return r;
  }

 private:
  std::string buf_;
  std::size_t pos_ = 0;
};

[[noreturn]] void wrong_item(const Op& op, const Item& item) {
  static const char* kinds[] = {"integer", "real", "double", "text", "logical"};
  std::string d = op.desc == 'S' ? "ES" : std::string(1, op.desc);
  internal_error("a " + std::string(kinds[static_cast<int>(item.kind())]) + " item under the " + d + " descriptor");
}

std::string field(const Op& op, const Item& item, int scale, bool plus) {
  using K = Item::Kind;
  const K kind = item.kind();
  const bool real = kind == K::Real || kind == K::Double;
  const double v = kind == K::Real ? static_cast<double>(item.real_value()) : item.double_value();
  switch (op.desc) {
    case 'I':
      if (kind != K::Int) wrong_item(op, item);
      return integer(item.int_value(), op.w, op.d, plus);
    case 'F':
      if (!real) wrong_item(op, item);
      return fixed(v, op.w, op.d, scale, plus);
    case 'E':
    case 'D':
      if (!real) wrong_item(op, item);
      return exponent_form(v, op.w, op.d, op.e, scale, op.desc, false, plus);
    case 'S':
      if (!real) wrong_item(op, item);
      return exponent_form(v, op.w, op.d, op.e, 0, 'E', true, plus);
    case 'G':
      if (!real) wrong_item(op, item);
      return general(v, op.w, op.d, op.e, scale, plus);
    case 'L':
      if (kind != K::Logical) wrong_item(op, item);
      return right(item.int_value() ? "T" : "F", op.w);
    case 'A':
      if (kind != K::Text) wrong_item(op, item);
      return text_field(item.text(), op.w);
    default:
      break;
  }
  internal_error("unknown descriptor");
}

std::vector<std::string> run(std::string_view layout, std::span<const Item> items, bool first_only) {
  const std::vector<Op> ops = LayoutParser(layout).parse();
  int revert = 0;
  for (std::size_t j = 0, depth = 0; j < ops.size(); ++j) {
    if (ops[j].code == Op::Open) {
      if (depth == 0 && ops[j].real_group) revert = static_cast<int>(j);
      ++depth;
    } else if (ops[j].code == Op::Close) {
      --depth;
    }
  }
  std::vector<std::string> records;
  RecordBuilder rec;
  struct Loop {
    int open;
    int left;
  };
  std::vector<Loop> loops;
  std::size_t next = 0;
  std::size_t used_at_pass_start = 0;
  int scale = 0;
  bool plus = false;
  std::size_t pc = 0;
  while (true) {
    if (pc == ops.size()) {
      if (next == items.size()) break;
      if (next == used_at_pass_start) internal_error("layout \"" + std::string(layout) + "\" takes no items");
      used_at_pass_start = next;
      records.push_back(rec.take());
      if (first_only) return records;
      loops.clear();
      pc = static_cast<std::size_t>(revert);
      continue;
    }
    const Op& op = ops[pc];
    switch (op.code) {
      case Op::Open:
        loops.push_back({static_cast<int>(pc), op.n});
        break;
      case Op::Close:
        if (--loops.back().left > 0) {
          pc = static_cast<std::size_t>(loops.back().open);
        } else {
          loops.pop_back();
        }
        break;
      case Op::Data:
        if (next == items.size()) goto done;
        rec.put(field(op, items[next], scale, plus));
        ++next;
        break;
      case Op::Colon:
        if (next == items.size()) goto done;
        break;
      case Op::Lit:
        rec.put(op.text);
        break;
      case Op::Move:
        rec.move(op.n);
        break;
      case Op::TabLeft:
        rec.move(-static_cast<long>(op.n));
        break;
      case Op::Tab:
        rec.tab(op.n);
        break;
      case Op::Slash:
        records.push_back(rec.take());
        if (first_only) return records;
        break;
      case Op::Scale:
        scale = op.n;
        break;
      case Op::Sign:
        plus = op.n != 0;
        break;
    }
    ++pc;
  }
done:
  records.push_back(rec.take());
  return records;
}

// ---------------------------------------------------------------------------
// Free format
// ---------------------------------------------------------------------------

// A REAL or DOUBLE in free format: nsig significant digits as F(wf).d inside
// 0.1 <= |x| < 10**nsig (after rounding to nsig digits), else 1PE(we).(nsig)E(ee).
std::string free_real(double x, int nsig, int wf, int we, int ee) {
  if (!std::isfinite(x)) return nonfinite(x, we, false);
  const double a = std::fabs(x);
  if (a == 0.0) return fixed(x, wf, nsig, 0, false);
  std::string digits;
  int x10 = 0;
  sig_digits(a, nsig, digits, x10);
  if (x10 >= -1 && x10 < nsig) return fixed(x, wf, nsig - 1 - x10, 0, false);
  return exponent_form(x, we, nsig, ee, 1, 'E', false, false);
}

}  // namespace

std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items) {
  return run(layout, items, false);
}

std::string format(std::string_view layout, std::span<const Item> items) { return run(layout, items, true).front(); }

void fwrite(int unit, std::string_view layout, std::span<const Item> items) {
  for (const std::string& r : run(layout, items, false)) write_line(unit, r);
}

std::string free_format(std::span<const Item> items) {
  std::string out = " ";
  bool after_value = false;  // the previous item was a number or a logical
  for (const Item& it : items) {
    switch (it.kind()) {
      case Item::Kind::Text:
        if (after_value) out.push_back(' ');
        out.append(it.text());
        after_value = false;
        break;
      case Item::Kind::Int: {
        std::string s = integer(it.int_value(), 12, -1, false);
        if (s[0] != ' ') s = " " + std::to_string(it.int_value());
        out += s;
        after_value = true;
        break;
      }
      case Item::Kind::Real:
        out += free_real(static_cast<double>(it.real_value()), 6, 11, 15, 2);
        after_value = true;
        break;
      case Item::Kind::Double:
        out += free_real(it.double_value(), 15, 24, 24, 3);
        after_value = true;
        break;
      case Item::Kind::Logical:
        out += it.int_value() ? " T" : " F";
        after_value = true;
        break;
    }
  }
  return out;
}

void lwrite(int unit, std::span<const Item> items) { write_line(unit, free_format(items)); }

std::string fmt_i(std::int64_t v, int w) { return integer(v, w, -1, false); }
std::string fmt_i(std::int64_t v, int w, int m) { return integer(v, w, m, false); }
std::string fmt_f(double v, int w, int d) { return fixed(v, w, d, 0, false); }
std::string fmt_e(double v, int w, int d, int e, int k) { return exponent_form(v, w, d, e, k, 'E', false, false); }
std::string fmt_g(double v, int w, int d) { return general(v, w, d, 0, 0, false); }
std::string fmt_a(std::string_view s, int w) { return text_field(s, w < 0 ? 0 : w); }

}  // namespace qio
