/*
 * Reduces the LF excursion envelope and WF sigma of one vessel motion to sigmas, LF extremes and
 * net extremes. GETMOTNDAT estimates the LF sigma from the envelope widths, then finds the net
 * extremes either through GETWFCOR for rule 6 or from a single envelope level for other rules. The
 * LF extremes are taken last, at the storm level whatever the rule. All results leave through
 * reference arguments, and no state is kept between calls.
 */
#include "export/spreadsheet/motion_extremes.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes the motion and level counted from 1 and swaps them into storage order: motion 2 at level 3
// is t[2][1].
float at(const EnvelopeTable& t, int m, int k) { return t[k - 1][m - 1]; }

// The larger and smaller of a pair, or of the four turnaround values.
void pair_extremes(float a, float b, float& hi, float& lo) {
  hi = std::max(a, b);
  lo = std::min(a, b);
}

}  // namespace

void GETWFCOR(int ALGSEL, const EnvelopeTable& GXMAX, const EnvelopeTable& GXMIN, const EnvelopeTable& GYMAX,
              const EnvelopeTable& GYMIN, int II, float WXGRMS, float GAUSFK, float& GMAX, float& GMIN) {
  const EnvelopeTable* tables[4] = {&GXMAX, &GXMIN, &GYMAX, &GYMIN};
  float fmax[4], fmin[4];
  for (int i = 0; i < 4; ++i) {
    const float storm = at(*tables[i], II, 3), two = at(*tables[i], II, 2);
    const float up_storm = storm + 2.0f * WXGRMS, up_two = two + GAUSFK * WXGRMS;
    const float dn_storm = storm - 2.0f * WXGRMS, dn_two = two - GAUSFK * WXGRMS;
    // Either level may govern, and not the same one on both sides. With storm 10, two 8, WXGRMS 1
    // and GAUSFK 3.7, the upper value is 12 from the storm level and the lower 4.3 from the
    // two-sigma level.
    fmax[i] = std::max(up_storm, up_two);
    fmin[i] = std::min(dn_storm, dn_two);
  }
  GMAX = *std::max_element(fmax, fmax + 4);
  GMIN = *std::min_element(fmin, fmin + 4);
}

void GETMOTNDAT(int II, int ALGPKID, int ALGSEL, float GAUSFK, float WFPKFC, const EnvelopeTable& GXMAXQ,
                const EnvelopeTable& GXMINQ, const EnvelopeTable& GYMAXQ, const EnvelopeTable& GYMINQ,
                const EnvelopeTable& GRMAX, const EnvelopeTable& GRMIN, const EnvelopeTable& GPMAX,
                const EnvelopeTable& GPMIN, float WFSIGMA, const float (&YAWMAXQ)[3], const float (&YAWMINQ)[3],
                const float (&BXMAX)[3], const float (&BYMAX)[3], const float (&BXMIN)[3], const float (&BYMIN)[3],
                float& GSIGLF, float& GSIGHF, float& GMAXLF, float& GMINLF, float& GMAXT, float& GMINT, bool LSPM) {
  // 1. LF standard deviation from the one- and two-sigma envelope widths.
  float s1 = 0.0f, s2 = 0.0f;
  // A one-sigma envelope is two sigmas wide and a two-sigma envelope four, hence the factors 0.5
  // and 0.25. Widths of 4.4 and 8 give 2.2 and 2.0, averaged to 2.1.
  if (II == 3) {
    s1 = 0.5f * std::fabs(YAWMAXQ[0] - YAWMINQ[0]);
    s2 = 0.25f * std::fabs(YAWMAXQ[1] - YAWMINQ[1]);
  } else {
    auto width = [&](int k) {
      return std::max(std::fabs(at(GYMAXQ, II, k) - at(GYMINQ, II, k)), std::fabs(at(GXMAXQ, II, k) - at(GXMINQ, II, k)));
    };
    s1 = 0.5f * width(1);
    s2 = 0.25f * width(2);
  }
  GSIGLF = 0.5f * (s1 + s2);
  // 2.
  GSIGHF = WFSIGMA;

  // LF maximum and minimum at level k by the selection table.
  auto select = [&](int k, float& hi, float& lo) {
    if (II == 3) {
      pair_extremes(YAWMAXQ[k - 1], YAWMINQ[k - 1], hi, lo);
    } else if (LSPM && II == 1) {
      pair_extremes(BXMAX[k - 1], BXMIN[k - 1], hi, lo);
    } else if (LSPM && II == 2) {
      pair_extremes(BYMAX[k - 1], BYMIN[k - 1], hi, lo);
    } else if (LSPM && II == 4) {
      hi = lo = 0.0f;
    } else {
      const float v[4] = {at(GXMAXQ, II, k), at(GXMINQ, II, k), at(GYMAXQ, II, k), at(GYMINQ, II, k)};
      hi = *std::max_element(v, v + 4);
      lo = *std::min_element(v, v + 4);
    }
  };

  // 3. Net extremes.
  if (ALGSEL == 6) {
    GETWFCOR(ALGSEL, GXMAXQ, GXMINQ, GYMAXQ, GYMINQ, II, WFSIGMA, GAUSFK, GMAXT, GMINT);
  } else {
    // ALGPKID must be 1 to 3, the levels the tables hold. When it is not 3, the net extremes rest
    // on a different level from the LF extremes reported below.
    float hi = 0.0f, lo = 0.0f;
    select(ALGPKID, hi, lo);
    GMAXT = hi + WFPKFC * WFSIGMA;
    GMINT = lo - WFPKFC * WFSIGMA;
  }
  // 4. LF extremes at the storm level.
  select(3, GMAXLF, GMINLF);
}
