// Test support of the line statics: a console fixture with clean line tables,
// line types defined from closed-form segments, one solve by the calling
// protocol, and tolerances derived from the solver's own settings.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "closed_form.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace lt {

// The catenary search's settings: root tolerance on the fairlead tangent
// (relative above 1) and residual tolerance on the height.
inline constexpr double kTanTol = 1.0e-5;
inline constexpr double kHeightTol = 0.01;

struct Solved {
  double ptop = 0;
  double botln = 0;
  double span = 0;
  std::vector<double> tan;
  std::vector<double> sec;
};

class LineTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_line_tables();
    reset_case_record();
    for (int t = 1; t <= 4; ++t) {
      lcase::NELEM(t) = 0;
      lcase::ANCTYP(t) = 1;
      lcase::STRESS_STRAIN_FILE(t) = 0;
      lcase::NLINE(t) = 1;
      for (int e = 0; e < 25; ++e) {
        lcase::SLEN(t)[e] = 0;
        lcase::WETWT(t)[e] = 0;
        lcase::DRYWT(t)[e] = 0;
        for (int k = 0; k < 3; ++k) lcase::ALPHA(t)[e][k] = 0;
      }
    }
    lcase::NTYP() = 1;
    lcase::NUMTAB() = 90;
    lcase::TLOAD() = 100;
    lcase::WLFLAG() = 0;
    lcase::PULLDN() = 0;
    lcase::AWP() = 0;
    lcase::DWATR() = 0;
    lcase::NBUG() = 0;
    lcase::EDUNIT() = 6;
    lcase::LBACK() = 0;
  }

  // Line type ityp from segments listed fairlead first.
  static void define(int ityp, const std::vector<truth::Segment>& line, int anctyp = 1) {
    lcase::NELEM(ityp) = static_cast<int>(line.size());
    lcase::ANCTYP(ityp) = anctyp;
    for (std::size_t i = 0; i < line.size(); ++i) {
      lcase::SLEN(ityp)[i] = static_cast<float>(line[i].L);
      lcase::WETWT(ityp)[i] = static_cast<float>(line[i].w);
      lcase::ALPHA(ityp)[i][0] = static_cast<float>(truth::compliance(line[i]));
      lcase::ALPHA(ityp)[i][1] = 0;
      lcase::ALPHA(ityp)[i][2] = 0;
    }
  }

  // Pull-down on: four lines of type 1 with a top tension of 5 (row 1 of the
  // middle layer 1) on a waterplane of 2000 in water of density 1025.
  static void pull_down() {
    lcase::PULLDN() = 1;
    lcase::NLINE(1) = 4;
    lcase::AWP() = 2000;
    lcase::DWATR() = 1025;
    LINCOM.MIDLYR = 1;
    LINCOM.TOPTEN[0][0][0] = 5.0f;
  }

  // One solve by the calling protocol.
  static Solved solve(int ityp, double H, double deltaz, float t1 = 0.1f, float t2 = 2.0f) {
    LincomRecord& L = LINCOM;
    L.ITYP = ityp;
    L.DELTAZ = static_cast<float>(deltaz);
    L.DPHLD = H;
    const int ne = lcase::NELEM(ityp);
    SCLWLD(L.SCLWT, lcase::WETWT(ityp), H, ne);
    BETALD(lcase::ALPHA(ityp), L.BETA, H, ne);
    ITER8P(t1, t2);
    Solved s;
    s.ptop = L.TMPTAN[0];
    s.botln = L.BOTLN;
    s.span = XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, ne, ne, lcase::ANCTYP(ityp), lcase::SLEN(ityp), L.DSLOPE);
    s.tan.assign(L.TMPTAN, L.TMPTAN + ne + 1);
    s.sec.assign(L.SECARR, L.SECARR + ne + 1);
    return s;
  }
};

// Tolerance of a result q of a solve, from the search's tolerances: the
// solved line is an exact catenary whose height is off by at most the
// residual tolerance plus the height change of one tangent tolerance.  The
// family f(theta) of exact profiles through the true one (theta0) gives the
// sensitivities; q picks the quantity.
inline double tolerance(const std::function<truth::Profile(double)>& f, double theta0, double dtheta,
                        const std::function<double(const truth::Profile&)>& q) {
  const truth::Profile a = f(theta0 - dtheta);
  const truth::Profile b = f(theta0 + dtheta);
  const double dz = b.height - a.height;
  const double dp = b.tan[0] - a.tan[0];
  const double dq = q(b) - q(a);
  const double p = f(theta0).tan[0];
  const double dzTol = kHeightTol + std::fabs(dz / dp) * kTanTol * std::fmax(1.0, std::fabs(p));
  // Twice the propagated bound, plus the rounding of the 4-byte root.
  return 2.0 * std::fabs(dq / dz) * dzTol + 1.0e-6 * std::fabs(q(f(theta0))) + 1.0e-9;
}

}  // namespace lt
