// The vessel force rows "VFx", "VFy", "VFxy", "VFz", "VFz+", "VMx", "VMy",
// "VMxy" of a summary pass, from the snapshot load tables.
#include <algorithm>
#include <cmath>

#include "export/snapshot_tables.h"
#include "export/spreadsheet/peak_rules.h"
#include "export/spreadsheet/summary_rows.h"
#include "linedyn/line_dynamics.h"
#include "vessel/motion_stats.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace xcl {

namespace {

// Holds one component's results from a single GETLOADS call, still unscaled. The row writers apply
// CFAC, so the resultant row can combine these values first and scale just once.
struct Loads {
  float mean = 0;  // reported mean (before CFAC)
  float GSIGLF = 0, GMAXLF = 0, GMINLF = 0, GSIGHF = 0, GWFEXTRM = 0, GMAX = 0, GMIN = 0;
};

// FMEAN0 is a datum taken off the reported mean; GETLOADS gets both the full mean and the datum.
// The callers pass 0 for every component but the vertical one.
Loads loads(const Pass& p, int II, float FMEAN, float FMEAN0) {
  const SnapshotTables tab = snapshot_tables();
  Loads r;
  r.mean = FMEAN - FMEAN0;
  GETLOADS(p.LBNDQ, tab.LFVARR, tab.WFVARR, FMEAN, FMEAN0, II, p.WFPKID, p.MSNPXP_WF, p.MSNPXM_WF, p.MSNPYP_WF,
           p.MSNPYM_WF, r.GSIGLF, r.GMAXLF, r.GMINLF, r.GSIGHF, r.GWFEXTRM, r.GMAX, r.GMIN);
  return r;
}

// The load columns are multiplied by CFAC, while bandwidth, peak period and zero-up period are not
// loads and go out as given. The net sigma is the root-sum-square of the LF and WF sigmas, so 3
// and 4 give 5.
void component_row(const Pass& p, const char* label, const Loads& r, float bw, float tp, float zero) {
  const float c = p.CFAC;
  write_row(p.IOUNT2, label,
            {c * r.mean, c * r.GSIGLF, c * r.GSIGHF, bw, tp, zero, c * rss(r.GSIGLF, r.GSIGHF), c * r.GMAXLF,
             c * r.GMINLF, c * r.GWFEXTRM, c * r.GMAX, c * r.GMIN});
}

// The resultant of components a and b (1-based) with the rows just written.
void resultant_row(const Pass& p, const MotionCarry& m, const char* label, int a, int b, const Loads& rx,
                   const Loads& ry) {
  const PascomRecord& ps = pascom();
  auto R = [&](int k) { return rss(lfvarr(a, k), lfvarr(b, k)); };
  auto H = [&](int w, int k) { return rss(wfvarr(a, w, k), wfvarr(b, w, k)); };
  const float GMENXY = rss(rx.mean, ry.mean);
  const float GSGLXY = rss(rx.GSIGLF, ry.GSIGLF);
  const float GSGHXY = rss(rx.GSIGHF, ry.GSIGHF);
  float lfmax = R(1);
  for (int k = 2; k <= 4; ++k) lfmax = std::max(lfmax, R(k));
  float lfmin = 0.0f;
  // BOUNDSORG comes from motion_rows, which must run first. It is 1 when the net x and y motion
  // ranges both reach zero, and the resultant minimum is then 0. Otherwise the search starts at
  // the mean resultant, so the minimum cannot exceed it.
  if (m.BOUNDSORG != 1) {
    lfmin = GMENXY;
    for (int k = 1; k <= 12; ++k) lfmin = std::min(lfmin, R(k));
  }
  float GXYHMX = 0.0f;
  // Rule 6 searches two WF levels, four points at level 3 and four at level 2. The other rules
  // search the four points chosen for the pass at level WFPKID.
  if (p.LBNDQ == 6) {
    GXYHMX = H(3, 11);
    for (int k : {11, 12, 7, 8}) GXYHMX = std::max(GXYHMX, H(3, k));
    for (int k : {1, 3, 2, 4}) GXYHMX = std::max(GXYHMX, H(2, k));
  } else {
    GXYHMX = H(p.WFPKID, p.MSNPXP_WF);
    for (int k : {p.MSNPYP_WF, p.MSNPXM_WF, p.MSNPYM_WF}) GXYHMX = std::max(GXYHMX, H(p.WFPKID, k));
  }
  // Including the component extremes keeps the resultant from falling below either component row.
  // With GSGHXY 10, lfmax 50, GSGLXY 15 and GXYHMX 45 the candidates are 70 and 75, but a
  // component extreme of -80 makes the result 80.
  const float netmax = std::max({2.0f * GSGHXY + lfmax, 2.0f * GSGLXY + GXYHMX, std::fabs(rx.GMAX),
                                 std::fabs(ry.GMAX), std::fabs(rx.GMIN), std::fabs(ry.GMIN)});
  // A resultant is a magnitude, so its minimum stops at zero: lfmin 15 less twice 10 gives 0, not
  // -5.
  const float netmin = m.BOUNDSORG == 1 ? 0.0f : std::max(lfmin - 2.0f * GSGHXY, 0.0f);
  const float zx = zero_up(kTwoPi * ps.WSGRMS, ps.WSGRMSDOT);
  const float zy = zero_up(kTwoPi * ps.WSWRMS, ps.WSWRMSDOT);
  const float c = p.CFAC;
  write_row(p.IOUNT2, label,
            {c * GMENXY, c * GSGLXY, c * GSGHXY, std::min(ps.VXBANDW, ps.VYBANDW), (ps.VXTPEAK + ps.VYTPEAK) / 2.0f,
             (zx + zy) / 2.0f, c * rss(GSGLXY, GSGHXY), c * lfmax, c * lfmin, c * GXYHMX, c * netmax, c * netmin});
}

}  // namespace

void force_rows(const Pass& p, const MotionCarry& m) {
  OutcomRecord& o = outcom();
  const PascomRecord& ps = pascom();
  const float zx = zero_up(kTwoPi * ps.WSGRMS, ps.WSGRMSDOT);
  const float zy = zero_up(kTwoPi * ps.WSWRMS, ps.WSWRMSDOT);
  const float zz = zero_up(kTwoPi * ps.WHVRMS, ps.WHVRMSDOT);

  const Loads fx = loads(p, 1, o.FXMEAN(), 0.0f);
  component_row(p, "VFx", fx, ps.VXBANDW, ps.VXTPEAK, zx);
  const Loads fy = loads(p, 2, o.FYMEAN(), 0.0f);
  component_row(p, "VFy", fy, ps.VYBANDW, ps.VYTPEAK, zy);
  resultant_row(p, m, "VFxy", 1, 2, fx, fy);

  const Loads fz = loads(p, 3, o.FZMEAN(), o.FZMEN0);
  component_row(p, "VFz", fz, ps.VZBANDW, ps.VZTPEAK, zz);
  // The full vertical force: the datum restored, the net maximum never above 0.
  {
    // A constant shift moves the mean and the extremes but not the sigmas or the WF maximum. With
    // d = -500, a GMAX of 520 becomes 20 and is written as 0.
    const float c = p.CFAC, d = o.FZMEN0;
    write_row(p.IOUNT2, "VFz+",
              {c * o.FZMEAN(), c * fz.GSIGLF, c * fz.GSIGHF, ps.VZBANDW, ps.VZTPEAK, zz, c * rss(fz.GSIGLF, fz.GSIGHF),
               c * (fz.GMAXLF + d), c * (fz.GMINLF + d), c * fz.GWFEXTRM, c * std::min(fz.GMAX + d, 0.0f),
               c * (fz.GMIN + d)});
  }

  const Loads mx = loads(p, 4, o.TXMEAN(), 0.0f);
  // A force along y turns about x, so VMx shares the bandwidth and period columns of VFy, and VMy
  // those of VFx.
  component_row(p, "VMx", mx, ps.VYBANDW, ps.VYTPEAK, zy);
  const Loads my = loads(p, 5, o.TYMEAN(), 0.0f);
  component_row(p, "VMy", my, ps.VXBANDW, ps.VXTPEAK, zx);
  resultant_row(p, m, "VMxy", 4, 5, mx, my);
  LINES(p.IOUNT2, 2);
}

}  // namespace xcl
