/*
 * Holds the constants of the built-in line kinds and turns them into weight, strength and stretch
 * for a given diameter. Kind and medium numbers count from 1 and index the tables directly, so
 * they have to be in range before a call. The compliance estimate builds on the breaking strength,
 * and the tables do not change at run time, so calls need no order.
 */
#include "pages/mooring/line_catalogue.h"

#include <cmath>

#include "vexnal/constants.h"

namespace {

// The filler slots keep kind k at index k - 1. The last four are zero, and a submerged weight or
// compliance made from them would divide by zero.
constexpr LineKind kKinds[20] = {
    {10.0f, 7.82f, 107.8f, 2.0f, {0.00948f, 0.0f, 0.0f}},
    {9.5f, 7.82f, 101.3f, 2.0f, {0.00695f, 0.0f, 0.0f}},
    {8.67f, 7.82f, 101.3f, 2.0f, {0.007548f, 0.0f, 0.0f}},
    {10.0f, 7.82f, 107.8f, 2.0f, {0.0f, 0.0f, 0.0f}},
    {10.0f, 7.82f, 107.8f, 2.0f, {0.0f, 0.0f, 0.0f}},  // 5: copy of 4, not offered
    {1.856f, 6.03f, 91.9f, 2.0f, {0.013f, 0.0f, 0.0f}},
    {2.16f, 7.93f, 123.1f, 1.981f, {0.008868f, 0.0f, 0.0f}},
    {2.16f, 7.93f, 174.0f, 1.77f, {0.009524f, 0.0f, 0.0f}},
    {1.856f, 6.03f, 91.9f, 2.0f, {0.013f, 0.0f, 0.0f}},  // 9: copy of 6, not offered
    {1.856f, 6.03f, 91.9f, 2.0f, {0.013f, 0.0f, 0.0f}},  // 10: copy of 6, not offered
    {0.26f, 1.42f, 60.0f, 2.0f, {0.0223f, 0.0f, 0.0f}},
    {0.29f, 1.14f, 38.38f, 1.791f, {0.811f, -0.584f, 0.154f}},
    {0.316f, 1.24f, 42.18f, 1.792f, {0.509f, -0.308f, 0.083f}},
    {0.306f, 1.38f, 33.09f, 1.861f, {0.676f, -0.42f, 0.112f}},
    {0.172f, 0.9f, 17.62f, 1.821f, {0.509f, -0.296f, 0.076f}},
    {0.34f, 1.42f, 52.12f, 1.717f, {0.313f, -0.176f, 0.043f}},
    {}, {}, {}, {},
};

constexpr std::string_view kLabels[20] = {
    "  1) Stud-link chain (generic O.R.Q.; 1975)",
    "  2) Stud-link chain (Ramnas  O.R.Q.; 1994)",
    "  3) Studless Grade RQ4 Chain",
    "  4) Inextensible stud-link chain",
    "",
    "  6) I.W.R.C. wire rope (O.R.Q.)",
    "  7) Brydon spiral strand wire rope (unsheathed)",
    "  8) Brydon spiral strand wire rope (unsheathed; remodeled 1995)",
    "",
    "",
    " 11) Kevlar stranded rope (Samson)",
    " 12) Braided nylon rope (Samson \"two-in-one\")",
    " 13) Samson Nystron rope",
    " 14) Vermeire 100% polyester braided rope",
    " 15) Vermeire \"Monogrip\" 100% polypropylene rope",
    " 16) Vermeire manilla rope",
    "", "", "", "",
};

constexpr float kWcoeff[3] = {0.0f, 1.0f, 1.025f};

}  // namespace

const LineKind& line_kind(int k) { return kKinds[k - 1]; }

// Has to agree with kLabels, where 5, 9, 10 and 17 to 20 are empty.
bool line_kind_offered(int k) { return (k >= 1 && k <= 16) && k != 5 && k != 9 && k != 10; }

std::string_view line_kind_label(int k) { return kLabels[k - 1]; }

float medium_gravity(int m) { return kWcoeff[m - 1]; }

float estimate_submerged_weight(int k, int m, float OD, int NUNTS) {
  const LineKind& c = line_kind(k);
  // The fraction is the weight left after buoyancy; in air the medium's gravity is 0 and the
  // fraction 1. Kind 1 at 3 inches in seawater: (7.82 - 1.025) / 7.82 = 0.869, times 0.001 * 10 *
  // 9 gives 0.078 kips/ft.
  float w = ((c.SPG - medium_gravity(m)) / c.SPG) * 0.001f * c.WIA * OD * OD;
  // From kips/ft per square inch to metric tons/m per square millimetre: 1.488 / 645.16 = 0.00231.
  if (NUNTS == 1) w = w * 0.00231f;
  return w;
}

float estimate_dry_weight(int k, float OD, int NUNTS) {
  float w = line_kind(k).WIA * 0.001f * OD * OD;
  if (NUNTS == 1) w = w * 0.00231f;
  return w;
}

float estimate_breaking_strength(int k, float OD, int NUNTS, float& TBKIPS) {
  const LineKind& c = line_kind(k);
  // The power law needs inches, so 76.2 mm becomes 3; kind 1 then gives 107.8 * 3**2 = 970.2 kips.
  const float d = NUNTS == 1 ? OD / 25.4f : OD;
  TBKIPS = c.BC1 * std::pow(d, c.BC2);
  return NUNTS == 1 ? TBKIPS / kKipsPerTonneCoarse : TBKIPS;
}

float estimate_compliance(int k, float OD, int NUNTS, float ALPHA[3]) {
  float tb = 0.0f;
  const float w = estimate_breaking_strength(k, OD, NUNTS, tb);
  const LineKind& c = line_kind(k);
  // The stored coefficients go with T/Tb; dividing by powers of tb makes them coefficients of T in
  // kips, such as 0.00948 / 970.2 = 9.77e-6 for kind 1 at 3 inches.
  ALPHA[0] = c.ELAS[0] / tb;
  ALPHA[1] = c.ELAS[1] / (tb * tb);
  ALPHA[2] = c.ELAS[2] / (tb * tb * tb);
  if (NUNTS == 1) {
    ALPHA[0] = ALPHA[0] * kKipsPerTonneCoarse;
    // The square of 2.204 kips per metric ton, and below it the cube, matching the powers of T
    // these coefficients go with.
    ALPHA[1] = ALPHA[1] * 4.858f;
    ALPHA[2] = ALPHA[2] * 10.706f;
  }
  return w;
}
