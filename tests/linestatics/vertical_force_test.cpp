// The vertical force of the table lookup against exact lines, through tables
// that the line statics build: a taut elastic tendon on many thin layers at
// the small horizontal loads of a platform with many tendons, and a slack
// chain with a grounded length.
//
// Tendon (metric tons, metres): 80.54 t top tension at its nominal height,
// submerged weight 0.145 t/m, compliance 6.99e-6 per ton (EA/L about
// 341 t/m), spanning 420 m; 29 layers 0.03 m apart, the nominal one third
// from the top, the lowest ones slack.  The exact tendon is the hanging
// elastic bar clear of the seabed: for the horizontal tension H and the
// anchor tangent p0 it spans
//   x = H/w (asinh p1 - asinh p0) + H L/EA,
//   z = H/w (sqrt(1+p1^2) - sqrt(1+p0^2)) + H^2 (p1^2 - p0^2) / (2 w EA),
// with p1 = p0 + w L/H, and pulls up on its fairlead with V = H p1.  At the
// platform's small offsets V grows as EA/L per unit rise and as
// (EA/L) x/L per unit offset; the tables' load rows double there.
#include <gtest/gtest.h>

#include <cmath>

#include "closed_form.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "stage_fixture.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"

namespace {

struct Loads {
  double H, V;
};

// LOADUP of line type 1 at the separation x and fairlead rise dz (fairlead
// at the keel): the horizontal load and the upward pull on the line's top.
Loads lookup(double x, double dz, float zfld) {
  LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  float delz = 0, dellay = 0, rf = 0, tt = 0, fz = 0, ta = 0, ba = 0, bl = 0;
  int mn = 0, il = 0;
  LOADUP(static_cast<float>(x), static_cast<float>(dz), zfld, c.TDRAFT(), 1, c.NLAYER, L.DLAYER, L.MIDLYR, c.ZSPAN,
         c.NUMTAB(), L.HLOD, c.ANCHGT, L.TOTWT, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, delz, mn, dellay,
         L.TT_SPLINE_DERIV, L.ZDIST_ARR, rf, tt, fz, ta, ba, bl, il, 6, 5);
  return {rf, -fz};
}

class TendonVerticalForce : public qtest::ConsoleTest {
 protected:
  double T = 80.54, span = 420.0, w = 0.145, alpha = 6.99e-6;
  double L0 = 0;

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    build();
  }
  // Unstretched length of the tendon hanging at the top tension T over span.
  double unstretched() const { return qtest::hanging_tendon_length(T, span, w, alpha); }
  void build() {
    TPCM& c = tpcm();
    L0 = unstretched();
    qtest::make_tendon_case(c, L0, w, alpha, span + 30.0);
    c.NLAYER = 29;
    c.ZSPAN = 0.84f;
    c.NUMTAB() = 90;
    c.TLOAD() = 150.0f;
    c.HMIN() = 0.1f;
    c.DRAFT() = 30.0f;
    c.DEPTH = static_cast<float>(span + 30.0);
    c.DISPL() = 20000.0f;
    c.NLIN = 1;
    c.NLINE[0] = 1;
    c.LINTYP[0][0] = 1;
    ASSERT_EQ(stop_status([] { MRSTAT(); }), -1) << screen();
    ASSERT_EQ(LINCOM.MIDLYR, 27);
  }
  // The exact tendon spanning x horizontally and h vertically.
  Loads exact(double x, double h) const {
    const qtest::TendonLoads e = qtest::exact_tendon(L0, w, alpha, x, h, T);
    return {e.H, e.V};
  }
};

// At horizontal loads of 0.2 to 1.5 t (the rows that double), between and
// on layers near the nominal height, the pull, its rate per unit rise (the
// tendon's axial stiffness, which sums into the platform's heave stiffness)
// and its rate per unit offset follow the exact tendon.  The tolerances are
// the tables' resolution (load rows doubling, layers 3 cm apart), which
// leaves up to 1 % on the pull, 9.5 % on the rise rate and 30 % on the offset
// rate, a small quantity here (2-7 t/m against 330 t/m per unit rise).  The
// tangent of the interpolated top angle was 3 % off in the pull, up to 29 %
// in the rise rate and up to twice the offset rate.
TEST_F(TendonVerticalForce, PullAndItsRatesFollowTheElasticTendonAtSmallLoads) {
  const double e = 0.01;  // metres
  for (double dz : {-0.03, -0.01, 0.0, 0.015, 0.04}) {
    for (double x : {2.0, 5.0, 8.0}) {
      SCOPED_TRACE(testing::Message() << "rise " << dz << " offset " << x);
      const double h = span + dz;
      const Loads ex = exact(x, h);
      const Loads ez = {(exact(x, h + e).V - exact(x, h - e).V) / (2 * e), 0};
      const Loads exx = {(exact(x + e, h).V - exact(x - e, h).V) / (2 * e), 0};
      const Loads a = lookup(x, dz, 0.0f);
      const double rise = (lookup(x, dz + e, 0.0f).V - lookup(x, dz - e, 0.0f).V) / (2 * e);
      const double off = (lookup(x + e, dz, 0.0f).V - lookup(x - e, dz, 0.0f).V) / (2 * e);
      EXPECT_NEAR(a.V, ex.V, 0.015 * ex.V);
      EXPECT_NEAR(rise, ez.H, 0.1 * ez.H);
      EXPECT_NEAR(off, exx.H, 0.35 * exx.H);
    }
  }
}

// Beyond the grid of the tables: the fairlead raised 3 to 23 layers above the
// top layer (as far as the equilibrium search of a platform with many such
// tendons tries its poses) and separations beyond the last row.  There the
// lookup extrapolates the horizontal load and the angle along the end pair,
// which leaves them up to 15 % off, but the pull keeps the exact tendon's
// size and its rate the exact rate's sign and size.  The end cubic of the
// tension spline had made the pull negative 23 layers up, its rise rate
// negative 10 layers up and its offset rate twice too large a tenth beyond
// the last row.
TEST_F(TendonVerticalForce, BeyondTheTablesThePullAndItsRatesKeepTheTendons) {
  const LincomRecord& L = LINCOM;
  const int n = tpcm().NUMTAB();
  const double ztop = (1 - L.MIDLYR) * static_cast<double>(L.DLAYER) + tpcm().ZSPAN;
  const double xlast = L.ANCDST[0][L.MIDLYR - 1][n - 1];
  // Either raised `up` layers above the top one at the offset x (metres), or
  // at the nominal height beyond the last row by the factor `beyond`.
  const struct {
    double up, x, beyond, tol_pull, tol_rate;
  } cases[] = {{3, 3.0, 0, 0.02, 0.15}, {10, 3.0, 0, 0.1, 0.3},   {23, 3.0, 0, 0.2, 0.35},
               {23, 8.0, 0, 0.2, 0.35}, {0, 0.0, 1.1, 0.02, 0.15}, {0, 0.0, 1.25, 0.05, 0.25}};
  const double e = 0.01;
  for (const auto& k : cases) {
    const bool up = k.up > 0;
    const double dz = up ? ztop + k.up * L.DLAYER : 0.0;
    const double x = up ? k.x : k.beyond * xlast;
    SCOPED_TRACE(testing::Message() << "rise " << dz << " offset " << x);
    const double h = span + dz;
    const double pull = exact(x, h).V;
    // The rise rate above the top layer, the offset rate beyond the last row.
    const double rate = up ? (exact(x, h + e).V - exact(x, h - e).V) / (2 * e)
                           : (exact(x + e, h).V - exact(x - e, h).V) / (2 * e);
    const double got = up ? (lookup(x, dz + e, 0.0f).V - lookup(x, dz - e, 0.0f).V) / (2 * e)
                          : (lookup(x + e, dz, 0.0f).V - lookup(x - e, dz, 0.0f).V) / (2 * e);
    EXPECT_NEAR(lookup(x, dz, 0.0f).V, pull, k.tol_pull * pull);
    EXPECT_NEAR(got, rate, k.tol_rate * rate);
  }
}

// A slack chain resting on the seabed (English units, 3000 ft of chain in
// 1000 ft of water, three layers 20 ft apart): at loads between the table
// rows and at a fairlead between two layers, the vertical force is the exact
// catenary's H tan(top angle), the weight of the hanging length stretched.
class SlackVerticalForce : public st::StageTest {};

TEST_F(SlackVerticalForce, ChainMatchesTheExactElasticCatenary) {
  TPCM& c = tpcm();
  c.NLAYER = 3;
  c.ZSPAN = 40.0f;
  ASSERT_EQ(run(), -1) << screen();
  for (double dz : {0.0, 10.0, -7.0}) {
    for (double H : {3.0, 25.0, 70.0, 180.0}) {
      SCOPED_TRACE(testing::Message() << "rise " << dz << " load " << H);
      const double h = st::case_height() + dz;
      const truth::Profile pr = st::profile_at(st::kChain, H, st::theta_for_height(st::kChain, H, h));
      ASSERT_GT(pr.grounded, 0.0);
      const Loads a = lookup(pr.span, dz, 10.0f);
      EXPECT_NEAR(a.H, H, 0.01 * H);
      EXPECT_NEAR(a.V, H * pr.tan[0], 0.005 * H * pr.tan[0]);
    }
  }
}

}  // namespace
