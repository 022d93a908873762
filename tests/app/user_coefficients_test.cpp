// The bundled example (built by the editor from its answer stream) with its
// wind or current force coefficients taken from the user's tables: the
// coefficient table of page 10 (saved in "LOWDAT").

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/case_words.h"
#include "app/example_runs.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace user_coefficients_test {

namespace fs = std::filesystem;

class UserCoefficients : public app_test::ExampleRunTest {
 protected:
  // The coefficient table record as the editor saves it in "LOWDAT" beside
  // the case: its 680 words, big-endian.
  static void write_lowdat(const fs::path& dir) {
    const LOWCOF& c = lowcof();
    std::string bytes;
    for (int k = 1; k <= LOWCOF::kWords; ++k) {
      const auto u = static_cast<std::uint32_t>(c.word(k));
      for (int b = 3; b >= 0; --b) bytes.push_back(static_cast<char>((u >> (8 * b)) & 0xffu));
    }
    std::ofstream(dir / "LOWDAT", std::ios::binary) << bytes;
  }
  // The first (global) value of the row of section IIb of MEANOUT.qrpt that
  // starts with `row` ("X Displacement (m.)").
  double full_environment(const std::string& row) const {
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    const std::size_t iib = meanout.find("IIb.  Full-Environment Equilibrium Summary");
    const std::size_t at = meanout.find(row, iib);
    if (iib == std::string::npos || at == std::string::npos) return NAN;
    return std::strtod(meanout.c_str() + at + row.size(), nullptr);
  }
};

// The wind table of page 10 as its editor opens it, two rows at 0 degrees
// with coefficients of 0: the run refuses it before the analysis, naming the
// row, the rule and the page item (it stopped on "-nan t across", naming
// pages 2, 13 and 14).  The rows 0 and 180 with the same coefficients run.
TEST_F(UserCoefficients, TheWindTableOfPage10KeepsItsRuleOrTheRunStopsBeforeTheAnalysis) {
  auto wind_table = [this](float last) {
    return [this, last](TPCM& t) {
      t.LWBARG() = 273;  // Cx, Cy and Cz from the table
      LOWCOF& c = lowcof();
      c.NUWNPT = 2;
      c.UWNANG[1] = last;
      write_lowdat(dir);
    };
  };
  EXPECT_EQ(run("lowdat-two-rows-at-0", wind_table(0.0f)), 1);
  EXPECT_EQ(err,
            " ++> Fatal Warning: The user-specified wind force coefficients (LOWDAT):\n"
            "     row 2 is at 0 degrees, not above row 1;\n"
            "     the angles must rise from 0 in row 1 to 180 degrees in the last row.\n"
            "     Wind force coefficients: page 10 item 5.\n"
            " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n");
  EXPECT_FALSE(fs::exists(dir / "MEANOUT.qrpt"));
  // Coefficients of 0 make no wind load: the mean offset is that of the
  // example without its wind.
  EXPECT_EQ(run("lowdat-0-and-180", wind_table(180.0f)), 0) << err;
  const double x = full_environment("X Displacement (m.)");
  ASSERT_EQ(run("no-wind", [](TPCM& t) { t.LWIND = 0; }), 0) << err;
  EXPECT_EQ(x, full_environment("X Displacement (m.)"));
  EXPECT_TRUE(std::isfinite(x));
}

}  // namespace user_coefficients_test
