// Member drag of a four-column platform: the drag statistics of one member
// and the mean and slowly varying wave drag against closed forms computed
// here from the spectrum's moments.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "drift_fixture.h"
#include "envloads/current_profile.h"
#include "envloads/drift_force.h"
#include "envloads/drag_integrals.h"
#include "envloads/load_hooks.h"
#include "envloads/member_drag_stats.h"
#include "envloads/member_motion.h"
#include "envloads/wave_drag.h"
#include "hulls/semi/simcom.h"
#include "envloads/net_force.h"
#include "envloads/run_context.h"
#include "envloads/sines.h"
#include "vessel/psdpek.h"
#include "vessel/simpson.h"
#include "sysutl/stop.h"
#include "support/motion_refresh.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool g_counting = false;
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using drifttest::kPi;

class MemberDrag : public drifttest::DriftCase {
 protected:
  float psd[100] = {};
  envl::SpectrumPeak old_peak = nullptr;

  void SetUp() override {
    DriftCase::SetUp();
    old_peak = envl::bind_spectrum_peak(&PSDPEK);
    four_column_hull();
    TPCM& t = tpcm();
    t.SEAHDG[0] = 180.0f;  // waves from the bow at heading 0
    still_water_profile();
    // Pierson-Moskowitz sea, Hs 4 m, Tp 10 s.
    const double wp = 2 * kPi / 10.0, hs = 4.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      psd[i] = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4) / std::pow(w, 5) *
                                  std::exp(-1.25 * std::pow(wp / w, 4)));
    }
  }
  void TearDown() override {
    envl::bind_spectrum_peak(old_peak);
    reset_semi_members();
    DriftCase::TearDown();
  }
  static void still_water_profile() {
    CURPROF = CurprofRecord{};
    CURPROF.NCURNTPF = 2;
    CURPROF.DPTHIPF[0] = 500.0f;
    CURPROF.DPTHIPF[1] = 1000.0f;
  }
  static void uniform_current(float knots, float deg) {
    current(knots, deg);
    CURPROF.VELIPF[0] = CURPROF.VELIPF[1] = knots;
    CURPROF.CURHDGPF[0] = CURPROF.CURHDGPF[1] = deg;
  }
  // Moment n of the spectrum over frequency, Simpson's rule over the period
  // grid in double precision (d omega = omega^2 dT / 2 pi).
  double moment(int n) const {
    double s = 0.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      const double wt = (i == 0 || i == 98) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
      s += wt * psd[i] * std::pow(w, n) * w * w / (2 * kPi);
    }
    return s * 0.25 / 3.0;
  }
  // One column at the origin whose hull motion cancels the relative
  // velocity at the peak and reverses it across the spectrum: the in-phase
  // relative velocity (w - w0) / wp at the waterline, w0 = m2 / m1, does not
  // correlate with the elevation at all, while the narrow-band estimate (no
  // motion at the peak in HRAO) stays large.
  void uncorrelated_column() {
    TPCM& t = tpcm();
    t.NCYL = 1;
    t.RCYLB[0][0] = t.RCYLB[0][1] = 0.0f;
    const float wp = static_cast<float>(2 * kPi / 10.0);
    const float w0 = static_cast<float>(moment(2) / moment(1));
    for (int i = 0; i < 100; ++i) {
      const float w = wavcom().W[i];
      pascom().HOR_WAV_RAO[0][i] = {0.0f, -(1.0f - (w - w0) / wp)};
    }
  }
  void drag(int lvarst, int lcomp, float relang, float& d, float& r, const float* wave_psd = nullptr) {
    float wc = 0.02f;
    DRAGF(lvarst, lcomp, relang, std::span<const float>(wave_psd ? wave_psd : psd, 100), wc, d, r, 1);
  }
};

TEST_F(MemberDrag, StatisticsOfAMemberWithoutMotionOrCurrent) {
  float wc = 0.0f, fsurf, fsub, par, prp, ang, rr = -1, bb = -1, wd = -1, br = -1, wb = -1, wr = -1, vs;
  int nd = 11;
  std::complex<float> zero[100] = {};
  const double m0 = moment(0), m1 = moment(1), m2 = moment(2);
  G_FRC_PREP(wc, fsurf, fsub, par, prp, ang, rr, bb, wd, br, wb, wr, vs, 0, psd, std::sqrt(float(m0)), 0.0f, 0.0f,
             0.0f, zero, zero, 27, 0, 7, "Not Defined  ", 0.0f, true, "DRAGF ", 1.0f, 0.0f, 180.0f, 1, nd);
  EXPECT_EQ(fsub, 0.0f);
  EXPECT_NEAR(vs, m1 / std::sqrt(m2 * m0), 1e-4);
  EXPECT_NEAR(fsurf, 4 * m2 * std::sqrt(m0) * vs / std::sqrt(2 * kPi), 1e-4 * fsurf);
  EXPECT_EQ(prp, 0.0f);
  EXPECT_GT(par, 0.0f);
  // Mean mode leaves the six densities as they were.
  EXPECT_EQ(rr, -1.0f);
  EXPECT_EQ(wr, -1.0f);
  // A count above 31 depth points is cut to 31.
  nd = 40;
  G_FRC_PREP(wc, fsurf, fsub, par, prp, ang, rr, bb, wd, br, wb, wr, vs, 0, psd, std::sqrt(float(m0)), 0.0f, 0.0f,
             0.0f, zero, zero, 27, 0, 7, "Not Defined  ", 0.0f, true, "DRAGF ", 1.0f, 0.0f, 180.0f, 1, nd);
  EXPECT_EQ(nd, 31);
}

TEST_F(MemberDrag, MeanDragOfTheSplashZoneInHeadSeas) {
  // No current and no hull motion: every column carries the splash-zone mean
  // 4 sigma_v m1 / sqrt(2 pi), and the drag pushes the hull down-wave.
  float fx = 0, fy = 0, r = 7.0f;
  drag(0, 1, 0.0f, fx, r);
  const double aconst = 0.0005 * 1025.0 * 50.0 / 9.8;
  const double expect = -aconst * 4.0 * std::sqrt(moment(2)) * moment(1) / std::sqrt(2 * kPi);
  EXPECT_NEAR(fx, expect, 1e-4 * std::fabs(expect));
  drag(0, 2, 0.0f, fy, r);
  EXPECT_NEAR(fy, 0.0f, 1e-6f * std::fabs(fx));
  // Beam seas from port push to starboard with the length as scale.
  drag(0, 2, static_cast<float>(kPi / 2), fy, r);
  EXPECT_NEAR(fy, expect * 300.0 / 50.0, 1e-3 * std::fabs(expect * 6));
}

TEST_F(MemberDrag, YawLegacySwitchAndEmptySeaGiveNoDrag) {
  float d = 5, r = 5;
  drag(0, 3, 0.3f, d, r);
  EXPECT_EQ(d, 0.0f);
  tpcm().LEGDRG = 1;
  drag(0, 1, 0.3f, d, r);
  EXPECT_EQ(d, 0.0f);
  tpcm().LEGDRG = 0;
  const float none[100] = {};
  d = r = 5;
  drag(1, 1, 0.3f, d, r, none);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(r, 0.0f);
  // The arrays of a spectrum without a peak are left as they were.
  envl::CrossSpectra a, b, c, e;
  for (auto* x : {&a, &b, &c, &e}) (*x)[0][0][0] = 9.0f;
  float wc = 0.0f;
  DRAGF_SEMI(1, 1, 0.3f, none, wc, d, r, 1, a, b, c, e, true);
  EXPECT_EQ(a[0][0][0], 9.0f);
  EXPECT_EQ(e[0][0][0], 9.0f);
}

TEST_F(MemberDrag, CurrentAcrossTheWavesIsTheLimitOfANearlyCrossingCurrent) {
  // The waves come from the bow (heading 180); a current towards 270 runs
  // exactly across them.
  float d90x, d90y, dx, dy, r = 0;
  uniform_current(2.0f, 270.0f);
  drag(0, 1, 0.0f, d90x, r);
  drag(0, 2, 0.0f, d90y, r);
  ASSERT_TRUE(std::isfinite(d90x) && std::isfinite(d90y));
  uniform_current(2.0f, 269.99f);
  drag(0, 1, 0.0f, dx, r);
  drag(0, 2, 0.0f, dy, r);
  // (the small remainder is the wave-on-current solver's tolerance)
  EXPECT_NEAR(dx, d90x, 5e-3f * std::fabs(d90x));
  EXPECT_NEAR(dy, d90y, 5e-3f * std::fabs(d90y));
  // An in-line current adds the square-law drag excess over the draft.
  uniform_current(2.0f, 180.0f);
  float fin;
  drag(0, 1, 0.0f, fin, r);
  EXPECT_LT(fin, d90x);
}

// Far out in the spectrum's tail the member statistics can give a drag
// cross term beyond the bound of its two drag terms, so one member's drag
// density comes out negative: the densities and the cross spectra stay finite
// and never negative where they are densities of a force.
TEST_F(MemberDrag, TheSpectralTailGivesFiniteDensities) {
  uniform_current(2.0f, 180.0f);
  // A compliant hull that surges with the waves, less at the short ones.
  for (int i = 0; i < 100; ++i) {
    const float w = wavcom().W[i];
    pascom().HOR_WAV_RAO[0][i] = {0.0f, -1.0f / (1.0f + w * w)};
  }
  int scanned = 0;
  for (int i = 0; i <= 40; ++i) {
    for (int lcomp = 1; lcomp <= 3; ++lcomp) {
      envl::CrossSpectra a, cum, w, wcum;
      float wc = 0.02f * static_cast<float>(i), d = -1, r = -1;
      DRAGF_SEMI(1, lcomp, 0.0f, psd, wc, d, r, 1, a, cum, w, wcum, true);
      SCOPED_TRACE(testing::Message() << "wc " << wc << " component " << lcomp);
      ASSERT_TRUE(std::isfinite(d));
      ASSERT_TRUE(std::isfinite(r));
      EXPECT_GE(d, 0.0f);
      EXPECT_GE(r, 0.0f);
      for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 2; ++j)
          for (int c = 0; c < 2; ++c) ASSERT_TRUE(std::isfinite(a[k][j][c])) << "term " << k + 1;
      for (int k : {0, 1, 2}) EXPECT_GE(a[k][0][0], 0.0f) << "term " << k + 1;
      scanned += 1;
    }
  }
  EXPECT_EQ(scanned, 123);
}

TEST_F(MemberDrag, SlowlyVaryingDensitiesAndTheirCrossSpectra) {
  uniform_current(1.5f, 200.0f);
  envl::CrossSpectra a, cum, w, wcum;
  for (auto* x : {&a, &cum, &w, &wcum})
    for (auto& p : *x)
      for (auto& row : p)
        for (float& v : row) v = 3.0f;
  float wc = 0.05f, d = -1, r = -1;
  DRAGF_SEMI(1, 1, 0.2f, psd, wc, d, r, 1, a, cum, w, wcum, true);
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_GE(d, 0.0f);
  EXPECT_GE(r, 0.0f);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(a[k][0][1], a[k][1][0]) << k;
    // One direction d(i) d(j): a rank-one matrix.
    EXPECT_NEAR(a[k][0][0] * a[k][1][1], a[k][0][1] * a[k][0][1], 1e-4f * std::fabs(a[k][0][0] * a[k][1][1]) + 1e-12f);
    EXPECT_EQ(cum[k][0][0], 0.0f);
    EXPECT_EQ(wcum[k][1][1], 0.0f);
  }
  EXPECT_EQ(w[2][0][0], a[2][0][0]);
  EXPECT_EQ(w[0][0][0], 0.0f);
  // The yaw component has no drag density but fills the same matrices.
  envl::CrossSpectra a3, c3, w3, wc3;
  DRAGF_SEMI(1, 3, 0.2f, psd, wc, d, r, 1, a3, c3, w3, wc3, true);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(a3[0][0][0], a[0][0][0]);
}

}  // namespace

namespace {

TEST_F(MemberDrag, PlannedDifferenceFrequencyIntegralsEqualTheDirectOnes) {
  float other[100] = {};
  for (int i = 0; i < 99; ++i) other[i] = psd[i] * (1.0f + 0.01f * static_cast<float>(i));
  for (float wc : {0.0f, 0.013f, 0.2f}) {
    float w1 = wc, w2 = wc, g = 0, gd = 0, v1 = 0, v2 = 0;
    GET_GVAR(w1, wavcom().W, 99, psd, g, gd, v1, v2);
    envl::GvarPlan plan;
    envl::plan_gvar(plan, w2, wavcom().W, 99);
    EXPECT_EQ(envl::gvar_planned(plan, psd), g) << wc;
    GET_GVAR2(w1, wavcom().W, 99, psd, other, g, gd);
    EXPECT_EQ(envl::gvar2_planned(plan, psd, other), g) << wc;
  }
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The grid rule of the envelope integrals is the first moment of the shared
// Simpson rule, and four lanes give the bits of four single integrals, for
// odd and even grids, spectra of both signs and shifts inside and past the
// grid.
TEST_F(MemberDrag, GridRuleAndFourLaneIntegralsGiveTheBitsOfTheSingleOnes) {
  const WavcomRecord& wv = wavcom();
  float P[4][100] = {}, lanes1[100][4], lanes2[100][4];
  for (int i = 0; i < 99; ++i) {
    P[0][i] = psd[i];
    P[1][i] = psd[i] * (1.0f + 0.01f * static_cast<float>(i));
    P[2][i] = -0.5f * psd[98 - i];
    P[3][i] = i % 9 == 0 ? 0.0f : 3.0f * psd[(i * 7) % 99];
  }
  for (int i = 0; i < 100; ++i)
    for (int l = 0; l < 4; ++l) {
      lanes1[i][l] = P[l][i];
      lanes2[i][l] = P[(l + 1) % 4][i];
    }
  for (int nwp = 0; nwp <= 99; ++nwp) {
    float m0 = 0, m2 = 0;
    vessel_detail::simpson_moments(P[1], wv.W2, nwp, wv.DT, m0, m2);
    EXPECT_EQ(bits(envl::grid_integral(P[1], nwp)), bits(m0)) << nwp;
  }
  for (int nwp : {1, 2, 3, 30, 31, 98, 99}) {
    for (float wc : {0.0f, 0.013f, 0.2f, 5.0f}) {
      envl::GvarPlan plan;
      float w = wc;
      envl::plan_gvar(plan, w, wv.W, nwp);
      float g1[4], g2[4];
      envl::gvar_planned4(plan, lanes1, g1);
      envl::gvar2_planned4(plan, lanes1, lanes2, g2);
      for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(bits(g1[l]), bits(envl::gvar_planned(plan, P[l]))) << nwp << " " << wc << " " << l;
        EXPECT_EQ(bits(g2[l]), bits(envl::gvar2_planned(plan, P[l], P[(l + 1) % 4]))) << nwp << " " << wc << " " << l;
      }
    }
  }
}

// The elevation integral kept by the member drag is the one GET_GVAR gives,
// for the first call of a set of numbers and for the next ones; a change of
// any of them is computed afresh.
TEST_F(MemberDrag, KeptElevationIntegralIsTheDirectOne) {
  int nwp = 99;
  auto direct = [&](float wc, float (&out)[2]) {
    float v1 = 0, v2 = 0;
    GET_GVAR(wc, wavcom().W, nwp, psd, out[0], out[1], v1, v2);
  };
  auto kept = [&](float wc, float (&out)[2]) { envl::kept_gvar(wc, nwp, psd, out[0], out[1]); };
  const std::function<void()> changes[] = {
      [] {}, [this] { psd[40] *= 1.5f; }, [] { wavcom().W2[20] *= 1.01f; }, [] { wavcom().DT *= 1.1f; },
      [] { wavcom().W[30] *= 1.001f; }, [&] { nwp = 21; }};
  float before[3] = {};  // the direct integral of the last row, at each difference frequency
  for (std::size_t c = 0; c < std::size(changes); ++c) {
    changes[c]();
    int j = 0;
    for (float wc : {0.02f, 0.035f, 0.0f}) {
      SCOPED_TRACE(testing::Message() << "row " << c << ", difference frequency " << wc);
      float want[2], first[2], again[2];
      direct(wc, want);
      // (the frequencies themselves reach the integral at a difference frequency only)
      if (c > 0 && !(c == 4 && wc == 0.0f)) {
        EXPECT_NE(bits(want[0]), bits(before[j])) << "the row moves nothing";
      }
      before[j++] = want[0];
      kept(wc, first);
      kept(wc, again);
      for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(bits(first[k]), bits(want[k])) << wc;
        EXPECT_EQ(bits(again[k]), bits(want[k])) << wc;
      }
    }
  }
}

// The kept submerged and surface integrals of a member are those of a fresh
// evaluation, and a change of any argument or of the draft, units or current
// they read is computed afresh.  The three surface integrals of the same
// arguments are kept apart.
TEST_F(MemberDrag, KeptMemberIntegralsAreThoseOfAFreshEvaluation) {
  uniform_current(1.5f, 150.0f);
  std::complex<float> H{0.4f, -0.2f}, A{0.002f, 0.001f};
  float phase = 0.7f, rot = 15.0f, heading = 180.0f, sig = 1.0f, wp = 0.63f, k = 0.04f;
  float B0 = 2.5f, R = 0.3f, cosc = 0.9f;
  int depths = 11, nxp = 27;
  auto evaluate = [&](float (&v)[4]) {
    v[0] = GISUB_Z(H, A, phase, rot, nxp, heading, sig, wp, k, depths);
    v[1] = GISURF(B0, R, phase, cosc, nxp);
    v[2] = GISURF_PRP(B0, R, phase, cosc, nxp);
    v[3] = FCF_SURF_PRP(B0, R, phase, cosc, nxp);
  };
  const std::function<void()> changes[] = {
      [&] { H += std::complex<float>(0.0f, 0.1f); },
      [&] { A *= 2.0f; },
      [&] { phase = 1.1f; },
      [&] { rot = 5.0f; },
      [&] { heading = 90.0f; },
      [&] { sig = 1.2f; },
      [&] { wp = 0.5f; },
      [&] { k = 0.06f; },
      [&] { depths = 7; },
      [&] { B0 = -2.5f; },
      [&] { R = 0.5f; },
      [&] { cosc = 0.7f; },
      [] { tpcm().DRAFT() = 25.0f; },
      [] { tpcm().NUNTS = 0; },
      [] { tpcm().CURSPD = 1.0f; },
      [] { tpcm().CURHDG = 120.0f; },
      [] { CURPROF.DPTHIPF[0] = 10.0f; },
      [] { CURPROF.VELIPF[1] = 0.5f; },
      [] { CURPROF.CURHDGPF[1] = 90.0f; },
      [] { CURPROF.NCURNTPF = 1; },
      [&] { nxp = 21; },
  };
  float base[4], again[4], changed[4], fresh[4];
  evaluate(base);
  evaluate(again);
  EXPECT_EQ(std::memcmp(base, again, sizeof base), 0);
  EXPECT_NE(bits(base[1]), bits(base[2]));
  for (std::size_t c = 0; c < std::size(changes); ++c) {
    changes[c]();
    evaluate(changed);
    envl::reset_envloads_run();
    evaluate(fresh);
    EXPECT_EQ(std::memcmp(changed, fresh, sizeof changed), 0) << c;
    EXPECT_NE(std::memcmp(changed, base, sizeof changed), 0) << c;
    std::memcpy(base, fresh, sizeof base);
  }
}

}  // namespace

namespace {

using qtest::no_refresh;

TEST_F(MemberDrag, NetForceYawMomentAndSpectralDragAllocateNothing) {
  const envl::MotionRefresh old = envl::bind_motion_refresh(&no_refresh);
  TPCM& t = tpcm();
  t.LWIND = t.LRANDM = t.LSWELL = 1;
  t.LWBARG() = 0x555;
  t.LCBARG() = 0x777;
  t.WNDHDG = 200.0f;
  t.SWLHDG = 150.0f;
  t.XWNDAR() = t.YWNDAR() = 2000.0f;
  t.XCURAR() = t.YCURAR() = 1500.0f;
  uniform_current(2.0f, 170.0f);
  SINES.WNDCOF = 0.001f;
  for (int i = 0; i < 99; ++i) {
    wavcom().WPSD[i] = psd[i];
    wavcom().SWLPSD[i] = 0.5f * psd[i];
  }
  auto once = [] {
    float p[16], fx, fy, ang;
    NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], fx,
           fy, ang, 0.1f, true);
    float m = TORQUE(0.1f);
    envl::CrossSpectra a, b, c, d;
    float wc = 0.03f, fd = 0, fr = 0;
    DRAGF_SEMI(1, 1, 0.2f, std::span<const float>(wavcom().WPSD, 100), wc, fd, fr, 1, a, b, c, d, true);
    return fx + fy + m + fd + fr;
  };
  once();  // the platform's current factor is recomputed over its draft here
  const float first = once();
  g_allocations = 0;
  g_counting = true;
  const float second = once();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(std::isfinite(second));
  envl::bind_motion_refresh(old);
}

}  // namespace

namespace {

// E[X|X|] - U|U| for X normal with mean U and standard deviation s.
double drag_excess(double U, double s) {
  const double a = U / s;
  const double Phi = 0.5 * std::erfc(-a / std::sqrt(2.0));
  const double phi = std::exp(-a * a / 2) / std::sqrt(2 * kPi);
  return (U * U + s * s) * (2 * Phi - 1) + 2 * U * s * phi - U * std::fabs(U);
}

TEST_F(MemberDrag, SubmergedDragExcessOverTheDraftInAUniformCurrent) {
  uniform_current(1.2f, 180.0f);  // along the waves (heading 180)
  float wc = 0.0f, fsurf, fsub, par, prp, ang, rr, bb, wd, br, wb, wr, vs;
  int nd = 11;
  std::complex<float> zero[100] = {};
  G_FRC_PREP(wc, fsurf, fsub, par, prp, ang, rr, bb, wd, br, wb, wr, vs, 0, psd, std::sqrt(float(moment(0))), 0.0f,
             0.0f, 0.0f, zero, zero, 27, 0, 7, "Not Defined  ", 0.0f, true, "DRAGF ", 1.0f, 0.0f, 180.0f, 1, nd);
  // Relative-velocity deviation at depth z: the orbital velocity spectrum
  // omega^2 S exp(2 k z) of deep water.
  const double U = 1.2 * 0.5142;
  auto sigma = [&](double z) {
    double s = 0.0;
    for (int i = 0; i < 99; ++i) {
      const double w = wavcom().W[i];
      const double wt = (i == 0 || i == 98) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
      s += wt * psd[i] * w * w * std::exp(2 * wavcom().WVK[i] * z) * w * w / (2 * kPi);
    }
    return std::sqrt(s * 0.25 / 3.0);
  };
  const int n = 400;
  double truth = 0.0;
  for (int j = 0; j < n; ++j) {
    const double z = -18.0 * (j + 0.5) / n;
    truth += drag_excess(U, sigma(z)) * 18.0 / n;
  }
  EXPECT_NEAR(fsub, truth, 2e-3 * truth);
  EXPECT_GT(fsub, 0.0f);
}

}  // namespace

namespace {

// The drag statistics of one member in a sea with hull motion and current,
// all thirteen outputs.
struct Statistics {
  float v[13];
};

class MemberDragMemo : public MemberDrag {
 protected:
  std::complex<float> h[100], a[100];
  float xcol = 0.0f, rot = 0.0f, sig = 0.0f, dw = 0.0f;
  float cos_cw = 0.8f, sin_cw = 0.6f;  // the current's direction relative to the waves
  int depths = 0, nxp = 27;
  void SetUp() override {
    MemberDrag::SetUp();
    dw = 0.02f;
    nxp = 27;
    cos_cw = 0.8f;
    sin_cw = 0.6f;
    for (int i = 0; i < 100; ++i) pascom().RLRAOH2[0][i] = 1.0f + 0.01f * static_cast<float>(i);
    xcol = 12.0f;
    rot = 15.0f;
    depths = 11;
    uniform_current(1.5f, 150.0f);
    for (int i = 0; i < 100; ++i) {
      h[i] = {0.3f + 0.01f * static_cast<float>(i), -0.2f};
      a[i] = {0.002f, 0.001f * static_cast<float>(i % 7)};
    }
    sig = std::sqrt(static_cast<float>(moment(0)));
  }
  Statistics evaluate(int lvarst) {
    Statistics r{};
    float& wc = r.v[12];
    wc = dw;
    int nd = depths;
    G_FRC_PREP(wc, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], r.v[7], r.v[8], r.v[9], r.v[10], r.v[11],
               lvarst, psd, sig, 0.0f, xcol, rot, h, a, nxp, 0, 7, "Not Defined  ", 0.3f, true, "DRAGF ", cos_cw, sin_cw,
               180.0f, 1, nd);
    return r;
  }
  static int kept_means() {
    int n = 0;
    for (int words : envl::envloads_run().member_drag.mean_words) n += words != 0;
    return n;
  }
  static int kept_spectra() {
    int n = 0;
    for (int words : envl::envloads_run().member_drag.spectra_words) n += words != 0;
    return n;
  }
  static bool same_bits(const Statistics& x, const Statistics& y) { return std::memcmp(x.v, y.v, sizeof x.v) == 0; }
};

// Kept statistics are the bits of a fresh evaluation, and a change of any
// number they are computed from is computed afresh; densities at another
// difference frequency from kept spectra are those of a fresh evaluation too.
TEST_F(MemberDragMemo, KeptStatisticsAreThoseOfAFreshEvaluation) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"member position", [this] { xcol = -12.0f; }},
      {"spectrum ordinate", [this] { psd[40] *= 1.5f; }},
      {"horizontal RAO", [this] { h[30] += std::complex<float>(0.05f, 0.0f); }},
      {"rotation RAO", [this] { a[30] *= 2.0f; }},
      {"rotation centre", [this] { rot = 10.0f; }},
      {"wave deviation", [this] { sig *= 1.1f; }},
      {"depth points", [this] { depths = 7; }},
      {"draft", [] { tpcm().DRAFT() += 2.0f; }},
      {"current", [] { uniform_current(1.0f, 150.0f); }},
      {"frequency grid", [] { wavcom().W2[20] *= 1.01f; }},
      {"period step", [] { wavcom().DT *= 1.1f; }},
      {"difference frequency", [this] { dw = 0.035f; }},
      {"current direction", [this] { cos_cw = 0.6f, sin_cw = 0.8f; }},
      {"current speed", [] { tpcm().CURSPD = 2.5f; }},
      {"waterline width", [] { pascom().MENWLX = 20.0f; }},
      {"relative-motion table", [] { pascom().RLRAOH2[0][50] = 2.0f; }},
      {"wave number", [] { wavcom().WVK[20] *= 1.01f; }},
      {"water depth", [] { tpcm().DEPTH = 200.0f; }},
      {"cylinder motion factor", [] { tpcm().LEG_CYL_DFC = 1; }},
      {"grid points", [] { tpcm().NWP = 61; }},
      {"quadrature points", [this] { nxp = 5; }},
      {"frequency", [] { wavcom().W[20] *= 1.01f; }},
      {"gravity", [] { wavcom().G = 9.81f; }},
      {"current switch", [] { tpcm().LCURNT = 0; }},
      {"unit system", [] { tpcm().NUNTS = 0; }},
      {"waterline length", [] { pascom().MENWLY = 20.0f; }},
      {"current direction cosine", [this] { cos_cw = 0.6f; }},
      {"current direction sine", [this] { sin_cw = 0.8f; }},
  };
  // The means are asked for outside and inside a mean sweep: a sweep keeps
  // them by the same key, so a change of any number misses there too.
  struct Mode {
    int lvarst;
    bool sweep;
  };
  bool first = true;
  for (const Mode mode : {Mode{0, false}, Mode{1, false}, Mode{0, true}}) {
    const int lvarst = mode.lvarst;
    for (const Change& c : changes) {
      SCOPED_TRACE(testing::Message() << c.what << ", LVARST " << lvarst << (mode.sweep ? ", in a sweep" : ""));
      if (!first) {  // a clean case and an empty memo for every change
        TearDown();
        SetUp();
      }
      first = false;
      std::optional<envl::MeanSweepScope> sweep;
      if (mode.sweep) sweep.emplace();
      const Statistics base = evaluate(lvarst);
      const Statistics again = evaluate(lvarst);
      EXPECT_TRUE(same_bits(base, again));
      EXPECT_EQ(kept_means(), lvarst == 0 ? 1 : 0);  // the second call took the kept one
      EXPECT_EQ(kept_spectra(), lvarst == 0 ? 0 : 1);
      c.apply();
      const Statistics changed = evaluate(lvarst);
      envl::reset_envloads_run();
      const Statistics fresh = evaluate(lvarst);
      EXPECT_TRUE(same_bits(changed, fresh));
      EXPECT_FALSE(same_bits(changed, base));
    }
  }
}

// Inside a mean sweep the means of every evaluation are kept, not only the
// last few of the memo: a coefficient table asks for every member at every
// heading once per force component.  Forty member positions evaluated twice
// compute forty means once and the second sweep gives the first sweep's bits;
// without a sweep the second sweep computes them again, to the same bits.
TEST_F(MemberDragMemo, MeansOfAWholeSweepAreKept) {
  constexpr int kPositions = 40;
  const auto position = [](int i) { return -20.0f + static_cast<float>(i); };
  Statistics first[kPositions];
  {
    const envl::MeanSweepScope sweep;
    for (int i = 0; i < kPositions; ++i) {
      xcol = position(i);
      first[i] = evaluate(0);
    }
    EXPECT_EQ(envl::sweep_means_kept(), kPositions);
    for (int i = 0; i < kPositions; ++i) {
      SCOPED_TRACE(i);
      xcol = position(i);
      EXPECT_TRUE(same_bits(evaluate(0), first[i]));
    }
    EXPECT_EQ(envl::sweep_means_kept(), kPositions);  // every one taken again
  }
  EXPECT_EQ(envl::sweep_means_kept(), 0);  // a closed sweep keeps nothing
  envl::reset_envloads_run();
  for (int i = 0; i < kPositions; ++i) {
    SCOPED_TRACE(i);
    xcol = position(i);
    EXPECT_TRUE(same_bits(evaluate(0), first[i]));  // fresh evaluations
  }
  EXPECT_EQ(envl::sweep_means_kept(), 0);
}

// A sweep keeps what its blocks reserved when it opened hold and no more:
// more member positions than that (fifty members, three wave systems and
// 145 headings ask for 21,750 means) allocate nothing in the sweep, and the
// means it could not keep are computed afresh to the same bits.
TEST_F(MemberDragMemo, AFullSweepAllocatesNothing) {
  constexpr int kPositions = 4500;
  const auto position = [](int i) { return -45.0f + 0.02f * static_cast<float>(i); };
  std::vector<Statistics> first(kPositions);
  const envl::MeanSweepScope sweep;
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < kPositions; ++i) {
    xcol = position(i);
    first[static_cast<std::size_t>(i)] = evaluate(0);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  const int kept = envl::sweep_means_kept();
  EXPECT_GT(kept, 1000);
  EXPECT_LT(kept, kPositions);
  for (int i = 0; i < kPositions; i += 7) {
    SCOPED_TRACE(i);
    xcol = position(i);
    EXPECT_TRUE(same_bits(evaluate(0), first[static_cast<std::size_t>(i)]));
  }
  EXPECT_EQ(envl::sweep_means_kept(), kept);
}

// A sweep keeps nothing past its end, however it ends: a stop unwinding
// through it gives its means back, a second sweep inside an open one is a
// programming fault that leaves the open one as it was, and a run reset
// inside a sweep empties it.
TEST_F(MemberDragMemo, MeanSweepEndsWithItsScope) {
  try {
    const envl::MeanSweepScope sweep;
    evaluate(0);
    EXPECT_EQ(envl::sweep_means_kept(), 1);
    qio::stop_program(qio::kExitError);
  } catch (const qio::ProgramStop&) {
  }
  EXPECT_EQ(envl::sweep_means_kept(), 0);
  {
    const envl::MeanSweepScope sweep;  // opens again after the stop
    xcol = -12.0f;  // a mean the memo does not hold
    evaluate(0);
    EXPECT_THROW(envl::MeanSweepScope{}, qio::ProgramStop);
    EXPECT_EQ(envl::sweep_means_kept(), 1);
    envl::reset_envloads_run();
    EXPECT_EQ(envl::sweep_means_kept(), 0);
    evaluate(0);
    EXPECT_EQ(envl::sweep_means_kept(), 1);
  }
  EXPECT_EQ(envl::sweep_means_kept(), 0);
}

// The kept motion columns, the kept plan of the difference-frequency
// integrals and the densities kept at the last difference frequency follow
// every input of their keys, one row each.  Each row first shows that the
// change moves a fresh evaluation (from an empty memo); then the evaluation
// after the unchanged one, with everything it kept, gives the fresh bits.
TEST_F(MemberDragMemo, KeptColumnsPlanAndDensitiesFollowEveryKeyInput) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      // the columns: depth points, draft, rotation centre, wave numbers and
      // each part of both RAO columns
      {"depth points", [this] { depths = 7; }},
      {"draft", [] { tpcm().DRAFT() += 2.0f; }},
      {"rotation centre", [this] { rot = 10.0f; }},
      {"wave number", [] { wavcom().WVK[20] *= 1.01f; }},
      {"horizontal RAO, real part", [this] { h[30] += std::complex<float>(0.05f, 0.0f); }},
      {"horizontal RAO, imaginary part", [this] { h[30] += std::complex<float>(0.0f, 0.05f); }},
      {"rotation RAO, real part", [this] { a[30] += std::complex<float>(0.004f, 0.0f); }},
      {"rotation RAO, imaginary part", [this] { a[30] += std::complex<float>(0.0f, 0.004f); }},
      // the columns and the plan: the grid size
      {"grid points", [] { tpcm().NWP = 61; }},
      // the plan and the densities: the difference frequency; the plan: the frequencies
      {"difference frequency", [this] { dw = 0.035f; }},
      {"frequency", [] { wavcom().W[20] *= 1.01f; }},
      // the densities: another member's spectra at the same difference frequency
      {"member position", [this] { xcol = -12.0f; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    row.change();
    const Statistics fresh = evaluate(1);
    TearDown();
    SetUp();
    const Statistics base = evaluate(1);
    EXPECT_FALSE(same_bits(fresh, base)) << "the row moves nothing";
    row.change();
    const Statistics kept = evaluate(1);
    EXPECT_TRUE(same_bits(kept, fresh));
  }
}

TEST_F(MemberDrag, WeakCorrelationWarningOncePerWaveSystem) {
  uncorrelated_column();
  TPCM& t = tpcm();
  t.SWHT[0] = 4.0f;
  envl::CrossSpectra a, b, c, d;
  float wc = 0.01f, fd = 0, fr = 0;
  answers("\n");
  DRAGF_SEMI(1, 1, 0.0f, psd, wc, fd, fr, 1, a, b, c, d, true);
  const std::string warning =
      "\n +=> Possible correlation underflow in DRAGF: Mode 1...\n"
      "     please forward this datafile to Marvane for analysis.\n\n";
  EXPECT_NE(screen().find(warning), std::string::npos) << screen();
  clear_screen_text();
  DRAGF_SEMI(1, 2, 0.0f, psd, wc, fd, fr, 1, a, b, c, d, true);
  EXPECT_EQ(screen().find("correlation underflow"), std::string::npos);
  // The swell's own flag is cleared without a word for a low swell.
  t.SWELHT = 0.5f;
  t.SWLHDG = 180.0f;
  for (int i = 0; i < 100; ++i) pascom().HOR_WAV_RAO[1][i] = pascom().HOR_WAV_RAO[0][i];
  DRAGF_SEMI(1, 1, 0.0f, psd, wc, fd, fr, 2, a, b, c, d, true);
  EXPECT_EQ(screen().find("correlation underflow"), std::string::npos);
  EXPECT_FALSE(envl::envloads_run().FRSTWRN[1]);
  EXPECT_TRUE(envl::envloads_run().FRSTWRN[2]);
}

// The plea is held back for a sea of 1 or less, where a weak correlation is
// no surprise.  A sea of the user spectra (codes 7 and 8) is as high as its
// densities make it (4 sqrt(m0), WAVCOM's SWH once its spectrum is made):
// the height item its page hides, whatever it holds, does not decide.
TEST_F(MemberDrag, WeakCorrelationWarningJudgesTheSeaByTheHeightTheAnalysisHas) {
  uncorrelated_column();
  TPCM& t = tpcm();
  struct Row {
    int code;
    float page, densities;
    bool plea;
  };
  for (const Row& r : {Row{8, 0.0f, 4.0f, true}, Row{8, 4.0f, 0.5f, false}, Row{7, 4.0f, 0.5f, false},
                       Row{7, 0.0f, 4.0f, true}, Row{5, 4.0f, 0.5f, true}, Row{5, 0.5f, 4.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << ", page " << r.page << ", densities " << r.densities);
    envl::envloads_run().FRSTWRN[0] = true;
    t.WAVTYP = r.code;
    t.SWHT[0] = r.page;
    wavcom().SWH = r.densities;
    clear_screen_text();
    envl::CrossSpectra a, b, c, d;
    float wc = 0.01f, fd = 0, fr = 0;
    answers("\n");
    DRAGF_SEMI(1, 1, 0.0f, psd, wc, fd, fr, 1, a, b, c, d, true);
    EXPECT_EQ(screen().find("correlation underflow") != std::string::npos, r.plea) << screen();
    EXPECT_FALSE(envl::envloads_run().FRSTWRN[0]);
  }
}

}  // namespace

namespace {

// The depth-resolved narrow-band drag of a column over the draft: the
// Rayleigh-Laguerre amplitude average of the depth integral of the square-law
// drag excess of the current plus the relative-velocity oscillation at the
// peak, against fine midpoint integrals with numerical cycle means.
TEST_F(MemberDrag, NarrowBandSubmergedDragOverTheDraft) {
  uniform_current(1.2f, 180.0f);  // along the waves (heading 180)
  const double U = 1.2 * 0.5142, D = 18.0, sig = 1.1, wp = 0.63, k = 0.045, erc = 10.0, shift = 0.7;
  const std::complex<double> H(0.3, 0.2), A(0.01, -0.005);
  // Relative-velocity amplitude per unit wave velocity at depth z: the
  // orbital velocity exp(kz) less the hull's horizontal velocity i C.
  auto F = [&](double z) {
    const std::complex<double> C = H + (D + z - erc) * A;
    return std::abs(std::exp(k * z) - std::complex<double>(0.0, 1.0) * C * std::exp(std::complex<double>(0.0, shift)));
  };
  auto excess = [](double alpha) {  // mean of (1 + alpha cos t)|1 + alpha cos t| - 1
    const int n = 400;
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
      const double u = 1.0 + alpha * std::cos(2 * kPi * (i + 0.5) / n);
      s += u * std::fabs(u);
    }
    return s / n - 1.0;
  };
  const int nz = 60;
  double Fz[nz];
  for (int j = 0; j < nz; ++j) Fz[j] = F(-D * (j + 0.5) / nz);
  auto sub = [&](double x) {
    double s = 0.0;
    for (int j = 0; j < nz; ++j) s += excess(x * Fz[j] * sig * wp / U) * U * U;
    return s * D / nz;
  };
  const double xend = 5.5 * 26.0 / 27.0;
  const int nx = 400;
  double truth = 0.0;
  for (int i = 0; i < nx; ++i) {
    const double x = xend * (i + 0.5) / nx;
    truth += (x * x / 2 - 1) * std::exp(-x * x / 2) * x * sub(x) * xend / nx;
  }
  int nd = 11;
  const float g = GISUB_Z(std::complex<float>(H), std::complex<float>(A), float(shift), float(erc), 27, 180.0f,
                          float(sig), float(wp), float(k), nd);
  EXPECT_NEAR(g, truth, 5e-3 * std::fabs(truth)) << truth;
  // One amplitude: the depth integral itself.
  EXPECT_NEAR(SUB_SURF_DRAG_Z(2.0f, std::complex<float>(H), std::complex<float>(A), float(shift), float(erc), 180.0f,
                              float(sig), float(wp), float(k), nd),
              sub(2.0), 2e-3 * sub(2.0));
  // A current against the waves turns the sign; none gives nothing.
  uniform_current(1.2f, 0.0f);
  EXPECT_NEAR(GISUB_Z(std::complex<float>(H), std::complex<float>(A), float(shift), float(erc), 27, 180.0f, float(sig),
                      float(wp), float(k), nd),
              -g, 1e-6f * std::fabs(g));
  still_water_profile();
  tpcm().CURSPD = 0.0f;
  EXPECT_EQ(GISUB_Z(std::complex<float>(H), std::complex<float>(A), float(shift), float(erc), 27, 180.0f, float(sig),
                    float(wp), float(k), nd),
            0.0f);
}

}  // namespace

namespace {

// Four identical columns without hull motion or current: the submerged terms
// vanish (no current), every column carries the same splash-zone and drift
// densities, and the columns add as fully correlated (4 squared).  The
// densities are built here from the difference-frequency integrals of the
// spectrum and the drift alignment of each grid frequency.
// Inside a component scope the components after the first take the first
// one's member passes: each gives the bits of a call made on its own, for
// every component and in either drag mode, and a changed angle, difference
// frequency or spectrum is worked out afresh.
TEST_F(MemberDrag, ComponentScopeGivesTheBitsOfSeparateCalls) {
  uniform_current(1.5f, 200.0f);
  float psd2[100];
  for (int i = 0; i < 100; ++i) psd2[i] = 1.3f * psd[i];
  struct Call {
    int lvarst;
    float relang, wc;
    const float* spectrum;
  };
  const Call calls[] = {{1, 0.2f, 0.05f, psd}, {1, 0.2f, 0.05f, psd},  {1, 0.3f, 0.05f, psd},
                        {1, 0.3f, 0.07f, psd}, {1, 0.3f, 0.07f, psd2}, {0, 0.3f, 0.07f, psd2}};
  float alone[6][3][2], shared[6][3][2];
  auto run = [&](const Call& c, int comp, float (&out)[2]) {
    float wc = c.wc;
    out[0] = out[1] = -1.0f;  // the mean mode leaves the second output alone
    DRAGF(c.lvarst, comp, c.relang, std::span<const float>(c.spectrum, 100), wc, out[0], out[1], 1);
  };
  for (int i = 0; i < 6; ++i)
    for (int comp = 1; comp <= 3; ++comp) run(calls[i], comp, alone[i][comp - 1]);
  {
    const envl::ComponentScope scope;
    for (int i = 0; i < 6; ++i)
      for (int comp = 1; comp <= 3; ++comp) run(calls[i], comp, shared[i][comp - 1]);
  }
  for (int i = 0; i < 6; ++i)
    for (int comp = 0; comp < 3; ++comp)
      for (int k = 0; k < 2; ++k)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(shared[i][comp][k]), std::bit_cast<std::uint32_t>(alone[i][comp][k]))
            << i << " " << comp << " " << k;
  // The cases differ, so a pass kept too long would show.
  EXPECT_NE(alone[0][0][0], alone[2][0][0]);
  EXPECT_NE(alone[2][0][0], alone[3][0][0]);
  EXPECT_NE(alone[3][0][0], alone[4][0][0]);
}

// The densities of one of the four equal columns without current or hull
// motion at the difference frequency wc, from the spectrum's difference-
// frequency integrals and the drift alignment of each grid frequency.
struct ColumnDensities {
  double drag1, drift1, mixed1, nb, As, Fs, cd, r, wr;
};

ColumnDensities column_densities(const float* psd, float wc, double s2, double sv2) {
  const WavcomRecord& wv = wavcom();
  auto G = [&](const float* f) {
    float w = wc, g = 0, gd = 0, v1 = 0, v2 = 0;
    GET_GVAR(w, wv.W, 99, std::span<const float>(f, 100), g, gd, v1, v2);
    return double(g);
  };
  auto G2 = [&](const float* f, const float* h) {
    float w = wc, g = 0, gd = 0;
    GET_GVAR2(w, wv.W, 99, std::span<const float>(f, 100), std::span<const float>(h, 100), g, gd);
    return double(g);
  };
  float ws[100] = {}, dpar[100] = {};
  for (int i = 0; i < 99; ++i) {
    float D = 0, th = 0;
    DFC_ALIGN(D, th, i + 1, 0, "Not Defined  ", 1.0f, 0.0f, 0.0f, "DRAGF ", 1);
    EXPECT_EQ(th, 0.0f);
    ws[i] = wv.W[i] * psd[i];
    dpar[i] = psd[i] * D;
  }
  const double s = std::sqrt(s2);
  float pk = 0, tpk = 0;
  int i1 = 0, i2 = 0, h1 = 0, h2 = 0;
  PSDPEK(std::span<const float>(psd, 99), std::span<const float>(wv.W, 99), pk, tpk, i1, i2, false, h1, h2);
  const double wp = 2 * kPi / tpk;
  ColumnDensities c{};
  c.r = 8.0;
  c.cd = 2 * c.r;  // (CD1 + CD2) r with both 1
  c.As = 0.0005 * 1025.0 / 9.8;
  c.Fs = 0.001 * 1025.0;
  const double Aconst = c.As * 50.0;
  // Gaussian densities of one column; I1(0) = 4.
  const double rr = sv2 * 16.0 * G(ws) / kPi;
  const double wd = G(dpar);
  c.wr = 2.0 * std::sqrt(sv2) * 4.0 * G2(dpar, ws) / std::sqrt(2 * kPi);
  c.drag1 = c.cd * c.As * c.cd * c.As * rr;
  c.drift1 = (2 * c.r * c.Fs) * (2 * c.r * c.Fs) * 2.0 * wd;
  c.mixed1 = 2.0 * c.As * c.Fs * c.cd * (2 * c.r) * c.wr;
  // Narrow band: the no-current limit of the splash-zone integral.
  const double surf = Aconst * s * s2 * wp * wp * 2.3936536;
  c.nb = 2.0 * surf * surf * G(psd) / (s2 * s2);
  return c;
}

TEST_F(MemberDrag, SlowlyVaryingDensitiesOfFourColumnsWithoutCurrent) {
  float wc = 0.05f;
  const ColumnDensities k = column_densities(psd, wc, moment(0), moment(2));
  const double drag1 = k.drag1, drift1 = k.drift1, mixed1 = k.mixed1, nb = k.nb;
  const double As = k.As, Fs = k.Fs, cd = k.cd, r = k.r, wr = k.wr;
  const double gaus = std::max(16.0 * drag1, nb);
  float d = -1, fr = -1;
  envl::CrossSpectra a, b, c, e;
  DRAGF_SEMI(1, 1, 0.0f, psd, wc, d, fr, 1, a, b, c, e, true);
  EXPECT_NEAR(d, gaus, 2e-4 * gaus);
  const double foutr = std::max(0.0, 16.0 * (drift1 + drag1 + mixed1) - gaus - 16.0 * drift1);
  EXPECT_NEAR(fr, foutr, 2e-4 * (16.0 * (drift1 + drag1 + std::fabs(mixed1))));
  // The cross spectra along the waves (from the bow: direction (1, 0)).
  EXPECT_NEAR(a[1][0][0], 16.0 * drag1, 2e-4 * 16.0 * drag1);   // RR
  EXPECT_NEAR(a[2][0][0], 16.0 * drift1, 2e-4 * 16.0 * drift1);  // WD
  EXPECT_NEAR(a[5][0][0], 16.0 * As * Fs * cd * (2 * r) * wr, 2e-4 * std::fabs(16.0 * mixed1));  // WR
  EXPECT_EQ(a[0][0][0], 0.0f);  // no submerged drag without current
  EXPECT_EQ(a[1][1][1], 0.0f);
  // Beam seas from port: the densities across the hull (the narrow-band
  // estimate scaled by the length), none along it.
  const double gaus2 = std::max(16.0 * drag1, nb * 36.0);
  DRAGF_SEMI(1, 2, static_cast<float>(kPi / 2), psd, wc, d, fr, 1, a, b, c, e, true);
  EXPECT_NEAR(d, gaus2, 2e-4 * gaus2);
  DRAGF_SEMI(1, 1, static_cast<float>(kPi / 2), psd, wc, d, fr, 1, a, b, c, e, true);
  EXPECT_NEAR(d, 0.0, 1e-6 * gaus);
}

// The page-13 factors weigh the slowly varying densities: the wave
// reflection (drift) factor VWDFAC scales the drift density, the absorption
// (drag) factor VWDRGFC the drag density, so the forces scale by their roots
// and every drift-drag cross term by sqrt(VWDFAC VWDRGFC) (the cross spectrum
// of a X and b Y is a b S_XY).  Without current, against the four columns'
// densities built by hand (column_densities, factors 1) with VWDFAC 1.96 and
// VWDRGFC 0.81 (cross factor 1.26); in a current, where the drag has its
// submerged terms and the drag-drift term WB, each term against the same
// call with both factors 1, in head and quartering seas.
TEST_F(MemberDrag, ReflectionAndDragFactorsWeighTheirTermsAndTheCrossTerms) {
  const double fr = 1.96, fa = 0.81, fx = std::sqrt(fr * fa);
  float wc = 0.05f;
  const ColumnDensities k = column_densities(psd, wc, moment(0), moment(2));
  tpcm().VWDFAC() = static_cast<float>(fr);
  tpcm().VWDRGFC() = static_cast<float>(fa);
  float d = -1, fr_out = -1;
  envl::CrossSpectra a, b, c, e;
  DRAGF_SEMI(1, 1, 0.0f, psd, wc, d, fr_out, 1, a, b, c, e, true);
  const double drag = 16.0 * fa * k.drag1, drift = 16.0 * fr * k.drift1, mixed = 16.0 * fx * k.mixed1;
  EXPECT_NEAR(a[1][0][0], drag, 2e-4 * drag);                                                   // RR
  EXPECT_NEAR(a[2][0][0], drift, 2e-4 * drift);                                                 // WD
  EXPECT_NEAR(c[2][0][0], drift, 2e-4 * drift);                                                 // WD, drift array
  EXPECT_NEAR(2.0 * a[5][0][0], mixed, 2e-4 * std::fabs(mixed));                                // WR
  // The drag-drift correlation density: the total (drift + drag + both
  // cross terms) less the drag density the call keeps and the drift.
  const double total = drift + drag + mixed, gaus = std::max(drag, k.nb);
  const double foutr = std::max(0.0, total - gaus - drift);
  ASSERT_GT(foutr, 0.0);
  EXPECT_NEAR(fr_out, foutr, 2e-4 * (drift + drag + std::fabs(mixed)));

  uniform_current(1.5f, 200.0f);
  for (const float relang : {0.0f, 0.7f}) {
    SCOPED_TRACE(relang);
    envl::CrossSpectra one, one_b, one_c, one_e;
    tpcm().VWDFAC() = tpcm().VWDRGFC() = 1.0f;
    float w = wc;
    DRAGF_SEMI(1, 1, relang, psd, w, d, fr_out, 1, one, one_b, one_c, one_e, true);
    tpcm().VWDFAC() = static_cast<float>(fr);
    tpcm().VWDRGFC() = static_cast<float>(fa);
    w = wc;
    DRAGF_SEMI(1, 1, relang, psd, w, d, fr_out, 1, a, b, c, e, true);
    const double factor[6] = {fa, fa, fr, fa, fx, fx};  // BB, RR, WD, BR, WB, WR
    for (int term = 0; term < 6; ++term) {
      ASSERT_NE(one[term][0][0], 0.0f) << term;
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          EXPECT_NEAR(a[term][j][i], factor[term] * one[term][j][i], 1e-5 * std::fabs(factor[term] * one[term][0][0]))
              << term << " " << i << j;
    }
    EXPECT_NEAR(c[2][0][0], fr * one_c[2][0][0], 1e-5 * fr * one_c[2][0][0]);
  }
}

// One column changed (its section or its transverse drag coefficients), the
// other three as they were: every member's constants weigh its own terms, so
// with one column's roots scaled by r_d (drag) and r_w (drift) the drag and
// drift densities and cross-spectral terms are (3 + r)^2 times a column's.
// The drag-drift term is (3 + r_d)(3 + r_w) times a column's: with the drags
// fully correlated and the drifts too, each column's drift meets every
// column's drag, so a column without drag still meets the other three's with
// its drift (12, not 9, for "no transverse drag").  The step-18 densities:
// the total (3 sqrt(full) + sqrt(changed))^2, and the splash-zone estimate
// (a mean over the sections) scales by (3 + cd ratio) / (3 + diameter ratio),
// squared.  The changed column is the first or the last, the last being the
// first's mirror image in head seas: the same numbers either way.  A column
// of no section, or of drag coefficients too small to matter, leaves the
// hull without it; the first positive density is the base however small or
// absent the first column's is.
TEST_F(MemberDrag, EachColumnWeighsItsOwnTermsWhereverItStands) {
  float wc = 0.05f;
  const ColumnDensities k = column_densities(psd, wc, moment(0), moment(2));
  const double full = k.drift1 + k.drag1 + k.mixed1;
  struct Case {
    const char* what;
    float area, cd;
    double cd_ratio, dia_ratio;  // of the changed column's EFFDIA_CD and diameter
  };
  const float area = static_cast<float>(kPi * 64.0);
  const Case cases[] = {
      {"as the others", area, 1.0f, 1.0, 1.0},
      {"no section", 0.0f, 1.0f, 0.0, 0.0},
      {"vanishing section", 1.0e-38f, 1.0f, 0.0, 0.0},
      {"no transverse drag", area, 0.0f, 0.0, 1.0},
      {"vanishing drag coefficients", area, 1.0e-20f, 0.0, 1.0},
      {"doubled drag", area, 2.0f, 2.0, 1.0},
  };
  for (const Case& c : cases) {
    // Roots of the changed column's densities relative to a column's.
    const double rd = c.cd_ratio, rw = c.dia_ratio, rm = std::sqrt(c.cd_ratio * c.dia_ratio);
    const double drag = std::pow(3.0 + rd, 2) * k.drag1;
    const double drift = std::pow(3.0 + rw, 2) * k.drift1;
    const double mixed = (3.0 + rd) * (3.0 + rw) * k.mixed1;
    const double changed = rw * rw * k.drift1 + rd * rd * k.drag1 + rm * rm * k.mixed1;
    const double total = std::pow(3.0 * std::sqrt(full) + std::sqrt(changed), 2);
    const double nb = k.nb * std::pow((3.0 + c.cd_ratio) / (3.0 + c.dia_ratio), 2);
    const double gaus = std::max(drag, nb);
    const double foutr = std::max(0.0, total - gaus - drift);
    for (int column : {0, 3}) {
      SCOPED_TRACE(testing::Message() << c.what << ", column " << column + 1);
      four_column_hull();
      tpcm().XAREA[column] = c.area;
      tpcm().CYLCD[column][0] = tpcm().CYLCD[column][1] = c.cd;
      float w = wc, d = -1, fr = -1;
      envl::CrossSpectra a, b, cs, e;
      DRAGF_SEMI(1, 1, 0.0f, psd, w, d, fr, 1, a, b, cs, e, true);
      if (!std::isfinite(d) || !std::isfinite(fr)) {
        ADD_FAILURE() << d << " " << fr;
        continue;
      }
      EXPECT_NEAR(d, gaus, 2e-4 * gaus);
      EXPECT_NEAR(fr, foutr, 2e-4 * (total + gaus + drift));
      // Along the waves (from the bow, direction (1, 0)); without current the
      // drag is the splash zone's RR alone and the drag-drift term WR's.
      EXPECT_NEAR(a[1][0][0], drag, 2e-4 * drag);                     // RR
      EXPECT_NEAR(a[2][0][0], drift, 2e-4 * drift);                   // WD
      EXPECT_NEAR(2.0 * a[5][0][0], mixed, 2e-4 * std::fabs(mixed));  // WR
      EXPECT_EQ(cs[2][0][0], a[2][0][0]);
    }
  }
}

// In a current along the waves: a column of no section is a column left out
// (whether it stands first or last), and a change of drag coefficients on a
// column gives the same densities and cross spectra as on its mirror image.
TEST_F(MemberDrag, InACurrentAColumnAndItsMirrorImageWeighAlike) {
  struct Result {
    float d, r;
    envl::CrossSpectra a;
  };
  const auto run = [&](const std::function<void()>& change) {
    four_column_hull();
    uniform_current(1.5f, 180.0f);
    change();
    Result out{};
    envl::CrossSpectra b, c, e;
    float wc = 0.05f;
    DRAGF_SEMI(1, 1, 0.0f, psd, wc, out.d, out.r, 1, out.a, b, c, e, true);
    return out;
  };
  const auto expect_same = [](const Result& x, const Result& y) {
    EXPECT_NEAR(x.d, y.d, 1e-5f * std::fabs(y.d));
    EXPECT_NEAR(x.r, y.r, 1e-5f * std::fabs(y.r) + 1e-6f * std::fabs(y.d));
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(x.a[k][0][0], y.a[k][0][0], 1e-5f * std::fabs(y.a[k][0][0]) + 1e-30f) << "term " << k + 1;
  };
  const Result whole = run([] {});
  for (int column : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "column " << column + 1);
    const Result none = run([&] { tpcm().XAREA[column] = 0.0f; });
    const Result out = run([&] { simcom().LPIERCE[column] = 0; });
    // The current gives a submerged drag and a drag-drift correlation.
    ASSERT_GT(out.r, 0.0f);
    ASSERT_GT(out.a[0][0][0], 0.0f);
    EXPECT_LT(out.a[1][0][0], whole.a[1][0][0]);
    expect_same(none, out);
  }
  for (float cd : {0.0f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "drag coefficients " << cd);
    const auto on = [&](int column) {
      return run([&] { tpcm().CYLCD[column][0] = tpcm().CYLCD[column][1] = cd; });
    };
    const Result first = on(0), last = on(3);
    expect_same(first, last);
    if (cd == 0.0f) EXPECT_LT(first.a[1][0][0], whole.a[1][0][0]);
    else EXPECT_GT(first.a[1][0][0], whole.a[1][0][0]);
  }
}

}  // namespace

namespace {

// Waves from the bow and a current turned 60 degrees to either side of
// their direction of travel: the cross-flow drag pushes the hull the way the
// current's cross component runs, mirrored by the mirrored current on the
// platform symmetric about its centreline; along the hull both push aft.
TEST_F(MemberDrag, CrossCurrentDragFollowsTheCurrentsCrossComponent) {
  float xl = 0, yl = 0, xr = 0, yr = 0, r = 0;
  uniform_current(1.5f, 240.0f);  // 60 degrees counter-clockwise of the waves
  drag(0, 1, 0.0f, xl, r);
  drag(0, 2, 0.0f, yl, r);
  uniform_current(1.5f, 120.0f);
  drag(0, 1, 0.0f, xr, r);
  drag(0, 2, 0.0f, yr, r);
  EXPECT_LT(xl, 0.0f);
  EXPECT_LT(yl, 0.0f);  // towards -y: the waves travel towards -x
  EXPECT_NEAR(xr, xl, 1e-4f * std::fabs(xl));
  EXPECT_NEAR(yr, -yl, 1e-4f * std::fabs(yl));
}

}  // namespace

namespace {

// Members add as fully correlated: (sum of roots)^2 for densities of one
// sign; a negative density counts as none; signed cross terms add their
// signed roots, s |s| |base|.
TEST(MemberShares, DensitiesAndCrossTermsCombineAsFullyCorrelated) {
  // Densities 4, 9 and 1 relative to the first: (2 + 3 + 1)^2 = 36.
  const float base = 4.0f;
  float s = 0.0f;
  for (float v : {4.0f, 9.0f, 1.0f}) s += envl::correlated_share(v, base);
  EXPECT_FLOAT_EQ(s * s * base, 36.0f);
  // A density below zero (a cross term beyond its bound) adds nothing.
  EXPECT_EQ(envl::correlated_share(-2.1e-21f, 2.1e-19f), 0.0f);
  EXPECT_EQ(envl::correlated_share(0.0f, 1.0f), 0.0f);
  // Cross terms of the base's sign: the square rule, sign kept.
  float c = 0.0f;
  for (float v : {-4.0f, -9.0f}) c += envl::signed_share(v, -4.0f);
  EXPECT_FLOAT_EQ(c * std::fabs(c) * 4.0f, -25.0f);
  // Terms of both signs: signed roots -2 + 3 - 2 = -1, combined -1.
  c = 0.0f;
  for (float v : {-4.0f, 9.0f, -4.0f}) c += envl::signed_share(v, -4.0f);
  EXPECT_FLOAT_EQ(c * std::fabs(c) * 4.0f, -1.0f);
  c = 0.0f;
  for (float v : {-1.0f, 9.0f}) c += envl::signed_share(v, -1.0f);
  EXPECT_FLOAT_EQ(c * std::fabs(c) * 1.0f, 4.0f);
  EXPECT_TRUE(std::isfinite(envl::signed_share(3.0f, -2.0f)));
}

// The correlated sum kept against a base, from no base at all: the first
// positive density sets it (members before it, of none, add nothing),
// densities far above a vanishing base take its place without overflow, and
// sum^2 base is the square of the sum of all the members' roots, worked here
// by hand in double.  Where a density takes the base's place the sum kept so
// far is rescaled, and in the rows 1e-41, 9e-12, 2e-11 that rescaled sum is
// most of the result.
TEST(MemberShares, TheCorrelatedSumIsTheSquareOfTheSumOfRoots) {
  const std::vector<float> cases[] = {
      {1.0e-41f, 4.0f, 9.0f},               // (0 + 2 + 3)^2
      {3.0e-39f, 1.0e3f, 1.0e3f},           // (0 + 2 sqrt(1000))^2
      {1.0e-20f, 4.0f, 1.0e-20f, 9.0f},     // below the rescaling: large, finite shares
      {1.0f, 1.0e6f, 4.0f},                 // ordinary ratios
      {0.0f, -3.0f, 4.0f, 9.0f},            // none and a negative one before the base
      {1.0e-41f, 9.0e-12f, 2.0e-11f},       // the rescaled sum carries the second root
      {0.0f, 1.0e-41f, 9.0e-12f, 2.0e-11f}, // the same after a member of none
      {0.0f, -1.0f},                        // no positive density: nothing
  };
  for (const std::vector<float>& c : cases) {
    double roots = 0.0;
    for (float v : c) roots += v > 0.0f ? std::sqrt(double(v)) : 0.0;
    float base = 0.0f, sum = 0.0f;
    for (float v : c) envl::add_correlated(v, sum, base);
    const double combined = double(sum) * sum * base;
    EXPECT_NEAR(combined, roots * roots, 1e-5 * roots * roots) << c.front() << " " << c.back();
  }
  // (sqrt(1e-41) + sqrt(9e-12) + sqrt(2e-11))^2 = (3e-6 + 4.4721e-6)^2.
  float base = 0.0f, sum = 0.0f;
  for (float v : {1.0e-41f, 9.0e-12f, 2.0e-11f}) envl::add_correlated(v, sum, base);
  EXPECT_NEAR(double(sum) * sum * base, 5.5833e-11, 0.0005e-11);
  EXPECT_EQ(base, 2.0e-11f);
  // Below the rescaling the shares are those of the base as it stands.
  base = 0.0f;
  sum = 0.0f;
  for (float v : {2.0f, 7.0f, 1.0e20f}) envl::add_correlated(v, sum, base);
  EXPECT_EQ(base, 2.0f);
  EXPECT_EQ(sum, 1.0f + envl::correlated_share(7.0f, 2.0f) + envl::correlated_share(1.0e20f, 2.0f));
}

// Cross terms of either sign from no base: the first nonzero term's size
// sets it, a far larger one takes its place, and sum |sum| base is s |s| for
// s the sum of the members' signed roots, worked here by hand.
TEST(MemberShares, TheSignedCorrelatedSumIsTheSignedSquareOfTheSignedRoots) {
  const std::vector<float> cases[] = {
      {-4.0f, -9.0f},                    // -(2 + 3)^2
      {0.0f, -4.0f, 9.0f, -4.0f},        // -2 + 3 - 2 = -1
      {-1.0f, 9.0f},                     // -1 + 3 = 2: 4
      {1.0e-41f, -9.0e-12f, 2.0e-11f},   // rescaled, both signs
      {0.0f, 0.0f},                      // nothing
  };
  for (const std::vector<float>& c : cases) {
    double roots = 0.0;
    for (float v : c) roots += (v < 0.0f ? -1.0 : 1.0) * std::sqrt(std::fabs(double(v)));
    float base = 0.0f, sum = 0.0f;
    for (float v : c) envl::add_signed_correlated(v, sum, base);
    const double combined = double(sum) * std::fabs(sum) * base;
    EXPECT_NEAR(combined, roots * std::fabs(roots), 1e-5 * roots * roots) << c.front() << " " << c.back();
    EXPECT_TRUE(std::isfinite(sum));
  }
}

// A cross term between two factors weighed apart (a drift and a drag):
// every member's drift meets every member's drag, so the combined term is
// (sum of drift weight x signed root) |sum of drag weight x signed root|,
// worked here by hand in double; with equal weights it is the signed rule.
TEST(MemberShares, ACrossTermPairsEveryMembersDriftWithEveryMembersDrag) {
  struct Member {
    float cross, drift_weight, drag_weight;
  };
  const std::vector<Member> cases[] = {
      // Four columns of term 4, one without drag: (4 x 2)(3 x 2) = 48, not 9 x 4.
      {{4.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 1.0f}, {4.0f, 1.0f, 1.0f}, {4.0f, 1.0f, 1.0f}},
      {{4.0f, 1.0f, 2.0f}, {4.0f, 1.0f, 1.0f}},             // (2 + 2)(4 + 2) = 24
      {{-4.0f, 3.0f, 3.0f}, {9.0f, 3.0f, 3.0f}, {-4.0f, 3.0f, 3.0f}},  // the signed rule, 9 x -(1)
      {{0.0f, 5.0f, 5.0f}, {-9.0f, 2.0f, 0.5f}},            // (-6)|-1.5| = -9
      {{1.0e-41f, 1.0f, 1.0f}, {-9.0e-12f, 2.0f, 1.0f}, {2.0e-11f, 1.0f, 3.0f}},  // rescaled
      {{0.0f, 1.0f, 1.0f}},                                  // nothing
  };
  for (const std::vector<Member>& c : cases) {
    double drift = 0.0, drag = 0.0;
    for (const Member& m : c) {
      const double root = (m.cross < 0.0f ? -1.0 : 1.0) * std::sqrt(std::fabs(double(m.cross)));
      drift += m.drift_weight * root;
      drag += m.drag_weight * root;
    }
    float base = 0.0f, drift_sum = 0.0f, drag_sum = 0.0f;
    for (const Member& m : c) envl::add_cross_correlated(m.cross, m.drift_weight, m.drag_weight, drift_sum, drag_sum, base);
    const double combined = double(drift_sum) * std::fabs(drag_sum) * base, truth = drift * std::fabs(drag);
    EXPECT_NEAR(combined, truth, 1e-5 * std::fabs(truth)) << c.front().cross << " " << c.back().cross;
  }
}

// No member crosses the waterline (a wholly submerged hull, which the
// characterization only warns about): no Gaussian drag sum, no drag.
TEST_F(MemberDrag, NoWaterlineMemberGivesNoDrag) {
  for (int m = 0; m < 4; ++m) simcom().LPIERCE[m] = 0;
  for (int lvarst : {0, 1})
    for (int comp : {1, 2, 3}) {
      float d = 5, r = 5;
      drag(lvarst, comp, 0.3f, d, r);
      EXPECT_EQ(d, 0.0f) << lvarst << " " << comp;
      if (lvarst == 1) {
        EXPECT_EQ(r, 0.0f) << lvarst << " " << comp;
      }
    }
}

// Members with zero drag coefficients: the Gaussian sums vanish, and the
// cross spectra handed to the call are left as they were.
TEST_F(MemberDrag, ZeroDragCoefficientsLeaveTheCrossSpectra) {
  for (int m = 0; m < 4; ++m) tpcm().CYLCD[m][0] = tpcm().CYLCD[m][1] = 0.0f;
  envl::CrossSpectra a{}, b{}, c{}, e{};
  for (auto* x : {&a, &b, &c, &e}) (*x)[2][0][0] = 9.0f;
  float wc = 0.05f, d = 5, r = 5;
  DRAGF_SEMI(1, 1, 0.3f, std::span<const float>(psd, 100), wc, d, r, 1, a, b, c, e, true);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(c[2][0][0], 9.0f);
  EXPECT_EQ(a[2][0][0], 9.0f);
}

}  // namespace
