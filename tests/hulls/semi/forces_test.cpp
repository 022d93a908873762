// Forces and RAOs of the member hull: column RAOs against their closed forms,
// the damping passes, the drag-linearised iteration, the member-plane frame
// of the summation, and the complex solver.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "hulls/semi/semi_hull.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"

namespace {

using cd = std::complex<double>;
using semitest::I;

// Characterize, damping passes, forces at heading 0 and RAOs.
void run_column() {
  SEMCHR();
  int pass = 0;
  SEMFRC(pass);
  ASSERT_EQ(pass, 2);
  pass = 5;
  SEMFRC(pass);
  EXPECT_EQ(pass, 5);
  SEMRAO();
}

class Forces : public qtest::ConsoleTest {};

// Surge -i [sinh kh - sinh k(h-T)] / (kT sinh kh) whatever the added mass;
// heave [cosh k(h-T) / cosh kh] wH^2 / (wH^2 - w^2) with wH^2 = g/T.
TEST_F(Forces, ColumnRaosAtEveryPeriod) {
  struct Case {
    float depth, ca;
  };
  for (const Case& c : {Case{1000.0f, 1.0f}, Case{60.0f, 0.5f}, Case{45.0f, 2.0f}}) {
    semitest::column_case(c.depth);
    tpcm().CYLCM[0][0] = tpcm().CYLCM[0][1] = c.ca;
    tpcm().NOWARN = 1;
    semitest::set_grid(20, 4.0f, 1.5f);
    run_column();
    const HimemRecord& h = himem();
    const double T = semitest::kColumnT, hd = c.depth, wh2 = 9.8 / T;
    for (int i = 0; i < 20; ++i) {
      const double k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i);
      const cd surge = -I * (std::sinh(k * hd) - std::sinh(k * (hd - T))) / (k * T * std::sinh(k * hd));
      const cd heave = std::cosh(k * (hd - T)) / std::cosh(k * hd) * wh2 / (wh2 - w * w);
      const cd s = h.SGRAO()[i], hv = h.HVRAO()[i];
      EXPECT_NEAR(std::abs(s - surge), 0.0, 1e-4 * std::abs(surge)) << c.depth << " T " << tpcm().T[i];
      EXPECT_NEAR(std::abs(hv - heave), 0.0, 2e-4 * std::abs(heave)) << c.depth << " T " << tpcm().T[i];
      EXPECT_NEAR(std::abs(cd(h.SWRAO()[i])), 0.0, 1e-6);
    }
  }
  // Deep water at k = 0.05: -0.51791 i.
  EXPECT_NEAR((1.0 - std::exp(-1.5)) / 1.5, 0.51791, 1e-5);
}

TEST_F(Forces, TendonStiffenedHeaveTendsToAQuarter) {
  semitest::column_case(1000.0f);
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.NOWARN = 1;
  pascom().TLPWGHT = t.DISPL();
  pascom().HTENDN = 3.0f * 9.8f * t.AWP();
  semitest::set_grid(20, 10.0f, 10.0f);  // 10 .. 200 s
  answers("\n");
  run_column();
  const HimemRecord& h = himem();
  const double T = semitest::kColumnT, wh2 = 4.0 * 9.8 / T;
  for (int i = 0; i < 20; ++i) {
    const double k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i);
    const cd heave = 0.25 * std::cosh(k * (1000.0 - T)) / std::cosh(k * 1000.0) * wh2 / (wh2 - w * w);
    EXPECT_NEAR(std::abs(cd(h.HVRAO()[i]) - heave), 0.0, 2e-4 * std::abs(heave)) << t.T[i];
  }
  EXPECT_NEAR(h.HVRAO()[19].real(), 0.25, 0.01 * 0.25);  // g AWP / HC
}

TEST_F(Forces, DampingPasses) {
  semitest::column_case(1000.0f, 1.0f);
  tpcm().NOWARN = 1;
  semitest::set_grid(20, 4.0f, 1.5f);
  SEMCHR();
  HimemRecord& h = himem();
  for (int j = 1; j <= 600; ++j) h.cx(j) = cfloat(7.0f, 7.0f);
  int pass = 0;
  SEMFRC(pass);
  EXPECT_EQ(pass, 2);
  for (int j = 1; j <= 600; ++j) ASSERT_EQ(h.cx(j), cfloat(7.0f, 7.0f)) << j;  // nothing stored
  const SimcomRecord& s = simcom();
  EXPECT_GT(s.GAMHV, 0.0f);
  EXPECT_EQ(h.SCALE[2], wavcom().RANCOF * tpcm().AWP());
  // User percentages.
  TPCM& t = tpcm();
  t.LRLDMP() = 1;
  t.RLDAMP() = 3.0f;
  t.LPTDMP() = 1;
  t.PTDAMP() = 4.0f;
  t.LHVDMP() = 1;
  t.HVDAMP() = 5.0f;
  pass = 0;
  SEMFRC(pass);
  EXPECT_FLOAT_EQ(s.GAMRL, 0.06f);
  EXPECT_FLOAT_EQ(s.GAMPT, 0.08f);
  EXPECT_FLOAT_EQ(s.GAMHV, 0.1f);
  // No drag, no damping.
  semitest::column_case(1000.0f, 0.0f);
  tpcm().NOWARN = 1;
  semitest::set_grid(20, 4.0f, 1.5f);
  SEMCHR();
  pass = 0;
  SEMFRC(pass);
  EXPECT_EQ(s.GAMRL, 0.0f);
  EXPECT_EQ(s.GAMPT, 0.0f);
  EXPECT_EQ(s.GAMHV, 0.0f);
}

// The full square-law treatment without drag gives the inertia-only RAOs.
TEST_F(Forces, FullSquareLawWithoutDragMatchesInertiaOnly) {
  std::array<std::array<cfloat, 20>, 6> ref{};
  for (int sql : {0, 1}) {
    semitest::platform_case();
    TPCM& t = tpcm();
    for (int i = 0; i < t.NCYL; ++i)
      for (int k = 0; k < 3; ++k) t.CYLCD[i][k] = 0.0f;
    t.SQLFRC = sql;
    semitest::set_grid(20, 4.0f, 1.5f);
    himem().RAOANG[0] = 30.0f;
    run_column();
    const HimemRecord& h = himem();
    for (int d = 1; d <= 6; ++d)
      for (int i = 0; i < 20; ++i) {
        const cfloat r = h.response(d)[i];
        if (sql == 0) {
          ref[d - 1][i] = r;
        } else {
          const float scale = std::max(std::abs(ref[d - 1][i]), 1e-6f);
          EXPECT_NEAR(std::abs(r - ref[d - 1][i]), 0.0f, 1e-4f * scale) << "dof " << d << " period " << i;
        }
      }
  }
}

// At convergence one more drag evaluation at the RAOs gives the same RAOs
// within the iteration's tolerances.
TEST_F(Forces, FullSquareLawIsAFixedPoint) {
  semitest::platform_case();
  TPCM& t = tpcm();
  t.SQLFRC = 1;
  t.SLPHT = 6.0f;
  // Periods clear of the pitch and roll resonance at 12.99 s.  The iteration
  // tests its step (1 %), not its residual; near a resonance the residual is
  // a few times the step, so the check allows three times the step.
  semitest::set_grid(12, 5.5f, 2.0f);
  himem().RAOANG[0] = 30.0f;
  run_column();
  const HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const SimcomRecord& s = simcom();
  const float G = wc.G, th = 30.0f / 57.29578f;
  const float w2scal = G / std::pow(h.DELTA, 0.3333333f);
  const float hvfc = wc.RANCOF * t.AWP(), ptfc = std::fabs(h.GML) * t.DISPL(), rlfc = std::fabs(h.GMT) * t.DISPL();
  const float amp = 0.5f * t.SLPHT * 1.414f;
  for (int i = 0; i < 12; ++i) {
    const float k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i);
    std::array<cfloat, 6> x{};
    for (int d = 0; d < 6; ++d) x[d] = h.response(d + 1)[i];
    std::array<cfloat, 6> f{};
    SUMALL(f.data(), f.data() + 3, k, k * std::cos(th), k * std::sin(th), w, amp, amp, 0, wc.RANCOF, 0.0f, 0, 0.0f,
           0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    SUMALL(f.data(), f.data() + 3, k, k * std::cos(th), k * std::sin(th), w, amp, amp, 1, wc.RANCOF * 0.5642f / G,
           0.0f, 0, x[0], x[1], x[2], x[3], x[4], x[5]);
    const float fc[6] = {1.0f / (t.DISPL() * k), 1.0f / (t.DISPL() * k), 1.0f / hvfc,
                         1.0f / (rlfc * k),      1.0f / (ptfc * k),      1.0f / (ptfc * k)};
    std::array<cfloat, 6> crfrc{}, r{};
    GETRAO(f.data(), fc, crfrc.data(), r.data(), h.WH, h.WP, h.WR, w, h.WH * h.WH, h.WP * h.WP, h.WR * h.WR, w * w,
           s.GAMHV, s.GAMPT, s.GAMRL, w2scal, k, G / (1.0f + h.CSG), G / (1.0f + h.CSW),
           G * h.GML * h.DELTA / h.YAWI, 1.0f, 1.0f, 1.0f);
    for (int d = 0; d < 6; ++d) {
      const float mag = std::abs(x[d]);
      const float tol = 0.03f * mag + (d < 3 ? 0.002f : 0.002f * k);
      EXPECT_NEAR(std::abs(r[d] - x[d]), 0.0f, tol) << "dof " << d + 1 << " period " << t.T[i];
    }
  }
}

// A submerged pontoon with its ends exchanged loads the hull alike, in
// inertia mode and in drag mode with the hull moving.
TEST_F(Forces, PontoonEndsExchangedLoadAlike) {
  struct Case {
    float b[3], t[3];
    int memdir;
  };
  const Case cases[] = {{{-20.0f, 4.0f, 3.0f}, {20.0f, 4.0f, 3.0f}, 1}, {{-15.0f, -12.0f, 5.0f}, {15.0f, 18.0f, 5.0f}, 4}};
  const cfloat motion[6] = {{0.5f, 0.2f}, {0.0f, 0.3f}, {0.4f, -0.1f}, {0.0f, 0.01f}, {0.02f, 0.0f}, {0.015f, 0.005f}};
  for (const Case& c : cases) {
    std::array<cfloat, 6> result[2][2];
    for (int swap = 0; swap < 2; ++swap) {
      semitest::column_case(200.0f, 1.0f);
      tpcm().NOWARN = 1;
      semitest::set_grid(5, 6.0f, 2.0f);
      tpcm().NCYL = 2;
      const float dims[3] = {6.0f, 8.0f, 40.0f};
      semitest::set_member(2, swap ? c.t : c.b, swap ? c.b : c.t, dims, 48.0f, 0, 0.8f, 0.3f, 1.2f, 0.9f, c.memdir, 0);
      tpcm().CYLCM[1][0] = 0.6f;
      SEMCHR();
      const float k = 0.06f, th = 0.7f, w = std::sqrt(9.8f * k * std::tanh(k * 200.0f));
      for (int mode = 0; mode < 2; ++mode) {
        std::array<cfloat, 6>& f = result[swap][mode];
        f = {};
        SUMALL(f.data(), f.data() + 3, k, k * std::cos(th), k * std::sin(th), w, 2.0f, 2.0f, mode,
               mode ? 0.03f : 1.025f, 0.0f, 0, motion[0], motion[1], motion[2], motion[3], motion[4], motion[5]);
      }
    }
    for (int mode = 0; mode < 2; ++mode) {
      float scale = 0.0f;
      for (int d = 0; d < 6; ++d) scale = std::max(scale, std::abs(result[0][mode][d]));
      for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(std::abs(result[1][mode][d] - result[0][mode][d]), 0.0f, 2e-5f * scale)
            << "memdir " << c.memdir << " mode " << mode << " dof " << d + 1;
    }
  }
}

// The kept sums walk every input of their key, one row each: an argument,
// a word of what the sum arrays hold before, or a hull word the summation
// reads (member list, member record, rotation centres, draft, depth).  The
// wetted-members flag is in the key but not read by the summation, and the
// member count is the length of the hull's word list as well: no row of
// their own.  Each
// row first shows that its change moves the fresh sum, then that the kept
// sum of the changed inputs is that fresh sum bit for bit, with the sum of
// the unchanged inputs kept before it.
TEST_F(Forces, KeptSumsFollowEveryInputTheyRead) {
  struct Args {
    float WAVK, WKX, WKY, WENC, EXTAMP, WVAMP, FORSCL, VCUR2;
    int DRGFLG, WETMEM;
    cfloat m[6];
    cfloat held[6];  // what CFORCE and CMOMT hold before the call
  };
  using Sums = std::array<cfloat, 6>;
  const auto call = [](bool kept, const Args& a) {
    Sums f{};
    for (int j = 0; j < 6; ++j) f[j] = a.held[j];
    (kept ? SUMALL_KEPT : SUMALL)(f.data(), f.data() + 3, a.WAVK, a.WKX, a.WKY, a.WENC, a.EXTAMP, a.WVAMP, a.DRGFLG,
                                  a.FORSCL, a.VCUR2, a.WETMEM, a.m[0], a.m[1], a.m[2], a.m[3], a.m[4], a.m[5]);
    return f;
  };
  const auto base = [](int mode) {
    const float k = 0.04f, th = 0.6f;
    Args a{k, k * std::cos(th), k * std::sin(th), std::sqrt(9.8f * k), 2.0f, 2.0f, mode ? 0.03f : 1.025f, 0.0f,
           mode, 0,
           {{0.5f, 0.2f}, {0.0f, 0.3f}, {0.4f, -0.1f}, {0.0f, 0.01f}, {0.02f, 0.0f}, {0.015f, 0.005f}},
           {}};
    a.held[1] = {0.25f, -0.5f};
    return a;
  };
  struct Row {
    std::string what;
    int mode;  // 0 inertia, 1 drag
    std::function<void(Args&)> change;
  };
  std::vector<Row> rows = {
      {"wave number", 0, [](Args& a) { a.WAVK *= 1.25f; }},
      {"wave number x", 0, [](Args& a) { a.WKX *= 0.8f; }},
      {"wave number y: the mirrored heading", 0, [](Args& a) { a.WKY = -a.WKY; }},
      {"wave frequency", 1, [](Args& a) { a.WENC *= 1.1f; }},
      {"extreme amplitude", 1, [](Args& a) { a.EXTAMP *= 1.5f; }},
      {"wave amplitude", 1, [](Args& a) { a.WVAMP *= 1.5f; }},
      {"drag flag (no motions: the same key words else)", 0, [](Args& a) {
         a.DRGFLG = 1;
         for (cfloat& c : a.m) c = {};
       }},
      {"force scale", 0, [](Args& a) { a.FORSCL *= 2.0f; }},
      {"current velocity squared", 1, [](Args& a) { a.VCUR2 = 1.5f; }},
      {"hull: member count", 0, [](Args&) { tpcm().NCYL -= 1; }},
      {"hull: drag only", 0, [](Args&) { tpcm().DRAG_ONLY = 1; }},
      {"hull: water depth", 0, [](Args&) { tpcm().DEPTH = 40.0f; }},
      {"hull: pitch centre height", 0, [](Args&) { himem().VTCRP += 1.0f; }},
      {"hull: roll centre height", 0, [](Args&) { himem().VTCRR += 1.0f; }},
      {"hull: yaw centre", 0, [](Args&) { himem().XCRYW += 1.0f; }},
      {"hull: pitch centre x", 0, [](Args&) { himem().XCRPT += 1.0f; }},
      {"hull: draft", 0, [](Args&) { himem().EDRAFT += 0.5f; }},
      {"hull: wetted length", 0, [](Args&) { simcom().CYLLEN[0] *= 0.9f; }},
      {"hull: member base", 0, [](Args&) { tpcm().RCYLB[0][0] += 2.0f; }},
      {"hull: member direction", 1, [](Args&) {
         SimcomRecord& s = simcom();
         s.DIRVEC[4][0] = 0.8f;
         s.DIRVEC[4][2] = 0.6f;
       }},
      {"hull: end-face drag coefficient", 1, [](Args&) { tpcm().CYLCD[4][2] += 0.5f; }},
      {"hull: drag coefficient", 1, [](Args&) { simcom().DRGFCF[2][1] += 0.25f; }},
      {"hull: top type", 1, [](Args&) { tpcm().TOPTYP[4] = 0; }},
      {"hull: member direction code", 1, [](Args&) { tpcm().MEMDIR[0] = 0; }},
      {"hull: area", 0, [](Args&) { tpcm().XAREA[0] *= 2.0f; }},
      {"hull: inertia coefficients", 0, [](Args&) { simcom().FRCCOF[1][0][0] *= 1.5f; }},
      {"hull: moment coefficients", 0, [](Args&) {
         for (auto& row : simcom().MNTCOF[0])
           for (float& v : row) v *= 1.5f;
       }},
      {"hull: waterplane roll arm", 0, [](Args&) { simcom().MRWPG2[0] += 5.0f; }},
      {"hull: waterplane pitch arm", 0, [](Args&) { simcom().MPWPG2[0] += 5.0f; }},
  };
  for (int j = 0; j < 6; ++j) {
    rows.push_back({"motion " + std::to_string(j + 1), 1, [j](Args& a) { a.m[j] += cfloat(0.1f, -0.05f); }});
    rows.push_back({"held sum " + std::to_string(j + 1) + " real", j % 2, [j](Args& a) { a.held[j] += 1.0f; }});
    rows.push_back({"held sum " + std::to_string(j + 1) + " imaginary", j % 2,
                    [j](Args& a) { a.held[j] += cfloat(0.0f, 2.0f); }});
  }
  for (const Row& r : rows) {
    semitest::platform_case();
    SEMCHR();
    Args a = base(r.mode);
    const Sums before = call(false, a);
    const Sums kept_before = call(true, a);
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(kept_before[j]), std::bit_cast<std::uint64_t>(before[j])) << r.what;
    r.change(a);
    const Sums fresh = call(false, a);
    EXPECT_NE(fresh, before) << r.what << ": the change moves the fresh sum";
    for (int rep = 0; rep < 2; ++rep) {
      const Sums kept = call(true, a);
      for (int j = 0; j < 6; ++j)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept[j]), std::bit_cast<std::uint64_t>(fresh[j]))
            << r.what << " component " << j + 1;
    }
  }
  // Inertia sums do not read the motions: other motions, the same kept sum.
  semitest::platform_case();
  SEMCHR();
  Args moving = base(0), still = base(0);
  for (cfloat& c : still.m) c = {};
  const Sums a = call(true, moving), b = call(true, still), c = call(false, still);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(a[j], b[j]);
    EXPECT_EQ(b[j], c[j]);
  }
}

// More sums than the table's index has slots, kept and then asked for again
// in another order: keys that share a slot are never taken for each other,
// and every answer is the fresh sum of its own inputs, bit for bit.
TEST_F(Forces, KeptSumsSharingASlotAreEachTheirOwn) {
  semitest::platform_case();
  SEMCHR();
  forget_kept_sums();
  constexpr int kCalls = 6000;  // beyond the 4096 slots of the index
  const cfloat none(0.0f, 0.0f);
  const auto sum = [&](bool kept, int i) {
    const float k = 0.01f + 1.0e-5f * static_cast<float>(i), th = 0.6f;
    std::array<cfloat, 6> f{};
    (kept ? SUMALL_KEPT : SUMALL)(f.data(), f.data() + 3, k, k * std::cos(th), k * std::sin(th), std::sqrt(9.8f * k),
                                  2.0f, 2.0f, 0, 1.025f, 0.0f, 0, none, none, none, none, none, none);
    return f;
  };
  for (int i = 0; i < kCalls; ++i) sum(true, i);
  EXPECT_EQ(kept_sums(), kCalls);
  std::vector<int> order(kCalls);
  for (int i = 0; i < kCalls; ++i) order[static_cast<std::size_t>(i)] = (i * 2459) % kCalls;  // 2459 is prime
  for (int i : order) {
    const std::array<cfloat, 6> kept = sum(true, i), fresh = sum(false, i);
    for (int j = 0; j < 6; ++j)
      ASSERT_EQ(std::bit_cast<std::uint64_t>(kept[static_cast<std::size_t>(j)]),
                std::bit_cast<std::uint64_t>(fresh[static_cast<std::size_t>(j)]))
          << "call " << i << " component " << j + 1;
  }
}

// The kept sums are run-long state: a new run of the family (and a test that
// wants a sum made afresh) forgets them all.
TEST_F(Forces, ANewRunForgetsTheKeptSums) {
  semitest::platform_case();
  SEMCHR();
  cfloat f[6] = {};
  const cfloat none(0.0f, 0.0f);
  const auto sum = [&] {
    SUMALL_KEPT(f, f + 3, 0.04f, 0.03f, 0.02f, 0.6f, 2.0f, 2.0f, 0, 1.025f, 0.0f, 0, none, none, none, none, none, none);
  };
  sum();
  EXPECT_GT(kept_sums(), 0);
  semi_run::reset();
  EXPECT_EQ(kept_sums(), 0);
  sum();
  EXPECT_GT(kept_sums(), 0);
  forget_kept_sums();
  EXPECT_EQ(kept_sums(), 0);
}

TEST_F(Forces, CsimqSolves) {
  // N = 1.
  cfloat a1[1] = {cfloat(2.0f, 1.0f)}, b1[1] = {cfloat(1.0f, 3.0f)};
  int ks = -1;
  CSIMQ(a1, b1, 1, ks);
  EXPECT_EQ(ks, 0);
  EXPECT_NEAR(std::abs(b1[0] - cfloat(1.0f, 3.0f) / cfloat(2.0f, 1.0f)), 0.0f, 1e-6f);
  // A zero first column: KS 1, nothing touched.
  cfloat a2[4] = {0.0f, 0.0f, 1.0f, 2.0f}, b2[2] = {1.0f, 2.0f};
  CSIMQ(a2, b2, 2, ks);
  EXPECT_EQ(ks, 1);
  EXPECT_EQ(a2[2], cfloat(1.0f));
  EXPECT_EQ(b2[1], cfloat(2.0f));
  // A zero (1, 1) element needs the rows exchanged: [0 1; 3 2] x = (2, 7).
  cfloat a3[4] = {0.0f, 3.0f, 1.0f, 2.0f}, b3[2] = {2.0f, 7.0f};
  CSIMQ(a3, b3, 2, ks);
  EXPECT_EQ(ks, 0);
  EXPECT_NEAR(std::abs(b3[0] - 1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(std::abs(b3[1] - 2.0f), 0.0f, 1e-6f);
  // N = 0 does nothing.
  CSIMQ(a3, b3, 0, ks);
  EXPECT_EQ(ks, 0);
  // A random 6 x 6 system: relative residual below 1E-5.
  std::mt19937 gen(12345);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int trial = 0; trial < 20; ++trial) {
    cfloat A[36], B[6], x[6];
    for (cfloat& e : A) e = cfloat(u(gen), u(gen));
    for (cfloat& e : B) e = cfloat(u(gen), u(gen));
    cfloat Acopy[36];
    for (int i = 0; i < 36; ++i) Acopy[i] = A[i];
    for (int i = 0; i < 6; ++i) x[i] = B[i];
    CSIMQ(A, x, 6, ks);
    ASSERT_EQ(ks, 0);
    double rn = 0.0, bn = 0.0;
    for (int i = 0; i < 6; ++i) {
      cd r = -cd(B[i]);
      for (int j = 0; j < 6; ++j) r += cd(Acopy[i + 6 * j]) * cd(x[j]);
      rn += std::norm(r);
      bn += std::norm(cd(B[i]));
    }
    EXPECT_LT(std::sqrt(rn / bn), 1e-5);
  }
}

TEST_F(Forces, ComplexHelpers) {
  cfloat a[6] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, b[6], c[6];
  CEQUAL(b, a, 6);
  EXPECT_EQ(b[5], cfloat(6.0f));
  CDIFF(c, a, b);
  EXPECT_EQ(c[3], cfloat(0.0f));
  CCLEAR(a, 6);
  EXPECT_EQ(a[0], cfloat(0.0f));
  float r[3];
  const float v[3] = {1.0f, -2.0f, 4.0f};
  PARTWY(v, r, 0.5f);
  EXPECT_EQ(r[2], 2.0f);
}

}  // namespace

namespace {

// A member not yet classified (axis code 0) loses no drag component: it is
// summed as a member along no axis.
TEST_F(Forces, UnclassifiedMemberDragAsNoAxis) {
  std::array<cfloat, 6> f[2];
  const cfloat motion[6] = {{0.5f, 0.2f}, {0.0f, 0.3f}, {0.4f, -0.1f}, {0.0f, 0.01f}, {0.02f, 0.0f}, {0.0f, 0.0f}};
  for (int c = 0; c < 2; ++c) {
    semitest::column_case(200.0f, 1.0f);
    tpcm().NOWARN = 1;
    semitest::set_grid(5, 6.0f, 2.0f);
    tpcm().MEMDIR[0] = c == 0 ? 0 : 4;
    SEMCHR();
    f[c] = {};
    SUMALL(f[c].data(), f[c].data() + 3, 0.06f, 0.05f, 0.03f, 0.8f, 2.0f, 2.0f, 1, 0.03f, 0.0f, 0, motion[0], motion[1],
           motion[2], motion[3], motion[4], motion[5]);
  }
  for (int d = 0; d < 6; ++d) EXPECT_EQ(f[0][d], f[1][d]) << d;
  EXPECT_NE(f[0][2], cfloat(0.0f));
}

// The port-starboard asymmetry warning of the pitch damping pass, once per
// run.
TEST_F(Forces, AsymmetryWarnedOnce) {
  semitest::column_case(1000.0f, 1.0f);
  tpcm().NOWARN = 1;
  tpcm().RCYLB[0][1] = tpcm().RCYLT[0][1] = 5.0f;
  semitest::set_grid(10, 5.0f, 2.0f);
  SEMCHR();
  answers("\n");
  int pass = 0;
  SEMFRC(pass);
  EXPECT_NE(screen().find("\n ++> WARNING: This simulation does not rigorously support Semisubmersibles\n"
                          "              lacking bilateral (port-starboard) symmetry; proceed with caution\n"),
            std::string::npos)
      << screen();
  clear_screen_text();
  pass = 0;
  SEMFRC(pass);
  EXPECT_EQ(screen().find("WARNING"), std::string::npos);
  // An abort answer stops the run.
  semi_run::reset();
  answers("A\n");
  pass = 0;
  EXPECT_EQ(stop_status([&] { SEMFRC(pass); }), qio::kExitAbort);
}

}  // namespace

namespace {

// The square platform is its own mirror image across the diagonal x = y:
// in waves along the diagonal surge equals sway, roll equals minus pitch and
// yaw vanishes; in head waves sway, roll and yaw vanish.
TEST_F(Forces, SquarePlatformMirrorSymmetry) {
  // Inertia only, drag on the still hull, and the drag iteration (which
  // perturbs the degrees of freedom one after the other and stops within its
  // 1 % step, so its mirror image holds to about that).
  for (int sql : {0, 2, 1}) {
    semitest::platform_case();
    tpcm().SQLFRC = sql;
    semitest::set_grid(15, 4.0f, 1.5f);
    SEMCHR();
    int pass = 0;
    SEMFRC(pass);
    HimemRecord& h = himem();
    ASSERT_NEAR(h.GML, h.GMT, 1e-5f);
    const float tol = sql == 1 ? 2e-2f : 1e-4f;
    for (float heading : {45.0f, 0.0f}) {
      h.RAOANG[0] = heading;
      pass = 5;
      SEMFRC(pass);
      for (int i = 0; i < 15; ++i) {
        const cfloat sg = h.SGRAO()[i], sw = h.SWRAO()[i], rl = h.RLRAO()[i], pt = h.PTRAO()[i], yw = h.YWRAO()[i];
        const float scale = std::max(std::abs(sg), std::abs(pt));
        if (heading == 45.0f) {
          EXPECT_NEAR(std::abs(sg - sw), 0.0f, tol * scale) << sql << " " << i;
          EXPECT_NEAR(std::abs(rl + pt), 0.0f, tol * scale) << sql << " " << i;
          EXPECT_NEAR(std::abs(yw), 0.0f, tol * scale) << sql << " " << i;
        } else {
          EXPECT_NEAR(std::abs(sw), 0.0f, tol * scale) << sql << " " << i;
          EXPECT_NEAR(std::abs(rl), 0.0f, tol * scale) << sql << " " << i;
          EXPECT_NEAR(std::abs(yw), 0.0f, tol * scale) << sql << " " << i;
        }
      }
    }
  }
}

}  // namespace

namespace {

// A deck leg standing on the waterline is dry: it adds no drag, not even an
// end-face term at its base on the still-water level.
TEST_F(Forces, DryLegOnTheWaterlineCarriesNoDrag) {
  const cfloat motion[6] = {{0.5f, 0.2f}, {0.0f, 0.3f}, {0.4f, -0.1f}, {0.0f, 0.01f}, {0.02f, 0.0f}, {0.0f, 0.0f}};
  auto hull_forces = [&](bool with_leg, int mode) {
    semitest::column_case(200.0f, 1.0f);
    tpcm().NOWARN = 1;
    semitest::set_grid(5, 6.0f, 2.0f);
    if (with_leg) {
      tpcm().NCYL = 2;
      const float base[3] = {25.0f, 0.0f, semitest::kColumnT}, top[3] = {25.0f, 0.0f, 45.0f};
      const float dims[3] = {8.0f, 8.0f, 15.0f};
      semitest::set_member(2, base, top, dims, 64.0f, 0, 1.0f, 0.5f, 1.0f, 2.0f, 3, 0);
    }
    SEMCHR();
    std::array<cfloat, 6> f{};
    SUMALL(f.data(), f.data() + 3, 0.06f, 0.05f, 0.03f, 0.8f, 2.0f, 2.0f, mode, mode ? 0.03f : 1.025f, 0.0f, 0,
           motion[0], motion[1], motion[2], motion[3], motion[4], motion[5]);
    return f;
  };
  for (int mode = 0; mode < 2; ++mode) {
    const std::array<cfloat, 6> alone = hull_forces(false, mode), with_leg = hull_forces(true, mode);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(with_leg[d], alone[d]) << "mode " << mode << " dof " << d + 1;
  }
}

}  // namespace

namespace {

// Turning the hull, the waves and the hull motion together about the
// vertical through the rotation centres turns the forces and moments alike:
// inclined members at any azimuth share one member-plane frame with their
// rotation amplitudes.  Quarter turns only: the drag coefficients per vessel
// axis and the waterplane gyradii are the diagonals of the member's tensors,
// which only quarter turns map onto themselves.
TEST_F(Forces, TurningHullWavesAndMotionTurnsTheForces) {
  const cfloat motion[6] = {{0.5f, 0.2f}, {-0.3f, 0.3f}, {0.4f, -0.1f}, {0.01f, 0.02f}, {0.02f, -0.01f}, {0.015f, 0.005f}};
  const float k = 0.07f, heading = 0.4f, w = std::sqrt(9.8f * k * std::tanh(k * 200.0f));
  auto forces = [&](float turn, int mode) {
    const float c = std::cos(turn), s = std::sin(turn);
    auto rot = [&](const float* v, float* out) {
      out[0] = c * v[0] - s * v[1];
      out[1] = s * v[0] + c * v[1];
      out[2] = v[2];
    };
    semitest::column_case(200.0f, 1.0f);
    tpcm().NOWARN = 1;
    semitest::set_grid(5, 6.0f, 2.0f);
    tpcm().NCYL = 3;
    // A brace through the waterline and a submerged brace with a free top.
    const float b2[3] = {12.0f, 5.0f, 10.0f}, t2[3] = {26.0f, 13.0f, 38.0f};
    const float b3[3] = {-8.0f, -20.0f, 4.0f}, t3[3] = {6.0f, -30.0f, 16.0f};
    float rb[3], rt[3];
    const float dims[3] = {4.0f, 4.0f, 30.0f};
    rot(b2, rb);
    rot(t2, rt);
    semitest::set_member(2, rb, rt, dims, 12.566f, 1, 1.0f, 0.2f, 1.1f, 0.8f, 4, 1);
    rot(b3, rb);
    rot(t3, rt);
    semitest::set_member(3, rb, rt, dims, 12.566f, 1, 0.9f, 0.3f, 1.2f, 0.7f, 4, 0);
    SEMCHR();
    HimemRecord& h = himem();
    h.VTCRR = h.VTCRP = 11.0f;
    h.XCRYW = h.XCRPT = 0.0f;
    const cfloat sg = c * motion[0] - s * motion[1], sw = s * motion[0] + c * motion[1];
    const cfloat rl = c * motion[3] - s * motion[4], pt = s * motion[3] + c * motion[4];
    std::array<cfloat, 6> f{};
    SUMALL(f.data(), f.data() + 3, k, k * std::cos(heading + turn), k * std::sin(heading + turn), w, 2.0f, 2.0f, mode,
           mode ? 0.03f : 1.025f, 0.0f, 0, sg, sw, motion[2], rl, pt, motion[5]);
    // Back to the unturned axes.
    std::array<cfloat, 6> back = f;
    back[0] = c * f[0] + s * f[1];
    back[1] = -s * f[0] + c * f[1];
    back[3] = c * f[3] + s * f[4];
    back[4] = -s * f[3] + c * f[4];
    return back;
  };
  struct Case {
    int mode;
    float turn;
  };
  const float q = static_cast<float>(semitest::kPi / 2.0);
  for (const Case& cs : {Case{0, q}, Case{0, 2.0f * q}, Case{0, 3.0f * q}, Case{1, q}, Case{1, 2.0f * q},
                         Case{1, 3.0f * q}}) {
    const std::array<cfloat, 6> ref = forces(0.0f, cs.mode), got = forces(cs.turn, cs.mode);
    float scale = 0.0f;
    for (int d = 0; d < 6; ++d) scale = std::max(scale, std::abs(ref[d]));
    for (int d = 0; d < 6; ++d)
      EXPECT_NEAR(std::abs(got[d] - ref[d]), 0.0f, 2e-5f * scale) << "mode " << cs.mode << " turn " << cs.turn
                                                                  << " dof " << d + 1;
  }
}

}  // namespace

namespace {

// The column's pitch and roll: the moment about the rotation centre of the
// lateral inertia load, (1 + Ca) rho g A times the integral of (z - zc) i k
// C(z) over the draft (with the added moment coefficient equal to Ca, as
// strip theory gives), plus the waterplane's hydrostatic moment i k rho g
// A D^2/16; the RAO is that moment over the restoring less w^2 times the
// inertia (m (r^2 + (zc - KG)^2) + added mass (zc - T/2)^2 + the added
// inertia Ca V (T^2 + D^2)/12 about the column's own centre).
TEST_F(Forces, ColumnPitchAndRollAgainstTheirClosedForms) {
  const double T = semitest::kColumnT, D = semitest::kColumnD, A = semitest::kPi * D * D / 4.0, V = A * T;
  for (const float depth : {1000.0f, 60.0f}) {
    semitest::column_case(depth);
    TPCM& t = tpcm();
    t.NOWARN = 1;
    t.CYLCMI[0][0] = t.CYLCMI[0][1] = 1.0f;  // = Ca
    semitest::set_grid(20, 4.0f, 1.5f);
    SEMCHR();
    const HimemRecord& h = himem();
    const double zc = (10.0 * V + 15.0 * V) / (2.0 * V);  // 12.5
    ASSERT_NEAR(h.VTCRP, zc, 1e-4);
    ASSERT_NEAR(h.VTCRR, zc, 1e-4);
    const double inertia = V * (64.0 + (zc - 10.0) * (zc - 10.0)) + V * (zc - 15.0) * (zc - 15.0) +
                           V * (T * T + D * D) / 12.0;
    EXPECT_NEAR(h.PTCHI, inertia, 1e-5 * inertia);
    EXPECT_NEAR(h.ROLI, inertia, 1e-5 * inertia);
    const double g = 9.8, rg = 1.025, hd = depth;
    const double restoring = g * (T / 2.0 + D * D / (16.0 * T) - 10.0) * V;
    int pass = 0;
    SEMFRC(pass);
    for (const float heading : {0.0f, 90.0f}) {
      himem().RAOANG[0] = heading;
      for (int i = 0; i < 20; ++i) {
        const double k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i), ch = std::cosh(k * hd);
        // Integral over the draft of (z_keel - zc) C(z), z from the still-water level.
        const double intC = (std::sinh(k * hd) - std::sinh(k * (hd - T))) / (k * ch);
        const double intzC = (T * std::sinh(k * (hd - T)) / k + (std::cosh(k * (hd - T)) - ch) / (k * k)) / ch;
        const cd lateral = I * k * (intzC + (T - zc) * intC);
        const cd moment = rg * A * (2.0 * lateral + I * k * D * D / 16.0);  // about the pitch axis, waves along x
        std::array<cfloat, 6> f{};
        const float kx = heading == 0.0f ? float(k) : 0.0f, ky = heading == 0.0f ? 0.0f : float(k);
        SUMALL(f.data(), f.data() + 3, float(k), kx, ky, float(w), 2.0f, 2.0f, 0, wavcom().RANCOF, 0.0f, 0, 0.0f,
               0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        // Waves along y roll the column the other way: M_x = -M_y of waves along x.
        const cd got = heading == 0.0f ? cd(f[4]) : -cd(f[3]);
        EXPECT_NEAR(std::abs(got - moment), 0.0, 2e-4 * std::abs(moment)) << depth << " " << heading << " T " << t.T[i];
        EXPECT_NEAR(std::abs(cd(heading == 0.0f ? f[3] : f[4])), 0.0, 1e-6 * std::abs(moment));
      }
      int fpass = 5;
      SEMFRC(fpass);
      SEMRAO();
      for (int i = 0; i < 20; ++i) {
        const double k = h.rl(h.LCNWK + i), w = h.rl(h.LCNW + i), ch = std::cosh(k * hd);
        const double intC = (std::sinh(k * hd) - std::sinh(k * (hd - T))) / (k * ch);
        const double intzC = (T * std::sinh(k * (hd - T)) / k + (std::cosh(k * (hd - T)) - ch) / (k * k)) / ch;
        const cd moment = A * (2.0 * I * k * (intzC + (T - zc) * intC) + I * k * D * D / 16.0);  // per rho g
        const cd rao = g * moment / (restoring - w * w * inertia);
        const cd got = heading == 0.0f ? cd(h.PTRAO()[i]) : -cd(h.RLRAO()[i]);
        EXPECT_NEAR(std::abs(got - rao), 0.0, 5e-4 * std::abs(rao)) << depth << " " << heading << " T " << t.T[i];
      }
    }
  }
}

}  // namespace

namespace {

// The heave damping pass of the column with axial drag only: the square-law
// damping of its bottom face, 0.5 rho Cd D^2, linearised over the design
// wave's heave force at the natural frequency (8/(3 pi)), gives twice the
// fraction of critical damping sqrt(8/(3 pi) c F) / (wH rho V).  The force is
// the Froude-Krylov heave force plus the bottom face's drag on the still
// hull, 0.5642 rho Cd D^2 VREL w, with VREL the RMS of the design wave's
// particle speed there.
TEST_F(Forces, ColumnHeaveDampingOfItsBottomFace) {
  const double T = semitest::kColumnT, D = semitest::kColumnD, A = semitest::kPi * D * D / 4.0, V = A * T;
  for (const float depth : {1000.0f, 60.0f}) {
    semitest::column_case(depth);
    TPCM& t = tpcm();
    t.NOWARN = 1;
    t.CYLCD[0][2] = 1.3f;
    semitest::set_grid(20, 4.0f, 1.5f);
    SEMCHR();
    int pass = 0;
    SEMFRC(pass);
    const double g = 9.8, rho = 1.025 / g, hd = depth, wh = std::sqrt(g / T);
    const double k = semitest::wave_number(wh, hd, g), sh = std::sinh(k * hd);
    const double amp = 0.5 * 4.0 * 1.414;
    const double ux = wh * std::cosh(k * (hd - T)) / sh, uz = wh * std::sinh(k * (hd - T)) / sh;
    const double vrel = std::sqrt(0.5 * amp * amp * (ux * ux + uz * uz));
    const cd force = 1.025 * A * std::cosh(k * (hd - T)) / std::cosh(k * hd) + 0.5642 * rho * A * 1.3 * vrel * I * uz;
    const double c = 0.5 * rho * 1.3 * D * D;
    const double gam = std::sqrt(8.0 / (3.0 * semitest::kPi) * c * std::abs(force) * amp) / (wh * rho * V);
    EXPECT_NEAR(simcom().GAMHV, gam, 2e-4 * gam) << depth;
    EXPECT_EQ(simcom().GAMRL, 0.0f);  // no lateral drag, no roll damping
  }
}

}  // namespace
