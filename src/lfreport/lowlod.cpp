#include "lfreport/lowlod.h"

#include "analysis/equilibrium.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/legacy_single_point.h"
#include "lfreport/source_arrays.h"
#include "lfreport/turnaround_loads.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"

void LOWLOD_QUIET(LowlodResult& r, EnvelopeFile* FILE) {
  EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  const bool legacy = t.LEGACY_ID != 0;
  const bool legacy_spm = t.LSPM() != 0 && legacy;
  const EnvelopePath path = envelope_path();
  envelope_setup(legacy, r.setup);
  if (FILE != nullptr) {
    FILE->header(r.setup, e.VESANG, e.MODE_ROT_ANG, ergcom().REQLIB);
    FILE->restart_levels();
  }
  trim_heel_rotation(r.ROTVES, t.TRIMDG(), t.HEELDG());
  e.SIG_LF_RL = e.SIG_LF_PT = 0.0f;
  r.level[0] = r.level[1] = r.level[2] = LevelExtremes{};
  for (int L = 1; L <= 3; ++L) {
    LevelExtremes& x = r.level[L - 1];
    if (legacy_spm) {
      legacy_single_point_level(L, r.setup, x, r.FAIRLEAD_Y[L - 1]);
      if (FILE != nullptr) FILE->level_group(r.setup, x);
      continue;
    }
    x = L > 1 ? r.level[L - 2] : LevelExtremes{};
    float g[6], parity = 0.0f;
    XY_SIG_ROT2(g[0], g[1], g[2], g[3], g[4], g[5], parity, r.setup.XNM_TO_XGLOB_ANG, r.setup.SIGMTN,
                r.setup.SIGYLO, r.setup.PHIF_NM, true, 1.0f, 1.0f, true);
    level_extremes(L, path, legacy, parity, x);
    if (FILE != nullptr) FILE->level_group(r.setup, x);
    if (L == 1 && (t.SIMTYP == 17 || t.SIMTYP == 14)) {
      float sr[10], sp[10];
      const float rot = -e.MODE_ROT_ANG;
      PR_SIG_ROT(sr, sp, rot, 1.0f, 1.0f, 0.0f, 0.0f);
      e.SIG_LF_RL = sr[0];
      e.SIG_LF_PT = sp[0];
    }
    if (L == 3 && FILE != nullptr) FILE->storm_group(r.setup, x, t.CID1, t.CID2);
    level_turnaround_points(L, legacy, r.setup, x);
  }
}
