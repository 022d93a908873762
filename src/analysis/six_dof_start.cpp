// The span of the line tables that the states of a six-degree-of-freedom
// search read.  The start of a search from a pose its caller gives, judged
// against the tables' vertical span before the search runs
// (check_six_dof_start): the fairleads' heights at the pose by the rotation
// vector's turn (fairlead_reach), and where one may leave the span, the
// search's own first evaluation, which ends the attempt as the search's
// start would.  And the heave step of an estimate below the span, taken
// whole (heave_step_whole), and a search whose balance lies below the span
// that does not converge there (beyond_span).
#include <cmath>
#include <span>
#include <utility>

#include "analysis/equilibrium.h"
#include "analysis/hull_restoring.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"

namespace {

// The passes a load step whose balance lies below the span may take after
// the one that found it there (sixdof::SixDofSearch::beyond_span).
constexpr int kPassesBeyond = 10;
// How far below the span, in spans, a balance the tables read there is
// taken for one (sixdof::SixDofSearch::note_balance_beyond).
constexpr double kSpansBeyond = 2.0;

// The offset of the tables' lowest layer from the nominal fairlead (FMOOR2's
// ZBOT), the case's length unit.
float lowest_layer() { return static_cast<float>(1 - LINCOM.MIDLYR) * LINCOM.DLAYER; }

// The lowest and highest fairleads of the lines the searches evaluate at
// pose x (fairlead_reach), the rotation about the centre of gravity.
FairleadReach reach_at(const float* x) {
  const TPCM& t = tpcm();
  const float ROTC[3] = {0.0f, 0.0f, t.VKG()};
  return fairlead_reach(x, t.RFLD, LINCOM.LINEID, local2().MINLN, local2().MAXLN, t.VESAN0(), ROTC);
}

// Whether some fairlead at pose x may lie outside the tables' vertical span
// as an evaluation judges it (below it only, on tendons).  The evaluation
// finds the heights in single precision: a hundredth of a layer spacing
// holds its rounding many times over.
bool may_leave_span(const float* x) {
  const TPCM& t = tpcm();
  const FairleadReach r = reach_at(x);
  const float ZBOT = lowest_layer(), ZTOP = t.ZSPAN + ZBOT;
  const double margin = 0.01 * LINCOM.DLAYER;
  return !(r.low > ZBOT + margin) || (t.TENDON_FLG == 0 && !(r.high < ZTOP - margin));
}

}  // namespace

namespace sixdof {

// Whether the Newton step of a tendon platform's pass takes its heave whole:
// its estimate (XSAV) has carried a fairlead below the line tables' span, in
// a run that grows the span.  The heave step is cut to a layer spacing so
// that the heave stays within the layers' reach of its balance, where the
// tables blend their layers; below the span they extrapolate from the lowest
// two, and no layer lies there to keep within.  Cut, a load step whose
// balance lies below the span (a platform set down by a mean yaw, tables a
// few centimetres to the layer) would crawl there a layer a pass, and the
// attempt then end for a wider span; whole, its heave goes there in a step
// or two, and an estimate that overshot below comes back as fast.  A guarded
// run keeps its cut, and so does a search from a start its caller gives:
// its heave is balanced at the start (balance_given_start), and a start
// where every line hangs slack is the guarded run's to carry along its load
// (balance_plan_alone).
bool SixDofSearch::heave_step_whole() const {
  if (!deferring || guarded || INITFLAG) return false;
  return reach_at(XSAV).low < lowest_layer();
}

// The start of a search from a start its caller gives, made ready as
// newton_passes makes it ready (its heave balanced when it lies more than a
// layer spacing off), then evaluated with a fairlead below the span ending
// the attempt: the state the search sets out from, where the start itself
// is no more than an estimate.
void SixDofSearch::judge_given_start() {
  restart_point();  // a departure there is noted, as an estimate's is
  pending.reset();
  reaction_at_estimate();
  if (given_start()) balance_given_start();
  IOFLAG = 0;
  evaluate_mean(XVEC.data());
}

// The size of the residual of the pass: its forces and its moments over the
// vessel's scale (as the residual targets read them).
double SixDofSearch::residual_size() const {
  double f = 0.0, m = 0.0;
  for (int i = 0; i < 3; ++i) {
    f += static_cast<double>(R[i]) * R[i];
    m += static_cast<double>(R[3 + i]) * R[3 + i];
  }
  return std::sqrt(f + m / (static_cast<double>(MOMLEN) * MOMLEN));
}

// Whether the hull rights itself at pose x: tilted no farther than
// hull_tilt_limit at the draft there (as at_rest judges a converged state).
bool SixDofSearch::rights_itself(const float* x) const {
  return rotation_tilt(&x[3]) <= hull_tilt_limit(static_cast<double>(t.DRAFT()) - x[2], t.LWL(), t.BWL());
}

// After the update of a pass of a later load step (one that starts from the
// balance of the step before, or from its extrapolation): a heave step taken
// whole from an estimate below the span (heave_step_whole) that leaves the
// next estimate below it too, within kSpansBeyond spans of it, both
// estimates such as the hull rights itself at, says that the balance the
// tables read lies below their span; the next pass confirms it when the step
// brought the residual down (beyond_span).  The first pass so confirmed is
// noted, with the estimate it reached.  A first load step starts from rest,
// and on light or slack tendons its passes can swing the platform over
// hundreds of metres and radians of yaw, below the span and back
// (tests/app/range_tendons_test.cpp, named_stops_test.cpp), before it
// converges within the span or fails; there no pass says where the balance
// lies.
void SixDofSearch::note_balance_beyond() {
  if (ISCALE < 2 || !heave_whole || beyond_pass >= 0) return;
  const double low = reach_at(XVEC.data()).low, ZBOT = lowest_layer();
  if (!(low < ZBOT) || !(low > ZBOT - kSpansBeyond * t.ZSPAN)) return;
  if (!rights_itself(XSAV) || !rights_itself(XVEC.data())) return;
  beyond_step = PASSES;
  beyond_size = residual_size();
  for (int i = 0; i < 6; ++i) beyond_x[i] = XVEC[i];
}

// Whether a load step whose balance lies below the span (note_balance_beyond)
// has not converged there within kPassesBeyond passes of the pass that found
// it there.  Below the span the tables extrapolate from their lowest two
// layers, and where that extrapolation guides Newton its passes converge in
// a few more (two to six in the cases of bench/hunt.py); far below, it can
// read taut tendons slack, and the passes cycle between estimates on either
// side of that bend for as long as they may (docs/design/six-dof-search.md).
// Called once the pass's residual is formed.
bool SixDofSearch::beyond_span() {
  if (beyond_step >= 0 && beyond_step == PASSES - 1 && residual_size() < beyond_size) beyond_pass = beyond_step;
  beyond_step = -1;
  return beyond_pass >= 0 && PASSES - beyond_pass > kPassesBeyond;
}

// The end of the attempt for a load step whose balance lies below the span
// (beyond_span): the span grows to hold every fairlead of the estimate that
// found the balance there (fairlead_reach; a departure names the first
// fairlead it meets), or as the step's first departure asked when that asks
// more.  The passes after it read the tables farther below, where they
// misread the tendons.
void SixDofSearch::grow_for_beyond() {
  lspan::SpanLeft left = std::move(*pending);
  pending.reset();
  const float ZBOT = lowest_layer(), ZTOP = t.ZSPAN + ZBOT;
  left.growth = std::fmax(left.growth,
                          lspan::growth_to_hold(static_cast<float>(reach_at(beyond_x).low), ZBOT, ZTOP));
  throw left;
}

}  // namespace sixdof

void check_six_dof_start(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0) {
  if (!lspan::growth_allowed() || LINCOM.MIDLYR <= 1 || X_INIT0.size() < 6 || F_INIT0.size() < 6) return;
  if (!may_leave_span(X_INIT0.data())) return;
  float XVEC[6] = {}, PITOFF = 0.0f, ROLOFF = 0.0f, YAWOFF = 0.0f;
  sixdof::SixDofSearch search(ENVRON, X_INIT0, F_INIT0, true, XVEC, PITOFF, ROLOFF, YAWOFF);
  search.judge_given_start();
}
