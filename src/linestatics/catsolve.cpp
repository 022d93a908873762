// The catenary solver: fairlead-tangent search, height and water-level residuals.
#include "linestatics/catsolve.h"

#include <cmath>
#include <limits>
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

// What the height residual needs of the case and of the current line state,
// all fixed for one search: taken (and checked) once at the start of it.
struct SolveSetup {
  int ityp = 0;
  int ne = 0;
  const float* slen = nullptr;
  const double* s = nullptr;  // scaled weights SCLWT
  BetaCol beta = nullptr;
  double dslope = 0.0;
  bool seabed = false;        // the line may rest on the seabed
  int lastBuoyant = 0;        // no element above it rests on the seabed
  double stretchAtSlope[lc::kMaxElems] = {};  // STRECH at the seabed slope
  bool linear[lc::kMaxElems] = {};            // strain proportional to tension (b2 = b3 = 0)
  bool pulldown = false;
  int nline1 = 0;             // lines of type 1 (pull-down sinkage)
  double dphld = 0.0;
  float topten = 0.0f;        // top tension of the type, row 1 of the middle layer
  double waterplane = 0.0;    // AWP * DWATR
  float deltaz = 0.0f;
  int nbug = 0;
  int unit = 0;
};

SolveSetup setup_solve() {
  const LincomRecord& L = LINCOM;
  SolveSetup u;
  const TPCM& c = tpcm();
  u.ityp = L.ITYP;
  u.ne = checked_nelem(u.ityp);  // the line type is checked here once
  u.slen = c.SLEN[u.ityp - 1];
  u.s = L.SCLWT;
  u.beta = L.BETA;
  u.dslope = L.DSLOPE;
  u.seabed = c.ANCTYP[u.ityp - 1] == 1;
  for (int i = 1; i <= u.ne; ++i) {
    if (u.s[i - 1] < 0.0) u.lastBuoyant = i;
  }
  if (u.seabed) {
    const double r = SECFCN(u.dslope);
    for (int i = 1; i <= u.ne; ++i) u.stretchAtSlope[i - 1] = stretch_at_secant(r, u.beta, i);
  }
  for (int i = 1; i <= u.ne; ++i) u.linear[i - 1] = u.beta[i - 1][1] == 0.0 && u.beta[i - 1][2] == 0.0;
  u.pulldown = lcase::PULLDN() != 0;
  if (u.pulldown) {
    const int mid = L.MIDLYR;
    qio::check_index(mid, lc::kMaxLayers, "middle layer of the pull-down term");
    u.nline1 = c.NLINE[0];
    u.dphld = L.DPHLD;
    u.topten = L.TOPTEN[u.ityp - 1][mid - 1][0];
    u.waterplane = static_cast<double>(c.AWP()) * c.DWATR;
  }
  u.deltaz = L.DELTAZ;
  u.nbug = c.NBUG;
  u.unit = c.EDUNIT;
  return u;
}

// The grounded length BOTLN of the line whose node tangents TMPTAN the last
// residual left: the sum the residual's element loop would have formed, each
// element's tangent before the seabed cut taken again from the node above it.
double grounded_length(const SolveSetup& u) {
  const double* p = LINCOM.TMPTAN;
  const double* s = u.s;
  const float* slen = u.slen;
  const double dslope = u.dslope;
  double botln = 0.0;
  if (!u.seabed) return botln;
  for (int i = 1; i <= u.ne; ++i) {
    const double below = p[i - 1] - s[i - 1] * slen[i - 1];
    if (p[i - 1] >= dslope && below <= dslope && i >= u.lastBuoyant) {
      if (s[i - 1] != 0.0) {
        botln = botln + (dslope - below) * u.stretchAtSlope[i - 1] / s[i - 1];
      } else {
        botln = botln + slen[i - 1] * u.stretchAtSlope[i - 1];
      }
    }
  }
  return botln;
}

// The debug trace of the height residual (debug level 1), kept out of the
// residual's own code.
[[gnu::cold, gnu::noinline]] void trace_nodes(const SolveSetup& u, float TOPTAN) {
  const LincomRecord& L = LINCOM;
  qio::write_line(u.unit, " IN HTERR; ITYP, NELEM,TOPTAN,SCLWT(1),TMPTAN(1->NELEM+1),BOTLN");
  qio::Items items{u.ityp, u.ne, TOPTAN, u.s[0]};
  for (int i = 0; i <= u.ne; ++i) items.emplace_back(L.TMPTAN[i]);
  items.emplace_back(L.BOTLN);
  qio::fwrite(u.unit, "(2I5/(6E12.4E2))", items);
}
[[gnu::cold, gnu::noinline]] void trace_secants(const SolveSetup& u) {
  for (int i = 0; i <= u.ne; ++i)
    qio::fwrite(u.unit, "(A,I6,E10.4E2)", {"  IELEM,SECARR(IELEM)", i + 1, LINCOM.SECARR[i]});
}
[[gnu::cold, gnu::noinline]] void trace_result(const SolveSetup& u, double z, double h, double res) {
  qio::write_line(u.unit, " ZDIST,DELTZP,DHTERR");
  qio::fwrite(u.unit, "(3E12.4E2)", {z, h, res});
}

// Height residual at the trial fairlead tangent: fills the node tangents
// TMPTAN and the secants SECARR of LINCOM (the grounded length BOTLN follows
// from them: grounded_length, which the debug trace shows at once).
[[gnu::always_inline]] inline float height_residual(const SolveSetup& u, float TOPTAN) {
  LincomRecord& L = LINCOM;
  const int ne = u.ne;
  const float* slen = u.slen;
  const double* s = u.s;
  double* p = L.TMPTAN;
  double* r = L.SECARR;
  const double dslope = u.dslope;

  p[0] = TOPTAN;

  // Required height, lowered under pull-down by the sinkage of the vessel.
  double h;
  if (u.pulldown) {
    const double v = u.nline1 * (u.dphld * TOPTAN - u.topten);
    h = u.deltaz - 1000.0 * v / u.waterplane;
  } else {
    h = u.deltaz;
  }

  // An element may rest on the seabed only when no element below it is buoyant.
  for (int i = 1; i <= ne; ++i) {
    const double below = p[i - 1] - s[i - 1] * slen[i - 1];
    const bool cut = u.seabed & (p[i - 1] >= dslope) & (below <= dslope) & (i >= u.lastBuoyant);
    p[i] = cut ? dslope : below;
  }
  const bool traced = u.nbug == 1;
  if (traced) {
    L.BOTLN = grounded_length(u);
    trace_nodes(u, TOPTAN);
  }
  for (int i = 0; i <= ne; ++i) r[i] = SECFCN(p[i]);
  if (traced) trace_secants(u);
  // The height of the fairlead above the lowest node (ZDIST, in place).  The
  // vertical primitive of a linear element drops its two zero terms, which
  // leaves it as it was to the bit (a finite secant is at least 1, so no
  // partial sum is a negative zero).
  auto zprim = [&u](double R, int i) {
    if (u.linear[i - 1] && R < std::numeric_limits<double>::infinity()) {
      const double* b = u.beta[i - 1];
      return R + b[0] * R * R / 2.0;
    }
    return ZFCN(R, i, u.beta);
  };
  double z = 0.0;
  for (int i = 1; i <= ne; ++i) {
    double delta;
    if (s[i - 1] != 0.0) {
      delta = (zprim(r[i - 1], i) - zprim(r[i], i)) / s[i - 1];
    } else {
      delta = slen[i - 1] * STRECH(p[i - 1], u.beta, i) * p[i - 1] / r[i - 1];
    }
    z = z + delta;
  }
  const double res = z - h;
  if (traced) trace_result(u, z, h, res);
  return static_cast<float>(res);
}

}  // namespace

// One set-up serves every residual of the polish: a residual writes only the
// node arrays and BOTLN, none of which setup_solve reads.  BOTLN is formed
// once, after the last evaluation (at the best tangent), as each evaluation
// would have left it.
void lc::polish_solution(float q) {
  const SolveSetup setup = setup_solve();
  float x0 = q;
  float f0 = height_residual(setup, x0);
  float best = x0, fbest = std::fabs(f0);
  float x1 = x0 + std::fmax(std::fabs(x0) * 1.0e-5f, 1.0e-6f);
  float f1 = height_residual(setup, x1);
  for (int i = 0; i < 12 && fbest > 0.0f; ++i) {
    if (std::fabs(f1) < fbest) {
      best = x1;
      fbest = std::fabs(f1);
    }
    if (f1 == f0 || x1 == x0) break;
    const float x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (!std::isfinite(x2) || x2 == x1) break;
    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = height_residual(setup, x1);
  }
  if (std::fabs(f1) < fbest) best = x1;
  height_residual(setup, best);
  LINCOM.BOTLN = grounded_length(setup);
}

void ITER8(float& TOPT1, float& TOPT2, int ITYP, int NBUG, int EDUNIT) {
  // Widening step: half the upper bound on entry (a unit step's half when that
  // bound is 0, which would otherwise never widen the bracket).
  float a = 0.5f * TOPT2;
  if (a == 0.0f) a = 0.5f;
  const SolveSetup setup = setup_solve();
  auto residual = [&setup](float& topt) { return height_residual(setup, topt); };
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
    vexnal::rtmi_search("RTMI1", x, f, residual, TOPT2, TOPT1, 1.0e-5f, 0.01f, 100, e);
    LINCOM.BOTLN = grounded_length(setup);  // of the last residual evaluated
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
