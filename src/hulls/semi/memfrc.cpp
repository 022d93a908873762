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

void ask_to_go_on(int io, int kbd) {
  int lback = 0;
  ABORT0(io, kbd, lback);
  if (lback < 0) qio::stop_program(qio::kExitAbort);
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
    ask_to_go_on(EDUNIT, KBD);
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
  CEXLIM(X, kOvflo);
  const cfloat R = std::exp(X);
  const cfloat a = -kI * KDOTN;
  const float TESTR = std::fabs(a.real()) * L;

  // 8. Deep member.
  if (WVK * b[2] < kDeepLimit && WVK * b[2] + TESTR < kDeepLimit) return;

  // 9. Precision warnings.
  const float period = 6.283f / WFREQ;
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
      ask_to_go_on(EDUNIT, KBD);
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
    ask_to_go_on(EDUNIT, KBD);
  }

  if (NBUG != 0) {
    qio::lwrite(EDUNIT, {" TOP,LEN,COSANG"});
    qio::lwrite(EDUNIT, {TOP, LEN, d[2]});
    qio::lwrite(EDUNIT, {" KAPPA(3*2),DIRMEM(*3),KDOTN(*2) = KAPPA.DIR"});
    qio::lwrite(EDUNIT, {KDOTN.real(), KDOTN.imag()});
    qio::lwrite(EDUNIT, {" LENP,LEN,IKDTNL(*2),EXPKR(*2)"});
    qio::lwrite(EDUNIT, {L, LEN, a.real() * L, a.imag() * L, R.real(), R.imag()});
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
