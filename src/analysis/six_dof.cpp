// The six-degree-of-freedom mean equilibrium (EQFND3): the mooring
// evaluation at a pose, the load steps, the Newton passes with their
// difference Jacobian, step limits and acceptance, and the final block.
#include "analysis/six_dof.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "analysis/hull_restoring.h"
#include "analysis/plane_helpers.h"
#include "analysis/six_dof_search.h"
#include "analysis/stiffness.h"
#include "analysis/vector_ops.h"
#include "envloads/net_force.h"
#include "linestatics/line_drag.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"
#include "vexnal/matrix.h"
#include "vexnal/vecpac.h"

namespace {

// The finite-difference steps and the step tolerances: lengths in metres,
// angles in radians.  A case in feet takes the lengths converted, so that a
// platform is searched for alike in either unit system (0.1 ft is a step
// three times shorter than 0.1 m, and 0.01 ft a tolerance three times
// tighter).
constexpr float kEps[6] = {0.1f, 0.1f, 0.1f, 0.001f, 0.001f, 0.001f};
constexpr float kXErr[6] = {0.01f, 0.01f, 0.01f, 0.0001f, 0.0001f, 0.0001f};
constexpr float kDxErr[6] = {0.01f, 0.01f, 0.01f, 0.0001f, 0.0001f, 0.0001f};

constexpr SixDofState initial_state() {
  SixDofState s{};
  for (int i = 0; i < 6; ++i) s.EPS[i] = kEps[i];
  s.SUBJECT = "";
  return s;
}

SixDofState g_state = initial_state();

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
// The translation step of the stiffness at the equilibrium (metres).
constexpr float kFinalStep = 0.01f;

float heave_limit(const TPCM& t, int EDUNIT) {
  const float HDLIM = t.DEPTH - t.DRAFT();
  if (!(HDLIM > 0.0f)) {
    qio::write_line(EDUNIT, "");
    qio::write_wrapped(EDUNIT,
                       " ++> Water depth does not exceed the draft: no equilibrium position search possible");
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

// 23. Convergence test: the step against the tolerances XERR, DXERR (the
// case's units), and the net load of the pass.
bool converged(bool halved, const float* R, const float* RESTOL, const float* DXVEC, std::span<const float> XVEC,
               const float* XERR, const float* DXERR) {
  bool ok = !halved;
  for (int i = 0; i < 6 && ok; ++i) ok = std::fabs(R[i]) <= RESTOL[i];
  for (int i = 0; i < 6 && ok; ++i) {
    const float dx = std::fabs(DXVEC[i]);
    const float x = std::fabs(XVEC[i]);
    const float r = XVEC[i] == 0.0f ? 1e30f : std::fabs(DXVEC[i] / XVEC[i]);
    ok = dx < DXERR[i] || r < kRatErrFar || (x < XERR[i] && r <= kRatErrNear);
  }
  return ok;
}

}  // namespace

SixDofState& six_dof_state() noexcept { return g_state; }

void reset_six_dof_state() noexcept { g_state = initial_state(); }

SearchSubject::SearchSubject(const char* subject) noexcept : before_(g_state.SUBJECT) { g_state.SUBJECT = subject; }
SearchSubject::~SearchSubject() { g_state.SUBJECT = before_; }

namespace sixdof {

bool finite6(const float* v) {
  for (int i = 0; i < 6; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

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
      NSCALE((tendon_case(t.SIMTYP) && !INITFLAG) ? 3 : 1),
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
      ZRES(std::nextafter(t.DEPTH, 2.0f * t.DEPTH) - t.DEPTH),
      per_metre(t.NUNTS == 1 ? 1.0f : static_cast<float>(kFeetPerMetre)),
      per_tonne(t.NUNTS == 1 ? 1.0f : static_cast<float>(kKipsPerTonne)) {
  S.PASSES = 0;
  if (!S.EPS_IN_CASE_UNITS) {
    for (int i = 0; i < 3; ++i) S.EPS[i] *= per_metre;
    S.EPS_IN_CASE_UNITS = true;
  }
  for (int i = 0; i < 6; ++i) {
    XERR[i] = i < 3 ? kXErr[i] * per_metre : kXErr[i];
    DXERR[i] = i < 3 ? kDxErr[i] * per_metre : kDxErr[i];
  }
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
  {
    const bool was = deferring;
    deferring = given_start() && lspan::growth_allowed();
    evaluate_mean(XVEC.data());
    deferring = was;
  }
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
    const SearchStart start = search_start();
    unrest.reset();
    Outcome o = newton(true);
    // The state the load step needs lies below the span: the attempt ends
    // for a wider one at once, rather than after a second run over the same
    // extrapolation.
    if (o == Outcome::Beyond) {
      if (pending) grow_for_beyond();
      o = Outcome::Failed;
    }
    if (o == Outcome::Converged && !at_rest()) {
      // No equilibrium: the search failed, and the fairleads it carried
      // off the tables on its way there ask for no wider span.
      o = Outcome::Failed;
      pending.reset();
    }
    if (o == Outcome::Converged) {
      settle_span(true);
      return false;
    }
    if (o == Outcome::Singular && t.SIMTYP == 14 && ISCALE == 1 && NCYCLE <= 2) {
      // A start at which every line hangs slack holds the platform in plan
      // by nothing, whatever its load: more load steps only shrink the load
      // that carries it off.  The guarded run carries it first, as it does
      // when rounding leaves that Jacobian invertible and the search fails.
      if (slack_start(start) && guarded_search(start)) {
        settle_span(true);
        return false;
      }
      ++NCYCLE;
      NSCALE *= 2;
      return true;
    }
    if (guarded_search(start)) {
      settle_span(true);
      return false;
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
Outcome SixDofSearch::newton(bool load_step) {
  // Tendons only: the spread of other lines ends the attempt at the first
  // departure, as it always did.
  struct Deferring {
    bool& on;
    bool was;
    ~Deferring() { on = was; }
  } d{deferring, deferring};
  deferring = t.TENDON_FLG != 0 && lspan::growth_allowed();
  return newton_passes(load_step);
}

// The passes of one search from XVEC.  Guarded (guarded_search), a start
// whose heave lies more than a layer spacing off its vertical balance first
// has its heave balanced alone (balance_heave_alone), and a heave step cut
// to a layer spacing cuts the whole step taken in proportion
// (guarded_step).  A tendon platform's search from a start its caller gives
// has the start's heave balanced before its first pass when it lies more
// than a layer spacing off (balance_given_start), and its heave and tilts
// balanced together after it when that pass finds them far off
// (balance_heave_and_tilt); the next pass starts from there as a first
// pass.  The acceptance judges the Newton step as an unguarded pass forms
// it.  A load step (solve) whose balance lies below the span and that does
// not converge there returns Beyond (beyond_span).
Outcome SixDofSearch::newton_passes(bool load_step) {
  for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
  PASSES = 0;
  beyond_pass = beyond_step = -1;
  bool from_given = !guarded && given_start();
  for (;;) {
    if (from_given) {
      // The vertical load takes nothing from the environment: the heave is
      // balanced before the loads are evaluated at the start.
      reaction_at_estimate();  // 15
      if (balance_given_start()) reaction_at_estimate();
      applied_load();  // 13-14
    } else {
      applied_load();          // 13-14
      reaction_at_estimate();  // 15
    }
    load_in_global_axes();  // 16
    if (guarded && PASSES == 0 && (balance_plan_alone() || balance_heave_alone())) {
      ++PASSES;
      ++S.PASSES;
      continue;
    }
    if (!pass_jacobian()) return Outcome::Singular;  // 17-18, 20
    const float heave_step = newton_step();           // 19
    if (beyond_span()) return Outcome::Beyond;
    if (from_given) {
      from_given = false;
      if (balance_heave_and_tilt(heave_step)) {
        ++S.PASSES;
        continue;
      }
    }
    float cut[6];
    update(XVEC, guarded ? guarded_step(heave_step, cut) : DXVEC, XVEC_LAST, PASSES);  // 21
    // A non-finite residual, step or estimate is a failure, never a solution.
    if (!finite6(R) || !finite6(DXVEC) || !finite6(XVEC.data())) return Outcome::Failed;
    if (load_step) note_balance_beyond();
    const bool halved = apply_limits(XVEC, E, VESAN0, HDLIM);      // 22
    const bool done = converged(halved, R, RESTOL, DXVEC, XVEC, XERR, DXERR);  // 23
    ++PASSES;                                                      // 24
    ++S.PASSES;
    if (PASSES > kMaxSteps) return Outcome::Failed;  // 25
    if (done) return Outcome::Converged;             // 26-27
  }
}

// 13-14. The applied load at the current estimate, vessel axes.
void SixDofSearch::applied_load() {
  applied_heading = E.VESANG;
  for (int i = 0; i < 6; ++i) FAPPL[i] = F_INIT[i];
  ROT2D(FAPPL[0], FAPPL[1], -E.VESANG);
  ROT2D(FAPPL[3], FAPPL[4], -E.VESANG);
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

// 14.7-14.10. The heeling moments about the centre of gravity.  Before the
// last load step those of the auxiliary forces are scaled with the forces
// they come from, as the others are with theirs: a step that bore a force's
// whole heeling moment against a part of the force balances a platform no
// load puts it in (the example under 1,800 t 400 m above its keel, a third
// of the force against its whole moment, converged on a state turned on in
// roll, and the run stopped there, short of the equilibrium the full load
// has).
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
  if (!last_step) {
    MX *= factor;
    MY *= factor;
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

// 15. The reaction at the estimate.
void SixDofSearch::reaction_at_estimate() {
  evaluate_mean(XVEC.data());
  reaction(XVEC.data(), FSAV);
  for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
}

// 16. The applied load in global axes.
void SixDofSearch::load_in_global_axes() {
  for (int i = 0; i < 6; ++i) FLOC[i] = FAPPL[i];
  ROT2D(FLOC[0], FLOC[1], E.VESANG);
  ROT2D(FLOC[3], FLOC[4], E.VESANG);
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
  for (int j = 0; j < 6; ++j) JSTEP[j] = steps[j];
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

// 19. The residual and the Newton step, its heave cut to a layer spacing,
// but from an estimate below the span (heave_step_whole).  Returns the heave
// step before the cut.
float SixDofSearch::newton_step() {
  for (int i = 0; i < 6; ++i) R[i] = FSAV[i] + FLOC[i] - S.FMOR0[i];
  GMPRD(DFMAT, R, DXVEC, 6, 6, 1);
  const float heave_step = DXVEC[2];
  heave_whole = false;
  if (L.DLAYER > 0.0f && std::fabs(heave_step) > L.DLAYER) {
    heave_whole = heave_step_whole();
    if (!heave_whole) DXVEC[2] = std::copysign(L.DLAYER, heave_step);
  }
  return heave_step;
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
  // Translation steps of 0.01 m, but no wider than a layer of the line
  // tables: a small platform's layers lie closer (the bundled platform at
  // 1:50 has its layers 0.4 mm apart and reaches 0.8 mm above its nominal
  // fairleads), and a heave step of 0.01 m carries its fairleads off the
  // tables and its tendons, which stretch 5 mm at pretension, past slack.
  const float step = kFinalStep * per_metre;
  const float EPSDST = L.DLAYER > 0.0f ? std::fmin(step, L.DLAYER) : step;
  STIFFY(STFMXG, STFMXV, std::span<float>(&E.GSTF66[0][0], 36), VSTF66, E.ROTDIR, E.ROTVAL, E.ROTMOD, RVESP,
         VESAN0, XVEC[2], 0, TRIMHL, ZROTV, 1, 1, 0, 0, 0, 0.001f, EPSDST, MINLN, MAXLN, 0.0f, 0.0f, VKG);
  if (t.SIMTYP == 17) {
    const float f = 1000.0f * wavcom().G / t.DWATR;
    P.HTENDN = -E.GSTF66[2][2] * f;
    P.RTENDN = -E.GSTF66[3][3] * f;
    P.PTENDN = -E.GSTF66[4][4] * f;
  }
}

}  // namespace sixdof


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
  sixdof::SixDofSearch search(ENVRON, X_INIT0, F_INIT0, INITFLAG, XVEC, PITOFF, ROLOFF, YAWOFF);
  debug_level(search.t, search.EDUNIT);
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
