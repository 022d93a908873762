// Surface-zone and depth-resolved drag integrals and the error functions.
#include "envloads/drag_integrals.h"

#include <cmath>

#include "envloads/kept_table.h"
#include "envloads/member_motion.h"
#include "envloads/run_context.h"
#include "session/case_record.h"
#include "envloads/current_profile.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace {
constexpr float kThreePi = 9.424778f;
constexpr float kSqrtHalf = 0.70710677f;
constexpr float k120Pi = 376.99112f;
constexpr float kTwoBySqrtPi = 1.1283792f;
constexpr float kSixBySqrt2Pi = 2.3936536f;

// The comparison is exact, so a merely large B0 still goes to the quadrature. It has to come
// before any division: B0 * B0 at 1.0E30 would overflow single precision.
bool no_current(float B0) { return std::fabs(B0) == envl::kNoCurrentB0; }

template <class Kernel>
float laguerre_quadrature(float B0, float R, float PHI, float COS_C, int NXP, Kernel k) {
  // With NXP = 27 the step is 0.2037 and the last node 5.296, where exp(-x2/2) is below 1E-6. The
  // Simpson weights need an odd NXP, and B0 must not be zero because the sum is divided by its
  // square.
  const float h = 5.5f / static_cast<float>(NXP);
  float sum = 0.0f;
  for (int i = 1; i <= NXP; ++i) {
    const float x = static_cast<float>(i - 1) * h;
    const float x2 = x * x;
    sum += envl::simpson_weight(i, NXP) * (x2 / 2.0f - 1.0f) * x2 * std::exp(-x2 / 2.0f) * k(B0 * x, R, PHI);
  }
  return COS_C * h * sum / (3.0f * B0 * B0);
}
}  // namespace

// Modulus of 1 - R exp(i PHI). Near R = 1, PHI = 0 the terms cancel, and the absolute value keeps
// a negative rounding residue out of the root.
float F_SURF(float R, float PHI) { return std::sqrt(std::fabs(R * R - 2.0f * R * std::cos(PHI) + 1.0f)); }

float SURF_DRAG(float B, float R, float PHI) {
  const float A = std::fabs(B) * F_SURF(R, PHI);
  // Up to A = 1 the velocity 1 + A cos t never reverses, so the mean of its square times cos t is
  // just A. The other branch joins without a step: at A = 1 it gives 2 (3 pi/2) / (3 pi) = 1.
  if (A <= 1.0f) return A;
  const float A2 = A * A;
  return 2.0f * (3.0f * A2 * std::asin(1.0f / A) + (2.0f * A2 + 1.0f) * std::sqrt(A2 - 1.0f)) / (kThreePi * A);
}

float SURF_DRAG_PRP(float B, float R, float PHI) {
  const float A = std::fabs(B) * F_SURF(R, PHI);
  float v;
  if (A <= 1.0f) {
    v = A / 2.0f;
  } else {
    v = (A * A * std::asin(1.0f / A) + std::sqrt(A * A - 1.0f)) / (kPi * A);
  }
  return std::copysign(v, B);
}

namespace {
// The surface integrals read their arguments only: each is kept by them.
enum SurfaceIntegral { kGisurf = 1, kGisurfPrp, kFcfSurfPrp };

template <class Compute>
float kept_surface(SurfaceIntegral which, float B0, float R, float PHI, float COS_C, int NXP, Compute compute) {
  // The three integrals share this table, so the integral's number is part of the key. A kernel
  // that came to read any further input would need it in the key too, or a result for other input
  // would be returned.
  auto& table = envl::envloads_run().member_drag.surface;
  envl::ExactKey<6> key;
  key.add(static_cast<int>(which));
  key.add(B0);
  key.add(R);
  key.add(PHI);
  key.add(COS_C);
  key.add(NXP);
  if (const float* v = table.find(key)) return *v;
  const float v = compute();
  table.keep(key, v);
  return v;
}

float fcf_surf_prp(float B0, float R, float PHI, float COS_C, int NXP);
}  // namespace

float GISURF(float B0, float R, float PHI, float COS_C, int NXP) {
  // Limit for large B0: SURF_DRAG tends to 4 A^2 / (3 pi), and the integral of (x^2/2 - 1) x^4
  // exp(-x^2/2) is 4.5 sqrt(pi/2), together 2.3937. B0^2 cancels and the square of F_SURF remains.
  if (no_current(B0)) return COS_C * kSixBySqrt2Pi * std::fabs(R * R - 2.0f * R * std::cos(PHI) + 1.0f);
  return kept_surface(kGisurf, B0, R, PHI, COS_C, NXP,
                      [&] { return laguerre_quadrature(B0, R, PHI, COS_C, NXP, SURF_DRAG); });
}

float GISURF_PRP(float B0, float R, float PHI, float COS_C, int NXP) {
  if (no_current(B0)) return 0.0f;
  return kept_surface(kGisurfPrp, B0, R, PHI, COS_C, NXP,
                      [&] { return laguerre_quadrature(B0, R, PHI, COS_C, NXP, SURF_DRAG_PRP); });
}

float FCF_SURF_PRP(float B0, float R, float PHI, float COS_C, int NXP) {
  if (no_current(B0)) return 0.0f;
  return kept_surface(kFcfSurfPrp, B0, R, PHI, COS_C, NXP, [&] { return fcf_surf_prp(B0, R, PHI, COS_C, NXP); });
}

namespace {
float fcf_surf_prp(float B0, float R, float PHI, float COS_C, int NXP) {
  const float X = std::fabs(B0) * F_SURF(R, PHI);
  float Y = 0.0f;
  if (X > 0.0001f) {
    const float X2 = X * X;
    const float X4 = X2 * X2;
    const float E = ZQ_ERFC(kSqrtHalf / X, NXP);
    const float T = std::exp(-0.5f / X2);
    // X alone is the mean while no cycle reverses (A/2 times x, the Rayleigh mean of x^2 being 2);
    // the quotient corrects for amplitudes with A above 1. E is already 0 for X below about 0.128.
    Y = X + ((120.0f * X4 - 20.0f * X2 + 3.0f) * kSqrt2Pi * E -
             6.0f * X * T * (10.0f * X2 * (kTwoPi * X2 - 0.85840726f) + 1.0f)) /
                (k120Pi * X4);
  }
  return COS_C * std::copysign(std::fabs(Y), B0) / (B0 * B0);
}
}  // namespace

float ZQ_ERFC(float YY, int NXP) {
  if (YY >= 5.5f) return 0.0f;
  // Dividing by NXP - 1 puts the last node on YY itself, unlike the amplitude quadratures. NXP
  // must be odd and at least 3.
  const float h = YY / static_cast<float>(NXP - 1);
  float sum = 0.0f;
  for (int i = 1; i <= NXP; ++i) {
    const float t = static_cast<float>(i - 1) * h;
    sum += envl::simpson_weight(i, NXP) * std::exp(-t * t);
  }
  return 1.0f - kTwoBySqrtPi * h * sum / 3.0f;
}

float ZQ_ERF(float YY, int NXP) { return 1.0f - ZQ_ERFC(YY, NXP); }

float F_SUB_Z(float R, float PHI1, float Q) {
  const float E = std::exp(Q);
  return std::sqrt(std::fabs(E * E + 2.0f * E * R * std::sin(PHI1) + R * R));
}

float FCF_SUB_EXACT(float AA) {
  const float A = std::fabs(AA);
  // Without reversal the mean of (1 + A cos t)^2 is 1 + A^2/2. The other branch meets it at A = 1
  // with (pi + pi/2) / pi - 1 = 0.5.
  if (A <= 1.0f) return A * A / 2.0f;
  const float r = std::sqrt(A * A - 1.0f);
  return ((1.0f + A * A) * std::atan(1.0f / r) + 3.0f * r + std::asin(1.0f / A)) / kPi - 1.0f;
}

namespace {

// What one depth of the submerged column contributes, independent of the
// amplitude: F_SUB_Z times the wave velocity scale over the in-line current
// U (length per second), and U|U|.
struct DepthTerm {
  float ratio = 0.0f;  // F_SUB_Z SIG0WV WPK_NB / U
  float uabsu = 0.0f;  // U |U|
  float weight = 0.0f;
  bool wet = false;    // U non-zero
};

struct DepthColumn {
  DepthTerm d[31];
  int n = 0;
  float DZ = 0.0f;
};

void depth_column(DepthColumn& c, std::complex<float> H, std::complex<float> A, float PHSHFT_W, float EFF_ROT_CTR,
                  float WAVHDG_LOC, float SIG0WV, float WPK_NB, float WAVK, int& NDEPTHQ) {
  const TPCM& t = tpcm();
  // Knots to metres per second for NUNTS 1, otherwise to feet per second.
  const float K = t.NUNTS == 1 ? 0.5142f : 1.687f;
  if (NDEPTHQ > 31) NDEPTHQ = 31;
  const float DRAFT = t.DRAFT();
  c.n = NDEPTHQ;
  c.DZ = DRAFT / static_cast<float>(NDEPTHQ - 1);
  const CurprofRecord& p = CURPROF;
  for (int i = 1; i <= c.n; ++i) {
    const float z = -static_cast<float>(i - 1) * c.DZ;
    // DRAFT + z is the height above the keel, so EFF_ROT_CTR counts from the keel too. With DRAFT
    // 15 and 31 nodes DZ is 0.5, and the lever arm falls from 15 - EFF_ROT_CTR to -EFF_ROT_CTR.
    const std::complex<float> C = H + (DRAFT + z - EFF_ROT_CTR) * A;
    const float R = std::abs(C);
    const float PHI1 = PHASE(C) / kDegPerRad + PHSHFT_W;
    const float Q = WAVK * z;
    const float U = K * GET_VCX_LOC(-z, t.CURSPD, t.CURHDG, WAVHDG_LOC, p.DPTHIPF, p.VELIPF, p.CURHDGPF,
                                    p.NCURNTPF);
    DepthTerm& d = c.d[i - 1];
    d.weight = envl::simpson_weight(i, c.n);
    // A node without current is left out because ratio divides by U. Nothing is lost: the drag
    // excess grows like 4 A / pi with A proportional to 1/U, so its product with U|U| vanishes
    // with U.
    d.wet = U != 0.0f;
    if (d.wet) {
      d.ratio = F_SUB_Z(R, PHI1, Q) * SIG0WV * WPK_NB / U;
      d.uabsu = U * std::fabs(U);
    }
  }
}

float column_integral(const DepthColumn& c, float X) {
  float sum = 0.0f;
  for (int i = 0; i < c.n; ++i) {
    const DepthTerm& d = c.d[i];
    if (!d.wet) continue;
    // X scales only the ratio, so a column built once serves every amplitude of the outer
    // integral.
    sum += d.weight * (FCF_SUB_EXACT(X * d.ratio) * d.uabsu);
  }
  return c.DZ * sum / 3.0f;
}

}  // namespace

float SUB_SURF_DRAG_Z(float X, std::complex<float> HOR_WAV_RAO, std::complex<float> ANG_WAV_RAO, float PHSHFT_W,
                      float EFF_ROT_CTR, float WAVHDG_LOC, float SIG0WV, float WPK_NB, float WAVK, int& NDEPTHQ) {
  DepthColumn c;
  depth_column(c, HOR_WAV_RAO, ANG_WAV_RAO, PHSHFT_W, EFF_ROT_CTR, WAVHDG_LOC, SIG0WV, WPK_NB, WAVK, NDEPTHQ);
  return column_integral(c, X);
}

float GISUB_Z(std::complex<float> HOR_WAV_RAO, std::complex<float> ANG_WAV_RAO, float PHSHFT_W, float EFF_ROT_CTR,
              int NXP, float WAVHDG_LOC, float SIG0WV, float WPK_NB, float WAVK, int& NDEPTHQ) {
  // Kept by the arguments and what the depth column reads besides them: the
  // unit system, the draft, the surface current and the current profile.
  if (NDEPTHQ > 31) NDEPTHQ = 31;
  const TPCM& t = tpcm();
  const CurprofRecord& p = CURPROF;
  using Memo = envl::MemberDragMemo;
  // At least one point is keyed, even when NCURNTPF is 0 or less. A count above the 101 places of
  // the record bypasses the table, since keying it would read past the arrays.
  const int points = p.NCURNTPF < 1 ? 1 : p.NCURNTPF;
  const bool keyed = points <= envl::kMaxProfilePoints;
  static envl::ExactKey<Memo::kSubmergedKeyWords> key;
  auto& table = envl::envloads_run().member_drag.submerged;
  if (keyed) {
    key.clear();
    key.add(HOR_WAV_RAO);
    key.add(ANG_WAV_RAO);
    key.add(PHSHFT_W);
    key.add(EFF_ROT_CTR);
    key.add(NXP);
    key.add(WAVHDG_LOC);
    key.add(SIG0WV);
    key.add(WPK_NB);
    key.add(WAVK);
    key.add(NDEPTHQ);
    key.add(t.NUNTS);
    key.add(t.DRAFT());
    key.add(t.CURSPD);
    key.add(t.CURHDG);
    key.add(p.NCURNTPF);
    key.add(p.DPTHIPF, points);
    key.add(p.VELIPF, points);
    key.add(p.CURHDGPF, points);
    if (const float* v = table.find(key)) return *v;
  }
  DepthColumn c;
  depth_column(c, HOR_WAV_RAO, ANG_WAV_RAO, PHSHFT_W, EFF_ROT_CTR, WAVHDG_LOC, SIG0WV, WPK_NB, WAVK, NDEPTHQ);
  const float DELX = 5.5f / static_cast<float>(NXP);
  float sum = 0.0f;
  for (int n = 1; n <= NXP; ++n) {
    const float x = static_cast<float>(n - 1) * DELX;
    sum += envl::simpson_weight(n, NXP) * (x * x / 2.0f - 1.0f) * std::exp(-x * x / 2.0f) * x * column_integral(c, x);
  }
  const float v = sum * DELX / 3.0f;
  if (keyed) table.keep(key, v);
  return v;
}
