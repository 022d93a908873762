// The wave-frequency preparation pass and the line-angle file.
#include "vessel/auxprp.h"

#include <cmath>
#include <span>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vessel/characterization.h"
#include "vessel/heading_turn.h"
#include "vessel/motion_file.h"
#include "vessel/rao_pass.h"
#include "vessel/stats_report.h"
#include "vessel/vessel_work.h"
#include "vexnal/constants.h"
#include "vexnal/items.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace auxprp {
namespace {
LineDriver g_driver = nullptr;
}  // namespace

// Swaps the one driver shared by the whole program; a caller can put the returned one back
// afterwards, and null unbinds.
LineDriver bind_line_driver(LineDriver fn) {
  LineDriver old = g_driver;
  g_driver = fn;
  return old;
}

int lineang_pass_count() {
  const TPCM& t = tpcm();
  // A spread sea with NA 0 is run with 6 directions (the characterization
  // pass replaces it).
  const int na = t.LSPRED != 0 && t.NA == 0 ? 6 : t.NA;
  // For example, a spread sea with NA 0 and one swell gives 1 + 1 * (6 + 1) + 1 + 0 = 9 passes.
  return 1 + t.LSPRED * (na + 1) + t.LSWELL + t.LSWEL2;
}

// Takes each line's angle either from the force derivatives or from the top-angle table at its
// fairlead-anchor distance, and its direction relative to the vessel heading.
void write_lineang(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, float VESANQ) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const CatcomRecord& cat = catcom();
  const int edunit = t.EDUNIT;
  ZQOPEN("LINEANG", 0, 0, t.IDRIVE, 10, "Auxprp", edunit, t.CMPUTR);
  const int passes = lineang_pass_count();
  const bool layered = spar_like(t);
  for (int j = 1; j <= passes; ++j) {
    motion_file::write_lineang_header(10, t.NLIN);
    for (int l = 1; l <= t.NLIN; ++l) {
      // The low ten bits hold the line type, so an id of 1027 is type 3. Lines with higher bits
      // set still get a record, which keeps the records in step with the NLIN of the header.
      const int ityp = L.LINEID[l - 1] & 1023;
      L.ITYP = ityp;
      if (t.NBUG != 0) qio::fwrite(edunit, "(2I6)", {l, ityp});
      float angle = 0.0f;
      if (t.TENSRF != 0) {
        // The arctangent lies within a quarter turn of zero, so adding kHalfPi puts the angle
        // between 0 and pi.
        angle = kHalfPi + std::atan(cat.DTFDZF[l - 1] / cat.DTFDXF[l - 1]);
      } else {
        qio::check_index(ityp, 150, "line type of a line");
        int ier = 0, min = 0;
        float top = 0.0f;
        if (layered) {
          int outwrn = 0;
          float dellay = 0.0f;
          // The layer depends on this line's own ZANCHR, so it must be set before the table
          // columns are picked by ILAYER.
          SETLYR(t.NLAYER, L.MIDLYR, L.DLAYER, t.ZSPAN, ZANCHR[l - 1], L.ILAYER, dellay, outwrn);
          const auto sep = lc::layer_column(L.SEPVES, ityp, L.ILAYER);
          BSRCHQ(sep, dellay, RANCHR[l - 1], ier, min, t.NUMTAB());
          INTRPQ(sep, lc::layer_column(L.TOPANG, ityp, L.ILAYER), RANCHR[l - 1], top, min, dellay);
        } else {
          const auto sep = lc::layer_column(L.SEPVES, ityp, L.MIDLYR);
          BSRCH(sep, RANCHR[l - 1], ier, min, t.NUMTAB());
          INTERP(sep, lc::layer_column(L.TOPANG, ityp, L.MIDLYR), RANCHR[l - 1], top, min);
        }
        angle = top + kHalfPi;
      }
      if (t.NBUG != 0) {
        qio::lwrite(edunit, {"ANGDPR(ILIN),ANGLE"});
        qio::fwrite(edunit, "(1X,2E12.3E2)", {ANGDPR[l - 1], angle});
      }
      // A departure angle of 90 degrees with a heading of 0.5 rad gives 1.5708 - 0.5 = 1.0708; the
      // result is not reduced to a single turn.
      const float tmpang = ANGDPR[l - 1] / kDegPerRad - VESANQ;
      motion_file::write_lineang_record(10, tmpang, angle);
    }
  }
  HCLOSE(10, "LINEANG", "Auxprp", edunit);
}

}  // namespace auxprp

void AUXPRP(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, bool VESDAT, const float* VESLOC) {
  TPCM& t = tpcm();
  if (t.NBUG0 == 1) {
    qio::lwrite(t.EDUNIT, {" ### In AUXPRP:"});
    INBUG(t.NBUG, t.EDUNIT, 5);
  } else {
    t.NBUG = 0;
  }
  clear_vessel_work();
  const float VESANQ = VESLOC[2];
  // The binding can only be read by swapping it, so null is bound for a moment and the driver put
  // straight back.
  const auxprp::LineDriver driver = auxprp::bind_line_driver(nullptr);
  auxprp::bind_line_driver(driver);
  if (driver == nullptr) qio::internal_error("AUXPRP: no line-dynamics driver is installed");
  driver(RANCHR, ZANCHR);
  t.LFORCE = 1;
  t.LODRAO = 1;

  const std::int32_t negsum = t.NEGSUM, iplots = t.IPLOTS;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  // One regular heading and one sea heading are what lineang_pass_count() allows for; more could
  // need more passes than the file holds.
  t.NDIR = 1;
  // With 1, VESL1 leaves out the title and summary pages.
  if (!VESDAT) t.NEGSUM = 1;
  const CaseHeadings kept = turn_headings_to_vessel(t, VESANQ);
  t.IPLOTS = 0;
  // Written ahead of VESL1, which turns NA 0 into 6; the pass count already allows for that. The
  // heading is passed on its own so that the line directions become relative to the vessel too.
  auxprp::write_lineang(RANCHR, ANGDPR, ZANCHR, VESANQ);
  VESL1();
  VESL2();
  if (t.LRANDM != 0 || t.LSWELL != 0) VESL3();

  // The headings go back only after the last vessel step, since the steps work with the turned
  // ones.
  restore_headings(t, kept);
  if (!VESDAT) t.NEGSUM = negsum;
  t.IPLOTS = iplots;
}
