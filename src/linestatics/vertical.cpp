// Vertical lines and tendons.
#include "linestatics/vertical.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/solver_stop.h"
#include "linestatics/vertical_dp.h"
#include "session/prerun_checks.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/strain_turn.h"
#include "vexnal/units_labels.h"

Dummy1Record DUMMY1{};

namespace {


void buoyant_line_message(int edunit) {
  qio::write_line(edunit, "");
  qio::write_line(edunit, " ++> Buoyant line handling error. First data row of the interpolation tables");
  qio::write_line(edunit, "     will probably be in error; this is usually a non-issue.");
  qio::write_line(edunit, "");
  PRSRET(edunit, qio::kKeyboardUnit, lcase::LBACK());
}

// Vertical extent of element i (1-based) between its end tensions: the
// stretched form for a (nearly) weightless element, the difference form else.
double element_extent(const Dummy1Record& d, int i, double top, double bottom, bool stretched) {
  if (stretched) return d.SLENDP[i - 1] * SFCDP2(d.ALPHDP[i - 1], top);
  double a = 0.0;
  double b = 0.0;
  SFNCDP(d.ALPHDP[i - 1], top, d.WETWDP[i - 1], a);
  SFNCDP(d.ALPHDP[i - 1], bottom, d.WETWDP[i - 1], b);
  return a - b;
}

// The rising branch of the strain laws: the largest tension TN at the bottom
// of element LSTFRE for which no hanging element carries a tension past the
// turn of its strain law (the tension of an element is largest at its
// heavier end: TN plus the weight of the elements hanging below that end,
// down to element LSTFRE; the hanging part of a touchdown element carries at
// most TN).  On [0, limit] the height residual falls as TN grows, so a root
// there is the one tension of the line; past it a longer span would need a
// lower tension.  +infinity when no element turns; WHICH is the element that
// sets a finite limit.
double rising_branch_limit(const Dummy1Record& d, int ne, int& which) {
  const int last = d.LSTFRE;
  double limit = std::numeric_limits<double>::infinity();
  which = 0;
  double below = 0.0;  // weight hanging below the bottom of element i
  for (int i = last + (last < ne ? 1 : 0); i >= 1; --i) {
    const double* a = d.ALPHDP[i - 1];
    double above = below;  // weight hanging below the top of element i
    if (i <= last) DTKLTN(d.SLENDP, d.WETWDP, i, ne, last, above, 0.0);
    const double lim = vx::strain_turn(a[0], a[1], a[2]) - std::max(above, below);
    if (lim < limit) {
      limit = lim;
      which = i;
    }
    below = above;
  }
  return limit;
}

// A span the line cannot reach below the turn of element WHICH's strain:
// the finding names its coefficients and their page, and the run stops.
[[noreturn]] void past_the_turn(const Dummy1Record& d, int which, double reach, int edunit) {
  const double* a = d.ALPHDP[which - 1];
  const TPCM& t = tpcm();
  const std::string len = " " + length_unit(t.NUNTS), force = " " + table_load_unit(t.NUNTS);
  const auto v = [](double x) { return finding_value_text(x); };
  const std::string name = "ALPHA(" + std::to_string(which) + "," + std::to_string(d.ITYPP) + ")";
  qio::write_line(edunit, "");
  qio::write_wrapped(edunit, " ++> Fatal Warning: Subline elastic coefficients (" + name + ") on " +
                                 coefficients_page(t, which, d.ITYPP) + " is " +
                                 coefficients_text(t, a[0], a[1], a[2]) + " (line type " + std::to_string(d.ITYPP) +
                                 ", subline " + std::to_string(which) + ": the strain falls with the tension from " +
                                 v(vx::strain_turn(a[0], a[1], a[2])) + force + " on);");
  qio::write_wrapped(edunit,
                     "     it must be coefficients whose strain grows with the tension up to the tension that "
                     "holds the line over its vertical span, " +
                         v(d.DELZP) + len + ": below that turn the line reaches at most " + v(reach) + len + ".");
  qio::stop_program(qio::kExitError);
}

}  // namespace

double DPDSTER(double& TN) {
  const Dummy1Record& d = DUMMY1;
  const int ne = lcase::NELEM(d.ITYPP);
  const int last = d.LSTFRE;
  double tk[lc::kMaxNodes];
  for (int i = 1; i <= last; ++i) DTKLTN(d.SLENDP, d.WETWDP, i, ne, last, tk[i - 1], TN);
  tk[last] = TN;
  double sumlen = 0.0;
  for (int i = 1; i <= last; ++i) {
    const bool stretched = !(std::fabs(tk[i - 1] - tk[i]) > 0.001 * std::fabs(tk[i - 1]));
    sumlen = sumlen + element_extent(d, i, tk[i - 1], tk[i], stretched);
  }
  double res = d.DELZP - sumlen;
  if (last < ne) {
    const int j = last + 1;
    if (lcase::WETWT(d.ITYPP)[j - 1] != 0.0f) {
      double hang = 0.0;
      SFNCDP(d.ALPHDP[j - 1], TN, d.WETWDP[j - 1], hang);
      res = res - hang;
    } else if (TN == 0.0) {
      res = 0.0;
    } else {
      res = res - (d.SLENDP[j - 1] - d.NULBOT) * SFCDP2(d.ALPHDP[j - 1], TN);
    }
  }
  return res;
}

void VRTLIN(float DELTAZ, int ITYP, int& VRTFLG, float TOTWT, float& ANCDST, float& TOPANG, float& TOPTEN,
            float& BOTLEN, float& BOTANG) {
  qio::check_index(ITYP, lc::kMaxTypes, "line type of the vertical solve");
  const int ne = lcase::NELEM(ITYP);
  if (ne < 0 || ne > lc::kMaxElems) {
    qio::internal_error("element count " + std::to_string(ne) + " of line type " + std::to_string(ITYP) +
                        " outside 0..25");
  }
  const int edunit = lcase::EDUNIT();
  const float* slen = lcase::SLEN(ITYP);
  const float* wetwt = lcase::WETWT(ITYP);
  const float(*alpha)[3] = lcase::ALPHA(ITYP);
  const float tload = lcase::TLOAD();
  Dummy1Record& d = DUMMY1;

  // A. Set-up.
  d.ITYPP = ITYP;
  d.DELZP = std::fabs(static_cast<double>(DELTAZ));
  for (int i = 0; i < ne; ++i) {
    d.SLENDP[i] = slen[i];
    d.WETWDP[i] = wetwt[i];
    for (int k = 0; k < 3; ++k) d.ALPHDP[i][k] = alpha[i][k];
  }

  // B. Touchdown search: the first element whose slack hanging height,
  // counted from the fairlead, exceeds the span.
  double tk[lc::kMaxNodes];
  double tmpz = 0.0;
  int touch = 0;
  for (int ielem = 1; ielem <= ne; ++ielem) {
    for (int i = 1; i <= ielem; ++i) DTKLTN(d.SLENDP, d.WETWDP, i, ne, ielem, tk[i - 1], 0.0);
    tk[ielem] = 0.0;
    tmpz = 0.0;
    for (int i = 1; i <= ielem; ++i) tmpz = tmpz + element_extent(d, i, tk[i - 1], tk[i], tk[i - 1] == tk[i]);
    if (tmpz > d.DELZP) {
      touch = ielem;
      break;
    }
  }

  double looplen = 0.0;
  if (touch > 0) {
    // C. Buoyant elements on the grounded part stand up in vertical folds.
    unsigned buoyant = 0;
    for (int ii = touch + 1; ii <= ne; ++ii) {
      if (wetwt[ii - 1] < 0.0f) buoyant |= 1u << (ii - 1);
    }
    for (int ii = touch + 1; ii <= ne; ++ii) {
      if ((buoyant & (1u << (ii - 1))) == 0) continue;
      const double len = d.SLENDP[ii - 1];
      const bool lastElem = ii == ne;
      // A weightless neighbour leaves the fold undefined (infinite ratios):
      // treated as the degenerate fold below.
      const bool weightlessNeighbour = d.WETWDP[ii - 2] == 0.0 || (!lastElem && d.WETWDP[ii] == 0.0);
      double fldsid = 0.0;
      double ancsid = 0.0;
      double tmpval = 0.0;
      if (!weightlessNeighbour) {
        const double fldrat = -d.WETWDP[ii - 1] / d.WETWDP[ii - 2];
        if (lastElem) {
          tmpval = 2.0 + fldrat;
          if (tmpval != 0.0) fldsid = len * fldrat / tmpval;
        } else {
          const double ancrat = -d.WETWDP[ii - 1] / d.WETWDP[ii];
          tmpval = 2.0 + fldrat + ancrat;
          if (tmpval != 0.0) {
            const double xval = (1.0 + ancrat) * len / tmpval;
            fldsid = xval * fldrat;
            ancsid = (len - xval) * ancrat;
          }
        }
      }
      if (weightlessNeighbour || tmpval == 0.0 || !std::isfinite(fldsid) || !std::isfinite(ancsid)) {
        // Buoyant-loop failure: no solution, zero results.
        ANCDST = 0.0f;
        TOPANG = 0.0f;
        TOPTEN = 0.0f;
        BOTLEN = 0.0f;
        BOTANG = 0.0f;
        VRTFLG = 0;
        buoyant_line_message(edunit);
        return;
      }
      looplen = looplen + fldsid + ancsid + len;
      if ((!lastElem && slen[ii] < ancsid) || slen[ii - 2] < fldsid) buoyant_line_message(edunit);
    }
    d.LSTFRE = touch - 1;
    if (wetwt[touch - 1] == 0.0f) d.NULBOT = tmpz - d.DELZP;
  } else {
    // E. Hanging clear of the seabed.
    d.LSTFRE = ne;
    VRTFLG = static_cast<int>(std::copysign(1.1f, DELTAZ));
  }

  // D. Root solve for the tension at the bottom of element LSTFRE, on the
  // rising branch of the strain laws when one of them turns: every bracket
  // stays below that branch's end, and a span that the line does not reach
  // there is a finding on the coefficients.
  int which = 0;
  const double cap = rising_branch_limit(d, ne, which);
  if (std::isfinite(cap)) {
    double at = std::max(cap, 0.0);
    const double rest = DPDSTER(at);
    if (!(cap > 0.0) || rest > 0.0) past_the_turn(d, which, d.DELZP - rest, edunit);
  }
  double tn1 = 0.0;
  double tn2 = std::min(100.0 * static_cast<double>(tload), cap);
  const float absTotwt = std::fabs(TOTWT);
  double epsx = absTotwt > 0.01f ? 1.0e-15 * absTotwt : 1.0e-15 * tload;
  const int maxitr = 100;
  int ntries = 0;
  double tn = 0.0;
  for (;;) {
    double f = 0.0;
    int ier = 0;
    int iters = 0;
    RTMIDP(tn, f, DPDSTER, tn1, tn2, epsx, maxitr, ier, iters);
    if (ier == 0) break;
    ntries = ntries + 1;
    if (ier == 1) {
      if (ntries >= 20) {
        qio::write_line(edunit, "");
        qio::write_line(edunit, " ++> Iteration overflow in VRTLIN");
        qio::write_line(edunit, "");
        qio::write_line(edunit, " Press <Return> to Continue...");
        qio::write_line(edunit, "");
        lc::fatal_wait_and_stop(edunit);
      }
      epsx = 5.0 * epsx;
      tn1 = 0.5 * tn;
      tn2 = std::min(2.0 * tn, cap);
    } else {
      if (ntries >= 20) {
        qio::write_line(edunit, "  ++> Bounds error in VRTLIN ");
        qio::write_line(edunit, "");
        qio::write_line(edunit, " Press <Return> to Continue...");
        qio::write_line(edunit, "");
        lc::fatal_wait_and_stop(edunit);
      }
      tn2 = std::min(std::ldexp(tn2, ntries), cap);
      tn1 = -ntries * static_cast<double>(tload);
    }
  }

  // F. Results.
  const int last = d.LSTFRE;
  double topwt = tn;
  if (last > 0) DTKLTN(d.SLENDP, d.WETWDP, 1, ne, last, topwt, tn);
  double tmplen = 0.0;
  if (last + 1 <= ne) {
    if (wetwt[last] != 0.0f) {
      tmplen = d.SLENDP[last] - tn / d.WETWDP[last];
    } else {
      tmplen = d.NULBOT;
    }
  }
  double bottmp = 0.0;
  if (last + 2 <= ne) {
    for (int j = last + 2; j <= ne; ++j) bottmp = bottmp + d.SLENDP[j - 1];
    bottmp = bottmp - looplen;
  }
  BOTLEN = static_cast<float>(bottmp + tmplen);
  ANCDST = BOTLEN;
  const float topwtReal = static_cast<float>(topwt);
  TOPTEN = std::fabs(topwtReal);
  if (BOTLEN > 0.0f) {
    TOPANG = std::copysign(kHalfPi, topwtReal);
    BOTANG = 0.0f;
  } else {
    TOPANG = std::copysign(kHalfPi, DELTAZ);
    BOTANG = TOPANG;
  }
}
