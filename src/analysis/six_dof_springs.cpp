// The pull tests at the six-degree-of-freedom equilibrium: six re-solves
// under small loads along and across the mean offset, up, about the axes of
// the mean tilt and about the vertical give the springs, the set-down curve
// and, from two more re-solves under larger pulls, the rotations and the
// first tendon's stretch per unit offset.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "analysis/equilibrium.h"
#include "analysis/six_dof_search.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/stiffness.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vexnal/angles.h"

namespace {

// The pull tests: 10 t along and across the mean offset and up, 1000 t m
// about the two axes of the mean tilt and about the vertical (a case in
// feet and kips takes them converted).  Each reads a spring as its load over the motion it causes, a
// secant that is the spring at the mean only while that motion is small; the
// springs of a platform fall with its size while the loads do not.  So each
// pull is cut, where the search's last Jacobian predicts a larger motion, to
// the load that moves the platform by its reach: the largest motion the full
// loads give the bundled platforms at full size, with a margin, kept as
// Froude's law keeps it (against the water depth, or as an angle).  How the
// reaches were chosen: docs/design/six-dof-search.md.
constexpr float kTestLoad[6] = {10.0f, 10.0f, 10.0f, 1000.0f, 1000.0f, 1000.0f};
constexpr float kPlanReach = 1.0f / 600.0f;  // of the water depth: the platform's plan motion
constexpr float kLiftReach = 1.0e-5f;        // of the water depth: its heave, a fairlead's rise by a tilt
constexpr float kTurnReach = 1.0f / 250.0f;  // of the water depth: a fairlead's plan motion by a yaw
constexpr float kMostTilt = 0.001f;          // rad
constexpr float kMostYaw = 0.15f;            // rad
// The secant steps a pull start's heave balance may take beyond its first
// six once the balance is bracketed: enough halvings to close a bracket as
// wide as the heave limit of a deep platform on a tenth of a layer spacing.
constexpr int kBracketedSteps = 30;

// Offset geometry of the pull tests: the axes of the mean offset and of the
// mean tilt.
struct OffsetGeometry {
  PullAxes off, rot;
};

// 3. Offset geometry; with no offset the pulls go along and about the vessel
// x axis.
OffsetGeometry offset_geometry(EquilbRecord& E, const float* XVEC0) {
  const PullAxes off = pull_axes(XVEC0[0], XVEC0[1], E.VESANG);
  const PullAxes rot = pull_axes(XVEC0[3], XVEC0[4], E.VESANG);
  E.GOFANG = off.GOFANG;
  E.VOFANG = off.VOFANG;
  return {off, rot};
}

// 6. The first tendon (0: none).
int first_tendon(const TPCM& t, const LincomRecord& L) {
  for (int l = 1; l <= t.NLIN && l <= 150; ++l) {
    if ((L.LINEID[l - 1] & 1023) == 1) return l;
  }
  return 0;
}

}  // namespace

PullAxes pull_axes(float x, float y, float VESANG) {
  PullAxes p{};
  p.R = std::sqrt(x * x + y * y);
  p.GOFANG = p.R > 0.0f ? std::atan2(y, x) : VESANG;
  p.VOFANG = ANGSYM(p.GOFANG - VESANG);
  p.COSGLB = p.R > 0.0f ? x / p.R : std::cos(p.GOFANG);
  p.SINGLB = p.R > 0.0f ? y / p.R : std::sin(p.GOFANG);
  p.COSVOF = std::cos(p.VOFANG);
  p.SINVOF = std::sin(p.VOFANG);
  return p;
}

PulledRadius pulled_radius(double R0, double H0, double K0, float sign, float PULL, float DEPTH) {
  PulledRadius p{};
  const double target = H0 + sign * static_cast<double>(PULL);
  p.s = R0 + sign * static_cast<double>(PULL) / K0;
  p.slope = K0;  // the restoring force's rate along the offset at s
  if (R0 > 0.05 * DEPTH && std::isfinite(H0) && H0 > 0.0 && K0 > H0 / R0) {
    const double b = (K0 - H0 / R0) / (2.0 * R0 * R0), a = H0 / R0 - b * R0 * R0;
    if (a > 0.0) {
      for (int it = 0; it < 50; ++it) {
        const double ds = (a * p.s + b * p.s * p.s * p.s - target) / (a + 3.0 * b * p.s * p.s);
        p.s -= ds;
        if (std::fabs(ds) <= 1e-9 * (1.0 + std::fabs(p.s))) break;
      }
      p.slope = a + 3.0 * b * p.s * p.s;
      p.cubic = true;
    }
  }
  return p;
}

namespace sixdof {

// The pull tests at the converged mean of the last load step (false when
// a re-solve asks for a restart).
bool SixDofSearch::spring_pass() {
  // The pulled states are the program's own probes about the mean, and on
  // tendons they sink by the set-down of the pull, which may lie below the
  // layers' span that holds the case's own mean (149 light tendons pulled
  // 2 % of their tension off, from 13.6 m to 26.3 m, sink 0.92 m, below a
  // span reaching 0.78 m down; four tendons turned 37 degrees by the yaw
  // pull sink 0.16 m).  On tendons they are searched quietly and never
  // grow the span, which would rebuild every table of the run over layers
  // twice as far apart for them.
  const bool quiet = t.TENDON_FLG != 0;
  const Quiet q = quiet ? hush() : Quiet{IOFLAG, SPNERR};
  const bool done = spring_pulls();
  if (quiet) unhush(q);
  return done;
}

bool SixDofSearch::spring_pulls() {
  SpringMean m{};
  spring_mean(m);  // 1-6
  // 7-10. Six re-solves.
  for (int ISPRING = 1; ISPRING <= 6; ++ISPRING) {
    for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
    if (solve()) return false;
    if (ISPRING < 6) {
      evaluate_mean(XVEC.data());
      E.VESANG = VESAN0 + YAWOFF;
    }
    store_spring(ISPRING, m);
    next_pull(ISPRING, m);
  }
  // The rotation and the tendon stretch per unit offset, from a central
  // pull scaled to the platform.
  offset_rates(m);
  // 12-13.
  for (int i = 0; i < 6; ++i) {
    XVEC[i] = m.XVEC0[i];
    FAPPL[i] = m.FAPPL0[i];
  }
  vessel_springs(m);
  return true;
}

// 1-6. The mean, its offset geometry, the first pull, and the first tendon
// with its axial stiffness (none: no stretch).
void SixDofSearch::spring_mean(SpringMean& m) {
  evaluate_mean(XVEC.data());
  m.TZ0 = TG[2];
  for (int l = 0; l < t.NLIN && l < 150; ++l) m.TOPTT_SAVED[l] = ls.TOPTT[l];
  for (int i = 0; i < 6; ++i) {
    m.XVEC0[i] = XVEC[i];
    m.FAPPL0[i] = FAPPL[i];
  }
  E.VESANG = VESAN0 + YAWOFF;
  const OffsetGeometry geo = offset_geometry(E, m.XVEC0);
  m.off = geo.off;
  m.rot = geo.rot;
  pull_loads(m);
  F_INIT[0] = m.PULL[0] * m.off.COSGLB;
  F_INIT[1] = m.PULL[0] * m.off.SINGLB;
  E.DZDRPUL = E.DZDRPUL2 = E.DZDRPUL4 = 0.0f;
  S.PULL_HEAVE = 0.0f;
  E.DX4DXPUL = E.DX4DYPUL = E.DX5DXPUL = E.DX5DYPUL = E.DX6DXPUL = E.DX6DYPUL = 0.0f;
  m.FIRST_TENDN = first_tendon(t, L);
  if (m.FIRST_TENDN > 0) KELAST(catcom().KELAS, 1, L.WAVEK, 0.0f, m.TOPTT_SAVED[m.FIRST_TENDN - 1]);
}

// The loads of the six tests, each cut to its reach (see kTestLoad).  The
// motion a test's load P along its axis a causes is predicted by the Newton
// step from the mean that the search's last inverted Jacobian (DFMAT, the
// heading control's spring included) gives for it: -a' DFMAT a P.  A
// prediction that is not a finite positive motion (a platform whose mean
// the Jacobian reads as unstable along a), or none (the last Jacobian was
// singular, its inversion left part-way), keeps the load.  The rotations'
// reaches are taken at the fairlead of the search's lines farthest from the
// vertical axis through the centre of rotation.
void SixDofSearch::pull_loads(SpringMean& m) {
  const float c = m.off.COSGLB, s = m.off.SINGLB, cr = m.rot.COSGLB, sr = m.rot.SINGLB;
  // clang-format off
  const float axes[6][6] = {{c,    s,    0.0f, 0.0f, 0.0f, 0.0f},
                            {-s,   c,    0.0f, 0.0f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 0.0f, cr,   sr,   0.0f},
                            {0.0f, 0.0f, 0.0f, -sr,  cr,   0.0f},
                            {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
  // clang-format on
  const float depth = std::fabs(t.DEPTH);
  float arm = 0.0f;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l)
    arm = std::fmax(arm, std::hypot(t.RFLD[l - 1][0], t.RFLD[l - 1][1]));
  const float tilt = arm > 0.0f ? std::fmin(kMostTilt, kLiftReach * depth / arm) : kMostTilt;
  const float yaw = arm > 0.0f ? std::fmin(kMostYaw, kTurnReach * depth / arm) : kMostYaw;
  const float reach[6] = {kPlanReach * depth, kPlanReach * depth, kLiftReach * depth, tilt, tilt, yaw};
  for (int k = 0; k < 6; ++k) {
    const float* a = axes[k];
    float along = 0.0f;
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) along -= a[i] * DFMAT[i + 6 * j] * a[j];
    }
    const float load = kTestLoad[k] * (k < 3 ? per_tonne : per_tonne * per_metre);
    const float motion = inverted ? along * load : std::numeric_limits<float>::quiet_NaN();
    m.PULL[k] = std::isfinite(motion) && motion > reach[k] ? load * (reach[k] / motion) : load;
    S.PULLS[k] = m.PULL[k];
  }
}

// 9. The spring of the test just solved.
void SixDofSearch::store_spring(int ISPRING, const SpringMean& m) {
  const float* XVEC0 = m.XVEC0;
  const float dx = XVEC[0] - XVEC0[0], dy = XVEC[1] - XVEC0[1];
  const float dr = std::sqrt((XVEC[3] - XVEC0[3]) * (XVEC[3] - XVEC0[3]) +
                             (XVEC[4] - XVEC0[4]) * (XVEC[4] - XVEC0[4]));
  switch (ISPRING) {
    case 1:
      radial_pull(m);
      break;
    case 2:
      E.GSPARSPRING[1] = m.PULL[1] / std::sqrt(dx * dx + dy * dy);
      break;
    case 3:
      E.GSPARSPRING[2] = m.PULL[2] / (XVEC[2] - XVEC0[2]);
      break;
    case 4:
      E.GSPARSPRING[3] = m.PULL[3] / dr;
      break;
    case 5:
      E.GSPARSPRING[4] = m.PULL[4] / dr;
      break;
    default:
      E.GSPARSPRING[5] = DPSPRING != 0.0f ? moorings_yaw_spring(m) : (FAPPL[5] - m.FAPPL0[5]) / (XVEC[5] - XVEC0[5]);
      E.SPARSPRING[5] = E.GSPARSPRING[5];
      break;
  }
}

// The yaw spring under heading control, t m/rad (kip ft/rad): the change of
// the moorings' own yaw moment from the mean to the state the yaw pull
// found, over the yaw between them.  Without heading control the spring is
// the change of the whole applied yaw moment over that yaw (the yaw pull
// with the environment's turn with the heading).  In balance the two agree,
// and both give the moorings' spring k: the control's moment is part of the
// applied one, so it makes the turn smaller, not the ratio.  But the
// control's spring K leaves the pull P a turn of only P / (k + K), and the
// applied moment carries K times every error of the heading it is taken
// at: the estimate before the last Newton step, and the rounding of the
// heading (VESAN0 plus the yaw, in single precision).  Over the turn these
// grow as K (k + K): on the bundled platform with a yaw gyradius of 74 m
// the spring came out 35 % low at 2.5e7 t m/rad and 27 % high at 2.8e7,
// springs its range admits.  The moorings' moment at the state found
// carries neither; its error over the turn is their own rounding and the
// scatter of the other components of the states over a turn that shrinks
// as 1 / (k + K): 1 or 2 % up to K of a thousand times k (2.4 % on the
// bundled platform held 25 m off by an auxiliary force, at 7.7e6).  The
// scatter is chiefly the net tilt moment each state the search accepts
// keeps, some tenths of a t m: tendons leaning x0 / L off their anchors turn
// a tilt moment about the offset's axis into x0 / L times as much yaw
// moment (four tendons 400 m long carried 4.5 m off, at K of 2,000 times
// k: up to 3 %, against the 0.5 t m the pull changes their moment by).
float SixDofSearch::moorings_yaw_spring(const SpringMean& m) {
  const Quiet q = hush();
  evaluate_mean(XVEC.data());
  unhush(q);
  return -(TG[2] - m.TZ0) / (XVEC[5] - m.XVEC0[5]);
}

// 9.1-9.4. The radial spring, the set-down curve, the rotations and the
// first tendon's stretch per unit of the plan radius under the radial pull.
void SixDofSearch::radial_pull(const SpringMean& m) {
  const float* XVEC0 = m.XVEC0;
  const float RVAL0 = m.off.R, COSVOF = m.off.COSVOF, SINVOF = m.off.SINVOF;
  const float DRVAL = std::sqrt(XVEC[0] * XVEC[0] + XVEC[1] * XVEC[1]) - RVAL0;
  E.GSPARSPRING[0] = m.PULL[0] / DRVAL;
  const float z0 = XVEC0[2];
  const float s = (XVEC[2] - z0) / DRVAL;
  E.DZDRPUL = s;
  S.PULL_HEAVE = XVEC[2] - z0;
  if (RVAL0 > 0.05f * t.DEPTH) {
    E.DZDRPUL2 = (2.0f * z0 - 0.5f * RVAL0 * s) / (RVAL0 * RVAL0);
    E.DZDRPUL4 = (0.5f * RVAL0 * s - z0) / (RVAL0 * RVAL0 * RVAL0 * RVAL0);
  } else if (RVAL0 > DRVAL) {
    E.DZDRPUL2 = z0 / (RVAL0 * RVAL0);
    E.DZDRPUL4 = 0.0f;
  } else {
    // A mean within the pull's own reach of the origin (still water:
    // its offset and heave are round-off) places no curve through
    // the origin; the parabola takes the heave the pull brings.
    const float r1 = RVAL0 + DRVAL;
    E.DZDRPUL2 = (XVEC[2] - z0) / (r1 * r1 - RVAL0 * RVAL0);
    E.DZDRPUL4 = 0.0f;
  }
  const float d4 = (XVEC[3] - XVEC0[3]) / DRVAL, d5 = (XVEC[4] - XVEC0[4]) / DRVAL,
              d6 = (XVEC[5] - XVEC0[5]) / DRVAL;
  E.DX4DXPUL = d4 * COSVOF;
  E.DX4DYPUL = d4 * SINVOF;
  E.DX5DXPUL = d5 * COSVOF;
  E.DX5DYPUL = d5 * SINVOF;
  E.DX6DXPUL = d6 * COSVOF;
  E.DX6DYPUL = d6 * SINVOF;
  const int FIRST_TENDN = m.FIRST_TENDN;
  if (FIRST_TENDN > 0) {
    const float DSTRECH_DR = (ls.TOPTT[FIRST_TENDN - 1] - m.TOPTT_SAVED[FIRST_TENDN - 1]) / (catcom().KELAS * DRVAL);
    P.DSTRECH_DX = DSTRECH_DR * COSVOF;
    P.DSTRECH_DY = DSTRECH_DR * SINVOF;
  }
}

// 10. The external load of the next test.
void SixDofSearch::next_pull(int ISPRING, const SpringMean& m) {
  const float COSGLB = m.off.COSGLB, SINGLB = m.off.SINGLB;
  const float COSGLB_R = m.rot.COSGLB, SINGLB_R = m.rot.SINGLB;
  switch (ISPRING) {
    case 1:
      F_INIT[0] = -m.PULL[1] * SINGLB;
      F_INIT[1] = m.PULL[1] * COSGLB;
      break;
    case 2:
      F_INIT[0] = 0.0f;
      F_INIT[1] = 0.0f;
      F_INIT[2] = m.PULL[2];
      break;
    case 3:
      F_INIT[2] = 0.0f;
      F_INIT[3] = m.PULL[3] * COSGLB_R;
      F_INIT[4] = m.PULL[3] * SINGLB_R;
      break;
    case 4:
      F_INIT[3] = -m.PULL[4] * SINGLB_R;
      F_INIT[4] = m.PULL[4] * COSGLB_R;
      break;
    case 5:
      F_INIT[3] = 0.0f;
      F_INIT[4] = 0.0f;
      F_INIT[5] = m.PULL[5];
      break;
    default:
      break;
  }
}

// 13. The springs in vessel axes.
void SixDofSearch::vessel_springs(const SpringMean& m) {
  const float COSVOF = m.off.COSVOF, SINVOF = m.off.SINVOF, COSVOF_R = m.rot.COSVOF, SINVOF_R = m.rot.SINVOF;
  const float* G = E.GSPARSPRING;
  E.SPARSPRING[0] = G[0] * COSVOF * COSVOF + G[1] * SINVOF * SINVOF;
  E.SPARSPRING[1] = G[1] * COSVOF * COSVOF + G[0] * SINVOF * SINVOF;
  E.SPARSPRING[2] = G[2];
  E.SPARSPRING[3] = G[3] * COSVOF_R * COSVOF_R + G[4] * SINVOF_R * SINVOF_R;
  E.SPARSPRING[4] = G[4] * COSVOF_R * COSVOF_R + G[3] * SINVOF_R * SINVOF_R;
}

// The rotations and the first tendon's stretch per unit of the plan radius.
// The radial pull of the first test (10 t on a platform of full size) tilts a
// tension-leg platform by a few microradians and stretches its tendons by a
// tenth of a millimetre, no more than the scatter of converged states on the
// layer-blended line tables.  So these rates come from two more re-solves
// from the mean, under a pull of +P and of -P along the offset, P being 2 %
// of the sum of the mean top tensions: tendons of length L sway by their
// tension over L, so the pulled states lie some 4 % of L apart: a signal some
// fifty times the 10 t pull's in a platform of 12,000 t pretension; a spread
// of slack lines moves much less.  And the curvature of the set-down (the
// tendons' stretch is quadratic in the offset) cancels in the central
// difference.  The springs and the set-down slope stay those of the radial
// pull.  They stay those of the radial pull as well when a pulled state is
// not found (no recovery menu: the pulls are the program's own, not the
// case's) or lies beyond the largest horizontal load of the line tables where
// the mean did not, whose extrapolation is no measure of the lines.
void SixDofSearch::offset_rates(const SpringMean& m) {
  S.PULL_PASSES = 0;
  S.PULL_CUBIC = 0;
  float PULL = 0.0f;
  for (int l = MINLN; l <= MAXLN && l <= 150; ++l) {
    if (l >= 1) PULL += 0.02f * m.TOPTT_SAVED[l - 1];
  }
  if (!(PULL > 0.0f) || !std::isfinite(PULL)) return;
  const int NROW = std::clamp(t.NUMTAB(), 1, 90);
  const float HTAB = L.HLOD[NROW - 1];
  std::array<bool, 150> inside{};
  evaluate_mean(m.XVEC0);
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) inside[l - 1] = std::fabs(ls.TOPTH[l - 1]) <= HTAB;
  const double H0 = -(static_cast<double>(FG[0]) * m.off.COSGLB + static_cast<double>(FG[1]) * m.off.SINGLB);
  const PullPlan p{m.XVEC0, m.off, PULL, m.off.R, E.GSPARSPRING[0], H0};
  float X[2][6], T1[2] = {};
  bool found = true;
  for (int k = 0; k < 2 && found; ++k) {
    found = pulled_search(p, k == 0 ? 1.0f : -1.0f, inside, HTAB, m.FIRST_TENDN, X[k], T1[k]);
  }
  for (int i = 0; i < 6; ++i) F_INIT[i] = 0.0f;
  if (!found) return;
  store_offset_rates(X, T1, m);
}

// The search under the pull sign x P along the offset: its state X and the
// first tendon's top tension T1; false when it is not found or lies beyond
// the tables' largest horizontal load where the mean did not.
bool SixDofSearch::pulled_search(const PullPlan& p, float sign, const std::array<bool, 150>& inside, float HTAB,
                                 int tendon, float* X, float& T1) {
  float x[6];
  pull_start(p, sign, x);
  for (int i = 0; i < 6; ++i) {
    XVEC[i] = x[i];
    F_INIT[i] = 0.0f;
  }
  F_INIT[0] = sign * p.PULL * p.off.COSGLB;
  F_INIT[1] = sign * p.PULL * p.off.SINGLB;
  bool found = newton() == Outcome::Converged;
  S.PULL_PASSES += PASSES;
  if (!found) return false;
  evaluate_mean(XVEC.data());
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (inside[l - 1] && !(std::fabs(ls.TOPTH[l - 1]) <= HTAB)) found = false;
  }
  for (int i = 0; i < 6; ++i) X[i] = XVEC[i];
  if (tendon > 0) T1 = ls.TOPTT[tendon - 1];
  return found;
}

// The start of a pulled search.  From the mean, the first Newton step
// overshoots in surge (a tendon spread stiffens with the offset) and the
// heave then walks to its set-down a layer spacing a pass.  So each search
// starts on the set-down curve fitted by the radial pull, at the radius where
// a restoring force odd in the offset, a*s + b*s^3 along the offset axis,
// carries the mean's horizontal load plus the pull (pulled_radius).  The
// rotations start from the mean's.  A plan start that is not finite falls
// back to the mean, a curve's heave that is not finite or lies outside the
// heave limit to the mean's heave.
void SixDofSearch::pull_start(const PullPlan& p, float sign, float* x) {
  for (int i = 0; i < 6; ++i) x[i] = p.XVEC0[i];
  if (!(p.K0 > 0.0) || !std::isfinite(p.K0)) return;
  const double target = p.H0 + sign * static_cast<double>(p.PULL);
  const PulledRadius start = pulled_radius(p.R0, p.H0, p.K0, sign, p.PULL, t.DEPTH);
  double s = start.s, slope = start.slope;
  if (start.cubic) ++S.PULL_CUBIC;
  // The start x takes the first trial's plan position, and a later trial's
  // position and heave only when its loads are finite and, for lines that
  // are not tendons, it stays within the tables' span.
  PullTrial tr{};
  tr.z = p.XVEC0[2];
  for (int i = 0; i < 6; ++i) tr.y[i] = p.XVEC0[i];
  if (!place(p, tr, s)) return;
  for (int i = 0; i < 3; ++i) x[i] = tr.y[i];
  // The curve is a two-term fit about the mean radius; a few secant
  // steps in heave alone (the vertical load of a pull search is the
  // lines' and the water plane's only) bring the start's vertical
  // balance within a layer spacing of the heave step's clip.
  const float KZ = E.GSPARSPRING[2];
  if (!(KZ > 0.0f) || !std::isfinite(KZ)) return;
  // The trials are quiet.  Lines that are not tendons have no set-down to
  // follow (their curve is a fit through the mean alone, far off near the
  // centre): a trial beyond the span keeps the mean's heave, from which the
  // search walks as it always did.
  const Quiet q = hush();
  // The load along the offset that the start leaves unbalanced, from the
  // last trial.
  auto unbalanced = [&] {
    return static_cast<double>(tr.F[0]) * p.off.COSGLB + static_cast<double>(tr.F[1]) * p.off.SINGLB + target;
  };
  const float zs = balance_heave(tr, KZ);
  x[2] = beyond() ? p.XVEC0[2] : zs;
  // The cubic is a fit about the mean radius as well: a few secant steps
  // along the offset, each with its heave balanced, bring the start
  // within a hundredth of its travel of the pulled radius, for the heave
  // of a start off that radius lies off the set-down by the set-down's
  // slope times the miss, and the search walks that a layer spacing a
  // pass.  A trial that leaves the tables' span or gives a load that is
  // not finite ends them at the last good start.
  double g = unbalanced();
  for (int it = 0; it < 4 && !beyond() && std::isfinite(g) && slope > 0.0; ++it) {
    const double sn = s + g / slope;
    if (!std::isfinite(sn) || !place(p, tr, sn)) break;
    const float zn = balance_heave(tr, KZ);
    const double gn = unbalanced();
    if (beyond() || !std::isfinite(gn)) break;
    x[0] = tr.y[0];
    x[1] = tr.y[1];
    x[2] = zn;
    if (gn != g) slope = -(gn - g) / (sn - s);
    const double moved = std::fabs(sn - s);
    s = sn;
    g = gn;
    if (moved <= 0.01 * std::fabs(s - p.R0)) break;
  }
  unhush(q);
}

// A trial start at radius sv along the offset with the set-down curve's
// heave (false when its plan position is not finite).
bool SixDofSearch::place(const PullPlan& p, PullTrial& tr, double sv) {
  const float px = static_cast<float>(sv) * p.off.COSGLB, py = static_cast<float>(sv) * p.off.SINGLB;
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  const float r2 = px * px + py * py;
  tr.z = E.DZDRPUL2 * r2 + E.DZDRPUL4 * r2 * r2;
  if (!std::isfinite(tr.z) || !(std::fabs(tr.z) < HDLIM)) tr.z = p.XVEC0[2];
  tr.y[0] = px;
  tr.y[1] = py;
  tr.y[2] = tr.z;
  return true;
}

// The vertical load a trial leaves at heave zz.
float SixDofSearch::heave_load(PullTrial& tr, float zz) {
  tr.y[2] = zz;
  evaluate_mean(tr.y);
  reaction(tr.y, tr.F);
  return tr.F[2] - S.FMOR0[2];
}

// The heave that balances a trial's vertical load, by secant steps from
// the curve's heave, the trial's reaction left at the heave returned.  The
// load bends sharply where tendons go slack (below that heave they hold the
// platform by their weight alone, above it by their stretch), and a secant
// across the bend runs far off: on the bundled platform overturned by
// 1,100 t at 400 m, from a start 7 m past the mean with its rotation held,
// to 13 m up, far above the tables' span.  So once two heaves bracket the
// balance (one whose load is up, one whose load is down), a secant step
// that leaves the bracket halves it instead, and the steps go on until they
// close on the balance.  Steps that end without closing on it (their count
// spent, or a step past the heave limit) give the heave of the least load
// found.
float SixDofSearch::balance_heave(PullTrial& tr, float KZ) {
  float za = tr.z, ra = heave_load(tr, za);
  float zb = za + ra / KZ;
  float best = za, least = INFINITY, last = za;
  float up = NAN, down = NAN;  // heaves whose load is up (balance above) and down
  const auto note = [&](float z, float r) {
    last = z;
    if (std::fabs(r) < least) {
      least = std::fabs(r);
      best = z;
    }
    (r > 0.0f ? up : down) = z;
  };
  if (std::isfinite(ra)) note(za, ra);
  for (int it = 0; it < 6 + (std::isfinite(up) && std::isfinite(down) ? kBracketedSteps : 0) && !beyond() &&
                   std::isfinite(zb) && std::fabs(zb) < HDLIM;
       ++it) {
    const float rb = heave_load(tr, zb);
    last = zb;
    if (!std::isfinite(rb)) break;
    note(zb, rb);
    const float step = std::fabs(zb - za);
    if (step < 0.1f * L.DLAYER || rb == ra) return zb;
    float zn = zb - rb * (zb - za) / (rb - ra);
    if (std::isfinite(up) && std::isfinite(down) && !(zn > std::fmin(up, down) && zn < std::fmax(up, down)))
      zn = 0.5f * (up + down);
    za = zb;
    ra = rb;
    zb = zn;
  }
  if (!std::isfinite(least)) return tr.z;
  if (last != best) heave_load(tr, best);
  return best;
}

// The rates per unit of the travel along the offset direction (the radius
// itself folds at a mean offset smaller than the travel, such as a
// round-off offset).
void SixDofSearch::store_offset_rates(const float (&X)[2][6], const float (&T1)[2], const SpringMean& m) {
  const PullAxes& off = m.off;
  const float DR = (X[0][0] - X[1][0]) * off.COSGLB + (X[0][1] - X[1][1]) * off.SINGLB;
  if (!(DR > 0.0f)) return;
  const float d4 = (X[0][3] - X[1][3]) / DR, d5 = (X[0][4] - X[1][4]) / DR, d6 = (X[0][5] - X[1][5]) / DR;
  E.DX4DXPUL = d4 * off.COSVOF;
  E.DX4DYPUL = d4 * off.SINVOF;
  E.DX5DXPUL = d5 * off.COSVOF;
  E.DX5DYPUL = d5 * off.SINVOF;
  E.DX6DXPUL = d6 * off.COSVOF;
  E.DX6DYPUL = d6 * off.SINVOF;
  if (m.FIRST_TENDN > 0) {
    const float DSTRECH_DR = (T1[0] - T1[1]) / (catcom().KELAS * DR);
    P.DSTRECH_DX = DSTRECH_DR * off.COSVOF;
    P.DSTRECH_DY = DSTRECH_DR * off.SINVOF;
  }
}
}  // namespace sixdof
