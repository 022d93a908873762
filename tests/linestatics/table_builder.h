// Test support: small synthetic line tables with closed-form contents, filled
// by hand into LINCOM so that lookups and reactions have known answers.
//
// Line type t, layer k (offset z_k = (k - MIDLYR) DLAYER), row i:
//   horizontal load  H_i = (i - 1) dH                    (HLOD)
//   separation       X0 - c z_k + H_i / K                (linear spring)
//   fairlead tension T0 + H_i + g z_k                    (bilinear)
//   fairlead angle   a0 - a1 H_i                         (radians)
//   grounded length  max(0, B0 - H_i / b)                (lifts off at H = b B0)
//   anchor angle     0 while grounded, then (H_i - b B0) / 1000
#pragma once
#include <algorithm>

#include "linestatics/line_tables.h"
#include "linestatics/splines.h"

namespace tt {

struct Spring {
  int ntab = 20;
  float dH = 10.0f;
  float K = 5.0f;      // horizontal load per unit separation
  float X0 = 300.0f;   // separation at zero load, nominal layer
  float c = 0.5f;      // separation change per unit fairlead rise
  float T0 = 40.0f;
  float g = 2.0f;      // tension change per unit fairlead rise
  float a0 = 1.2f;
  float a1 = 0.004f;
  float B0 = 100.0f;
  float b = 1.0f;
  int nlayer = 1;
  int midlyr = 1;
  float dlayer = 0.0f;

  float H(int i) const { return static_cast<float>(i - 1) * dH; }
  float z(int k) const { return static_cast<float>(k - midlyr) * dlayer; }
  float sep(int i, int k) const { return X0 - c * z(k) + H(i) / K; }
  float ten(int i, int k) const { return T0 + H(i) + g * z(k); }
  float ang(int i) const { return a0 - a1 * H(i); }
  float blen(int i) const { return std::max(0.0f, B0 - H(i) / b); }
  float bang(int i) const { return H(i) > b * B0 ? (H(i) - b * B0) / 1000.0f : 0.0f; }
};

// Fills line type t of LINCOM (and HLOD, ZDIST_ARR, the spline derivatives).
inline void fill(int t, const Spring& s) {
  LincomRecord& L = LINCOM;
  for (int i = 1; i <= s.ntab; ++i) L.HLOD[i - 1] = s.H(i);
  for (int k = 1; k <= 29; ++k) L.ZDIST_ARR[k - 1] = static_cast<float>(k);
  for (int k = 1; k <= s.nlayer; ++k) {
    for (int i = 1; i <= s.ntab; ++i) {
      L.SEPVES[t - 1][k - 1][i - 1] = s.sep(i, k);
      L.TOPTEN[t - 1][k - 1][i - 1] = s.ten(i, k);
      L.TOPANG[t - 1][k - 1][i - 1] = s.ang(i);
      L.BOTLEN[t - 1][k - 1][i - 1] = s.blen(i);
      L.BOTANG[t - 1][k - 1][i - 1] = s.bang(i);
    }
  }
  if (s.nlayer > 1) {
    splie2(L.HLOD, L.ZDIST_ARR, &L.TOPTEN[t - 1][0][0], s.ntab, s.nlayer, &L.TT_SPLINE_DERIV[t - 1][0][0]);
  }
  L.MIDLYR = s.midlyr;
  L.DLAYER = s.dlayer;
}

}  // namespace tt
