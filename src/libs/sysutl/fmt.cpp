// The record writer: edit-descriptor layouts and free-format records.
#include "sysutl/fmt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sysutl/field_notes.h"
#include "sysutl/nonfinite_fields.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace qio {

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
  if (half) ++q;             // halves away from zero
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

// The number fields build their text in the string they return (one named
// result, so that it is returned in place): blanks to start with, asterisks
// when the number does not fit.
void fill_stars(std::string& out) { std::fill(out.begin(), out.end(), '*'); }

std::string fixed(double x, int w, int d, int k, bool plus) {
  const long width = w < 0 ? 0 : w;
  std::string out(static_cast<std::size_t>(width), ' ');
  if (!std::isfinite(x)) {
    out = nonfinite(x, w, plus);
    return out;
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
    out = right(t, w);
    return out;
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
    fill_stars(out);
    return out;
  }
  char* p = out.data() + (width - len);
  if (sign != '\0') *p++ = sign;
  if (zero) *p++ = '0';
  if (hi != 0) {
    char* q_end = put_digits_before(out.data() + width, lo, d);
    *--q_end = '.';
    put_digits_before(put_digits_before(q_end, lo, 19 - d), hi, ni - (19 - d));
  } else {
    // The digits one place to the right, then the integer ones moved back over the point.
    put_digits(p + 1, lo, ni + d);
    for (long i = 0; i < ni; ++i) p[i] = p[i + 1];
    p[ni] = '.';
  }
  return out;
}

// Ew.d[Ee] (es = false, scale k) and ESw.d[Ee] (es = true).  e <= 0: no Ee.
std::string exponent_form(double x, int w, int d, int e, int k, char letter, bool es, bool plus) {
  const long width = w < 0 ? 0 : w;
  std::string out(static_cast<std::size_t>(width), ' ');
  if (!std::isfinite(x)) {
    out = nonfinite(x, w, plus);
    return out;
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
    fill_stars(out);
    return out;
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
    fill_stars(out);
    return out;
  }
  char* p = out.data() + (width - len);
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

std::string integer(std::int64_t v, int w, int m, bool plus) {
  const long width = w < 0 ? 0 : w;
  std::string out(static_cast<std::size_t>(width), ' ');
  if (m == 0 && v == 0) return out;
  const bool neg = v < 0;
  // Magnitude without overflow for the most negative value.
  const std::uint64_t mag = neg ? static_cast<std::uint64_t>(-(v + 1)) + 1u : static_cast<std::uint64_t>(v);
  const long digits = std::max<long>(std::max(decimal_length(mag), 1), m);  // at least m, leading zeros
  const char sign = neg ? '-' : (plus ? '+' : '\0');
  const long len = (sign != '\0' ? 1 : 0) + digits;
  if (len > width) {
    fill_stars(out);
    return out;
  }
  char* p = out.data() + (width - len);
  if (sign != '\0') *p++ = sign;
  put_digits(p, mag, digits);
  return out;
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
  bool grow = false;        // Data: a field that grows ("F4.1+")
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
    if (desc != 'A' && desc != 'L' && at('+')) {
      ++i_;
      op.grow = true;
    }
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

// The operations of a layout, parsed once.  The program writes the same few
// hundred layouts over and over (a report line a layout), and what a layout
// parses to depends on its text alone: the parsed operations are kept under
// the layout's text (every character of it, never where it lies), so a
// layout built in a buffer that later holds another is parsed anew.  A
// layout that does not parse stops the program and is never kept.  Past
// kMaxKeptLayouts texts (a program that builds layouts without end) the
// kept ones are dropped and kept afresh.
constexpr std::size_t kMaxKeptLayouts = 4096;

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

const std::vector<Op>& parsed(std::string_view layout) {
  static std::unordered_map<std::string, std::vector<Op>, TextHash, std::equal_to<>> kept;
  if (const auto it = kept.find(layout); it != kept.end()) return it->second;
  std::vector<Op> ops = LayoutParser(layout).parse();
  if (kept.size() >= kMaxKeptLayouts) kept.clear();
  return kept.emplace(std::string(layout), std::move(ops)).first->second;
}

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
  // The column the next text goes to (from 0) and the character before it
  // (a blank beyond what is written).
  std::size_t pos() const { return pos_; }
  char before() const { return pos_ > 0 && pos_ <= buf_.size() ? buf_[pos_ - 1] : ' '; }
  // Whether a number ends right before the next text.
  bool after_number() const { return detail::ends_number(buf_, pos_); }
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

// Inlined into the formatter's loop, though the growing field calls it too.
[[gnu::always_inline]] inline std::string field(const Op& op, const Item& item, int scale, bool plus) {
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

bool number_field(const Op& op) { return op.desc != 'A' && op.desc != 'L'; }

// The field of a growing descriptor whose value overflows or runs into the
// number before it: the value in as few columns as it needs, after one
// blank where the column before it (BEFORE) is not blank.
constexpr int kGrownWidth = 60;
[[gnu::cold, gnu::noinline]] std::string grown(const Op& op, const Item& item, int scale, bool plus, char before) {
  Op wide{Op::Data};
  wide.desc = op.desc;
  wide.w = kGrownWidth;
  wide.d = op.d;
  wide.e = op.e;
  std::string t = field(wide, item, scale, plus);
  t.erase(0, t.find_first_not_of(' '));
  if (before != ' ') t.insert(0, 1, ' ');
  return t;
}

// The notes of the fields of one formatted layout that cannot show their
// values, each with the index of its record (rising).
struct RecordNotes {
  std::vector<detail::FieldNote> notes;
  std::vector<std::size_t> record;
  void clear() {
    notes.clear();
    record.clear();
  }
  void add(detail::FieldFault fault, std::size_t rec, std::size_t column, std::string_view text,
           std::string_view input) {
    detail::FieldNote& n = notes.emplace_back();
    n.fault = fault;
    n.column = static_cast<int>(column);
    n.width = static_cast<int>(text.size());
    const std::size_t k = std::min(text.size(), detail::kNoteText - 1);
    std::memcpy(n.text, text.data(), k);
    n.text[k] = '\0';
    const std::size_t m = std::min(input.size(), detail::kNoteInput - 1);
    std::memcpy(n.input, input.data(), m);
    n.input[m] = '\0';
    record.push_back(rec);
  }
};

// The scratch notes of the layout being formatted (their room is kept from
// one layout to the next).
RecordNotes& scratch_notes() {
  static RecordNotes notes;
  return notes;
}

// A number field its value fills (asterisks or a value to the first column;
// one that opens with a blank, as most do, stands apart and shows its
// value), about to be put in the record: notes it when it cannot show its
// value (or, in a record that becomes a text, fills its width at the
// record's start), and grows the field of a growing descriptor instead.
[[gnu::noinline]] void judge_filled_field(const Op& op, const Item& item, int scale, bool plus,
                                          const RecordBuilder& rec, std::size_t record, bool to_text,
                                          std::string& text, RecordNotes& notes) {
  const char before = rec.before();
  const bool over = text[0] == '*';
  const bool tight = !over;
  const bool runs = tight && rec.after_number();
  if (op.grow && (over || runs)) {
    text = grown(op, item, scale, plus, before);
    // A value too wide even for the widest field still shows asterisks.
    const std::size_t at = text.find_first_not_of(' ');
    if (at != std::string::npos && text[at] == '*')
      notes.add(detail::FieldFault::Overflow, record, rec.pos() + at, std::string_view(text).substr(at), item.input());
    return;
  }
  if (over) {
    notes.add(detail::FieldFault::Overflow, record, rec.pos(), text, item.input());
  } else if (runs) {
    notes.add(detail::FieldFault::RunTogether, record, rec.pos(), text, item.input());
  } else if (tight && to_text && rec.pos() == 0) {
    notes.add(detail::FieldFault::Tight, record, 0, text, item.input());
  }
}

// Formats the items under the layout into records.  TO_TEXT: the records
// become texts of the program's own (format, format_records) rather than
// lines written at once (fwrite).  NOTES gets the fields that cannot show
// their values.
std::vector<std::string> run(std::string_view layout, std::span<const Item> items, bool first_only, bool to_text,
                             RecordNotes& notes) {
  const std::vector<Op>& ops = parsed(layout);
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
      case Op::Data: {
        if (next == items.size()) goto done;
        std::string text = field(op, items[next], scale, plus);
        if (number_field(op) && !text.empty() && text[0] != ' ')
          judge_filled_field(op, items[next], scale, plus, rec, records.size(), to_text, text, notes);
        rec.put(text);
        ++next;
        break;
      }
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
  const int x10 = RoundedDigits(a, nsig).exp10();
  if (x10 >= -1 && x10 < nsig) return fixed(x, wf, nsig - 1 - x10, 0, false);
  return exponent_form(x, we, nsig, ee, 1, 'E', false, false);
}

}  // namespace

namespace detail {

void note_pending(FieldFault fault, const char* text, std::size_t length, const char* input) {
  if (fault != FieldFault::Overflow && length >= kNoteText) return;
  if (fault == FieldFault::Tight && length < kTightNoted) return;
  if (pending_count == kPendingCapacity) {
    pending_first = (pending_first + 1) % kPendingCapacity;
    --pending_count;
  }
  FieldNote& n = pending_fields[(pending_first + pending_count++) % kPendingCapacity];
  n.fault = fault;
  n.column = -1;
  n.width = static_cast<int>(length);
  n.age = 0;
  const std::size_t k = std::min(length, kNoteText - 1);
  std::memcpy(n.text, text, k);
  n.text[k] = '\0';
  n.input[0] = '\0';
  std::strncat(n.input, input, kNoteInput - 1);
}

}  // namespace detail

namespace {

// The notes of records that become texts, as pending notes found in the
// lines that carry them.
void note_pending(const RecordNotes& notes, std::size_t records) {
  for (std::size_t k = 0; k < notes.notes.size() && notes.record[k] < records; ++k) {
    const detail::FieldNote& n = notes.notes[k];
    detail::note_pending(n.fault, n.text, static_cast<std::size_t>(n.width), n.input);
  }
}

// A single field: notes it when it cannot show its value or fills its width.
void noted(const std::string& field) {
  if (!field.empty() && field[0] != ' ')
    detail::note_pending(field[0] == '*' ? detail::FieldFault::Overflow : detail::FieldFault::Tight, field.data(),
                         field.size(), "");
}

}  // namespace

std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  std::vector<std::string> records = run(layout, items, false, true, notes);
  if (!notes.notes.empty()) note_pending(notes, records.size());
  return records;
}

std::string format(std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  std::vector<std::string> records = run(layout, items, true, true, notes);
  if (!notes.notes.empty()) note_pending(notes, 1);
  return std::move(records.front());
}

void fwrite(int unit, std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  const std::vector<std::string> records = run(layout, items, false, false, notes);
  std::size_t k = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::size_t first = k;
    while (k < notes.record.size() && notes.record[k] == r) ++k;
    if (k == first) {
      write_line(unit, records[r]);
      continue;
    }
    detail::line_notes = notes.notes.data() + first;
    detail::line_note_count = k - first;
    write_line(unit, records[r]);
    detail::line_notes = nullptr;
    detail::line_note_count = 0;
  }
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

std::string fmt_i(std::int64_t v, int w) {
  std::string out = integer(v, w, -1, false);
  noted(out);
  return out;
}
std::string fmt_i(std::int64_t v, int w, int m) {
  std::string out = integer(v, w, m, false);
  noted(out);
  return out;
}
std::string fmt_f(double v, int w, int d) {
  std::string out = fixed(v, w, d, 0, false);
  noted(out);
  return out;
}
std::string fmt_e(double v, int w, int d, int e, int k) {
  std::string out = exponent_form(v, w, d, e, k, 'E', false, false);
  noted(out);
  return out;
}
std::string fmt_g(double v, int w, int d) {
  std::string out = general(v, w, d, 0, 0, false);
  noted(out);
  return out;
}
std::string fmt_a(std::string_view s, int w) { return text_field(s, w < 0 ? 0 : w); }

}  // namespace qio
