// Test support of the equilibrium and stiffness routines: a case with line
// type 1 written straight into LINCOM from closed-form rows, identical in
// every vertical layer unless a layer rule is given, and a spread of lines.
//
// Default spread: four lines at 0, 90, 180, 270 degrees, fairleads at radius
// a on the height VKG, anchors at separation s0 straight out, each line a
// linear horizontal spring H(s) = H0 + k (s - s0) with a zero top angle (the
// line force is horizontal).
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "session/case_record.h"
#include "support/console_fixture.h"

namespace mt {

inline constexpr double kPi = 3.14159265358979323846;
// Identity rotations (column-major 3x3 and 2x2).
inline constexpr std::array<float, 9> kI3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr std::array<float, 4> kI2 = {1, 0, 0, 1};

// One table row: horizontal load, separation, fairlead tension, top angle.
struct Row {
  double H, s, T, ang;
};

class MooringTest : public qtest::ConsoleTest {
 protected:
  // Spring constants of the default spread.
  double k = 10, H0 = 50, s0 = 500, a = 40;
  float vkg = 30.0f;
  int nlayer = 3, midlyr = 2;
  float dlayer = 50.0f;

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_line_tables();
    reset_case_record();
    reset_equilibrium();
    reset_imposed_load_state();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.VKG() = vkg;
    t.DEPTH = 1000.0f;
    t.DRAFT() = 20.0f;
  }

  // Line type 1 from rows i = 1..n (row(i) for every layer; layer_angle, when
  // given, replaces the top angle by a function of the layer's height offset,
  // and the fairlead tension of a loaded row by H sec(angle), as every row of
  // a built table holds).
  void table(int n, const std::function<Row(int)>& row,
             const std::function<double(int, double)>& layer_angle = nullptr) {
    LincomRecord& L = LINCOM;
    TPCM& t = tpcm();
    t.NUMTAB() = n;
    t.NLAYER = nlayer;
    t.ZSPAN = static_cast<float>(nlayer - 1) * dlayer;
    L.MIDLYR = midlyr;
    L.DLAYER = dlayer;
    for (int k2 = 1; k2 <= 29; ++k2) L.ZDIST_ARR[k2 - 1] = static_cast<float>(k2);
    for (int i = 1; i <= n; ++i) {
      const Row r = row(i);
      L.HLOD[i - 1] = static_cast<float>(r.H);
      for (int ly = 1; ly <= nlayer; ++ly) {
        const double z = (ly - midlyr) * static_cast<double>(dlayer);
        L.SEPVES[0][ly - 1][i - 1] = static_cast<float>(r.s);
        const double ang = layer_angle ? layer_angle(i, z) : r.ang;
        L.TOPTEN[0][ly - 1][i - 1] = static_cast<float>(layer_angle && r.H > 0 ? r.H / std::cos(ang) : r.T);
        L.TOPANG[0][ly - 1][i - 1] = static_cast<float>(ang);
      }
    }
    if (nlayer > 1) splie2(L.HLOD, L.ZDIST_ARR, &L.TOPTEN[0][0][0], n, nlayer, &L.TT_SPLINE_DERIV[0][0][0]);
  }

  // The linear spring: rows H = 10 (i - 1), s = s0 + (H - H0)/k, T = H.
  void spring_table() {
    table(20, [&](int i) {
      const double H = 10.0 * (i - 1);
      return Row{H, s0 + (H - H0) / k, H, 0.0};
    });
  }

  // Line l (1-based): fairlead (x, y, VKG + dz), anchor at separation s in
  // direction dep degrees.
  void line(int l, double x, double y, double dep, double s, double dz = 0.0) {
    TPCM& t = tpcm();
    LincomRecord& L = LINCOM;
    t.RFLD[l - 1][0] = static_cast<float>(x);
    t.RFLD[l - 1][1] = static_cast<float>(y);
    t.RFLD[l - 1][2] = static_cast<float>(vkg + dz);
    t.ANGDEP[l - 1] = static_cast<float>(dep);
    L.RANC[l - 1] = static_cast<float>(s);
    L.LINEID[l - 1] = 1;
    t.NLIN = std::max(t.NLIN, l);
  }

  // The four-line spread of the header.
  void spread() {
    spring_table();
    for (int l = 1; l <= 4; ++l) {
      const double th = (l - 1) * 90.0;
      line(l, a * std::cos(th * kPi / 180.0), a * std::sin(th * kPi / 180.0), th, s0);
    }
  }

  double H(double s) const { return H0 + k * (s - s0); }
};

}  // namespace mt
