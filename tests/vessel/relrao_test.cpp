// Relative RAO tables and the wave-frequency statistics of one wave system,
// against closed forms of rigid-body kinematics and linear waves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "grid_fixture.h"
#include "hulls/semi/simcom.h"
#include "vessel/spcproces.h"
#include "support/console_fixture.h"
#include "vessel/motion_stats.h"
#include "vessel/relrao.h"

namespace {

using cf = std::complex<float>;

class RelraoTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    set_records();
    old_ = vessel_relrao::bind_spectrum_statistics(&SPCPROCES);
  }
  static void set_records() {
    vtest::clear_records();
    reset_motion_stats();
    vtest::set_grid(5, 6.0f, 2.0f);  // deep-water wave numbers: k g / w^2 = 1
    TPCM& t = tpcm();
    t.VESTYP() = 5;  // origin form unless asked otherwise
    t.DRAFT() = 10.0f;
    t.VKG() = 10.0f;
    t.LWL() = 100.0f;
    t.BWL() = 20.0f;
    t.DEPTH = 1000.0f;
    t.SIMTYP = 14;
    t.EDUNIT = 6;
    himem().VTCRP = 10.0f;  // rotation centres at the waterline
    himem().VTCRR = 10.0f;
    wavcom().IRAO = 1;
  }
  void TearDown() override {
    vessel_relrao::bind_spectrum_statistics(old_);
    qtest::ConsoleTest::TearDown();
  }
  static void set_raos(const cf (&a)[6]) {
    for (int i = 0; i < tpcm().NWP; ++i)
      for (int d = 1; d <= 6; ++d) himem().response(d)[i] = a[d - 1];
  }
  vessel_relrao::SpectrumStatistics old_ = nullptr;
};

TEST_F(RelraoTest, StillHullInDeepWaterSeesTheWaveOnly) {
  himem().RAOANG[0] = 0.0f;
  set_raos({});
  RELRAO(0.0f, false, 1);
  const PascomRecord& p = pascom();
  for (int i = 0; i < 5; ++i) {
    const float W2 = wavcom().W2[i];
    // rx = H = i, ry = 0, rz = -1: |rx|^2 = 1.
    EXPECT_NEAR(p.RLRAOH2[0][i], 1.0f, 1e-6f);
    EXPECT_NEAR(p.RLRAO2[0][i], W2, 1e-6f * W2);
    EXPECT_EQ(p.FDRGLAT[0][i], 0.0f);
    EXPECT_EQ(p.MDRGLAT[0][i], 0.0f);
    EXPECT_EQ(p.HRAO[0][i], 0.0f);
    EXPECT_EQ(p.RLRAO2[1][i], 0.0f);  // other wave systems untouched
  }
}

TEST_F(RelraoTest, HeadSeaProjectionsAreSurgeAndPitch) {
  himem().RAOANG[0] = 0.0f;
  const cf a[6] = {{0.3f, 0.1f}, {0.7f, -0.2f}, {0.2f, 0.2f}, {0.05f, 0.01f}, {0.02f, -0.03f}, {0.01f, 0.0f}};
  set_raos(a);
  RELRAO(0.0f, false, 2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pascom().HOR_WAV_RAO[1][i], a[0]);
    EXPECT_EQ(pascom().ANG_WAV_RAO[1][i], a[4]);
  }
}

TEST_F(RelraoTest, HullFollowingTheWaveAtTheOriginHasNoRelativeMotion) {
  himem().RAOANG[0] = 0.0f;
  // Water particle motion at the origin of a unit deep-water wave: horizontal
  // -i (H = i, so rx = i + a1 = 0), vertical 1.
  set_raos({cf(0, -1), cf(0, 0), cf(1, 0), cf(0, 0), cf(0, 0), cf(0, 0)});
  RELRAO(0.0f, false, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(pascom().RLRAO2[0][i], 0.0f, 1e-6f);
    EXPECT_NEAR(pascom().RLRAOH2[0][i], 0.0f, 1e-6f);
    EXPECT_EQ(pascom().FDRGLAT[0][i], 0.0f);
    EXPECT_NEAR(pascom().HRAO[0][i], 1.0f, 1e-6f);
  }
}

TEST_F(RelraoTest, StripFormBeamSeaIsSimpsonOfEqualStrips) {
  TPCM& t = tpcm();
  t.VESTYP() = 1;
  himem().RAOANG[0] = 90.0f;
  const cf a2(0.4f, 0.1f), a3(0.6f, -0.3f), a4(0.02f, 0.01f);
  set_raos({cf(0.1f, 0), a2, a3, a4, cf(0, 0), cf(0, 0)});
  RELRAO(0.0f, false, 1);
  const float B = t.BWL(), d = t.DRAFT(), zr = himem().VTCRR;
  const float y0 = -0.5f * B;  // weather side for sin(beta) >= 0
  for (int i = 0; i < 5; ++i) {
    const float k = wavcom().WVK[i], W2 = wavcom().W2[i];
    const std::complex<double> E = std::exp(std::complex<double>(0, -k * y0));
    const std::complex<double> ry = std::complex<double>(0, 1) * E + std::complex<double>(a2 - (d - zr) * a4);
    const std::complex<double> rz = std::complex<double>(a3 + y0 * a4) - E;
    const double expected = 0.8 * W2 * std::abs(ry * ry * rz);
    EXPECT_NEAR(pascom().FDRGLAT[0][i], expected, 1e-4 * expected);
    EXPECT_NEAR(pascom().MDRGLAT[0][i], 0.0f, 1e-4 * expected);
    // The strip form sets the horizontal waterline motion too.
    const cf x0(0.1f, 0), y0m = a2 - (d - zr) * a4;
    EXPECT_NEAR(pascom().HRAO[0][i], std::sqrt(std::norm(x0) + std::norm(y0m)), 1e-6f);
  }
}

TEST_F(RelraoTest, OneSystemCombinedTwiceGivesRootTwoAndTwice) {
  himem().RAOANG[0] = 30.0f;
  tpcm().LRANDM = 1;
  for (int i = 0; i < 5; ++i) wavcom().WPSD[i] = 1.0f + 0.5f * static_cast<float>(i);
  set_raos({cf(0.3f, 0.1f), cf(0.2f, 0), cf(0.9f, 0.1f), cf(0.01f, 0), cf(0.02f, 0), cf(0.005f, 0)});
  RELRAO(0.0f, true, 1);
  const PascomRecord one = pascom();
  ASSERT_GT(one.WHVRMS, 0.0f);
  ASSERT_GT(one.BOW_Z_VAR, 0.0f);
  RELRAO(0.0f, true, 1);
  const PascomRecord& two = pascom();
  EXPECT_NEAR(two.WHVRMS, std::sqrt(2.0f) * one.WHVRMS, 1e-5f * one.WHVRMS);
  EXPECT_NEAR(two.WRLRMSDOT, std::sqrt(2.0f) * one.WRLRMSDOT, 1e-5f * one.WRLRMSDOT);
  EXPECT_NEAR(two.ACZRMS2, std::sqrt(2.0f) * one.ACZRMS2, 1e-5f * one.ACZRMS2);
  EXPECT_NEAR(two.BOW_Z_VAR, 2.0f * one.BOW_Z_VAR, 1e-5f * one.BOW_Z_VAR);
  EXPECT_NEAR(two.MOORCTR_Z_VAR, 2.0f * one.MOORCTR_Z_VAR, 1e-5f * one.MOORCTR_Z_VAR);
  EXPECT_EQ(two.VZTPEAK, one.VZTPEAK);  // peak periods are overwritten, not combined
}

TEST_F(RelraoTest, HeaveRmsIsTheRootOfTheResponseVariance) {
  // Heave 1 + 0i at the centre of gravity: the response spectrum is the sea's.
  himem().RAOANG[0] = 0.0f;
  tpcm().LRANDM = 1;
  for (int i = 0; i < 5; ++i) wavcom().WPSD[i] = 2.0f;
  set_raos({cf(0, 0), cf(0, 0), cf(1, 0), cf(0, 0), cf(0, 0), cf(0, 0)});
  RELRAO(0.0f, true, 1);
  float rms = 0, rate = 0, bw = 0, tp = 0;
  SPCPROCES(std::span<const float>(wavcom().WPSD, 100), std::span<const float>(wavcom().W, 100), rms, rate, bw, tp);
  EXPECT_FLOAT_EQ(pascom().WHVRMS, rms);
  EXPECT_FLOAT_EQ(pascom().WHVRMSDOT, rate);
  EXPECT_EQ(pascom().WRLRMS, 0.0f);
  // No roll at all: an empty response spectrum has peak period 0.
  EXPECT_EQ(pascom().ROLTPEAK, 0.0f);
  EXPECT_EQ(pascom().ROLBANDW, 0.0f);
}

TEST_F(RelraoTest, AnInvalidWaveSystemStopsBeforeWritingATable) {
  himem().RAOANG[0] = 0.0f;
  pascom().RLRAO2[0][0] = 7.0f;
  answers("\n\n");
  for (int bad : {0, 4}) {
    EXPECT_EQ(stop_status([&] { RELRAO(0.0f, false, bad); }), qio::kExitError);
  }
  EXPECT_EQ(pascom().RLRAO2[0][0], 7.0f);
  EXPECT_NE(screen().find(" +=> Invalid IWAVID in RELRAO"), std::string::npos);
}

TEST_F(RelraoTest, ColumnFormAveragesTheCrossingMembersByDiameter) {
  TPCM& t = tpcm();
  t.SEMI_LIKE() = 1;
  t.LWVCOF() = 7;  // drift model of the member hulls
  reset_semi_members();
  SimcomRecord& sim = simcom();
  // Two vertical members crossing the waterline, diameters 2 and 4, and a
  // wholly wet pontoon that must not count.
  const float base[3][2] = {{30.0f, -20.0f}, {-25.0f, 15.0f}, {0.0f, 0.0f}};
  const float area[3] = {3.1415927f, 4.0f * 3.1415927f, 400.0f};
  t.NCYL = 3;
  for (int c = 0; c < 3; ++c) {
    t.RCYLB[c][0] = base[c][0];
    t.RCYLB[c][1] = base[c][1];
    t.RCYLB[c][2] = 0.0f;
    t.XAREA[c] = area[c];
    sim.LPIERCE[c] = c < 2 ? 1 : 0;
    sim.CYLLEN[c] = 12.0f;
    sim.DIRVEC[c][0] = 0.0f;
    sim.DIRVEC[c][1] = 0.0f;
    sim.DIRVEC[c][2] = 1.0f;
  }
  himem().RAOANG[0] = 30.0f;
  const cf a[6] = {{0.3f, 0.1f}, {0.2f, -0.1f}, {0.4f, 0.0f}, {0.01f, 0.005f}, {0.02f, -0.01f}, {0.0f, 0.0f}};
  set_raos(a);
  himem().VTCRP = 4.0f;  // the waterline motion carries the rotations
  himem().VTCRR = 6.0f;
  RELRAO(0.0f, false, 1);
  using cd = std::complex<double>;
  const double beta = 30.0 / 57.29577951308232, cb = std::cos(beta), sb = std::sin(beta);
  const cd x0 = cd(a[0]) + 6.0 * cd(a[4]), y0 = cd(a[1]) - 4.0 * cd(a[3]);
  for (int i = 0; i < 5; ++i) {
    const double k = wavcom().WVK[i], W2 = wavcom().W2[i];
    double sum = 0.0, dia = 0.0;
    for (int c = 0; c < 2; ++c) {
      const double D = 2.0 * std::sqrt(area[c] / 3.141592653589793);
      const cd E = std::exp(cd(0.0, -k * (base[c][0] * cb + base[c][1] * sb)));
      const cd rx = cd(0, 1) * E * cb + x0, ry = cd(0, 1) * E * sb + y0;
      sum += D * (std::norm(rx) + std::norm(ry));
      dia += D;
    }
    const double h2 = sum / dia;
    EXPECT_NEAR(pascom().RLRAOH2[0][i], h2, 1e-5 * h2);
    EXPECT_NEAR(pascom().RLRAO2[0][i], W2 * h2 * cb, 1e-5 * W2 * h2);
    EXPECT_NEAR(pascom().FDRGLAT[0][i], W2 * h2 * sb, 1e-5 * W2 * h2);
    EXPECT_EQ(pascom().MDRGLAT[0][i], 0.0f);
    EXPECT_NEAR(pascom().HRAO[0][i], std::sqrt(std::norm(x0) + std::norm(y0)), 1e-6);
  }
}

// ---------------------------------------------------------------------------
// The kept relative tables: a call whose words equal those of a kept call
// gets that call's tables; a change of any one word the tables are made from
// is computed afresh.

class KeptTablesTest : public RelraoTest {
 protected:
  void SetUp() override {
    RelraoTest::SetUp();
    base();
  }
  // The records of the sea at 30 degrees, no table kept.
  static void base() {
    set_records();
    vessel_relrao::forget_kept_tables();
    himem().RAOANG[0] = 30.0f;
    himem().VTCRP = 4.0f;
    himem().VTCRR = 6.0f;
    set_raos(kRaos);
  }
  void TearDown() override {
    vessel_relrao::forget_kept_tables();
    RelraoTest::TearDown();
  }
  // The strip form of a ship-shaped hull.
  static void strip() { tpcm().VESTYP() = 1; }
  // The column form: two members crossing the waterline and a wet pontoon.
  static void columns() {
    TPCM& t = tpcm();
    t.SEMI_LIKE() = 1;
    t.LWVCOF() = 7;
    reset_semi_members();
    SimcomRecord& sim = simcom();
    const float base[3][2] = {{30.0f, -20.0f}, {-25.0f, 15.0f}, {0.0f, 0.0f}};
    t.NCYL = 3;
    for (int c = 0; c < 3; ++c) {
      t.RCYLB[c][0] = base[c][0];
      t.RCYLB[c][1] = base[c][1];
      t.XAREA[c] = 3.0f + static_cast<float>(c);
      sim.LPIERCE[c] = c < 2 ? 1 : 0;
      sim.CYLLEN[c] = 12.0f;
      sim.DIRVEC[c][0] = 0.1f;  // leaning a little, so that the wetted length moves the waterline
      sim.DIRVEC[c][1] = 0.05f;
      sim.DIRVEC[c][2] = 0.99f;
    }
  }
  static void origin() {}
  // The seven relative tables of the sea over the grid's five periods, as bits.
  static std::vector<std::uint32_t> tables() {
    const PascomRecord& p = pascom();
    std::vector<std::uint32_t> out;
    const auto put = [&](const void* at, std::size_t bytes) {
      const std::size_t n = out.size();
      out.resize(n + bytes / 4);
      std::memcpy(out.data() + n, at, bytes);
    };
    for (const float* a : {p.RLRAO2[0], p.RLRAOH2[0], p.FDRGLAT[0], p.MDRGLAT[0], p.HRAO[0]}) put(a, 5 * 4);
    put(p.HOR_WAV_RAO[0], 5 * 8);
    put(p.ANG_WAV_RAO[0], 5 * 8);
    return out;
  }
  // One call of the sea without statistics on cleared statistics records.
  static std::vector<std::uint32_t> call() {
    reset_motion_stats();
    RELRAO(0.0f, false, 1);
    return tables();
  }
  static constexpr cf kRaos[6] = {{0.3f, 0.1f},   {0.2f, -0.1f},   {0.4f, 0.05f},
                                  {0.01f, 0.005f}, {0.02f, -0.01f}, {0.003f, 0.002f}};
};

struct KeyRow {
  const char* name;
  void (*form)();
  std::function<void()> change;
};

TEST_F(KeptTablesTest, EveryWordOfTheKeyIsComputedAfreshWhenItChanges) {
  const auto rl = [](int j) -> float& { return himem().rl(j); };
  const KeyRow rows[] = {
      {"heading of the table", origin, [] { himem().RAOANG[0] = 40.0f; }},
      {"draft", origin, [] { tpcm().DRAFT() = 11.0f; }},
      {"pitch centre", origin, [] { himem().VTCRP = 5.0f; }},
      {"roll centre", origin, [] { himem().VTCRR = 7.0f; }},
      {"gravity", origin, [] { wavcom().G = 9.81f; }},
      {"period count", origin, [] { tpcm().NWP = 4; }},
      {"frequency", origin, [&] { rl(kLcnW + 2) *= 1.01f; }},
      {"wave number", origin, [&] { rl(kLcnWk + 2) *= 1.01f; }},
      {"W2", origin, [] { wavcom().W2[2] *= 1.01f; }},
      {"surge", origin, [] { himem().response(1)[2] += cf(0.01f, 0.0f); }},
      {"sway", origin, [] { himem().response(2)[0] += cf(0.0f, 0.01f); }},
      {"heave", origin, [] { himem().response(3)[4] += cf(0.01f, 0.0f); }},
      {"roll", origin, [] { himem().response(4)[1] += cf(0.0f, 0.01f); }},
      {"pitch", origin, [] { himem().response(5)[3] += cf(0.01f, 0.0f); }},
      {"yaw", strip, [] { himem().response(6)[2] += cf(0.0f, 0.01f); }},
      {"strip: waterline length", strip, [] { tpcm().LWL() = 101.0f; }},
      {"strip: beam", strip, [] { tpcm().BWL() = 21.0f; }},
      {"form: strip", origin, [] { tpcm().VESTYP() = 1; }},
      {"form: columns", columns, [] { tpcm().LWVCOF() = 0; }},
      {"columns: member count", columns, [] { tpcm().NCYL = 1; }},
      {"columns: crossing", columns, [] { simcom().LPIERCE[1] = 0; }},
      {"columns: base x", columns, [] { tpcm().RCYLB[0][0] = 31.0f; }},
      {"columns: base y", columns, [] { tpcm().RCYLB[1][1] = 16.0f; }},
      {"columns: wetted length", columns, [] { simcom().CYLLEN[0] = 13.0f; }},
      {"columns: axis x", columns, [] { simcom().DIRVEC[0][0] = 0.2f; }},
      {"columns: axis y", columns, [] { simcom().DIRVEC[1][1] = 0.1f; }},
      {"columns: area", columns, [] { tpcm().XAREA[1] = 5.0f; }},
  };
  for (const KeyRow& r : rows) {
    SCOPED_TRACE(r.name);
    base();
    r.form();
    vessel_relrao::forget_kept_tables();
    const std::vector<std::uint32_t> before = call();  // kept
    r.change();
    const int restored = vessel_relrao::kept_tables_restored();
    const std::vector<std::uint32_t> kept = call();
    EXPECT_EQ(vessel_relrao::kept_tables_restored(), restored);
    vessel_relrao::forget_kept_tables();
    const std::vector<std::uint32_t> fresh = call();
    EXPECT_NE(fresh, before);  // the word moves a fresh result
    EXPECT_EQ(kept, fresh);
    // The same words again: the kept tables, bit for bit.
    EXPECT_EQ(call(), fresh);
    EXPECT_EQ(vessel_relrao::kept_tables_restored(), 1);
  }
}

// What the tables are not made from leaves them and the key as they are:
// the vessel heading, the wave spectra, the centre of gravity, the depth,
// the wave numbers of the dispersion relation and the wave system itself (the
// sea's tables serve the swell at the same heading).
TEST_F(KeptTablesTest, TheStatisticsInputsAndTheWaveSystemShareTheKeptTables) {
  const std::vector<std::uint32_t> sea = call();
  tpcm().VKG() = 25.0f;
  tpcm().DEPTH = 40.0f;
  for (int i = 0; i < 5; ++i) {
    wavcom().WPSD[i] = 3.0f;
    wavcom().WVK[i] *= 1.5f;
  }
  reset_motion_stats();
  RELRAO(0.7f, false, 1);
  EXPECT_EQ(tables(), sea);
  EXPECT_EQ(vessel_relrao::kept_tables_restored(), 1);
  reset_motion_stats();
  RELRAO(0.0f, false, 2);
  EXPECT_EQ(vessel_relrao::kept_tables_restored(), 2);
  const PascomRecord& p = pascom();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.RLRAO2[1][i], std::bit_cast<float>(sea[i]));
    EXPECT_EQ(p.HRAO[1][i], std::bit_cast<float>(sea[20 + i]));
    EXPECT_EQ(p.RLRAO2[0][i], 0.0f);  // the sea's own columns untouched
  }
  // Fresh, the swell's tables are the sea's.
  vessel_relrao::forget_kept_tables();
  reset_motion_stats();
  RELRAO(0.0f, false, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.RLRAO2[1][i], std::bit_cast<float>(sea[i]));
}

}  // namespace
