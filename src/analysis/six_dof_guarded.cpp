// The guarded second run of a failed six-degree-of-freedom search: the
// state a search changes, kept at its start and at its failure, the heave
// balanced alone at a start far off its vertical balance (heave_to_balance,
// which a search from a given start shares, six_dof_given.cpp), and when a
// failed search runs again (docs/design/six-dof-search.md).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/load_jumps.h"
#include "analysis/six_dof_search.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"

namespace sixdof {

// A failed search of a tension-leg platform (the mean's load steps, the
// low-frequency report's re-solves at the turnaround points of the slow
// drift) runs once more from its start, its steps guarded
// (balance_heave_alone, guarded_step), unless its findings name a cause no
// search gets past (cause_found); true when that run converges on a state
// the platform can rest in (at_rest).  When it
// does not, or does not run, the state the failed search left is put back
// (put_back), and the span, the findings and the recovery menu take it as
// they always did.
bool SixDofSearch::guarded_search(const SearchStart& start) {
  if (t.TENDON_FLG == 0) return false;
  const SearchStart failed = search_start();
  const std::optional<Unrest> first = unrest;
  if (!cause_found()) {
    restart_search(start);
    guarded = true;
    const Outcome o = newton();
    guarded = false;
    if (o == Outcome::Converged && at_rest()) return true;
  }
  put_back(failed);
  unrest = first;
  return false;
}

// Whether the findings of a failed search name a cause that no search gets
// past: tendons left that cannot hold the platform (lines_left_short), mean
// loads beyond what they give at the largest load of their tables, or a
// coefficient table whose load jumps where the platform heads (a table
// that reads one load at a heading and another a hair beside it).
bool SixDofSearch::cause_found() {
  std::vector<std::string> finding;
  if (lstage::lines_left_short(finding)) return true;
  if (!ENVRON) return false;
  return beyond_the_lines(false, E.VESANG, finding) || !coefficient_jump_cause(VESANG_ENTRY, E.VESANG).empty();
}

// The state a failed search left, put back after what ran since (the
// guarded run, the loads judged for it): the environmental loads of its
// last pass once more, at its heading and estimate, so that the vessel's
// responses they rest on stand for its findings as that pass left them.
void SixDofSearch::put_back(const SearchStart& failed) {
  restart_search(failed);
  for (int i = 0; i < 6; ++i) XVEC[i] = failed.saved[i];
  E.VESANG = failed.applied_heading;
  applied_load();
  restart_search(failed);
}

// What a search changes, kept at its start for a second run from there, and
// at its failure for the findings: the estimate and the one the last
// Jacobian was formed at, the damping's last odd estimate, the last
// Jacobian, the heading and the draft change, the span warning's latch, a
// departure noted on the way, and the search's passes (the call's count,
// S.PASSES, keeps every pass run).
SixDofSearch::SearchStart SixDofSearch::search_start() const {
  SearchStart s{};
  for (int i = 0; i < 6; ++i) {
    s.x[i] = XVEC[i];
    s.saved[i] = XSAV[i];
    s.last[i] = XVEC_LAST[i];
  }
  for (int k = 0; k < 36; ++k) {
    s.DFMAT[k] = DFMAT[k];
    s.last_jacobian[k] = S.DFMAT[k];
  }
  s.inverted = inverted;
  s.PITOFF = PITOFF;
  s.ROLOFF = ROLOFF;
  s.YAWOFF = YAWOFF;
  for (int k = 0; k < 3; ++k) s.ROTDIR[k] = E.ROTDIR[k];
  s.ROTVAL = E.ROTVAL;
  s.ROTMOD = E.ROTMOD;
  s.VESANG = E.VESANG;
  s.applied_heading = applied_heading;
  s.DELTA_DRAFT = P.DELTA_DRAFT;
  s.IOFLAG = IOFLAG;
  s.SPNERR = SPNERR;
  s.pending = pending;
  s.PASSES = PASSES;
  return s;
}

void SixDofSearch::restart_search(const SearchStart& s) {
  for (int i = 0; i < 6; ++i) {
    XVEC[i] = s.x[i];
    XSAV[i] = s.saved[i];
    XVEC_LAST[i] = s.last[i];
  }
  for (int k = 0; k < 36; ++k) {
    DFMAT[k] = s.DFMAT[k];
    S.DFMAT[k] = s.last_jacobian[k];
  }
  inverted = s.inverted;
  PITOFF = s.PITOFF;
  ROLOFF = s.ROLOFF;
  YAWOFF = s.YAWOFF;
  for (int k = 0; k < 3; ++k) E.ROTDIR[k] = s.ROTDIR[k];
  E.ROTVAL = s.ROTVAL;
  E.ROTMOD = s.ROTMOD;
  E.VESANG = s.VESANG;
  P.DELTA_DRAFT = s.DELTA_DRAFT;
  IOFLAG = s.IOFLAG;
  SPNERR = s.SPNERR;
  pending = s.pending;
  PASSES = s.PASSES;
}

// A guarded start whose heave lies more than a layer spacing off its
// vertical balance (a start carried along a set-down curve that a mean yaw
// does not follow, say): its tendons hang slack or stretched far past their
// mean, and a Jacobian there is no guide to the plan position and the
// rotation, or none at all (every tendon slack holds the platform in plan
// by nothing).  The heave alone is brought to balance first, the plan
// position and the rotation held (heave_to_balance); the next pass starts
// from there.  False, the estimate as it was, when a secant over a layer
// spacing puts the balance within one.
bool SixDofSearch::balance_heave_alone() {
  const float f0 = FSAV[2] + FLOC[2] - S.FMOR0[2];
  const Quiet q = hush();
  const bool moved = heave_to_balance(f0, FLOC[2]);
  unhush(q);
  return moved;
}

// The heave of XVEC moved to balance the vertical load, the plan position
// and the rotation held, from XVEC[2] whose vertical load is f0 (the applied
// vertical load fz, global, force units, included): secant steps from a step
// of one layer spacing towards the balance (false position with the Illinois
// rule once the balance is bracketed).  False, the heave as it was, when a
// secant over that first step puts the balance within a layer spacing.  The
// caller hushes the evaluations.
bool SixDofSearch::heave_to_balance(float f0, float fz) {
  const float z0 = XVEC[2];
  if (!(L.DLAYER > 0.0f) || !std::isfinite(f0) || f0 == 0.0f) return false;
  const float zlim = 0.999f * HDLIM;
  auto load = [&](float z) {
    XVEC[2] = z;
    float F[6];
    evaluate_mean(XVEC.data());
    reaction(XVEC.data(), F);
    return F[2] + fz - S.FMOR0[2];
  };
  // The vertical load falls as the platform rises (its tendons pull harder,
  // its buoyancy less): a load up asks for a rise.
  float a = z0, fa = f0;
  float b = std::clamp(z0 + std::copysign(L.DLAYER, f0), -zlim, zlim), fb = load(b);
  const float slope = (fb - fa) / (b - a);
  if (!(slope < 0.0f) || !(std::fabs(fa / slope) > L.DLAYER)) {
    XVEC[2] = z0;
    return false;
  }
  float best = std::fabs(fb) <= std::fabs(fa) ? b : a;
  float least = std::fmin(std::fabs(fa), std::fabs(fb));
  for (int it = 0; it < 40 && std::isfinite(fb) && fb != fa; ++it) {
    if (std::fabs(b - a) < 0.01f * L.DLAYER || fb == 0.0f) break;
    const float c = std::clamp(b - fb * (b - a) / (fb - fa), -zlim, zlim);
    const float fc = load(c);
    if (!std::isfinite(fc)) break;
    if (std::fabs(fc) < least) {
      least = std::fabs(fc);
      best = c;
    }
    if ((fc < 0.0f) != (fb < 0.0f)) {
      a = b;
      fa = fb;
    } else if ((fa < 0.0f) != (fb < 0.0f)) {
      fa *= 0.5f;
    } else {
      a = b;
      fa = fb;
    }
    b = c;
    fb = fc;
  }
  XVEC[2] = best;
  return true;
}

// Whether line l hangs slack at the last evaluation: its horizontal
// tension below the first row of the line tables after no load, part of it
// on the sea floor, it holds the platform by its hanging weight alone.
bool SixDofSearch::hangs(int l) const { return ls.TOPTH[l - 1] < L.HLOD[1] && ls.BOTLIN[l - 1] > 0.0f; }

// Whether some line is in the analysis and every one hangs slack at the
// last evaluation.
bool SixDofSearch::every_line_hangs() const {
  int lines = 0;
  for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
    if (L.LINEID[l - 1] > 1024) continue;
    if (!hangs(l)) return false;
    ++lines;
  }
  return lines > 0;
}

// Whether every line hangs slack at the start pose s, judged quietly.
bool SixDofSearch::slack_start(const SearchStart& s) {
  const Quiet q = hush();
  evaluate_mean(s.x);
  unhush(q);
  return every_line_hangs();
}

// A guarded start at which every line in the analysis hangs slack (tendons
// too long to stand straight, the platform not yet carried far enough for
// any to tighten): nothing holds the platform in plan, its Jacobian is
// singular or all but, and the Newton step runs off.  Under a horizontal
// load the platform drifts along it until the lines tighten and carry it.
// So the plan position alone is carried along the net horizontal load of
// the start, the rotation held and the heave balanced at each trial
// (heave_to_balance), to where the load along it vanishes: trials a
// doubling step farther each, from the first finite-difference step, until
// the load turns, then false position with the Illinois rule.  False, the
// estimate as it was, when some line holds the start, the horizontal load
// is within the residual target, or the load does not turn before a line is
// carried past the tables' largest load (those lines cannot hold it).
bool SixDofSearch::balance_plan_alone() {
  const float fx = FSAV[0] + FLOC[0] - S.FMOR0[0], fy = FSAV[1] + FLOC[1] - S.FMOR0[1];
  const float f = std::hypot(fx, fy);
  if (!(f > FRCTOL) || !std::isfinite(f)) return false;
  if (!every_line_hangs()) return false;
  const int NROW = std::clamp(t.NUMTAB(), 1, 90);
  const float HTAB = L.HLOD[NROW - 1];
  const float ux = fx / f, uy = fy / f, x0 = XVEC[0], y0 = XVEC[1], z0 = XVEC[2];
  const Quiet q = hush();
  // The net load along the drift with the platform carried s along it, its
  // heave balanced; NaN when a line is carried past the tables.
  auto along = [&](float s) {
    XVEC[0] = x0 + s * ux;
    XVEC[1] = y0 + s * uy;
    float F[6];
    evaluate_mean(XVEC.data());
    reaction(XVEC.data(), F);
    heave_to_balance(F[2] + FLOC[2] - S.FMOR0[2], FLOC[2]);
    evaluate_mean(XVEC.data());
    reaction(XVEC.data(), F);
    for (int l = std::max(MINLN, 1); l <= MAXLN && l <= 150; ++l) {
      if (L.LINEID[l - 1] <= 1024 && !(std::fabs(ls.TOPTH[l - 1]) <= HTAB)) return NAN;
    }
    return (F[0] + FLOC[0] - S.FMOR0[0]) * ux + (F[1] + FLOC[1] - S.FMOR0[1]) * uy;
  };
  struct Trial {
    float s, g, z;
  };
  // Trials a doubling step farther each; one that carries a line past the
  // tables halves the step back towards the last trial within them.
  Trial a{0.0f, f, z0}, b = a;
  bool turned = false;
  float past = INFINITY;  // the nearest trial past the tables
  // The halving ends, too, where the single-precision distance can split
  // the interval no further (a carry some hundred kilometres long).
  for (float s = S.EPS[0]; !turned && past - a.s > DXERR[0] && s > a.s && s < past && s < 1e30f;) {
    const float g = along(s);
    if (!std::isfinite(g)) {
      past = s;
    } else if (g > 0.0f) {
      a = {s, g, XVEC[2]};
    } else {
      b = {s, g, XVEC[2]};
      turned = true;
    }
    s = std::isfinite(past) ? 0.5f * (a.s + past) : 2.0f * s;
  }
  if (turned) {
    // False position between a (load along the drift) and b (load back).
    Trial best = std::fabs(a.g) <= std::fabs(b.g) ? a : b;
    float ga = a.g, gb = b.g;
    int kept = 0;  // the end kept by the last step: 1 b, -1 a
    for (int it = 0; it < 40 && b.s - a.s > DXERR[0] && ga != gb; ++it) {
      const float s = a.s + ga * (b.s - a.s) / (ga - gb);
      const float g = along(s);
      if (!std::isfinite(g)) break;
      const Trial c{s, g, XVEC[2]};
      if (std::fabs(g) < std::fabs(best.g)) best = c;
      if (std::fabs(g) <= FRCTOL) break;
      if (g > 0.0f) {
        a = c;
        ga = g;
        if (kept == 1) gb *= 0.5f;
        kept = 1;
      } else {
        b = c;
        gb = g;
        if (kept == -1) ga *= 0.5f;
        kept = -1;
      }
    }
    XVEC[0] = x0 + best.s * ux;
    XVEC[1] = y0 + best.s * uy;
    XVEC[2] = best.z;
    carried = std::hypot(XVEC[0], XVEC[1]);
  } else {
    XVEC[0] = x0;
    XVEC[1] = y0;
    XVEC[2] = z0;
  }
  unhush(q);
  return turned;
}

// The step a guarded pass takes: where the Newton step's heave (HEAVE, before
// its cut) was cut to a layer spacing, the whole step cut in proportion into
// CUT: a step whose heave alone is cut is no Newton step, and on a platform
// turned or carried far off (where the set-down moves with the plan position
// and the yaw) its plan and rotation parts run off.
const float* SixDofSearch::guarded_step(float heave, float* cut) const {
  if (!(std::fabs(heave) > std::fabs(DXVEC[2]))) return DXVEC;
  const float f = std::fabs(DXVEC[2]) / std::fabs(heave);
  for (int i = 0; i < 6; ++i) cut[i] = i == 2 ? DXVEC[2] : DXVEC[i] * f;
  return cut;
}

}  // namespace sixdof
