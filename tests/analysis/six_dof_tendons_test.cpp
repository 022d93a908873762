// The six-degree-of-freedom search and its pull tests on a small tension-leg
// platform whose line tables the line statics build: four vertical steel
// tendons of 1,000 t top tension spanning 400 m, at a plan radius of 40 m,
// in still water (no environment).  Closed forms of taut tendons:
//   a tendon of submerged weight w between the top and anchor tensions Tt,
//   Tb swings out H ln(Tt / Tb) / w under a horizontal load H: its sway
//   stiffness is w / ln(Tt / Tb), the mean tension over the span (T / L);
//   a yaw θ moves every fairlead r θ across: yaw stiffness Σ k r²;
//   an offset x stretches the tendons by x² / (2 L) unless the platform sets
//   down; it sets down by z = x² / (2 L) ΣK / (ΣK + AWP ρ g) (axial stiffness
//   K = EA / L of each tendon against the water plane);
//   heave spring ΣK + AWP ρ g; a tilt θ about the centre of gravity (VKG
//   above the keel fairleads) stretches each tendon by its lever times θ and
//   carries the pretensioned fairleads sideways by VKG θ: the tilt spring is
//   ΣK r² + ΣT VKG + Σk VKG² (k the sway stiffness) plus the hydrostatic
//   (KM - KG) DISPL.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "analysis/plane_helpers.h"
#include "analysis/six_dof.h"
#include "envloads/current_profile_record.h"
#include "envloads/load_hooks.h"
#include "envloads/sines.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "search_support.h"
#include "tendon_platform.h"
#include "support/console_fixture.h"
#include "support/elastic_tendon.h"
#include "support/motion_refresh.h"
#include "support/numbers.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"

namespace {

using qtest::kPi;

using TendonPlatform = qtest::TendonPlatform;

TEST_F(TendonPlatform, TheTablesHoldTheTendonsPretension) {
  build();
  // The stage's pretension state of the last line at the middle layer.
  EXPECT_NEAR(LINCOM.TPTEN0, T, 1e-3 * T);
  EXPECT_NEAR(LINCOM.BTTEN0, bottom(), 1e-3 * T);
}

TEST_F(TendonPlatform, StillWaterKeepsTheOriginAndAnImposedLiftHeavesAgainstWaterPlaneAndTendons) {
  build();
  solve(false, {}, false);
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-4f);
  EXPECT_NEAR(equilb().FZMREQ, -4 * T, 1e-3 * 4 * T);
  EXPECT_NEAR(equilb().GSTF66[0][0], -4 * sway(), 0.02 * 4 * sway());
  EXPECT_NEAR(equilb().GSTF66[2][2], -4 * axial(), 0.02 * 4 * axial());
  // 100 t of lift: 5 mm, a tenth of the layer spacing.
  const double cw = awp * rho / 1000.0, kz = 4 * axial();
  solve(true, {0, 0, 100.0f, 0, 0, 0}, false);
  EXPECT_NEAR(xvec[2], 100.0 / (cw + kz), 0.01 * 100.0 / (cw + kz));
  EXPECT_NEAR(xvec[0], 0.0f, 1e-4f);
}

TEST_F(TendonPlatform, PullTestsGiveThePendulumAndYawSpringsOfTheTendons) {
  build();
  solve(false, {}, true);
  const EquilbRecord& E = equilb();
  // The symmetric platform stays at the origin (to round-off, whose
  // direction the pulls follow) and the mean is handed back.
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-4f);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(E.XVECTK[i], xvec[i], 1e-6f) << i;
  if (E.XVECTK[0] != 0.0f || E.XVECTK[1] != 0.0f) {
    EXPECT_NEAR(E.GOFANG, std::atan2(E.XVECTK[1], E.XVECTK[0]), 1e-6f);
  } else {
    EXPECT_EQ(E.GOFANG, 0.0f);  // the vessel x axis
  }
  EXPECT_EQ(E.DZDRPUL4, 0.0f);  // the mean offset is below 5 % of the depth
  const double kx = 4 * sway();  // 9.7 t/m: sum T / L with the mean tension
  EXPECT_NEAR(E.GSPARSPRING[0], kx, 0.02 * kx);
  EXPECT_NEAR(E.GSPARSPRING[1], kx, 0.02 * kx);
  const double kyaw = kx * r * r;  // 15,500 t m / rad
  EXPECT_NEAR(E.GSPARSPRING[5], kyaw, 0.02 * kyaw);
  for (int i : {0, 1, 5}) EXPECT_NEAR(E.SPARSPRING[i], E.GSPARSPRING[i], 1e-3 * E.GSPARSPRING[i]) << i;
}

// The platform as its model at 1:50 (Froude): tendons of 8 kg spanning 8 m
// on a radius of 0.8 m, stretched 4.5 mm, a displacement of 0.16 t.  Its
// springs are those of the same closed forms, the platform's scaled (plan
// s^2, yaw and tilt s^4, heave s^2): the pulls of 10 and 1,000 would have
// moved it by 2.6 km and turned it by 4e5 rad, so each is cut to the load
// that moves it by its reach: 1/600 of the water depth in plan, 1e-5 of it
// in heave, the tilt that lifts a fairlead by 1e-5 of it (1.1e-4 rad on the
// radius of 0.8 m) and the yaw that carries a fairlead 1/250 of it across
// (0.043 rad), as on the platform at full size.  The tendons' horizontal loads
// under the search's yaw step, 8e-7 t, are no load at full size; the
// stiffness matrix at the mean is read over heave steps within the layers of
// the model's tables, 1 mm apart (a step of 0.01 m leaves them, and slackens
// the tendons).
TEST_F(TendonPlatform, PullTestsGiveTheSpringsOfASmallModelByTheSameClosedForms) {
  const double s = 0.02;
  model(s);
  build();
  solve(false, {}, true);
  const EquilbRecord& E = equilb();
  for (float v : xvec) EXPECT_NEAR(v, 0.0f, 1e-4f * s);
  const double kx = 4 * sway(), kyaw = kx * r * r, kz = 4 * axial() + water_plane();
  EXPECT_NEAR(kx, 9.7 * s * s, 0.01 * 9.7 * s * s);  // the platform's 9.7 t/m scaled
  EXPECT_NEAR(E.GSPARSPRING[0], kx, 0.02 * kx);
  EXPECT_NEAR(E.GSPARSPRING[1], kx, 0.02 * kx);
  EXPECT_NEAR(E.GSPARSPRING[5], kyaw, 0.02 * kyaw);
  EXPECT_NEAR(E.GSPARSPRING[3], tilt(), 0.01 * tilt());
  EXPECT_NEAR(E.GSPARSPRING[4], tilt(), 0.01 * tilt());
  const SixDofState& S = six_dof_state();
  const float depth = tpcm().DEPTH;
  const double stair = 4 * axial() * (std::nextafter(depth, 2.0f * depth) - depth);
  EXPECT_NEAR(E.GSPARSPRING[2], kz, (0.01 + stair / S.PULLS[2]) * kz);
  // Each pull moves the model by about its reach: the motion the search's
  // Jacobian at the mean predicts, 15 % short along the offset (its plan
  // steps of 0.01 m are 0.7 of the reach).
  const double lift = 1e-5 * depth / r, turn = depth / 250.0 / r;
  const double reach[6] = {depth / 600.0, depth / 600.0, 1e-5 * depth, lift, lift, turn};
  const double load[6] = {10, 10, 10, 1000, 1000, 1000};
  for (int k = 0; k < 6; ++k) {
    EXPECT_LT(S.PULLS[k], load[k]) << k;
    EXPECT_NEAR(S.PULLS[k] / E.GSPARSPRING[k], reach[k], 0.2 * reach[k]) << k;
  }
  EXPECT_NEAR(E.GSTF66[0][0], -kx, 0.02 * kx);
  EXPECT_NEAR(E.GSTF66[2][2], -4 * axial(), 0.02 * 4 * axial());
}

// A steady horizontal load held 40 m above the centre of gravity: at the
// state found, the change of the vertical tendon pulls is the buoyancy of the
// set-down and the tendons' pitch moment with the hull's restoring balances
// the applied moment, to a tenth of a tonne and ten tonne-metres, also on a
// shorter span and at a higher pretension (stiffer tendons, a smaller
// set-down against the same search tolerances).
TEST_F(TendonPlatform, AHorizontalLoadIsHeldInBalance) {
  const struct {
    double span, T;
  } cases[] = {{400.0, 1000.0}, {270.0, 1000.0}, {400.0, 1500.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.span);
    SCOPED_TRACE(k.T);
    span = k.span;
    T = k.T;
    reset();
    build();
    solve(false, {}, false);
    const float f0 = pulls({}).fg[2];
    const float fx = 60.0f, my = 40.0f * fx;
    solve(true, {fx, 0, 0, 0, my, 0}, false);
    const Pulls p = pulls(xvec);
    // Offset and set-down of the order of the closed forms.
    const double x = fx / (4 * sway());
    EXPECT_NEAR(xvec[0], x, 0.05 * x);
    const double z = -x * x / (2 * span) * 4 * axial() / (4 * axial() + water_plane());
    EXPECT_NEAR(xvec[2], z, 0.1 * std::fabs(z));
    EXPECT_NEAR(p.fg[0] + fx, 0.0, 0.1);
    EXPECT_NEAR(p.fg[2] - f0, xvec[2] * water_plane(), 0.1);
    const TPCM& c = tpcm();
    EXPECT_NEAR(p.tg[1] - (c.VKML() - c.VKG()) * c.DISPL() * p.pit, -my, 10.0);
    // The tendons hold the pull at the keel, VKG below the load: a couple.
    const double m = my + fx * c.VKG();
    EXPECT_NEAR(xvec[4], m / tilt(), 0.05 * m / tilt());
  }
}

// The pulls of 10 t and 1,000 t m move the platform by a millimetre and by
// tens of microradians, far inside the search's step tolerances: the heave
// and tilt springs and the set-down under the horizontal pull are those of
// the closed forms only when the search balances the loads, not the steps.
TEST_F(TendonPlatform, PullTestsGiveTheHeaveAndTiltSpringsAndTheSetDown) {
  build();
  solve(false, {}, true);
  const EquilbRecord& E = equilb();
  const double kz = 4 * axial() + water_plane();
  // Over the 1,000 t pulls the tendon tensions at rest are resolved to the
  // axial stiffness times a unit in the last place of the depth, some 0.5 t
  // for the four: the 10 t lift is measured to that.
  const float depth = tpcm().DEPTH;
  const double stair = 4 * axial() * (std::nextafter(depth, 2.0f * depth) - depth);
  EXPECT_NEAR(E.GSPARSPRING[2], kz, (0.01 + stair / 10.0) * kz);
  EXPECT_NEAR(E.GSPARSPRING[3], tilt(), 0.01 * tilt());
  EXPECT_NEAR(E.GSPARSPRING[4], tilt(), 0.01 * tilt());
  const double x = six_dof_state().PULLS[0] / E.GSPARSPRING[0];
  const double z = -x * x / (2.0 * span) * 4 * axial() / kz;
  EXPECT_NEAR(E.DZDRPUL * x, z, 0.05 * std::fabs(z));
}

// At the still-water mean (no offset, no heave but round-off) the set-down
// curve z = A r^2 is the tendons' own: a platform carried r sideways sets
// down by r^2 / (2 L) times the share of the tendons in the heave spring,
// A = -(1 / (2 L)) 4K / (4K + AWP rho g); the curve gives the heave at the
// pull's offset.
TEST_F(TendonPlatform, PullTestsAtRestGiveTheTendonsSetDownCurve) {
  for (const double s : {400.0, 300.0}) {
    SCOPED_TRACE(s);
    reset();
    span = s;
    build();
    solve(false, {}, true);
    const EquilbRecord& E = equilb();
    const double kz = 4 * axial(), a = -1.0 / (2.0 * span) * kz / (kz + water_plane());
    EXPECT_NEAR(E.DZDRPUL2, a, 0.05 * std::fabs(a));
    EXPECT_EQ(E.DZDRPUL4, 0.0f);
    const float x = six_dof_state().PULLS[0] / E.GSPARSPRING[0];
    const float at[2] = {x, 0.0f};
    EXPECT_NEAR(ZPULLDOWN(std::span<const float>(at, 2), E.DZDRPUL2, E.DZDRPUL4), E.DZDRPUL * x,
                0.05 * std::fabs(E.DZDRPUL * x));
  }
}

// The set-down of compliant tendons, with rows of horizontal load finer than
// the doubling rows below a tenth of the largest load (the set-down grows
// with the square of the load, and is interpolated linearly between rows):
// four 100 t tendons, compliant enough for their stretch to span several
// layers, on a small water plane.  A pull of 10 t would move the platform
// 10 m, beyond its reach of 1/600 of the water depth: the radial pull moves
// it by that reach, 0.72 m, its tendons each 0.17 t across, and sets it down
// 0.6 mm.
TEST_F(TendonPlatform, PullTestsGiveTheSetDownOfTheTendons) {
  T = 100.0;
  w = 0.0145;
  alpha = 1e-5;  // stretch 0.4 m at pretension
  awp = 20.0;
  tload = 2.0f;  // rows 0.021 t apart above 0.2 t
  build();
  solve(false, {}, true);
  const EquilbRecord& E = equilb();
  const double kx = 4 * sway();
  EXPECT_NEAR(E.GSPARSPRING[0], kx, 0.02 * kx);
  const double cw = awp * rho / 1000.0, kz = 4 * axial();
  EXPECT_NEAR(E.GSPARSPRING[2], cw - E.GSTF66[2][2], 0.02 * (cw + kz));
  EXPECT_NEAR(E.GSPARSPRING[2], cw + kz, 0.02 * (cw + kz));
  const double x = six_dof_state().PULLS[0] / E.GSPARSPRING[0];
  EXPECT_NEAR(x, tpcm().DEPTH / 600.0, 0.03 * tpcm().DEPTH / 600.0);
  const double rigid = -x * x / (2.0 * span);
  EXPECT_NEAR(E.DZDRPUL * x, rigid * kz / (kz + cw), 0.05 * std::fabs(rigid));
  EXPECT_NEAR(E.DZDRPUL * x, rigid, 0.05 * std::fabs(rigid));
  EXPECT_EQ(E.DZDRPUL4, 0.0f);
}

// The rotation and the first tendon's stretch per unit offset under the
// radial pull, against the small-displacement statics of a rigid hull on
// vertical elastic tendons.  At the still-water mean (no offset) a
// horizontal pull F at the centre of gravity, heave and pitch free, moves
// the hull by x and tilts it by θ about y.  The fairleads lie a = VKG below
// the centre of gravity and move sideways by x - a θ; the tendons hold them
// with the sway stiffness Kx = Σ k:
//   F = Kx (x - a θ).
// About the centre of gravity the tendons' sideways pull acts at the lever
// a, the pretensions ΣT act a θ behind the centre once the hull tilts, each
// tendon's tension changes by its axial stiffness K times the drop x_i θ of
// its fairlead, and the water plane restores (KML - KG) DISPL θ:
//   a Kx (x - a θ) = θ (ΣT a + K Σ x_i² + (KML - KG) DISPL).
// So θ = a F / Kθ with Kθ = ΣT a + K Σ x_i² + (KML - KG) DISPL, and
// x = F / Kx + a θ: per unit offset
//   dθ/dx = a Kx / (Kθ + a² Kx)            (the fixture's tilt spring);
// heave changes only to second order at the mean.  The first tendon (at
// x = r on the pull's axis) drops by r θ: its axial length changes by
//   dl/dx = -r dθ/dx.
// The radial pull (10 t, cut to 1/600 of the depth, 0.5 to 0.75 m) tilts
// the hull by about 1e-5 rad, the scatter of converged states on the line
// tables is some 2.5e-6 rad: the rates must be measured above it.
TEST_F(TendonPlatform, PullTestsGiveTheRotationAndTheTendonStretchPerOffset) {
  const struct {
    double depth, T;
  } cases[] = {{300.0, 1000.0}, {450.0, 1000.0}, {300.0, 1500.0}, {450.0, 1500.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.depth);
    SCOPED_TRACE(k.T);
    span = k.depth - 30.0;  // the fairleads at the keel, 30 m deep
    T = k.T;
    reset();
    build();
    solve(false, {}, true);
    const EquilbRecord& E = equilb();
    const double a = tpcm().VKG(), kx = 4 * sway();
    const double dtheta = a * kx / tilt();
    EXPECT_NEAR(E.DX5DXPUL, dtheta, 0.05 * dtheta);
    EXPECT_NEAR(E.DX4DXPUL, 0.0, 0.05 * dtheta);
    const double dl = -r * dtheta;
    EXPECT_NEAR(pascom().DSTRECH_DX, dl, 0.05 * std::fabs(dl));
    // The springs stay those of the radial pull.
    EXPECT_NEAR(E.GSPARSPRING[0], kx, 0.02 * kx);
  }
}

// The searches under the pulls of 2 % of the top tensions (80 t here): the
// platform moves 8 m either way and sets down by x^2 / (2 L) of the tendons,
// 0.08 m, across layers 1 cm apart, the most a pass may change the heave.
// Started at the offset of the pull with the heave of its vertical balance,
// each search takes a few passes; from the mean it walks its heave a layer
// a pass.  The states found are those of the closed forms: the rotation and
// the first tendon's stretch per offset within 5 %.
TEST_F(TendonPlatform, PulledSearchesStartNearTheirStates) {
  nlayer = 29;
  dlayer = 0.01f;
  build();
  solve(false, {}, true);
  EXPECT_LE(six_dof_state().PULL_PASSES, 8);
  const EquilbRecord& E = equilb();
  const double dtheta = tpcm().VKG() * 4 * sway() / tilt();
  EXPECT_NEAR(E.DX5DXPUL, dtheta, 0.05 * dtheta);
  EXPECT_NEAR(pascom().DSTRECH_DX, -r * dtheta, 0.05 * r * dtheta);
}

// Sixteen of the large platform's weak tendons: the pulls of 2 % of their
// top tensions (26 t) carry the platform some 12.5 m off, where the tendons
// restore some 1.7 times as stiffly as at the centre (2.8 against 1.6 t/m,
// exact elastic tendons).  On the radial pull's spring each search would start
// 2 m beyond its state, and from there walk its heave a layer spacing (3 cm)
// a pass: ten passes for the two.  Started at the radius where the load
// left, its heave balanced at each trial, meets the pull, they take six.
TEST_F(TendonPlatform, PulledSearchesOfStiffeningTendonsStartAtTheirRadius) {
  weak_tendons();
  ntendon = 16;
  build();
  solve(false, {}, true);
  EXPECT_LE(six_dof_state().PULL_PASSES, 6);
}

// Line tables whose largest horizontal load (5 t a line) holds the radial
// pull (at most 2.5 t a tendon) but not the pulls of 2 % of the top tensions (20 t
// a tendon): those pulled states are not searched for beyond the tables, the
// run goes on without a question, hands back the mean, and the rates stay
// the radial pull's: of the sign and size of the closed form above, to the
// table resolution.
TEST_F(TendonPlatform, PullsBeyondTheLineTablesKeepTheRatesOfTheSmallPull) {
  tload = 5.0f;
  build();
  EXPECT_EQ(stop_status([&] { solve(false, {}, true); }), -1);
  EXPECT_EQ(screen().find("Convergence failure"), std::string::npos);
  const EquilbRecord& E = equilb();
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(E.XVECTK[i], 0.0f, 1e-4f) << i;
  const double kx = 4 * sway();
  EXPECT_NEAR(E.GSPARSPRING[0], kx, 0.02 * kx);
  const double dtheta = tpcm().VKG() * kx / tilt();
  EXPECT_NEAR(E.DX5DXPUL, dtheta, 0.5 * dtheta);
  EXPECT_NEAR(pascom().DSTRECH_DX, -r * dtheta, 0.5 * r * dtheta);
}

}  // namespace

namespace {

// Weak tendons of a platform with many of them (80.54 t, EA/L about 341 t/m,
// the tables' 29 layers 3 cm apart with the lowest ones slack), held off by
// a horizontal load of 1 to 4 t a tendon: the rows that double.  At the
// offset the search finds, the tendons' pull per unit heave (the heave term
// of the search's Jacobian) is their summed rate of pull per unit rise,
// which the exact tendon gives.  Through the tables it is 3-9 % high (the
// rows' spacing); the tangent of the interpolated top angle made it 16-17 %
// high at 1 and 4 t a tendon.
TEST_F(TendonPlatform, HeaveStiffnessOfWeakTendonsAtSmallLoadsIsTheirAxialRate) {
  weak_tendons();
  for (float fx : {4.0f, 9.0f, 16.0f}) {
    SCOPED_TRACE(fx);
    reset();
    build();
    solve(false, {}, false);
    solve(true, {fx, 0, 0, 0, 0, 0}, false);
    ASSERT_GT(xvec[0], 2.0f);
    const double L0 = unstretched(), e = 0.005;
    double k = 0;
    for (int l = 0; l < 4; ++l) {
      // The fairlead's rise by heave and tilt, its plan offset by the surge.
      const TPCM& c = tpcm();
      const double rise = xvec[2] + xvec[3] * c.RFLD[l][1] - xvec[4] * c.RFLD[l][0];
      const double h = span + rise;
      k += (qtest::exact_tendon(L0, w, alpha, xvec[0], h + e, T).V -
            qtest::exact_tendon(L0, w, alpha, xvec[0], h - e, T).V) /
           (2 * e);
    }
    // The tendons' pull per unit heave at that pose, through the tables.
    std::array<float, 6> up = xvec, down = xvec;
    up[2] += static_cast<float>(e);
    down[2] -= static_cast<float>(e);
    const double kz = -(pulls(up).fg[2] - pulls(down).fg[2]) / (2 * e);
    EXPECT_NEAR(kz, k, 0.1 * k);
  }
}

}  // namespace

namespace {

// The weak tendons above (61 t of their 80.54 t pretension is their own
// weight) on a small water plane, held 1.4 t a tendon off the centre: the
// platform sets down by about the tendons' stretch (x^2 / 2L against T L /
// EA), where a tendon's pull is sharply curved in the height of its
// fairlead, slack below and taut above.  At the state the search finds, the
// Jacobian of its full steps (a search started there ends after its first
// pass) is the tangent of the exact tendons, not a secant across the probe
// step (a forward step of 0.1 m reads the heave term a third stiffer), and
// the search takes few passes.  (The later passes' short steps read the
// tables' own slope, here some 10 % below the exact tendons'.)  Exact
// tendons: fairlead i, at (x_i, y_i) a below the centre of gravity, lies
// under a surge X, a heave z and a pitch θ at (X + x_i cos θ - a sin θ,
// y_i), span + z - x_i sin θ - a (cos θ - 1) above its anchor (under its
// mean place); the tendon pulls it down by V and towards the anchor by H;
// the pitch moment about the centre of gravity sums z_i F_x - x_i F_z over
// the lever arms (x_i, z_i).  The rates are central differences of the
// exact tendons over 1e-4 m and 1e-6 rad, with the water plane's and the
// hull's restoring.
TEST_F(TendonPlatform, TheJacobianOfHeavyTendonsIsTheirTangent) {
  weak_tendons();
  awp = 20.0;
  build();
  solve(false, {}, false);
  solve(true, {5.6f, 0, 0, 0, 0, 0}, false);
  ASSERT_GT(xvec[0], 10.0f);
  const SixDofState& S = six_dof_state();
  EXPECT_LE(S.PASSES, 11);
  // A search started at that state ends after its first pass, whose
  // Jacobian is differenced over the full steps.
  solve(true, {5.6f, 0, 0, 0, 0, 0}, false, xvec);
  ASSERT_EQ(S.PASSES, 1);
  const TPCM& c = tpcm();
  const double L0 = unstretched(), a = c.VKG();
  auto exact = [&](double X, double z, double th, double& fz, double& my) {
    fz = my = 0.0;
    for (int l = 0; l < 4; ++l) {
      const double xi = c.RFLD[l][0], yi = c.RFLD[l][1];
      const double lx = xi * std::cos(th) - a * std::sin(th), lz = -xi * std::sin(th) - a * std::cos(th);
      const double dx = X + lx - xi;
      const qtest::TendonLoads ex = qtest::exact_tendon(L0, w, alpha, std::hypot(dx, yi - yi), span + z + lz + a, T);
      const double Fx = -ex.H * dx / std::fabs(dx), Fz = -ex.V;
      fz += Fz;
      my += lz * Fx - lx * Fz;
    }
  };
  const double X = xvec[0], z = xvec[2], th = xvec[4], e = 1e-4, et = 1e-6;
  double fzu, myu, fzd, myd;
  exact(X, z + e, th, fzu, myu);
  exact(X, z - e, th, fzd, myd);
  const double kzz = (fzu - fzd) / (2 * e) - water_plane();
  exact(X, z, th + et, fzu, myu);
  exact(X, z, th - et, fzd, myd);
  const double ktt = (myu - myd) / (2 * et) - (c.VKML() - c.VKG()) * c.DISPL();
  EXPECT_NEAR(S.DFMAT[2 * 6 + 2], kzz, 0.05 * std::fabs(kzz));
  EXPECT_NEAR(S.DFMAT[4 * 6 + 4], ktt, 0.05 * std::fabs(ktt));
}

// A downward load that holds the platform 0.06 m above the bottom of the
// tables' vertical span: the Jacobian's probe 0.1 m below that state lies
// beyond the span.  It is the search's own probe, not a state of the
// platform: no span warning, no question, and the state is that of the
// tendons' and the water plane's springs.  A load that pushes the platform
// 0.05 m below that bottom carries the platform itself beyond the span, after
// the probes of the passes that lead there: the warning and its question
// come all the same (in an unattended run the question ends it, status 2).
TEST_F(TendonPlatform, AProbeBeyondTheTablesSpanRaisesNoQuestion) {
  const struct {
    double above_bottom;
    bool warned;
    int status;
  } cases[] = {{0.06, false, -1}, {-0.05, true, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.above_bottom);
    reset();
    clear_screen_text();
    build();
    solve(false, {}, false);
    const double bottom_of_span = (1 - LINCOM.MIDLYR) * LINCOM.DLAYER;
    const double kz = 4 * axial() + water_plane(), z = bottom_of_span + k.above_bottom;
    ASSERT_LT(z, -0.1);
    const float fz = static_cast<float>(z * kz);
    EXPECT_EQ(stop_status([&] { solve(true, {0, 0, fz, 0, 0, 0}, false); }), k.status);
    EXPECT_EQ(screen().find("vertical interpolation span") != std::string::npos, k.warned) << screen();
    if (!k.warned) {
      EXPECT_NEAR(xvec[2], z, 0.02 * std::fabs(z));
    }
  }
}

}  // namespace

namespace {

// The weak tendons of the large platform, 149 of them round the radius, held
// 6.7 m off by 0.7 t a tendon, where each tendon's pull bends from slack to
// taut within a tenth of a metre of its fairlead's height.  Searches started
// off the state they find, by up to a metre along the load, a layer spacing
// in heave (either way) and fifty microradians of pitch, are Newton's
// searches from near a root: the first pass brings them to within its
// secant's error, each later pass, from the tangent, squares that.  Each
// converges within four passes, to the state found from rest (to its step
// tolerances).  Differenced over the full steps at every pass, they took
// five and six.
TEST_F(TendonPlatform, SearchesNearTheStateOfManyHeavyTendonsConvergeAsNewtonsDo) {
  weak_tendons();
  ntendon = 149;
  build();
  solve(false, {}, false);
  const std::array<float, 6> f0 = {0.7f * 149, 0, 0, 0, 0, 0};
  solve(true, f0, false);
  ASSERT_GT(xvec[0], 5.0f);
  const std::array<float, 6> xs = xvec;
  const struct {
    float dx, dz, dtheta;
  } starts[] = {{0.3f, 0.02f, 2e-5f}, {-0.3f, -0.02f, -2e-5f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.01f, 0.0f},
                {0.0f, 0.025f, 0.0f}, {0.0f, -0.025f, 0.0f}, {0.0f, 0.0f, 5e-5f}};
  for (const auto& k : starts) {
    SCOPED_TRACE(k.dx);
    SCOPED_TRACE(k.dz);
    SCOPED_TRACE(k.dtheta);
    std::array<float, 6> x0 = xs;
    x0[0] += k.dx;
    x0[2] += k.dz;
    x0[4] += k.dtheta;
    solve(true, f0, false, x0);
    EXPECT_LE(six_dof_state().PASSES, 4);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(xvec[i], xs[i], 0.01f) << i;
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(xvec[i], xs[i], 1e-4f) << i;
  }
}

}  // namespace
namespace {

// A yaw moment of 1,000 t m on four weak tendons turns the platform more
// than half a radian, and sets it down by the tendons' swing.  About the
// axis of so large a rotation a tilt step of a ten-thousandth of a radian
// is lost in the rounding of the axis; the search still finds the state
// where the tendons' pulls (through the tables) hold the moment and the
// water plane's buoyancy the set-down, to a tenth of a tonne and ten
// tonne-metres.
TEST_F(TendonPlatform, AYawMomentTurnsThePlatformOverHalfARadianInBalance) {
  weak_tendons();
  build();
  solve(false, {}, false);
  const float f0 = pulls({}).fg[2];
  EXPECT_EQ(stop_status([&] { solve(true, {0, 0, 0, 0, 0, 1000.0f}, false); }), -1) << screen();
  EXPECT_GT(xvec[5], 0.5f);
  const Pulls p = pulls(xvec);
  EXPECT_NEAR(p.tg[2], -1000.0, 10.0);
  EXPECT_NEAR(p.fg[2] - f0, xvec[2] * water_plane(), 0.1);
}

}  // namespace

namespace {

// A uniform current of U = 2 knots flowing at 30 degrees on the four tendons
// (diameter D = 0.8 m, drag coefficient Cd = 1.2), the current loads on the
// lines switched on, nothing else of the environment on the platform (no
// hull area, no wind, no waves).  A taut tendon of nearly uniform tension
// (a light one: 6 t of weight under 1,000 t) under the drag per unit length
//   q = 1/2 rho Cd D U^2
// bows between its ends and hands half of its drag, q L / 2 over its length
// L, to each: the platform takes F = 4 q L / 2 at the fairleads, along the
// current.  The platform headed psi (0, or 60 degrees), the current flows at
// a = 30 - psi degrees in its own axes.  The fairleads lie on the keel, VKG
// below the centre of gravity, so the applied load in vessel axes is
// F (cos a, sin a) with the moments VKG F (sin a, -cos a), and the tendons,
// which hold the force where it acts, carry the platform F / (4 k) along the
// current, 30 degrees in global axes (k the sway stiffness of one tendon).
TEST_F(TendonPlatform, ACurrentOnTheTendonsPushesThePlatformAtTheirFairleads) {
  const double U = 2.0 * 1852.0 / 3600.0, Cd = 1.2, D = 0.8, dir = 30.0 * kPi / 180.0;
  for (const double psi : {0.0, 60.0 * kPi / 180.0}) {
    SCOPED_TRACE(psi);
    reset();
    w = 0.0145;
    build();
    TPCM& c = tpcm();
    c.VESAN0() = static_cast<float>(psi);  // radians during the analysis
    equilb().VESANG = c.VESAN0();
    current_on_the_tendons();
    wavcom().G = 9.8f;
    const envl::MotionRefresh old = envl::bind_motion_refresh(&qtest::no_refresh);
    const int status = stop_status([&] { EQFND3(true, {}, {}, false, xvec, pit, rol, yaw, false, true); });
    envl::bind_motion_refresh(old);
    CURPROF = CurprofRecord{};
    reset_sines();
    ASSERT_EQ(status, -1) << screen();

    // Sea water of 1025.18 kgw/m^3: the drag in newtons per metre over the
    // newtons of a metric ton.
    const double q = 0.5 * rho * Cd * D * U * U / 9806.65;
    const double F = 4 * q * span / 2, vkg = c.VKG(), a = dir - psi;
    EXPECT_NEAR(LINCOM.FCURNT_LNS, F, 0.01 * F);
    EXPECT_NEAR(LINCOM.XYCRMG, F * vkg, 0.01 * F * vkg);
    const std::array<double, 6> load = {F * std::cos(a), F * std::sin(a), 0.0, vkg * F * std::sin(a),
                                        -vkg * F * std::cos(a), 0.0};
    const EquilbRecord& E = equilb();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(E.FXVECTK[i], load[i], 0.01 * F) << i;
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(E.FXVECTK[i], load[i], 0.01 * F * vkg) << i;
    const double x = F / (4 * sway());
    EXPECT_NEAR(xvec[0], x * std::cos(dir), 0.05 * x);
    EXPECT_NEAR(xvec[1], x * std::sin(dir), 0.05 * x);
    // The moment of the force about the centre of gravity and the tendons'
    // reaction at the keel cancel: no tilt, where the force alone, without
    // its moment, would tilt the platform by VKG F over the tilt spring.
    const double lean = vkg * F / tilt();
    EXPECT_NEAR(xvec[3], 0.0, 0.2 * lean);
    EXPECT_NEAR(xvec[4], 0.0, 0.2 * lean);
  }
}

}  // namespace

namespace {

// Dynamic heading control on the platform of four tendons: a yaw moment K
// times the heading's departure from its target, alone or with a current on
// the tendons that carries the platform 4.5 m off (as the bundled example's
// storm does).  The target is the platform's own heading of 45 degrees (no
// mean moment), or half a degree beyond it: the control then turns the
// platform by K d / (k + K) towards it (d the half degree) and the tendons
// hold k times that turn, some 130 t m.  The yaw pull of 1,000 t m turns the
// platform by 1000 / (k + K) only, k the tendons' own yaw spring.  The
// spring the pull leaves for the slow drift is the change of the whole
// applied yaw moment (the pull's and the control's) over that turn, in
// balance the change of the tendons' moment: k, whatever K.
//
// k is the spring of the state found.  Upright, 4 k_t r^2 (k_t the sway
// spring of one tendon).  Carried x0 off, the platform sets down by z0, and
// the water plane's lift raises each tendon's tension by AWP rho g |z0| / 4
// and its sway spring with it (0.5 % at 4.5 m).  And the tendons lean
// x0 / L: a yaw psi carries fairlead i by r psi across, which stretches its
// tendon by the lean times the part of that along the offset, a yaw spring
// (x0 / L)^2 A with A = 2 K_a r^2 (K_a = EA / L of a tendon), 11 % of k at
// 4.5 m.  The tendons stretched on one side of the offset's axis pull
// harder and those on the other less: a tilting moment, and the platform
// rolls about that axis by A / (A + B) x0 / L times the yaw against the
// rest of its tilt spring B (the pretension and sway over VKG, the hull),
// which leaves B / (A + B) of that spring, 2 %:
//   k' = 4 k_t(T') r^2 + (x0 / L)^2 A B / (A + B),
// 0.7 % above 4 k_t r^2 at 4.5 m, within the estimate's resolution (below).
// A current of 3 knots carries the platform 9.8 m off, where the set-down's
// tension (2.4 %) and the lean (1.1 %) put k' 3.5 % above 4 k_t r^2: at the
// smaller K a spring read at another state than the one found (upright, or
// the mean's) shows.
//
// The estimate's resolution.  The tables read the tendons' spring to 1 %.
// And each state the search accepts keeps a net tilt moment of a few per
// cent of the moment it accepts at (1e-5 of the displacement times the
// waterline length, 14.4 t m): dM = 0.72 t m.  The leaning tendons turn a
// tilt moment about the offset's axis into a yaw moment of x0 / L times it,
// so the tendons' moments at the mean and at the pulled state each carry up
// to (x0 / L) dM against the change of k 1000 / (k + K) the pull makes: 3 %
// at K = 3e7 t m/rad 4.5 m off, where the pull changes it by half a t m.
TEST_F(TendonPlatform, UnderHeadingControlThePullLeavesTheTendonsOwnYawSpring) {
  const struct {
    float current;  // knots
    double beyond;  // degrees
  } cases[] = {{0, 0.0}, {2, 0.0}, {0, 0.5}, {2, 0.5}, {3, 0.5}};
  for (const auto& e : cases) {
    for (double K : {0.0, 1.0e5, 1.0e6, 1.0e7, 3.0e7}) {
      SCOPED_TRACE("current of " + std::to_string(e.current) + " knots");
      SCOPED_TRACE("target beyond the heading by " + std::to_string(e.beyond) + " deg");
      SCOPED_TRACE(K);
      reset();
      build();
      TPCM& c = tpcm();
      c.VESAN0() = 45.0f / 57.295776f;  // radians during the analysis
      equilb().VESANG = c.VESAN0();
      c.DPAFLG() = 1;
      c.DPANG() = static_cast<float>(45.0 + e.beyond);
      c.DPMOM() = 0.0f;
      c.DPASPR() = static_cast<float>(K);
      wavcom().G = 9.8f;
      if (e.current > 0) current_on_the_tendons(e.current);
      const envl::MotionRefresh old = envl::bind_motion_refresh(&qtest::no_refresh);
      const int status = stop_status([&] { EQFND3(true, {}, {}, false, xvec, pit, rol, yaw, true, true); });
      envl::bind_motion_refresh(old);
      CURPROF = CurprofRecord{};
      reset_sines();
      ASSERT_EQ(status, -1) << screen();
      const double x0 = std::hypot(xvec[0], xvec[1]), lean = x0 / span;
      const double A = 2.0 * axial() * r * r, B = tilt() - A, L0 = unstretched();
      if (e.current > 0) {
        // Metres off, as the drag, U^2: 4.5 at 2 knots, 9.8 at 3.
        ASSERT_GT(x0, e.current * e.current);
      }
      const double Tp = T + water_plane() * std::fabs(xvec[2]) / 4.0;
      const double k = 4.0 * w / std::log(Tp / (Tp - w * L0)) * r * r + lean * lean * A * B / (A + B);
      const double dM = 0.05 * 1e-5 * c.DISPL() * std::max({c.LWL(), c.BWL(), c.DRAFT()});
      const double tolerance = 0.01 + 2.0 * lean * dM * (k + K) / (1000.0 * k);
      const double turn = K * e.beyond * kPi / 180.0 / (k + K);
      EXPECT_NEAR(xvec[5], turn, 0.01 * turn + 1e-6);
      EXPECT_NEAR(equilb().GSPARSPRING[5], k, tolerance * k);
      EXPECT_EQ(equilb().SPARSPRING[5], equilb().GSPARSPRING[5]);
    }
  }
}

}  // namespace

namespace {

// A mean environmental load that is not a number (the wind's, of a
// coefficient table of two rows at one angle: a bracket of no width, which
// the pre-run checks refuse before a run): the unattended run stops on a
// finding that names the load and its items by page and item, the
// coefficients of page 10 among them, within 80 columns, and prints no
// number that is not finite (it said "-nan t across", and that the tendons
// could not hold the load).
TEST_F(TendonPlatform, AMeanLoadThatIsNotANumberIsNamedNotPrinted) {
  build();
  TPCM& c = tpcm();
  c.LWIND = 1;
  c.WNDSPD = 50.0f;
  c.XWNDAR() = c.YWNDAR() = 1000.0f;
  c.LWL() = c.BWL() = 72.0f;
  c.LWBARG() = 273;
  LOWCOF& low = lowcof();
  low.NUWNPT = 2;  // both rows at 0 degrees, coefficients 0
  wavcom().G = 9.8f;
  ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, "TEST", 6, 5);
  c.EDUNIT = qio::kServerUnit;
  const envl::MotionRefresh old = envl::bind_motion_refresh(&qtest::no_refresh);
  const int status = stop_status([&] { EQFND3(true, {}, {}, false, xvec, pit, rol, yaw, false, true); });
  envl::bind_motion_refresh(old);
  qio::close_unit(qio::kServerUnit);
  reset_sines();
  EXPECT_EQ(status, 1);
  const std::string said = qtest::slurp(qio::kDiagnosticsFile);
  const std::string finding =
      "\r\n ++> Fatal Warning: The mean environmental loads are not finite numbers: the\r\n"
      "     wind load is not, and no position of the platform balances a load that is\r\n"
      "     not a number.\r\n"
      "     wind load, not a finite number: Wind speed, page 14 item 1; drag areas and\r\n"
      "     enhancement factor, page 13 items 2, 5 and 8; wind force model,\r\n"
      "     page 10 item 2 and its coefficients, item 5.\r\n"
      "     The items of the wind load must give finite loads.\r\n";
  EXPECT_NE(said.find(finding), std::string::npos) << said;
  EXPECT_FALSE(std::regex_search(said, std::regex(R"(\b(nan|NaN|inf|Inf|Infinity)\b)"))) << said;
  EXPECT_EQ(said.find("cannot hold"), std::string::npos) << said;
}

}  // namespace
