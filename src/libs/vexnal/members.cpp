// Hull-member geometry and added-mass formulas.
#include "vexnal/members.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/nearest.h"

void WPCHEK(std::span<const float, 3> RBASE, std::span<const float, 3> RTOP, float DRAFT, std::span<float, 3> MEMVEC,
            std::span<float, 3> DIRVEC, float& MEMLEN, float& WETLEN, float& TILTFC, int& PIERCE) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    MEMVEC[i] = RTOP[i] - RBASE[i];
    const float sq = MEMVEC[i] * MEMVEC[i];
    sum = sum + sq;
  }
  MEMLEN = std::sqrt(sum);
  for (int i = 0; i < 3; ++i) {
    DIRVEC[i] = MEMVEC[i] / MEMLEN;
    if (DIRVEC[i] > 1.0f) DIRVEC[i] = 1.0f;
  }
  const float b = RBASE[2] - DRAFT;
  const float rise = MEMLEN * DIRVEC[2];
  const float t = rise + b;

  if (t > 0.0f && b > 0.0f) {
    PIERCE = kMemberDry;
  } else if (t <= 0.0f && b <= 0.0f) {
    PIERCE = kMemberSubmerged;
  } else if (t > 0.0f && b < 0.0f) {
    PIERCE = kMemberPiercingUp;
  } else if (t < 0.0f && b > 0.0f) {
    PIERCE = kMemberPiercingDown;
  } else {
    // One end in the waterplane and the other above it: dry.  (A member whose
    // heights are not numbers, such as one of zero length, is placed by its
    // base.)
    PIERCE = (b > 0.0f || t > 0.0f) ? kMemberDry : kMemberSubmerged;
  }

  switch (PIERCE) {
    case kMemberSubmerged:
      WETLEN = MEMLEN;
      TILTFC = 1.0f;
      break;
    case kMemberDry:
      WETLEN = 0.0f;
      TILTFC = 1.0f;
      break;
    default: {
      TILTFC = 1.0f / DIRVEC[2];
      const float wet = TILTFC * b;
      WETLEN = -wet;
      break;
    }
  }
}

float RECTCM(float ABRAT) { return 1.215488f * vexnal::nearest::pow(ABRAT, -0.14883f); }

namespace {

void eccentric_warning(std::int64_t n, int IOSCRN, int ICYL) {
  const std::string count = qio::fmt_i(n, 7);
  qio::write_line(IOSCRN, "");
  if (ICYL != 0) {
    qio::write_line(IOSCRN, " ++> Warning: Member " + qio::fmt_i(ICYL, 2) + " requires" + count + " integration points");
    qio::write_line(IOSCRN, "              in ELPCOF; this may result in pathological mass coefficients.");
    qio::write_line(IOSCRN, "              Consider using a less eccentric member model; this will not");
    qio::write_line(IOSCRN, "              appreciably affect your added mass estimates.");
  } else {
    qio::write_line(IOSCRN, " ++> Warning: A highly eccentric body requires" + count + " integration points");
    qio::write_line(IOSCRN, "              in ELPCOF; this may result in pathological mass coefficients.");
    qio::write_line(IOSCRN, "              Contact Marvane to report this message.");
  }
}

// Stands for an interval count too large to count (shown as asterisks).
constexpr std::int64_t kUncountable = 1000000000000000000LL;

// The integrals computed so far, each under the bits of every input it reads
// (the two ratios, the interval count asked, the kind): the pre-run checks
// and the hull models ask the same few bodies' integrals again and again, at
// thousands of integrand calls each.  A ring: the oldest goes first.
struct KeptIntegral {
  std::uint32_t ab, ac;
  int npoint, masmom;
  float value;
};
struct IntegralKeep {
  std::array<KeptIntegral, 16> slot{};
  int count = 0, next = 0;
};
IntegralKeep& integral_keep() {
  static IntegralKeep k;
  return k;
}

// Simpson's rule over NINT intervals.
float simpson(float ABRAT2, float ACRAT2, int nint, int MASMOM) {
  const float h = kHalfPi / static_cast<float>(nint);
  float sum = 1.0f;
  float q = 0.0f;
  for (int i = 1; i < nint; ++i) {
    q = (i == 1) ? h : q + h;
    // The summed abscissa can creep up to the end of the range for the larger
    // counts; there the integrand takes its end value 0.
    float f = 0.0f;
    if (q < kHalfPi) f = MASMOM == 1 ? ARGMAS(q, ABRAT2, ACRAT2) : ARGMOM(q, ABRAT2, ACRAT2);
    const float weighted = (i % 2 != 0 ? 4.0f : 2.0f) * f;
    sum = sum + weighted;
  }
  const float sh = sum * h;
  return sh / 3.0f;
}

}  // namespace

void forget_elpcof_integrals() { integral_keep() = IntegralKeep{}; }

void ELPCOF(float ABRAT2, float ACRAT2, int NPOINT, int MASMOM, float& ELPSCF, int IOSCRN, int KBD, int& ONEWRN,
            int ICYL) {
  // Number of intervals, counted in double so that a ratio near zero cannot
  // overflow it; a count that is no finite number counts as above the limit.
  std::int64_t n = 0;
  if (NPOINT != 0) {
    n = NPOINT;
  } else {
    const double a = ABRAT2;
    const double c = ACRAT2;
    const double wanted = std::fmax(std::fmax(2.0 / a, 2.0 / c), std::fmax(2.0 * a, 2.0 * c));
    if (std::isfinite(wanted) && !std::isnan(a) && !std::isnan(c) && wanted < 1.0e18) {
      n = static_cast<std::int64_t>(std::trunc(wanted));
    } else {
      n = kUncountable;
    }
  }
  if (n % 2 != 0) n += 1;
  const std::int64_t least = MASMOM == 2 ? 4000 : 400;
  if (n < least) n = least;

  if (n > 7500 && ONEWRN == 0) {
    eccentric_warning(n, IOSCRN, ICYL);
    ONEWRN = 1;
    int lback = 0;
    PRSRET(IOSCRN, KBD, lback);
  }
  if (n > kElpcofMaxIntervals) n = kElpcofMaxIntervals;

  const std::uint32_t ab = std::bit_cast<std::uint32_t>(ABRAT2), ac = std::bit_cast<std::uint32_t>(ACRAT2);
  IntegralKeep& k = integral_keep();
  for (int i = 0; i < k.count; ++i) {
    const KeptIntegral& e = k.slot[static_cast<std::size_t>(i)];
    if (e.ab == ab && e.ac == ac && e.npoint == NPOINT && e.masmom == MASMOM) {
      ELPSCF = e.value;
      return;
    }
  }
  ELPSCF = simpson(ABRAT2, ACRAT2, static_cast<int>(n), MASMOM);
  k.slot[static_cast<std::size_t>(k.next)] = {ab, ac, NPOINT, MASMOM, ELPSCF};
  k.next = (k.next + 1) % static_cast<int>(k.slot.size());
  if (k.count < static_cast<int>(k.slot.size())) ++k.count;
}

float ARGMAS(float X, float ABRAT2, float ACRAT2) {
  const float t = vexnal::nearest::tan(X);
  const float c = vexnal::nearest::cos(X);
  const float onet = 1.0f + t;
  const float at = ABRAT2 * t;
  const float ct = ACRAT2 * t;
  const float f1 = 1.0f + at;
  const float f3 = 1.0f + ct;
  const float p12 = f1 * onet;
  const float under = p12 * f3;
  const float root = std::sqrt(under);
  const float p = onet * root;
  const float c2 = c * c;
  const float den = c2 * p;
  return 1.0f / den;
}

float ARGMOM(float X, float ABRAT2, float ACRAT2) {
  const float t = vexnal::nearest::tan(X);
  const float c = vexnal::nearest::cos(X);
  const float onet = 1.0f + t;
  const float at = ABRAT2 * t;
  const float ct = ACRAT2 * t;
  const float f1 = 1.0f + at;
  const float f3 = 1.0f + ct;
  const float r = f1 * f3;
  const float under = onet * r;
  const float root = std::sqrt(under);
  const float p = r * root;
  const float c2 = c * c;
  const float den = c2 * p;
  return 1.0f / den;
}

float COFCLC(int MASMOM, float ELPSCF, float ABRAT2, float ACRAT2) {
  if (MASMOM == 1) {
    const float den = 2.0f - ELPSCF;
    return ELPSCF / den;
  }
  const float u = 1.0f / ABRAT2;
  const float v = 1.0f / ACRAT2;
  const float d = u - v;
  const float s = u + v;
  const float num1 = d * d;
  const float num = num1 * ELPSCF;
  const float uv2a = 2.0f * u;
  const float uv2 = uv2a * v;
  const float se = s * ELPSCF;
  const float inner = uv2 - se;
  const float den = s * inner;
  return num / den;
}

float GAMSTL(float WSURG, float WSCL, float CMSRG) {
  const float x = WSURG / WSCL;
  const float x2 = x * x;
  const float a = x2 + 0.2026f;
  const float num = a * 0.0198f;
  const float den = CMSRG * x;
  return num / den;
}
