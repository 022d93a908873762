#include "export/snpout.h"

#include <cstring>

#include "export/snapshot_work.h"
#include "linedyn/evaluated_lines.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/pagout.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

// Quasi-static top and bottom tension of every line at the snapshot, for
// sections XIII and XIV (zero for lines not computed).
struct SnapshotTensions {
  float TLWSNP[150];
  float BLWSNP[150];
};

SnapshotTensions& snapshot_tensions() {
  static SnapshotTensions t{};
  return t;
}

}  // namespace

void SNPOUT(const float* RANCPT, const float* ZANCPT, const float* ANGDPT, int IOUNIT, std::string_view LOWOFF,
            int SNPLOC, const float* VESLOC, int IXYZ, float WFRQSN, bool IOFLAG) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  OutcomRecord& O = outcom();
  EndcomRecord& E = endcom();
  const int edunit = c.EDUNIT;
  qio::check_index(SNPLOC, 13, "snapshot number");

  // 1. Debug level.
  if (c.NBUG0 == 1) {
    qio::fwrite(edunit, "(A)", {" ### In SNPOUT:"});
    INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
  } else {
    c.NBUG = 0;
  }
  // 2-3. Accumulators, motion tables, orientation.
  snapshot::LevelLoads net{};
  snapshot::MotionTables& T = snapshot::motion_tables();
  snapshot::clear_motion_tables(T);
  snapshot::Call call;
  call.RANCPT = RANCPT;
  call.ZANCPT = ZANCPT;
  call.ANGDPT = ANGDPT;
  call.IOUNIT = IOUNIT;
  call.LOWOFF = LOWOFF;
  call.SNPLOC = SNPLOC;
  call.VESLOC = VESLOC;
  call.IXYZ = IXYZ;
  call.WFRQSN = WFRQSN;
  call.IOFLAG = IOFLAG;
  snapshot::set_up(call);
  // 4. Nothing to do without irregular seas and swell.
  if (c.LSWELL == 0 && c.LRANDM == 0) return;

  // 5-6. Motion files, progress line.
  c.LBACK = 0;
  const snapshot::MotionFiles files = snapshot::open_motion_files();
  if (c.NBUG0 == 1) INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
  LINES(edunit, 1);
  qio::fwrite(edunit, "(A)", {" >>> SNPOUT: Computing irregular wave snapshot statistics..."});
  LINES(edunit, 1);
  // 8. Line-end results.
  E.TGNRM1 = E.TGNRM2 = E.TGTAN1 = E.TGTAN2 = 0.0f;
  E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;
  E.WVAMP = c.SLPHT;
  // 9. The motions of the snapshot position.
  snapshot::read_motion_files(files, T);

  // 10. Line loop.
  SnapshotTensions& S = snapshot_tensions();
  std::memset(static_cast<void*>(&S), 0, sizeof S);
  const int nlin = c.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  for (int ILIN = 1; ILIN <= nlin; ++ILIN) {
    const bool SKIPIT = !line_evaluated(ILIN);
    if (L.LINEID[ILIN - 1] > 1024) continue;
    L.ITYP = L.LINEID[ILIN - 1] & 1023;
    qio::check_index(L.ITYP, 150, "line type of a line");
    const snapshot::LineState s = snapshot::line_state(ILIN, call, S.TLWSNP, S.BLWSNP);
    snapshot::line_waves(ILIN, call, s, SKIPIT, T, net);
  }

  // 11. Sections XIII and XIV.
  if (c.SNPOFF == 0 && IOFLAG) {
    PAGOUT(IOUNIT, LOWOFF, true, SNPLOC, S.TLWSNP, S.BLWSNP, VESLOC, &O.TQSSNP, &O.BQSSNP, IOFLAG);
  }
  // 12. Section XV and the snapshot load tables.
  snapshot::loads_report(call, net);
  // 13.
  snapshot::close_motion_files(files);
}
