// Wave force line integrals of one member: MEMFRC.
#include <cmath>
#include <string>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "sysutl/answers.h"
#include "vexnal/vecpac.h"

namespace {

constexpr float kOvflo = 70.0f;    // exponent limit
constexpr float kOvflop = 2.0f;    // first precision threshold
constexpr float kDeepLimit = -30.0f;
constexpr float kSmallArg = 0.001f;
constexpr int kMaxSimpson = 10001;  // Simpson points of the drag integral
const cfloat kI(0.0f, 1.0f);

using cdouble = std::complex<double>;

// The integrals over 0 <= s <= L of f(s) = exp(r0 - i ph0 + mu s) and of
// s f(s), each exponential formed with the exponent of its own end: neither
// overflows while r0 + Re(mu) s stays at or below 0 along the segment,
// however large |Re(mu)| L is.
struct DecayIntegrals {
  cdouble J, K;
};

DecayIntegrals decay_integrals(double r0, double ph0, cdouble mu, double L) {
  const cdouble x0(r0, -ph0);
  const cdouble e0 = std::exp(x0);
  const cdouble muL = mu * L;
  if (std::abs(muL) <= 1.0e-3) {
    return {e0 * L * (1.0 + muL / 2.0 + muL * muL / 6.0), e0 * L * L * (0.5 + muL / 3.0 + muL * muL / 8.0)};
  }
  const cdouble e1 = std::exp(x0 + muL);
  const cdouble im = 1.0 / mu;
  return {(e1 - e0) * im, (L * im - im * im) * e1 + im * im * e0};
}

}  // namespace

void MEMFRC(float LEN, const float* RBASE, const float* DIRMEM, float KX, float KY, float WVK, float WDEPTH,
            cfloat* CFORCE, cfloat* CMOMT, int EDUNIT, int NBUG, int WETELM, float VCUR2, const cfloat* BASVEL,
            int DRGFLG, cfloat DPHI, cfloat DELTHA, float WFREQ, int KBD, float EXTAMP, float WVAMP, int& PIERCE,
            cfloat& CWPFRC, bool GET_TOP_DRAG, cfloat& CQDBOT, cfloat& CQDTOP) {
  semi_run::Context& run = semi_run::context();
  const float* b = RBASE;
  const float* d = DIRMEM;

  // 1. Direction check.
  if (d[1] != 0.0f) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, " ++> WARNING: Elemental unit vector out of member plane in MEMFRC.");
    qio::write_line(EDUNIT, "");
    abort_or_go_on(EDUNIT, KBD);
  }

  // 2. Set-up.
  const cfloat kappa[3] = {cfloat(KX, 0.0f), cfloat(KY, 0.0f), cfloat(0.0f, -WVK)};
  const float kvec[3] = {KX, KY, 0.0f};
  for (int k = 0; k < 3; ++k) {
    CFORCE[k] = 0.0f;
    CMOMT[k] = 0.0f;
  }
  CWPFRC = CQDBOT = CQDTOP = 0.0f;
  const float TOP = b[2] + LEN * d[2];

  // 3. Classification.
  PIERCE = 0;
  if (TOP * b[2] < 0.0f) {
    PIERCE = -1;
    if (TOP > 0.0f) PIERCE = 1;
  }
  const float Lw = PIERCE != 0 ? -b[2] / d[2] : 0.0f;

  // 4. Dry member.
  if (b[2] > 0.0f && TOP > 0.0f) return;

  // 5. Depth factors.
  float kh = WVK * WDEPTH;
  if (kh > kOvflo) kh = kOvflo;
  const float E = std::exp(kh);
  const float c = 1.0f / (E + 1.0f / E);
  const float twosinh = E - 1.0f / E;

  // 6. The loaded segment.
  float p[3] = {b[0], b[1], b[2]};
  float L = LEN, q0 = 0.0f;
  cfloat vp[3] = {BASVEL[0], BASVEL[1], BASVEL[2]};
  const cfloat rotstep[3] = {d[2] * DPHI, -DELTHA, -d[0] * DPHI};  // velocity change per unit length / (i w)
  if (PIERCE == 1) {
    L = Lw;
  } else if (PIERCE == -1) {
    for (int k = 0; k < 3; ++k) p[k] = b[k] + Lw * d[k];
    L = LEN - Lw;
    q0 = Lw;
    if (DRGFLG != 0)
      for (int k = 0; k < 3; ++k) vp[k] = BASVEL[k] + kI * WFREQ * Lw * rotstep[k];
  }
  const bool above = PIERCE == 0 && b[2] > 0.0f;
  const cfloat kappap[3] = {kappa[0], kappa[1], above ? cfloat(0.0f, 0.0f) : kappa[2]};

  // 7. Phase quantities.
  const cfloat KDOTN = CXDOTP(kappa, d);
  const cfloat KDOTNP = CXDOTP(kappap, d);
  cfloat X = -kI * CXDOTP(kappap, p);
  const float start_exponent = X.real();
  CEXLIM(X, kOvflo);
  const cfloat R = std::exp(X);
  const cfloat a = -kI * KDOTN;
  const float TESTR = std::fabs(a.real()) * L;
  // Beyond the exponent limit at the start or along the segment the single
  // precision factors below would be clamped or overflow (a column 30 m deep
  // at a wave number of 3 /m: exp(k z) spans 1E-43 to 1): the loads are then
  // formed in double precision from the depth factor of each end of the
  // segment, which never exceeds 1 (the wide path).  Elsewhere the single
  // precision forms stand as they are.
  // The exponent at the segment's far end counts as well: a member sinking
  // from below the limit's depth reaches twice that depth, where the image
  // term of a clamped water depth no longer dies out.
  const float end_exponent = start_exponent + a.real() * L;
  const bool wide = std::fabs(start_exponent) > kOvflo || TESTR > kOvflo || std::fabs(end_exponent) > kOvflo;
  // The wide path's depth coordinate: the height of the segment's start
  // (held at the still-water level for a segment above it), the wave phase
  // there, the rate of phase along the segment, exp(-2 k h).
  const double z0 = above ? 0.0 : static_cast<double>(p[2]);
  const double ph0 = static_cast<double>(KX) * p[0] + static_cast<double>(KY) * p[1];
  const double gam = static_cast<double>(KX) * d[0] + static_cast<double>(KY) * d[1];
  const double kw = WVK, hw = WDEPTH;
  const double q2h = std::exp(-2.0 * kw * hw);

  // 8. Deep member.
  if (WVK * b[2] < kDeepLimit && WVK * b[2] + TESTR < kDeepLimit) return;

  // 9. Precision warnings.
  const float period = kTwoPiCoarse / WFREQ;
  if (TESTR > kOvflop && run.mem_precision1) {
    run.mem_precision1 = false;
    if (above) {
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, "");
      qio::fwrite(EDUNIT, "(A,A,/,A,F5.2,A,F8.2,A,A,/,A,/,A)",
                  {" ++> WARNING: A (wave period,", " above-water element length)", " combination of (", period, ", ",
                   L, ") may exaggerate", " member forces.",
                   " Subdivide element, increase minimum wave period or deactivate", " submerged member option."});
      qio::write_line(EDUNIT, "");
      abort_or_go_on(EDUNIT, KBD);
    }
  }
  if (TESTR > kOvflo && run.mem_precision2) {
    run.mem_precision2 = false;
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, "");
    qio::fwrite(EDUNIT, "(A,A,/,A,F5.2,A,F8.2,A,A,/,A,A)",
                {" ++> WARNING: A (wave period,", " submerged element length) combination", "              of (",
                 period, ", ", L, ") MAY exceed ", "IEEE precision in MEMFRC.",
                 "              Subdivide element or increase minimum ", "wave period"});
    qio::write_line(EDUNIT, "");
    abort_or_go_on(EDUNIT, KBD);
  }

  if (NBUG != 0) {
    qio::lwrite(EDUNIT, {" TOP,LEN,COSANG"});
    qio::lwrite(EDUNIT, {TOP, LEN, d[2]});
    qio::lwrite(EDUNIT, {" KAPPA(3*2),DIRMEM(*3),KDOTN(*2) = KAPPA.DIR"});
    qio::lwrite(EDUNIT, {KDOTN.real(), KDOTN.imag()});
    qio::lwrite(EDUNIT, {" LENP,LEN,IKDTNL(*2),EXPKR(*2)"});
    qio::lwrite(EDUNIT, {L, LEN, a.real() * L, a.imag() * L, R.real(), R.imag()});
  }

  if (DRGFLG == 0 && wide) {
    // 10. Inertia mode, wide path: c A = the integral of exp(-k(z+2h)) and
    // c B that of exp(k z), each over 1 + exp(-2kh), times the wave phase.
    const double g = 1.0 / (1.0 + q2h);
    const double k3 = kw * d[2];
    const DecayIntegrals up = decay_integrals(kw * z0, ph0, cdouble(k3, -gam), L);
    const DecayIntegrals down = decay_integrals(-kw * (z0 + 2.0 * hw), ph0, cdouble(-k3, -gam), L);
    const cdouble A = g * down.J, B = g * up.J, Ap = g * down.K, Bp = g * up.K;
    const cdouble ci(0.0, 1.0);
    const cdouble kap[3] = {cdouble(KX, 0.0), cdouble(KY, 0.0), cdouble(0.0, -kw)};
    const double dd[3] = {d[0], d[1], d[2]};
    cdouble F[3], N[3], M[3];
    for (int k = 0; k < 3; ++k) F[k] = ci * (A * kap[k] + B * std::conj(kap[k]));
    N[0] = dd[1] * kap[2] - dd[2] * kap[1];
    N[1] = dd[2] * kap[0] - dd[0] * kap[2];
    N[2] = dd[0] * kap[1] - dd[1] * kap[0];
    for (int k = 0; k < 3; ++k) M[k] = ci * (Ap * N[k] + Bp * std::conj(N[k]));
    if (PIERCE == -1) {
      const double pb[3] = {static_cast<double>(p[0]) - b[0], static_cast<double>(p[1]) - b[1],
                            static_cast<double>(p[2]) - b[2]};
      M[0] += pb[1] * F[2] - pb[2] * F[1];
      M[1] += pb[2] * F[0] - pb[0] * F[2];
      M[2] += pb[0] * F[1] - pb[1] * F[0];
    }
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] += cfloat(F[k]);
      CMOMT[k] += cfloat(M[k]);
    }
    if (PIERCE != 0) {
      const float ph = Lw * DOTP(kvec, d) + DOTP(kvec, b);
      CWPFRC = std::exp(cfloat(0.0f, -ph)) / std::fabs(d[2]);
    }
    return;
  }
  if (DRGFLG == 0) {
    // 10. Inertia mode: closed-form integrals along the segment.
    cfloat J1, J2, K1, K2;
    if (std::abs(a) * L <= kSmallArg) {
      J1 = J2 = L;
      K1 = K2 = 0.5f * L * L;
    } else {
      const cfloat ab = std::conj(a);
      const cfloat eaL = std::exp(a * L);
      const cfloat emabL = std::exp(-ab * L);
      const cfloat ia = 1.0f / a, iab = 1.0f / ab;
      J1 = (eaL - 1.0f) * ia;
      J2 = (1.0f - emabL) * iab;
      K1 = (L * ia - ia * ia) * eaL + ia * ia;
      K2 = (-L * iab - iab * iab) * emabL + iab * iab;
    }
    const cfloat RoE = R / E;
    const cfloat EoR = E / std::conj(R);
    const cfloat A = RoE * J1, B = EoR * J2;
    const cfloat Ap = RoE * K1, Bp = EoR * K2;
    cfloat F[3], N[3], M[3];
    for (int k = 0; k < 3; ++k) F[k] = kI * c * (A * kappa[k] + B * std::conj(kappa[k]));
    CXPROD(d, kappa, N);
    for (int k = 0; k < 3; ++k) M[k] = kI * c * (Ap * N[k] + Bp * std::conj(N[k]));
    if (PIERCE == -1) {
      const float pb[3] = {p[0] - b[0], p[1] - b[1], p[2] - b[2]};
      cfloat T[3];
      CXPROD(pb, F, T);
      for (int k = 0; k < 3; ++k) M[k] += T[k];
    }
    for (int k = 0; k < 3; ++k) {
      CFORCE[k] += F[k];
      CMOMT[k] += M[k];
    }
    if (PIERCE != 0) {
      const float ph = Lw * DOTP(kvec, d) + DOTP(kvec, b);
      CWPFRC = std::exp(cfloat(0.0f, -ph)) / std::fabs(d[2]);
    }
    return;
  }

  // 11. Drag mode: Simpson's rule along the segment.
  // The points follow the waves along the segment.  A count beyond the cap
  // (a wave number or a length no structure has) is cut to the cap, with one
  // warning per run.
  const int waves = ITRUNC(WVK * L, OnBadReal::Saturate, "MEMFRC: waves along a member", 0, 2 * kMaxSimpson);
  int NSIMP = 2 * (waves / 2) - 1;
  if (NSIMP < 5) NSIMP = 5;
  if (NSIMP > kMaxSimpson) {
    NSIMP = kMaxSimpson;
    if (run.mem_simpson_cap) {
      run.mem_simpson_cap = false;
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, " ++> Warning: The drag integral along a member needs more than " +
                                  std::to_string(kMaxSimpson) + " points;");
      qio::write_line(EDUNIT, "     it is limited to " + std::to_string(kMaxSimpson) +
                                  ". Check the member lengths and the wave periods.");
    }
  }
  if (NBUG != 0) {
    qio::lwrite(EDUNIT, {" IN MEMFRC; drag calculation."});
    int answer = NSIMP, page = 0;
    WRTLIN("Input NSIMP: ", 13, EDUNIT);
    READI(answer, KBD, page);
    if (answer > 1) NSIMP = answer;
  }
  const float delta = L / static_cast<float>(NSIMP - 1);
  cfloat V1(0.0f, 0.0f), V2(0.0f, 0.0f), D(1.0f, 0.0f);
  if (WVAMP != 0.0f) {
    V1 = WFREQ * E / (twosinh * std::conj(R));
    V2 = WFREQ * R / (E * twosinh);
    D = std::exp(-kI * KDOTNP * delta);
  }
  const cfloat Dc = std::conj(D);
  const float kxk = KX / WVK, kyk = KY / WVK;
  cfloat v[3] = {vp[0], vp[1], vp[2]};
  cfloat dv[3];
  for (int k = 0; k < 3; ++k) dv[k] = kI * WFREQ * delta * rotstep[k];
  const float w3 = delta / 3.0f;
  for (int j = 1; j <= NSIMP; ++j) {
    const float wj = (j == 1 || j == NSIMP) ? w3 : (j % 2 == 0 ? 4.0f * w3 : 2.0f * w3);
    const float sj = static_cast<float>(j - 1) * delta;
    if (wide && WVAMP != 0.0f) {
      // Wide path: the two parts of the wave velocity at the point itself,
      // omega exp(k z) and omega exp(-k(z+2h)) over 1 - exp(-2kh), times the
      // phase (the height stays that of the start above the water).
      const double z = above ? 0.0 : z0 + static_cast<double>(d[2]) * sj;
      const cdouble phase = std::exp(cdouble(0.0, -(ph0 + gam * sj)));
      const double scale = static_cast<double>(WFREQ) / (1.0 - q2h);
      V1 = cfloat(scale * std::exp(kw * z) * phase);
      V2 = cfloat(scale * std::exp(-kw * (z + 2.0 * hw)) * phase);
    }
    const cfloat V12 = V1 + V2;
    const cfloat u[3] = {V12 * kxk, V12 * kyk, -kI * (V2 - V1)};
    float vrel2 = VCUR2;
    for (int k = 0; k < 3; ++k) {
      const cfloat r = WVAMP * u[k] - EXTAMP * v[k];
      vrel2 = vrel2 + 0.5f * ABS2(r);
    }
    const float VREL = std::sqrt(vrel2);
    cfloat G[3];
    for (int k = 0; k < 3; ++k) {
      G[k] = wj * VREL * (u[k] - v[k]);
      CFORCE[k] += G[k];
    }
    const float q = q0 + sj;
    CMOMT[0] += -d[2] * G[1] * q;
    CMOMT[1] += (d[2] * G[0] - d[0] * G[2]) * q;
    CMOMT[2] += d[0] * G[1] * q;
    const cfloat ua = (u[0] - v[0]) * d[0] + (u[2] - v[2]) * d[2];
    if (j == 1) CQDBOT = VREL * ua;
    if (j == NSIMP && NSIMP > 1 && GET_TOP_DRAG) {
      if (PIERCE == 0) {
        CQDTOP = VREL * ua;
      } else if (PIERCE == -1) {
        CQDTOP = VREL * ua;
        CQDBOT = 0.0f;
      }
    }
    if (NBUG != 0) qio::lwrite(EDUNIT, {" DELQ,QLEN,VREL2,WKXOVK,WKYOVK,SMPFQ", delta, q, vrel2, kxk, kyk, wj});
    V2 *= D;
    V1 /= Dc;
    for (int k = 0; k < 3; ++k) v[k] += dv[k];
  }
}
