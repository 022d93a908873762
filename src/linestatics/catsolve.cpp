// The catenary solver: fairlead-tangent search, height and water-level residuals.
#include "linestatics/catsolve.h"

#include <cmath>
#include <string>

#include "linestatics/catenary.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/solver_stop.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/rootfind.h"

namespace {

// The search did not converge (or its bracket widening reached its cap).
[[noreturn]] void iteration_overflow(int ityp, int edunit) {
  qio::write_line(edunit, "");
  qio::write_line(edunit, " ++> Iteration overflow in ITER8P:ITER8; line type" + qio::fmt_i(ityp, 3));
  qio::write_line(edunit, "     Press <Return> to Continue...");
  lc::fatal_wait_and_stop(edunit);
}

// Checks the line type and its element count before a solve.
int checked_nelem(int ityp) {
  qio::check_index(ityp, lc::kMaxTypes, "line type of the catenary solve");
  const int ne = lcase::NELEM(ityp);
  if (ne < 0 || ne > lc::kMaxElems) {
    qio::internal_error("element count " + std::to_string(ne) + " of line type " + std::to_string(ityp) +
                        " outside 0..25");
  }
  return ne;
}

}  // namespace

float HTERR(float& TOPTAN) {
  LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  const int ne = checked_nelem(ityp);
  const float* slen = lcase::SLEN(ityp);
  const double* s = L.SCLWT;
  double* p = L.TMPTAN;
  const double dslope = L.DSLOPE;

  L.BOTLN = 0.0;
  p[0] = TOPTAN;

  // Required height, lowered under pull-down by the sinkage of the vessel.
  double h;
  if (lcase::PULLDN() != 0) {
    const int mid = L.MIDLYR;
    qio::check_index(mid, lc::kMaxLayers, "middle layer of the pull-down term");
    const double v = lcase::NLINE(1) * (L.DPHLD * TOPTAN - L.TOPTEN[ityp - 1][mid - 1][0]);
    h = L.DELTAZ - 1000.0 * v / (static_cast<double>(lcase::AWP()) * lcase::DWATR());
  } else {
    h = L.DELTAZ;
  }

  // An element may rest on the seabed only when no element below it is buoyant.
  int lastBuoyant = 0;
  for (int i = 1; i <= ne; ++i) {
    if (s[i - 1] < 0.0) lastBuoyant = i;
  }
  const bool seabed = lcase::ANCTYP(ityp) == 1;

  for (int i = 1; i <= ne; ++i) {
    p[i] = p[i - 1] - s[i - 1] * slen[i - 1];
    if (seabed && p[i - 1] >= dslope && p[i] <= dslope && i >= lastBuoyant) {
      if (s[i - 1] != 0.0) {
        L.BOTLN = L.BOTLN + (dslope - p[i]) * STRECH(dslope, L.BETA, i) / s[i - 1];
      } else {
        L.BOTLN = L.BOTLN + slen[i - 1] * STRECH(dslope, L.BETA, i);
      }
      p[i] = dslope;
    }
  }
  const int nbug = lcase::NBUG();
  const int unit = lcase::EDUNIT();
  if (nbug == 1) {
    qio::write_line(unit, " IN HTERR; ITYP, NELEM,TOPTAN,SCLWT(1),TMPTAN(1->NELEM+1),BOTLN");
    qio::Items items{ityp, ne, TOPTAN, s[0]};
    for (int i = 0; i <= ne; ++i) items.emplace_back(p[i]);
    items.emplace_back(L.BOTLN);
    qio::fwrite(unit, "(2I5/(6E12.4E2))", items);
  }
  for (int i = 0; i <= ne; ++i) {
    L.SECARR[i] = SECFCN(p[i]);
    if (nbug == 1) qio::fwrite(unit, "(A,I6,E10.4E2)", {"  IELEM,SECARR(IELEM)", i + 1, L.SECARR[i]});
  }
  const double z = ZDIST(s, L.SECARR, L.BETA, ne, slen, p);
  const double res = z - h;
  if (nbug == 1) {
    qio::write_line(unit, " ZDIST,DELTZP,DHTERR");
    qio::fwrite(unit, "(3E12.4E2)", {z, h, res});
  }
  return static_cast<float>(res);
}

void ITER8(float& TOPT1, float& TOPT2, int ITYP, int NBUG, int EDUNIT) {
  // Widening step: half the upper bound on entry (a unit step's half when that
  // bound is 0, which would otherwise never widen the bracket).
  float a = 0.5f * TOPT2;
  if (a == 0.0f) a = 0.5f;
  int count = 0;
  int widenings = 0;
  for (;;) {
    if (NBUG == 1) {
      qio::write_line(EDUNIT, "  ALEVER,TOPT1,TOPT2");
      qio::fwrite(EDUNIT, "(3E10.4E2)", {a, TOPT1, TOPT2});
    }
    float x = 0.0f;
    float f = 0.0f;
    int e = 0;
    RTMI1(x, f, HTERR, TOPT2, TOPT1, 1.0e-5f, 0.01f, 100, e);
    if (e != 0 && NBUG == 1) {
      qio::write_line(EDUNIT, " ");
      qio::fwrite(EDUNIT, "(A,I2)", {" ++> RTMI ERROR # ", e});
    }
    if (e == 1) iteration_overflow(ITYP, EDUNIT);
    if (e == 2) {
      // No sign change: widen the bracket both ways, doubling the step.
      ++widenings;
      if (widenings > lc::kMaxWidenings || !std::isfinite(TOPT2 + a) || !std::isfinite(TOPT1 - a)) {
        iteration_overflow(ITYP, EDUNIT);
      }
      TOPT2 = TOPT2 + a;
      TOPT1 = TOPT1 - a;
      a = a + a;
    } else {
      TOPT2 = x;
      TOPT1 = 0.25f * x;
      count = count + 1;
    }
    if (NBUG == 1) {
      qio::write_line(EDUNIT, " LOOP DONE:ICOUNT,TOPT1,TOPT2,FUNC,TOPTAN");
      qio::fwrite(EDUNIT, "(I5,4E12.3E2)", {count, TOPT1, TOPT2, f, x});
    }
    if (e == 0) return;
  }
}

float WLERR(float& TMPWT) {
  LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  const int k = L.KELEM;
  qio::check_index(k, lc::kMaxElems, "element of the water-level rule");
  const float* slen = lcase::SLEN(ityp);
  L.SCLWT[k - 1] = TMPWT;
  ITER8(LOCITR.TOPT1C, LOCITR.TOPT2C, ityp, lcase::NBUG(), lcase::EDUNIT());
  const double above = (k == 1) ? 0.0 : ZDIST(L.SCLWT, L.SECARR, L.BETA, k - 1, slen, L.TMPTAN);
  double height;
  if (L.SCLWT[k - 1] != 0.0) {
    height = (ZFCN(L.SECARR[k - 1], k, L.BETA) - ZFCN(L.SECARR[k], k, L.BETA)) / L.SCLWT[k - 1];
  } else {
    height = slen[k - 1] * STRECH(L.TMPTAN[k - 1], L.BETA, k) * L.TMPTAN[k - 1] / L.SECARR[k - 1];
  }
  return static_cast<float>(above + 0.5 * height - L.WTRLEV);
}

void ITER8P(float& TOPT1, float& TOPT2) {
  LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  const int ne = checked_nelem(ityp);
  const int nbug = lcase::NBUG();
  const int edunit = lcase::EDUNIT();
  bool emerged = false;
  for (;;) {
    LOCITR.TOPT1C = TOPT1;
    LOCITR.TOPT2C = TOPT2;
    if (lcase::WLFLAG() == 0 || emerged) {
      ITER8(TOPT1, TOPT2, ityp, nbug, edunit);
      return;
    }
    int k = 1;
    while (k <= ne && !(L.SCLWT[k - 1] < 0.0)) ++k;
    L.KELEM = k;
    if (k == ne + 1) {
      ITER8(TOPT1, TOPT2, ityp, nbug, edunit);
      return;
    }
    float w = static_cast<float>(L.SCLWT[k - 1]);
    if (WLERR(w) >= 0.0f) return;
    const float d = static_cast<float>(lcase::DRYWT(ityp)[k - 1] / L.DPHLD);
    float x = 0.0f;
    float f = 0.0f;
    int e = 0;
    RTMI2(x, f, WLERR, w, d, 1.0e-5f, 1.0e-3f, 100, e);
    if (e == 0) return;
    if (e == 1) {
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Iteration overflow in RTMI2 (WLERR) at Htens = " +
                                  qio::fmt_f(static_cast<float>(L.DPHLD), 8, 2) + "; ");
      qio::write_line(edunit, "     Check data file and retry");
      qio::write_line(edunit, "");
      qio::write_line(edunit, " Press <Return> to Continue...");
      qio::write_line(edunit, "");
      lc::fatal_wait_and_stop(edunit);
    }
    // Above the water even at its dry weight: solve with the full dry weight.
    L.SCLWT[k - 1] = d;
    emerged = true;
  }
}
