// The scanning steps the two layout parsers share: the number with blanks
// inside, the sign before it, the bound, and where each leaves the index;
// then the same steps seen through the record writer and the field reader.
#include "sysutl/layout_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/console_fixture.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/stop.h"

namespace {

namespace ls = qio::layout_scan;

// A fault the scan hands to its caller, caught with its reason and column.
struct Fault : std::runtime_error {
  Fault(std::string_view why, std::size_t at) : std::runtime_error(std::string(why)), at(at) {}
  std::size_t at;
};

struct Scan {
  std::string_view s;
  std::size_t i = 0;
  auto failer() {
    return [this](std::string_view why) { throw Fault(why, i); };
  }
};

struct NumberRow {
  std::string_view layout;
  std::size_t from;
  int value;
  std::size_t after;  // where the index is left
};

TEST(LayoutScan, UnsignedNumberSkipsBlanksBeforeAndInside) {
  const NumberRow rows[] = {
      {"12X", 0, 12, 2},
      {"  7", 0, 7, 3},
      {"1 0X", 0, 10, 3},
      {"1\t0 5,", 0, 105, 5},
      {"(3I4)", 1, 3, 2},
      {"I4", 1, 4, 2},
      {"X", 0, -1, 0},
      {"  X", 0, -1, 2},
      {"", 0, -1, 0},
      {"   ", 0, -1, 3},
      {"-3", 0, -1, 0},
      {"0", 0, 0, 1},
      {"100000000", 0, 100000000, 9},
  };
  for (const NumberRow& r : rows) {
    Scan sc{r.layout, r.from};
    EXPECT_EQ(ls::unsigned_number(sc.s, sc.i, sc.failer()), r.value) << '"' << r.layout << '"';
    EXPECT_EQ(sc.i, r.after) << '"' << r.layout << '"';
  }
}

TEST(LayoutScan, ANumberPastTheBoundFailsAtItsLastDigit) {
  for (std::string_view s : {"100000001", "1 000 000 000X", "99999999999999999999"}) {
    Scan sc{s};
    try {
      ls::unsigned_number(sc.s, sc.i, sc.failer());
      ADD_FAILURE() << '"' << s << "\" read without a fault";
    } catch (const Fault& f) {
      EXPECT_STREQ(f.what(), "number too large") << '"' << s << '"';
      // At the digit that took the number past the bound, blanks counted.
      EXPECT_EQ(f.at, s == "1 000 000 000X" ? 12u : 8u) << '"' << s << '"';
    }
  }
}

struct LeadRow {
  std::string_view layout;
  int sign;
  bool is_signed;
  int value;
  std::size_t after;
};

TEST(LayoutScan, LeadingNumberTakesAnOptionalSign) {
  const LeadRow rows[] = {
      {"-2PF8.2", -1, true, 2, 2}, {"+1P", 1, true, 1, 2},    {" - 3P", -1, true, 3, 4},
      {"2PE12.4", 1, false, 2, 1}, {"F8.2", 1, false, -1, 0}, {"-P", -1, true, -1, 1},
      {"+X", 1, true, -1, 1},      {" 4X", 1, false, 4, 2},   {"", 1, false, -1, 0},
  };
  for (const LeadRow& r : rows) {
    Scan sc{r.layout};
    const ls::LeadingNumber n = ls::leading_number(sc.s, sc.i, sc.failer());
    EXPECT_EQ(n.sign, r.sign) << '"' << r.layout << '"';
    EXPECT_EQ(n.is_signed, r.is_signed) << '"' << r.layout << '"';
    EXPECT_EQ(n.value, r.value) << '"' << r.layout << '"';
    EXPECT_EQ(sc.i, r.after) << '"' << r.layout << '"';
  }
}

// The two parsers read a signed scale factor, blanks inside numbers and the
// bound alike.
using LayoutParsersTest = qtest::ConsoleTest;

TEST_F(LayoutParsersTest, WriterAndReaderReadSignAndNumberAlike) {
  // -1P scales a written F field by a tenth; +1P scales a read one.
  EXPECT_EQ(qio::format("(-1PF8.3)", {12.5}), "   1.250");
  EXPECT_EQ(qio::format("(+1PF8.2)", {12.5}), "  125.00");
  EXPECT_EQ(qio::format("(1 0X,I 3)", {7}), std::string(12, ' ') + "7");
  const auto f = qio::parse_read_layout("(-2P,1 2X,F6.1, + 1P)");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].kind, 'P');
  EXPECT_EQ(f[0].decimals, -2);
  EXPECT_EQ(f[1].kind, 'X');
  EXPECT_EQ(f[1].width, 12);
  EXPECT_EQ(f[2].kind, 'F');
  EXPECT_EQ(f[3].kind, 'P');
  EXPECT_EQ(f[3].decimals, 1);
  qio::FixedReader r("  12.5", "(+1PF6.2)");
  float v = 0.0f;
  ASSERT_TRUE(r.next_real(v));
  EXPECT_FLOAT_EQ(v, 1.25f);
}

TEST_F(LayoutParsersTest, ANumberPastTheBoundOrASignWithoutAScaleIsAFault) {
  EXPECT_EQ(stop_status([] { qio::format("(1000000000X,I3)", {1}); }), qio::kExitError);
  EXPECT_NE(errors().find("number too large"), std::string::npos) << errors();
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(1000000000X,I3)"); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(-F8.2)", {1.0}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::format("(-2I3)", {1}); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(-F8.2)"); }), qio::kExitError);
  EXPECT_EQ(stop_status([] { qio::parse_read_layout("(-2I3)"); }), qio::kExitError);
}

}  // namespace
