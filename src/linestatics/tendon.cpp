// The tendon length solver of the line-type page.
#include "linestatics/tendon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2f", v);
  return s;
}

// Why no length of element 1 hangs the tendon taut from its fairlead to its
// anchor, in the terms of the pages, a line each: the pretension of LINE
// (page 2 item 7), the lower elements' lengths (item 4 of their sheets)
// against the fairlead-anchor depth DZ (from the fairlead's height, the draft
// and the anchor depth), or the submerged weight of a tendon over that depth
// against the pretension TOP.  LOWER is the unstretched length of elements 2
// to NE, LOWER_STRETCHED their length stretched under the pretension,
// LOWER_WEIGHT their submerged weight (force units); W1 the submerged weight
// of element 1 per unit length.
std::vector<std::string> no_length_reason(int line, int ne, double dz, double top, double lower, double lower_stretched,
                                          double lower_weight, double w1) {
  const bool metric = tpcm().NUNTS == 1;
  const std::string force = metric ? " t" : " kips", length = metric ? " m" : " ft";
  const std::string pretension = "the pretension of line " + std::to_string(line) + " (page 2 item 7)";
  if (!(top > 0.0)) return {pretension + " is not positive."};
  if (top - lower_weight >= 0.0 && lower_stretched >= dz) {
    const std::string lower_ones = ne == 2 ? "subline 2 (item 4 of its sheet) reaches "
                                           : "sublines 2 to " + std::to_string(ne) + " (item 4 of their sheets) reach ";
    const std::string anchor = tpcm().ANCDEF == 1 ? "item 17 of the last sheet" : "page 2 item 16";
    return {lower_ones + number(lower_stretched) + length + " stretched,",
            "more than the " + number(dz) + length + " from the fairlead (page 3 item 3, below the",
            "draft of page 2 item 10) down to the anchor (" + anchor + ")."};
  }
  const double weight = lower_weight + w1 * std::max(dz - lower, 0.0);
  if (weight > top) {
    return {pretension + ", " + number(top) + force + ", is less than",
            "the submerged weight of a tendon from the fairlead to the anchor,",
            number(weight) + force + ": it would be slack."};
  }
  return {"the weights and compliance coefficients of its sublines (items 6",
          "and 12 to 14 of their sheets) give none."};
}

// The reason, then the pause.
void say_no_length(int edunit, const std::vector<std::string>& reason) {
  qio::write_line(edunit, "");
  qio::write_line(edunit, " ++> No fairlead subline length was found for this line type:");
  for (const std::string& l : reason) qio::write_line(edunit, "     " + l);
  qio::write_line(edunit, "");
  qio::write_line(edunit, " Press <Return> to Continue...");
  qio::write_line(edunit, "");
  pause_after_failure(edunit);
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

  // The weight of elements 2 down, and their stretched length under the
  // pretension alone (element 1 of no length).
  double lower_weight = 0.0;
  for (int i = 1; i < ne; ++i) lower_weight = lower_weight + d.WETWDP[i] * d.SLENDP[i];
  double none = 0.0;
  const double lower_stretched = dz - DVSTER(none);
  const auto reason = [&] {
    return no_length_reason(line, ne, dz, top, lower, lower_stretched, lower_weight, d.WETWDP[0]);
  };
  double xli = 1.1 * static_cast<double>(dz - lower);
  double xri = 0.0;
  double eps = 1.0e-17 * dz;
  int failures = 0;
  bool narrowed = false;
  for (;;) {
    double x = 0.0;
    double f = 0.0;
    int ier = 0;
    int iters = 0;
    RTMIDP(x, f, DVSTER, xli, xri, eps, 100, ier, iters);
    // A length that leaves the tendon in compression at its anchor hangs no
    // taut tendon.
    const bool compressed = ier == 0 && top - lower_weight - d.WETWDP[0] * x < 0.0;
    if (ier == 0 && !compressed) {
      slen[0] = static_cast<float>(x);
      return;
    }
    if (ier == 2 || compressed) {
      // The stretch integrals take the tension's size, not its sign: past the
      // length at which the tendon's foot goes slack, the residual reads as
      // too short again, and a bracket reaching there may give no sign
      // change, or a root in compression.  It is narrowed once to that
      // length; no taut root then means no length exists.
      const double slack_at = d.WETWDP[0] > 0.0 ? (top - lower_weight) / d.WETWDP[0] : 0.0;
      if (!narrowed && slack_at > 0.0 && slack_at < xli) {
        narrowed = true;
        xli = slack_at;
        xri = 0.0;
        continue;
      }
      return say_no_length(edunit, reason());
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
