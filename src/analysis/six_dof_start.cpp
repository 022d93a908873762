// The span of the line tables that the states of a six-degree-of-freedom
// search read.  The start of a search from a pose its caller gives, judged
// against the tables' vertical span before the search runs
// (check_six_dof_start): the fairleads' heights at the pose by the rotation
// vector's turn (fairlead_reach), and where one may leave the span, the
// search's own first evaluation, which ends the attempt as the search's
// start would.  And the heave step of an estimate below the span, taken
// whole (heave_step_whole).
#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "analysis/six_dof_search.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"

namespace {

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

}  // namespace sixdof

void check_six_dof_start(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0) {
  if (!lspan::growth_allowed() || LINCOM.MIDLYR <= 1 || X_INIT0.size() < 6 || F_INIT0.size() < 6) return;
  if (!may_leave_span(X_INIT0.data())) return;
  float XVEC[6] = {}, PITOFF = 0.0f, ROLOFF = 0.0f, YAWOFF = 0.0f;
  sixdof::SixDofSearch search(ENVRON, X_INIT0, F_INIT0, true, XVEC, PITOFF, ROLOFF, YAWOFF);
  search.judge_given_start();
}
