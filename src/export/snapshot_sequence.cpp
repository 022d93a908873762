// The analysis driver's thirteen snapshot calls.
#include <array>
#include <string>

#include "analysis/equilibrium.h"
#include "export/snpout.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/run_context.h"
#include "linestatics/line_strength.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"

namespace {

constexpr int kSnapUnit = 22;
constexpr const char* kCaller = "MAIN";

// One call of the table: label, line tables, vessel position, snapshot
// number, excursion axis and sign.
struct SnapshotCall {
  std::string label;
  // R, Z and A are borrowed pointers to the 150-value line arrays of LINCOM, whereas the label and
  // position are held by value.
  const float* R;
  const float* Z;
  const float* A;
  std::array<float, 3> position;
  int SNPLOC;
  int IXYZ;
  float WFRQSN;
};

// Level is 1-based, so level 3 reads row 2; the fourth value of the row is not passed on.
std::array<float, 3> turnaround(const float (&g)[3][4], int level) {
  return {g[level - 1][0], g[level - 1][1], g[level - 1][2]};
}

}  // namespace

void snapshot_sequence(bool report_snapshots, bool table_snapshots, const SnapshotCallees& callees) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  const OutcomRecord& O = outcom();
  const EquilbRecord& q = equilb();
  const bool one = t.ONETWO == 1;
  const int SIGSEL = one ? 1 : 2;
  const std::string sigma = one ? "One" : "Two";
  // Copied before any snapshot runs, so the mean-position snapshot and the closing AUXPRP get the
  // same x, y and heading even if a callee changes EQUILB.
  const std::array<float, 3> mean = {q.XCGVAR, q.YCGVAR, q.VESANG};

  auto run = [&](const SnapshotCall& s, int unit, bool io) {
    const LineValues r(s.R, 150), z(s.Z, 150), a(s.A, 150);
    const VesselPosition p(s.position.data(), 3);
    // AUXPRP has to come first because SNPOUT reads the motion files it writes. The argument
    // orders differ: AUXPRP takes r, a, z and SNPOUT takes r, z, a. All three have the same type,
    // so the compiler would not notice a swap.
    callees.AUXPRP(r, a, z, 0, p);
    callees.SNPOUT(r, z, a, unit, s.label, s.SNPLOC, p, s.IXYZ, s.WFRQSN, io);
  };

  if (report_snapshots) {
    std::string plus = "\"typical " + sigma + "-Sigma+\" snapshot";
    std::string minus = "\"typical " + sigma + "-Sigma-\" snapshot";
    // Both labels have 29 characters and are padded to 51; the trailing blanks reach the report,
    // since SNPOUT prints the label whole.
    plus.resize(51, ' ');
    minus.resize(51, ' ');
    // The sigma level selects both the data and the snapshot number: level 2 reads index 1 of the
    // y arrays and stores as snapshots 7 and 8, level 1 reads index 0 and stores as 5 and 6.
    const int k = SIGSEL;
    const SnapshotCall calls[7] = {
        {"storm-extreme max Fx+ turnaround", L.RXMAXQ[2], L.ZXMAXQ[2], L.AXMAXQ[2], turnaround(O.GXMAXQ, 3), 1, 1,
         1.0f},
        {"storm-extreme max Fy+ turnaround", L.RYMAXQ[2], L.ZYMAXQ[2], L.AYMAXQ[2], turnaround(O.GYMAXQ, 3), 2, 2,
         1.0f},
        {plus, L.RYMAXQ[k - 1], L.ZYMAXQ[k - 1], L.AYMAXQ[k - 1], turnaround(O.GYMAXQ, k), one ? 5 : 7, 2, 1.0f},
        {minus, L.RYMINQ[k - 1], L.ZYMINQ[k - 1], L.AYMINQ[k - 1], turnaround(O.GYMINQ, k), one ? 6 : 8, 2, -1.0f},
        {"storm-extreme min Fx- turnaround", L.RXMINQ[2], L.ZXMINQ[2], L.AXMINQ[2], turnaround(O.GXMINQ, 3), 3, 1,
         -1.0f},
        {"storm-extreme min Fy- turnaround", L.RYMINQ[2], L.ZYMINQ[2], L.AYMINQ[2], turnaround(O.GYMINQ, 3), 4, 2,
         -1.0f},
        {"mean position", L.RANCP, L.ZANCP, L.ANGDPP, mean, 13, 2, 1.0f},
    };
    int unit = t.IUNIT;
    // IUNIT 1 sends the reports to the disk file on unit 22; with another value they go to that
    // unit and no file is opened or closed here.
    const bool opened = t.IUNIT == 1;
    if (opened) {
      ZQOPEN("SNAPOUT.qrpt", 1, 0, t.IDRIVE, kSnapUnit, kCaller, t.EDUNIT, t.CMPUTR);
      unit = kSnapUnit;
    }
    // The storm-extreme maxima of section XIV of every snapshot, judged
    // against the breaking strengths, and its minima for slack: one warning
    // of each for the report, and a note of the lines it leaves out (every
    // line, when page 20 item 31 leaves the section out).
    const std::string where = lstrength::storm_extremes_where(t.IUNIT);
    lstrength::open_extremes(where);
    ldyn::wave_tension_range().open();
    for (const SnapshotCall& s : calls) run(s, unit, true);
    if (opened) HCLOSE(kSnapUnit, "SNAPOUT", kCaller, t.EDUNIT);
    lstrength::close_extremes();
    ldyn::wave_tension_range().close(where);
    lstrength::note_unjudged(t.SNPOFF == 0 ? lstrength::Unjudged::kUnselected : lstrength::Unjudged::kNoLineLoads,
                             where);
  }

  if (table_snapshots) {
    // The y snapshots of the other sigma level.
    const int IPICK = SIGSEL == 1 ? 2 : 1;
    const int SNPIDP = SIGSEL == 1 ? 7 : 5;
    const int SNPIDM = SIGSEL == 1 ? 8 : 6;
    const SnapshotCall calls[6] = {
        {"\"Max Fx\" 1-sigma+", L.RXMAXQ[0], L.ZXMAXQ[0], L.AXMAXQ[0], turnaround(O.GXMAXQ, 1), 9, 1, 1.0f},
        {"\"Max Fx\" 2-sigma+", L.RXMAXQ[1], L.ZXMAXQ[1], L.AXMAXQ[1], turnaround(O.GXMAXQ, 2), 11, 1, 1.0f},
        {"\"Max Fy\" n-Sigma+ output", L.RYMAXQ[IPICK - 1], L.ZYMAXQ[IPICK - 1], L.AYMAXQ[IPICK - 1],
         turnaround(O.GYMAXQ, IPICK), SNPIDP, 2, 1.0f},
        {"\"Min Fy\" n-Sigma- output", L.RYMINQ[IPICK - 1], L.ZYMINQ[IPICK - 1], L.AYMINQ[IPICK - 1],
         turnaround(O.GYMINQ, IPICK), SNPIDM, 2, -1.0f},
        {"\"Min Fx\" 1-Sigma- output", L.RXMINQ[0], L.ZXMINQ[0], L.AXMINQ[0], turnaround(O.GXMINQ, 1), 10, 1, -1.0f},
        {"\"Min Fx\" 2-Sigma- output", L.RXMINQ[1], L.ZXMINQ[1], L.AXMINQ[1], turnaround(O.GXMINQ, 2), 12, 1, -1.0f},
    };
    for (const SnapshotCall& s : calls) run(s, t.IUNIT, false);
    // Back to the mean heading and position.
    if (t.LSWELL != 0 || t.LRANDM != 0) {
      callees.RELRAOUP(0.0f, q.VESANG, 1, 1, 1);
      callees.AUXPRP(LineValues(L.RANCP, 150), LineValues(L.ANGDPP, 150), LineValues(L.ZANCP, 150), 0,
                     VesselPosition(mean.data(), 3));
    }
  }
}

void run_snapshots(bool report_snapshots, bool table_snapshots) {
  const AnalysisPhases& ph = analysis_phases();
  SnapshotCallees callees;
  callees.AUXPRP = [&ph](LineValues r, LineValues a, LineValues z, int vesdat, VesselPosition p) {
    ph.AUXPRP(r, a, z, vesdat, p);
  };
  callees.RELRAOUP = [&ph](float reldeg, float tnkang, int itypflg, int dospec, int force) {
    ph.RELRAOUP(reldeg, tnkang, itypflg, dospec, force);
  };
  // SNPOUT takes bare pointers, so the lengths of 150 and 3 carried by the views are dropped here
  // and the arrays must really be that long.
  callees.SNPOUT = [](LineValues r, LineValues z, LineValues a, int unit, std::string_view label, int snploc,
                      VesselPosition p, int ixyz, float wfrqsn, bool io) {
    SNPOUT(r.data(), z.data(), a.data(), unit, label, snploc, p.data(), ixyz, wfrqsn, io);
  };
  snapshot_sequence(report_snapshots, table_snapshots, callees);
}
