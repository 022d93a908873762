/*
 * Runs the vessel-motion passes at the mean heading by changing the shared case record for the
 * length of the pass. The line-angle file is written first, while the headings are already turned;
 * the characterization and the wave pass then run with one sea, one heading and one direction.
 * Only after the headings are restored does the optional RAO refresh run. The passes arrive as
 * callables, so this order holds whichever routines are plugged in.
 */
#include "lowfreq/driver/mean_heading_pass.h"

#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/stop.h"
#include "vessel/auxprp.h"
#include "vessel/characterization.h"
#include "vessel/heading_turn.h"
#include "vessel/motion_file.h"
#include "vessel/rao_pass.h"
#include "vessel/rao_refresh.h"
#include "vessel/vessel_work.h"
#include "vexnal/constants.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace slowdrift {

namespace {
constexpr int kLineangUnit = 10;
}  // namespace

VesselPasses program_vessel_passes() {
  return {&VESL1, &VESL2, [](float TNKANG) {
            float rel = 0.0f;
            RELRAOUP(rel, TNKANG, 1, false, true);
          }};
}

void write_mean_heading_lineang(float VESANG) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  ZQOPEN("LINEANG", 0, 0, t.IDRIVE, kLineangUnit, "QDYNAM", t.EDUNIT, t.CMPUTR);
  const int passes = auxprp::lineang_pass_count();
  for (int j = 1; j <= passes; ++j) {
    motion_file::write_lineang_header(kLineangUnit, t.NLIN);
    for (int l = 1; l <= t.NLIN; ++l) {
      // The low ten bits of LINEID are the line type, so 1027 gives type 3; the tables below are
      // indexed by it, hence the range check.
      const int ityp = L.LINEID[l - 1] & 1023;
      L.ITYP = ityp;
      qio::check_index(ityp, 150, "line type of a line");
      const float r = L.RANCP[l - 1];
      int ier = 0, min = 0;
      float angle = 0.0f;
      if (t.SIMTYP == 17) {
        int outwrn = 0;
        float dellay = 0.0f;
        SETLYR(t.NLAYER, L.MIDLYR, L.DLAYER, t.ZSPAN, L.ZANCP[l - 1], L.ILAYER, dellay, outwrn);
        const auto sep = lc::layer_column(L.SEPVES, ityp, L.ILAYER);
        BSRCHQ(sep, dellay, r, ier, min, t.NUMTAB());
        INTRPQ(sep, lc::layer_column(L.TOPANG, ityp, L.ILAYER), r, angle, min, dellay);
      } else {
        const auto sep = lc::layer_column(L.SEPVES, ityp, L.MIDLYR);
        BSRCH(sep, r, ier, min, t.NUMTAB());
        INTERP(sep, lc::layer_column(L.TOPANG, ityp, L.MIDLYR), r, angle, min);
      }
      angle = angle + kHalfPi;
      // The stored direction is in degrees and VESANG in radians: 90 degrees at heading 0.5 gives
      // 1.571 - 0.5 = 1.071.
      const float tmpang = L.ANGDPP[l - 1] / kDegPerRad - VESANG;
      motion_file::write_lineang_record(kLineangUnit, tmpang, angle);
    }
  }
  HCLOSE(kLineangUnit, "LINEANG", "QDYNAM", t.EDUNIT);
}

void mean_heading_pass(float VESANG, const VesselPasses& passes) {
  TPCM& t = tpcm();
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.NDIR = 1;
  const CaseHeadings kept = turn_headings_to_vessel(t, VESANG);
  const int ITEMP = t.IPLOTS;
  t.IPLOTS = 0;
  write_mean_heading_lineang(VESANG);
  t.LFORCE = 1;
  t.LODRAO = 1;
  const int NEGSAV = t.NEGSUM;
  t.NEGSUM = 1;
  clear_vessel_work();
  passes.characterize();
  passes.wave_pass();
  // The turned headings must be undone before the refresh, which gets the heading through its
  // argument instead.
  restore_headings(t, kept);
  t.IPLOTS = ITEMP;
  t.NEGSUM = NEGSAV;
  if (t.LEGDRG == 0 || t.EXLOUT == 1) passes.refresh_sea_raos(VESANG);
}

}  // namespace slowdrift
