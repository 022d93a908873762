/*
 * Evaluates the mooring lines at one vessel position and writes the equilibrium summary page for
 * it. EQLOUT first builds the Report frame, then measures stiffness by small trial offsets through
 * SPRING, prints the upper page if asked, and last walks the lines one by one. The probes and the
 * line walk run even when nothing is printed, because the walk also refreshes the tendon sums and
 * collects the strength and grounding findings behind the closing warnings. Most inputs come from
 * shared records such as tpcm() and LINCOM, so these must already describe the position being
 * reported.
 */
#include "analysis/eqlout.h"

#include <cmath>
#include <string>

#include "analysis/eqfind.h"
#include "analysis/equilibrium.h"
#include "analysis/mean_lines.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/grounded_tendons.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "vessel/motion_stats.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"
#include "vexnal/units_labels.h"

namespace {

// True until the first EQLOUT call after start-up or a reset; that call clears g_ancmon and lowers
// this flag.
bool g_first_report = true;
// One flag per line type, indexed by type minus 1. It limits the non-monotonic table message to
// once per type, however many lines share the type or calls follow.
bool g_ancmon[150] = {};

struct Xyz {
  float x, y, z;
};

// Angle in degrees from the X axis, so (0, -2) gives -90. The zero vector is answered with 0
// outright, leaving nothing to how atan2 treats two zeros.
float plan_angle(float x, float y) { return (x == 0.0f && y == 0.0f) ? 0.0f : kDegPerRad * std::atan2(y, x); }

// transpose(R) v with R of columns c1, c2, c3.
Xyz deck(const float R[3][3], Xyz v) {
  // Each result component is the dot product of v with one column. With a trim of 30 degrees and
  // no heel, the vertical (0, 0, 1) becomes (-0.5, 0, 0.866); with the identity, v comes back
  // unchanged.
  return {R[0][0] * v.x + R[0][1] * v.y + R[0][2] * v.z, R[1][0] * v.x + R[1][1] * v.y + R[1][2] * v.z,
          R[2][0] * v.x + R[2][1] * v.y + R[2][2] * v.z};
}

// Slope as plan force magnitude per unit offset. The factor 10 is the inverse of the step, so (dx,
// dy) must have length 0.1. Cross-axis force counts too, and the sign is lost: the result is not
// negative.
float probe_plan(float dx, float dy, int MINLN, int MAXLN, bool env, bool spm) {
  float fx = 0, fy = 0, tz = 0;
  SPRING(dx, dy, 0.0f, fx, fy, tz, MINLN, MAXLN, env, spm);
  return 10.0f * std::sqrt(fx * fx + fy * fy);
}

// Keeps at most the first w characters; a shorter label comes back whole, so the column widths of
// the formats are upper bounds.
std::string trim_label(const std::string& s, std::size_t w) { return s.substr(0, w); }

// Slopes of the force-offset curves and the yaw stiffnesses.
struct Probes {
  // Suffix _v is for vessel axes, _g for global and _m for mean-offset axes. The _v slopes are
  // signed in-line components, while the other four are magnitudes from probe_plan, so the columns
  // are not computed alike.
  float xslope_v, yslope_v, xslope_g, yslope_g, xslope_m, yslope_m;
  // Both are moments per degree of yaw. kyaw_env remains zero unless IEQTYP is 2.
  float kyaw_moor, kyaw_env;
};

// The report's frame: unit, kind, axes and labels.
struct Report {
  int iu;
  int IEQTYP, EQFAIL;
  bool rotreq;
  float R[3][3];  // R[column][row]
  // Both are in radians: FINANG is the vessel heading, G the direction opposite the mean offset.
  float FINANG, G;
  // Cosine and sine of FINANG and of G. report_frame leaves them zero; write_report_head fills
  // them before the blocks that rotate vectors read them.
  float cp, sp, cg, sg;
  std::string flbl, llbl, mlbl;
};

// The vessel's mean offsets and rotations.
struct Offsets {
  // The angles are in radians and are turned into degrees as they are printed. EQLOUT fills this
  // aggregate by position, so reordering the members would silently swap values.
  float XERR, YERR, ZERR, ANGERR, FINANG, TRTERR, TRTANG, PITOFF, ROLOFF;
};

// 2. Stiffness probes: small offsets along the vessel, global and mean
// offset axes, and a small yaw.
Probes stiffness_probes(float G, int MINLN, int MAXLN, int IEQTYP, bool envron, bool spmflg) {
  EquilbRecord& e = equilb();
  Probes s{};
  // The probes take the heading from the equilibrium record, not from the FINANG argument of
  // EQLOUT, so VESANG must be current when the report is asked for.
  const float psi = e.VESANG;
  const float T = psi - G;
  float dfx = 0, dfy = 0, dtz = 0;
  // The vessel-axis probes keep the component along the step alone, with its sign; 10 divides by
  // the 0.1 step.
  SPRING(0.1f, 0.0f, 0.0f, dfx, dfy, dtz, MINLN, MAXLN, envron, spmflg);
  s.xslope_v = 10.0f * dfx;
  SPRING(0.0f, 0.1f, 0.0f, dfx, dfy, dtz, MINLN, MAXLN, envron, spmflg);
  s.yslope_v = 10.0f * dfy;
  // SPRING takes its offset in vessel axes, so a step along a global axis is first turned by the
  // heading. At a heading of 90 degrees, the global X step is passed as (0, -0.1).
  s.xslope_g = probe_plan(0.1f * std::cos(psi), -0.1f * std::sin(psi), MINLN, MAXLN, envron, spmflg);
  s.yslope_g = probe_plan(0.1f * std::sin(psi), 0.1f * std::cos(psi), MINLN, MAXLN, envron, spmflg);
  // The same turn with T, the heading measured from G, steps along and across the mean-offset
  // direction.
  s.xslope_m = probe_plan(0.1f * std::cos(T), -0.1f * std::sin(T), MINLN, MAXLN, envron, spmflg);
  s.yslope_m = probe_plan(0.1f * std::sin(T), 0.1f * std::cos(T), MINLN, MAXLN, envron, spmflg);
  // The environment is switched off here so that this yaw stiffness is the mooring's alone; the
  // environment's share is measured separately below. The factor 20 is the inverse of the 0.05
  // radian step, and the division changes per radian to per degree: a dtz of 5 gives 100 per
  // radian, about 1.75 per degree.
  SPRING(0.0f, 0.0f, 0.05f, dfx, dfy, dtz, MINLN, MAXLN, false, spmflg);
  s.kyaw_moor = 20.0f * dtz / kDegPerRad;
  s.kyaw_env = 0.0f;
  if (IEQTYP == 2) {
    const eqenv::Environment b = eqenv::bound();
    // The binding is tested before the call because the default Environment holds a null moment
    // pointer.
    if (b.moment == nullptr) qio::internal_error("EQLOUT: no environmental yaw moment bound");
    const float T1 = b.moment(psi);
    const float saved = e.VESANG;
    // The record's heading moves together with the argument for the second evaluation and is put
    // back at once, since later work reads VESANG. Leaving it shifted would turn the vessel by
    // 0.05 radian.
    e.VESANG += 0.05f;
    const float T2 = b.moment(e.VESANG);
    e.VESANG = saved;
    // First minus second: a moment that falls as the yaw grows, and so opposes it, counts as
    // positive stiffness and can be added to the mooring's.
    s.kyaw_env = 20.0f * (T1 - T2) / kDegPerRad;
  }
  return s;
}

// 3-4. Page heading and the message over the force block.
void write_page_heading(const Report& r, bool two_body, int MINLN) {
  const int iu = r.iu;
  PAGE(iu, tpcm().EDUNIT, 1, 99);
  qio::fwrite(iu, "(2X,'**',72X,'**')", {});
  if (r.IEQTYP == 2) {
    qio::fwrite(iu, "(2X,'***************  IIb.  Full-Environment Equilibrium Summary','  ***************')", {});
  } else {
    qio::fwrite(iu, "(2X,'******************  IIa.  Quiescent Equilibrium Summary','  *******************')", {});
  }
  if (two_body && MINLN == 1) {
    qio::fwrite(iu, "(2X,'**',31X,' (Buoy Data) ',28X,'**',/)", {});
  } else if (two_body) {
    qio::fwrite(iu, "(2X,'**         (Tanker Data; Offsets Relative ','to Buoy Attachment Point)       **',/)", {});
  } else {
    qio::fwrite(iu, "(2X,'**',72X,'**',/)", {});
  }

  // The order of the tests matters: still-water type 0 is caught here for both EQFAIL values, so
  // the later branches see other types. An EQFAIL outside 0 and 1 prints no message.
  if (r.IEQTYP == 0 && (r.EQFAIL == 0 || r.EQFAIL == 1)) {
    qio::fwrite(iu, "(' ++> User-specified still-water conditions produced the',/,"
                    "'     following net mooring force and moment components:',/)", {});
  } else if (r.EQFAIL == 0) {
    qio::fwrite(iu, "(' ++> Specified environmental conditions, applied forces and ','moments',/,"
                    "'     produced the following net mooring force and ','moment components:',/)", {});
  } else if (r.EQFAIL == 1) {
    qio::fwrite(iu, "(' ++> WARNING: User-specified initial conditions did *not*',' produce a stable',/,"
                    "'     equilibrium in calm conditions,',' but produced the net mooring forces and',/,"
                    "'     moments noted above; a nearby ','equilibrium was found with properties:',/)", {});
  }
}

// A row of global, vessel and (full environment only) mean-offset columns.
void force_row(const Report& r, const std::string& label, std::initializer_list<float> v) {
  // Callers must supply three values in the order global, vessel, mean offset, even where the
  // third is not printed.
  const float* x = v.begin();
  if (r.IEQTYP == 2) {
    qio::fwrite(r.iu, "(T5,A,T34,3F14.2)", {label, x[0], x[1], x[2]});
  } else {
    qio::fwrite(r.iu, "(T5,A,T48,2F14.2)", {label, x[0], x[1]});
  }
}

// 5. Net mooring force and moment.
void net_force_block(const Report& r, Xyz fnet, Xyz mnet) {
  const TPCM& c = tpcm();
  const int iu = r.iu;
  const float FXNET = fnet.x, FYNET = fnet.y, FZNET = fnet.z;
  const float TXNET = mnet.x, TYNET = mnet.y, TZNET = mnet.z;
  const float cp = r.cp, sp = r.sp, cg = r.cg, sg = r.sg;
  // The force arrives in global axes and the moment in vessel axes, so fg and mv are taken as
  // given and the other frames are derived from them.
  const Xyz fg{FXNET, FYNET, FZNET};
  // Turns the plan force into vessel axes. At a heading of 90 degrees, a global force of (10, 0)
  // becomes (0, -10); the vertical part is untouched.
  Xyz fv{FXNET * cp + FYNET * sp, FYNET * cp - FXNET * sp, FZNET};
  Xyz fm{FXNET * cg + FYNET * sg, FYNET * cg - FXNET * sg, FZNET};
  const Xyz mv{TXNET, TYNET, TZNET};
  Xyz mg{TXNET * cp - TYNET * sp, TYNET * cp + TXNET * sp, TZNET};
  Xyz mm{TXNET * cg - TYNET * sg, TYNET * cg + TXNET * sg, TZNET};
  if (r.rotreq) {
    fv = deck(r.R, fv);
    fm = deck(r.R, fm);
    mg = deck(r.R, mg);
    mm = deck(r.R, mm);
  }
  // The leading blank gives both labels 13 characters, which keeps the heading aligned.
  const char* vlabel = r.rotreq ? " (Deck Vert.)" : "(Earth Vert.)";
  const float fplan = std::sqrt(FXNET * FXNET + FYNET * FYNET);
  if (r.IEQTYP == 2) {
    qio::fwrite(iu, "(T40,'Global Sys.    Vessel Sys.  Mean Offset Sys.')", {});
    qio::fwrite(iu, "(T39,'(Earth Vert.)  ',A,'  (Earth Vert.)',/)", {vlabel});
  } else {
    qio::fwrite(iu, "(T53,'Global Sys.    Vessel Sys.')", {});
    qio::fwrite(iu, "(T51,'(Earth Vert.)   ',A,/)", {vlabel});
  }
  const std::string& flbl = r.flbl;
  const std::string fx_l = "X Mooring Force (" + flbl + ")", fy_l = "Y Mooring Force (" + flbl + ")",
                    fz_l = "Z Mooring Force (" + flbl + ")";
  force_row(r, fx_l, {fg.x, fv.x, fm.x});
  force_row(r, fy_l, {fg.y, fv.y, fm.y});
  force_row(r, fz_l, {fg.z, fv.z, fm.z});
  qio::fwrite(iu, "()", {});
  force_row(r, "Total Plan View Force (" + flbl + ")", {fplan, fplan, fplan});
  force_row(r, "Plan View Force Angle (deg)",
            {plan_angle(fg.x, fg.y), plan_angle(fv.x, fv.y), plan_angle(fm.x, fm.y)});
  qio::fwrite(iu, "()", {});
  qio::fwrite(iu, "(T5,'   --->    Mooring moments are reported about ','Vessel coordinate:    <---')", {});
  qio::fwrite(iu, "(T5,'             (Vx,Vy,Vz) = (',E10.3E2,',',E10.3E2,',',E10.3E2,')',/)",
              {c.RMCTR[0], c.RMCTR[1], c.RMCTR[2]});
  force_row(r, "X Mooring Moment (" + r.mlbl + ")", {mg.x, mv.x, mm.x});
  force_row(r, "Y Mooring Moment (" + r.mlbl + ")", {mg.y, mv.y, mm.y});
  force_row(r, "Z Mooring Moment (" + r.mlbl + ")", {mg.z, mv.z, mm.z});
  qio::fwrite(iu, "()", {});
}

// 6. Displacement block (not for user-specified still-water conditions).
void displacement_block(const Report& r, const Offsets& d, const char* centroid, bool spm) {
  const TPCM& c = tpcm();
  const int iu = r.iu;
  if (r.IEQTYP == 0 && (r.EQFAIL == 0 || r.EQFAIL == 1)) return;
  if (r.EQFAIL == 1) {
    qio::fwrite(iu, "(' ++> Resulting global ',A,' displacement from ','user-specified',/,"
                    "'     still-water condition to computed equilibrium position:',/)", {centroid});
  } else if (r.EQFAIL == 0) {
    qio::fwrite(iu, "(' ++> Specified environmental conditions, applied forces and ','moments produced',/,"
                    "'     the following global quasi-static ',A,' displacements:',/)", {centroid});
  }
  // Unlike force_row, this prints all three columns for each kind of report that gets this far.
  auto row3 = [&](const std::string& label, float a, float b, float m) {
    qio::fwrite(iu, "(T5,A,T34,3F14.2)", {label, a, b, m});
  };
  const float XERR = d.XERR, YERR = d.YERR, FINANG = d.FINANG, G = r.G;
  const float cp = r.cp, sp = r.sp, cg = r.cg, sg = r.sg;
  const std::string& llbl = r.llbl;
  const float xv = XERR * cp + YERR * sp, yv = YERR * cp - XERR * sp;
  // Because G points opposite the offset, the whole offset falls on the negative X axis of this
  // frame. For XERR 3 and YERR 4, cg is -0.6 and sg is -0.8, giving xm = -5 and ym = 0.
  const float xm = XERR * cg + YERR * sg, ym = YERR * cg - XERR * sg;
  // A turn about the vertical keeps plan length, so one value serves all three columns.
  const float oplan = std::sqrt(XERR * XERR + YERR * YERR);
  qio::fwrite(iu, "(T40,'Global Sys.   Vessel Sys.','  Mean Offset Sys.',/)", {});
  row3("X Displacement (" + llbl + ")", XERR, xv, xm);
  row3("Y Displacement (" + llbl + ")", YERR, yv, ym);
  row3("Z Displacement (" + llbl + ")", d.ZERR, 0.0f, 0.0f);
  qio::fwrite(iu, "()", {});
  row3("Total Plan View Offset (" + llbl + ")", oplan, oplan, oplan);
  row3("Plan View Offset Angle (deg)", plan_angle(XERR, YERR), plan_angle(xv, yv), plan_angle(xm, ym));
  qio::fwrite(iu, "()", {});
  if (spar_like(c)) {
    // Heel and trim are turned between frames like the two components of a plan vector: by the
    // heading for the global column, and by D, the heading relative to G, for the mean-offset
    // column.
    const float rr = kDegPerRad * d.ROLOFF, p = kDegPerRad * d.PITOFF;
    const float D = FINANG - G;
    row3("Heel Displacement  (deg)", rr * cp - p * sp, rr, rr * std::cos(D) - p * std::sin(D));
    row3("Trim Displacement  (deg)", p * cp + rr * sp, p, p * std::cos(D) + rr * std::sin(D));
    qio::fwrite(iu, "()", {});
  }
  const float yaw = kDegPerRad * d.ANGERR;
  row3("Yaw  Displacement  (deg)", yaw, yaw, yaw);
  // The vessel's orientation in its own axes is zero by definition.
  row3("Vessel Orientation (deg)", DEGSYM(kDegPerRad * FINANG), 0.0f, DEGSYM(kDegPerRad * (FINANG - G)));
  qio::fwrite(iu, "()", {});
  // Turret rows apply to case type 15, and to type 8 when it has a single-point mooring flag. The
  // vessel column is relative to the hull: a turret turned 2 degrees on a vessel turned 10 shows
  // -8.
  if (c.SIMTYP == 15 || (c.SIMTYP == 8 && spm)) {
    row3("Turret Rotation (deg)", kDegPerRad * d.TRTERR, kDegPerRad * (d.TRTERR - d.ANGERR), kDegPerRad * d.TRTERR);
    row3("Turret Orientation (deg)", DEGSYM(kDegPerRad * d.TRTANG), DEGSYM(kDegPerRad * (d.TRTANG - FINANG)),
         DEGSYM(kDegPerRad * (d.TRTANG - G)));
    qio::fwrite(iu, "()", {});
  }
}

// 7. Slope block.
void slope_block(const Report& r, const Probes& s) {
  const int iu = r.iu;
  qio::fwrite(iu, "(/,' ++> Force-offset curve slopes:',T40,'Global Sys.    Vessel Sys.  Mean Offset Sys.',/)", {});
  qio::fwrite(iu, "(T5,'X  (',A,'/',A,'; Mooring)',T34,3F14.2)",
              {r.flbl, r.llbl, s.xslope_g, s.xslope_v, s.xslope_m});
  qio::fwrite(iu, "(T5,'Y  (',A,'/',A,'; Mooring)',T34,3F14.2,/)",
              {r.flbl, r.llbl, s.yslope_g, s.yslope_v, s.yslope_m});
  qio::fwrite(iu, "(' ++> Z-Moment (about mooring centroid) versus yaw',/)", {});
  qio::fwrite(iu, "(T5,'Mz (',A,'/','deg','; Mooring)',T34,F14.2)", {r.mlbl, s.kyaw_moor});
  // This row is printed for still-water reports too, where the value is zero and the total equals
  // the mooring's.
  qio::fwrite(iu, "(T5,'Mz (',A,'/','deg','; Environment)',T34,F14.2)", {r.mlbl, s.kyaw_env});
  qio::fwrite(iu, "(T5,'Mz (',A,'/','deg','; Total)',T34,F14.2,/)", {r.mlbl, s.kyaw_moor + s.kyaw_env});
}

// 8. Line table head.
void line_table_head(const Report& r, const char* eqtype, const char* fairld, const char* tugfld) {
  const int iu = r.iu;
  qio::fwrite(iu, "(/,' ',A,/)", {eqtype});
  qio::fwrite(iu, "(64X,A)", {fairld});
  qio::fwrite(iu, "('   Line   - Total Tension -  Horizontal','  Endpoint   Bottom     Line Angle  ')", {});
  qio::fwrite(iu, "('  #/Type       (',A,')        Tension   ','Separation  Length    Plan   Profile')", {r.flbl});
  qio::fwrite(iu, "(' ',11X,A,'     (',A,')      (',A,')      (',A,')        (deg)',/,/)",
              {tugfld, r.flbl, r.llbl, r.llbl});
}

// The lines of the table.
struct LineRange {
  // Views of the caller's arrays, where line i is element i - 1. They must reach MAXLN; line_table
  // checks this at each line.
  std::span<const float> RANC, ZANC, ANGDEP;
  int MINLN, MAXLN;
  // Nonzero asks for the node positions and tensions of each line under horizontal load.
  int GETNODE;
};

// What the line loop judges of the rows: the top and anchor tensions
// against the breaking strengths of their sublines, and the tendons' lengths
// on the sea floor.
struct Judged {
  lstrength::PastStrength past;
  lstrength::GroundedTendons grounded;
};

// 9. Line loop: mean tensions and geometry of every line, the tendon
// vertical force and moment sums, (when printing) the table rows, and in
// JUDGED the rows as they give them.
void line_table(const LineRange& lr, bool print, bool get_vrtmom, int iu, Judged& judged) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  OutcomRecord& o = outcom();
  PascomRecord& pc = pascom();
  const std::span<const float> RANC = lr.RANC, ZANC = lr.ZANC, ANGDEP = lr.ANGDEP;
  // A layer below 1 is raised to 1 so that mid - 1 is a valid index; the upper end is checked
  // next.
  const int mid = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  qio::check_index(mid, 29, "MIDLYR of the equilibrium report");
  const int ntab = c.NUMTAB();
  const bool solve_span = spar_like(c);
  const std::span<const float> hlod(L.HLOD, 90);
  // The sums restart only when they are to be rebuilt. Otherwise the values of an earlier call
  // stay in the record.
  if (get_vrtmom) {
    pc.NET_TNDN_FRC = 0.0f;
    pc.TEND_F_RZ = 0.0f;
  }
  for (int i = lr.MINLN; i <= lr.MAXLN; ++i) {
    qio::check_index(i, 150, "line of the equilibrium report");
    if (RANC.size() < static_cast<std::size_t>(i) || ZANC.size() < static_cast<std::size_t>(i) ||
        ANGDEP.size() < static_cast<std::size_t>(i)) {
      qio::internal_error("EQLOUT: line arrays shorter than the line range");
    }
    const int id = L.LINEID[i - 1];
    // The low ten bits hold the line type. An id above 1024 carries an extra mark that zeroes the
    // line's results further down: 1027 is type 3, marked.
    const int k = id & 1023;
    qio::check_index(k, 150, "line type of the equilibrium report");
    const float ranc = RANC[i - 1];
    const std::span<const float> sep(&L.SEPVES[k - 1][mid - 1][0], 90);
    int flag = 0;
    RNGCHK(sep, 2, ntab, ranc, flag);
    // A separation of 0.05 or less is handled as a vertical line below, so its range flag is not
    // acted on.
    if (ranc > 0.05f && c.TENDON_FLG == 0) {
      if (flag == 1 || flag == 2) {
        TNSWRN(c.EDUNIT, 5, 'a', i, k, "A fairlead-anchor distance", 2, c.MRWRNS);
      } else if (flag >= 3 && !g_ancmon[k - 1]) {
        // The mark is set before the dialog, so the type is not reported again if the run goes on.
        g_ancmon[k - 1] = true;
        qio::fwrite(c.EDUNIT, "(/,' ++> Non-monotonic array detected in line type ',I3,'; contact Marvane')", {k});
        ABORT0(c.EDUNIT, 5, c.LBACK);
        // A negative LBACK after the dialog ends the program; so does unit 41, with a different
        // exit code. In any other case the loop continues with this same line.
        if (c.LBACK < 0) qio::stop_program(qio::kExitAbort);
        if (c.EDUNIT == 41) qio::stop_program(qio::kExitError);
      }
    }
    // Starting value from the outcome record; the spar-like branch replaces it with the one LOADUP
    // returns, and the node evaluation uses whichever holds.
    float DZ = o.DZTOTL[0][3][i - 1];
    float H = 0, Tt = 0, topang = 0, botang = 0, botlen = 0, F = 0, Tb = 0, fz = 0;
    int layer = mid;
    if (ranc > 0.05f && solve_span) {
      float delz = 0, dellay = 0;
      int mn = 1, ilayer = mid;
      // For spar-like cases the line is solved with its vertical position as well as its
      // separation, and the depth layer may differ from mid. That layer is then used for the
      // friction lookup and the nodes.
      LOADUP(ranc, ZANC[i - 1], c.RFLD[i - 1][2], c.DRAFT(), k, c.NLAYER, L.DLAYER, L.MIDLYR, c.ZSPAN, ntab, L.HLOD,
             c.ANCHGT, L.TOTWT, L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, delz, mn, dellay,
             L.TT_SPLINE_DERIV, L.ZDIST_ARR, H, Tt, fz, topang, botang, botlen, ilayer, c.EDUNIT, 5);
      layer = ilayer;
      DZ = delz;
      INTRPS(hlod, lc::layer_column(L.FFRICT, k, ilayer), H, F, mn, dellay);
      // The bottom tension follows from its horizontal part and slope: H of 100 at 60 degrees
      // gives 200.
      Tb = H / std::cos(botang);
    } else if (ranc > 0.05f) {
      int ier = 0, mn = 1;
      // The search finds the interval of the separation column. H has to be interpolated first,
      // because the other columns are then read against H in that interval.
      BSRCH(sep, ranc, ier, mn, ntab);
      INTERP(sep, hlod, ranc, H, mn);
      INTERP(hlod, std::span<const float>(&L.TOPTEN[k - 1][mid - 1][0], 90), H, Tt, mn);
      INTERP(hlod, std::span<const float>(&L.TOPANG[k - 1][mid - 1][0], 90), H, topang, mn);
      INTERP(hlod, std::span<const float>(&L.BOTANG[k - 1][mid - 1][0], 90), H, botang, mn);
      INTERP(hlod, std::span<const float>(&L.BOTLEN[k - 1][mid - 1][0], 90), H, botlen, mn);
      INTERP(hlod, std::span<const float>(&L.FFRICT[k - 1][mid - 1][0], 90), H, F, mn);
      Tb = H / std::cos(botang);
    } else {
      H = 0.0f;
      // With almost no separation, the first table row is used and H is zero. H over the cosine
      // would then give no usable tension, so the anchor end is the top tension less the line's
      // total weight.
      Tt = L.TOPTEN[k - 1][mid - 1][0];
      botang = L.BOTANG[k - 1][mid - 1][0];
      topang = L.TOPANG[k - 1][mid - 1][0];
      botlen = L.BOTLEN[k - 1][mid - 1][0];
      F = 0.0f;
      Tb = std::fabs(Tt - L.TOTWT[k - 1]);
    }
    // Runs before friction is taken off, so the nodes are computed from the full bottom tension.
    // Lines without horizontal load keep their earlier node values.
    if (lr.GETNODE != 0 && H > 0.0f) {
      NODE_EVAL2(k, i, DZ, H, topang, layer, Tt, Tb, fz, botang, 0.0f, o.NODE_T[0][3][i - 1],
                 o.TMEANI[0][3][i - 1], o.NODE_X[0][3][i - 1], o.NODE_Y[0][3][i - 1], o.NODE_Z[0][3][i - 1]);
    }
    // Friction reduces what reaches the anchor, with zero as the floor: 50 less a friction of 80
    // gives 0, not -30.
    Tb -= F;
    if (Tb < 0.0f) Tb = 0.0f;
    float sepo = ranc, plan = REDDEG(ANGDEP[i - 1]);
    // Zeroing comes before the sums, the judgement and the row, so a marked line adds nothing to
    // them while still being listed.
    if (id > 1024) {
      Tt = Tb = H = botlen = topang = sepo = plan = 0.0f;
    }
    if (get_vrtmom) {
      // Vertical part of the top tension: 200 at 30 degrees adds 100. The second sum weights it by
      // the third fairlead coordinate.
      const float V = Tt * std::sin(topang);
      pc.NET_TNDN_FRC += V;
      pc.TEND_F_RZ += c.RFLD[i - 1][2] * V;
    }
    // Noted after friction and zeroing, so the warnings rest on the same numbers as the printed
    // row, and also arise when printing is off.
    judged.past.note(i, lstrength::End::kFairlead, Tt);
    judged.past.note(i, lstrength::End::kAnchor, Tb);
    judged.grounded.note(i, botlen, sepo);
    if (print) {
      // The type is shown as a letter counted from 'a', so type 3 prints as 'c'.
      const std::string letter(1, static_cast<char>('a' + k - 1));
      qio::fwrite(iu, "(1X,I3,'/',A,2X,2F10.2+,1X,3F10.2+,1X,2F8.2+)",
                  {i, letter, Tt, Tb, H, sepo, botlen, plan, kDegPerRad * topang});
    }
  }
}

// 1. The report's frame: unit, kind, heading, the direction G opposite the
// mean offset (radians), the trim and heel rotation and the unit labels.
Report report_frame(int IEQTYP, int EQFAIL, float FINANG, float XERR, float YERR) {
  const TPCM& c = tpcm();
  Report r{};
  r.iu = c.IUNIT;
  r.IEQTYP = IEQTYP;
  r.EQFAIL = EQFAIL;
  r.FINANG = FINANG;
  // Half a turn is added to the offset direction before reduction. An offset along positive X
  // gives pi, and so does a zero offset, for which the direction is taken as 0.
  r.G = REDRAD(((XERR == 0.0f && YERR == 0.0f) ? 0.0f : std::atan2(YERR, XERR)) + kPi);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) r.R[j][i] = i == j ? 1.0f : 0.0f;
  }
  // With neither trim nor heel, R stays the identity and the force block skips the deck rotation.
  r.rotreq = c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f;
  if (r.rotreq) {
    const float t = c.TRIMDG() / kDegPerRad, h = c.HEELDG() / kDegPerRad;
    // The three columns are unit vectors at right angles, so the transpose applied by deck() is
    // the inverse rotation. Changing a sign in one column alone would break that.
    const float c1[3] = {std::cos(t), std::sin(t) * std::sin(h), -std::sin(t) * std::cos(h)};
    const float c2[3] = {0.0f, std::cos(h), std::sin(h)};
    const float c3[3] = {std::sin(t), -std::cos(t) * std::sin(h), std::cos(t) * std::cos(h)};
    for (int i = 0; i < 3; ++i) {
      r.R[0][i] = c1[i];
      r.R[1][i] = c2[i];
      r.R[2][i] = c3[i];
    }
  }
  // The unit table is indexed by unit system within each group: force labels start at NUNTS,
  // length labels at 7 + NUNTS and moment labels at 21 + NUNTS.
  r.flbl = trim_label(UNITS(c.NUNTS), 5);
  r.llbl = trim_label(UNITS(7 + c.NUNTS), 2);
  r.mlbl = trim_label(UNITS(21 + c.NUNTS), 5);
  return r;
}

// 3-8. The page above the line table: its heading and the message over the
// force block, the net mooring force and moment FNET and MNET, the
// displacements D, the slopes, and the head of the line table.
void write_report_head(Report& r, const Probes& probes, Xyz fnet, Xyz mnet, const Offsets& d, int MINLN) {
  const TPCM& c = tpcm();
  const bool spm = c.LSPM() != 0;
  const bool two_body = c.SIMTYP == 13 || (c.SIMTYP == 8 && c.IARCO() == 1);
  const char* tugfld = c.SIMTYP == 10 ? "Tug     Barge" : two_body ? (MINLN == 1 ? "Buoy   Anchor" : "Buoy   Tanker")
                                                                     : "Top    Anchor";
  const char* fairld = c.SIMTYP == 10 ? " Tug-end" : two_body ? "Buoy-end" : "Fairlead";
  const char* eqtype = r.IEQTYP == 0   ? ">>> User-specified still-water line conditions"
                       : r.IEQTYP == 1 ? ">>> Simulation-estimated still-water line conditions"
                                       : ">>> Estimated mean line conditions in specified environment";
  write_page_heading(r, two_body, MINLN);
  // These must be set before the force and displacement blocks, which read them from the frame
  // without computing them.
  r.cp = std::cos(r.FINANG);
  r.sp = std::sin(r.FINANG);
  r.cg = std::cos(r.G);
  r.sg = std::sin(r.G);
  net_force_block(r, fnet, mnet);
  displacement_block(r, d, spm ? "mooring centroid" : "vessel  centroid", spm);
  slope_block(r, probes);
  line_table_head(r, eqtype, fairld, tugfld);
}

}  // namespace

// Returns both flags to their start-up state, so a new case in the same process can report a bad
// line type again.
void reset_eqlout_flags() noexcept {
  g_first_report = true;
  for (bool& f : g_ancmon) f = false;
}

// Writes the report for one position and refreshes the tendon sums. LPRINT of zero suppresses the
// page but not the probes, the line loop or the warnings. Forces are in global axes, moments in
// vessel axes and angles in radians.
void EQLOUT(std::span<const float> RANC, std::span<const float> ZANC, std::span<const float> ANGDEP, float FXNET,
            float FYNET, float FZNET, float TXNET, float TYNET, float TZNET, float XERR, float YERR, float ZERR,
            float ANGERR, float FINANG, float TRTERR, float TRTANG, float PITOFF, float ROLOFF, int MINLN, int MAXLN,
            int IEQTYP, int EQFAIL, int GETNODE, int LPRINT) {
  TPCM& c = tpcm();
  // 1. Entry.
  if (g_first_report) {
    for (bool& f : g_ancmon) f = false;
    g_first_report = false;
  }
  Report r = report_frame(IEQTYP, EQFAIL, FINANG, XERR, YERR);
  // The sums are rebuilt unless the position is one the search is leaving: IEQTYP 0 with EQFAIL 1
  // keeps the old sums, while IEQTYP 1 with EQFAIL 1 replaces them.
  const bool get_vrtmom = EQFAIL == 0 || (EQFAIL == 1 && IEQTYP == 1);
  // Cleared so that a negative value left by an earlier dialog cannot end the program in the line
  // loop.
  c.LBACK = 0;

  // 2. Stiffness probes.
  const bool spmflg = c.LSPM() != 0 && c.LOCK_TRT == 0;
  const Probes probes = stiffness_probes(r.G, MINLN, MAXLN, IEQTYP, IEQTYP == 2, spmflg);

  // 3-8. The page above the line table.
  if (LPRINT != 0)
    write_report_head(r, probes, {FXNET, FYNET, FZNET}, {TXNET, TYNET, TZNET},
                      {XERR, YERR, ZERR, ANGERR, FINANG, TRTERR, TRTANG, PITOFF, ROLOFF}, MINLN);

  // 9. Line loop.
  Judged judged;
  line_table({RANC, ZANC, ANGDEP, MINLN, MAXLN, GETNODE}, LPRINT != 0, get_vrtmom, r.iu, judged);

  // 10. Mean tensions at or past the breaking strengths, and tendons on the
  // sea floor: warnings for a state the analysis goes on from (not the one a
  // still-water search is about to leave).
  if (!(IEQTYP == 0 && EQFAIL == 1)) {
    const std::string page = IEQTYP == 2 ? "section IIb" : "section IIa";
    // The report file is named only if the page was printed, and on unit 1; otherwise the warning
    // would send the reader to a page that is not there.
    const std::string where = std::string(IEQTYP == 2 ? "the specified environment" : "still water") +
                              (LPRINT != 0 && c.IUNIT == 1 ? " (MEANOUT.qrpt, " + page + ")" : "");
    lstrength::warn(judged.past, "mean", where);
    lstrength::warn(judged.grounded, where);
  }
}
