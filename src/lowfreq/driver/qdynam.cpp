#include "lowfreq/driver/qdynam.h"

#include <array>
#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/phase_table.h"
#include "lowfreq/driver/free_floating_vessel.h"
#include "lowfreq/driver/slow_drift_system.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/platform.h"
#include "sysutl/units.h"
#include "timedomain/vessel_mode_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/items.h"

namespace slowdrift {

namespace {

// The working values of one analysis, handed from phase to phase.
struct Run {
  Variants v;
  float Lct_m = 0, KTSCNV = 0;
  bool support_files = false;
  MeanLoads loads;
  ModalFrame frame;
  NaturalModes modes;
  SourceDamping cdamp{};
  Triple C_W{}, C_H{}, C_L{};
  Triple C_sum{};  // Cx_m, Cy_m, Cz_m
  SquareLawResults square;
  float Cr_m = 0, Cp_m = 0, Cphic_m = 0, Cphi_m = 0;
  float dcR_m = 0, dcP_m = 0, gamR_m = 0, gamP_m = 0, gamPHI_m = 0, gamY_m = 0;
  Triple kvsim{};  // SRGDMP_kvsim, SWYDMP_kvsim, YAWDMP_kvsim
  float FACQ2 = 0;
};

Run g_run;

std::array<std::function<bool()>, kBoundPhases> g_phases;
LineDragFn g_line_drag;
VesselPasses g_passes = program_vessel_passes();

constexpr const char* kPhaseNames[kBoundPhases] = {
    "QDYNAM damping and excitation by source", "QDYNAM damped modes and response spectra",
    "QDYNAM per-mode results",                 "QDYNAM periods and time-domain hand-off",
    "QDYNAM peak factors",                     "QDYNAM extreme excursions"};

bool run_bound(BoundPhase p) {
  const auto& fn = g_phases[static_cast<int>(p)];
  if (!fn) phase_not_built(kPhaseNames[static_cast<int>(p)]);
  return fn();
}

void line_drag(int mode, float heading, bool L_ROT, bool DO_OOP, float& D, float& inertia) {
  if (!g_line_drag) phase_not_built("QDAMP");
  g_line_drag(mode, heading, L_ROT, DO_OOP, D, inertia);
}

// Set-up: variants, td_aux and its two files, yaw arm, debug level,
// constants and the start message.
void set_up(Run& r) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  WavcomRecord& W = wavcom();
  r = Run{};
  const int EDUNIT = t.EDUNIT;
  if (t.WriteAuxDatFiles() == 1 && t.CMPUTR != 3) {
    int ierr1 = 0, ierr2 = 0;
    makedir("td_aux", t.CMPUTR, ierr1, ierr2);
  }
  r.v = variants_of_case();
  r.support_files = tdfiles::support_files_gate(t.WriteAuxDatFiles(), t.SIMTYP, r.v.SPREAD, t.CMPUTR);
  if (r.support_files) {
    ZQOPEN(tdfiles::td_aux_path(tdfiles::kModeVisFile), 1, 0, t.IDRIVE, tdfiles::kModeVisUnit, "QDYNAM", EDUNIT,
           t.CMPUTR);
    ZQOPEN(tdfiles::td_aux_path(tdfiles::kDampFile), 1, 0, t.IDRIVE, tdfiles::kDampUnit, "QDYNAM", EDUNIT, t.CMPUTR);
  }
  r.Lct_m = std::fabs(e.YAWARM);
  if (t.NBUG0 == 1) {
    qio::lwrite(EDUNIT, {" ### In QDYNAM:"});
    INBUG(t.NBUG, EDUNIT, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  W.RANCOF = 0.001f * t.DWATR;
  W.RHOWTR = W.RANCOF / W.G;
  r.KTSCNV = t.NUNTS == 1 ? 0.5142f : 1.687f;
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, " >>> Beginning low-frequency dynamics analysis...");
  qio::write_line(EDUNIT, "");
}

// Phase 1.
void system_at_equilibrium(Run& r) {
  r.loads = mean_loads_at_equilibrium(r.v);
  r.frame = virtual_masses(r.Lct_m);
  mooring_stiffness(r.v, r.frame);
  r.modes = natural_frequencies(r.v, r.frame, r.Lct_m);
}

// Phase 4.
void damping_budget(Run& r) {
  const TPCM& t = tpcm();
  r.cdamp[kSourcePositioning] = positioning_damping(t.DPRFLG(), t.DPAFLG(), t.DPXDMP(), t.DPYDMP(), t.DPADMP());
  FixedDamping fixed;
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
  r.C_sum = linear_totals(fixed, r.cdamp, t.SIMTYP == 17, t.EDUNIT);
  SquareLawFrame f;
  f.NOT_LEGACY = r.v.NOT_LEGACY;
  f.SPREAD = r.v.SPREAD;
  f.LSPM = r.v.LSPM;
  f.VESANG = equilb().VESANG;
  f.RELANG = r.frame.RELANG;
  f.EMSURG_R = r.frame.EMSURG_R;
  f.EMASSW_R = r.frame.EMASSW_R;
  f.EMOI_COMP = r.modes.EMOI_COMP;
  f.SPMARM2 = r.modes.SPMARM2;
  f.G = wavcom().G;
  r.square = square_law_iteration(f, fixed, &line_drag, r.cdamp, t.EDUNIT);
}

// Phase 5: the modal damping terms of the damped eigen-analysis.
void modal_damping_terms(Run& r) {
  const TPCM& t = tpcm();
  const ModalFrame& m = r.frame;
  const float wp0 = r.modes.wp0_m;
  const float Cx = r.C_sum[0], Cy = r.C_sum[1], Cz = r.C_sum[2];
  const Triple& lq = r.cdamp[kSourceLinesSquareLaw];
  const Triple& hq = r.cdamp[kSourceHullSquareLaw];
  if (t.VESTYP() == 1) {
    const float c2 = m.cosQ_m * m.cosQ_m, s2 = m.sinQ_m * m.sinQ_m, cs = m.cosQ_m * m.sinQ_m;
    r.Cr_m = Cx * c2 + Cy * s2 + lq[0] + hq[0];
    r.Cp_m = Cx * s2 + Cy * c2 + lq[1] + hq[1];
    r.dcR_m = cs * (Cx - Cy) / (m.Mr_m * wp0);
    r.dcP_m = cs * (Cx - Cy) / (m.Mp_m * wp0);
  } else {
    r.Cr_m = Cx + lq[0] + hq[0];
    r.Cp_m = Cy + lq[1] + hq[1];
    r.dcR_m = r.dcP_m = 0.0f;
  }
  r.Cphic_m = Cz + lq[2] + hq[2];
  r.Cphi_m = Cy * r.Lct_m * r.Lct_m + r.Cphic_m;
  r.gamR_m = r.Cr_m / (m.Mr_m * wp0);
  r.gamP_m = r.Cp_m / (m.Mp_m * wp0);
  r.gamPHI_m = r.Cphi_m / (m.Itur_m * wp0);
  r.gamY_m = Cy / (m.My_m * wp0);
}

// Phase 5: the vessel-file header and the damping file.
void support_file_records(Run& r) {
  const TPCM& t = tpcm();
  tdfiles::VesselModeHeader h = vessel_mode_header(r.Lct_m);
  h.Kr_m = r.modes.Kr_m;
  h.Kp_m = r.modes.Kp_m;
  h.Kphi_m = r.modes.Kphi_m;
  h.Cx_m = r.C_sum[0];
  h.Cy_m = r.C_sum[1];
  h.Cphic_m = r.Cphic_m;
  h.C_W = r.C_W;
  h.C_H = r.C_H;
  h.C_L = {r.C_L[0], r.C_L[1], 0.0f};
  tdfiles::write_records(tdfiles::kModeVisUnit, tdfiles::vessel_mode_header_records(h));

  tdfiles::DampFileValues d;
  const SourceDamping& c = r.cdamp;
  d.still_water = c[0];
  d.wind = c[1];
  d.current = c[2];
  d.wave_drift = c[3];
  d.wave_drag = c[4];
  d.swell_drift = c[5];
  d.swell_drag = c[6];
  d.lines = c[9];
  d.aux1 = c[10];
  d.aux2 = c[11];
  d.aux3 = c[12];
  d.lines_square_law = c[kSourceLinesSquareLaw];
  d.hull_square_law = c[kSourceHullSquareLaw];
  for (int k = 1; k <= 3; ++k) line_drag(k, 0.0f, false, true, r.kvsim[k - 1], r.square.virtual_inertia[k - 1]);
  const float yawarm = equilb().YAWARM;
  r.FACQ2 = yawarm != 0.0f ? yawarm * yawarm : 1.0f;
  d.line_dissipation = r.kvsim;
  d.FACQ2 = r.FACQ2;
  d.virtual_inertia = r.square.virtual_inertia;
  tdfiles::write_records(tdfiles::kDampUnit, tdfiles::damp_file_records(d));
  HCLOSE(tdfiles::kDampUnit, tdfiles::td_aux_path(tdfiles::kDampFile), "QDYNAM", t.EDUNIT);
}

}  // namespace

const char* bound_phase_name(BoundPhase p) { return kPhaseNames[static_cast<int>(p)]; }

std::function<bool()> bind_phase(BoundPhase p, std::function<bool()> fn) {
  std::function<bool()> old = std::move(g_phases[static_cast<int>(p)]);
  g_phases[static_cast<int>(p)] = std::move(fn);
  return old;
}

LineDragFn bind_line_drag(LineDragFn fn) {
  LineDragFn old = std::move(g_line_drag);
  g_line_drag = std::move(fn);
  return old;
}

void bind_vessel_passes(const VesselPasses& passes) { g_passes = passes; }

std::vector<std::string> unbound_qdynam_phases() {
  std::vector<std::string> names;
  for (int i = 0; i < kBoundPhases; ++i)
    if (!g_phases[i]) names.emplace_back(kPhaseNames[i]);
  return names;
}

void QDYNAM() {
  Run& r = g_run;
  set_up(r);
  system_at_equilibrium(r);                        // 1
  mean_heading_pass(equilb().VESANG, g_passes);    // 2
  run_bound(BoundPhase::SourceDamping);            // 3
  damping_budget(r);                               // 4
  if (r.v.NOT_LEGACY) {                            // 5
    modal_damping_terms(r);
    if (r.support_files) support_file_records(r);
    run_bound(BoundPhase::DampedModes);            // 6
    run_bound(BoundPhase::ModeResults);            // 7
  }
  if (run_bound(BoundPhase::HandOff)) return;      // 8
  run_bound(BoundPhase::PeakFactors);              // 9
  run_bound(BoundPhase::Excursions);               // 10
}

}  // namespace slowdrift
