// The six-degree-of-freedom mean equilibrium with its load ramp, recovery
// menu and pull tests.
#include "analysis/six_dof.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/hull_restoring.h"
#include "analysis/load_jumps.h"
#include "analysis/stiffness.h"
#include "analysis/vector_ops.h"
#include "envloads/net_force.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/stiffness.h"
#include "linestatics/line_drag.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"
#include "vexnal/matrix.h"
#include "vexnal/vecpac.h"

namespace {

constexpr SixDofState initial_state() {
  SixDofState s{};
  for (int i = 0; i < 3; ++i) {
    s.EPS[i] = 0.1f;
    s.EPS[3 + i] = 0.001f;
  }
  return s;
}

SixDofState g_state = initial_state();

constexpr float kXErr[6] = {0.01f, 0.01f, 0.01f, 0.0001f, 0.0001f, 0.0001f};
constexpr float kDxErr[6] = {0.01f, 0.01f, 0.01f, 0.0001f, 0.0001f, 0.0001f};
constexpr float kRatErrFar = 0.0001f;
constexpr float kRatErrNear = 0.01f;
constexpr float kAngLim = 3.0f;
constexpr int kMaxSteps = 200;
// A small last step alone does not make an equilibrium: a tendon platform is
// so stiff in heave and pitch that 0.01 m of heave carries hundreds of tonnes
// of tendon force, and a pass with a slightly wrong difference Jacobian ends
// inside the step tolerance far out of balance.  So a pass is accepted only
// when, besides its step, the net load it started from is small against the
// vessel's own scale: forces below kResidualFraction of the displacement,
// moments below the same fraction of the displacement times the waterline
// length (or beam, or draft, the largest).  The Newton step of that pass then
// leaves a few per cent of it.
//
// The balance is a single-precision sum of tendon pulls of the order of the
// displacement, and a tendon's pull is found from its fairlead height above
// the anchor, a length of the order of the water depth held to one unit in
// the last place: the vertical load moves in stairs of the heave stiffness
// times that unit (about 0.5 t for four 1,000 t tendons 400 m long), and the
// roll and pitch moments in stairs of their stiffness times that unit over
// the lever.  These targets are never set below one such stair (the tilt
// stiffness over the length above standing for the lever), so that a state
// inside them can always be found; 1e-5 of the displacement keeps the other
// loads a decade or more above their own rounding.
constexpr float kResidualFraction = 1e-5f;

// The Jacobian's columns taken as central differences, x - EPS to x + EPS.
// A weighted tendon's pull bends in the height of its fairlead where the
// tendon passes from slack to taut: an elastic tendon straight above its
// anchor that carries 61 t of an 80.5 t pretension as its own weight pulls
// in a straight line of its rise above its mean height (115 t 0.1 m up), but
// 0.057 m below it its foot reaches the sea bed and it pulls no more than
// that weight; held off its anchor, the bend spreads over the heights a
// search visits.  A forward difference over EPS is a secant across such a
// bend, and Newton steps from a secant converge only linearly.  Heave raises
// every fairlead by the same EPS, so the bends add up over the tendons (four
// heavy tendons held 13 m off: the forward heave term about a third stiffer
// than the tangent, the central one within 0.1 %).  A tilt raises the
// fairleads on one side and lowers those on the other by x_i EPS: on a
// platform symmetric about its centre the curvature cancels in the tilt's
// own moment row (odd in x_i), but not in the heave row of the tilt's
// column, where it enters with x_i squared, alike on both sides: that
// coupling of heave to tilt keeps the secant's error.  The tilt columns,
// like the plan ones, stay forward differences at one evaluation each.
constexpr bool kCentral[6] = {false, false, true, false, false, false};

// The Jacobian's steps near the equilibrium, as a fraction of EPS.  A
// difference over EPS reads a weighted tendon's bend as its mean slope over
// the step, and the bend can lie within the step itself: a tendon that
// carries 61 t of its 80.5 t pretension as its own weight goes slack 0.057 m
// below its mean height, inside the heave step of 0.1 m, and a tilt step
// raises and lowers fairleads 40 m off the centre by 0.04 m.  Newton steps
// from such secants converge only linearly: on a platform of 149 of these
// tendons each pass removed some two thirds of the heave and pitch residual,
// seven passes for a load step that sixteen tendons carrying the same
// tension take in four.  EPS is the step the first pass of a search needs,
// from an estimate that may lie far from the equilibrium, where a secant
// over a wide step is the better guide.  The later passes start near the
// equilibrium, where Newton needs the tangent: a tenth of EPS (0.01 m,
// 0.0001 rad) reads it well above the scatter of the layer-blended line
// tables (a few microradians of tilt).
constexpr float kNearStep = 0.1f;
// The smallest short rotation step, as a fraction of the rotation.  The
// mooring evaluation turns the vessel about the axis of its rotation vector,
// held in single precision, and finds that axis's tilt from its vertical
// component: it sees no tilt below about 2-4e-4 of the rotation (a tilt step
// of 0.0001 rad on a yaw of 0.5 rad leaves the loads exactly as they were,
// and the Jacobian's tilt columns empty).  Short steps of a hundredth of the
// rotation stay well above that; they never exceed EPS, so above a rotation
// of 0.1 rad the steps are EPS, as at a first pass.
constexpr float kTurnResolution = 0.01f;

// The pull tests: 10 force units along and across the mean offset and up,
// 1000 force times length about the two axes of the mean tilt and about the
// vertical.  Each measures a spring as its load over the motion it causes: a
// secant, the spring at the mean only while that motion is small.  The loads
// are fixed while a platform's springs fall with its size (plan and heave
// springs as the square of its scale, tilt and yaw springs as the fourth
// power): at a fifth of its size the bundled platform would be turned by 14
// rad of yaw, and tilted by 0.015 rad, which lifts fairleads 8 m off the
// centre by 0.12 m, past the 0.05 m its tendons stretch at pretension.  So
// each pull is cut, where the search's last Jacobian at the mean predicts a
// larger motion for it, to the load that moves the platform by its reach:
// the largest motion the full loads give the bundled platforms at full size,
// with a margin, measured as Froude's law keeps it (against the water depth,
// or as an angle).  A platform whose springs scale with it is then pulled
// alike at every size, and one whose motion is within reach keeps the full
// loads.  The reaches, the bundled platforms' largest motions, and what a
// wider reach does to the 149-tendon platform (its tendons carry 61 t of
// their 80.5 t as their own weight, and its secants bend soonest):
//  - along or across the offset, 1/600 of the water depth: it moves 1/716
//    along its offset of 13.6 m, where its secant stiffens 2.3 % per metre
//    of motion (2.2 % at 1/400 of the depth);
//  - up, 1e-5 of the depth: it heaves 2.5e-6 of it;
//  - a tilt that lifts or lowers the fairlead farthest from the vertical
//    axis by 1e-5 of the depth, and no more than 0.001 rad: its tilt across
//    the offset lifts fairleads 8.6e-6 of the depth (a tilt of 0.001 rad,
//    which lifts them a sixth of their stretch, reads its spring 8.6 %
//    stiff);
//  - a yaw that carries that fairlead 1/250 of the depth across, and no more
//    than 0.15 rad: its yaw carries them 1/282 of the depth, 0.040 rad (a
//    yaw of 0.15 rad reads its spring 3.6 % stiff), and the platform in
//    2,000 m of water turns 0.117 rad, 1/427 of its depth (a spread of taut
//    tendons' yaw restoring falls below its spring as sin(yaw) / yaw, 0.4 %
//    at 0.15 rad).
constexpr float kTestLoad[6] = {10.0f, 10.0f, 10.0f, 1000.0f, 1000.0f, 1000.0f};
constexpr float kPlanReach = 1.0f / 600.0f;  // of the water depth: the platform's plan motion
constexpr float kLiftReach = 1.0e-5f;        // of the water depth: its heave, a fairlead's rise by a tilt
constexpr float kTurnReach = 1.0f / 250.0f;  // of the water depth: a fairlead's plan motion by a yaw
constexpr float kMostTilt = 0.001f;          // rad
constexpr float kMostYaw = 0.15f;            // rad

// Turns the pair (x, y) counter-clockwise by a.
void turn(float& x, float& y, float a) {
  const float c = std::cos(a), s = std::sin(a);
  const float xn = x * c - y * s;
  y = x * s + y * c;
  x = xn;
}

bool finite6(const float* v) {
  for (int i = 0; i < 6; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

// Whether a force model selector holds CODE in one of its three components.
bool selects(std::int32_t selector, int code, int unit) {
  for (int k = 1; k <= 3; ++k)
    if (NIBVAL(selector, k, unit) == code) return true;
  return false;
}

// The items of the case behind each mean environmental load, and the user
// tables when they give a load its sea, profile or coefficients.
constexpr int kTableSea = 7;  // WAVTYP, SWLTYP, SWLTYP2: the spectrum of "WAVSPEC.txt"

std::string wind_items(const TPCM& t) {
  return std::string("wind: Wind speed (WNDSPD) on page 14; XWNDAR, YWNDAR, WNDFAC on page 13") +
         (selects(t.LWBARG(), 1, t.EDUNIT) ? "; coefficient table (LOWDAT) on page 10 item 5" : "") +
         (selects(t.LWBARG(), 2, t.EDUNIT) ? "; WINDCOFS.txt" : "");
}

std::string current_items(const TPCM& t) {
  return std::string("current: Current speed (CURSPD), profile (") + (t.LCSTCR == 3 ? "CRNTPROF.txt" : "VELI") +
         ") on page 15; XCURAR, YCURAR, CURFAC on page 13" +
         (selects(t.LCBARG(), 1, t.EDUNIT) ? "; coefficient table (LOWDAT) on page 10 item 15" : "") +
         (selects(t.LCBARG(), 2, t.EDUNIT) ? "; CRNTCOFS.txt" : "");
}

std::string wave_items(const TPCM& t) {
  const bool sea_table = t.LRANDM == 1 && t.WAVTYP == kTableSea;
  const bool swell_table = t.LSWELL == 1 && (t.SWLTYP == kTableSea || (t.LSWEL2 == 1 && t.SWLTYP2 == kTableSea));
  return std::string("waves: ") + (sea_table ? "the sea of WAVSPEC.txt (page 18)" : "SWHT on page 18") +
         (swell_table ? ", SWELHT, SWELHT2 or the swell of WAVSPEC.txt on page 19" : ", SWELHT, SWELHT2 on page 19") +
         "; WVFCX, WVFCY, WVDGCX, WVDGCY on page 13" + (selects(t.LWVCOF(), 1, t.EDUNIT) ? "; DRFTCOFS.txt" : "");
}

// Per-line results of a mooring evaluation (fixed size, no allocation).  The
// search reads loads only: no line energy.
struct LineScratch {
  std::array<float, 150> TOPTH{}, TOPTZ{}, TOPTT{}, TOPAN{}, BOTLIN{}, BOTAN{}, BOTTZ{}, BOTTH{};
};

// The heave of the vessel must stay between the keel and the sea bed.
float heave_limit(const TPCM& t, int EDUNIT) {
  const float HDLIM = t.DEPTH - t.DRAFT();
  if (!(HDLIM > 0.0f)) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " ++> Water depth does not exceed the draft: no equilibrium position search possible");
    qio::write_line(EDUNIT, "");
    WRTLIN("Press <RETURN> to continue: ", 28, EDUNIT);
    qio::stop_after_pause(qio::kExitError, [&] {
      if (!qio::server_mode(EDUNIT)) qio::read_answer(qio::kKeyboardUnit);
    });
  }
  return HDLIM;
}

// 1. Debug level.
void debug_level(TPCM& t, int EDUNIT) {
  if (t.NBUG0 == 1) {
    qio::lwrite(EDUNIT, {" ### In EQFND3:"});
    INBUG(t.NBUG, EDUNIT, 5);
  } else {
    t.NBUG = 0;
  }
}

// 4. Current drag on the lines at their mean geometry, its totals kept in
// LINCOM.
void line_current_drag_kept(int MINLN, int MAXLN) {
  LincomRecord& L = LINCOM;
  bool SPRDCRNT = false;
  LINDRG(MINLN, MAXLN, L.RANCP, L.ZANCP, L.ANGDPP, L.FCURNT_LNS, L.CURF_ANG_LINS, L.TCURNT_LNS, L.XYCRMG, L.XYCRMB,
         L.FCLTOT, L.FCLPAR, L.FCLPRP, false, L.DZ_CRNT_FLEX, L.DTZ_CRNT_FLEX, SPRDCRNT);
}

// The residual targets of a pass: forces and moments against the vessel's
// scale, heave, roll and pitch not below one stair of their stiffness.
void residual_targets(float* RESTOL, const float* DFMAT, float FRCTOL, float MOMTOL, float ZRES, float MOMLEN) {
  for (int i = 0; i < 6; ++i) RESTOL[i] = i < 3 ? FRCTOL : MOMTOL;
  RESTOL[2] = std::fmax(FRCTOL, std::fabs(DFMAT[2 * 6 + 2]) * ZRES);
  for (int i = 3; i < 5; ++i) RESTOL[i] = std::fmax(MOMTOL, std::fabs(DFMAT[i * 6 + i]) * ZRES / MOMLEN);
}

// 21. Update, damped against oscillation after 25 passes.
void update(std::span<float> XVEC, const float* DXVEC, float* XVEC_LAST, int ITRATN) {
  VECDIF(XVEC, XVEC, std::span<const float>(DXVEC, 6), 6);
  if (ITRATN >= 25) {
    if (ITRATN % 2 == 1) {
      for (int i = 0; i < 6; ++i) XVEC_LAST[i] = XVEC[i];
    } else {
      VECAVG(XVEC, XVEC, std::span<const float>(XVEC_LAST, 6), 6);
    }
  }
}

// 22. Limits: the estimate is halved until its angles and heave lie within
// bounds. Returns whether it was halved.
bool apply_limits(std::span<float> XVEC, EquilbRecord& E, float VESAN0, float HDLIM) {
  bool halved = false;
  for (;;) {
    E.VESANG = VESAN0 + XVEC[5];
    if (std::fabs(XVEC[3]) > kAngLim || std::fabs(XVEC[4]) > kAngLim || std::fabs(XVEC[5]) > kAngLim ||
        std::fabs(XVEC[2]) > HDLIM) {
      for (int i = 0; i < 6; ++i) XVEC[i] *= 0.5f;
      halved = true;
    } else {
      break;
    }
  }
  return halved;
}

// 23. Convergence test: the step, and the net load of the pass.
bool converged(bool halved, const float* R, const float* RESTOL, const float* DXVEC, std::span<const float> XVEC) {
  bool ok = !halved;
  for (int i = 0; i < 6 && ok; ++i) ok = std::fabs(R[i]) <= RESTOL[i];
  for (int i = 0; i < 6 && ok; ++i) {
    const float dx = std::fabs(DXVEC[i]);
    const float x = std::fabs(XVEC[i]);
    const float r = XVEC[i] == 0.0f ? 1e30f : std::fabs(DXVEC[i] / XVEC[i]);
    ok = dx < kDxErr[i] || r < kRatErrFar || (x < kXErr[i] && r <= kRatErrNear);
  }
  return ok;
}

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

SixDofState& six_dof_state() noexcept { return g_state; }

void reset_six_dof_state() noexcept { g_state = initial_state(); }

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

namespace {

enum class Outcome { Converged, Singular, Failed };

// The mean environmental loads at a heading against what the lines in the
// analysis give at the largest load of their tables: forces in force units,
// moments about the vertical in force times length.
struct MeanLoads {
  int lines = 0;        // lines in the analysis (excluded ones hold nothing)
  double reach = 0.0;   // the sum of their plan radii
  float HTAB = 0.0f;    // the largest load of the tables
  float f[18] = {};     // NETFOR's forces per source and totals
  float M = 0.0f, MW = 0.0f, MC = 0.0f, MWR = 0.0f, MWD = 0.0f, MSR = 0.0f, MSD = 0.0f, MSR2 = 0.0f, MSD2 = 0.0f,
        MA1 = 0.0f, MA2 = 0.0f, MA3 = 0.0f, MDP = 0.0f;  // TORQUE2's moments
  double FX = 0.0, FY = 0.0, H = 0.0;                      // the total across, current on the lines included
  double hold = 0.0, turn_hold = 0.0;                      // what the lines give across and about the vertical
};

// One mean environmental load of a finding: its name ("wind"), the items of
// the case behind it, its force across and its moment about the vertical.
struct LoadPart {
  bool on;
  const char* name;
  std::string items;
  double fx, fy, mz;
  bool finite() const { return std::isfinite(fx) && std::isfinite(fy) && std::isfinite(mz); }
};

// "123.4 t", "1.234e+04 t m": a load of a finding.  A load that is not a
// finite number prints no number: the finding names its source.
std::string show_load(double v, const std::string& unit) {
  if (!std::isfinite(v)) return "not a finite number";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return std::string(buf) + unit;
}

// What the pull tests keep of the mean: its pose, applied load and top
// tensions, the axes of its offset and tilt, and the first tendon (0: none).
struct SpringMean {
  float XVEC0[6], FAPPL0[6];
  float TZ0;  // the moorings' yaw moment at the mean (global z, force times length)
  std::array<float, 150> TOPTT_SAVED;
  PullAxes off, rot;
  int FIRST_TENDN;
  float PULL[6];  // the loads of the six tests, as six_dof_state().PULLS
};

// The pulled searches of the rates per offset: the mean, the pull P and the
// mean's horizontal load H0 along the offset with the radial pull's spring K0
// at its radius R0.
struct PullPlan {
  const float* XVEC0;
  PullAxes off;
  float PULL;
  double R0, K0, H0;
};

// A trial start of a pulled search: the pose, the set-down curve's heave at
// its radius, and the reaction of its last evaluation.
struct PullTrial {
  float y[6], z, F[6];
};

// One call of the search: the case's constants, the working vectors, and the
// steps.  EQFND3 below runs them.
struct SixDofSearch {
  SixDofSearch(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0, bool INITFLAG,
               std::span<float> XVEC, float& PITOFF, float& ROLOFF, float& YAWOFF);

  // The mooring: an evaluation at a pose, the reaction vector of the last
  // one, and evaluations that raise no span warning.
  void evaluate(const float* x, int IEQSET, float xm, float ym, float zm);
  void evaluate_lines(int IEQSET, float xm, float ym, float zm, std::span<const float> RVES, float ZVES, float VESP);
  void evaluate_mean(const float* x) { evaluate(x, 0, 0.0f, 0.0f, VKG); }
  void reaction(const float* x, float* F) const;
  struct Quiet {
    int IOFLAG, SPNERR;
  };
  Quiet hush();
  void unhush(Quiet q);
  bool silent_probe(const float* x, float* F);
  // The load steps.
  void current_on_lines();
  void restart_point();
  void start_load_step();
  void end_load_step();
  bool solve();
  void settle_span(bool converged);
  // A Newton pass: the applied load, the reaction, the Jacobian, the step,
  // its limits and its acceptance.
  Outcome newton();
  void applied_load();
  void environment(float (&f)[18], float& fcl);
  void add_environment(const float (&f)[18], float fcl);
  void add_heeling_moments(const float (&f)[18]);
  void reaction_at_estimate();
  void step_sizes(bool near, float* H);
  void differences(const float* steps, float* J);
  bool jacobian(const float* steps);
  bool pass_jacobian();
  void newton_step();
  void lines_left_short();
  bool loads_beyond_the_lines();
  bool beyond_the_lines(bool probe, float heading, std::vector<std::string>& finding);
  bool table_reach(MeanLoads& m) const;
  void environment_at(float heading, MeanLoads& m);
  std::array<LoadPart, 4> load_parts(const MeanLoads& m) const;
  [[noreturn]] void unattended_failure(std::string_view reason);
  bool recover(Outcome why);
  // The pull tests and the rates per offset.
  bool spring_pass();
  bool spring_pulls();
  void spring_mean(SpringMean& m);
  void pull_loads(SpringMean& m);
  void store_spring(int ISPRING, const SpringMean& m);
  float moorings_yaw_spring(const SpringMean& m);
  void radial_pull(const SpringMean& m);
  void next_pull(int ISPRING, const SpringMean& m);
  void vessel_springs(const SpringMean& m);
  void offset_rates(const SpringMean& m);
  bool pulled_search(const PullPlan& p, float sign, const std::array<bool, 150>& inside, float HTAB, int tendon,
                     float* X, float& T1);
  void pull_start(const PullPlan& p, float sign, float* x);
  bool place(const PullPlan& p, PullTrial& tr, double sv);
  float heave_load(PullTrial& tr, float zz);
  float balance_heave(PullTrial& tr, float KZ);
  bool beyond() const { return SPNERR != 0 && t.TENDON_FLG == 0; }
  void store_offset_rates(const float (&X)[2][6], const float (&T1)[2], const SpringMean& m);
  // 30-36.
  void final_block();

  const bool ENVRON, INITFLAG;
  std::span<const float> X_INIT0, F_INIT0;
  std::span<float> XVEC;
  float &PITOFF, &ROLOFF, &YAWOFF;
  TPCM& t;
  LincomRecord& L;
  EquilbRecord& E;
  PascomRecord& P;
  SixDofState& S;
  const int EDUNIT, MINLN, MAXLN;
  // The heave of the vessel must stay between the keel and the sea bed.
  const float HDLIM;
  // 2-3. Load steps, entry heading, hydrostatic constants; the residual
  // targets' scales.
  int NSCALE;
  const float VESANG_ENTRY, VKG, VESAN0, HVCNST, RLCNST, PTCNST, cpsi, spsi;
  const bool lines_current;
  // The applied loads are held over a pass, but the heading control's
  // spring turns with the heading: its stiffness joins the yaw term of the
  // Jacobian, or on a spring stiffer than the moorings each Newton step
  // overshoots the heading by more than it corrects and the passes diverge.
  const float DPSPRING;
  const float FRCTOL, MOMLEN, MOMTOL, ZRES;
  // 5.
  int NCYCLE = 0;
  int ISCALE = 1;
  float factor = 1.0f;
  bool last_step = true;
  int PASSES = 0;  // passes of the last search

  // The mooring evaluation's results (FG/TG the global sums).
  LineScratch ls;
  std::array<float, 9> ROTVO{}, ZROTL{}, EPSROT{}, TRIMHL{}, ASMCOR{};
  float FG[3] = {}, TG[3] = {}, FV[3] = {}, TV[3] = {};
  int IOFLAG = 0, SPNERR = 0;
  // A tendon platform's Newton passes: a fairlead carried below the span by
  // an estimate on the way is noted (the first such departure, with the
  // growth it asks) rather than ending the attempt at once; see settle_span.
  bool deferring = false;
  std::optional<lspan::SpanLeft> pending;

  float F_INIT[6] = {}, FAPPL[6] = {}, FLOC[6] = {}, FSAV[6] = {}, FPRT[6] = {}, FMIN[6] = {}, R[6] = {},
        DXVEC[6] = {}, RESTOL[6] = {};
  float XSAV[6] = {}, XVEC_LAST[6] = {}, XVEC_NEXT_TO_LAST[6] = {};
  float DFMAT[36] = {};
  // Whether DFMAT holds the inverse of the last Jacobian formed: not after
  // one found singular, whose inversion stops part-way (a search continued
  // from its estimate at the recovery menu).
  bool inverted = false;
  int LW[6] = {}, MW[6] = {};
};

SixDofSearch::SixDofSearch(bool ENVRON_, std::span<const float> X_INIT0_, std::span<const float> F_INIT0_,
                           bool INITFLAG_, std::span<float> XVEC_, float& PITOFF_, float& ROLOFF_, float& YAWOFF_)
    : ENVRON(ENVRON_),
      INITFLAG(INITFLAG_),
      X_INIT0(X_INIT0_),
      F_INIT0(F_INIT0_),
      XVEC(XVEC_),
      PITOFF(PITOFF_),
      ROLOFF(ROLOFF_),
      YAWOFF(YAWOFF_),
      t(tpcm()),
      L(LINCOM),
      E(equilb()),
      P(pascom()),
      S(g_state),
      EDUNIT(t.EDUNIT),
      MINLN(local2().MINLN),
      MAXLN(local2().MAXLN),
      HDLIM(heave_limit(t, EDUNIT)),
      NSCALE(((t.SIMTYP == 14 || t.SIMTYP == 17) && !INITFLAG) ? 3 : 1),
      VESANG_ENTRY(E.VESANG),
      VKG(t.VKG()),
      VESAN0(t.VESAN0()),
      HVCNST(t.AWP() * t.DWATR * 0.001f),
      RLCNST((t.VKMT() - VKG) * t.DISPL()),
      PTCNST((t.VKML() - VKG) * t.DISPL()),
      cpsi(std::cos(VESAN0)),
      spsi(std::sin(VESAN0)),
      lines_current(t.LCURML != 0 && t.LCURNT != 0),
      DPSPRING(ENVRON_ && BITVAL(t.DPAFLG(), 1) == 1 ? -t.DPASPR() : 0.0f),
      FRCTOL(kResidualFraction * std::fabs(t.DISPL())),
      MOMLEN(std::fmax(std::fmax(std::fabs(t.LWL()), std::fabs(t.BWL())), std::fabs(t.DRAFT()))),
      MOMTOL(FRCTOL * MOMLEN),
      ZRES(std::nextafter(t.DEPTH, 2.0f * t.DEPTH) - t.DEPTH) {
  // 1. Debug level.
  debug_level(t, EDUNIT);
  S.PASSES = 0;
}

// The mooring evaluation at a pose (moment and rotation centre (0, 0, VKG)
// unless told otherwise).
void SixDofSearch::evaluate(const float* x, int IEQSET, float xm, float ym, float zm) {
  float RVES[2] = {}, ZVES = 0.0f, VESP = 0.0f;
  VARUPD(std::span<const float>(x, 6), RVES, ZVES, VESP, VESAN0, E.ROTDIR, E.ROTVAL, E.ROTMOD);
  // A fairlead carried outside the tables' span ends the attempt, and the run
  // grows the span, up to what it allows.  Under loads the lines cannot hold
  // (a search pulled ever farther off and down) the run states them when it
  // grows the span no further.
  try {
    evaluate_lines(IEQSET, xm, ym, zm, RVES, ZVES, VESP);
  } catch (lspan::SpanLeft& left) {
    // The loads at the heading the search set out from: its estimates may
    // have turned the platform far off it by then.
    if (left.cause.empty()) lstage::lines_left_short(left.cause);
    if (ENVRON && left.cause.empty()) beyond_the_lines(false, VESANG_ENTRY, left.cause);
    if (!deferring) throw;
    // An estimate of a Newton pass: noted, and read as before (the warning
    // is spent, so this evaluation runs to its end).
    if (!pending) pending = std::move(left);
    evaluate_lines(IEQSET, xm, ym, zm, RVES, ZVES, VESP);
  }
}

void SixDofSearch::evaluate_lines(int IEQSET, float xm, float ym, float zm, std::span<const float> RVES, float ZVES,
                                  float VESP) {
  float ERGMOR = 0.0f;  // not computed
  FMOOR2(PITOFF, ROLOFF, YAWOFF, FG[0], FG[1], FG[2], TG[0], TG[1], TG[2], FV[0], FV[1], FV[2], TV[0], TV[1], TV[2],
         ERGMOR, RVES, VESP, VESAN0, L.HLOD, t.ANGDEP, L.ANGDPP, ZVES, E.ROTDIR, E.ROTVAL, E.ROTMOD, L.MIDLYR,
         L.DLAYER, t.NLAYER, t.ZSPAN, 0, EPSROT, TRIMHL, false, S.EPS, ASMCOR, L.ANCDST, L.TOPTEN, L.BOTLEN,
         L.TOPANG, L.BOTANG, IOFLAG, SPNERR, L.TT_SPLINE_DERIV, L.ZDIST_ARR, ls.TOPTH, ls.TOPTZ, ls.TOPTT, ls.TOPAN,
         ls.BOTLIN, ls.BOTAN, ls.BOTTZ, ls.BOTTH, {}, L.RANC, L.RANCP, L.ZANCP, t.RFLD, L.LINEID, MINLN,
         MAXLN, t.NUMTAB(), xm, ym, zm, L.TOTWT, t.ANCHGT, ROTVO, ZROTL, 0.0f, 0.0f, VKG, t.NBUG, EDUNIT, 5, IEQSET,
         t.XSALM(), t.LSPM() != 0, t.TDRAFT(), t.TENDON_FLG, LineEnergy::Skipped);
}

// The reaction vector of the last evaluation at pose x.
void SixDofSearch::reaction(const float* x, float* F) const {
  F[0] = FG[0];
  F[1] = FG[1];
  F[2] = FG[2] - x[2] * HVCNST - E.CRNTSUCK + E.WINDSUCK;
  const TiltRestoring hs = tilt_restoring(RLCNST, PTCNST, ROLOFF, PITOFF, cpsi, spsi);
  F[3] = TG[0] - hs.MX;
  F[4] = TG[1] - hs.MY;
  F[5] = TG[2];
}

// Evaluations that are no part of the search proper: a fairlead carried
// beyond the vertical span of the line tables raises no warning or question
// (nor silences a later one), and the warning state is kept for unhush.
SixDofSearch::Quiet SixDofSearch::hush() {
  const Quiet q{IOFLAG, SPNERR};
  IOFLAG = 99;
  SPNERR = 0;
  return q;
}

void SixDofSearch::unhush(Quiet q) {
  IOFLAG = q.IOFLAG;
  SPNERR = q.SPNERR;
}

// The reaction at a pose that only probes the Jacobian, quietly.  False when
// it carries some fairlead beyond the tables' vertical span.
bool SixDofSearch::silent_probe(const float* x, float* F) {
  const Quiet q = hush();
  evaluate_mean(x);
  const bool inside = SPNERR == 0;
  unhush(q);
  reaction(x, F);
  return inside;
}

// 4. Current drag on the lines at their mean geometry, its totals kept in
// LINCOM.
void SixDofSearch::current_on_lines() {
  if (ENVRON && lines_current) line_current_drag_kept(MINLN, MAXLN);
}

// 6-8. The restart point: the start pose and its reference mooring load.
void SixDofSearch::restart_point() {
  IOFLAG = 0;
  for (int i = 0; i < 6; ++i) {
    XVEC[i] = INITFLAG ? X_INIT0[i] : 0.0f;
    XVEC_LAST[i] = XVEC_NEXT_TO_LAST[i] = 0.0f;
  }
  evaluate_mean(XVEC.data());
  if (INITFLAG) {
    for (int i = 0; i < 6; ++i) F_INIT[i] = F_INIT0[i];
  } else {
    for (int i = 0; i < 6; ++i) {
      F_INIT[i] = 0.0f;
      S.FMOR0[i] = 0.0f;
    }
    S.FMOR0[2] = FG[2];
  }
}

// 9-10. The load factor and the starting estimate of load step ISCALE.
void SixDofSearch::start_load_step() {
  factor = static_cast<float>(ISCALE) / static_cast<float>(NSCALE);
  last_step = ISCALE == NSCALE;
  if (ISCALE == 1) {
    for (int i = 0; i < 6; ++i) XVEC[i] = INITFLAG ? X_INIT0[i] : 0.0f;
  } else if (ISCALE >= 3) {
    for (int i = 0; i < 6; ++i) XVEC[i] = 2.0f * XVEC_LAST[i] - XVEC_NEXT_TO_LAST[i];
  }
}

// 12. The solutions the extrapolation of the next load step starts from.
void SixDofSearch::end_load_step() {
  for (int i = 0; i < 6; ++i) {
    XVEC_NEXT_TO_LAST[i] = XVEC_LAST[i];
    XVEC_LAST[i] = XVEC[i];
  }
}

// 11 and the recovery loop: true when the search must restart with more
// load steps (a singular first load step of a tension-leg platform).
bool SixDofSearch::solve() {
  for (;;) {
    const Outcome o = newton();
    if (o == Outcome::Converged) {
      settle_span(true);
      return false;
    }
    if (o == Outcome::Singular && t.SIMTYP == 14 && ISCALE == 1 && NCYCLE <= 2) {
      ++NCYCLE;
      NSCALE *= 2;
      return true;
    }
    settle_span(false);
    if (recover(o)) return false;
  }
}

// A fairlead of a tension-leg platform carried below the span by the
// estimates of a search on their way: a search that ends inside the span
// found its equilibrium on the tables themselves, and the span stays (the
// Newton steps of a tendon platform under a storm overshoot the set-down
// by metres on their way, and a span grown for them holds layers so far
// apart that a stiff tendon goes slack between two of them); a search that
// converges with a fairlead outside it, or that fails after reading the
// extrapolation (even after a restart with more load steps), ends the
// attempt and the span grows.  The warning is armed again for the next
// search.
void SixDofSearch::settle_span(bool converged) {
  if (!pending) return;
  lspan::SpanLeft left = std::move(*pending);
  pending.reset();
  IOFLAG = 0;
  if (!converged) throw left;
  evaluate_mean(XVEC.data());
  IOFLAG = 0;
}

// 13-27. Newton passes from XVEC.
Outcome SixDofSearch::newton() {
  // Tendons only: the spread of other lines ends the attempt at the first
  // departure, as it always did.
  struct Deferring {
    bool& on;
    bool was;
    ~Deferring() { on = was; }
  } d{deferring, deferring};
  deferring = t.TENDON_FLG != 0 && lspan::growth_allowed();
  for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
  PASSES = 0;
  for (;;) {
    applied_load();                                   // 13-14
    reaction_at_estimate();                           // 15-16
    if (!pass_jacobian()) return Outcome::Singular;  // 17-18, 20
    newton_step();                                    // 19
    update(XVEC, DXVEC, XVEC_LAST, PASSES);           // 21
    // A non-finite residual, step or estimate is a failure, never a solution.
    if (!finite6(R) || !finite6(DXVEC) || !finite6(XVEC.data())) return Outcome::Failed;
    const bool halved = apply_limits(XVEC, E, VESAN0, HDLIM);      // 22
    const bool done = converged(halved, R, RESTOL, DXVEC, XVEC);  // 23
    ++PASSES;                                                      // 24
    ++S.PASSES;
    if (PASSES > kMaxSteps) return Outcome::Failed;  // 25
    if (done) return Outcome::Converged;             // 26-27
  }
}

// 13-14. The applied load at the current estimate, vessel axes.
void SixDofSearch::applied_load() {
  for (int i = 0; i < 6; ++i) FAPPL[i] = F_INIT[i];
  turn(FAPPL[0], FAPPL[1], -E.VESANG);
  turn(FAPPL[3], FAPPL[4], -E.VESANG);
  if (!ENVRON) return;
  P.DELTA_DRAFT = -XVEC[2];
  float f[18] = {}, fcl = 0.0f;
  environment(f, fcl);
  add_environment(f, fcl);
  add_heeling_moments(f);
}

// 14.2-14.3. The environmental forces per source (wind, wave, swell, swell 2,
// wave drag, swell drag, swell 2 drag, current, totals; x and y of each) and
// the current on the lines, ramped before the last load step.
void SixDofSearch::environment(float (&f)[18], float& fcl) {
  float FRCANG = 0.0f;
  NETFOR(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15], f[16],
         f[17], FRCANG, E.VESANG, true);
  fcl = L.FCURNT_LNS;
  if (!last_step) {
    for (float& v : f) v *= factor;
    fcl *= factor;
  }
}

// 14.4-14.6. The forces and the yaw moment (never ramped).
void SixDofSearch::add_environment(const float (&f)[18], float fcl) {
  FAPPL[0] += f[16];
  FAPPL[1] += f[17];
  if (lines_current) {
    FAPPL[0] += fcl * std::cos(L.CURF_ANG_LINS - E.VESANG);
    FAPPL[1] += fcl * std::sin(L.CURF_ANG_LINS - E.VESANG);
  }
  FAPPL[5] += TORQUE(E.VESANG);
}

// 14.7-14.10. The heeling moments about the centre of gravity.
void SixDofSearch::add_heeling_moments(const float (&f)[18]) {
  const struct {
    int on, axes;
    float dir, mag, z;
  } aux[3] = {{t.AUXFRC(), t.CRDSYS(), E.PHIFEX, E.FEXTRN, t.ZVLOC()},
              {t.AXFC2(), t.CRDS2(), E.PHIFX2, E.FXTRN2, t.ZVLOC2()},
              {t.AXFC3(), t.CRDS3(), E.PHIFX3, E.FXTRN3, t.ZVLOC3()}};
  float MX = 0.0f, MY = 0.0f;
  for (const auto& a : aux) {
    if (a.on == 0) continue;
    const float ang = a.axes == 0 ? a.dir - E.VESANG : a.dir;
    MX += (a.z - VKG) * a.mag * std::sin(ang);
    MY += (a.z - VKG) * a.mag * std::cos(ang);
  }
  const float wave_y = f[3] + f[9] + f[5] + f[7] + f[11] + f[13];
  const float wave_x = f[2] + f[8] + f[4] + f[6] + f[10] + f[12];
  const float DRAFT = t.DRAFT();
  FAPPL[3] -= (t.ZYWARM() - VKG) * f[1] + (t.ZYCARM() - VKG) * f[15] + MX + (DRAFT - VKG) * wave_y;
  FAPPL[4] += (t.ZXWARM() - VKG) * f[0] + (t.ZXCARM() - VKG) * f[14] + MY + (DRAFT - VKG) * wave_x;
  if (lines_current) {
    FAPPL[3] += L.XYCRMG * std::sin(L.CURF_ANG_LINS - E.VESANG);
    FAPPL[4] -= L.XYCRMG * std::cos(L.CURF_ANG_LINS - E.VESANG);
  }
}

// 15-16. The reaction at the estimate, and the applied load in global axes.
void SixDofSearch::reaction_at_estimate() {
  evaluate_mean(XVEC.data());
  reaction(XVEC.data(), FSAV);
  for (int i = 0; i < 6; ++i) {
    XSAV[i] = XVEC[i];
    FLOC[i] = FAPPL[i];
  }
  turn(FLOC[0], FLOC[1], E.VESANG);
  turn(FLOC[3], FLOC[4], E.VESANG);
}

// 17-18. The Jacobian over EPS at the first pass, over a tenth of it at the
// later ones, a rotation step never below a hundredth of the rotation
// itself.  A Jacobian of the short steps that comes out singular is formed
// again over EPS before the search reports a null determinant, so that the
// report and the recovery menu's steps keep their meaning (a precaution: no
// platform is known whose short-step Jacobian is singular where the one over
// EPS is not).  False: singular.
bool SixDofSearch::pass_jacobian() {
  const bool near = PASSES > 0;
  float H[6];
  step_sizes(near, H);
  return jacobian(H) || (near && jacobian(S.EPS));
}

void SixDofSearch::step_sizes(bool near, float* H) {
  const float turn_size = VMOD(&XVEC[3]);
  for (int j = 0; j < 6; ++j) {
    H[j] = near ? kNearStep * S.EPS[j] : S.EPS[j];
    if (j >= 3) H[j] = std::fmin(S.EPS[j], std::fmax(H[j], kTurnResolution * turn_size));
  }
}

// The inverted Jacobian over steps and the pass's residual targets (heave,
// roll, pitch not below a stair); false when it is singular.
bool SixDofSearch::jacobian(const float* steps) {
  differences(steps, DFMAT);
  for (int k = 0; k < 36; ++k) S.DFMAT[k] = DFMAT[k];
  residual_targets(RESTOL, DFMAT, FRCTOL, MOMTOL, ZRES, MOMLEN);
  if (DPSPRING != 0.0f) DFMAT[5 * 6 + 5] += DPSPRING;
  float D = 0.0f;
  MINV(DFMAT, 6, D, LW, MW);
  inverted = D != 0.0f;
  return inverted;
}

// 17. The Jacobian at XVEC, whose reaction is FSAV, column j by
// differences over steps(j).
void SixDofSearch::differences(const float* steps, float* J) {
  for (int j = 0; j < 6; ++j) {
    const float keep = XVEC[j];
    const float h = steps[j];
    // The probe below the pose first, so that the last evaluation of a
    // pass stays its last forward probe.  A probe that carries some
    // fairlead beyond the tables' vertical span reads an extrapolation of
    // the tables: that column then stays forward, wherever the pose
    // lies.  A precaution only, no state is known where it matters: on
    // weighted tendons held off or pushed down past the span, the heave
    // term differenced centrally across the extrapolation came out
    // sometimes nearer to the exact tendons' tangent than the forward
    // one, sometimes farther; a tendon hanging straight reads no table.
    bool central = false;
    if (kCentral[j]) {
      XVEC[j] = keep - h;
      central = silent_probe(XVEC.data(), FMIN);
    }
    XVEC[j] = keep + h;
    evaluate_mean(XVEC.data());
    reaction(XVEC.data(), FPRT);
    for (int i = 0; i < 6; ++i) J[j * 6 + i] = central ? (FPRT[i] - FMIN[i]) / (2.0f * h) : (FPRT[i] - FSAV[i]) / h;
    XVEC[j] = keep;
  }
}

// 19. The residual and the Newton step, its heave cut to a layer spacing.
void SixDofSearch::newton_step() {
  for (int i = 0; i < 6; ++i) R[i] = FSAV[i] + FLOC[i] - S.FMOR0[i];
  GMPRD(DFMAT, R, DXVEC, 6, 6, 1);
  if (L.DLAYER > 0.0f && std::fabs(DXVEC[2]) > L.DLAYER) DXVEC[2] = std::copysign(L.DLAYER, DXVEC[2]);
}

// A failed search of a mooring whose excluded lines leave lines that cannot
// hold the platform (tendons to one side of the centre of gravity only, lines
// to distant anchors pulling to one side only): no answer to the recovery
// menu finds a position, so the finding names the lines left and the run
// stops, attended or not.
void SixDofSearch::lines_left_short() {
  std::vector<std::string> finding;
  if (!lstage::lines_left_short(finding)) return;
  for (const std::string& line : finding) qio::write_line(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// A failed search under the environment whose mean loads the lines cannot
// hold: the horizontal load is more than every line at the largest load of
// its tables could give (lines x TLOAD), the yaw moment more than every
// line at that load on its plan radius could give, or the last estimate
// carries a line beyond that load.  Then, in an unattended run (no one can
// answer the recovery menu), the finding names the load items with their
// mean forces and moments and the run stops; false otherwise.
bool SixDofSearch::loads_beyond_the_lines() {
  if (!ENVRON || !qio::server_mode(EDUNIT)) return false;
  std::vector<std::string> finding;
  if (!beyond_the_lines(true, E.VESANG, finding)) return false;
  for (const std::string& line : finding) qio::write_line(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// The lines in the analysis and the largest load of their tables; false
// when no line holds anything or the tables hold no load.  An excluded line
// (page 3 item 10; the line statics add 1024 to its LINEID, its type number)
// holds nothing.
bool SixDofSearch::table_reach(MeanLoads& m) const {
  const int NROW = std::clamp(t.NUMTAB(), 1, 90);
  m.HTAB = L.HLOD[NROW - 1];
  if (!(m.HTAB > 0.0f)) return false;
  m.lines = 0;
  m.reach = 0.0;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (L.LINEID[l - 1] > 1024) continue;
    ++m.lines;
    m.reach += std::hypot(static_cast<double>(t.RFLD[l - 1][0]), static_cast<double>(t.RFLD[l - 1][1]));
  }
  return m.lines > 0;
}

// The mean environmental loads at `heading` (the platform's), and what the
// lines of table_reach give against them: every line at the largest load of
// its tables across, and on its plan radius about the vertical.
void SixDofSearch::environment_at(float heading, MeanLoads& m) {
  float FRCANG = 0.0f;
  float* f = m.f;
  NETFOR(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15],
         f[16], f[17], FRCANG, heading, true);
  TORQUE2(heading, m.M, m.MW, m.MC, m.MWR, m.MWD, m.MSR, m.MSD, m.MSR2, m.MSD2, m.MA1, m.MA2, m.MA3, m.MDP);
  m.FX = f[16];
  m.FY = f[17];
  if (lines_current) {
    m.FX += L.FCURNT_LNS * std::cos(L.CURF_ANG_LINS - heading);
    m.FY += L.FCURNT_LNS * std::sin(L.CURF_ANG_LINS - heading);
  }
  m.H = std::hypot(m.FX, m.FY);
  m.hold = m.lines * static_cast<double>(m.HTAB);
  m.turn_hold = m.reach * m.HTAB;
}

// The finding of loads beyond the lines (see above) into `finding`; false
// when the loads are within the lines' reach.  `probe`: whether the last
// estimate may be evaluated to see a line carried past the tables' load;
// `heading` the platform's, for the loads.
bool SixDofSearch::beyond_the_lines(bool probe, float heading, std::vector<std::string>& finding) {
  MeanLoads m;
  if (!table_reach(m)) return false;
  bool past = false;
  if (probe && finite6(XVEC.data())) {
    evaluate_mean(XVEC.data());
    for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l)
      past = past || (L.LINEID[l - 1] <= 1024 && !(std::fabs(ls.TOPTH[l - 1]) <= m.HTAB));
  }
  environment_at(heading, m);
  const std::array<LoadPart, 4> parts = load_parts(m);
  const std::string force = t.NUNTS == 1 ? " t" : " kips", moment = t.NUNTS == 1 ? " t m" : " kip ft";
  auto part_lines = [&] {
    for (const LoadPart& p : parts)
      if (p.on)
        finding.push_back("     " + p.items + ": " + show_load(std::hypot(p.fx, p.fy), force) + ", " +
                          show_load(p.mz, moment) + ";");
  };
  if (!std::isfinite(m.H) || !std::isfinite(m.M)) {
    // No position balances a load that is not a number: the finding names
    // the loads that are not, with their items, not the tendons.
    std::vector<std::string> names;
    for (const LoadPart& p : parts)
      if (p.on && !p.finite()) names.emplace_back(p.name);
    if (names.empty()) names.emplace_back("environmental");
    std::string who = names[0];
    for (std::size_t k = 1; k < names.size(); ++k) who += (k + 1 == names.size() ? " and " : ", ") + names[k];
    const bool one = names.size() == 1;
    finding.clear();
    finding.push_back("");
    finding.push_back(" ++> Fatal Warning: The mean environmental loads are not finite numbers: the " + who +
                      (one ? " load is" : " loads are") + " not,");
    finding.push_back("     and no position of the platform balances a load that is not a number.");
    part_lines();
    finding.push_back("     the items of the " + who + (one ? " load" : " loads") + " must give finite loads.");
    return true;
  }
  if (!(past || !(m.H <= m.hold) || !(std::fabs(m.M) <= m.turn_hold))) return false;
  finding.clear();
  finding.push_back("");
  finding.push_back(" ++> Fatal Warning: The tendons cannot hold the mean environmental loads: " + show_load(m.H, force) +
                    " across and " + show_load(std::fabs(m.M), moment) + " about the vertical,");
  finding.push_back("     against " + show_load(m.hold, force) + " and " + show_load(m.turn_hold, moment) + " from " +
                    std::to_string(m.lines) + " lines each at its largest table load, " + show_load(m.HTAB, force) +
                    " (Largest horizontal load of line tables (TLOAD) on page 2)" +
                    (past ? ", which the search carries a line past." : "."));
  part_lines();
  finding.push_back("     the loads must be less, or the tendons stronger and their tables longer.");
  return true;
}

// The mean environmental loads of `m` by their sources, each with the items
// of the case behind it.
std::array<LoadPart, 4> SixDofSearch::load_parts(const MeanLoads& m) const {
  const float(&f)[18] = m.f;
  const double wx = f[2] + f[4] + f[6] + f[8] + f[10] + f[12], wy = f[3] + f[5] + f[7] + f[9] + f[11] + f[13];
  const double aux_x = f[16] - f[0] - f[14] - wx, aux_y = f[17] - f[1] - f[15] - wy;
  return {{
      {t.LWIND == 1, "wind", wind_items(t), f[0], f[1], m.MW},
      {t.LCURNT == 1, "current", current_items(t), f[14] + (lines_current ? m.FX - f[16] : 0.0),
       f[15] + (lines_current ? m.FY - f[17] : 0.0), m.MC},
      {t.LRANDM == 1 || t.LSWELL == 1, "wave", wave_items(t), wx, wy,
       m.MWR + m.MWD + m.MSR + m.MSD + m.MSR2 + m.MSD2},
      {t.AUXFRC() == 1 || t.AXFC2() == 1 || t.AXFC3() == 1, "auxiliary",
       "auxiliary forces: XVFRC, YVFRC, VESMOM (and of sets 2, 3) on page 11", aux_x, aux_y, m.MA1 + m.MA2 + m.MA3},
  }};
}

// A failed search in an unattended run, when neither the lines left nor the
// loads explain it: no one can answer the recovery menu, so the finding says
// what the last estimate shows and the run stops.  A line slack there
// (tension at or below zero at its fairlead) holds the platform no more, and
// on tendons that leaves the search nothing to turn the platform back by,
// the common end of a search under loads that take their pretension away.
// Else a user coefficient table whose load jumps where the platform heads,
// as the search set out or at its last estimate (analysis/load_jumps.h), is
// named with its rows.
// With the environment on, its mean loads stand against what the lines give
// at the largest load of their tables.
void SixDofSearch::unattended_failure(std::string_view reason) {
  std::vector<int> slack;
  const bool known = finite6(XVEC.data());
  if (known) {
    const Quiet q = hush();
    evaluate_mean(XVEC.data());
    unhush(q);
    for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l)
      if (L.LINEID[l - 1] <= 1024 && !(ls.TOPTT[l - 1] > 0.0f)) slack.push_back(l);
  }
  std::string loads;
  MeanLoads m;
  if (ENVRON && table_reach(m)) {
    environment_at(E.VESANG, m);
    const std::string force = t.NUNTS == 1 ? " t" : " kips", moment = t.NUNTS == 1 ? " t m" : " kip ft";
    std::string not_finite;
    for (const LoadPart& p : load_parts(m))
      if (p.on && !p.finite()) not_finite += (not_finite.empty() ? "" : ", ") + std::string(p.name);
    if (!not_finite.empty() || !std::isfinite(m.H) || !std::isfinite(m.M))
      loads = "the mean environmental loads are not finite numbers (" +
              (not_finite.empty() ? std::string("the environment's") : "the " + not_finite + " load's") + ")";
    else
      loads = "the mean environmental loads are " + show_load(m.H, force) + " across and " +
              show_load(std::fabs(m.M), moment) + " about the vertical, against " + show_load(m.hold, force) +
              " and " + show_load(m.turn_hold, moment) + " from " + std::to_string(m.lines) +
              " lines each at its largest table load, " + show_load(m.HTAB, force) +
              " (Largest horizontal load of line tables (TLOAD) on page 2)";
  }
  const std::string what = "The equilibrium position search failed (" + std::string(reason) + ")";
  std::string text;
  if (!slack.empty()) {
    const bool one = slack.size() == 1;
    text = what + ": at its last estimate " + lstage::line_list(slack) + (one ? " is" : " are") +
           " slack (tension at or below zero at the fairlead) and " + (one ? "holds" : "hold") +
           " the platform no more" + (loads.empty() ? "" : "; " + loads) +
           ". The loads must be less, or the pretension greater. No one can answer in an unattended run; "
           "the run stops.";
  } else if (const std::string jump = ENVRON ? coefficient_jump_cause(VESANG_ENTRY, E.VESANG) : std::string();
             !jump.empty()) {
    text = what + ": " + jump + ". No one can answer in an unattended run; the run stops.";
  } else {
    text = what + " and no cause is identified: " +
           (known ? "no line is slack at its last estimate" : "its last estimate is not a number") +
           (loads.empty() ? "" : ", and " + loads) +
           ". No one can answer in an unattended run; the run stops.";
  }
  std::vector<std::string> finding{""};
  lstage::wrap(finding, " ++> FATAL error:", text);
  finding.emplace_back("");
  for (const std::string& line : finding) qio::write_line(EDUNIT, line);
  qio::stop_program(qio::kExitError);
}

// 28-29. The recovery menu; true when the load step is to count as
// converged at XVEC, false to search again from XVEC.  An unattended run
// stops on the finding of unattended_failure instead.
bool SixDofSearch::recover(Outcome why) {
  lines_left_short();
  loads_beyond_the_lines();
  const bool null_det = why == Outcome::Singular;
  const std::string_view reason = null_det ? "Null Determinant" : "Convergence failure";
  if (qio::server_mode(EDUNIT)) unattended_failure(reason);
  const std::string_view name = null_det ? "EPSLN" : "XVECT";
  float* v = null_det ? S.EPS : XVEC.data();
  for (;;) {
    qio::fwrite(EDUNIT, "(/,' ++> ',A,' in equilibrium position search at o','ffset number ',I3,';',/)",
                {reason, 1});
    qio::fwrite(EDUNIT, "(1X,A,'(I):',1X,6ES11.3,/)", {name, v[0], v[1], v[2], v[3], v[4], v[5]});
    qio::fwrite(EDUNIT,
                "('     enter \"C\" to Continue with current estimate',/,"
                "'     enter \"R\" to Resume search from current estimate',/,"
                "'     enter \"I\" to Intercept & modify ',A,' on the fly',/,"
                "'     enter \"Z\" to Zero out estimate & retry from scratch, or')",
                {name});
    constexpr std::string_view prompt = "    enter \"A\" to Abort the simulation: ";
    WRTLIN(prompt, static_cast<int>(prompt.size()), EDUNIT);
    char answer = ' ';
    READCP(answer);
    switch (std::toupper(static_cast<unsigned char>(answer))) {
      case 'A':
        qio::stop_program(qio::kExitAbort);
      case 'C':
        VECAVG(XVEC, XVEC, XSAV, 6);
        return true;
      case 'R':
        VECAVG(XVEC, XVEC, XSAV, 6);
        return false;
      case 'Z':
        for (int i = 0; i < 6; ++i) XVEC[i] = 0.0f;
        return false;
      case 'I': {
        qio::write_line(EDUNIT, "");
        for (int i = 1; i <= 6; ++i) {
          const std::string p = qio::format("('New ',A,'(',I1,') (c/r for no change):')", {name, i});
          WRTLIN(p, static_cast<int>(p.size()), EDUNIT);
          bool cr = false;
          float value = v[i - 1];
          CRREAD(value, cr, 5);
          if (!cr) v[i - 1] = value;
        }
        return false;
      }
      default:
        break;
    }
  }
}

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
  const float axes[6][6] = {{c, s, 0.0f, 0.0f, 0.0f, 0.0f},   {-s, c, 0.0f, 0.0f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, cr, sr, 0.0f},
                            {0.0f, 0.0f, 0.0f, -sr, cr, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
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
    const float motion = inverted ? along * kTestLoad[k] : std::numeric_limits<float>::quiet_NaN();
    m.PULL[k] = std::isfinite(motion) && motion > reach[k] ? kTestLoad[k] * (reach[k] / motion) : kTestLoad[k];
    S.PULLS[k] = m.PULL[k];
  }
}

// 9. The spring of the test just solved.
void SixDofSearch::store_spring(int ISPRING, const SpringMean& m) {
  const float* XVEC0 = m.XVEC0;
  const float dx = XVEC[0] - XVEC0[0], dy = XVEC[1] - XVEC0[1];
  const float dr =
      std::sqrt((XVEC[3] - XVEC0[3]) * (XVEC[3] - XVEC0[3]) + (XVEC[4] - XVEC0[4]) * (XVEC[4] - XVEC0[4]));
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
    const float DSTRECH_DR =
        (ls.TOPTT[FIRST_TENDN - 1] - m.TOPTT_SAVED[FIRST_TENDN - 1]) / (catcom().KELAS * DRVAL);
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
  const PullPlan p{m.XVEC0, m.off, PULL, m.off.R, E.GSPARSPRING[0],
                   -(static_cast<double>(FG[0]) * m.off.COSGLB + static_cast<double>(FG[1]) * m.off.SINGLB)};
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
// the curve's heave (that heave when they leave the heave limit).
float SixDofSearch::balance_heave(PullTrial& tr, float KZ) {
  float za = tr.z, ra = heave_load(tr, za);
  float zb = za + ra / KZ;
  for (int it = 0; it < 6 && !beyond() && std::isfinite(zb) && std::fabs(zb) < HDLIM; ++it) {
    const float rb = heave_load(tr, zb);
    if (!std::isfinite(rb)) break;
    const float step = std::fabs(zb - za);
    if (step < 0.1f * L.DLAYER || rb == ra) return zb;
    const float zn = zb - rb * (zb - za) / (rb - ra);
    za = zb;
    ra = rb;
    zb = zn;
  }
  return std::isfinite(zb) && std::fabs(zb) < HDLIM ? zb : tr.z;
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

// 30-36. The final block: the heading back, and without a start state the
// equilibrium stored with the mean line geometry and the 6 x 6 stiffness.
void SixDofSearch::final_block() {
  E.VESANG = VESANG_ENTRY;
  if (INITFLAG) return;
  for (int i = 0; i < 6; ++i) {
    E.XVECTK[i] = XVEC[i];
    E.FXVECTK[i] = FAPPL[i];
  }
  evaluate(XVEC.data(), 2, t.RMCTRG, t.YMCTR, t.ZMCTR);
  E.VESANG = VESAN0 + YAWOFF;
  E.FZMREQ = FG[2];
  P.DELTA_DRAFT = -XVEC[2];
  float STFMXG[150] = {}, STFMXV[150] = {}, VSTF66[36] = {};
  const float c6 = std::cos(XVEC[5]), s6 = std::sin(XVEC[5]);
  const float ZROTV[4] = {c6, -s6, s6, c6};
  const float RVESP[2] = {XVEC[0], XVEC[1]};
  // The pose's heading is the reference heading: its yaw is in the rotation.
  // Translation steps of 0.01, but no wider than a layer of the line tables:
  // a small platform's layers lie closer (the bundled platform at 1:50 has
  // its layers 0.4 mm apart and reaches 0.8 mm above its nominal fairleads),
  // and a heave step of 0.01 carries its fairleads off the tables and its
  // tendons, which stretch 5 mm at pretension, past slack.
  const float EPSDST = L.DLAYER > 0.0f ? std::fmin(0.01f, L.DLAYER) : 0.01f;
  STIFFY(STFMXG, STFMXV, std::span<float>(&E.GSTF66[0][0], 36), VSTF66, E.ROTDIR, E.ROTVAL, E.ROTMOD, RVESP,
         VESAN0, XVEC[2], 0, TRIMHL, ZROTV, 1, 1, 0, 0, 0, 0.001f, EPSDST, MINLN, MAXLN, 0.0f, 0.0f, VKG);
  if (t.SIMTYP == 17) {
    const float f = 1000.0f * wavcom().G / t.DWATR;
    P.HTENDN = -E.GSTF66[2][2] * f;
    P.RTENDN = -E.GSTF66[3][3] * f;
    P.PTENDN = -E.GSTF66[4][4] * f;
  }
}

}  // namespace

// The search: a restart point, then the load steps, each a Newton search
// (with the recovery menu) and after the last one the pull tests; a
// singular first load step of a tension-leg platform restarts with twice
// as many load steps.  Then the final block.
void EQFND3(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0, bool INITFLAG,
            std::span<float> XVEC, float& PITOFF, float& ROLOFF, float& YAWOFF, bool GETSPRING,
            bool NEW_CRNT_LOAD) {
  if (XVEC.size() < 6 || (INITFLAG && (X_INIT0.size() < 6 || F_INIT0.size() < 6))) {
    qio::internal_error("EQFND3: array too short");
  }
  // 1-3, 5. The heave limit, the debug level, the load steps, the entry
  // heading and the hydrostatic constants.
  SixDofSearch search(ENVRON, X_INIT0, F_INIT0, INITFLAG, XVEC, PITOFF, ROLOFF, YAWOFF);
  // 4. Current drag on the lines at their mean geometry.
  if (NEW_CRNT_LOAD) search.current_on_lines();
  // 6-12. Restarts and load steps.
  bool restart = true;
  while (restart) {
    restart = false;
    search.restart_point();
    for (search.ISCALE = 1; search.ISCALE <= search.NSCALE; ++search.ISCALE) {
      search.start_load_step();
      if (search.solve() || (GETSPRING && search.last_step && !search.spring_pass())) {
        restart = true;
        break;
      }
      search.end_load_step();
    }
  }
  // 30-36.
  search.final_block();
}
