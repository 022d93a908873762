// The tendon length solver of the line-type page.
#include "linestatics/tendon.h"

#include <cmath>
#include <string>

#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/vertical_dp.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

Dummy2Record DUMMY2{};

namespace {

// A warning on a cleared screen, then the abort question: true for abort.
bool warn_and_ask(int edunit, std::initializer_list<const char*> lines) {
  CLEAR(edunit);
  qio::write_line(edunit, "");
  for (const char* l : lines) qio::write_line(edunit, l);
  // The answer is the solver's own: the case record keeps its answer word.
  int lback = 0;
  ABORT0(edunit, qio::kKeyboardUnit, lback);
  return lback == -1;
}

void pause_after_failure(int edunit) {
  if (qio::server_mode(edunit)) return;
  char answer = ' ';
  READCP(answer);
}

}  // namespace

double DVSTER(double& SLENP) {
  Dummy2Record& d = DUMMY2;
  const int ne = lcase::NELEM(d.ITYPQ);
  d.SLENDP[0] = SLENP;
  double total = 0.0;
  for (int i = 0; i < ne; ++i) total = total + d.WETWDP[i] * d.SLENDP[i];
  const double bottom = d.TOPTEN - total;
  double tk[lc::kMaxNodes];
  for (int i = 1; i <= ne; ++i) DTKLTN(d.SLENDP, d.WETWDP, i, ne, ne, tk[i - 1], bottom);
  tk[ne] = bottom;
  double stretched = 0.0;
  for (int i = 1; i <= ne; ++i) {
    if (tk[i - 1] != tk[i]) {
      double a = 0.0;
      double b = 0.0;
      SFNCDP(d.ALPHDP[i - 1], tk[i - 1], d.WETWDP[i - 1], a);
      SFNCDP(d.ALPHDP[i - 1], tk[i], d.WETWDP[i - 1], b);
      stretched = stretched + (a - b);
    } else {
      stretched = stretched + d.SLENDP[i - 1] * SFCDP2(d.ALPHDP[i - 1], tk[i - 1]);
    }
  }
  return d.DELTAZ - stretched;
}

void TENDNDP(int ITYP) {
  qio::check_index(ITYP, lc::kMaxTypes, "line type of the tendon length");
  const int ne = lcase::NELEM(ITYP);
  if (ne < 0 || ne > lc::kMaxElems) {
    qio::internal_error("element count " + std::to_string(ne) + " of line type " + std::to_string(ITYP) +
                        " outside 0..25");
  }
  const int edunit = lcase::EDUNIT();
  Dummy2Record& d = DUMMY2;
  // Lengths of elements 2..NELEM, summed in double precision.
  double lowerSum = 0.0;
  for (int i = 1; i < ne; ++i) lowerSum = lowerSum + lcase::SLEN(ITYP)[i];
  const int line = lcase::LINTYP(1, ITYP);
  if (line < 1 || line > lc::kMaxLines) {
    // No line numbered for this type: no fairlead height and no pretension.
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> No line number is given for this line type; nothing computed");
    qio::write_line(edunit, "");
    qio::write_line(edunit, " Press <Return> to Continue...");
    qio::write_line(edunit, "");
    pause_after_failure(edunit);
    return;
  }
  const float dz = std::fabs(lcase::ANCHGT(ITYP) - lcase::TDRAFT() + lcase::RFLD(3, line));
  const float top = lcase::HTENS(line);
  d.ITYPQ = ITYP;
  d.DELTAZ = dz;
  d.TOPTEN = top;
  float* slen = lcase::SLEN(ITYP);
  const float* wetwt = lcase::WETWT(ITYP);
  const float(*alpha)[3] = lcase::ALPHA(ITYP);

  if (lcase::LODTYP() != 2 &&
      warn_and_ask(edunit, {" ++> WARNING: Pretension specification must be determined by ",
                            "     fairlead tension for the exercise of this help option..."})) {
    return;
  }
  if (!(top > 0.0f) &&
      warn_and_ask(edunit, {" ++> WARNING: The specified pretension for this line type is not positive"})) {
    return;
  }
  float lower = 0.0f;
  bool rigid = true;
  for (int i = 0; i < ne; ++i) {
    d.SLENDP[i] = slen[i];
    d.WETWDP[i] = wetwt[i];
    for (int k = 0; k < 3; ++k) {
      d.ALPHDP[i][k] = alpha[i][k];
      if (alpha[i][k] != 0.0f) rigid = false;
    }
    if (i > 0) lower = lower + slen[i];
  }
  if (rigid) {
    if (warn_and_ask(edunit, {" ++> WARNING: This line type is totally inelastic..."})) return;
    slen[0] = static_cast<float>(dz - lowerSum);
    return;
  }

  double xli = 1.1 * static_cast<double>(dz - lower);
  double xri = 0.0;
  double eps = 1.0e-17 * dz;
  int failures = 0;
  for (;;) {
    double x = 0.0;
    double f = 0.0;
    int ier = 0;
    int iters = 0;
    RTMIDP(x, f, DVSTER, xli, xri, eps, 100, ier, iters);
    if (ier == 0) {
      slen[0] = static_cast<float>(x);
      return;
    }
    if (ier == 2) {
      qio::write_line(edunit, "  ++> Bounds error in TENDON ");
      qio::write_line(edunit, "");
      qio::write_line(edunit, " Press <Return> to Continue...");
      qio::write_line(edunit, "");
      pause_after_failure(edunit);
      return;
    }
    failures = failures + 1;
    if (failures >= 20) {
      qio::write_line(edunit, "");
      qio::write_line(edunit, " ++> Iteration overflow in TENDON");
      qio::write_line(edunit, "");
      qio::write_line(edunit, " Press <Return> to Continue...");
      qio::write_line(edunit, "");
      pause_after_failure(edunit);
      return;
    }
    eps = 5.0 * eps;
    xri = 0.5 * x;
    xli = 2.0 * x;
  }
}
