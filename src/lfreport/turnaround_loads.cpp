/*
 * Estimates the platform's pose at a point of its slow-drift envelope, re-solves it where the case
 * asks for that, and turns loads found there into vessel axes. The offset from the mean gives a
 * start pose and a departure in mode axes; the departure gives the holding load, and pose and load
 * feed the bound search. For SIMTYP 14 the search result overwrites the point, so later steps must
 * read the heading after XVECUPD, not before. The mean state comes from the shared equilb()
 * record, which must be filled before these calls.
 */
#include "lfreport/turnaround_loads.h"

#include <cmath>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "analysis/six_dof.h"
#include "session/case_record.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/vecpac.h"

namespace lfreport {
namespace {
// Whether the re-solves take the mean environmental loads: as the mean
// equilibrium took them.  Without the quiescent equilibrium computed
// (LRESET 0) the mean is the still-water state, which carries none, and the
// excursion about it is held by the applied load alone.
bool search_environment() { return tpcm().LRESET != 0; }
// The equilibrium driver's six-degree-of-freedom search from a fresh start,
// without springs or a new line current load.
void eqfnd3_search(const float* X, const float* F, float* XVECQ) {
  float pitoff = 0.0f, roloff = 0.0f, yawoff = 0.0f;
  const bool envron = search_environment();
  const SearchSubject subject(" of a slow-drift turnaround point (LOWOUT, section VIa)");
  EQFND3(envron, std::span<const float>(X, 6), std::span<const float>(F, 6), true, std::span<float>(XVECQ, 6),
         pitoff, roloff, yawoff, false, false);
}
// Never null: it starts at the default and the binder maps nullptr back to it, so XVECUPD calls
// through it without a test.
SixDofSearch g_search = &eqfnd3_search;
}  // namespace
SixDofSearch bind_six_dof_search(SixDofSearch search) {
  const SixDofSearch old = g_search;
  g_search = search != nullptr ? search : &eqfnd3_search;
  return old;
}
SixDofSearch bound_six_dof_search() { return g_search; }
}  // namespace lfreport

void V_G_ROTMAT(float* M, const float& ANG) {
  const float c = std::cos(ANG), s = std::sin(ANG);
  M[0] = c;
  M[1] = s;
  M[2] = -s;
  M[3] = c;
}

void G_V_ROTMAT(float* M, const float& ANG) {
  const float c = std::cos(ANG), s = std::sin(ANG);
  M[0] = c;
  M[1] = -s;
  M[2] = s;
  M[3] = c;
}

// The matrix is the trim turn about y followed by the heel turn about x, so with heel zero only
// the x-z entries differ from the identity.
void trim_heel_rotation(float* R, float TRIMDG, float HEELDG) {
  auto set = [&](int i, int j, float v) { R[(j - 1) * 3 + (i - 1)] = v; };
  if (TRIMDG == 0.0f && HEELDG == 0.0f) {
    for (int k = 0; k < 9; ++k) R[k] = (k % 4 == 0) ? 1.0f : 0.0f;
    return;
  }
  const float t = TRIMDG / kDegPerRadRounded, h = HEELDG / kDegPerRadRounded;
  const float ct = std::cos(t), st = std::sin(t), ch = std::cos(h), sh = std::sin(h);
  set(1, 1, ct); set(1, 2, 0.0f); set(1, 3, st);
  set(2, 1, st * sh); set(2, 2, ch); set(2, 3, -ct * sh);
  set(3, 1, -st * ch); set(3, 2, sh); set(3, 3, ct * ch);
}

void LOADVF(float* ARRAY, const float* ROTVES, const float& VESANG, const int& LFINDEX, const int& XYINDEX,
            const int& PMINDEX, const float& F1, const float& F2, const float& F3, const float& F4, const float& F5,
            const float& F6) {
  // Any index other than 1 counts as 2, so only LFINDEX can reject a call; an unknown LFINDEX
  // leaves the table untouched.
  const int xy = XYINDEX == 1 ? 1 : 2, pm = PMINDEX == 1 ? 1 : 2;
  int k;
  // LFINDEX 3 fills columns 1 to 4, while 1 and 2 share 5 to 12 with the y pairs first. For
  // example LFINDEX 2, XYINDEX 1, PMINDEX 2 gives column 12, which starts at offset 66.
  if (LFINDEX == 3)
    k = xy == 1 ? (pm == 1 ? 1 : 3) : (pm == 1 ? 2 : 4);
  else if (LFINDEX == 1)
    k = xy == 1 ? (pm == 1 ? 9 : 10) : (pm == 1 ? 5 : 6);
  else if (LFINDEX == 2)
    k = xy == 1 ? (pm == 1 ? 11 : 12) : (pm == 1 ? 7 : 8);
  else
    return;
  float m[4];
  V_G_ROTMAT(m, VESANG);
  // Reading the column-stored matrix by columns applies its transpose, global to vessel: at VESANG
  // 90 degrees a force (0, 1) becomes (1, 0). The moment below skips this turn and gets only the
  // tilt rotation.
  const float u[3] = {m[0] * F1 + m[1] * F2, m[2] * F1 + m[3] * F2, F3};
  const float w[3] = {F4, F5, F6};
  float* col = ARRAY + (k - 1) * 6;
  for (int i = 0; i < 3; ++i) {
    // Row i of ROTVES transposed is column i of ROTVES.
    const float* r = ROTVES + i * 3;
    col[i] = r[0] * u[0] + r[1] * u[1] + r[2] * u[2];
    col[3 + i] = r[0] * w[0] + r[1] * w[1] + r[2] * w[2];
  }
}

namespace lfreport {
void turnaround_start(const float* RVESQ, float* X, float* D) {
  const EquilbRecord& e = equilb();
  const float dxg = RVESQ[0] - e.XCGVAR, dyg = RVESQ[1] - e.YCGVAR;
  // The corner's heading is reduced to (-pi, pi]; the mean heading need not
  // be (a vessel heading of -180 degrees with a clockwise yaw lies below
  // -pi): the yaw between them is the short turn, never a turn and a bit.
  float dyaw = ANGSYM(RVESQ[2] - e.VESANG);
  // turnaround_load turns its forces back by the same angle with the opposite sign; the two must
  // change together.
  const float turn = -e.VESANG - e.MODE_ROT_ANG;
  float dx = dxg, dy = dyg;
  ROT2D(dx, dy, turn);
  const float dz = ZPULLDOWN(std::span<const float>(RVESQ, 2), e.DZDRPUL2, e.DZDRPUL4) - e.ZCGVAR;
  const float mean[2] = {e.XCGVAR, e.YCGVAR};
  const std::span<const float> rv(RVESQ, 2), r0(mean, 2);
  const float drollg = ANGLEPULL(rv, r0, e.DX4DXPUL, e.DX4DYPUL);
  const float dpitchg = ANGLEPULL(rv, r0, e.DX5DXPUL, e.DX5DYPUL);
  // Copies, because ROT2D works in place and the pose X still needs the unturned rates, while D
  // takes the turned ones.
  float droll = drollg, dpitch = dpitchg;
  ROT2D(droll, dpitch, turn);
  dyaw += ANGLEPULL(rv, r0, e.DX6DXPUL, e.DX6DYPUL);
  X[0] = RVESQ[0];
  X[1] = RVESQ[1];
  X[2] = e.ZCGVAR + dz;
  X[3] = e.XVECTK[3] + drollg;
  X[4] = e.XVECTK[4] + dpitchg;
  X[5] = e.XVECTK[5] + dyaw;
  const float d[6] = {dx, dy, dz, droll, dpitch, dyaw};
  for (int k = 0; k < 6; ++k) D[k] = d[k];
}

// Each component is mass or inertia times departure times frequency squared, formed in mode axes
// and then turned to global. Roll goes with the sway frequency and pitch with the surge one; heave
// and yaw use the effective frequency.
float turnaround_load(const float* D, float* F) {
  const EquilbRecord& e = equilb();
  const float dx = D[0], dy = D[1], dz = D[2], droll = D[3], dpitch = D[4], dyaw = D[5];
  const float wsurg = e.SGSTUF[1], wyawlo = e.SWSTUF[1];
  const float emsurg = e.SGSTUF[22], emassw = e.SWSTUF[22], emihi = e.YWSTUF[22];
  const float emi4 = e.RLSTUF[22], emi5 = e.PTSTUF[22];
  float f1 = emsurg * dx * wsurg * wsurg, f2 = emassw * dy * wyawlo * wyawlo;
  const float dxmod = std::sqrt(dx * dx + dy * dy), dfmod = std::sqrt(f1 * f1 + f2 * f2);
  // The frequency at which mass emsurg at offset dxmod would need the force dfmod. With equal
  // masses, frequencies 0.1 and 0.2 and offset (3, 4), the force per mass is (0.03, 0.16), of size
  // 0.163, and sqrt(0.163 / 5) is 0.18. A zero offset would divide by zero, so the geometric mean
  // of the two frequencies is used.
  const float WLF_EFF = dxmod > 0.0f ? std::sqrt(dfmod / (emsurg * dxmod)) : std::sqrt(wsurg * wyawlo);
  ROT2D(f1, f2, e.VESANG + e.MODE_ROT_ANG);
  const float f3 = emsurg * dz * WLF_EFF * WLF_EFF;
  float f4 = emi4 * droll * wyawlo * wyawlo, f5 = emi5 * dpitch * wsurg * wsurg;
  ROT2D(f4, f5, e.VESANG + e.MODE_ROT_ANG);
  const float f6 = emihi * dyaw * WLF_EFF * WLF_EFF;
  const float f[6] = {f1, f2, f3, f4, f5, f6};
  for (int k = 0; k < 6; ++k) F[k] = f[k];
  return WLF_EFF;
}

void check_turnaround_starts(const float* const* points, int n) {
  if (tpcm().SIMTYP != 14 || !spar_like(tpcm()) || g_search != &eqfnd3_search) return;
  for (int k = 0; k < n; ++k) {
    float X[6], D[6], F[6];
    turnaround_start(points[k], X, D);
    // The returned frequency is dropped here; only XVECUPD stores it in the record.
    turnaround_load(D, F);
    check_six_dof_start(search_environment(), std::span<const float>(X, 6), std::span<const float>(F, 6));
  }
}
}  // namespace lfreport

void XVECUPD(float* RVESQ, float* XVECQ, float& ZLEVL, float* ROTDRQ, float& ROTVLQ, float& ROTMDQ) {
  EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  float X[6], D[6];
  lfreport::turnaround_start(RVESQ, X, D);
  if (t.SIMTYP == 14) {
    float F[6];
    e.WLF_EFF = lfreport::turnaround_load(D, F);
    lfreport::bound_six_dof_search()(X, F, XVECQ);
    // The solved pose replaces the estimate, with heave in the fourth entry, so RVESQ needs room
    // for four values. For SIMTYP 17 RVESQ keeps its contents, and for other types XVECQ is used
    // as the caller filled it.
    RVESQ[0] = XVECQ[0];
    RVESQ[1] = XVECQ[1];
    RVESQ[2] = XVECQ[5] + t.VESAN0();
    RVESQ[3] = XVECQ[2];
  } else if (t.SIMTYP == 17) {
    for (int k = 0; k < 6; ++k) XVECQ[k] = X[k];
  }
  ZLEVL = XVECQ[2];
  ROTVLQ = VMOD(XVECQ + 3);
  // Splits the rotation vector into unit axis and angle: (0, 0.03, 0.04) gives axis (0, 0.6, 0.8)
  // and 0.05 radians. A zero rotation has no axis, so x is taken.
  if (ROTVLQ != 0.0f) {
    for (int k = 0; k < 3; ++k) {
      float d = XVECQ[3 + k] / ROTVLQ;
      // Rounding in the division can push a component just past 1.
      if (std::fabs(d) > 1.0f) d = std::copysign(1.0f, d);
      ROTDRQ[k] = d;
    }
  } else {
    ROTDRQ[0] = 1.0f;
    ROTDRQ[1] = 0.0f;
    ROTDRQ[2] = 0.0f;
  }
  // The change to degrees must follow the division above, which needs the length in radians.
  ROTVLQ = ROTVLQ * kDegPerRadRounded;
  ROTMDQ = 1.0f;
}
