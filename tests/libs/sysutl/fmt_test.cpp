// Record writer: expected texts worked out by hand from the edit-descriptor
// rules (exact binary values of the items, exact halves away from zero).
#include "sysutl/fmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "support/numbers.h"

namespace {

struct OneRecord {
  const char* layout;
  std::vector<qio::Item> items;
  const char* expected;
};

void check(const std::vector<OneRecord>& cases) {
  for (const OneRecord& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(qio::format(c.layout, c.items), c.expected);
  }
}

using qtest::kInf;

TEST(FieldTest, Integers) {
  check({OneRecord{"(I5)", {42}, "   42"}, OneRecord{"(I5)", {-42}, "  -42"}, OneRecord{"(I3)", {1234}, "***"},
         OneRecord{"(I3)", {-99}, "-99"}, OneRecord{"(I2)", {-10}, "**"}, OneRecord{"(I5.3)", {7}, "  007"},
         OneRecord{"(I5.3)", {-7}, " -007"}, OneRecord{"(I4.0)", {0}, "    "}, OneRecord{"(I1)", {0}, "0"},
         OneRecord{"(I12)", {-2147483647 - 1}, " -2147483648"}});
}

TEST(FieldTest, Fixed) {
  check({OneRecord{"(F10.3)", {3.14159}, "     3.142"},
         // 2.665f is 2.66499996..., the double 2.665 is 2.66500000000000003...
         OneRecord{"(F6.2)", {2.665f}, "  2.66"}, OneRecord{"(F6.2)", {2.665}, "  2.67"},
         // 2.675 lies below the half in both precisions.
         OneRecord{"(F6.2)", {2.675f}, "  2.67"}, OneRecord{"(F6.2)", {2.675}, "  2.67"},
         // Exact halves go away from zero.
         OneRecord{"(F5.2)", {0.125}, " 0.13"}, OneRecord{"(F5.2)", {-0.125}, "-0.13"},
         OneRecord{"(F3.0)", {2.5}, " 3."}, OneRecord{"(F3.0)", {0.5}, " 1."}, OneRecord{"(F3.0)", {0.4}, " 0."},
         // The zero before the point only when there is room.
         OneRecord{"(F4.3)", {0.5}, ".500"}, OneRecord{"(F5.3)", {0.5}, "0.500"}, OneRecord{"(F4.2)", {-0.5}, "-.50"},
         OneRecord{"(F5.2)", {-0.5}, "-0.50"},
         // A negative value that rounds to zero keeps its sign.
         OneRecord{"(F5.2)", {-0.001}, "-0.00"}, OneRecord{"(F4.2)", {-0.001}, "-.00"},
         OneRecord{"(F8.3)", {0.0}, "   0.000"}, OneRecord{"(F6.2)", {12345.0}, "******"},
         OneRecord{"(F8.2)", {12345.0}, "12345.00"}, OneRecord{"(F6.1)", {99.96}, " 100.0"},
         OneRecord{"(F5.1)", {999.96}, "*****"},
         // A float item is formatted from the float itself: 0.1f = 0.1000000014901...
         OneRecord{"(F12.9)", {0.1f}, " 0.100000001"}, OneRecord{"(F12.9)", {0.1}, " 0.100000000"},
         OneRecord{"(F10.2)", {kInf}, "  Infinity"}, OneRecord{"(F10.2)", {-kInf}, " -Infinity"},
         OneRecord{"(F8.2)", {-kInf}, "    -Inf"},
         OneRecord{"(F5.1)", {std::numeric_limits<double>::quiet_NaN()}, "  NaN"},
         OneRecord{"(F2.0)", {std::numeric_limits<float>::quiet_NaN()}, "**"}});
}

// Fw.d by hand from the whole decimal expansion of the value (printf with
// enough decimals to be exact), rounded half away from zero.
std::string fixed_by_expansion(double v, int d) {
  std::vector<char> buf(1500);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(v));
  std::string s(buf.data());
  const std::size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<std::size_t>(d));
  if (s[dot + 1 + static_cast<std::size_t>(d)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) ++digits[i - 1];
    else digits.insert(0, 1, '1');
  }
  const std::size_t point = digits.size() - static_cast<std::size_t>(d);
  std::string out = std::signbit(v) ? "-" : "";
  out += digits.substr(0, point) + "." + digits.substr(point);
  return std::string(60 - out.size(), ' ') + out;
}

// Alone and written in place after a line's text.
TEST(FieldTest, FixedMatchesTheRoundedExpansion) {
  std::vector<double> values = {0.0, 1.0, 0.5, 0.125, 0.0625, 2.5, 9.995, 99.5, 0.95, 4503599627370495.5,
                                9223372036854775807.0, 9223372036854775808.0, 1.0e19, 1.0e-30, 1.0e-36,
                                std::ldexp(1.0, -119), std::ldexp(1.0, -121), std::ldexp(3.0, -122)};
  // Exact halves at d decimals and their neighbours one unit in the last place away.
  for (int d = 0; d <= 12; ++d) {
    const double half = std::ldexp(5.0, -(d + 1)) * 3.0;  // 15 / 2^(d+1): d+1 fraction bits
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1.0)});
    const double tiny_half = 0.5 * std::pow(10.0, -d);
    values.insert(values.end(), {tiny_half, std::nextafter(tiny_half, 0.0), std::nextafter(tiny_half, 1.0)});
  }
  // Floats and doubles over many magnitudes (a fixed linear congruential sequence).
  std::uint64_t x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    const double mant = static_cast<double>(x >> 11) * 0x1p-53;
    const double v = std::ldexp(mant, static_cast<int>((x >> 3) % 90) - 60);
    values.push_back(i % 2 == 0 ? v : static_cast<double>(static_cast<float>(v)));
  }
  for (double v : values) {
    for (int d = 0; d <= 20; d += (d < 10 ? 1 : 5)) {
      SCOPED_TRACE(testing::Message() << v << " d " << d);
      EXPECT_EQ(qio::fmt_f(v, 60, d), fixed_by_expansion(v, d));
      EXPECT_EQ(qio::fmt_f(-v, 60, d), fixed_by_expansion(-v, d));
      // The same field written in place after a line's text.
      std::string line = " 1.";
      qio::fmt_f(line, -v, 60, d);
      EXPECT_EQ(line, " 1." + fixed_by_expansion(-v, d));
    }
  }
}

TEST(FieldTest, Exponent) {
  check({OneRecord{"(E12.4)", {123456.0}, "  0.1235E+06"}, OneRecord{"(E10.4)", {-12345.6}, "-.1235E+05"},
         OneRecord{"(E11.4)", {-12345.6}, "-0.1235E+05"}, OneRecord{"(E12.4)", {0.0}, "  0.0000E+00"},
         OneRecord{"(E9.2)", {0.996}, " 0.10E+01"}, OneRecord{"(E12.4E3)", {1.5e-5}, " 0.1500E-004"},
         // Without Ee a three-digit exponent drops the letter; with E2 it does not fit.
         OneRecord{"(E12.4)", {1.0e100}, "  0.1000+101"}, OneRecord{"(E12.4E2)", {1.0e100}, "************"},
         OneRecord{"(E12.4)", {1.0e-100}, "  0.1000E-99"}, OneRecord{"(E12.4)", {1.0e-101}, "  0.1000-100"},
         OneRecord{"(1PE12.4)", {12345.0}, "  1.2345E+04"}, OneRecord{"(1PE15.6E2)", {1.0e6}, "   1.000000E+06"},
         OneRecord{"(1PE11.4)", {-0.00123456}, "-1.2346E-03"}, OneRecord{"(1PE12.4)", {0.0}, "  0.0000E+00"},
         OneRecord{"(2PE12.4)", {12345.0}, "  12.345E+03"}, OneRecord{"(-1PE12.4)", {12345.0}, "  0.0123E+06"},
         OneRecord{"(ES12.4)", {12345.0}, "  1.2345E+04"}, OneRecord{"(ES10.2E3)", {-0.5}, "-5.00E-001"},
         OneRecord{"(D12.4)", {123456.0}, "  0.1235D+06"},
         // The scale factor stays in force for later F fields until reset.
         OneRecord{"(1PE12.4,F8.2)", {12345.0, 1.5}, "  1.2345E+04   15.00"},
         OneRecord{"(1P,E12.4,0P,F8.2)", {12345.0, 1.5}, "  1.2345E+04    1.50"}});
}

// The edges of the exponent field: the optional zero only with room for it
// (after the sign), zeros after the point under a negative scale, padded and
// too-wide exponent digits, and a field filled to the last column.
TEST(FieldTest, ExponentFieldEdges) {
  check({OneRecord{"(-2PE12.4)", {12345.0}, "  0.0012E+07"}, OneRecord{"(-4PE12.4)", {12345.0}, "************"},
         OneRecord{"(E6.1)", {1.0}, ".1E+01"}, OneRecord{"(E7.1)", {1.0}, "0.1E+01"},
         OneRecord{"(E14.4E4)", {1.5}, "  0.1500E+0001"}, OneRecord{"(E12.4E1)", {1.0e10}, "************"},
         OneRecord{"(E10.3E1)", {5.0}, "  0.500E+1"}, OneRecord{"(ES10.2)", {-0.0}, " -0.00E+00"},
         OneRecord{"(SP,E11.4)", {1.5}, "+0.1500E+01"}, OneRecord{"(SP,E10.4)", {1.5}, "+.1500E+01"},
         OneRecord{"(E5.1)", {1.0}, "*****"}});
}

// The leading significant digits of a positive finite value, truncated (at
// least 21 of them), and its decimal exponent, from printf: 40 decimals, or
// the whole expansion when the printed tail is all zeros (it may then hold a
// carry from the rounding at the 41st).
void leading_digits(double a, std::string& digits, int& x10) {
  static std::vector<char> buf(1000);
  std::snprintf(buf.data(), buf.size(), "%.40e", a);
  std::string s(buf.data());
  if (s.find_first_not_of('0', 22) == s.find('e')) {
    std::snprintf(buf.data(), buf.size(), "%.800e", a);
    s = buf.data();
  }
  const std::size_t epos = s.find('e');
  digits = s.substr(0, 1) + s.substr(2, epos - 2);
  x10 = std::atoi(s.c_str() + epos + 1);
}

// Ew.dEe under scale 0 (k = 0) or 1 (k = 1) in a wide field, built from the
// truncated digits: nsig of them, one more up when the next is 5 or more.
std::string exponent_by_digits(bool neg, const std::string& lead, int x10, int d, int e, int k) {
  const int nsig = k == 1 ? d + 1 : d;
  std::string digits = lead.substr(0, static_cast<std::size_t>(nsig));
  if (lead[static_cast<std::size_t>(nsig)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
      ++digits[i - 1];
    } else {
      digits[0] = '1';
      ++x10;
    }
  }
  const int expo = x10 + 1 - k;
  std::string t = neg ? "-" : "";
  t += k == 1 ? digits.substr(0, 1) + "." + digits.substr(1) : "0." + digits;
  std::string ed = std::to_string(std::abs(expo));
  t += std::string("E") + (expo < 0 ? "-" : "+") + std::string(static_cast<std::size_t>(e) - ed.size(), '0') + ed;
  return std::string(40 - t.size(), ' ') + t;
}

// Every significant-digit count of both exponent forms against the digits of
// printf, for floats and doubles of every kind: random bit patterns,
// subnormals, random doubles of everyday magnitudes, powers of ten and their
// neighbours, exact halves (short dyadic values, whose expansions end in 5).
// QUELDA_FMT_SWEEP=n runs n random values of each kind instead of the
// default, QUELDA_FMT_SEED=s another random sequence.
TEST(FieldTest, ExponentFormMatchesTheDigitsOfPrintf) {
  std::vector<double> values = {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                                0.5, 1.0, 2.5, 9.5, 99.5, 999.5, 0.95, 0.995, 9.995, 0.125, 0.0625};
  for (int p = -323; p <= 308; ++p) {
    const double t = std::strtod(("1e" + std::to_string(p)).c_str(), nullptr);
    values.insert(values.end(), {t, std::nextafter(t, 0.0), std::nextafter(t, kInf)});
    const float f = std::strtof(("1e" + std::to_string(p)).c_str(), nullptr);
    if (f > 0.0f && f < std::numeric_limits<float>::infinity())
      values.insert(values.end(), {f, std::nextafter(f, 0.0f), std::nextafter(f, std::numeric_limits<float>::infinity())});
  }
  for (int odd = 1; odd < 1024; odd += 2)
    for (int s = -24; s <= 4; ++s) values.push_back(std::ldexp(static_cast<double>(odd), s));
  for (std::uint64_t five = 5; five < 1'000'000'000'000'000'000u; five *= 10) {
    values.push_back(static_cast<double>(five));
    values.push_back(static_cast<double>(five * 3));
  }
  const char* sweep = std::getenv("QUELDA_FMT_SWEEP");
  const long n = sweep ? std::atol(sweep) : 10000;
  const char* seed = std::getenv("QUELDA_FMT_SEED");
  std::uint64_t x = 88172645463325252u + (seed ? std::strtoull(seed, nullptr, 10) : 0u);
  for (long i = 0; i < 3 * n; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    double v = 0.0;
    if (i % 3 == 0) {
      const std::uint64_t bits = i % 24 == 0 ? x & 0x800fffffffffffffu : x;  // every eighth subnormal
      std::memcpy(&v, &bits, sizeof v);
    } else if (i % 3 == 1) {
      const auto bits = static_cast<std::uint32_t>(x >> 32);
      float f = 0.0f;
      std::memcpy(&f, &bits, sizeof f);
      v = f;
    } else {  // the magnitudes of engineering numbers, 1e-30 to 1e30
      v = std::ldexp(static_cast<double>(x >> 11), static_cast<int>(x % 200) - 153);
    }
    if (std::isfinite(v) && v != 0.0) values.push_back(std::fabs(v));
  }
  long failures = 0;
  std::string lead;
  for (std::size_t i = 0; i < values.size() && failures < 20; ++i) {
    const double v = values[i];
    if (v == 0.0) continue;  // zero has no significant digits to compare
    const bool neg = i % 3 == 0;
    int x10 = 0;
    leading_digits(v, lead, x10);
    for (int d = 1; d <= 20; ++d) {
      for (int k = 0; k <= 1; ++k) {
        const std::string got = qio::fmt_e(neg ? -v : v, 40, d, 3, k);
        const std::string want = exponent_by_digits(neg, lead, x10, d, 3, k);
        if (got != want) {
          ADD_FAILURE() << std::hexfloat << v << " d " << d << " k " << k << ": " << got << " != " << want;
          ++failures;
        }
      }
    }
  }
}

// Single fields at the edges of the digit arithmetic: exact halves reached by
// a multiplication, by a division and by the digit after the last kept one,
// rounding up into the next power of ten, more than nine significant digits,
// values whose scaled digits pass one machine word, signed zero, subnormal and
// largest doubles, three-digit exponents and more decimals than a machine
// word holds; each field alone and written in place after a line's text.
struct FieldCase {
  char kind;  // 'E' fmt_e(v, w, d, e, k), 'F' fmt_f(v, w, d)
  double v;
  int w, d, e, k;
  const char* expected;
};

TEST(FieldTest, DigitArithmeticEdges) {
  const double tiny = std::numeric_limits<double>::denorm_min();  // 4.94065645841246544e-324
  const double huge = std::numeric_limits<double>::max();         // 1.79769313486231571e308
  const FieldCase cases[] = {
      {'E', 9999950000.0, 12, 5, 2, 0, " 0.10000E+11"},  // 0.99999|5: a half, up to the next decade
      {'E', 9999949999.0, 12, 5, 2, 0, " 0.99999E+10"},
      {'E', 1.25, 9, 2, 2, 0, " 0.13E+01"},      // 1.25 = 5/4: the half after a multiplication
      {'E', 1250.0, 9, 2, 2, 0, " 0.13E+04"},    // the half after a division by 100
      {'E', 1000.5, 10, 4, 2, 0, "0.1001E+04"},  // 10005 then the last 5 alone decides
      {'E', 1000.4999, 10, 4, 2, 0, "0.1000E+04"},
      {'E', 99999.5, 12, 5, 2, 1, " 9.99995E+04"},
      {'E', 0.000123456789, 25, 14, 2, 0, "     0.12345678900000E-03"},
      {'E', 123456789012345678.0, 25, 14, 2, 0, "     0.12345678901235E+18"},  // 123456789012345680 exactly
      {'E', -0.0, 12, 5, 2, 0, "-0.00000E+00"},
      {'E', tiny, 12, 5, 0, 0, " 0.49407-323"},
      {'E', tiny, 12, 5, 2, 0, "************"},
      {'E', huge, 12, 5, 0, 0, " 0.17977+309"},
      {'E', 1.0e-100, 12, 5, 0, 0, " 0.10000E-99"},
      {'E', 1.0e8, 12, 4, 1, 0, "   0.1000E+9"},
      {'E', 1.0e9, 12, 4, 1, 0, "************"},  // an exponent of 10 in one digit
      {'F', 0.0005, 10, 3, 0, 0, "     0.001"},   // 0.000500000000000000010408...
      {'F', 0.0625, 10, 3, 0, 0, "     0.063"},   // an exact half at the fourth decimal
      {'F', -0.0625, 10, 3, 0, 0, "    -0.063"},
      {'F', 999.9995, 10, 3, 0, 0, "  1000.000"},  // 999.99950000000001...
      {'F', 999.99949, 8, 3, 0, 0, " 999.999"},
      {'F', -0.0, 10, 3, 0, 0, "    -0.000"},
      {'F', -1.0e-30, 10, 3, 0, 0, "    -0.000"},
      {'F', 0x1.fffffffffffffp-65, 25, 19, 0, 0, "    0.0000000000000000001"},  // 0.54 10^-19: up to one unit
      {'F', 0x1p-65, 25, 19, 0, 0, "    0.0000000000000000000"},                // 0.27 10^-19
      {'F', 1.0e17, 30, 3, 0, 0, "        100000000000000000.000"},             // 10^20 scaled: beyond one word
      {'F', 123456789012.5, 30, 10, 0, 0, "       123456789012.5000000000"},
      {'F', 9223372036854775808.0, 25, 0, 0, 0, "     9223372036854775808."},
      // More than 19 decimals: the zero before the point only where there is room.
      {'F', 0.25, 23, 21, 0, 0, "0.250000000000000000000"},
      {'F', 0.25, 22, 21, 0, 0, ".250000000000000000000"},
      {'F', -0.25, 23, 21, 0, 0, "-.250000000000000000000"},
      {'F', -0.25, 22, 21, 0, 0, "**********************"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.v << " " << c.w << "." << c.d);
    EXPECT_EQ(c.kind == 'E' ? qio::fmt_e(c.v, c.w, c.d, c.e, c.k) : qio::fmt_f(c.v, c.w, c.d), c.expected);
    std::string line = "7";
    if (c.kind == 'E')
      qio::fmt_e(line, c.v, c.w, c.d, c.e, c.k);
    else
      qio::fmt_f(line, c.v, c.w, c.d);
    EXPECT_EQ(line, std::string("7") + c.expected);
  }
}

// Integers of every length from 1 to 19 digits, the powers of ten and their
// neighbours among them, with leading zeros (Iw.m), against printf; alone
// and written in place after a line's text.
TEST(FieldTest, IntegersOfEveryLength) {
  std::vector<std::int64_t> values = {0, 9223372036854775807};
  for (std::int64_t p = 1; p <= 1000000000000000000; p *= 10) values.insert(values.end(), {p - 1, p, p + 1, 7 * p + 3});
  std::uint64_t x = 99;
  for (int i = 0; i < 2000; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    values.push_back(static_cast<std::int64_t>(x >> (1 + x % 63)));
  }
  char want[64];
  for (const std::int64_t v : values) {
    for (const std::int64_t s : {v, -v}) {
      std::snprintf(want, sizeof want, "%22lld", static_cast<long long>(s));
      EXPECT_EQ(qio::fmt_i(s, 22), want);
      std::snprintf(want, sizeof want, "%22.12lld", static_cast<long long>(s));
      EXPECT_EQ(qio::fmt_i(s, 22, 12), want);
      std::string line = "9";
      qio::fmt_i(line, s, 22, 12);
      EXPECT_EQ(line, std::string("9") + want);
    }
  }
}

TEST(FieldTest, General) {
  check({OneRecord{"(G12.5)", {123.456}, "  123.46    "}, OneRecord{"(G12.5)", {0.5}, " 0.50000    "},
         OneRecord{"(G12.5)", {123456.0}, " 0.12346E+06"}, OneRecord{"(G12.5)", {0.01}, " 0.10000E-01"},
         // The form follows the value rounded to d digits.
         OneRecord{"(G12.5)", {99999.7}, " 0.10000E+06"}, OneRecord{"(G12.5)", {0.0999999999}, " 0.10000    "},
         OneRecord{"(G10.4)", {0.0f}, "0.0000    "}, OneRecord{"(G10.4)", {0.5f}, "0.5000    "},
         OneRecord{"(G10.4)", {12.345f}, " 12.35    "}, OneRecord{"(G10.4)", {1234.4f}, " 1234.    "},
         OneRecord{"(G10.4)", {12345.0f}, "0.1235E+05"}, OneRecord{"(G10.4)", {-1.0f}, "-1.000    "},
         OneRecord{"(G12.4E3)", {12345.0}, " 0.1235E+005"}, OneRecord{"(G12.4E3)", {1.5}, "  1.500     "},
         // The scale factor acts in the exponent form only.
         OneRecord{"(1PG12.4)", {12345.0}, "  1.2345E+04"}, OneRecord{"(1PG12.4)", {1.5}, "   1.500    "},
         OneRecord{"(G10.3)", {kInf}, "  Infinity"}});
}

TEST(FieldTest, TextsAndPositions) {
  check({OneRecord{"(L3)", {true}, "  T"}, OneRecord{"(L1)", {false}, "F"},
         OneRecord{"(L2)", {qio::Item::logical(7)}, " T"}, OneRecord{"(A5)", {"abc"}, "  abc"},
         OneRecord{"(A2)", {"abc"}, "ab"}, OneRecord{"(A)", {"abc  "}, "abc  "}, OneRecord{"('x',A,'y')", {""}, "xy"},
         OneRecord{"(1X,A)", {"hi"}, " hi"}, OneRecord{"(5X)", {}, ""}, OneRecord{"(A,5X)", {"a"}, "a"},
         OneRecord{"(A,5X,A)", {"a", "b"}, "a     b"}, OneRecord{"(T5,A)", {"x"}, "    x"},
         OneRecord{"(A,T2,A)", {"abcd", "X"}, "aXcd"}, OneRecord{"(A,TL2,A)", {"abcd", "XY"}, "abXY"},
         OneRecord{"(A,TR2,A)", {"ab", "c"}, "ab  c"}, OneRecord{"(I3,T1,A1)", {123, "x"}, "x23"},
         OneRecord{"(A,T10,A)", {"ab"}, "ab"}, OneRecord{"('it''s',1X,\"say \"\"hi\"\"\")", {}, "it's say \"hi\""},
         OneRecord{"(3HA,C,I2)", {5}, "A,C 5"}, OneRecord{"(1X,3I3)", {1, 2, 3}, "   1  2  3"},
         OneRecord{"(2(I2,'/'))", {1, 2}, " 1/ 2/"},
         // Texts after the last item are written up to the next data descriptor or ":".
         OneRecord{"(1X,I2,'after')", {1}, "  1after"}, OneRecord{"(1X,I2,:,'after')", {1}, "  1"},
         OneRecord{"(1X,'A=',I3,' B=',I3)", {1}, " A=  1 B="},
         OneRecord{"(SP,I4,F6.2,SS,I3)", {5, 1.5, 5}, "  +5 +1.50  5"},
         OneRecord{"(1x,i3,f5.1)", {7, 2.25}, "   7  2.3"}, OneRecord{"( 1X , I 3 )", {7}, "   7"},
         OneRecord{"1X,I3", {5}, "   5"},
         OneRecord{"(7X,A5,' ..........',F12.1,1X,A15)",
                   {"LABEL", 1234.56, "kips"},
                   "       LABEL ..........      1234.6            kips"}});
}

// A text item keeps its own copy: items built from temporaries and from
// strings that end before the items are written still give their texts.
TEST(FieldTest, TextItemsOutliveTheStringsTheyWereBuiltFrom) {
  const auto name = [](int i) { return "column number " + std::to_string(i) + " of the page"; };
  qio::Items items{name(1)};
  for (int i = 2; i <= 3; ++i) {
    const std::string local = name(i);
    items.emplace_back(local);
  }
  items.emplace_back(std::string(40, 'x').substr(0, 3));
  EXPECT_EQ(qio::format("(A,'|',A,'|',A,'|',A)", items),
            "column number 1 of the page|column number 2 of the page|column number 3 of the page|xxx");
  const qio::Item copy = items[0];
  items.clear();
  EXPECT_EQ(copy.text(), "column number 1 of the page");
}

struct ManyRecords {
  const char* layout;
  std::vector<qio::Item> items;
  std::vector<std::string> expected;
};

void check_records(const std::vector<ManyRecords>& cases) {
  for (const ManyRecords& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(qio::format_records(c.layout, c.items), c.expected);
  }
}

TEST(RecordsTest, Layouts) {
  check_records({// Reversion to the last top-level group with its repeat count.
                 ManyRecords{"(1X,I3,2(I3,'x'))", {1, 2, 3, 4, 5, 6}, {"   1  2x  3x", "  4x  5x", "  6x"}},
                 ManyRecords{"('a',2(I2),'b',(I3,'c'))", {1, 2, 3, 4, 5}, {"a 1 2b  3c", "  4c", "  5c"}},
                 // No group: the whole layout again (a repeated descriptor is no group).
                 ManyRecords{"(1X,2I3)", {1, 2, 3, 4, 5}, {"   1  2", "   3  4", "   5"}},
                 ManyRecords{"(1X,A,/,/,1X,A)", {"x", "y"}, {" x", "", " y"}},
                 ManyRecords{"(1X,A,/)", {"x"}, {" x", ""}}, ManyRecords{"(/)", {}, {"", ""}},
                 ManyRecords{"(2/)", {}, {"", "", ""}}, ManyRecords{"(1X,A,/,1X,I3)", {"x"}, {" x", ""}},
                 ManyRecords{"(1X,A,/,30(3I3,/))", {"T", 1, 2, 3, 4}, {" T", "  1  2  3", "  4"}},
                 ManyRecords{"(1X,A,/,30(3I3,/))", {"T", 1, 2, 3}, {" T", "  1  2  3", ""}},
                 ManyRecords{"(1X,'no items')", {}, {" no items"}}});
}

// A growing field ("F4.1+") is its plain field where the value fits and does
// not run into a number before it; else the value in as few columns as it
// needs, after a blank where the column before it is not blank.  Each row:
// the layout, the items, the plain descriptor's text and the growing one's.
TEST(FieldTest, GrowingFieldsKeepWhatFitsAndWidenWhatDoesNot) {
  struct Case {
    const char* plain;
    const char* grows;
    std::vector<qio::Item> items;
    const char* before;
    const char* after;
  } const cases[] = {
      {"(A,F4.1,A)", "(A,F4.1+,A)", {"in ", 3.0f, " hr"}, "in  3.0 hr", "in  3.0 hr"},
      {"(A,F4.1,A)", "(A,F4.1+,A)", {"in ", 99.9f, " hr"}, "in 99.9 hr", "in 99.9 hr"},
      {"(A,F4.1,A)", "(A,F4.1+,A)", {"in ", 100.0f, " hr"}, "in **** hr", "in 100.0 hr"},
      {"(A,F4.1,A)", "(A,F4.1+,A)", {"in", 1000.0f, " hr"}, "in**** hr", "in 1000.0 hr"},
      {"(A,F10.2,A)", "(A,F10.2+,A)", {" ....", 35233000.0f, " t"}, " ....********** t", " .... 35233000.00 t"},
      {"(A,F10.2,A)", "(A,F10.2+,A)", {" ....", 1234567.875f, " t"}, " ....1234567.88 t", " ....1234567.88 t"},
      {"(F8.2,F8.2)", "(F8.2,F8.2+)", {419.77f, 800.0f}, "  419.77  800.00", "  419.77  800.00"},
      {"(F8.2,F8.2)", "(F8.2,F8.2+)", {419.77f, 10000.0f}, "  419.7710000.00", "  419.77 10000.00"},
      {"(F4.0,F4.0)", "(F4.0,F4.0+)", {12.0f, 345.0f}, " 12.345.", " 12. 345."},
      {"(I2,I2)", "(I2,I2+)", {10, 12}, "1012", "10 12"},
      {"(A,I1,A)", "(A,I1+,A)", {" of ", 12, " Type(s)"}, " of * Type(s)", " of 12 Type(s)"},
      {"(F6.2,F6.2)", "(F6.2,F6.2+)", {1.0f, -10.5f}, "  1.00-10.50", "  1.00 -10.50"},
      {"(E7.2)", "(E7.2+)", {-1.0e100}, "*******", "-0.10+101"},
      {"(G10.3)", "(G10.3+)", {std::numeric_limits<float>::quiet_NaN()}, "       NaN", "       NaN"},
      {"(F2.1)", "(F2.1+)", {std::numeric_limits<float>::quiet_NaN()}, "**", "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grows);
    EXPECT_EQ(qio::format(c.plain, c.items), c.before);
    EXPECT_EQ(qio::format(c.grows, c.items), c.after);
  }
}

// While an EveryFieldGrows lives, a plain descriptor grows as its growing
// form does, and a single field that overflows is its value after one
// blank; a value that fits, and every field once it has gone, are as ever.
TEST(FieldTest, EveryFieldGrowsWhileItsHolderLives) {
  const std::vector<qio::Item> wide = {" ....", 35233000.0f, " t"}, glued = {419.77f, 10000.0f};
  const auto plain = [&] {
    EXPECT_EQ(qio::format("(A,F10.2,A)", wide), " ....********** t");
    EXPECT_EQ(qio::format("(F8.2,F8.2)", glued), "  419.7710000.00");
    EXPECT_EQ(qio::fmt_f(1.0e10, 10, 2), "**********");
    EXPECT_EQ(qio::fmt_i(123, 2), "**");
  };
  plain();
  {
    const qio::EveryFieldGrows grows;
    EXPECT_EQ(qio::format("(A,F10.2,A)", wide), " .... 35233000.00 t");
    EXPECT_EQ(qio::format("(F8.2,F8.2)", glued), "  419.77 10000.00");
    EXPECT_EQ(qio::format("(A,F10.2,A)", {" ....", 1234567.875f, " t"}), " ....1234567.88 t");
    EXPECT_EQ(qio::format("(I2,I2)", {10, 12}), "10 12");
    EXPECT_EQ(qio::format("(E7.2)", {-1.0e100}), "-0.10+101");
    EXPECT_EQ(qio::fmt_f(1.0e10, 10, 2), " 10000000000.00");
    EXPECT_EQ(qio::fmt_f(-1.0e10, 10, 2), " -10000000000.00");
    EXPECT_EQ(qio::fmt_f(12.5, 10, 2), "     12.50");
    EXPECT_EQ(qio::fmt_f(1234567.875, 10, 2), "1234567.88");  // fills its field: what stands before it decides
    EXPECT_EQ(qio::fmt_i(123, 2), " 123");
    EXPECT_EQ(qio::fmt_i(5, 3, 2), " 05");
    EXPECT_EQ(qio::fmt_e(1.0e100, 7, 2, 0), ".10+101");  // fits, its 0 dropped
    EXPECT_EQ(qio::fmt_e(1.0e100, 6, 2, 0), " 0.10+101");
    EXPECT_EQ(qio::fmt_e(1.0e100, 7, 2), "*******");  // two exponent digits hold no 101 at any width
    EXPECT_EQ(qio::fmt_g(1.0e10, 6, 2), " 0.10E+11");
    {
      const qio::EveryFieldGrows again;  // holders nest
      EXPECT_EQ(qio::fmt_i(123, 2), " 123");
    }
    EXPECT_EQ(qio::fmt_i(123, 2), " 123");
  }
  plain();
}

TEST(FormatTest, FormatGivesTheFirstRecordOnly) {
  EXPECT_EQ(qio::format("(I2,/,I2)", {1, 2}), " 1");
  EXPECT_EQ(qio::format("(I2)", {1, 2}), " 1");
}

TEST(FormatTest, ArraysAppendAsItems) {
  const float v[3] = {1.0f, 2.5f, -3.25f};
  qio::Items items{"Row"};
  qio::append(items, v, 3);
  EXPECT_EQ(qio::format("(A,3F6.2)", items), "Row  1.00  2.50 -3.25");
}

TEST(FormatTest, LongRecordsKeepEveryField) {
  qio::Items items;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    items.emplace_back(i % 10);
    expected += " " + std::to_string(i % 10);
  }
  EXPECT_EQ(qio::format("(2000I2)", items), expected);
}

TEST(FormatTest, SingleFieldFormatters) {
  EXPECT_EQ(qio::fmt_i(5, 3), "  5");
  EXPECT_EQ(qio::fmt_i(-5, 1), "*");
  EXPECT_EQ(qio::fmt_i(7, 5, 3), "  007");
  EXPECT_EQ(qio::fmt_f(2.5, 5, 1), "  2.5");
  EXPECT_EQ(qio::fmt_f(0.05, 4, 1), " 0.1");
  EXPECT_EQ(qio::fmt_e(12345.0, 12, 4), "  0.1235E+05");
  EXPECT_EQ(qio::fmt_e(1.0e100, 12, 4), "************");
  EXPECT_EQ(qio::fmt_e(1.0e100, 12, 4, 0), "  0.1000+101");
  EXPECT_EQ(qio::fmt_e(12345.0, 12, 4, 2, 1), "  1.2345E+04");
  EXPECT_EQ(qio::fmt_g(0.5, 10, 4), "0.5000    ");
  EXPECT_EQ(qio::fmt_a("abc", 5), "  abc");
  EXPECT_EQ(qio::fmt_a("abcdef", 3), "abc");
}

// A field written at the end of a line is the field the formatter returns
// on its own, after the line's text; a width of 0 or less adds nothing.
TEST(FormatTest, SingleFieldsWrittenInPlaceAfterALine) {
  struct Case {
    char kind;  // 'I' fmt_i(v, w, m), 'F' fmt_f(v, w, d), 'E' fmt_e(v, w, d, e, k)
    double v;
    int w, d, e, k;
    const char* field;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      {'I', 42, 5, -1, 0, 0, "   42"},       {'I', -7, 5, 3, 0, 0, " -007"},   {'I', 0, 4, 0, 0, 0, "    "},
      {'I', 1234, 3, -1, 0, 0, "***"},        {'I', 5, 0, -1, 0, 0, ""},         {'I', 5, -2, -1, 0, 0, ""},
      {'F', 1234.5678, 11, 2, 0, 0, "    1234.57"}, {'F', -0.001, 5, 2, 0, 0, "-0.00"}, {'F', 0.5, 3, 0, 0, 0, " 1."},
      {'F', 0.5, 4, 3, 0, 0, ".500"},         {'F', 12345.0, 6, 2, 0, 0, "******"}, {'F', nan, 6, 2, 0, 0, "   NaN"},
      {'F', -kInf, 5, 1, 0, 0, " -Inf"},      {'F', 1.0e30, 40, 2, 0, 0, "      1000000000000000019884624838656.00"},
      {'F', 2.5, 0, 1, 0, 0, ""},
      {'E', 12345.0, 12, 4, 2, 0, "  0.1235E+05"}, {'E', 12345.0, 12, 4, 2, 1, "  1.2345E+04"},
      {'E', 1.0e100, 12, 4, 0, 0, "  0.1000+101"}, {'E', 1.0e100, 12, 4, 2, 0, "************"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.v << " " << c.w << "." << c.d);
    std::string line = " Row";
    std::string alone;
    switch (c.kind) {
      case 'I':
        qio::fmt_i(line, static_cast<std::int64_t>(c.v), c.w, c.d);
        alone = qio::fmt_i(static_cast<std::int64_t>(c.v), c.w, c.d);
        break;
      case 'F':
        qio::fmt_f(line, c.v, c.w, c.d);
        alone = qio::fmt_f(c.v, c.w, c.d);
        break;
      default:
        qio::fmt_e(line, c.v, c.w, c.d, c.e, c.k);
        alone = qio::fmt_e(c.v, c.w, c.d, c.e, c.k);
        break;
    }
    EXPECT_EQ(line, std::string(" Row") + c.field);
    EXPECT_EQ(alone, c.field);
  }
  // Fields one after another, the line's own text between them.
  std::string row = "   ";
  qio::fmt_i(row, 7, 2);
  qio::fmt_f(row, 1000.0f, 11, 2);
  row += "   ";
  qio::fmt_f(row, -12.25, 10, 2);
  EXPECT_EQ(row, "    7    1000.00       -12.25");
  // While every field grows, one that overflows becomes its value after one
  // blank in the line, and the line's text before it stays.
  const qio::EveryFieldGrows grows;
  row = " ab";
  qio::fmt_f(row, 1.0e10, 10, 2);
  qio::fmt_i(row, 123, 2);
  qio::fmt_e(row, 1.0e100, 7, 2);
  EXPECT_EQ(row, " ab 10000000000.00 123*******");
}

struct FreeCase {
  std::vector<qio::Item> items;
  const char* expected;
};

void check_free(const std::vector<FreeCase>& cases) {
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(qio::free_format(c.items), c.expected);
  }
}

TEST(FreeFormatTest, Items) {
  check_free({FreeCase{{}, " "}, FreeCase{{"Hello"}, " Hello"}, FreeCase{{" "}, "  "}, FreeCase{{"a", "b"}, " ab"},
              FreeCase{{" ++> IER = ", 3, " in X"}, "  ++> IER =            3  in X"},
              FreeCase{{1, 2}, "            1           2"}, FreeCase{{-2147483647 - 1}, "  -2147483648"},
              FreeCase{{123456789012345LL}, "  123456789012345"},
              // REAL: six significant digits, F11.d from 0.1 up to below 1e6, else 1PE15.6E2.
              FreeCase{{0.5f}, "    0.500000"}, FreeCase{{-0.5f}, "   -0.500000"}, FreeCase{{0.1f}, "    0.100000"},
              FreeCase{{std::nextafter(0.1f, 0.0f)}, "    0.100000"},  // 0.0999999940... rounds up to 0.1
              FreeCase{{0.0999f}, "    9.990000E-02"}, FreeCase{{123456.4f}, "     123456."},
              FreeCase{{999999.6f}, "    9.999996E+05"},  // 999999.625 rounds to 1e6 at six digits
              FreeCase{{1.0e6f}, "    1.000000E+06"}, FreeCase{{1.0e-5f}, "    1.000000E-05"},
              FreeCase{{-1.5e7f}, "   -1.500000E+07"}, FreeCase{{0.0f}, "    0.000000"},
              FreeCase{{std::numeric_limits<float>::infinity()}, "        Infinity"},
              FreeCase{{"a", 1.5f, "b"}, " a    1.50000 b"}, FreeCase{{1.5f, 2}, "     1.50000           2"},
              FreeCase{{true, false}, "  T F"}, FreeCase{{"x", true, "y"}, " x T y"},
              // DOUBLE: fifteen significant digits, F24.d from 0.1 up to below 1e15, else 1PE24.15E3.
              FreeCase{{2.5}, "         2.50000000000000"}, FreeCase{{0.1}, "        0.100000000000000"},
              FreeCase{{1.0e15}, "   1.000000000000000E+015"}, FreeCase{{0.0}, "        0.000000000000000"}});
}

// A layout is parsed once and kept under its text: a layout in a buffer that
// is then changed in place, one character at a time, is written by the new
// text each time, and the same text elsewhere gives the same record.
TEST(FormatTest, ALayoutIsKeptByItsTextNotWhereItLies) {
  std::string layout = "(I5,F7.2)";
  EXPECT_EQ(qio::format(layout, {42, 1.5f}), "   42   1.50");
  const struct {
    std::size_t at;
    char c;
    const char* expected;
  } changes[] = {{2, '6', "    42   1.50"},
                 {5, '8', "    42    1.50"},
                 {7, '3', "    42   1.500"},
                 {4, 'E', "    42.150E+01"},
                 {2, '2', "42.150E+01"}};
  for (const auto& ch : changes) {
    layout[ch.at] = ch.c;
    SCOPED_TRACE(layout);
    EXPECT_EQ(qio::format(layout, {42, 1.5f}), ch.expected);
    const std::string copy = layout;
    EXPECT_EQ(qio::format(copy, {42, 1.5f}), ch.expected);
  }
  // A prefix of a kept layout is a layout of its own.
  EXPECT_EQ(qio::format(std::string_view("(I5)(I9)").substr(0, 4), {7}), "    7");
}

using WriterTest = qtest::ConsoleTest;

TEST_F(WriterTest, FwriteAndLwriteWriteRecordsOnTheUnit) {
  qio::fwrite(6, "(1X,A,/,I3)", {"head", 7});
  qio::lwrite(6, {"Done", 2});
  EXPECT_EQ(screen(), " head\n  7\n Done           2\n");
  ASSERT_EQ(qio::open_unit(1, "OUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  qio::fwrite(1, "(A,/)", {"x"});
  qio::close_unit(1);
  EXPECT_EQ(qtest::slurp("OUT.qrpt"), "x\r\n\r\n");
}

TEST_F(WriterTest, WrongItemsAndBadLayoutsAreInternalErrors) {
  EXPECT_EQ(stop_status([] { qio::format("(F8.2)", {5}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(G8.2)", {5}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(I5)", {1.5f}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(I5)", {true}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(A)", {3}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(L2)", {1}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(I5", {1}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(Q5)", {1}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(F8)", {1.0}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("('abc'", {}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(A4+)", {"x"}); }), qio::kExitError);  // only numbers grow
  // Items left over with no data descriptor would loop for ever.
  EXPECT_EQ(stop_status([] { qio::format_records("('abc')", {5}); }), qio::kExitError);
  EXPECT_NE(errors().find(" +=> Internal error: "), std::string::npos);
  EXPECT_EQ(stop_status([] { qio::format("(1X,I3)", {5}); }), -1);
  // A layout that does not parse is refused on every use (none is kept).
  for (int i = 0; i < 2; ++i) EXPECT_EQ(stop_status([] { qio::format("(I5,Q)", {1}); }), qio::kExitError);
}

}  // namespace
