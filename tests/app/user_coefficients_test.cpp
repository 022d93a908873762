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
#include "support/crlf.h"

namespace user_coefficients_test {

namespace fs = std::filesystem;

class UserCoefficients : public app_test::ExampleRunTest {
 protected:
  // The example's head-on current alone, its coefficients read from a
  // CRNTCOFS.txt (written in `dir`) of ROWS rows every 15 degrees from 0: Cx
  // 0.8 cos, Cy 0.8 sin, Cmz 0.08 sin 2a, but Cx CX0 at 0 degrees.
  void current_alone(TPCM& t, double cx0, int rows) const {
    t.LWIND = 0;
    t.LRANDM = 0;
    t.LSWELL = 0;
    t.LCBARG() = 2 * 273;  // CRNTCOFS.txt
    std::string text = std::to_string(rows) + "\n";
    for (int i = 0; i < rows; ++i) {
      const double a = 15.0 * i, r = a * M_PI / 180.0;
      char b[96];
      std::snprintf(b, sizeof b, "%.1f %.6f %.6f %.6f\n", a, i == 0 ? cx0 : 0.8 * std::cos(r), 0.8 * std::sin(r),
                    0.08 * std::sin(2 * r));
      text += b;
    }
    std::ofstream(dir / "CRNTCOFS.txt", std::ios::binary) << text;
  }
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
  auto head_on = [this](double cx0) {
    return [this, cx0](TPCM& t) {
      current_alone(t, cx0, 24);
    };
  };
  ASSERT_EQ(run("crntcofs-cx-0", head_on(0.0)), 0) << err;
  const double x0 = full_environment("X Displacement (m.)");
  app_test::load_case_words(built().example);
  const TPCM& t = tpcm();
  const double v = t.CURSPD * 1852.0 / 3600.0;                                // m/s
  const double per_cx = 0.5 * t.DWATR * v * v * t.XCURAR() / 9806.65;         // t per unit Cx
  const double k = app_test::tendon_surge_stiffness(t);
  for (const double cx : {-5.0, -1.0, 1.0, 5.0}) {
    SCOPED_TRACE(cx);
    ASSERT_EQ(run("crntcofs-cx-" + std::to_string(cx), head_on(cx)), 0) << err;
    const double moved = full_environment("X Displacement (m.)") - x0, hand = cx * per_cx / k;
    EXPECT_NEAR(moved, hand, (std::fabs(cx) > 1.0 ? 0.03 : 0.01) * std::fabs(hand));
    EXPECT_NEAR(full_environment("Y Displacement (m.)"), 0.0, 0.005);
    EXPECT_NEAR(full_environment("Yaw  Displacement  (deg)"), 0.0, 0.005);
  }
}

}  // namespace user_coefficients_test

namespace user_coefficients_test {

// A wind table of page 10 that stops at 150 degrees (Cx -0.8 cos every 30
// degrees, Cy and Cz 0), under the example's wind alone, which meets the
// platform at 180 degrees: the run reads it, extrapolating the rows of 120
// and 150 (it was refused), with a warning naming the row and the item.
// Independent truth: the same table with a row of 180 holding the value
// extrapolated by hand, 2 x 0.6928 - 0.4 = 0.9856, moves the platform alike,
// and the offset stands to the one under the table's own Cx of 0.8 at 180 as
// 0.9856 to 0.8 (the tendons' stiffness is linear to 0.5 % there).
TEST_F(UserCoefficients, AWindTableShortOf180ReadsItsEndRowsExtrapolated) {
  auto wind_alone = [this](int rows, float last_cx) {
    return [this, rows, last_cx](TPCM& t) {
      t.LCURNT = 0;
      t.LRANDM = 0;
      t.LSWELL = 0;
      t.LWBARG() = 273;
      LOWCOF& c = lowcof();
      c.NUWNPT = rows;
      for (int j = 0; j < rows; ++j) {
        c.UWNANG[j] = 30.0f * static_cast<float>(j);
        c.UWNCX[j] = static_cast<float>(-0.8 * std::cos(30.0 * j * M_PI / 180.0));
      }
      if (last_cx != 0.0f) c.UWNCX[rows - 1] = last_cx;
      write_lowdat(dir);
    };
  };
  ASSERT_EQ(run("lowdat-to-150", wind_alone(6, 0.0f)), 0) << err;
  EXPECT_NE(err.find("\n ++> Warning: The user-specified wind force coefficients (LOWDAT):\n"
                     "     the last row, row 6, is at 150 degrees, not 180;\n"
                     "     the analysis extrapolates rows 5 and 6 beyond it.\n"
                     "     Wind force coefficients: page 10 item 5.\n"),
            std::string::npos)
      << err;
  const double short_table = full_environment("X Displacement (m.)");
  ASSERT_EQ(run("lowdat-to-180-by-hand", wind_alone(7, 2.0f * 0.69282f - 0.4f)), 0) << err;
  EXPECT_EQ(err.find("LOWDAT"), std::string::npos) << err;
  EXPECT_NEAR(short_table, full_environment("X Displacement (m.)"), 0.011);
  ASSERT_EQ(run("lowdat-to-180", wind_alone(7, 0.0f)), 0) << err;
  const double whole = full_environment("X Displacement (m.)");
  EXPECT_NEAR(short_table / whole, 0.98564 / 0.8, 0.005 * 0.98564 / 0.8) << short_table << " " << whole;
}

// A current file whose rows of 0 and 360 degrees, one direction, disagree (0
// to 360 every 15: Cx 0.8 cos but 5 or -5 at 0) under the example's head-on
// current alone: the load jumps at the heading the platform sets out from, a
// load no position balances (from a Cx of 5 either way the search stops;
// rows that agree run, AHeadOnCurrentOfAFileWithoutItsClosingRowIs...).
// The finding names the file, the rows and the coefficients (it said "no
// cause is identified").
TEST_F(UserCoefficients, RowsOfOneDirectionThatDisagreeAreNamedWhenTheSearchFails) {
  for (const double cx0 : {5.0, -5.0}) {
    SCOPED_TRACE(cx0);
    auto edit = [this, cx0](TPCM& t) {
      current_alone(t, cx0, 25);
    };
    EXPECT_EQ(run("crntcofs-0-360-" + std::to_string(cx0), edit), 1);
    // The finding's words, its lines joined.
    std::string words = err;
    for (std::size_t at = words.find("\n     "); at != std::string::npos; at = words.find("\n     "))
      words.replace(at, 6, " ");
    EXPECT_NE(words.find(" ++> FATAL error: The equilibrium position search failed (Null Determinant): the "
                         "current load jumps where the platform heads: rows 1 and 25 of CRNTCOFS.txt, at 0 and 360 "
                         "degrees, one direction, give a Cx of " +
                         std::string(cx0 > 0 ? "5" : "-5") +
                         " and 0.8, and no position balances a load that jumps there. The rows of one direction "
                         "must agree. No one can answer in an unattended run; the run stops.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("no cause"), std::string::npos) << err;
  }
}

// A current file whose rows of 0 and 360 degrees disagree in their yaw
// moment alone (Cz 0.05 at 0, 0.15 at 360; Cx 0.8 cos, Cy 0.8 sin, Cz 0.08
// sin 2a between), under the example's head-on current alone: the moment
// jumps where the platform heads across the current.  The run says so as it
// reads the file, on standard error and in its transcript, naming the file,
// the rows and the values, and goes on.
TEST_F(UserCoefficients, RowsOfOneDirectionThatDisagreeAreWarnedOfAsTheFileIsRead) {
  const std::string warning =
      " ++> Warning: Rows 1 and 25 of CRNTCOFS.txt, at 0 and 360 degrees,\n"
      "     are one direction but give a Cz of 0.05 and 0.15:\n"
      "     the load jumps where the platform heads across it;\n"
      "     the rows of one direction must agree.\n";
  auto edit = [this](TPCM& t) {
    current_alone(t, 0.8, 25);
    std::string text = "25\n";
    for (int i = 0; i < 25; ++i) {
      const double a = 15.0 * i, r = a * M_PI / 180.0;
      char b[96];
      std::snprintf(b, sizeof b, "%.1f %.6f %.6f %.6f\n", a, 0.8 * std::cos(r), 0.8 * std::sin(r),
                    i == 0 ? 0.05 : i == 24 ? 0.15 : 0.08 * std::sin(2 * r));
      text += b;
    }
    std::ofstream(dir / "CRNTCOFS.txt", std::ios::binary) << text;
  };
  EXPECT_EQ(run("crntcofs-cz-0-360", edit), 0) << err;
  EXPECT_NE(err.find(warning), std::string::npos) << err;
  EXPECT_NE(qtest::slurp(dir / "Diagnostics.qrpt").find(qtest::crlf(warning)), std::string::npos);
}

// A wind table of page 10 whose Cy at 180 degrees is not 0 (Cx -0.8 cos and
// Cy -0.8 sin every 15 degrees, but a Cy of 2 at 180), under the example's
// wind alone, from astern: the analysis mirrors the table, so that the side
// force turns from 2 to -2 across the stern, and the search fails.  The
// finding names the row, the item and the rule (it said "no cause is
// identified").
TEST_F(UserCoefficients, ASideForceThatTurnsAcrossTheSternIsNamedWhenTheSearchFails) {
  auto edit = [this](TPCM& t) {
    t.LCURNT = 0;
    t.LRANDM = 0;
    t.LSWELL = 0;
    t.LWBARG() = 273;
    LOWCOF& c = lowcof();
    c.NUWNPT = 13;
    for (int j = 0; j < 13; ++j) {
      const double r = 15.0 * j * M_PI / 180.0;
      c.UWNANG[j] = 15.0f * static_cast<float>(j);
      c.UWNCX[j] = static_cast<float>(-0.8 * std::cos(r));
      c.UWNCY[j] = j == 12 ? 2.0f : static_cast<float>(-0.8 * std::sin(r));
    }
    write_lowdat(dir);
  };
  EXPECT_EQ(run("lowdat-cy-at-180", edit), 1);
  EXPECT_NE(err.find("the wind load jumps where the platform heads: row 13 of the coefficient\n"
                     "     table (LOWDAT) on page 10 item 5, at 180 degrees, gives a Cy of 2, which\n"
                     "     the table's mirror image turns to -2 on the other side, and no position\n"
                     "     balances a load that jumps there. The Cy and Cz of the rows at 0 and\n"
                     "     180 degrees must be 0."),
            std::string::npos)
      << err;
}

}  // namespace user_coefficients_test
