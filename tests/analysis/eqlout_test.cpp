/*
 * Checks the equilibrium summary that EQLOUT prints and the tendon sums it leaves in pascom(),
 * using a symmetric spread of four lines whose results have closed forms. The fixture builds the
 * spread, binds an environment of no force and no moment, and holds the line geometry arrays
 * passed to EQLOUT. Some tests read single rows back from the captured screen by label and compare
 * their numbers. The golden tests rebuild the whole page line by line and compare it as one
 * string, taking only the slope values from the page itself.
 */
#include "analysis/eqlout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/eqfind.h"
#include "analysis/mean_lines.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "mooring_fixture.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"

namespace {

// With this bound as both the environment moment and the yaw moment, the Environment row of the
// yaw slopes must read 0 and the Total row must equal the Mooring row.
float no_moment(float) { return 0.0f; }
void no_force(float& fx, float& fy, float) { fx = fy = 0.0f; }

// Shares one four-line spread between the tests. A test may alter ranc, the line tables or LINEID
// before it calls EQLOUT, because SetUp fills them again for the next one.
class EqloutTest : public mt::MooringTest {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp and spread(), and used again below for ranc, so that the line
    // geometry and the arguments given to EQLOUT describe the same 400 separation.
    s0 = 400;
    MooringTest::SetUp();
    reset_line_loads();
    reset_eqlout_flags();
    reset_menset_flags();
    spread();
    TPCM& t = tpcm();
    t.SIMTYP = 1;
    t.IUNIT = 6;
    // The labels asserted below, in k.lbs and ft, belong to NUNTS 0.
    t.NUNTS = 0;
    // Weight that reappears as the anchor tension of a vertical line: with a top tension of 0 the
    // row shows |0 - 30| = 30.
    LINCOM.TOTWT[0] = 30.0f;
    // Both bindings are global and outlive the test, so the previous ones are kept here and put
    // back in TearDown.
    old_env_ = eqenv::bind({&no_force, &no_moment, nullptr});
    old_yaw_ = linestatics::bind_yaw_moment(&no_moment);
    for (int l = 0; l < 4; ++l) {
      // At a separation of s0 a line carries the horizontal tension H0, which the golden rows show
      // as 50.00. The angles 0, 90, 180 and 270 are in degrees and come back unchanged in the Plan
      // column.
      ranc[l] = static_cast<float>(s0);
      ang[l] = static_cast<float>(90 * l);
    }
  }
  void TearDown() override {
    eqenv::bind(old_env_);
    linestatics::bind_yaw_moment(old_yaw_);
    MooringTest::TearDown();
  }
  void page(int ieqtyp, int eqfail, int lprint, int getnode = 0) {
    EQLOUT(ranc, zanc, ang, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, ieqtyp, eqfail, getnode, lprint);
  }
  // The numbers of the page line that starts with LABEL (after column 4).
  std::vector<double> numbers(const std::string& label) {
    std::istringstream in(screen());
    std::string line;
    while (std::getline(in, line)) {
      // The label must start exactly at column 5, and the first match wins. The two blanks in "X
      // (" are what separate the slope row from "X Mooring Force (", which comes earlier on the
      // page.
      if (line.size() > 4 && line.compare(4, label.size(), label) == 0) {
        // Values begin at column 34. Rows with two columns start at 48, and the stream skips the
        // blanks between, so the length of the result tells how many columns were printed.
        std::istringstream v(line.substr(33));
        std::vector<double> out;
        double x;
        while (v >> x) out.push_back(x);
        return out;
      }
    }
    // A missing row fails the test and shows the page, but the test goes on with an empty vector.
    // That is why callers assert the size before indexing several columns.
    ADD_FAILURE() << "no line " << label << "\n" << screen();
    return {};
  }
  float ranc[4], zanc[4] = {}, ang[4];
  eqenv::Environment old_env_{};
  linestatics::YawMoment old_yaw_ = nullptr;
};

TEST_F(EqloutTest, SlopesOfTheFourLineSpread) {
  page(2, 0, 1);
  // X: 2k along the pull plus 2 H0/s0 from the lines across it.
  const auto x = numbers("X  (");
  ASSERT_EQ(x.size(), 3u);
  // The same value is expected in all three systems because four lines at right angles are equally
  // stiff in each plan direction. With k = 10, H0 = 50 and s0 = 400 it is 20 + 0.25 = 20.25, and
  // the tolerance covers printing to two decimals.
  for (double v : x) EXPECT_NEAR(v, 2 * k + 2 * H0 / s0, 0.01);
  // Mz per degree: the moment of the fairleads turned by 0.05 rad.
  auto moment = [&](double psi) {
    double m = 0;
    for (int l = 0; l < 4; ++l) {
      const double th = l * mt::kPi / 2;
      const double fx = a * std::cos(th + psi), fy = a * std::sin(th + psi);
      const double ax = (a + s0) * std::cos(th), ay = (a + s0) * std::sin(th);
      const double s = std::hypot(ax - fx, ay - fy);
      m += (fx * (ay - fy) - fy * (ax - fx)) * H(s) / s;
    }
    return m;
  };
  // The factor 20 is 1/0.05, turning the difference into a slope per radian. The turn stretches
  // each line to about 400.055, where H is about 50.55 and the restoring moment about -444.6. That
  // gives 8892 per radian, or 155.19 per degree, positive because the spread resists the turn.
  const double expect = 20 * (moment(0) - moment(0.05)) / 57.2957764;
  EXPECT_NEAR(expect, 155.19, 0.01);
  const auto mz = numbers("Mz (ft-kp/deg; Mooring)");
  ASSERT_EQ(mz.size(), 1u);
  EXPECT_NEAR(mz[0], expect, 0.02);
  EXPECT_NEAR(numbers("Mz (ft-kp/deg; Environment)")[0], 0.0, 1e-9);
  // Zero displacement: G = pi, the offset angles read 0.
  const auto ang = numbers("Plan View Offset Angle (deg)");
  ASSERT_EQ(ang.size(), 3u);
  for (double v : ang) EXPECT_EQ(v, 0.0);
  // Heading 0 less G is -180, which lies on the excluded end of the range and is therefore wrapped
  // to +180.
  EXPECT_NEAR(numbers("Vessel Orientation (deg)")[2], 180.0, 1e-9);
}

// Shows that the sums do not depend on printing: the screen stays empty while pascom() is filled.
TEST_F(EqloutTest, NoPrintFillsTheLineStatesAndSums) {
  // A vertical line, and a line whose seabed friction exceeds its anchor
  // tension.
  ranc[3] = 0.05f;
  for (int r = 0; r < 90; ++r) LINCOM.FFRICT[0][1][r] = 1000.0f;
  tpcm().RFLD[0][2] = 30.0f;
  for (int r = 0; r < 20; ++r) LINCOM.TOPANG[0][1][r] = 0.1f;  // top angle 0.1 rad
  page(1, 0, 0);
  EXPECT_EQ(screen(), "");
  const PascomRecord& p = pascom();
  // Three lines at H0 with the top tension H0, one vertical with T 0.
  EXPECT_NEAR(p.NET_TNDN_FRC, 3 * H0 * std::sin(0.1), 1e-4);
  // The first sum is 3 x 50 x sin(0.1) = 14.975, and this one is 30 times that, 449.25. The large
  // friction enters neither, since both use the tension at the top.
  EXPECT_NEAR(p.TEND_F_RZ, 3 * 30.0 * H0 * std::sin(0.1), 1e-2);
}

// The values 7 and 8 are markers. They must survive this call, which neither adds to the sums nor
// clears them, unlike the call with type 1 in the test above.
TEST_F(EqloutTest, PageBeforeAStillWaterSearchKeepsTheSums) {
  pascom().NET_TNDN_FRC = 7.0f;
  pascom().TEND_F_RZ = 8.0f;
  page(0, 1, 0);
  EXPECT_EQ(pascom().NET_TNDN_FRC, 7.0f);
  EXPECT_EQ(pascom().TEND_F_RZ, 8.0f);
}

}  // namespace

namespace {

// Text placed from column COL (1-based) after BASE.
std::string text_at_col(std::string base, int col, const std::string& text) {
  // Pads with blanks up to the column, but also cuts a base that is already longer. Nested calls
  // therefore need the label to end before the column where the numbers start.
  base.resize(static_cast<std::size_t>(col - 1), ' ');
  return base + text;
}
// Formats a number right-justified in a field of width w with d decimals. With d = 0 it prints an
// integer and drops any fraction, as for line numbers: f(1, 3, 0) gives two blanks and a 1.
std::string f(double v, int w, int d) {
  if (d == 0) {
    char b[32];
    std::snprintf(b, sizeof b, "%*d", w, static_cast<int>(v));
    return b;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  return buf;
}

// Compares the complete page, so an added blank line, a shifted column or a lost trailing blank
// fails it. Type 0 selects the still-water titles and a load table with only two systems.
TEST_F(EqloutTest, GoldenQuiescentPage) {
  const float k_slope = static_cast<float>(2 * k + 2 * H0 / s0);
  (void)k_slope;
  // After the arrays come the forces (3, 4, -5), the moments (1, 2, 6), the displacement, the yaw
  // and the heading. At heading 0 the global and vessel columns agree, and the plan force is 5 at
  // 53.13 degrees.
  EQLOUT(ranc, zanc, ang, 3, 4, -5, 1, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 1);
  // The slope values are checked elsewhere; take them from the page.
  const auto xs = numbers("X  (");
  const auto ys = numbers("Y  (");
  const auto mz = numbers("Mz (ft-kp/deg; Mooring)");
  ASSERT_EQ(xs.size(), 3u);
  ASSERT_EQ(ys.size(), 3u);
  ASSERT_EQ(mz.size(), 1u);
  std::vector<std::string> g;
  const std::string stars = "  **" + std::string(72, ' ') + "**";
  g.push_back(stars);
  g.push_back("  ******************  IIa.  Quiescent Equilibrium Summary  *******************");
  g.push_back(stars);
  g.push_back("");
  g.push_back(" ++> User-specified still-water conditions produced the");
  g.push_back("     following net mooring force and moment components:");
  g.push_back("");
  g.push_back(text_at_col("", 53, "Global Sys.    Vessel Sys."));
  g.push_back(text_at_col("", 51, "(Earth Vert.)   (Earth Vert.)"));
  g.push_back("");
  auto row2 = [&](const std::string& label, double a, double b) {
    // Column 48 is 34 + 14, so these two values stand under the second and third columns of the
    // three-column rows.
    return text_at_col(text_at_col("", 5, label), 48, f(a, 14, 2) + f(b, 14, 2));
  };
  g.push_back(row2("X Mooring Force (k.lbs)", 3, 3));
  g.push_back(row2("Y Mooring Force (k.lbs)", 4, 4));
  g.push_back(row2("Z Mooring Force (k.lbs)", -5, -5));
  g.push_back("");
  g.push_back(row2("Total Plan View Force (k.lbs)", 5, 5));
  const double fa = std::atan2(4.0, 3.0) * 57.2957764;
  g.push_back(row2("Plan View Force Angle (deg)", fa, fa));
  g.push_back("");
  g.push_back(text_at_col("", 5, "   --->    Mooring moments are reported about Vessel coordinate:    <---"));
  g.push_back(text_at_col("", 5, "             (Vx,Vy,Vz) = ( 0.000E+00, 0.000E+00, 0.000E+00)"));
  g.push_back("");
  g.push_back(row2("X Mooring Moment (ft-kp)", 1, 1));
  g.push_back(row2("Y Mooring Moment (ft-kp)", 2, 2));
  g.push_back(row2("Z Mooring Moment (ft-kp)", 6, 6));
  g.push_back("");
  // No displacement block for the specified still-water state.
  g.push_back("");
  g.push_back(text_at_col(" ++> Force-offset curve slopes:", 40, "Global Sys.    Vessel Sys.  Mean Offset Sys."));
  g.push_back("");
  g.push_back(text_at_col(text_at_col("", 5, "X  (k.lbs/ft; Mooring)"), 34, f(xs[0], 14, 2) + f(xs[1], 14, 2) + f(xs[2], 14, 2)));
  g.push_back(text_at_col(text_at_col("", 5, "Y  (k.lbs/ft; Mooring)"), 34, f(ys[0], 14, 2) + f(ys[1], 14, 2) + f(ys[2], 14, 2)));
  g.push_back("");
  g.push_back(" ++> Z-Moment (about mooring centroid) versus yaw");
  g.push_back("");
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Mooring)"), 34, f(mz[0], 14, 2)));
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Environment)"), 34, f(0, 14, 2)));
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Total)"), 34, f(mz[0], 14, 2)));
  g.push_back("");
  g.push_back("");
  g.push_back(" >>> User-specified still-water line conditions");
  g.push_back("");
  g.push_back(std::string(64, ' ') + "Fairlead");
  // The trailing blanks belong to the heading and are part of the exact comparison.
  g.push_back("   Line   - Total Tension -  Horizontal  Endpoint   Bottom     Line Angle  ");
  g.push_back("  #/Type       (k.lbs)        Tension   Separation  Length    Plan   Profile");
  g.push_back(" " + std::string(11, ' ') + "Top    Anchor     (k.lbs)      (ft)      (ft)        (deg)");
  g.push_back("");
  g.push_back("");
  for (int l = 1; l <= 4; ++l) {
    // With no friction set, the top, anchor and horizontal tensions are all H0 = 50. The insert
    // pads a single digit to width 3, which would be too wide for two-digit line numbers.
    g.push_back(" " + std::to_string(l).insert(0, 2, ' ') + "/a  " + f(50, 10, 2) + f(50, 10, 2) + " " +
                f(50, 10, 2) + f(400, 10, 2) + f(0, 10, 2) + " " + f(90.0 * (l - 1), 8, 2) + f(0, 8, 2));
  }
  std::string golden;
  for (const std::string& s : g) golden += s + "\n";
  EXPECT_EQ(screen(), golden);
  // The slope block agrees with the closed form.
  EXPECT_NEAR(xs[1], 2 * k + 2 * H0 / s0, 0.01);
}

}  // namespace

namespace {

TEST_F(EqloutTest, LineRowsOfVerticalExcludedAndFrictionLines) {
  ranc[3] = 0.05f;                                                 // vertical
  for (int r = 0; r < 90; ++r) LINCOM.FFRICT[0][1][r] = 1000.0f;   // friction above every anchor tension
  // Adding 1024 to the identifier takes the line out, yet its row is still printed with the type
  // letter of identifier 1.
  LINCOM.LINEID[2] = 1024 + 1;                                     // excluded
  EQLOUT(ranc, zanc, ang, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 1);
  const std::string s = screen();
  // Builds a row with bottom length and profile angle 0. The closing newline ties the match to the
  // end of the printed line.
  auto row = [&](int l, double T, double Tb, double H, double sep, double plan) {
    return " " + f(l, 3, 0).substr(0) + "/a  " + f(T, 10, 2) + f(Tb, 10, 2) + " " + f(H, 10, 2) + f(sep, 10, 2) +
           f(0, 10, 2) + " " + f(plan, 8, 2) + f(0, 8, 2) + "\n";
  };
  // Friction never leaves a negative anchor tension.
  EXPECT_NE(s.find(row(1, 50, 0, 50, 400, 0)), std::string::npos) << s;
  // The excluded line prints zeros.
  EXPECT_NE(s.find(row(3, 0, 0, 0, 0, 0)), std::string::npos) << s;
  // The vertical line: H 0, row-1 tension 0, anchor tension |0 - 30|.
  EXPECT_NE(s.find(row(4, 0, 30, 0, 0.05, 270)), std::string::npos) << s;
}

}  // namespace

namespace {

// Type 2 selects the full-environment titles, adds the displacement block and gives the load table
// its third column. The non-zero heading makes the columns differ, so values placed in the wrong
// system show up.
TEST_F(EqloutTest, GoldenFullEnvironmentPage) {
  const double X = 3, Y = 4, psi = 0.3;
  EQLOUT(ranc, zanc, ang, 10, 20, -5, 1, 2, 6, 3, 4, 0.5f, 0.3f, 0.3f, 0, 0, 0, 0, 1, 4, 2, 0, 0, 1);
  const auto xs = numbers("X  (");
  const auto ys = numbers("Y  (");
  const auto mz = numbers("Mz (ft-kp/deg; Mooring)");
  ASSERT_EQ(xs.size(), 3u);
  ASSERT_EQ(ys.size(), 3u);
  ASSERT_EQ(mz.size(), 1u);
  // The mean-offset x axis points from the displaced vessel back to the origin, hence the added
  // pi. For (3, 4) this gives 0.927 + 3.142 = 4.069 rad.
  const double G = std::atan2(Y, X) + mt::kPi;  // within [0, 2 pi) already
  const double cp = std::cos(psi), sp = std::sin(psi), cg = std::cos(G), sg = std::sin(G);
  const double D = 57.2957764;
  std::vector<std::string> g;
  const std::string stars = "  **" + std::string(72, ' ') + "**";
  g.push_back(stars);
  g.push_back("  ***************  IIb.  Full-Environment Equilibrium Summary  ***************");
  g.push_back(stars);
  g.push_back("");
  g.push_back(" ++> Specified environmental conditions, applied forces and moments");
  g.push_back("     produced the following net mooring force and moment components:");
  g.push_back("");
  g.push_back(text_at_col("", 40, "Global Sys.    Vessel Sys.  Mean Offset Sys."));
  g.push_back(text_at_col("", 39, "(Earth Vert.)  (Earth Vert.)  (Earth Vert.)"));
  g.push_back("");
  auto row3 = [&](const std::string& label, double a, double b, double c) {
    return text_at_col(text_at_col("", 5, label), 34, f(a, 14, 2) + f(b, 14, 2) + f(c, 14, 2));
  };
  const double FX = 10, FY = 20, FZ = -5, TX = 1, TY = 2, TZ = 6;
  // Forces are passed in global axes and turned by the heading into vessel axes: 10 x 0.9553 + 20
  // x 0.2955 = 15.46 for x.
  const double fvx = FX * cp + FY * sp, fvy = FY * cp - FX * sp;
  const double fmx = FX * cg + FY * sg, fmy = FY * cg - FX * sg;
  g.push_back(row3("X Mooring Force (k.lbs)", FX, fvx, fmx));
  g.push_back(row3("Y Mooring Force (k.lbs)", FY, fvy, fmy));
  g.push_back(row3("Z Mooring Force (k.lbs)", FZ, FZ, FZ));
  g.push_back("");
  const double fp = std::hypot(FX, FY);
  g.push_back(row3("Total Plan View Force (k.lbs)", fp, fp, fp));
  g.push_back(row3("Plan View Force Angle (deg)", D * std::atan2(FY, FX), D * std::atan2(fvy, fvx),
                   D * std::atan2(fmy, fmx)));
  g.push_back("");
  g.push_back(text_at_col("", 5, "   --->    Mooring moments are reported about Vessel coordinate:    <---"));
  g.push_back(text_at_col("", 5, "             (Vx,Vy,Vz) = ( 0.000E+00, 0.000E+00, 0.000E+00)"));
  g.push_back("");
  // Moments, unlike forces, are passed in vessel axes. The middle column prints them unchanged,
  // and the global column needs the opposite rotation: 1 x 0.9553 - 2 x 0.2955 = 0.36.
  g.push_back(row3("X Mooring Moment (ft-kp)", TX * cp - TY * sp, TX, TX * cg - TY * sg));
  g.push_back(row3("Y Mooring Moment (ft-kp)", TY * cp + TX * sp, TY, TY * cg + TX * sg));
  g.push_back(row3("Z Mooring Moment (ft-kp)", TZ, TZ, TZ));
  g.push_back("");
  g.push_back(" ++> Specified environmental conditions, applied forces and moments produced");
  g.push_back("     the following global quasi-static vessel  centroid displacements:");
  g.push_back("");
  // One blank fewer follows "Global Sys." here than in the heading of the load table, and the
  // exact comparison depends on it.
  g.push_back(text_at_col("", 40, "Global Sys.   Vessel Sys.  Mean Offset Sys."));
  g.push_back("");
  const double xv = X * cp + Y * sp, yv = Y * cp - X * sp, xm = X * cg + Y * sg, ym = Y * cg - X * sg;
  g.push_back(row3("X Displacement (ft)", X, xv, xm));
  g.push_back(row3("Y Displacement (ft)", Y, yv, ym));
  // Only the global column carries the heave; the other two print 0.
  g.push_back(row3("Z Displacement (ft)", 0.5, 0, 0));
  g.push_back("");
  g.push_back(row3("Total Plan View Offset (ft)", 5, 5, 5));
  // In the last column ym cancels to rounding noise, and its sign decides between 180.00 and
  // -180.00. Rearranging the expressions for G, xm or ym can therefore change the expected text.
  g.push_back(row3("Plan View Offset Angle (deg)", D * std::atan2(Y, X), D * std::atan2(yv, xv), D * std::atan2(ym, xm)));
  g.push_back("");
  g.push_back(row3("Yaw  Displacement  (deg)", D * 0.3, D * 0.3, D * 0.3));
  // Heading relative to the mean-offset axis, brought above -180: 17.19 - 233.13 = -215.94 becomes
  // 144.06.
  double rel = D * (psi - G);
  while (rel <= -180) rel += 360;
  g.push_back(row3("Vessel Orientation (deg)", D * psi, 0, rel));
  g.push_back("");
  g.push_back("");
  g.push_back(text_at_col(" ++> Force-offset curve slopes:", 40, "Global Sys.    Vessel Sys.  Mean Offset Sys."));
  g.push_back("");
  g.push_back(row3("X  (k.lbs/ft; Mooring)", xs[0], xs[1], xs[2]));
  g.push_back(row3("Y  (k.lbs/ft; Mooring)", ys[0], ys[1], ys[2]));
  g.push_back("");
  g.push_back(" ++> Z-Moment (about mooring centroid) versus yaw");
  g.push_back("");
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Mooring)"), 34, f(mz[0], 14, 2)));
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Environment)"), 34, f(0, 14, 2)));
  g.push_back(text_at_col(text_at_col("", 5, "Mz (ft-kp/deg; Total)"), 34, f(mz[0], 14, 2)));
  g.push_back("");
  g.push_back("");
  g.push_back(" >>> Estimated mean line conditions in specified environment");
  g.push_back("");
  g.push_back(std::string(64, ' ') + "Fairlead");
  g.push_back("   Line   - Total Tension -  Horizontal  Endpoint   Bottom     Line Angle  ");
  g.push_back("  #/Type       (k.lbs)        Tension   Separation  Length    Plan   Profile");
  g.push_back(" " + std::string(11, ' ') + "Top    Anchor     (k.lbs)      (ft)      (ft)        (deg)");
  g.push_back("");
  g.push_back("");
  // These rows equal those of the still-water page despite the displacement (3, 4), because
  // separation and plan angle come from the ranc and ang arguments, which the test leaves
  // unchanged.
  for (int l = 1; l <= 4; ++l) {
    g.push_back(" " + f(l, 3, 0) + "/a  " + f(50, 10, 2) + f(50, 10, 2) + " " + f(50, 10, 2) + f(400, 10, 2) +
                f(0, 10, 2) + " " + f(90.0 * (l - 1), 8, 2) + f(0, 8, 2));
  }
  std::string golden;
  for (const std::string& s : g) golden += s + "\n";
  EXPECT_EQ(screen(), golden);
}

TEST_F(EqloutTest, FullEnvironmentPageColumnsInTheThreeSystems) {
  // Displacement (3, 4) at heading 0.5 rad: the mean-offset x axis points
  // back along (-0.6, -0.8), so the displacement reads (-5, 0) there.
  const double psi = 0.5, c = std::cos(psi), s = std::sin(psi);
  const double cg = -0.6, sg = -0.8;
  // Yaw displacement 0.1 and heading 0.5 differ on purpose in this call, so exchanging the two
  // would be caught; the golden page uses 0.3 for both.
  EQLOUT(ranc, zanc, ang, 2, -1, -5, 1, 2, 6, 3, 4, 7, 0.1f, 0.5f, 0, 0, 0, 0, 1, 4, 2, 0, 0, 1);
  const std::string txt = screen();
  EXPECT_NE(txt.find("  ***************  IIb.  Full-Environment Equilibrium Summary  ***************\n"),
            std::string::npos);
  EXPECT_NE(txt.find(std::string(39, ' ') + "Global Sys.    Vessel Sys.  Mean Offset Sys.\n"), std::string::npos);
  EXPECT_NE(txt.find(std::string(38, ' ') + "(Earth Vert.)  (Earth Vert.)  (Earth Vert.)\n"), std::string::npos);
  EXPECT_NE(txt.find(" ++> Specified environmental conditions, applied forces and moments\n"
                     "     produced the following net mooring force and moment components:\n"),
            std::string::npos);
  EXPECT_NE(txt.find(" ++> Specified environmental conditions, applied forces and moments produced\n"
                     "     the following global quasi-static vessel  centroid displacements:\n"),
            std::string::npos);
  EXPECT_NE(txt.find(std::string(39, ' ') + "Global Sys.   Vessel Sys.  Mean Offset Sys.\n"), std::string::npos);
  EXPECT_NE(txt.find(" >>> Estimated mean line conditions in specified environment\n"), std::string::npos);
  auto expect3 = [&](const std::string& label, double g, double v, double m) {
    SCOPED_TRACE(label);
    const auto x = numbers(label);
    ASSERT_EQ(x.size(), 3u);
    // Printing to two decimals loses up to 0.005, and the limit leaves a little room above that.
    EXPECT_NEAR(x[0], g, 0.006);
    EXPECT_NEAR(x[1], v, 0.006);
    EXPECT_NEAR(x[2], m, 0.006);
  };
  const double FX = 2, FY = -1;  // force across the displacement
  expect3("X Mooring Force (k.lbs)", FX, FX * c + FY * s, FX * cg + FY * sg);
  expect3("Y Mooring Force (k.lbs)", FY, FY * c - FX * s, FY * cg - FX * sg);
  expect3("Z Mooring Force (k.lbs)", -5, -5, -5);
  expect3("Total Plan View Force (k.lbs)", std::sqrt(5.0), std::sqrt(5.0), std::sqrt(5.0));
  const double deg = 57.2957764, fa = std::atan2(FY, FX) * deg;
  // In vessel axes the angle simply drops by the heading, -26.57 - 28.65 = -55.21, which needs no
  // wrapping.
  expect3("Plan View Force Angle (deg)", fa, fa - psi * deg, std::atan2(FY * cg - FX * sg, FX * cg + FY * sg) * deg);
  const double a = std::atan2(4.0, 3.0) * deg;
  expect3("X Mooring Moment (ft-kp)", 1 * c - 2 * s, 1, 1 * cg - 2 * sg);
  expect3("Y Mooring Moment (ft-kp)", 2 * c + 1 * s, 2, 2 * cg + 1 * sg);
  expect3("Z Mooring Moment (ft-kp)", 6, 6, 6);
  expect3("X Displacement (ft)", 3, 3 * c + 4 * s, -5);
  expect3("Y Displacement (ft)", 4, 4 * c - 3 * s, 0);
  expect3("Z Displacement (ft)", 7, 0, 0);
  expect3("Total Plan View Offset (ft)", 5, 5, 5);
  {
    // The displacement lies on the mean-offset -x axis: +-180 by rounding.
    const auto x = numbers("Plan View Offset Angle (deg)");
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[0], a, 0.006);
    EXPECT_NEAR(x[1], a - psi * deg, 0.006);
    EXPECT_NEAR(std::fabs(x[2]), 180.0, 0.006);
  }
  expect3("Yaw  Displacement  (deg)", 0.1 * 57.2957764, 0.1 * 57.2957764, 0.1 * 57.2957764);
  // 28.65 - 53.13 - 180 = -204.48 lies below the range, so 360 is added to give 155.52.
  expect3("Vessel Orientation (deg)", psi * 57.2957764, 0, psi * 57.2957764 - a - 180 + 360);
  // No heel and trim rows outside the tension-leg and spar cases.
  EXPECT_EQ(txt.find("Heel Displacement"), std::string::npos);
}

}  // namespace
