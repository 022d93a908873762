// The frequency and heading curves of the built-in wave-drift models.
#include "envloads/drift_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "envloads/run_context.h"
#include "sysutl/bigendian.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

namespace {


// Head-on curve above the long-wave range, capped.
float head_on_short(float x) { return std::min(1.0f + 1.03f / std::pow(x, 11.4f), 1.67f); }

// Entries pair by index with DFCXARR, and WAMIT_DFCX passes the count 30 by hand, so change all
// three together. The last two coefficients are equal, which holds the curve level beyond 1.83289.
const float XARRAY[30] = {0.0f,     0.39102f, 0.40673f, 0.42244f, 0.43815f, 0.45735f, 0.47655f, 0.49924f,
                          0.52194f, 0.54812f, 0.5778f,  0.60922f, 0.64588f, 0.68603f, 0.73141f, 0.75585f,
                          0.78378f, 0.80124f, 0.81171f, 0.82393f, 0.84313f, 0.87804f, 0.9147f,  0.99674f,
                          1.09624f, 1.21844f, 1.3703f,  1.56756f, 1.83289f, 1745.6115f};
const float DFCXARR[30] = {0.0f,     0.00022f, 0.00025f, 0.00029f, 0.00033f, 0.00038f, 0.00044f, 0.00052f,
                           0.00063f, 0.00095f, 0.00233f, 0.00794f, 0.02806f, 0.08972f, 0.24278f, 0.36944f,
                           0.525f,   0.625f,   0.69444f, 0.76111f, 0.86111f, 1.01944f, 1.20556f, 1.46944f,
                           1.56667f, 0.93333f, 0.98056f, 0.83611f, 0.78056f, 0.78056f};

}  // namespace

float WAMIT_DFCX(float X) {
  int ier = 0, mn = 1;
  BSRCH(XARRAY, X, ier, mn, 30);
  float y = 0.0f;
  INTERP(XARRAY, DFCXARR, X, y, mn);
  return y;
}

float DRFTCA(int LCOMP, float X, float FRQFAC, int DRFTYP, float RELMRAT) {
  if (LCOMP == 1 || LCOMP == 3) {
    if (DRFTYP == 6) {
      const float a = LCOMP == 1 ? FRQFAC : 0.842f * FRQFAC;
      const float x = std::fabs(X * a);
      return x < 1.0f ? std::min(WAMIT_DFCX(x), 1.67f) : head_on_short(x);
    }
    const float x = std::fabs(X);
    // The power law reaches the 1.67 cap at x of about 0.93, and the short-wave curve leaves it at
    // about 1.04 to fall towards 1.
    return x < 1.0f ? std::min(2.275f * std::pow(x, 4.105f), 1.67f) : head_on_short(x);
  }
  // Beam-on: squared reflection coefficient of a fixed surface-piercing barrier.
  float y = X * X;
  if (y >= 16.0f) return 1.0f;
  if (DRFTYP == 6) y = y * 0.75f * FRQFAC;
  // Long-wave limit: nothing is reflected (the Bessel quotient is 0/0 at 0).
  if (!(y > 0.0f)) return 0.0f;
  float bi = 0.0f, bk = 0.0f;
  int ier = 0;
  BESI(y, 1, bi, ier);
  BESK(y, 1, bk, ier);
  const float pi_i = kPi * bi;
  // For example, y = 1 gives pi I1 = 1.776 and K1 = 0.602, so r = 3.153 / 3.515 = 0.897.
  float r = (pi_i * pi_i) / (pi_i * pi_i + bk * bk);
  // y is the scaled value here: with FRQFAC = 1, RELMRAT applies below |X| = 0.946.
  if (DRFTYP == 6 && y < 0.67139286f) r *= RELMRAT;
  return r;
}

float SEMDFT(int LCOMP, float X, float XSHDOW, float YSHDOW) {
  const float f = LCOMP == 1 ? XSHDOW : (LCOMP == 2 ? YSHDOW : 0.0f);
  // At X = 0 the tanh is -0.99627, so the curve starts from 0; for large |X| it levels off at
  // 0.998 f. The cut in the return removes a negative value left by rounding.
  const float r = f * (std::tanh(kPiCoarse * (3.0f * std::fabs(X) - 1.0f)) + 0.99627f) * 0.5001f;
  return r < 0.0f ? 0.0f : r;
}

float ANGFC(int LCOMP, float WAVANG, float BOWANG, float BLRAT0, float COTBOW) {
  const float s1 = std::sin(BOWANG + WAVANG);
  const float s2 = std::sin(BOWANG - WAVANG);
  switch (LCOMP) {
    // The product s|s| squares each sine but keeps its sign. Head waves (WAVANG 0) on a BOWANG of
    // 30 degrees give s1 = s2 = 0.5 and a factor of -0.25.
    case 1: return -(s1 * std::fabs(s1) + s2 * std::fabs(s2)) / 2.0f;
    case 2: return -(s1 * std::fabs(s1) - s2 * std::fabs(s2)) * BLRAT0 * 0.5f * COTBOW;
    // The difference of squares equals sin(2 BOWANG) sin(2 WAVANG), so yaw vanishes in head, beam
    // and following waves.
    case 3: return -(s1 * s1 - s2 * s2) / 2.0f;
    default: return 0.0f;
  }
}

float S2LTPI(float THETA) {
  const float r = REDRAD(THETA);
  if (r > 0.0f && r < kPi) {
    const float s = std::sin(THETA);
    return s * s;
  }
  return 0.0f;
}

float S2GTPI(float THETA) {
  const float r = REDRAD(THETA);
  if (r > kPi && r < kTwoPi) {
    const float s = std::sin(THETA);
    return s * s;
  }
  return 0.0f;
}

float FILTA(float WAVANG, float ANGFBX, float ANGFSX, const float ANG[8], int SWPEND) {
  // The bow part counts alone up to ANG[0], the stern part alone from ANG[3] to ANG[4], and both
  // from ANG[1] to ANG[2]. With SWPEND 1 both also count from ANG[0] to ANG[1] and the stern alone
  // from ANG[2] to ANG[3]; with 0 it is the bow alone, then both. The sectors beyond pi mirror
  // these.
  const float t = REDRAD(WAVANG);
  const bool swp = SWPEND == 1;
  float b = ANGFBX, s = ANGFSX;
  if (t <= ANG[0]) {
    s = 0.0f;
  } else if (t <= ANG[1]) {
    if (!swp) s = 0.0f;
  } else if (t <= ANG[2]) {
  } else if (t <= ANG[3]) {
    if (swp) b = 0.0f;
  } else if (t <= ANG[4]) {
    b = 0.0f;
  } else if (t <= ANG[5]) {
    if (swp) b = 0.0f;
  } else if (t <= ANG[6]) {
  } else if (t <= ANG[7]) {
    if (!swp) s = 0.0f;
  } else {
    s = 0.0f;
  }
  return (b + s) / 2.0f;
}

float ANGFC2(int LCOMP, float WAVANG, float BOWANG, float STRNAN, float BOWARM, float STRNRM, float BLRAT0,
             float COTBOW, float COTSTN) {
  const int swpend = BOWANG > STRNAN ? 1 : 0;
  const float big = swpend == 1 ? BOWANG : STRNAN;
  const float small = swpend == 1 ? STRNAN : BOWANG;
  const float s2pbow = S2LTPI(WAVANG + BOWANG);
  const float s2mbow = S2GTPI(WAVANG - BOWANG);
  const float s2psrn = S2LTPI(WAVANG - STRNAN);
  const float s2msrn = S2GTPI(WAVANG + STRNAN);
  // FILTA tests these bounds in turn, so they must ascend, which holds while both angles lie
  // between 0 and pi/2. Angles of 30 and 45 degrees give 30, 45, 135, 150, 210, 225, 315 and 330.
  const float ang[8] = {small, big, kPi - big, kPi - small, kPi + small, kPi + big, kTwoPi - big, kTwoPi - small};
  switch (LCOMP) {
    // In head waves both bow terms are sin^2 BOWANG and the stern part is dropped: 30 degrees
    // gives -(0.25 + 0.25) / 2 = -0.25, as in ANGFC.
    case 1: return FILTA(WAVANG, -(s2mbow + s2pbow), s2msrn + s2psrn, ang, swpend);
    case 2:
      return FILTA(WAVANG, (s2mbow - s2pbow) * BLRAT0 * COTBOW, (s2msrn - s2psrn) * BLRAT0 * COTSTN, ang, swpend);
    case 3:
      return BLRAT0 * FILTA(WAVANG, (s2mbow - s2pbow) * (BOWARM * COTBOW - BLRAT0 / 4.0f),
                            -(s2msrn - s2psrn) * (STRNRM * COTSTN - BLRAT0 / 4.0f), ang, swpend);
    default: return 0.0f;
  }
}

int HN2P(HankelSeries& S, float& HNP2, float& HNP1P2, float X, int N) {
  if (N == 0) {
    if (X <= 0.0f) return 99;
    float j0 = 0.0f, j1 = 0.0f, j2 = 0.0f, y0 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    int e[6] = {};
    BESJ(X, 0, j0, 2.0e-5f, e[0]);
    BESJ(X, 1, j1, 2.0e-5f, e[1]);
    BESJ(X, 2, j2, 2.0e-5f, e[2]);
    BESY(X, 0, y0, e[3]);
    BESY(X, 1, y1, e[4]);
    BESY(X, 2, y2, e[5]);
    const float j0p = -j1, y0p = -y1;
    // J1' = J0 - J1/X is the N = 0 case of the recurrence that the later orders use below.
    const float j1p = j0 - j1 / X, y1p = y0 - y1 / X;
    HNP2 = j0p * j0p + y0p * y0p;
    HNP1P2 = j1p * j1p + y1p * y1p;
    S.BJ0 = j0;
    S.BJ1 = j1;
    S.BY0 = y0;
    S.BY1 = y1;
    return e[0] + e[1] + e[2] + e[3] + e[4] + e[5];
  }
  // Order N+1 of the previous call becomes order N, which must happen before the Bessel calls
  // overwrite BJ1 and BY1. The caller has to raise N by one each time, keep X fixed and pass back
  // the same HNP1P2.
  HNP2 = HNP1P2;
  S.BJ0 = S.BJ1;
  S.BY0 = S.BY1;
  if (X <= 0.0f) return 99;
  int ej = 0, ey = 0;
  BESJ(X, N + 1, S.BJ1, 2.0e-5f, ej);
  BESY(X, N + 1, S.BY1, ey);
  const float n1 = static_cast<float>(N + 1);
  const float jp = S.BJ0 - n1 * S.BJ1 / X;
  const float yp = S.BY0 - n1 * S.BY1 / X;
  HNP1P2 = jp * jp + yp * yp;
  return ej + ey;
}

namespace {

// The drift coefficient itself; CLEAN turns false when a Bessel fault was
// reported on the way.
float cylinder_drift(float WSCAL, float RD, float ZD, float DEPTH, float& WAVK, int IOSCRN, int IOKBD, bool& CLEAN) {
  float kh = 0.0f;
  WAVVEC(WSCAL, kh, IOSCRN);
  WAVK = kh / DEPTH;
  const float x = RD * WAVK;
  const float z = ZD * WAVK;
  const float dfac = 1.0f - std::exp(-2.0f * z);
  // Beyond 100 terms the series is not summed; the bound only keeps the sum defined.
  const int nrep = ITRUNC(1.5f * x, OnBadReal::Saturate, "", -1000, 1000) + 3;
  // x = 10 gives 15 + 3 = 18 as the last order. From x of about 65.3 the count passes 100 and the
  // short-wave limit of 2/3 times the draft factor is returned, with WAVK already set.
  if (nrep > 100) return 2.0f * dfac / 3.0f;
  HankelSeries series;
  float hnp2 = 0.0f, hnp1p2 = 0.0f, sum = 0.0f;
  const float x2 = x * x;
  for (int n = 0; n <= nrep; ++n) {
    const int ier = HN2P(series, hnp2, hnp1p2, x, n);
    if (ier != 0) {
      CLEAN = false;
      qio::lwrite(IOSCRN, {" ++> IER = ", ier, " in CYLDFT..."});
      if (qio::server_mode(IOSCRN) && ier == 99) qio::stop_program(qio::kExitError);
      abort_or_go_on(IOSCRN, IOKBD);
      // No cylinder or no wave (x <= 0): the series has no terms; nothing drifts.
      if (ier == 99) return 0.0f;
    }
    const float nn = static_cast<float>(n) * static_cast<float>(n + 1);
    const float d = nn - x2;
    const float term = d * d / (hnp2 * hnp1p2);
    sum += term;
    // A term vanishes where n(n + 1) meets x2, for example n = 2 at x2 = 6, so a small term among
    // the first five does not end the sum.
    if (n > 4 && std::fabs(term) < 0.0001f) break;
  }
  const float x7 = x2 * x2 * x2 * x;
  return 4.0f * sum * dfac / (9.869605f * x7);
}

}  // namespace

float CYLDFT(float WSCAL, float RD, float ZD, float DEPTH, float& WAVK, int IOSCRN, int IOKBD) {
  envl::CylDriftMemo& memo = envl::envloads_run().drift.cyl;
  const std::uint32_t key[4] = {qio::float_bits(WSCAL), qio::float_bits(RD), qio::float_bits(ZD),
                                qio::float_bits(DEPTH)};
  // The hash of the bit patterns picks a start slot and the loop probes onwards, wrapping by the
  // mask, which needs a power-of-two slot count. A negative index marks an empty slot and ends the
  // search.
  std::uint32_t h = 2166136261u;
  for (std::uint32_t k : key) h = (h ^ k) * 16777619u;
  constexpr std::uint32_t kMask = envl::kCylDriftSlots - 1;
  std::uint32_t i = h & kMask;
  for (int at; (at = memo.slots.find(static_cast<int>(i))) >= 0; i = (i + 1) & kMask) {
    const envl::CylDriftMemo::Entry& e = memo.entry[at];
    if (std::equal(key, key + 4, e.key)) {
      LOCALCS.OMEGA2 = WSCAL * WSCAL;  // as the wave-number solve leaves it
      WAVK = e.wavk;
      return e.coef;
    }
  }
  bool clean = true;
  const float coef = cylinder_drift(WSCAL, RD, ZD, DEPTH, WAVK, IOSCRN, IOKBD, clean);
  // A result reached through a fault is not stored, so the same arguments run the series and
  // report again.
  if (!clean) ++memo.faults;
  // Keep at most three quarters of the slots so a miss always meets an empty one.
  if (clean && memo.slots.used() < envl::CylDriftMemo::kCapacity) {
    // i still names the empty slot where the search ended, so a later search for this key finds
    // the entry there.
    envl::CylDriftMemo::Entry& e = memo.entry[memo.slots.take(static_cast<int>(i))];
    std::copy(key, key + 4, e.key);
    e.coef = coef;
    e.wavk = WAVK;
  }
  return coef;
}

float DOTP2D(const float X[2], const float Y[2]) { return X[0] * Y[0] + X[1] * Y[1]; }
float XPRD2D(const float X[2], const float Y[2]) { return X[0] * Y[1] - X[1] * Y[0]; }

namespace {

// sin a / a, (a cos a - sin a) / a^3 and (S - cos a) / a with their small-a forms.
void shape_terms(float a, float& S, float& Q, float& F) {
  // Near 0 the numerators of Q and F are differences of nearly equal numbers, lost to rounding,
  // and a = 0 would give 0/0; the leading series terms replace them.
  if (std::fabs(a) <= 0.0001f) {
    S = 1.0f;
    Q = -0.33333334f;
    F = a / 3.0f;
    return;
  }
  const float sa = std::sin(a), ca = std::cos(a);
  S = sa / a;
  Q = (a * ca - sa) / (a * a * a);
  F = (S - ca) / a;
}

}  // namespace

void OPACITY(float& RELMFC, float WK, float THETA, float LWL, float BWL, float DRAFT, float BOWARM, float STRNRM,
             float BOWANG, float STRNAN, int DOFFLG) {
  envl::OpacityFaces& fc = envl::envloads_run().drift.faces;
  // This runs before the DOFFLG test, so the first call fixes the faces whatever its component,
  // and later calls with another hull still use them. Normals and face centres share one row
  // order: bow +y, stern +y, stern -y, bow -y.
  if (fc.FRSTCL) {
    fc.FRSTCL = false;
    const float cb = std::cos(BOWANG), sb = std::sin(BOWANG);
    const float cs = std::cos(STRNAN), ss = std::sin(STRNAN);
    const float xb = BOWARM * LWL, xs = -STRNRM * LWL, yq = BWL / 4.0f;
    const float nunit[4][2] = {{cb, sb}, {-cs, ss}, {-cs, -ss}, {cb, -sb}};
    const float rfacet[4][2] = {{xb, yq}, {xs, yq}, {xs, -yq}, {xb, -yq}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 2; ++j) {
        fc.NUNIT[i][j] = nunit[i][j];
        fc.RFACET[i][j] = rfacet[i][j];
      }
  }
  if (DOFFLG < 1 || DOFFLG > 3) return;

  const float k = WK, L = LWL, B = BWL;
  const float kd = k * DRAFT;
  const float rgyr2 = (B * B + L * L) / 12.0f;
  const float ct = std::cos(THETA), st = std::sin(THETA);
  const float kunit[2] = {ct, st};
  const float kvec[2] = {k * ct, k * st};
  const float alphx = k * ct * L / 2.0f;
  const float alphy = k * st * B / 2.0f;
  // Means of exp(kz) and exp(2kz) over the draft: kd = 1 gives 0.632 and 0.432. kd must be above
  // 0, where both would be 0/0.
  const float dfcn = (1.0f - std::exp(-kd)) / kd;
  const float dfcn2 = (1.0f - std::exp(-2.0f * kd)) / (2.0f * kd);
  float salphx, qalphx, falphx, salphy, qalphy, falphy;
  shape_terms(alphx, salphx, qalphx, falphx);
  shape_terms(alphy, salphy, qalphy, falphy);
  const float gyfun = dfcn * salphx * salphy;
  const float gpfun = (0.25f * dfcn * k * B * L / rgyr2) * ((L / B) * salphy * qalphx - (B / L) * salphx * qalphy);

  if (DOFFLG == 1) {
    const float yawt = B * gpfun * st;
    // In long waves dfcn, dfcn2, gyfun and salphy tend to 1 and the yaw terms to 0, leaving 1 - 2
    // + 1 = 0, a hull that follows the water.
    RELMFC = 1.0f - 2.0f * (dfcn / dfcn2) * std::cos(alphx) * (gyfun * salphy - 0.5f * gpfun * st * B * falphy) +
             (gyfun * gyfun + yawt * yawt / 12.0f) / dfcn2;
  } else if (DOFFLG == 2) {
    const float yawt = L * gpfun * ct;
    RELMFC = 1.0f - 2.0f * (dfcn / dfcn2) * std::cos(alphy) * (gyfun * salphx - 0.5f * gpfun * ct * L * falphx) +
             (gyfun * gyfun + yawt * yawt / 12.0f) / dfcn2;
  } else {
    float skdotn = 0.0f, sncrsr = 0.0f, costrm = 0.0f, sintrm = 0.0f;
    for (int i = 0; i < 4; ++i) {
      // All four faces count, lee ones too, because d enters the weights squared. c is the lever
      // arm about the origin of a force along the face normal.
      const float d = DOTP2D(fc.NUNIT[i], kunit);
      const float c = XPRD2D(fc.NUNIT[i], fc.RFACET[i]);
      const float p = DOTP2D(kvec, fc.RFACET[i]);
      skdotn += d * d;
      sncrsr += c * c;
      costrm += d * d * std::cos(p);
      sintrm += c * d * std::sin(p);
    }
    // No face meets the waves: no yaw reduction.
    if (skdotn == 0.0f) {
      RELMFC = 1.0f;
      return;
    }
    const float sc = st * ct * gpfun;
    // Dividing by skdotn turns the face sums into weighted means: in long waves costrm / skdotn
    // and gyfun tend to 1 and the factor to 1 + 1 - 2 = 0.
    RELMFC = 1.0f + (gyfun * gyfun + sc * sc * sncrsr / skdotn) / dfcn2 +
             2.0f * dfcn * (sc * sintrm - gyfun * costrm) / (dfcn2 * skdotn);
  }
}
