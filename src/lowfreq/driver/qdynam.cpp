/*
 * Drives the slow-drift analysis from the slack-line check to the extreme excursions. A single
 * context, reset during set-up, carries the results from phase to phase: the equilibrium system,
 * then the damping by source, then the modal terms built from both. Some phases, the line drag and
 * the vessel passes are replaceable bindings held in file-level variables, which outlive a run.
 * The legacy model skips the modal phases but shares the hand-off and what follows it.
 */
#include "lowfreq/driver/qdynam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "lowfreq/driver/free_floating_vessel.h"
#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "lowfreq/damping/line_damping.h"
#include "lowfreq/damping/source_phase.h"
#include "lowfreq/driver/slow_drift_system.h"
#include "lowfreq/qdynam_context.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/platform.h"
#include "sysutl/stop.h"
#include "sysutl/td_record.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "lowfreq/driver/vessel_mode_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"

namespace slowdrift {

namespace {

// The program's own source phase; the later phases are bound as they are
// built.
std::function<bool()> default_phase(int i) {
  // Only the source phase has a routine of its own here; the other indices give an empty function,
  // which run_bound treats as unbound. The false it returns is just the common signature, as
  // QDYNAM reads the result of the hand-off phase alone.
  if (i == static_cast<int>(BoundPhase::SourceDamping)) return [] {
      source_damping_phase();
      return false;
    };
  return nullptr;
}

std::array<std::function<bool()>, kBoundPhases> g_phases = {default_phase(0), default_phase(1), default_phase(2),
                                                            default_phase(3), default_phase(4), default_phase(5)};

// QDAMP at the mean anchor distances and directions of the line tables.
void program_line_drag(int mode, float heading, bool L_ROT, bool DO_OOP, float& D, float& inertia) {
  // QDAMP also returns ml, mt and moop; they are dropped, and only the drag and the inertia reach
  // the caller.
  float ml = 0.0f, mt = 0.0f, moop = 0.0f;
  QDAMP(LINCOM.RANCP, LINCOM.ANGDPP, mode, D, heading, L_ROT, ml, mt, moop, inertia, DO_OOP);
}

LineDragFn g_line_drag = &program_line_drag;
VesselPasses g_passes = program_vessel_passes();

constexpr const char* kPhaseNames[kBoundPhases] = {
    "QDYNAM damping and excitation by source", "QDYNAM damped modes and response spectra",
    "QDYNAM per-mode results",                 "QDYNAM periods and time-domain hand-off",
    "QDYNAM peak factors",                     "QDYNAM extreme excursions"};

// The test has to come before the call, because calling an empty std::function throws instead of
// giving the message with the phase name.
bool run_bound(BoundPhase p) {
  const auto& fn = g_phases[static_cast<int>(p)];
  if (!fn) phase_not_built(kPhaseNames[static_cast<int>(p)]);
  return fn();
}

// The square-law iteration is given the address of this function, not the binding itself, so a
// routine set by bind_line_drag is picked up at each call.
void line_drag(int mode, float heading, bool L_ROT, bool DO_OOP, float& D, float& inertia) {
  g_line_drag(mode, heading, L_ROT, DO_OOP, D, inertia);
}

// The damping table of the context as the budget routines take it.
SourceDamping table_of(const QdynamContext& q) {
  // The budget works on this copy of the context's table. Changes to it are lost unless keep_table
  // writes them back.
  SourceDamping c{};
  for (int s = 0; s < dsrc::kCount; ++s)
    for (int k = 0; k < 3; ++k) c[s][k] = q.ENV_CDAMP[s][k];
  return c;
}
void keep_table(const SourceDamping& c, QdynamContext& q) {
  for (int s = 0; s < dsrc::kCount; ++s)
    for (int k = 0; k < 3; ++k) q.ENV_CDAMP[s][k] = c[s][k];
}

// Set-up: variants, td_aux and its two files, yaw arm, debug level,
// constants and the start message.  Every working value starts afresh.
void set_up(QdynamContext& q) {
  TPCM& t = tpcm();
  WavcomRecord& W = wavcom();
  // The reset has to precede the assignments below, which store the variants and the yaw arm in
  // the same context.
  reset_qdynam_context();
  const int EDUNIT = t.EDUNIT;
  // The folder is made before the support files are opened, since their paths lie inside it.
  if (t.WriteAuxDatFiles() == 1 && t.CMPUTR != 3) {
    int ierr1 = 0, ierr2 = 0;
    makedir("td_aux", t.CMPUTR, ierr1, ierr2);
  }
  const Variants v = variants_of_case();
  q.NOT_LEGACY = v.NOT_LEGACY;
  q.LEGACY = v.LEGACY;
  q.SPREAD = v.SPREAD;
  q.LSPM_LOCAL = v.LSPM_LOCAL;
  q.SPAR_LIKE = v.spar;
  q.SUPPORT_FILES = tdfiles::support_files_gate(t.WriteAuxDatFiles(), t.SIMTYP, v.SPREAD, t.CMPUTR);
  if (q.SUPPORT_FILES) {
    ZQOPEN(tdrec::aux_path(tdfiles::kModeVisFile), 1, 0, t.IDRIVE, tdfiles::kModeVisUnit, "QDYNAM", EDUNIT, t.CMPUTR);
    ZQOPEN(tdrec::aux_path(tdfiles::kDampFile), 1, 0, t.IDRIVE, tdfiles::kDampUnit, "QDYNAM", EDUNIT, t.CMPUTR);
  }
  // The sign of the yaw arm is dropped here, so the modal frame and the support files work with a
  // length.
  q.Lct_m = std::fabs(equilb().YAWARM);
  if (t.NBUG0 == 1) {
    qio::lwrite(EDUNIT, {" ### In QDYNAM:"});
    INBUG(t.NBUG, EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  // RHOWTR is derived from RANCOF, so the order matters: DWATR 64 with G 32.2 gives 0.064 and then
  // 0.00199.
  W.RANCOF = 0.001f * t.DWATR;
  W.RHOWTR = W.RANCOF / W.G;
  q.KTSCNV = t.NUNTS == 1 ? 0.5142f : 1.687f;
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " >>> Beginning low-frequency dynamics analysis...");
  qio::write_line(EDUNIT, "");
}

// V with D decimals, without leading blanks.
std::string number_text(double v, int d) { return qio::without_leading_blanks(qio::fmt_f(v, 16, d)); }

// Lines that hang slack at the mean position (slack_lines) hold the platform
// by little more than their hanging weight, and the slow-drift damping of
// such a line has no meaning.  Where other lines hold the platform, the line
// damping leaves them out (hangs_slack; the low-frequency report says so on
// its section V) and the run goes on with a warning that names them.  Where
// every line left hangs slack, nothing holds the platform: the run stops
// before the slow-drift analysis, naming them.  Both give why, for each of
// their line types: its length and the part of it on the sea floor at zero
// horizontal tension, with the item that sets the length; the warning also
// names the items that hold them taut.
void judge_slack_lines() {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  int found[150] = {};
  const int n = slack_lines(found);
  if (n == 0) return;
  int left = 0;
  // Lines with an identifier above 1024 do not count as left. With 12 lines, 2 of them above 1024,
  // left is 10: 9 slack lines give the warning, 10 stop the run.
  for (int l = 1; l <= line_count(t); ++l)
    if (L.LINEID[l - 1] <= 1024) ++left;
  const std::vector<int> slack(found, found + n);
  const std::string who = lstage::tendons_and_lines(slack);
  // The limit is stored as a rise per unit of horizontal distance, so the angle from the vertical
  // is the arctangent of its inverse: a limit of 10 would print as 5.7 degrees.
  const std::string steepest = number_text(std::atan(1.0 / kSteepestRise) * kDegPerRadFull, 1);
  const std::string hang = who + (n > 1 ? " hang" : " hangs") + " slack at the mean position: " +
                           (n > 1 ? "each" : "it") + " rises from the sea floor, or from the bottom of its sag, within " +
                           steepest + " degrees of the vertical, held by little more than its hanging weight";
  const int ed = t.EDUNIT;
  std::vector<std::string> message;
  if (n < left) {
    message = qio::lines_in_columns(
        " ++> Warning: " + hang +
        ". The slow-drift damping and added inertia of a line so slack grow without bound as its "
        "horizontal tension goes to zero, and are left out for " +
        (n > 1 ? "these lines" : "this line") +
        // The low-frequency report names them where it prints its modes.
        (t.LOWMOT != 0 ? " (LOWOUT, section V)" : "") +
        ": the other lines and the hull alone damp the slow-drift motions, which "
        "errs towards larger motions. Shorter lines, or anchors farther out, hold " +
        (n > 1 ? "them" : "it") + " taut.");
    message.insert(message.begin(), "");
    lstage::slack_type_lengths(message, slack);
    message.push_back("     Mean line profile (anchor distances or pretensions): page 2 items 6-7.");
    message.push_back("");
    for (const std::string& line : message) qio::write_line(ed, line);
    return;
  }
  message = qio::lines_in_columns(" ++> FATAL error: " + hang +
                                  "; nothing else holds the platform, and the slow-drift damping of a line so "
                                  "slack, which grows without bound as its horizontal tension goes to zero, cannot "
                                  "be evaluated.");
  lstage::slack_type_lengths(message, slack);
  qio::write_line(ed, "");
  for (const std::string& line : message) qio::write_line(ed, line);
  qio::stop_program(qio::kExitError);
}

// Rebuilds the variants from the flags that set_up stored. The context keeps no LSPM flag, so it
// is taken as the opposite of SPREAD, the same relation variants_of_case sets up.
Variants variants_of(const QdynamContext& q) {
  Variants v;
  v.NOT_LEGACY = q.NOT_LEGACY;
  v.LEGACY = q.LEGACY;
  v.SPREAD = q.SPREAD;
  v.LSPM = !q.SPREAD;
  v.LSPM_LOCAL = q.LSPM_LOCAL;
  v.spar = q.SPAR_LIKE;
  return v;
}

// Phase 1: the system at the mean equilibrium, kept in the context.
void system_at_equilibrium(QdynamContext& q) {
  // The order of the four calls is fixed by what they leave in shared records. The mean loads
  // store the offset direction and heading that the masses need, and the masses supply the line
  // range for the stiffness and the mode masses for the frequencies.
  const Variants v = variants_of(q);
  const MeanLoads l = mean_loads_at_equilibrium(v);
  q.GXENV = l.GXENV;
  q.GYENV = l.GYENV;
  q.GENV = l.GENV;
  q.GBXENV = l.GBXENV;
  q.GBYENV = l.GBYENV;
  q.GBENV = l.GBENV;
  q.SFANG = l.SFANG;
  q.WVGLREL = l.WVGLREL;
  q.SWGLREL = l.SWGLREL;
  q.SWGLREL_2 = l.SWGLREL_2;

  const ModalFrame m = virtual_masses(q.Lct_m);
  q.Mx_m = m.Mx_m;
  q.My_m = m.My_m;
  q.Mr_m = m.Mr_m;
  q.Mp_m = m.Mp_m;
  q.Ic_m = m.Ic_m;
  q.Itur_m = m.Itur_m;
  q.cosQ_m = m.cosQ_m;
  q.sinQ_m = m.sinQ_m;
  q.r0_m = m.r0_m;
  q.r0_m2 = m.r0_m2;
  q.eps_fac_m = m.eps_fac_m;
  q.alpha_fac_m = m.alpha_fac_m;
  q.dmR_m = m.dmR_m;
  q.dmP_m = m.dmP_m;
  q.RELANG = m.RELANG;
  q.CREL = m.CREL;
  q.SREL = m.SREL;
  q.CMSRG_m = m.CMSRG_m;
  q.CMSWY_m = m.CMSWY_m;
  q.CMSRG_R = m.CMSRG_R;
  q.CMSWY_R = m.CMSWY_R;
  q.EMSURG_R = m.EMSURG_R;
  q.EMASSW_R = m.EMASSW_R;
  q.EMI_T = m.EMI_T;
  q.MINLN = m.MINLN;
  q.MAXLN = m.MAXLN;

  // Returns nothing: the spring rates go into the shared spring record, where natural_frequencies
  // picks them up, so this call cannot be moved below it.
  mooring_stiffness(v, m);
  const NaturalModes n = natural_frequencies(v, m, q.Lct_m);
  q.DO_DAMP = false;
  q.Kr_m = n.Kr_m;
  q.Kp_m = n.Kp_m;
  q.Kphi_m = n.Kphi_m;
  q.wp0_m = n.wp0_m;
  q.wr2_m = n.wr2_m;
  q.wp2_m = n.wp2_m;
  q.wphi2_m = n.wphi2_m;
  q.Frs_m = n.Frs_m;
  q.Fps_m = n.Fps_m;
  q.Fzs_m = n.Fzs_m;
  for (int i = 0; i < 7; ++i) q.DETCOFS_3D[i] = n.DETCOFS_3D[i];
  for (int i = 0; i < 6; ++i) q.CFREQS0[i] = n.CFREQS0[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q.XYZ_EIGEN_AMPS[i][j] = n.XYZ_EIGEN_AMPS[i][j];
  q.AA = n.AA;
  for (int i = 0; i < 3; ++i) q.RFREQS0[i] = n.RFREQS0[i];
  q.WSURG_m = n.WSURG_m;
  q.WSWAY_m = n.WSWAY_m;
  q.WYAW_m = n.WYAW_m;
  q.SPMARM = n.SPMARM;
  q.SPMARM2 = n.SPMARM2;
  q.EMOI_COMP = n.EMOI_COMP;
  q.WCOMP = n.WCOMP;
}

// Phase 4.
void damping_budget(QdynamContext& q) {
  // Completes the source table with the positioning damping, forms the linear totals and then runs
  // the square-law iteration on the same table. It needs the source phase to have filled the table
  // and the equilibrium phase to have set the masses and arms passed in the frame.
  const TPCM& t = tpcm();
  SourceDamping cdamp = table_of(q);
  cdamp[kSourcePositioning] = positioning_damping(t.DPRFLG(), t.DPAFLG(), t.DPXDMP(), t.DPYDMP(), t.DPADMP());
  FixedDamping fixed;
  // Switch and percentage share one index, so both arrays must keep the same order of motions. The
  // same object serves the linear totals and the iteration.
  fixed.on[0] = t.LSGLFD() != 0;
  fixed.percent[0] = t.SGLFDP();
  fixed.on[1] = t.LSWLFD() != 0;
  fixed.percent[1] = t.SWLFDP();
  fixed.on[2] = t.LYWLFD() != 0;
  fixed.percent[2] = t.YWLFDP();
  fixed.on[3] = t.LRLDMP() != 0;
  fixed.percent[3] = t.RLDAMP();
  fixed.on[4] = t.LPTDMP() != 0;
  fixed.percent[4] = t.PTDAMP();
  const Triple C = linear_totals(fixed, cdamp, t.SIMTYP == 17, t.EDUNIT);
  // These totals are stored before the iteration and not renewed after it. The modal terms of
  // phase 5 start from them and add the square-law contributions through separate context values.
  q.Cx_m = C[0];
  q.Cy_m = C[1];
  q.Cz_m = C[2];
  SquareLawFrame f;
  f.NOT_LEGACY = q.NOT_LEGACY;
  f.SPREAD = q.SPREAD;
  f.LSPM = !q.SPREAD;
  f.VESANG = equilb().VESANG;
  f.RELANG = q.RELANG;
  f.EMSURG_R = q.EMSURG_R;
  f.EMASSW_R = q.EMASSW_R;
  f.EMOI_COMP = q.EMOI_COMP;
  f.SPMARM2 = q.SPMARM2;
  f.G = wavcom().G;
  const SquareLawResults r = square_law_iteration(f, fixed, &line_drag, cdamp, t.EDUNIT);
  // The positioning row set above exists only in the local copy until this call. The support-file
  // records read the context's table, so they depend on it.
  keep_table(cdamp, q);
  q.EQ_MASS_MODE1 = r.EQ_MASS_MODE1;
  q.EQ_MASS_MODE2 = r.EQ_MASS_MODE2;
  q.SIGSRG = r.SIGSRG;
  q.SIGYW1 = r.SIGYW1;
  q.SIGYW2 = r.SIGYW2;
  q.SYS_X_VIRTUAL_INERTIA = r.virtual_inertia[0];
  q.SYS_Y_VIRTUAL_INERTIA = r.virtual_inertia[1];
  q.SYS_Z_VIRTUAL_INERTIA = r.virtual_inertia[2];
}

// Phase 5: the modal damping terms of the damped eigen-analysis.
void modal_damping_terms(QdynamContext& q) {
  // Turns the damping totals into the radial, transverse and yaw terms of the coupled equations
  // and makes them dimensionless with the modal masses and wp0_m. Both the masses and wp0_m must
  // be nonzero, which phase 1 has to provide.
  const TPCM& t = tpcm();
  const float wp0 = q.wp0_m;
  const float Cx = q.Cx_m, Cy = q.Cy_m, Cz = q.Cz_m;
  if (t.VESTYP() == 1) {
    const float c2 = q.cosQ_m * q.cosQ_m, s2 = q.sinQ_m * q.sinQ_m, cs = q.cosQ_m * q.sinQ_m;
    // Rotates surge and sway damping into the offset direction. With Cx 10, Cy 30, cosine 0.6 and
    // sine 0.8 the linear parts are 3.6 + 19.2 = 22.8 and 6.4 + 10.8 = 17.2; their sum stays 40.
    q.Cr_m = Cx * c2 + Cy * s2 + q.CRMrsq() + q.CRHlsq();
    q.Cp_m = Cx * s2 + Cy * c2 + q.CPMrsq() + q.CPHlsq();
    // The rotation also leaves a cross term, which couples the two directions. It vanishes when Cx
    // equals Cy or when the offset lies along a vessel axis; in the example it is 0.48 * (10 - 30)
    // = -9.6 before scaling.
    q.dcR_m = cs * (Cx - Cy) / (q.Mr_m * wp0);
    q.dcP_m = cs * (Cx - Cy) / (q.Mp_m * wp0);
  } else {
    // Other vessel types take surge and sway damping unrotated, so no cross term arises.
    q.Cr_m = Cx + q.CRMrsq() + q.CRHlsq();
    q.Cp_m = Cy + q.CPMrsq() + q.CPHlsq();
    q.dcR_m = q.dcP_m = 0.0f;
  }
  q.Cphic_m = Cz + q.CZMrsq() + q.CZHlsq();
  // Sway damping acts at the yaw arm and so adds its value times the arm squared: Cy 2 at an arm
  // of 50 adds 5000 to the yaw term.
  q.Cphi_m = Cy * q.Lct_m * q.Lct_m + q.Cphic_m;
  // Damping over mass times wp0_m has no dimension and matches the stiffness ratios of phase 1,
  // which are scaled by the square of the same frequency.
  q.gamR_m = q.Cr_m / (q.Mr_m * wp0);
  q.gamP_m = q.Cp_m / (q.Mp_m * wp0);
  q.gamPHI_m = q.Cphi_m / (q.Itur_m * wp0);
  q.gamY_m = Cy / (q.My_m * wp0);
}

// Source numbers count from 1 while the table rows count from 0, so source 1 is row 0; a source
// number of 0 would read before the table.
Triple source(const QdynamContext& q, int src) {
  return {q.ENV_CDAMP[src - 1][0], q.ENV_CDAMP[src - 1][1], q.ENV_CDAMP[src - 1][2]};
}

// Phase 5: the vessel-file header and the damping file.
void support_file_records(QdynamContext& q) {
  const TPCM& t = tpcm();
  // The header starts with zeros in the model records, and the assignments below fill them from
  // the context. The damping budget must therefore have run already.
  tdfiles::VesselModeHeader h = vessel_mode_header(q.Lct_m);
  h.Kr_m = q.Kr_m;
  h.Kp_m = q.Kp_m;
  h.Kphi_m = q.Kphi_m;
  h.Cx_m = q.Cx_m;
  h.Cy_m = q.Cy_m;
  h.Cphic_m = q.Cphic_m;
  h.C_W = {q.C_W1, q.C_W2, q.C_W3};
  h.C_H = {q.C_H1, q.C_H2, q.C_H3};
  h.C_L = {q.C_L1, q.C_L2, 0.0f};
  // This unit stays open, because the per-mode phase still adds the last records of the vessel
  // file; the damping file is complete after its one write and is closed below.
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_header_records(h));

  tdfiles::DampFileValues d;
  d.still_water = source(q, dsrc::kStillWater);
  d.wind = source(q, dsrc::kWind);
  d.current = source(q, dsrc::kCurrent);
  d.wave_drift = source(q, dsrc::kWaveDrift);
  d.wave_drag = source(q, dsrc::kWaveDrag);
  d.swell_drift = source(q, dsrc::kSwellDrift);
  d.swell_drag = source(q, dsrc::kSwellDrag);
  d.lines = source(q, dsrc::kLines);
  d.aux1 = source(q, dsrc::kAux1);
  d.aux2 = source(q, dsrc::kAux1 + 1);
  d.aux3 = source(q, dsrc::kAux1 + 2);
  d.lines_square_law = source(q, dsrc::kLinesSquare);
  d.hull_square_law = source(q, dsrc::kHullSquare);
  // The virtual inertias are passed by reference along with the drag, so these calls can replace
  // the values that the damping budget stored. The file gets what the context holds after them.
  line_drag(1, 0.0f, false, true, q.SRGDMP_kvsim, q.SYS_X_VIRTUAL_INERTIA);
  line_drag(2, 0.0f, false, true, q.SWYDMP_kvsim, q.SYS_Y_VIRTUAL_INERTIA);
  line_drag(3, 0.0f, false, true, q.YAWDMP_kvsim, q.SYS_Z_VIRTUAL_INERTIA);
  const float yawarm = equilb().YAWARM;
  // A zero yaw arm gives a factor of 1 instead of 0; an arm of -50 gives 2500.
  q.FACQ2 = yawarm != 0.0f ? yawarm * yawarm : 1.0f;
  d.line_dissipation = {q.SRGDMP_kvsim, q.SWYDMP_kvsim, q.YAWDMP_kvsim};
  d.FACQ2 = q.FACQ2;
  d.virtual_inertia = {q.SYS_X_VIRTUAL_INERTIA, q.SYS_Y_VIRTUAL_INERTIA, q.SYS_Z_VIRTUAL_INERTIA};
  tdfiles::write_records(tdfiles::kDampUnit, tdfiles::damp_file_records(d));
  HCLOSE(tdfiles::kDampUnit, tdrec::aux_path(tdfiles::kDampFile), "QDYNAM", t.EDUNIT);
}

}  // namespace

const char* bound_phase_name(BoundPhase p) { return kPhaseNames[static_cast<int>(p)]; }

// The former function is returned so that a caller can put it back by binding it again. It may be
// empty, and binding an empty one gives the default of that phase.
std::function<bool()> bind_phase(BoundPhase p, std::function<bool()> fn) {
  const int i = static_cast<int>(p);
  std::function<bool()> old = std::move(g_phases[i]);
  g_phases[i] = fn ? std::move(fn) : default_phase(i);
  return old;
}

// Hands back the former routine in the same way, but an empty function falls back to QDAMP, so the
// binding is never left empty.
LineDragFn bind_line_drag(LineDragFn fn) {
  LineDragFn old = std::move(g_line_drag);
  g_line_drag = fn ? std::move(fn) : LineDragFn(&program_line_drag);
  return old;
}

// Replaces all three passes together and returns nothing; bind program_vessel_passes() to go back
// to the program's own. An empty member is not filled in here.
void bind_vessel_passes(const VesselPasses& passes) { g_passes = passes; }

// The source phase cannot appear in the list, since bind_phase puts its default back when given an
// empty function.
std::vector<std::string> unbound_qdynam_phases() {
  std::vector<std::string> names;
  for (int i = 0; i < kBoundPhases; ++i)
    if (!g_phases[i]) names.emplace_back(kPhaseNames[i]);
  return names;
}

// Copies the values as they stand, so the result does not follow later changes to the context. The
// damping terms are set only on the non-legacy path.
SlowDriftTerms context_terms(const QdynamContext& q) {
  SlowDriftTerms T;
  T.cosQ_m = q.cosQ_m;
  T.sinQ_m = q.sinQ_m;
  T.My_m = q.My_m;
  T.Mr_m = q.Mr_m;
  T.Mp_m = q.Mp_m;
  T.wr2_m = q.wr2_m;
  T.wp2_m = q.wp2_m;
  T.wphi2_m = q.wphi2_m;
  T.dmR_m = q.dmR_m;
  T.dmP_m = q.dmP_m;
  T.dcR_m = q.dcR_m;
  T.dcP_m = q.dcP_m;
  T.gamR_m = q.gamR_m;
  T.gamP_m = q.gamP_m;
  T.gamPHI_m = q.gamPHI_m;
  T.gamY_m = q.gamY_m;
  T.eps_fac_m = q.eps_fac_m;
  T.alpha_fac_m = q.alpha_fac_m;
  return T;
}

// Runs the phases in order. The slack-line check comes before everything else, so a platform held
// by slack lines alone stops before the context is reset or a support file opened.
void QDYNAM() {
  judge_slack_lines();
  QdynamContext& q = qdynam_context();
  set_up(q);
  // Found a second time because set_up has just reset the context; storing the list any earlier
  // would lose it.
  q.NSLACK = slack_lines(q.SLACK);                 // for the report
  system_at_equilibrium(q);                        // 1
  mean_heading_pass(equilb().VESANG, g_passes);    // 2
  run_bound(BoundPhase::SourceDamping);            // 3
  damping_budget(q);                               // 4
  // The support records need the modal phase's inputs and come before the damped modes, so the
  // vessel file receives its header ahead of the per-mode records.
  if (q.NOT_LEGACY) {                              // 5
    modal_damping_terms(q);
    if (q.SUPPORT_FILES) support_file_records(q);
    run_bound(BoundPhase::DampedModes);            // 6
    run_bound(BoundPhase::ModeResults);            // 7
  }
  // True means the analysis ends with the time-domain deck, so neither peak factors nor excursions
  // are computed.
  if (run_bound(BoundPhase::HandOff)) return;      // 8
  run_bound(BoundPhase::PeakFactors);              // 9
  run_bound(BoundPhase::Excursions);               // 10
}

}  // namespace slowdrift
