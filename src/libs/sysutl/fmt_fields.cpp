// The number fields of the record writer (sysutl/fmt.h): I, F, E, ES, D and
// G fields, text fields and the free-format reals.  Every number is rounded
// from its exact binary value, an exact half away from zero: in one or two
// machine words where the digits fit them, else from the value's exact
// decimal expansion.  Infinities and NaN are spelled out (and counted for
// the end-of-run check, nonfinite_fields.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "sysutl/fmt_detail.h"
#include "sysutl/nonfinite_fields.h"

namespace qio::fmt_detail {
namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

}  // namespace

// Right-aligns s in w columns; asterisks when it does not fit.
std::string right(std::string_view s, int w) {
  if (w < 0) w = 0;
  if (static_cast<int>(s.size()) > w) return stars(w);
  std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
  return out;
}

namespace {

// Infinity and NaN in a field of w columns.  A field that holds the spelling
// (not asterisks) is counted for the end-of-run check (nonfinite_fields.h).
std::string nonfinite(double x, int w, bool plus) {
  std::string text = "NaN";
  if (!std::isnan(x)) {
    text = std::signbit(x) ? "-" : (plus ? "+" : "");
    const int room = w - static_cast<int>(text.size());
    text += room >= 8 ? "Infinity" : "Inf";
  }
  if (static_cast<int>(text.size()) <= w) ++detail::unshown_nonfinite_fields;
  return right(text, w);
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

// A positive finite value in its exact binary form: a = mant 2^e, mant < 2^53.
struct Binary {
  std::uint64_t mant;
  int e;
};

Binary binary_of(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
  const std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1u);
  if (biased == 0) return {frac, -1074};  // subnormal
  return {frac | (std::uint64_t{1} << 52), biased - 1075};
}

// 10^0 .. 10^19, every power of ten below 2^64.
constexpr std::array<std::uint64_t, 20> kPow10w = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10u;
  return p;
}();

// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the n lowest decimal digits of q (leading zeros included) so that
// they end just before end, and leaves in q the digits above them.  Returns
// the first character written.
char* put_digits_before(char* end, std::uint64_t& q, long n) {
  for (; n >= 2; n -= 2) {
    const std::uint64_t t = q / 100u;
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(2 * (q - t * 100u))], 2);
    q = t;
  }
  if (n == 1) {
    *--end = static_cast<char>('0' + static_cast<int>(q % 10u));
    q /= 10u;
  }
  return end;
}

// ceil(2^57 / 10^k) for k = 0 .. 8.
constexpr int kFractionBits = 57;
constexpr std::array<std::uint64_t, 9> kReciprocal10 = [] {
  std::array<std::uint64_t, 9> r{};
  std::uint64_t p = 1;
  for (std::size_t k = 0; k < r.size(); ++k, p *= 10u) r[k] = ((std::uint64_t{1} << kFractionBits) + p - 1u) / p;
  return r;
}();

// Writes the n decimal digits of q < 10^n, n <= 9 (leading zeros included),
// at out.  They come from one multiplication: y = q ceil(2^57 / 10^k),
// k = n - 1 or n - 2, holds q / 10^k with 57 fraction bits and an error below
// 10^n 2^-57 < 10^-k, too small to change a digit; the first digit or pair is
// the integer part, and each further pair the integer part after the fraction
// is multiplied by 100 (the error grows by the same factor as the digits).
[[gnu::always_inline]] inline void put_short_digits(char* out, std::uint64_t q, long n) {
  if (n <= 0) return;
  const long k = (n & 1) != 0 ? n - 1 : n - 2;
  constexpr std::uint64_t mask = (std::uint64_t{1} << kFractionBits) - 1u;
  std::uint64_t y = q * kReciprocal10[static_cast<std::size_t>(k)];  // below 100 2^57 + 10^9 < 2^64
  if ((n & 1) != 0) {
    *out++ = static_cast<char>('0' + static_cast<int>(y >> kFractionBits));
  } else {
    std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * (y >> kFractionBits))], 2);
    out += 2;
  }
  for (long i = 0; i < k; i += 2, out += 2) {
    y = (y & mask) * 100u;
    std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * (y >> kFractionBits))], 2);
  }
}

// put_digits for n > 9: two parts of at most nine digits, or beyond 18 digits
// the lowest n digits of q (leading zeros included) two at a time.
[[gnu::noinline]] void put_long_digits(char* out, std::uint64_t q, long n) {
  if (n <= 18) {
    const std::uint64_t hi = q / 1'000'000'000u;
    put_short_digits(out, hi, n - 9);
    put_short_digits(out + (n - 9), q - hi * 1'000'000'000u, 9);
  } else {
    put_digits_before(out + n, q, n);
  }
}

// Writes the n decimal digits of q < 10^n (leading zeros included) at out.
[[gnu::always_inline]] inline void put_digits(char* out, std::uint64_t q, long n) {
  if (n <= 9) {
    put_short_digits(out, q, n);
  } else {
    put_long_digits(out, q, n);
  }
}

// The number of decimal digits of v (none for zero).
int decimal_length(std::uint64_t v) {
  const int t = ((64 - std::countl_zero(v | 1u)) * 1233) >> 12;  // floor or ceiling of the digits
  return t + (v >= kPow10w[static_cast<std::size_t>(t)] ? 1 : 0);
}

// The most significant digits one word holds in quick_sig_digits.
constexpr int kQuickDigits = 18;

// sig_digits in one machine word for the usual case: nsig <= 18 and a 10^p
// (p = nsig - 1 - X) reached by a multiplication or a division by a power of
// ten below 10^20; digits gets them as an integer.  With 2^(L-1) <= a < 2^L
// and x = floor((L-1) log10 2), 10^x <= a < 2 10^(x+1), so a 10^(nsig-1-x) has
// nsig or nsig + 1 digits: in the first case the remainder decides the
// rounding, in the second the last digit alone (the part below it is less
// than one unit of it).  False (nothing set) outside that range.
bool quick_sig_digits(double a, int nsig, std::uint64_t& digits, int& exp10) {
  if (nsig > kQuickDigits) return false;
  if (a == 0.0) {
    digits = 0;
    exp10 = 0;
    return true;
  }
  const Binary b = binary_of(a);
  const int len = 64 - std::countl_zero(b.mant) + b.e;
  int x10 = ((len - 1) * 78913) >> 18;  // floor((len - 1) log10 2)
  const int p = nsig - 1 - x10;
  std::uint64_t q = 0;
  bool half = false;  // the part of a 10^p below q is at least one half
  if (p >= 0) {
    if (p > 19) return false;
    // n < 2^53 10^19 < 2^117, and q >= 1 keeps the shift below that.
    const u128 n = static_cast<u128>(b.mant) * kPow10w[static_cast<std::size_t>(p)];
    if (b.e >= 0) {
      q = static_cast<std::uint64_t>(n << b.e);
    } else {
      const int s = -b.e;
      if (s > 116) return false;
      q = static_cast<std::uint64_t>(n >> s);
      half = ((n >> (s - 1)) & 1u) != 0;
    }
  } else {
    if (p < -19) return false;
    std::uint64_t n = b.mant;
    std::uint64_t d = kPow10w[static_cast<std::size_t>(-p)];
    if (b.e >= 0) {
      if (len > 64) return false;
      n <<= b.e;
    } else {
      if (b.e < -53 || (d >> (64 + b.e)) != 0) return false;  // q >= 1 keeps d below 2^53
      d <<= -b.e;
    }
    q = n / d;
    const std::uint64_t rest = n - q * d;
    half = rest >= d - rest;
  }
  const auto ns = static_cast<std::size_t>(nsig);
  if (q < kPow10w[ns - 1] || q >= kPow10w[ns + 1]) return false;  // never, by the bounds above
  if (q >= kPow10w[ns]) {
    half = q % 10u >= 5u;
    q /= 10u;
    ++x10;
  }
  if (half) ++q;           // halves away from zero
  if (q == kPow10w[ns]) {  // rounded up to the next power of ten
    q = kPow10w[ns - 1];
    ++x10;
  }
  digits = q;
  exp10 = x10;
  return true;
}

// The nsig significant digits of a nonnegative finite value and its exponent
// X (as sig_digits), kept as an integer when they fit one word.
class RoundedDigits {
 public:
  RoundedDigits(double a, int nsig) : nsig_(nsig) {
    quick_ = quick_sig_digits(a, nsig, q_, x10_);
    if (!quick_) sig_digits(a, nsig, text_, x10_);
  }
  int exp10() const { return x10_; }
  // Writes the nsig digits at out.
  void put(char* out) const {
    if (quick_) {
      put_digits(out, q_, nsig_);
    } else {
      std::copy(text_.begin(), text_.end(), out);
    }
  }

 private:
  int nsig_;
  bool quick_ = false;
  std::uint64_t q_ = 0;
  int x10_ = 0;
  std::string text_;
};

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

// a 10^p rounded to an integer, exact halves away from zero, for 0 <= p <= 19
// and 0 <= a < 2^63 (the result stays below 2^127); false elsewhere.
bool scaled_integer(double a, long p, u128& q) {
  if (p < 0 || p > 19 || !(a < 0x1p63)) return false;
  if (a == 0.0) {
    q = 0;
    return true;
  }
  const Binary b = binary_of(a);
  const std::uint64_t scale = kPow10w[static_cast<std::size_t>(p)];
  if (b.e >= 0) {
    q = static_cast<u128>(b.mant << b.e) * scale;
    return true;
  }
  const u128 n = static_cast<u128>(b.mant) * scale;  // below 2^117
  const int s = -b.e;
  if (s > 117) {  // below half a unit
    q = 0;
    return true;
  }
  q = (n >> s) + ((n >> (s - 1)) & 1u);
  return true;
}

// The number fields write their text into the caller's place for it, the
// field's whole width, blank when they start: the number right-justified,
// asterisks when it does not fit.
long field_width(int w) { return w < 0 ? 0 : w; }
void fill_stars(char* out, long width) { std::memset(out, '*', static_cast<std::size_t>(width)); }
// Writes the text of a field made whole elsewhere (as wide as the field).
void put_field(char* out, long width, const std::string& text) {
  std::memcpy(out, text.data(), std::min(text.size(), static_cast<std::size_t>(width)));
}
// A field of W blanks, to be written.
std::string blank_field(int w) { return std::string(static_cast<std::size_t>(field_width(w)), ' '); }

// The fields themselves, inlined into the forms that write into a caller's
// place and those that return a string of their own.
[[gnu::always_inline]] inline void fixed_field(char* out, double x, int w, int d, int k, bool plus) {
  const long width = field_width(w);
  if (!std::isfinite(x)) {
    put_field(out, width, nonfinite(x, w, plus));
    return;
  }
  u128 q = 0;
  if (d < 0 || d > 19 || !scaled_integer(std::fabs(x), static_cast<long>(d) + k, q)) {
    bool int_empty = false;
    std::string t = fixed_text(x, d, k, plus, int_empty);
    if (int_empty) {
      // The zero before the point is optional, except when nothing else shows.
      std::size_t at = (t[0] == '-' || t[0] == '+') ? 1 : 0;
      if (d == 0 || static_cast<int>(t.size()) < w) t.insert(at, 1, '0');
    }
    put_field(out, width, right(t, w));
    return;
  }
  // q = |x| 10^(d+k) rounded: its last d digits are the decimals, the rest
  // the integer part.  Beyond one word q is taken as hi 10^19 + lo.
  std::uint64_t lo = static_cast<std::uint64_t>(q), hi = 0;
  if ((q >> 64) != 0) {
    const u128 h = q / kPow10w[19];  // below 2^64, as q < 2^127
    hi = static_cast<std::uint64_t>(h);
    lo = static_cast<std::uint64_t>(q - h * kPow10w[19]);
  }
  const long nd = hi != 0 ? 19 + decimal_length(hi) : decimal_length(lo);
  const long ni = nd > d ? nd - d : 0;  // integer digits, the first not zero
  const char sign = std::signbit(x) ? '-' : (plus ? '+' : '\0');
  long len = (sign != '\0' ? 1 : 0) + ni + 1 + d;
  // The zero before the point is optional, except when nothing else shows.
  const bool zero = ni == 0 && (d == 0 || len < w);
  if (zero) ++len;
  if (len > width) {
    fill_stars(out, width);
    return;
  }
  char* p = out + (width - len);
  if (sign != '\0') *p++ = sign;
  if (zero) *p++ = '0';
  if (hi != 0) {
    char* q_end = put_digits_before(out + width, lo, d);
    *--q_end = '.';
    put_digits_before(put_digits_before(q_end, lo, 19 - d), hi, ni - (19 - d));
  } else {
    // The digits one place to the right, then the integer ones moved back over the point.
    put_digits(p + 1, lo, ni + d);
    for (long i = 0; i < ni; ++i) p[i] = p[i + 1];
    p[ni] = '.';
  }
}

// Ew.d[Ee] (es = false, scale k) and ESw.d[Ee] (es = true).  e <= 0: no Ee.
[[gnu::always_inline]] inline void exponent_field(char* out, double x, int w, int d, int e, int k, char letter,
                                                  bool es, bool plus) {
  const long width = field_width(w);
  if (!std::isfinite(x)) {
    put_field(out, width, nonfinite(x, w, plus));
    return;
  }
  const bool neg = std::signbit(x);
  const double a = std::fabs(x);
  int before, nsig;
  if (es) {
    before = 1;
    nsig = d + 1;
  } else if (k > 0) {
    before = k;
    nsig = d + 1;
  } else {
    before = 0;
    nsig = d + k;
  }
  if (nsig < 1 || before > nsig) {
    fill_stars(out, width);
    return;
  }
  const RoundedDigits rounded(a, nsig);
  int expo;
  if (a == 0.0) {
    expo = 0;
  } else if (es) {
    expo = rounded.exp10();
  } else {
    expo = rounded.exp10() + 1 - k;
  }
  // The exponent digits: e of them (leading zeros), else two after the
  // letter up to 99 and three without the letter up to 999.
  const long ae = expo < 0 ? -static_cast<long>(expo) : expo;
  long ne = 2;
  bool eletter = true;
  bool fits = true;
  if (e > 0) {
    fits = e >= 19 || static_cast<std::uint64_t>(ae) < kPow10w[static_cast<std::size_t>(e)];
    ne = e;
  } else if (ae > 999) {
    fits = false;
  } else if (ae > 99) {
    ne = 3;
    eletter = false;
  }
  // The field, right-justified: sign, mantissa, exponent part, and the
  // optional zero before a leading point when there is room for it.
  const char sign = neg ? '-' : (plus ? '+' : '\0');
  const long nk = before > 0 ? 0 : -static_cast<long>(k);  // zeros after a leading point
  long len = (sign != '\0' ? 1 : 0) + 1 + nk + nsig + (eletter ? 1 : 0) + 1 + ne;
  const bool lead_zero = before == 0 && len < w;
  if (lead_zero) ++len;
  if (!fits || len > width) {
    fill_stars(out, width);
    return;
  }
  char* p = out + (width - len);
  if (sign != '\0') *p++ = sign;
  if (before > 0) {
    // The digits one place to the right, then the first ones moved back over the point.
    rounded.put(p + 1);
    for (int i = 0; i < before; ++i) p[i] = p[i + 1];
    p[before] = '.';
    p += nsig + 1;
  } else {
    if (lead_zero) *p++ = '0';
    *p++ = '.';
    for (long i = 0; i < nk; ++i) *p++ = '0';
    rounded.put(p);
    p += nsig;
  }
  if (eletter) *p++ = letter;
  *p++ = expo < 0 ? '-' : '+';
  if (ne == 2) {
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * ae)], 2);
  } else {
    put_digits(p, static_cast<std::uint64_t>(ae), ne);
  }
}

// Iw.m (m < 0: Iw).
[[gnu::always_inline]] inline void integer_field(char* out, std::int64_t v, int w, int m, bool plus) {
  const long width = field_width(w);
  if (m == 0 && v == 0) return;
  const bool neg = v < 0;
  // Magnitude without overflow for the most negative value.
  const std::uint64_t mag = neg ? static_cast<std::uint64_t>(-(v + 1)) + 1u : static_cast<std::uint64_t>(v);
  const long digits = std::max<long>(std::max(decimal_length(mag), 1), m);  // at least m, leading zeros
  const char sign = neg ? '-' : (plus ? '+' : '\0');
  const long len = (sign != '\0' ? 1 : 0) + digits;
  if (len > width) {
    fill_stars(out, width);
    return;
  }
  char* p = out + (width - len);
  if (sign != '\0') *p++ = sign;
  put_digits(p, mag, digits);
}

}  // namespace

void fixed(char* out, double x, int w, int d, int k, bool plus) { fixed_field(out, x, w, d, k, plus); }

std::string fixed(double x, int w, int d, int k, bool plus) {
  std::string out = blank_field(w);
  fixed_field(out.data(), x, w, d, k, plus);
  return out;
}

void exponent_form(char* out, double x, int w, int d, int e, int k, char letter, bool es, bool plus) {
  exponent_field(out, x, w, d, e, k, letter, es, plus);
}

std::string exponent_form(double x, int w, int d, int e, int k, char letter, bool es, bool plus) {
  std::string out = blank_field(w);
  exponent_field(out.data(), x, w, d, e, k, letter, es, plus);
  return out;
}

void integer(char* out, std::int64_t v, int w, int m, bool plus) { integer_field(out, v, w, m, plus); }

std::string integer(std::int64_t v, int w, int m, bool plus) {
  std::string out = blank_field(w);
  integer_field(out.data(), v, w, m, plus);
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
    const int x10 = RoundedDigits(a, d).exp10();
    if (x10 < -1 || x10 >= d) return exponent_form(x, w, d, e, k, 'E', false, plus);
    s = x10 + 1;
  }
  std::string f = fixed(x, w - n, d - s, 0, plus);
  if (f.find('*') != std::string::npos) return stars(w);
  f.append(static_cast<std::size_t>(n), ' ');
  return f;
}

std::string text_field(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  // A short text is right-justified in its field, after leading blanks.
  std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
  return out;
}

// A REAL or DOUBLE in free format: nsig significant digits as F(wf).d inside
// 0.1 <= |x| < 10**nsig (after rounding to nsig digits), else 1PE(we).(nsig)E(ee).
std::string free_real(double x, int nsig, int wf, int we, int ee) {
  if (!std::isfinite(x)) return nonfinite(x, we, false);
  const double a = std::fabs(x);
  if (a == 0.0) return fixed(x, wf, nsig, 0, false);
  const int x10 = RoundedDigits(a, nsig).exp10();
  if (x10 >= -1 && x10 < nsig) return fixed(x, wf, nsig - 1 - x10, 0, false);
  return exponent_form(x, we, nsig, ee, 1, 'E', false, false);
}

}  // namespace qio::fmt_detail
