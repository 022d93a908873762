// The bundled example (built by the editor from its answer stream) with its
// wind or current force coefficients taken from the user's tables: the
// coefficient table of page 10 (saved in "LOWDAT") and the coefficient file
// "CRNTCOFS.txt".

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// A current coefficient file round the circle without its closing row (0 to
// 345 degrees every 15: Cx 0.8 cos, Cy 0.8 sin, Cz 0.08 sin 2a), under the
// example's head-on current of 2 knots alone, its Cx at 0 set from -5 to +5:
// a head-on current load that pushes, vanishes or turns.  The platform sits
// on the table's seam, and a yaw of a hair either way read the rows of 345
// extrapolated to 360, a load that jumped there: every run stopped, "The
// equilibrium position search failed ... no cause is identified".  Each now
// ends normally, and the mean offset moves from that of Cx 0 by the load
// 0.5 rho Cx A V^2 (A the head-on current area, 1,500 m2) over the tendons'
// surge stiffness sum(T / L) (the hand model of example_runs.h, 27.7 t/m):
// to 1 % for a Cx of 1 either way (3.0 m; the run's 2.99 m), and to 3 % for
// a Cx of 5 (15.0 m; the run's 14.70 m), where the platform's set-down
// raises the tendons' tensions and stiffens them.  The platform keeps its
// heading and its line.
TEST_F(UserCoefficients, AHeadOnCurrentOfAFileWithoutItsClosingRowIsHeldByTheTendons) {
  auto current_alone = [this](double cx0) {
    return [this, cx0](TPCM& t) {
      t.LWIND = 0;
      t.LRANDM = 0;
      t.LSWELL = 0;
      t.LCBARG() = 2 * 273;  // CRNTCOFS.txt
      std::string text = "24\n";
      for (int i = 0; i < 24; ++i) {
        const double a = 15.0 * i, r = a * M_PI / 180.0;
        char b[96];
        std::snprintf(b, sizeof b, "%.1f %.6f %.6f %.6f\n", a, i == 0 ? cx0 : 0.8 * std::cos(r), 0.8 * std::sin(r),
                      0.08 * std::sin(2 * r));
        text += b;
      }
      std::ofstream(dir / "CRNTCOFS.txt", std::ios::binary) << text;
    };
  };
  ASSERT_EQ(run("crntcofs-cx-0", current_alone(0.0)), 0) << err;
  const double x0 = full_environment("X Displacement (m.)");
  app_test::load_case_words(built().example);
  const TPCM& t = tpcm();
  const double v = t.CURSPD * 1852.0 / 3600.0;                                // m/s
  const double per_cx = 0.5 * t.DWATR * v * v * t.XCURAR() / 9806.65;         // t per unit Cx
  const double k = app_test::tendon_surge_stiffness(t);
  for (const double cx : {-5.0, -1.0, 1.0, 5.0}) {
    SCOPED_TRACE(cx);
    ASSERT_EQ(run("crntcofs-cx-" + std::to_string(cx), current_alone(cx)), 0) << err;
    const double moved = full_environment("X Displacement (m.)") - x0, hand = cx * per_cx / k;
    EXPECT_NEAR(moved, hand, (std::fabs(cx) > 1.0 ? 0.03 : 0.01) * std::fabs(hand));
    EXPECT_NEAR(full_environment("Y Displacement (m.)"), 0.0, 0.005);
    EXPECT_NEAR(full_environment("Yaw  Displacement  (deg)"), 0.0, 0.005);
  }
}

}  // namespace user_coefficients_test
