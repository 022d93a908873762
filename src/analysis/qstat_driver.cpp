/*
 * Drives the mean equilibrium as one fixed sequence: evaluate the moorings at the specified
 * position, test it in still water, search for a balanced state if asked, then search again under
 * the environment. QSTAT holds that order and repeats it for each pass of a two-pass case. The
 * steps hand results on mainly through the global records, so each one depends on the pose, line
 * arrays and reference angles the earlier ones left there. Driver wraps the long evaluation calls,
 * solve picks the search and brings its pose back, and report prints a page between stages.
 * Functions bound in g_calls take the place of the heavy routines while the sequence stays the
 * same.
 */
#include <array>
#include <cmath>
#include <vector>

#include "analysis/dp_heading.h"
#include "analysis/environment_prep.h"
#include "analysis/eqfind.h"
#include "analysis/eqlout.h"
#include "analysis/equilibrium.h"
#include "analysis/coarse_rows.h"
#include "analysis/mean_lines.h"
#include "analysis/phase_table.h"
#include "analysis/plane_helpers.h"
#include "analysis/qstat.h"
#include "analysis/six_dof.h"
#include "analysis/spmeqb.h"
#include "analysis/turret_torque.h"
#include "analysis/two_body.h"
#include "envloads/current_profile.h"
#include "envloads/net_force.h"
#include "envloads/shape_scalars.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/spring.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "session/platform_scale.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"
#include "vexnal/angles.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"

namespace {

// A binding lasts until the next bind_qstat_calls. A null member means the system's own routine is
// called.
QstatCalls g_calls{};


// The evaluation results of the driver (global forces, moments).
struct Six {
  float fx = 0, fy = 0, fz = 0, tx = 0, ty = 0, tz = 0;
};

// The references bind once, because QSTAT keeps a single static Driver. The members held by value
// outlive a run, which is why QSTAT clears env, XVEC, err and tmp on entry.
struct Driver {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  LincomRecord& L = LINCOM;
  PascomRecord& P = pascom();
  OutcomRecord& O = outcom();
  ErgcomRecord& G = ergcom();
  EquilibriumEnvironment env{};
  float XVEC[6] = {};
  Six err, tmp;
  bool TRIM = false;

  bool lspm() const { return t.LSPM() != 0; }

  // Planar mooring evaluation over LOCAL2 with the given arrays.
  void fmoor(std::span<const float> ANGDEP, std::span<float> ANGDPP, std::span<const float> RANC,
             std::span<float> RANCP, int IEQSET, int MINLN, int MAXLN, Six& r) {
    // The pose is taken from E (XCGVAR, YCGVAR, VESANG, TRTNGL), not from the arguments, so a
    // caller must set it there first.
    const float rv[2] = {E.XCGVAR, E.YCGVAR};
    FMOOR(r.fx, r.fy, r.fz, r.tx, r.ty, r.tz, rv, E.VESANG, t.VESAN0(), E.TRTNGL, E.TRTNG0, L.HLOD, ANGDEP, ANGDPP,
          L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, RANC, RANCP, t.RFLD, L.LINEID, MINLN, MAXLN,
          t.NUMTAB(), t.XMCTR(), t.YMCTR, t.ZMCTR, t.NBUG, t.EDUNIT, qio::kKeyboardUnit, IEQSET, t.XSALM(), lspm());
  }

  // Six-degree-of-freedom evaluation at XVEC storing (IEQSET 2) into the arrays.
  void fmoor2_store(std::span<float> ANGDPP, std::span<float> RANCP, std::span<float> ZANCP) {
    struct Scratch {
      std::array<float, 150> a, b, c, d, e, f, g, h;
    };
    // Receives per-line results that nothing here reads. Static storage is shared by every call,
    // so the method is not reentrant.
    static Scratch s;
    std::array<float, 9> ROTVO{}, ZROTL{}, EPSROT{}, ASMCOR{};
    float RVES[2] = {};
    // Turns XVEC into the plan position, heave, heading and rotation that FMOOR2 reads from E, so
    // it has to come first. It also overwrites E.VESANG, which callers set again from YAWOFF
    // afterwards.
    VARUPD(XVEC, RVES, E.ZCGVAR, E.VESANG, t.VESAN0(), E.ROTDIR, E.ROTVAL, E.ROTMOD);
    E.XCGVAR = RVES[0];
    E.YCGVAR = RVES[1];
    float FV[3] = {}, TG[3] = {}, ERGMOR = 0;
    int IOFLAG = 0, SPNERR = 0;
    const auto& S = six_dof_state();
    FMOOR2(G.PITOFF, G.ROLOFF, G.YAWOFF, tmp.fx, tmp.fy, tmp.fz, TG[0], TG[1], TG[2], FV[0], FV[1], FV[2], tmp.tx,
           tmp.ty, tmp.tz, ERGMOR, RVES, E.VESANG, t.VESAN0(), L.HLOD, t.ANGDEP, ANGDPP, E.ZCGVAR, E.ROTDIR,
           E.ROTVAL, E.ROTMOD, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, 0, EPSROT, env.TRIMHL, env.TRIMFL, S.EPS,
           ASMCOR, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, IOFLAG, SPNERR, L.TT_SPLINE_DERIV, L.ZDIST_ARR,
           s.a, s.b, s.c, s.d, s.e, s.f, s.g, s.h, {}, L.RANC, RANCP, ZANCP, t.RFLD, L.LINEID, local2().MINLN,
           local2().MAXLN, t.NUMTAB(), t.XMCTR(), t.YMCTR, t.ZMCTR, L.TOTWT, t.ANCHGT, ROTVO, ZROTL, 0.0f, 0.0f,
           t.VKG(), t.NBUG, t.EDUNIT, qio::kKeyboardUnit, 2, t.XSALM(), lspm(), t.TDRAFT(), t.TENDON_FLG,
           LineEnergy::Skipped);
    // The report's moments are about the moment centre as the platform
    // carries it, in the vessel system with the earth's vertical (the plan
    // axes turned by the heading).  FMOOR2 sums its vessel-axes moments in
    // the platform's own axes, which tilt with it: there the large roll and
    // pitch moments of the tendons' pull leak into the yaw moment (a tenth
    // of it at a trim of 2.4 degrees).  Only the report reads these: the
    // search balances the global moments and is not touched.
    const double psi0 = t.VESAN0(), psi = static_cast<double>(G.YAWOFF) + psi0;
    const float tv[3] = {tmp.tx, tmp.ty, tmp.tz};
    float out[3];
    moment_in_heading_axes(tv, &XVEC[3], psi0, psi, out);
    tmp.tx = out[0];
    tmp.ty = out[1];
    tmp.tz = out[2];
  }
};


// A report: the mean line state then the page.
void report(Driver& d, char which, std::span<const float> RANC, std::span<const float> ZANC,
            std::span<const float> ANGDEP, const Six& f, float ANGERR, float FINANG, float TRTERR, float TRTANG,
            int IEQTYP, int EQFAIL) {
  TPCM& t = d.t;
  const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;
  // A bound report replaces the page and its warnings, but not the pause at the end.
  if (g_calls.report != nullptr) {
    g_calls.report(which, IEQTYP, EQFAIL);
  } else {
    MENSET(RANC, ZANC, MINLN, MAXLN, t.GETNODE);
    // Lines past their tables end the attempt when the run may grow them.
    const std::vector<lload::LinePast> past = lines_past_tables(MINLN, MAXLN);
    EQLOUT(RANC, ZANC, ANGDEP, f.fx, f.fy, f.fz, f.tx, f.ty, f.tz, d.E.XCGVAR, d.E.YCGVAR, d.E.ZCGVAR, ANGERR,
           FINANG, TRTERR, TRTANG, d.G.PITOFF, d.G.ROLOFF, MINLN, MAXLN, IEQTYP, EQFAIL, t.GETNODE,
           t.LEQCND != 0 ? 1 : 0);
    // The range, first-row and coarse-table warnings come after EQLOUT, so they follow the page
    // they concern.
    report_table_range(past, t.LEQCND != 0);
    report_first_row(lines_below_first_row(MINLN, MAXLN), t.LEQCND != 0);
    report_coarse_layers(
        lines_between_coarse_layers(RANC, ZANC, MINLN, MAXLN, d.E.DZDRPUL, six_dof_state().PULL_HEAVE),
        t.LEQCND != 0);
    report_coarse_rows(lines_between_coarse_rows(RANC, ZANC, ANGDEP, MINLN, MAXLN), t.LEQCND != 0);
  }
  // Pauses when the report goes to the screen unit itself; a report written to a file runs on.
  if (t.IUNIT == t.EDUNIT && t.LEQCND != 0) PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
}

// One solve by the case's solver.  The states it characterizes on its way
// are trials, not the state it finds.
void solve(Driver& d, bool ENVRON, float OFFMAX, bool DPON, bool GETSPRING) {
  TPCM& t = d.t;
  // Must stay a named local: its scope covers the whole solve, whereas an unnamed temporary would
  // end on this line.
  const vessel_run::SearchTrials trials;
  const EquilibriumSolver s = equilibrium_solver(t.MS3DOF, d.lspm(), t.SIMTYP, t.LEGTLP);
  if (g_calls.solve != nullptr) {
    // The double receives the solver chosen for the case, so that choice can be checked without
    // running a search.
    g_calls.solve(s, ENVRON, OFFMAX, DPON, GETSPRING);
  } else if (s == EquilibriumSolver::SinglePoint) {
    SPMEQB(ENVRON, OFFMAX);
  } else if (s == EquilibriumSolver::SixDof) {
    // INITFLAG is false, so the start spans may be empty and the search sets out from a zero pose,
    // whatever XVEC held. GETSPRING reaches this solver alone, as DPON reaches EQFIND alone.
    EQFND3(ENVRON, {}, {}, false, d.XVEC, d.G.PITOFF, d.G.ROLOFF, d.G.YAWOFF, GETSPRING, true);
  } else {
    EQFIND(ENVRON, OFFMAX, DPON);
  }
  if (s == EquilibriumSolver::SixDof) {
    // The other solvers get no XVEC, so the copy into E is needed for this one only. YAWOFF is an
    // offset: 0.1 rad on a VESAN0 of 0.5 gives a heading of 0.6. After a bound double, E takes
    // whatever XVEC and YAWOFF hold.
    d.E.XCGVAR = d.XVEC[0];
    d.E.YCGVAR = d.XVEC[1];
    d.E.ZCGVAR = d.XVEC[2];
    d.E.VESANG = d.G.YAWOFF + t.VESAN0();
  }
}

// Prints the loads in tmp, so it must run before a search or a storing evaluation replaces those
// of the specified position.
void still_water_warning(const Driver& d) {
  const int u = d.t.EDUNIT;
  CLEAR(u);
  qio::write_line(u, " ++> WARNING: specified initial conditions did not produce a");
  qio::write_line(u, "     stable equilibrium configuration in quiescent conditions, producing");
  qio::write_line(u, "     the following net forces and moment in the global coordinate system:");
  qio::write_line(u, "");
  qio::fwrite(u, "('        X Force component  -> ',E12.4)", {d.tmp.fx});
  qio::fwrite(u, "('        Y Force component  -> ',E12.4)", {d.tmp.fy});
  qio::fwrite(u, "('        Z Moment component -> ',E12.4)", {d.tmp.tz});
  qio::write_line(u, "");
  if (d.t.LRESET == 1) {
    qio::write_line(u, "     Initial line tensions/departure angles have been modified");
    qio::write_line(u, "     to produce a quiescent-condition equilibrium configuration");
  }
}

}  // namespace

// Swaps the whole set, not member by member. The old set is returned so that the caller can bind
// it again when done.
QstatCalls bind_qstat_calls(QstatCalls calls) {
  const QstatCalls old = g_calls;
  g_calls = calls;
  return old;
}

void QSTAT() {
  static Driver d;
  d.env = EquilibriumEnvironment{};
  for (float& x : d.XVEC) x = 0.0f;
  d.err = d.tmp = Six{};
  TPCM& t = d.t;
  EquilbRecord& E = d.E;
  LincomRecord& L = d.L;
  const int EDUNIT = t.EDUNIT;
  // Set-up.
  if (t.NBUG0 == 1) {
    qio::lwrite(EDUNIT, {" ### In QSTAT:"});
    INBUG(t.NBUG, EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  reset_row_warnings();  // the means of this analysis, for the slow-drift extremes
  // Guards the opening of the report file and its closing at both exits, so the three must keep
  // using the same flag.
  const bool file = t.IUNIT == 1 && t.LEQCND != 0;
  if (file) ZQOPEN("MEANOUT.qrpt", 1, 0, t.IDRIVE, t.IUNIT, "QSTATIC", EDUNIT, t.CMPUTR);
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " >>> Computing mean vessel offset and orientation...");
  qio::write_line(EDUNIT, "");
  prepare_equilibrium_environment(d.env);

  TwoBodyState tb{};
  const int passes = two_pass_case() ? 2 : 1;
  for (int pass = 1; pass <= passes; ++pass) {
    // 1-2.
    local2().MINLN = 1;
    local2().MAXLN = t.NLIN;
    // On the second pass, env still carries the global environmental totals that the first pass
    // left at step 23.
    if (passes == 2) two_body_pass(pass, tb, d.env.FXENVG, d.env.FYENVG);
    // Read after two_body_pass, which can change the range set just above.
    const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;
    // The six-degree-of-freedom heave balance includes both terms, so values left by an earlier
    // pass would load this pass's still-water search.
    E.WINDSUCK = E.CRNTSUCK = 0.0f;
    // 3.
    float spar_current = 0.0f;
    const bool characterize = t.LQUAS() != 0 && t.SIMTYP != 8;
    if (characterize) {
      // The case's own NEGSUM and MORFBK are saved here and put back after the call, so the
      // override covers the characterization alone.
      const int negsum = t.NEGSUM, morfbk = t.MORFBK();
      t.NEGSUM = 1;
      t.MORFBK() = 0;
      if (g_calls.characterize != nullptr) g_calls.characterize();
      else analysis_phases().VESL1();
      t.NEGSUM = negsum;
      t.MORFBK() = morfbk;
      // Kept for spar_suction further down; it stays 0 when the characterization is skipped.
      if (t.SIMTYP == 17)
        spar_current = spar_draft_current(t.DRAFT(), t.CURSPD, CURPROF.NCURNTPF, CURPROF.DPTHIPF, CURPROF.VELIPF);
    }
    // 4.
    if (t.SIMTYP == 10) tow_setup(tb);
    // 5.
    const float OFFMAX = equilibrium_offmax(MINLN, MAXLN);
    // 6.
    if (characterize) {
      if (g_calls.shape != nullptr) g_calls.shape();
      else CFPREP();
    } else {
      // Without CFPREP the magnitudes come straight from the components: (3, 4) gives a force of 5
      // at 0.927 rad. The first set counts as on at 1 exactly, the other two at any nonzero value.
      auxiliary_force(t.AUXFRC() == 1, t.XVFRC(), t.YVFRC(), E.FEXTRN, E.PHIFEX);
      auxiliary_force(t.AXFC2() != 0, t.XVFRC2(), t.YVFRC2(), E.FXTRN2, E.PHIFX2);
      auxiliary_force(t.AXFC3() != 0, t.XVFRC3(), t.YVFRC3(), E.FXTRN3, E.PHIFX3);
    }
    // 7.
    d.err = Six{};
    E.XCGVAR = E.YCGVAR = E.ZCGVAR = 0.0f;
    d.G.ROLOFF = d.G.PITOFF = d.G.YAWOFF = 0.0f;
    for (float& x : d.XVEC) x = 0.0f;
    // Each pass starts from the reference angles, which a still-water reset in an earlier pass may
    // have moved.
    E.VESANG = t.VESAN0();
    E.TRTNGL = E.TRTNG0;
    E.BUYNGL = t.BVSAN0();
    // 8.
    d.fmoor(t.ANGDEP, L.ANGDPP, L.RANC, L.RANCP, 0, MINLN, MAXLN, d.err);
    // From here the two sets part: err keeps the loads at the specified position, while tmp is
    // overwritten by later storing evaluations.
    d.tmp = d.err;
    // 9. Line-only run.
    if (t.ISURGE() == 1 && t.ONLYLD == 1) {
      // A line-only run ends the whole analysis after page A, without a stability test or search.
      d.O.FZMEN0 = d.err.fz;
      report(d, 'A', L.RANC, L.ZANC, t.ANGDEP, d.err, 0.0f, E.VESANG, 0.0f, E.TRTNGL, 0, 0);
      if (file) HCLOSE(t.IUNIT, "MEANOUT.qrpt", "QSTATIC", EDUNIT);
      return;
    }
    // 10-12. Still-water stability.
    float DTZTMP = 0.0f;
    if (t.LOCK_TRT == 0 && d.lspm()) {
      // Torque lost over a further 0.1 rad of turret angle. A fall from 50 to 30 gives 20, which
      // restores; a rise from 50 to 60 gives -10, which the test below takes as unstable.
      DTZTMP = TRTTRQ(E.TRTNGL) - TRTTRQ(E.TRTNGL + 0.1f);
    } else {
      float dfx = 0, dfy = 0;
      // Just the yaw result is used; the plan-force changes dfx and dfy are dropped.
      SPRING(0.0f, 0.0f, 0.1f, dfx, dfy, DTZTMP, MINLN, MAXLN, false, false);
    }
    const double SCALE = platform_scale(t);
    // With LWL 200 at full size the limits are 0.5 on force and 100 on moment; at 1:50, with LWL
    // 4, they are 4e-6 and 1.6e-5.
    const float TQSCALE = moment_tolerance(t.LWL(), t.DRAFT(), SCALE);
    // Set to 1 when the specified position fails the test and a search replaces it. Page C then
    // shows the angle errors and takes this value as both its type and its failure flag.
    int EQFAIL = 0;
    float ANGERR = 0.0f, TRTERR = 0.0f;
    if (still_water_unstable(d.tmp.fx, d.tmp.fy, d.tmp.tz, DTZTMP, force_tolerance(SCALE), TQSCALE)) {
      still_water_warning(d);
      PRSRET(EDUNIT, qio::kKeyboardUnit, t.LBACK);
      if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
      // With any other LRESET the run goes on from the specified position after the warning.
      if (t.LRESET == 1) {
        EQFAIL = 1;
        solve(d, false, OFFMAX, false, false);
        if (spar_like(t)) d.P.FZMREQ0 = E.FZMREQ;
        // Both errors must be taken before the reference angles are moved below: a heading found
        // at 0.62 from 0.50 gives 0.12, but would give 0 afterwards.
        ANGERR = ANGSYM(E.VESANG - t.VESAN0());
        TRTERR = ANGSYM(E.TRTNGL - E.TRTNG0);
        d.O.FZMEN0 = d.err.fz;
        // Page B shows the specified configuration, so it has to be printed before the next
        // evaluation overwrites ANGDEP and RANC.
        report(d, 'B', L.RANC, L.ZANC, t.ANGDEP, d.err, ANGERR, t.VESAN0(), TRTERR, E.TRTNG0, 0, 1);
        if (spar_like(t)) {
          // Stores into the reference arrays themselves, not the working copies, so the state
          // found becomes the still-water line geometry for everything after.
          d.fmoor2_store(t.ANGDEP, L.RANC, L.ZANC);
          E.VESANG = d.G.YAWOFF + t.VESAN0();
          E.FZMREQ = d.tmp.fz;
        } else {
          d.fmoor(t.ANGDEP, t.ANGDEP, L.RANC, L.RANC, 2, MINLN, MAXLN, d.tmp);
        }
        d.P.FZMREQ0 = d.tmp.fz;
        // The reference follows what the search turned: the turret for a single-point mooring, the
        // vessel heading otherwise. Later angle errors count from here.
        if (d.lspm()) E.TRTNG0 = E.TRTNGL;
        else t.VESAN0() = E.VESANG;
      }
    }
    // 13.
    if (tlp_with_legs(t)) {
      Six f;
      d.fmoor(t.ANGDEP, L.ANGDPP, L.RANC, L.RANCP, 0, 1, t.NLINE[0], f);
      E.FZMREQ = d.P.FZMREQ0 = f.fz;
    }
    // 14.
    d.O.FZMEN0 = d.err.fz;
    // tmp holds the loads at the specified position, or those at the equilibrium found if a reset
    // took place.
    report(d, 'C', L.RANC, L.ZANC, t.ANGDEP, d.tmp, EQFAIL ? ANGERR : 0.0f, E.VESANG, EQFAIL ? TRTERR : 0.0f,
           E.TRTNGL, EQFAIL, EQFAIL);
    // 15-16.
    E.XCGVAR = E.YCGVAR = 0.0f;
    if (tendon_case(t.SIMTYP)) {
      // Takes the net tendon force out of the weight and corrects the height. With DISPL 1000, net
      // force 200, VKG 20 and TEND_F_RZ 3000, TLPVKG is 20 * 0.8 + 3 = 19 and TLPWGHT is 800.
      // DISPL must not be 0.
      d.P.TLPVKG = t.VKG() * (1.0f - d.P.NET_TNDN_FRC / t.DISPL()) + d.P.TEND_F_RZ / t.DISPL();
      d.P.TLPWGHT = t.DISPL() - d.P.NET_TNDN_FRC;
    }
    // 17-19.
    const LoadSwitches sw{t.LSWELL, t.LSWEL2, t.LRANDM, t.LCURNT, t.LWIND, t.AUXFRC(), t.AXFC2(), t.AXFC3(),
                          t.DPAFLG(), t.DPRFLG()};
    const bool ENVRON = full_environment_on(t.LQUAS(), t.LRESET, sw);
    // Set after the still-water search above, so that search balances without suction while those
    // below include it.
    if (t.SIMTYP == 17 && t.GETSUCK() == 1) spar_suction(spar_current, d.env.KNOTS, E.WINDSUCK, E.CRNTSUCK);
    if (!ENVRON) {
      // No full-environment stage (no load, or the quiescent equilibrium not
      // computed): the state is the still-water one.  The slow-drift analysis
      // of a six-degree-of-freedom platform takes its springs and stiffness
      // from the search's pull tests, so they are measured there, at rest.
      if (t.LQUAS() != 0 && spar_like(t)) solve(d, false, OFFMAX, false, true);
      // Skips page D and the two-body bookkeeping of this pass, but not the restore after the
      // loop.
      continue;
    }
    // 20-21.
    solve(d, true, OFFMAX, false, true);
    // Comes after a solve with DPON off and is handed one with DPON on, so any repeat starts from
    // a state already balanced under the environment.
    DP_HEADING([&] { solve(d, true, OFFMAX, true, true); }, [](float& a) { return TORQUE(a); }, d.env.TOTTRY);
    // 22.
    if (spar_like(t)) {
      // Goes to the working copies, leaving the still-water arrays unchanged, unlike the reset
      // above.
      d.fmoor2_store(L.ANGDPP, L.RANCP, L.ZANCP);
      E.VESANG = d.G.YAWOFF + t.VESAN0();
      // Copied in this branch alone, since the planar evaluation returns no ZANCP.
      for (int i = 0; i < 150; ++i) L.ZANCK[i] = L.ZANCP[i];
    } else {
      d.fmoor(t.ANGDEP, L.ANGDPP, L.RANC, L.RANCP, 2, MINLN, MAXLN, d.tmp);
    }
    for (int i = 0; i < 150; ++i) {
      L.RANCK[i] = L.RANCP[i];
      // The same mean values fill slot 3 of both sets.
      d.O.RLOVAR[0][3][i] = L.RANCP[i];
      d.O.RLOVAR[1][3][i] = L.RANCP[i];
    }
    // 23.
    float TZENV = 0.0f;
    if (g_calls.environment != nullptr) {
      g_calls.environment(E.VESANG, E.FXENV, E.FYENV, E.VFCANG, TZENV);
    } else {
      float p[16] = {};
      // The sixteen per-source components are discarded; the totals and their direction are what
      // is kept.
      NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
             E.FXENV, E.FYENV, E.VFCANG, E.VESANG, true);
    }
    const bool line_drag = t.LCURML != 0 && t.LCURNT != 0;
    if (line_drag) {
      // The drag direction is global, so the heading is subtracted to reach vessel axes: a drag of
      // 10 along the heading adds 10 to FXENV and nothing to FYENV. The total's direction must
      // then be formed again.
      E.FXENV += L.FCURNT_LNS * std::cos(L.CURF_ANG_LINS - E.VESANG);
      E.FYENV += L.FCURNT_LNS * std::sin(L.CURF_ANG_LINS - E.VESANG);
      E.VFCANG = (E.FXENV == 0.0f && E.FYENV == 0.0f) ? 0.0f : std::atan2(E.FYENV, E.FXENV);
    }
    E.TZENV = g_calls.environment != nullptr ? TZENV : TORQUE(E.VESANG);
    environment_totals_global(E.FXENV, E.FYENV, E.VESANG, d.env.FXENVG, d.env.FYENVG);
    // 24.
    if (passes == 2 || (t.SIMTYP == 10 && t.IANC() == 0)) two_body_bookkeeping(pass, tb);
    // 25-26.
    ANGERR = ANGSYM(E.VESANG - t.VESAN0());
    TRTERR = ANGSYM(E.TRTNGL - E.TRTNG0);
    if (line_drag) {
      // These are global forces, so the heading is not subtracted here. The moments are in vessel
      // axes and do need it: drag along the heading leaves tx alone and lowers ty by XYCRMB.
      d.tmp.fx += L.FCURNT_LNS * std::cos(L.CURF_ANG_LINS);
      d.tmp.fy += L.FCURNT_LNS * std::sin(L.CURF_ANG_LINS);
      d.tmp.tx += L.XYCRMB * std::sin(L.CURF_ANG_LINS - E.VESANG);
      d.tmp.ty -= L.XYCRMB * std::cos(L.CURF_ANG_LINS - E.VESANG);
    }
    if (t.AUXFRC() == 1) TENADJ2(d.tmp.fx, d.tmp.fy, E.VFCANG, E.VESANG, 0);
    // Prints from the working copies, with the failure flag at 0 even if the still-water test
    // failed earlier.
    report(d, 'D', L.RANCP, L.ZANCP, L.ANGDPP, d.tmp, ANGERR, E.VESANG, TRTERR, E.TRTNGL, 2, 0);
  }
  // The hawser case, and the tow and buoy cases of one pass, get their line
  // ends and the bodies' span back.
  two_body_restore(tb);
  if (file) HCLOSE(t.IUNIT, "MEANOUT.qrpt", "QSTATIC", EDUNIT);
}
