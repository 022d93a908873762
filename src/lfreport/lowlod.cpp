#include "lfreport/lowlod.h"

#include <memory>

#include "analysis/equilibrium.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/legacy_single_point.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/report_context.h"
#include "lfreport/source_arrays.h"
#include "lfreport/turnaround_loads.h"
#include "linedyn/line_dynamics.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"

namespace {

using lfreport::LowlodState;

// The envelope quantities of level L (mode extremes, factors, turnaround
// points, headings, bounding box; roll and pitch at level 1) and its
// envelope file groups.
void envelope_level(LowlodState& s, int L, EnvelopeFile* FILE) {
  EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  LowlodResult& r = *s.r;
  LevelExtremes& x = r.level[L - 1];
  if (t.LSPM() != 0 && s.LEGACY) {
    legacy_single_point_level(L, r.setup, x, r.FAIRLEAD_Y[L - 1]);
    if (FILE != nullptr) FILE->level_group(r.setup, x);
    return;
  }
  x = L > 1 ? r.level[L - 2] : LevelExtremes{};
  float g[6], parity = 0.0f;
  XY_SIG_ROT2(g[0], g[1], g[2], g[3], g[4], g[5], parity, r.setup.XNM_TO_XGLOB_ANG, r.setup.SIGMTN, r.setup.SIGYLO,
              r.setup.PHIF_NM, true, 1.0f, 1.0f, true);
  s.XNM_PARITY = parity;
  level_extremes(L, envelope_path(), s.LEGACY, parity, x);
  if (FILE != nullptr) FILE->level_group(r.setup, x);
  if (L == 1 && tendon_case(t.SIMTYP)) {
    float sr[10], sp[10];
    const float rot = -e.MODE_ROT_ANG;
    PR_SIG_ROT(sr, sp, rot, 1.0f, 1.0f, 0.0f, 0.0f);
    e.SIG_LF_RL = sr[0];
    e.SIG_LF_PT = sp[0];
  }
  if (L == 3 && FILE != nullptr) FILE->storm_group(r.setup, x, t.CID1, t.CID2);
  level_turnaround_points(L, s.LEGACY, r.setup, x);
}

// The starts of the re-solves at every level's turnaround points, in the
// order the levels search them (lfreport::check_turnaround_starts).
void check_level_starts() {
  const OutcomRecord& o = outcom();
  const float* points[12];
  int n = 0;
  for (int l = 0; l < 3; ++l) {
    for (const float* p : {o.GXMAXQ[l], o.GYMAXQ[l], o.GXMINQ[l], o.GYMINQ[l]}) points[n++] = p;
  }
  lfreport::check_turnaround_starts(points, n);
}

// The whole routine.  FILE (when given) receives the envelope groups; with
// file_unit > 0 they are written there once the level loop has ended for
// good.
void run(LowlodState& s, EnvelopeFile* FILE, int file_unit) {
  EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  LowlodResult& r = *s.r;
  // The flags and the typical level as the report driver set them up; the
  // envelope names its point by a label of its own.
  const LowReportContext& c = low_report();
  s.LEGACY = c.LEGACY;
  s.SPREAD = c.SPREAD;
  s.CENTROID = c.SPREAD ? "vessel  centroid" : "mooring centroid";
  envelope_setup(s.LEGACY, r.setup);
  if (FILE != nullptr) FILE->header(r.setup, e.VESANG, e.MODE_ROT_ANG, ergcom().REQLIB);
  s.YAW_COR_FAC = 2.0f;
  trim_heel_rotation(r.ROTVES, t.TRIMDG(), t.HEELDG());
  s.ITYP1 = 97;
  s.SIGSEL = c.SIGSEL;
  s.NUMSIG = c.NUMSIG;

  // The level loop; a back answer at a section VIa pause starts it again.
  bool again = true;
  while (again) {
    again = false;
    if (FILE != nullptr) FILE->restart_levels();
    e.SIG_LF_RL = e.SIG_LF_PT = 0.0f;
    r.level[0] = r.level[1] = r.level[2] = LevelExtremes{};
    // Every level's turnaround points first (a level's envelope follows from
    // the one before, never from its loads), so that the starts of all the
    // re-solves are judged against the tables' span before any runs.
    for (int L = 1; L <= 3; ++L) envelope_level(s, L, FILE);
    check_level_starts();
    for (int L = 1; L <= 3 && !again; ++L) {
      s.LPRINT = !s.quiet && t.LOWMOT != 0 && (L == 3 || L == s.SIGSEL);
      lfreport::turnaround_point_loads(s, L);
      again = !lfreport::line_extreme_loads(s, L);
    }
  }
  if (FILE != nullptr && file_unit > 0) FILE->write(file_unit);
  if (!s.quiet) lfreport::report_extreme_tables(true);

  if (s.quiet) {
    lfreport::close_line_loads();
    lfreport::mean_net_load(s);
    lfreport::mean_load_to_vessel_axes(r.ROTVES);
    return;
  }
  // Section VIb; a back answer at its pause runs the closing steps and the
  // section again.
  do {
    lfreport::close_line_loads();
  } while (lfreport::vi_b_section(s));
}

}  // namespace

void LOWLOD() {
  auto r = std::make_unique<LowlodResult>();
  auto s = std::make_unique<LowlodState>();
  s->r = r.get();
  // The envelope data file, when the report driver opened it.
  const bool file = low_report().envelope_open;
  EnvelopeFile f;
  run(*s, file ? &f : nullptr, file ? kEnvelopeUnit : 0);
}

void LOWLOD_QUIET(LowlodResult& r, EnvelopeFile* FILE) {
  auto s = std::make_unique<LowlodState>();
  s->r = &r;
  s->quiet = true;
  run(*s, FILE, 0);
}

void LOWLOD_QUIET() {
  auto r = std::make_unique<LowlodResult>();
  LOWLOD_QUIET(*r, nullptr);
}
