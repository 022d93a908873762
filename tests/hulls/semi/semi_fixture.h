// Test and benchmark fixtures of the member hull: the period grid with
// finite-depth wave numbers, a single vertical circular column and a
// four-column platform with four pontoons.
#pragma once
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstring>
#include <vector>

#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace semitest {

// Records saved and put back byte for byte (the kept-work tests).
using Bytes = std::vector<unsigned char>;
template <class T>
void save(Bytes& out, const T& r) {
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  out.insert(out.end(), p, p + sizeof(T));
}
template <class T>
std::size_t load(const Bytes& in, std::size_t at, T& r) {
  std::memcpy(static_cast<void*>(&r), in.data() + at, sizeof(T));
  return at + sizeof(T);
}

inline constexpr double kPi = 3.14159265358979323846;
// The imaginary unit.
inline constexpr std::complex<double> I(0.0, 1.0);

// Wave number of the circular frequency w in water of depth h (double
// precision Newton iteration on w^2 = g k tanh(k h)).
inline double wave_number(double w, double h, double g) {
  double k = w * w / g;
  for (int it = 0; it < 100; ++it) {
    const double th = std::tanh(k * h);
    const double f = g * k * th - w * w;
    const double df = g * th + g * k * h * (1.0 - th * th);
    const double dk = f / df;
    k -= dk;
    if (std::fabs(dk) < 1e-15 * k) break;
  }
  return k;
}

// n periods t0, t0 + dt, ... in the case; the wave grid and the work array
// grid blocks as the characterization pass leaves them.
inline void set_grid(int n, float t0, float dt) {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  set_work_layout(h);
  wc.G = t.NUNTS == 0 ? 32.152f : 9.8f;
  h.WCONST = std::sqrt(t.DEPTH / wc.G);
  wc.RHOWTR = 0.001f * t.DWATR / wc.G;
  t.NWP = n;
  for (int i = 0; i < n; ++i) {
    t.T[i] = t0 + static_cast<float>(i) * dt;
    const float w = 6.2831855f / t.T[i];
    wc.W[i] = w;
    wc.W2[i] = w * w;
    const float k = static_cast<float>(wave_number(w, t.DEPTH, wc.G));
    wc.WVK[i] = k;
    h.rl(h.LCNW + i) = w;
    h.rl(h.LCNW2 + i) = w * w;
    h.rl(h.LCNWK + i) = k;
  }
  wc.NW = n - 1;
  wc.TS = t.T[0];
  wc.TL = t.T[n - 1];
  wc.DT = n > 1 ? t.T[1] - t.T[0] : 0.0f;
  wc.NRAO = 1;
  wc.IRAO = 1;
  h.RAOANG[0] = 0.0f;
}

// Clears every record the family reads or writes and its run context.
inline void clear_all() {
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
  reset_motion_stats();
  reset_semi_members();
  semi_run::reset();
}

// The common case words: metric, semisubmersible type 3 (type 14 on demand).
inline void base_case(float depth) {
  TPCM& t = tpcm();
  t.SIMTYP = 3;
  t.VESTYP() = 3;
  t.SEMI_LIKE() = 1;
  t.NUNTS = 1;
  t.EDUNIT = 6;
  t.IUNIT = 1;
  t.DEPTH = depth;
  t.DWATR = 1025.0f;
  t.SLPHT = 4.0f;
  t.LSLPHT = 0;
}

// Member i (1-based) from base to top with dimensions, area, profile and
// coefficients (added mass lateral, axial; drag lateral, axial).
inline void set_member(int i, const float base[3], const float top[3], const float dims[3], float area, int profile,
                       float ca_lat, float ca_ax, float cd_lat, float cd_ax, int memdir, int toptyp) {
  TPCM& t = tpcm();
  for (int k = 0; k < 3; ++k) {
    t.RCYLB[i - 1][k] = base[k];
    t.RCYLT[i - 1][k] = top[k];
    t.DIAMS[i - 1][k] = dims[k];
  }
  t.XAREA[i - 1] = area;
  t.NCYLTP[i - 1] = profile;
  t.CYLCM[i - 1][0] = t.CYLCM[i - 1][1] = ca_lat;
  t.CYLCM[i - 1][2] = ca_ax;
  t.CYLCMI[i - 1][0] = t.CYLCMI[i - 1][1] = t.CYLCMI[i - 1][2] = 0.0f;
  t.CYLCD[i - 1][0] = t.CYLCD[i - 1][1] = cd_lat;
  t.CYLCD[i - 1][2] = cd_ax;
  t.CYLCDI[i - 1][0] = t.CYLCDI[i - 1][1] = t.CYLCDI[i - 1][2] = 0.0f;
  t.MEMDIR[i - 1] = memdir;
  t.TOPTYP[i - 1] = toptyp;
}

// A vertical circular column of diameter 20 m from the keel to 40 m, draft
// 30 m, the particulars made consistent with it: displaced volume 9,424.78
// m^3, KB 15, KM 15.833 in both planes, waterplane 314.159 m^2.
inline constexpr float kColumnD = 20.0f;
inline constexpr float kColumnT = 30.0f;
inline void column_case(float depth = 1000.0f, float cd = 0.0f) {
  clear_all();
  base_case(depth);
  TPCM& t = tpcm();
  const float area = static_cast<float>(kPi * 100.0);
  const float base[3] = {0.0f, 0.0f, 0.0f}, top[3] = {0.0f, 0.0f, 40.0f}, dims[3] = {kColumnD, kColumnD, 40.0f};
  t.NCYL = 1;
  set_member(1, base, top, dims, area, 1, 1.0f, 0.0f, cd, cd, 3, 1);
  const float vol = area * kColumnT;
  t.DISPL() = vol * t.DWATR / 1000.0f;
  t.DRAFT() = kColumnT;
  t.VKB() = 15.0f;
  t.VKG() = 10.0f;
  t.VKMT() = t.VKML() = 15.0f + kColumnD * kColumnD / (16.0f * kColumnT);
  t.AWP() = area;
  t.LWL() = t.BWL() = kColumnD;
  t.PGYR() = t.RGYR() = t.YGYR() = 8.0f;
}

// Four columns (diameter 12 m, keel to 40 m) at (+-30, +-30), draft 20 m,
// joined by four rectangular pontoons 10 m wide and 6 m high on the keel;
// metric, water depth 300 m; drag coefficients 1 throughout.
inline void platform_case() {
  clear_all();
  base_case(300.0f);
  TPCM& t = tpcm();
  const float D = 12.0f, area = static_cast<float>(kPi * 36.0);
  const float xy[4][2] = {{30.0f, 30.0f}, {-30.0f, 30.0f}, {-30.0f, -30.0f}, {30.0f, -30.0f}};
  t.NCYL = 8;
  for (int c = 0; c < 4; ++c) {
    const float base[3] = {xy[c][0], xy[c][1], 0.0f}, top[3] = {xy[c][0], xy[c][1], 40.0f};
    const float dims[3] = {D, D, 40.0f};
    set_member(c + 1, base, top, dims, area, 1, 1.0f, 0.0f, 1.0f, 1.0f, 3, 1);
  }
  // Pontoons between the columns' faces, centre line 3 m above the keel.
  const float pl = 60.0f - D;
  const float pb[4][3] = {{-24.0f, 30.0f, 3.0f}, {-30.0f, -24.0f, 3.0f}, {-24.0f, -30.0f, 3.0f}, {30.0f, -24.0f, 3.0f}};
  const float pt[4][3] = {{24.0f, 30.0f, 3.0f}, {-30.0f, 24.0f, 3.0f}, {24.0f, -30.0f, 3.0f}, {30.0f, 24.0f, 3.0f}};
  const int dir[4] = {1, 2, 1, 2};
  for (int p = 0; p < 4; ++p) {
    const float dims[3] = {6.0f, 10.0f, pl};
    set_member(5 + p, pb[p], pt[p], dims, 60.0f, 0, 1.0f, 0.2f, 1.0f, 1.0f, dir[p], 2);
  }
  const float vol = 4.0f * area * 20.0f + 4.0f * 60.0f * pl;
  t.DISPL() = vol * t.DWATR / 1000.0f;
  t.DRAFT() = 20.0f;
  t.VKB() = 8.0f;
  t.VKG() = 12.0f;
  t.VKMT() = t.VKML() = 40.0f;
  t.AWP() = 4.0f * area;
  t.LWL() = t.BWL() = 4.0f * D;
  t.PGYR() = t.RGYR() = 30.0f;
  t.YGYR() = 32.0f;
  t.NOWARN = 1;
}

// The platform as a tension-leg platform (case type 14, vessel type 5, body
// code 6) with its pull-down weight and tendon stiffnesses.
inline void tension_leg_platform() {
  platform_case();
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.ISPM = 6;
  PascomRecord& pc = pascom();
  pc.TLPWGHT = 0.8f * t.DISPL();
  pc.HTENDN = 20.0f * 9.8f * t.AWP();
  pc.PTENDN = 5.0e6f;
  pc.RTENDN = 5.0e6f;
}

// The tension-leg platform in a random sea of 4 m at 10 s from 30 degrees,
// 21 periods from 5 s, every motion asked, square-law forces: the case the
// kept-work tests rebuild.
inline void platform_in_a_sea() {
  tension_leg_platform();
  TPCM& t = tpcm();
  t.EDUNIT = 6;
  t.NEGSUM = 1;
  t.hideTorvandReports = 1;
  t.NWP = 21;
  for (int i = 0; i < 21; ++i) t.T[i] = 5.0f + 1.5f * static_cast<float>(i);
  t.NDIR = 1;
  t.WAVHDG[0] = 30.0f;
  t.LRANDM = 1;
  t.WAVTYP = 6;
  t.NSEAHT = 1;
  t.NSEAHG = 1;
  t.SEAHDG[0] = 30.0f;
  t.SWHT[0] = 4.0f;
  t.SIGPD[0] = 10.0f;
  for (int d = 0; d < 6; ++d) t.MOTION[d] = 1;
}

}  // namespace semitest
