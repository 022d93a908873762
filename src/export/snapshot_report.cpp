// Section XV of the snapshot report, the net vessel moment and load summary,
// and the snapshot load tables.
#include <cmath>
#include <complex>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "export/snapshot_tables.h"
#include "export/snapshot_work.h"
#include "export/snpout.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"

// ARR must have room for six floats; a row of LFVARR or WFVARR fits because the component is its
// last index, so the six values lie side by side.
void LOADXL(float* ARR, float FX, float FY, float FZ, float TX, float TY, float TZ) {
  ARR[0] = FX;
  ARR[1] = FY;
  ARR[2] = FZ;
  ARR[3] = TX;
  ARR[4] = TY;
  ARR[5] = TZ;
}

namespace snapshot {

namespace {

// Forces print in fixed point and moments in exponential form, six values to a row in the order
// Fx, Fy, Fz, Mx, My, Mz.
constexpr const char* kRow = "(6X,3F11.1+,1X,3ES13.3)";

void row(int u, const float (&v)[6]) { qio::fwrite(u, kRow, {v[0], v[1], v[2], v[3], v[4], v[5]}); }

void text(int u, const char* s) { qio::fwrite(u, "(A)", {s}); }

void title_and_notes(const Call& call, int u) {
  const TPCM& c = tpcm();
  text(u, "  **************   XV.  Net Vessel Moment and Load Summary   ****************");
  LINES(u, 2);
  text(u, "  ++> Notes:");
  LINES(u, 1);
  text(u, "       1) Estimated net vessel loads evaluated at mooring");
  qio::fwrite(u, "(A,A)", {"          centroid ", call.LOWOFF});
  LINES(u, 1);
  qio::fwrite(u, "(A,F9.2,A,F9.2,A,F9.2,A)",
              {"                (Gx,Gy,Yaw) = (", call.VESLOC[0], ",", call.VESLOC[1], ",", call.VESLOC[2] * kDegPerRad,
               ")"});
  LINES(u, 1);
  text(u, "       2) Wave-frequency phases are relative to wave crest at c.g. of Vessel");
  text(u, "       3) Positive phase angles are phase leads");
  text(u, "       4) Mooring moments are reported about the vessel coordinate point");
  LINES(u, 1);
  qio::fwrite(u, "(A,ES10.3,A,ES10.3,A,ES10.3,A)",
              {"               (Vx,Vy,Vz) = (", c.RMCTR[0], ",", c.RMCTR[1], ",", c.RMCTR[2], ")"});
  LINES(u, 1);
}

void column_headings(int u) {
  const TPCM& c = tpcm();
  const std::string force = UNITS(c.NUNTS).substr(0, 5);
  const std::string length = UNITS(c.NUNTS + 7).substr(0, 2);
  LINES(u, 2);
  text(u, "          ------ Net Vessel Loads ------    ------- Net Vessel Moments -------");
  text(u, "             X          Y          Z           X           Y            Z");
  qio::fwrite(u, "(A,A,A,A,A,A,A)",
              {"          ---------- (", force, ")  ----------    ---------- (", force, "*", length,
               ") ------------"});
  LINES(u, 1);
}

}  // namespace

// The drag and auxiliary forces are added to net itself, so a second call with the same sums would
// count them twice.
void loads_report(const Call& call, LevelLoads& net) {
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const int u = call.IOUNIT;
  const bool io = call.IOFLAG;
  if (io) {
    PAGE(u, c.EDUNIT, 1, 99);
    title_and_notes(call, u);
  }
  for (int lev = 1; lev <= 3; ++lev) {
    NetVesselLoads& n = net[lev - 1];
    // Only the selected sigma level and the storm extreme are printed, but the remaining level
    // still runs through the loop because its amplitudes go into WFVARR.
    const bool printed = io && (lev == call.SIGSEL || lev == 3);
    if (io) {
      if (lev == call.SIGSEL) {
        LINES(u, 2);
        qio::fwrite(u, "(A,A,A)", {"  ++> Quasi-static plus <<", call.NUMSIG, "-SIGMA>> wave-frequency loads"});
        text(u, "      (Resolved in vessel-bound Coordinates)");
        column_headings(u);
      } else if (lev == 3) {
        LINES(u, 3);
        text(u, "  ++> Quasi-static plus <<EXTREME>> wave-frequency loads");
        text(u, "      (Resolved in vessel-bound Coordinates)");
        column_headings(u);
      }
    }
    // Current drag on the lines, as the mean-equilibrium solver left it,
    // turned into the axes of the snapshot heading.
    if (c.LCURNT != 0 && c.LCURML != 0) {
      // Both angles are in radians. With the drag at 0.5 and a heading of 0.5, a is 0 and the
      // whole drag falls on Fx.
      const float a = L.CURF_ANG_LINS - call.VESANQ;
      n.RFXNET += L.FCURNT_LNS * std::cos(a);
      n.RFYNET += L.FCURNT_LNS * std::sin(a);
      // For a positive XYCRMB these are the moments of a horizontal force acting below the
      // reference point: at a = 0 the drag pushes along +x and only My changes, by -XYCRMB.
      n.RTXNET += L.XYCRMB * std::sin(a);
      n.RTYNET -= L.XYCRMB * std::cos(a);
    }
    // Auxiliary forces applied to the moorings.
    if (c.AUXFRC() == 1) TENADJ2(n.RFXNET, n.RFYNET, equilb().VFCANG, call.VESANQ, 1);
    // Copied only after the drag and auxiliary forces are in, so the printed contribution, the
    // totals and LFVARR all include them.
    const float qs[6] = {n.RFXNET, n.RFYNET, n.RFZNET, n.RTXNET, n.RTYNET, n.RTZNET};
    if (printed) {
      LINES(u, 1);
      text(u, " ---> Quasi-static contribution");
      LINES(u, 1);
      row(u, qs);
    }
    const std::complex<float> wf[6] = {n.CFXNTV, n.CFYNTV, n.CFZNTV, n.CTXNTV, n.CTYNTV, n.CTZNTV};
    // The sums are complex, so loads out of phase have already partly cancelled before the modulus
    // is taken; 3+4i gives an amplitude of 5.
    float mag[6];
    for (int k = 0; k < 6; ++k) mag[k] = std::abs(wf[k]);
    if (printed) {
      LINES(u, 1);
      text(u, " ---> Wave-frequency contribution & phase in degrees");
      LINES(u, 1);
      qio::fwrite(u, "('  Amp:',3F11.1+,1X,3ES13.3)", {mag[0], mag[1], mag[2], mag[3], mag[4], mag[5]});
      qio::fwrite(u, "('Phase:',3F11.1+,3F13.1+)",
                  {PHASE(wf[0]), PHASE(wf[1]), PHASE(wf[2]), PHASE(wf[3]), PHASE(wf[4]), PHASE(wf[5])});
    }
    // Totals: the quasi-static value pushed away from zero by the amplitude
    // (a negative zero counts as negative); along the excursion of a
    // storm-extreme turnaround the amplitude takes the excursion's sign.
    float tot[6];
    // A quasi-static -100 with amplitude 20 becomes -120, and +100 becomes 120.
    for (int k = 0; k < 6; ++k) tot[k] = qs[k] + std::copysign(mag[k], qs[k]);
    // Only the component along IXYZ is replaced. With WFRQSN -1, a quasi-static 30 and amplitude
    // 50 total -20, where the rule above gives 80.
    if (call.SNPLOC <= 4 && lev == 3) {
      if (call.IXYZ == 1) tot[0] = qs[0] + call.WFRQSN * mag[0];
      if (call.IXYZ == 2) tot[1] = qs[1] + call.WFRQSN * mag[1];
    }
    // The struct holds references, so the writes below land directly in OUTCOM.
    SnapshotTables tables = snapshot_tables();
    // LFVARR has no level index: each pass overwrites the same column and the values of level 3
    // remain. WFVARR keeps a set for each level. The totals are printed but not stored.
    LOADXL(tables.LFVARR[call.SNPLOC - 1], qs[0], qs[1], qs[2], qs[3], qs[4], qs[5]);
    LOADXL(tables.WFVARR[call.SNPLOC - 1][lev - 1], mag[0], mag[1], mag[2], mag[3], mag[4], mag[5]);
    if (printed) {
      LINES(u, 1);
      text(u, " ---> Total (low + wave frequency) loads & moments");
      LINES(u, 1);
      row(u, tot);
    }
  }
  if (io && u == c.EDUNIT) PRSRET(c.EDUNIT, 5, c.LBACK);
}

}  // namespace snapshot
