// The buoy wave-cycle response with a stubbed hull pass, equilibrium solver
// and table printer: the phase steps and the load they apply, the period and
// amplitude rules, the failure bookkeeping, the most exposed line, the anchor
// pulls of a hanging line and the order of the tables.
#include "analysis/buoy_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

struct Printed {
  int ident, nrow, npag, frstfl, itflwn, nitrfl, nocut, tabtyp, ovrflo, badlin, novflo;
  std::vector<float> row1;  // values 1..8 of the first row
  float label1;
};

struct Stub {
  std::vector<std::array<float, 6>> loads;
  std::vector<int> fail_at;
  int quit_at = 0;
  float topt[150] = {}, toph[150] = {}, topz[150] = {}, botlin[150] = {};
  std::vector<Printed> printed;
  int hull_passes = 0;
};
Stub* g = nullptr;

void hull_stub() {
  ++g->hull_passes;
  HimemRecord& h = himem();
  set_work_layout(h);
  h.LCNSG = 1, h.LCNSWY = 101, h.LCNHV = 201, h.LCNROL = 301, h.LCNPIT = 401, h.LCNYAW = 501;
  for (int iw = 0; iw < 100; ++iw) {
    h.cx(1 + iw) = {1.0f, 0.0f};    // surge in phase with the crest
    h.cx(101 + iw) = {0.0f, 1.0f};  // sway leading by 90 degrees
    h.cx(201 + iw) = {2.0f, 0.0f};
    h.cx(301 + iw) = {0.0f, 0.0f};
    h.cx(401 + iw) = {0.0f, 0.0f};
    h.cx(501 + iw) = {0.5f, 0.0f};
  }
  for (int k = 0; k < 6; ++k) h.SCALE[k] = 1.0f;
}

void eq_stub(std::span<float> FEXT, std::span<float> XVEC, int INCVAL, float& PIT, float& ROL, float& YAW,
             std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT, std::span<float> TOPAN,
             std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ, std::span<float> BOTTH,
             float& FGX, float& FGY, float& FGZ, float& TGX, float& TGY, float& TGZ, float& FVX, float& FVY,
             float& FVZ, float& TVX, float& TVY, float& TVZ, std::span<float> LINERG, float& ERGMOR, int, int,
             std::span<const float>, int&, float&, int& QUITFG, int& ITFAIL, int, int MAXLN, int&) {
  g->loads.push_back({FEXT[0], FEXT[1], FEXT[2], FEXT[3], FEXT[4], FEXT[5]});
  XVEC[0] = 3.0f, XVEC[1] = 4.0f, XVEC[2] = 0.5f;
  PIT = ROL = YAW = 0.0f;
  for (int i = 0; i < MAXLN; ++i) {
    TOPTT[i] = g->topt[i], TOPTH[i] = g->toph[i], TOPTZ[i] = g->topz[i], BOTLIN[i] = g->botlin[i];
    TOPAN[i] = BOTAN[i] = 0.0f, BOTTZ[i] = BOTTH[i] = 99.0f, LINERG[i] = 1.0f;
  }
  // The net mooring force opposes the load.
  FGX = -FEXT[0], FGY = -FEXT[1], FGZ = -FEXT[2];
  TGX = TGY = TGZ = 0.0f;
  FVX = FVY = FVZ = 0.0f;
  TVX = 0.05f, TVY = 0.2f, TVZ = -0.05f;
  ERGMOR = 7.0f;
  ITFAIL = 0;
  for (int s : g->fail_at) ITFAIL |= s == INCVAL;
  if (INCVAL == g->quit_at) QUITFG = 1;
}

void print_stub(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A, int& NROW) {
  Printed p{IDENT,    NROW,     A.NPAG,   A.FRSTFL, A.ITFLWN, static_cast<int>(A.NITRFL), A.NOCUT, A.TABTYP,
            A.OVRFLO, A.BADLIN, A.NOVFLO, {},       OFF[0]};
  p.row1.assign(ARRAY[0], ARRAY[0] + 8);
  g->printed.push_back(p);
}

class BuoyCycleTest : public qtest::ConsoleTest {
 protected:
  Stub stub;
  BuoyCycleHooks saved{};

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_line_tables();
    reset_vessel_work();
    reset_wave_grid();
    reset_equilibrium();
    g = &stub;
    saved = set_buoy_cycle_hooks({hull_stub, eq_stub, print_stub});
    TPCM& c = tpcm();
    c.NLIN = 3;
    c.NWP = 20;
    c.LRANDM = 0;
    c.LSLPHT = 1;
    c.SLPHT = 57.295776f;  // one radian of slope: SLOPE x RD = RD
    c.NUMTAB() = 10;
    c.TLOAD() = 1000.0f;
    c.EDUNIT = 6;
    for (int i = 0; i < 100; ++i) wavcom().WVK[i] = 0.01f * (i + 1);
    for (int i = 0; i < 3; ++i) LINCOM.LINEID[i] = 1;
    LINCOM.MIDLYR = 1;
    for (int r = 0; r < 10; ++r) {
      LINCOM.HLOD[r] = 100.0f * r;
      LINCOM.FFRICT[0][0][r] = 10.0f * r;
    }
    LINCOM.TOTWT[0] = 40.0f;
    LINCOM.TOTLN[0] = 100.0f;
    catcom().IMAG = {0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) stub.topt[i] = 10.0f * (i + 1), stub.topz[i] = 5.0f, stub.botlin[i] = 30.0f;
  }
  void TearDown() override {
    set_buoy_cycle_hooks(saved);
    g = nullptr;
    ConsoleTest::TearDown();
  }
  void run() { BUYDYN(100.0f, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f); }
  const Printed& table(int ident) {
    for (const auto& p : stub.printed)
      if (p.ident == ident) return p;
    static Printed none{};
    ADD_FAILURE() << "table " << ident << " not printed";
    return none;
  }
};

TEST_F(BuoyCycleTest, ThirtyEightPhasesOfTenDegreesOnTheSteadyLoad) {
  run();
  ASSERT_EQ(stub.loads.size(), 38u);
  const double rd = 57.295776;
  const double k = 0.01 * 10;  // wave number of period 10 (NWP 20)
  const double slope = 1.0;      // radians: the slope given in degrees over RD
  const double amp = slope / k;  // wave amplitude of that slope
  for (int s = 0; s < 38; ++s) {
    const double phi = 10.0 * s / rd;
    const auto& L = stub.loads[s];
    // Surge: slope in degrees x Re(1 e^{i phi}); sway: Re(i e^{i phi}) = -sin.
    EXPECT_NEAR(L[0], 100.0 + slope * rd * std::cos(phi), 2e-3) << s;
    const double phase = std::atan2(-(L[1] - 200.0), L[0] - 100.0) * rd;
    EXPECT_NEAR(std::remainder(phase - 10.0 * s, 360.0), 0.0, 1e-2) << s;  // 0, 10, ..., 370 degrees
    EXPECT_NEAR(L[2], 300.0 + amp * 2.0 * std::cos(phi), 2e-3) << s;
    EXPECT_NEAR(L[5], slope * rd * 0.5 * std::cos(phi), 1e-3) << s;
  }
  EXPECT_EQ(himem().IW, 10);
  EXPECT_EQ(himem().IREP, 1);
  EXPECT_EQ(stub.hull_passes, 1);
}

TEST_F(BuoyCycleTest, PeriodIndexOfARegularWave) {
  for (auto [nwp, iw] : {std::pair{20, 10}, std::pair{21, 10}, std::pair{1, 1}}) {
    tpcm().NWP = nwp;
    stub.loads.clear();
    run();
    EXPECT_EQ(himem().IW, iw) << nwp;
  }
}

TEST_F(BuoyCycleTest, PagesOfEightLines) {
  for (auto [nlin, npag] : {std::pair{9, 2}, std::pair{8, 1}, std::pair{3, 1}}) {
    tpcm().NLIN = nlin;
    for (int i = 0; i < nlin; ++i) LINCOM.LINEID[i] = 1;
    stub.printed.clear();
    run();
    EXPECT_EQ(table(1).npag, npag) << nlin;
  }
}

TEST_F(BuoyCycleTest, FailureBookkeeping) {
  struct Case {
    std::vector<int> fail;
    int first, count, bits;
  };
  for (const Case& k : {Case{{}, 0, 0, 0}, Case{{5, 7}, 5, 2, 0b101}, Case{{5, 37}, 5, 2, 0b1}}) {
    stub.fail_at = k.fail;
    stub.printed.clear();
    run();
    const Printed& p = table(99);
    EXPECT_EQ(p.frstfl, k.first);
    EXPECT_EQ(p.itflwn, k.count);
    EXPECT_EQ(p.nitrfl, k.bits);
    EXPECT_EQ(p.nrow, 38);
    EXPECT_EQ(p.nocut, 1);
    EXPECT_EQ(p.tabtyp, 6);
  }
}

TEST_F(BuoyCycleTest, QuitEndsTheCycleAndCutsEveryTable) {
  stub.quit_at = 12;
  run();
  EXPECT_EQ(stub.loads.size(), 12u);
  for (const auto& p : stub.printed) EXPECT_EQ(p.nrow, 12) << p.ident;
}

TEST_F(BuoyCycleTest, TablesInOrder) {
  run();
  std::vector<int> ids;
  for (const auto& p : stub.printed) ids.push_back(p.ident);
  EXPECT_EQ(ids, (std::vector<int>{99, 95, 96, 98, 1, 3, 12}));
  TPCM& c = tpcm();
  c.IARCO() = 1;
  c.HAWSLN = 3;
  stub.printed.clear();
  run();
  ids.clear();
  for (const auto& p : stub.printed) ids.push_back(p.ident);
  EXPECT_EQ(ids, (std::vector<int>{99, 95, 97, 96, 94, 98, 1, 3, 12}));
  // Hawser tables are labelled by the buoy's distance from the origin.
  EXPECT_FLOAT_EQ(table(97).label1, 5.0f);
  EXPECT_FLOAT_EQ(table(99).label1, 1.0f);
  // The hawser (line 3, the largest tension) never is the most exposed line.
  EXPECT_FLOAT_EQ(table(99).row1[0], 2.0f);
}

TEST_F(BuoyCycleTest, MostExposedLineTieKeepsTheLowerLine) {
  stub.topt[0] = 10.0f, stub.topt[1] = 50.0f, stub.topt[2] = 50.0f;
  run();
  EXPECT_FLOAT_EQ(table(99).row1[0], 2.0f);
  EXPECT_FLOAT_EQ(table(99).row1[1], 50.0f);
  // No line with a positive tension: no most exposed line, zeros in its rows.
  for (float& t : stub.topt) t = 0.0f;
  stub.printed.clear();
  run();
  const Printed& p = table(99);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(p.row1[k], 0.0f) << k;
}

TEST_F(BuoyCycleTest, HangingLineAnchorPullsAndSummaryRows) {
  // Zero horizontal tension: perpendicular pull = -(weight + vertical top
  // component), the whole grounded length lies on the seabed.
  stub.topt[2] = 60.0f;
  run();
  const Printed& p = table(99);
  EXPECT_FLOAT_EQ(p.row1[0], 3.0f);
  EXPECT_FLOAT_EQ(p.row1[4], 100.0f - 30.0f);  // suspended = total - grounded
  EXPECT_FLOAT_EQ(p.row1[5], 0.0f);            // parallel pull: 0 - friction(0)
  EXPECT_FLOAT_EQ(p.row1[6], -(40.0f + 5.0f));
  // Restoring force along the load: the stub's reaction opposes it fully.
  // Step 1 (phase 0): surge 100 + RD, sway 200, heave 300 + 2 x amplitude 10.
  const float fx = 100.0f + 57.295776f;
  const float fmag = std::sqrt(fx * fx + 200.0f * 200 + 320.0f * 320);
  EXPECT_NEAR(p.row1[7], -fmag, 1e-2f);
  const Printed& x = table(98);
  EXPECT_NEAR(x.row1[4], 0.0f, 0.05f);  // nothing across the load
  EXPECT_EQ(x.row1[1], 0.0f);           // |0.05| < 0.1 zeroed
  EXPECT_FLOAT_EQ(x.row1[2], 0.2f);
  const Printed& q = table(95);
  EXPECT_NEAR(q.row1[0], fmag, 1e-2f);
  EXPECT_FLOAT_EQ(q.row1[2], 3.0f);
  EXPECT_FLOAT_EQ(table(96).row1[6], 7.0f);
}

TEST_F(BuoyCycleTest, HeadingsAndQuietSwitchesComeBack) {
  TPCM& c = tpcm();
  c.SEAHDG[0] = 30.0f, c.WAVHDG[0] = 10.0f, c.CURHDG = 40.0f, c.IPLOTS = 1, c.NEGSUM = 0;
  equilb().VESANG = 0.5f;
  run();
  EXPECT_EQ(c.SEAHDG[0], 30.0f);
  EXPECT_EQ(c.WAVHDG[0], 10.0f);
  EXPECT_EQ(c.CURHDG, 40.0f);
  EXPECT_EQ(c.IPLOTS, 1);
  EXPECT_EQ(c.NEGSUM, 0);
}

}  // namespace

namespace {

TEST_F(BuoyCycleTest, TautLineFrictionAndTableRangeOverflow) {
  // A line with horizontal tension 250: parallel anchor pull 250 - f(250)
  // with the friction one tenth of the tension; nothing lies on the seabed.
  TPCM& c = tpcm();
  c.NELEM[0] = 1;
  c.WETWT[0][0] = 0.5f;
  c.SLEN[0][0] = 100.0f;
  stub.topt[0] = 300.0f, stub.toph[0] = 250.0f, stub.botlin[0] = 0.0f;
  c.TLOAD() = 240.0f;  // line 1 leaves the tables at step 1
  run();
  const Printed& p = table(99);
  EXPECT_FLOAT_EQ(p.row1[0], 1.0f);
  EXPECT_FLOAT_EQ(p.row1[5], 250.0f - 25.0f);
  EXPECT_FLOAT_EQ(p.row1[6], 0.0f);  // 250 x tan(0)
  EXPECT_FLOAT_EQ(p.row1[4], 100.0f);
  EXPECT_FLOAT_EQ(LINCOM.DPHLD, 250.0);
  EXPECT_EQ(p.ovrflo, 1);
  EXPECT_EQ(p.badlin, 1);
  EXPECT_EQ(p.novflo, 1);
}

}  // namespace

namespace {

TEST_F(BuoyCycleTest, RandomSeaPeriodAmplitudeAndSlope) {
  TPCM& c = tpcm();
  c.LRANDM = 1;
  for (int i = 0; i < 20; ++i) c.T[i] = 5.0f + i;  // 5 .. 24 s
  wavcom().TPK = 12.5f;                             // between T(8) = 12 and T(9) = 13
  wavcom().DURFAC = 1.8f;
  // Height given: the extreme amplitude of the sea, height x DURFAC.
  c.LSLPHT = 0;
  c.SLPHT = 5.0f;
  run();
  EXPECT_EQ(himem().IW, 8);
  const float k = 0.08f;
  EXPECT_NEAR(stub.loads[0][2], 300.0f + 2.0f * 9.0f, 1e-3f);
  EXPECT_NEAR(stub.loads[0][0], 100.0f + k * 9.0f * 57.295776f, 1e-3f);
  // Slope given: 2.63 times the slope.
  c.LSLPHT = 1;
  c.SLPHT = 2.0f;
  stub.loads.clear();
  run();
  EXPECT_NEAR(stub.loads[0][0], 100.0f + 2.63f * 2.0f, 1e-3f);
  EXPECT_NEAR(stub.loads[0][2], 300.0f + 2.0f * (2.63f * 2.0f / 57.295776f) / k, 1e-3f);
}

}  // namespace

namespace {

TEST_F(BuoyCycleTest, TablesGoToTheOffsetsReportThroughThePrinter) {
  BuoyCycleHooks h = {hull_stub, eq_stub, TBLOT1};
  set_buoy_cycle_hooks(h);
  tpcm().IUNIT = 21;
  ASSERT_EQ(qio::open_unit(21, "OFFSETS.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  stub.fail_at = {5, 7};
  run();
  qio::close_unit(21);
  const std::string s = qtest::slurp("OFFSETS.qrpt");
  std::size_t pages = 0, notes = 0;
  for (std::size_t p = s.find("\f\r\n"); p != std::string::npos; p = s.find("\f\r\n", p + 1)) ++pages;
  for (std::size_t p = s.find(" ++> Note:  2 convergence"); p != std::string::npos;
       p = s.find(" ++> Note:  2 convergence", p + 1))
    ++notes;
  EXPECT_EQ(pages, 7u);  // 99, 95, 96, 98 and three per-line tables
  EXPECT_EQ(notes, 7u);
  EXPECT_NE(s.find("\r\n   5,  7,"), std::string::npos);
  // Step 1 of the most exposed line table: line 3, tension 30, hanging.
  EXPECT_NE(s.find("\r\n    1.0   3    30.00     0.00     5.00      70.0      0.00   -45.00"), std::string::npos);
  EXPECT_NE(s.find("\r\n   38.0   3    30.00"), std::string::npos);
  EXPECT_EQ(s.find("\r\n   39.0"), std::string::npos);
}

}  // namespace
