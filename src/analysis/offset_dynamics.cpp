// The tail of the analysis road: line dynamics at the low-frequency offsets
// and at the mean position, the snapshots and the spreadsheet summary.
#include <array>
#include <string>

#include "analysis/mrcore_blocks.h"
#include "linedyn/regout.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"

namespace {

constexpr std::size_t kLabelWidth = 51;

std::string label(std::string text) {
  text.resize(kLabelWidth, ' ');
  return text;
}

// The offset (1 one sigma, 2 two sigma, 3 storm extreme, 4 mean) whose line
// dynamics are reported, by the peak line load rule; 0 for none.
int specified_offset(int LBOUND, int sigma_level) {
  switch (LBOUND) {
    case 0: return 4;
    case 1: return 3;
    case 2:
    case 3: return sigma_level;
    case 4: return 3;
    default: return 0;  // 5, the full joint probability rule, is not implemented
  }
}

// Labels of the line RAO reports (first) and of each line's statistics
// (second) at the specified offset k.
std::array<std::string, 2> offset_labels(int k, const std::string& sigma_label) {
  std::string where;
  if (k == 4)
    where = "mean low-frequency offset";
  else if (k == 3)
    where = "extreme low-frequency offset";
  else
    where = "\"" + sigma_label + "-Sigma\" low-frequency offset";
  return {label("specified line's " + where), label("each line's " + where)};
}

}  // namespace

void offset_line_dynamics(const AnalysisPhases& ph, const RunValues& run) {
  TPCM& t = tpcm();
  const std::array<float, 3> rves = mean_vessel_position();
  const int specified = specified_offset(t.LBOUND, run.sigma_level);

  // Report unit of the line dynamics.  The specified offset reports even with
  // PRNRAO off, so its file is opened then too; a case without line load RAO
  // tables has nothing to write and gets no file.
  int dyn_unit = t.IUNIT;
  bool opened = false;
  if (t.IUNIT == 1 && (t.PRNRAO != 0 || specified != 0) && line_rao_tables_wanted()) {
    ZQOPEN("DYNOUT.qrpt", 1, 0, t.IDRIVE, kDynUnit, kDynCaller, t.EDUNIT, t.CMPUTR);
    dyn_unit = kDynUnit;
    opened = true;
  }

  const bool irregular = t.LSWELL != 0 || t.LRANDM != 0;
  const int saved_prnrao = t.PRNRAO;
  forget_load_rao_peaks();
  for (int k = 1; k <= 4; ++k) {
    bool run_k = false;
    int report = 0;
    std::array<std::string, 2> labels = {label(""), label("")};
    if (k == specified) {
      run_k = true;
      t.PRNRAO = 1;
      report = 1;
      labels = offset_labels(k, run.sigma_label);
    } else {
      run_k = t.EXLOUT == 1;
      t.PRNRAO = 0;
    }
    if (!run_k) continue;
    // The lines at the offset's one pose: separation, height, plan angle.
    const LineValues r = LINCOM.REXTRM[0][k - 1];
    const LineValues z = LINCOM.ZEXTRM[0][k - 1];
    const LineValues a = LINCOM.AEXTRM[0][k - 1];
    ph.AUXPRP(r, a, z, report, rves);
    ph.DYNLIN(r, z, a, 0, labels[0], dyn_unit, rves, k);
    if (irregular) ph.RANLIN(r, z, t.IUNIT, labels[1], rves, t.SIMTYP == 14 ? 0 : report, k);
  }
  t.PRNRAO = saved_prnrao;

  // Mean position, with the net vessel load RAOs.
  ph.AUXPRP(LINCOM.RANCP, LINCOM.ANGDPP, LINCOM.ZANCP, 0, rves);
  ph.DYNLIN(LINCOM.RANCP, LINCOM.ZANCP, LINCOM.ANGDPP, 1, label("vessel mean position"), dyn_unit, rves, 4);
  if (opened) HCLOSE(kDynUnit, "DYNOUT", kDynCaller, t.EDUNIT);
  warn_load_rao_peaks(dynout_sections(opened));

  // Snapshots and the spreadsheet summary.
  const bool report_snapshots = t.QSFLAG2 == 0 && irregular;
  const bool table_snapshots = t.EXLOUT == 1 && t.QSFLAG2 == 0;
  // The summary's storm extremes are judged with the snapshot report's, in
  // one warning of each kind once the summary is written.
  if (table_snapshots) lstrength::hold_extremes(lstrength::summary_where(t.IUNIT));
  if (report_snapshots || table_snapshots) ph.snapshot_sequence(report_snapshots, table_snapshots);
  // The storm's wave-frequency line loads are given, and judged, only by the
  // snapshot report.
  if (irregular && t.QSFLAG2 != 0)
    lstrength::note_unjudged(lstrength::Unjudged::kQuasiStatic, lstrength::storm_extremes_where(t.IUNIT));
  if (table_snapshots) {
    ph.WRTXCL();
    lstrength::release_extremes();
  }
}
