// Report sections VIa and VIb: golden pages of a small tension-leg case
// (layout A, English units) and a spread case (layout B, metric units), with
// a line type whose tables are straight lines (horizontal load 10 per unit
// of separation about 50 at 500, top tension 1.1 times it, top angle 0.3,
// bottom angle 0.6, grounded length 12.5, bottom friction 5).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "lfreport/lowlod_state.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "lfreport/turnaround_loads.h"

namespace {

std::string golden(const char* name) {
  return qtest::slurp(std::string(QUELDA_TEST_DATA) + "/" + name);
}

// The report file without its CR characters.
std::string report() {
  qio::close_unit(1);
  std::string s = qtest::slurp("LOWOUT.qrpt");
  std::string r;
  for (char c : s)
    if (c != '\r') r += c;
  return r;
}

class ViPages : public qtest::ConsoleTest {
 protected:
  LowlodResult r;
  lfreport::LowlodState s;

  void SetUp() override {
    ConsoleTest::SetUp();
    reset_equilibrium();
    reset_energy();
    reset_case_record();
    reset_line_loads();
    reset_line_tables();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.IUNIT = 1;
    ASSERT_EQ(qio::open_unit(1, "LOWOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
    t.TLOAD() = 1000.0f;
    t.NUMTAB() = 20;
    t.NLAYER = 1;
    LincomRecord& lc = LINCOM;
    lc.MIDLYR = 1;
    for (int i = 0; i < 20; ++i) {
      const float H = 10.0f * static_cast<float>(i);
      lc.HLOD[i] = H;
      lc.SEPVES[0][0][i] = 495.0f + static_cast<float>(i);
      lc.TOPTEN[0][0][i] = 1.1f * H;
      lc.TOPANG[0][0][i] = 0.3f;
      lc.BOTANG[0][0][i] = 0.6f;
      lc.BOTLEN[0][0][i] = 12.5f;
      lc.FFRICT[0][0][i] = 5.0f;
    }
    line(1, 40.0f, 10.0f, 0.0f);
    line(2, -40.0f, 30.0f, 180.0f);
    for (int k = 0; k < 9; k += 4) r.ROTVES[k] = 1.0f;
    s.r = &r;
    equilb().YWSTUF[20] = equilb().YWSTUF[24] = equilb().YWSTUF[26] = 2.0f;  // yaw peak factors
  }
  void line(int l, float x, float y, float dep) {
    TPCM& t = tpcm();
    LincomRecord& lc = LINCOM;
    t.RFLD[l - 1][0] = x;
    t.RFLD[l - 1][1] = y;
    t.ANGDEP[l - 1] = dep;
    lc.ANGDPP[l - 1] = dep;
    lc.RANC[l - 1] = lc.RANCP[l - 1] = 500.0f;
    lc.LINEID[l - 1] = 1;
    t.NLIN = l;
  }
  // The storm level of a tension-leg case at its snapshots, line 1's minus
  // side at the first row of its tables (no horizontal load): the screen,
  // its warnings' lines joined.
  std::string slack_storm() {
    tpcm().SIMTYP = 14;
    LincomRecord& lc = LINCOM;
    for (int i = 0; i < 2; ++i) lc.RSNPMX[i] = lc.RSNPMN[i] = 500.0f;
    lc.RSNPMN[0] = 495.0f;
    s.LPRINT = true;
    s.IMAXID = 1;
    s.IMINID = 4;
    answers(std::string(20, '\n'));
    EXPECT_TRUE(lfreport::line_extreme_loads(s, 3));
    return qio::unwrapped(screen());
  }
  // The slack warning of line 1 at its END ("fairlead" or "anchor").
  static std::string slack_warning(const std::string& end) {
    return " ++> Warning: 1 line carries a storm-extreme low-frequency tension at or below zero in "
           "LOWOUT.qrpt (section VIa); it goes slack, which the analysis does not model: "
           "line 1/a: 0.00 k.lbs at the " +
           end + " Subline lengths (the pretension): page 5A item 4.\n";
  }
};

// Storm level of a tension-leg case: both passes at the snapshot geometry,
// the snapshot heading with the chosen points, the minus side on a new page.
TEST_F(ViPages, TensionLegStormLevelLineLoads) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.LEGTLP = 1;
  LincomRecord& lc = LINCOM;
  const float rx[2] = {503.0f, 497.5f}, ax[2] = {0.5f, 180.25f};
  const float rn[2] = {498.0f, 501.25f}, an[2] = {-0.5f, 179.0f};
  for (int i = 0; i < 2; ++i) {
    lc.RSNPMX[i] = rx[i];
    lc.ASNPMX[i] = ax[i];
    lc.RSNPMN[i] = rn[i];
    lc.ASNPMN[i] = an[i];
  }
  r.level[2].YAW = 0.01f;
  r.level[2].YAWMNQ = -0.01f;
  s.LPRINT = true;
  s.IMAXID = 1;
  s.IMINID = 4;
  const float p[4] = {23.0f, 1.5f, 0.05f, 0.0f}, m[4] = {17.0f, -1.25f, -0.04f, 0.0f};
  for (int k = 0; k < 4; ++k) {
    s.GXTRMP[k] = p[k];
    s.GXTRMM[k] = m[k];
  }
  lfreport::vi_a_heading();
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 3));
  EXPECT_EQ(report(), golden("vi_a_tension_leg_storm.txt"));
  const OutcomRecord& o = outcom();
  // Stored anchor tension before the friction comes off: H / cos(0.6).
  EXPECT_NEAR(o.BQSRAN[0][2][0], 80.0f / std::cos(0.6f), 1e-3f);
  EXPECT_NEAR(o.TQSRAN[1][2][1], 68.75f, 1e-3f);
  EXPECT_NEAR(o.TQSSNP[2][0], 88.0f, 1e-3f);
  EXPECT_EQ(o.RLOVAR[0][2][0], 503.0f);
  EXPECT_NEAR(o.TOP_HINGAY_LO[0][2][0], -0.3f, 1e-6f);
}

// A storm-level tension that reaches zero is warned of once on the screen:
// line 1's minus-side snapshot at the first row of its tables (no horizontal
// load, no tension) is named at its fairlead; its anchor, whose load is what
// the sea floor's friction leaves (12.5 of the line rests there), is not.
TEST_F(ViPages, AStormTensionAtZeroIsWarnedOfAsSlack) {
  const std::string w = slack_storm();
  EXPECT_NE(w.find(slack_warning("fairlead")), std::string::npos) << screen();
  EXPECT_EQ(w.find("line 2/a"), std::string::npos) << screen();
  // Not at the levels below the storm's.
  clear_screen_text();
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_EQ(screen().find("slack"), std::string::npos) << screen();
}

// A tendon (none of it on the sea floor, no friction; top tension its
// weight, 20, at no horizontal load) whose storm-level minus side reaches
// the first row of its tables keeps 20 at its fairlead and none at its
// anchor: it is named at its anchor, as the report prints it.
TEST_F(ViPages, ATendonWhoseAnchorTensionReachesZeroIsNamedAtItsAnchor) {
  tpcm().LEGTLP = 1;  // the line tables of the middle layer
  LincomRecord& lc = LINCOM;
  for (int i = 0; i < 20; ++i) {
    lc.TOPTEN[0][0][i] = 1.1f * lc.HLOD[i] + 20.0f;
    lc.BOTLEN[0][0][i] = 0.0f;
    lc.FFRICT[0][0][i] = 0.0f;
  }
  const std::string w = slack_storm();
  const std::string page = report();
  EXPECT_NE(page.find("   1/a       20.00      0.00       0.00    495.00"), std::string::npos) << page;
  EXPECT_NE(w.find(slack_warning("anchor")), std::string::npos) << screen();
}

// Two-sigma level of a spread case: the separations reach out by the yaw
// swing of each fairlead (0.02 rad times arms 10 and 30), the line pointing
// away from the offset trading its sides.
TEST_F(ViPages, SpreadTwoSigmaLineLoadsMetric) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.NUNTS = 1;
  LincomRecord& lc = LINCOM;
  for (int i = 0; i < 2; ++i) lc.RSNPMX[i] = lc.RSNPMN[i] = 500.0f;  // the snapshot at the mean
  r.level[1].YAW = 0.02f;
  r.level[1].YAWMNQ = -0.02f;
  s.LPRINT = true;
  lfreport::vi_a_heading();
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_EQ(report(), golden("vi_a_spread_two_sigma.txt"));
  EXPECT_NEAR(lc.REXTRM[0][1][0], 500.2f, 1e-4f);
  EXPECT_NEAR(lc.REXTRM[1][1][1], 499.4f, 1e-4f);
}

// Spread case without yaw: each line reaches out by the envelope's sigma
// along its own direction, surge (RMS 1.5) along x and sway (RMS 2.5) along
// y at the two-sigma factors; the transverse fairlead offset is the sigma
// across the line, on opposite sides for the two passes.
TEST_F(ViPages, SpreadReachAlongEachLineIsTheEnvelopeSigmaThere) {
  TPCM& t = tpcm();
  t.SIMTYP = 12;
  line(3, 0.0f, 40.0f, 90.0f);
  equilb().GOFANG = -3.1415927f;
  EnvelopeSetup& su = r.setup;
  su.SIGMTN[0] = su.SIGMTN[1] = 1.5f;
  su.SIGYLO[0] = su.SIGYLO[2] = 2.5f;
  su.PHIF_NM[2] = 1.5707964f;
  LevelExtremes& x = r.level[1];
  x.SRG_RMS_NLFAC = x.SWY_RMS_NLFAC = 2.0f;
  x.SRGMIN_RMS_NLFAC = x.SWYMIN_RMS_NLFAC = -2.0f;
  for (int i = 0; i < 3; ++i) LINCOM.RANCP[i] = LINCOM.RSNPMX[i] = LINCOM.RSNPMN[i] = 502.0f;
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  const LincomRecord& lc = LINCOM;
  const float reach[3] = {3.0f, 3.0f, 5.0f}, across[3] = {5.0f, 5.0f, 3.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lc.REXTRM[0][1][i], 502.0f + reach[i], 1e-4f) << i;
    EXPECT_NEAR(lc.REXTRM[1][1][i], 502.0f - reach[i], 1e-4f) << i;
    EXPECT_NEAR(std::fabs(r.FAIRLEAD_Y[1][i][0]), across[i], 1e-4f) << i;
    EXPECT_EQ(r.FAIRLEAD_Y[1][i][1], -r.FAIRLEAD_Y[1][i][0]) << i;
  }
}

void set_points() {
  OutcomRecord& o = outcom();
  const float bx[3] = {21, 22, 23}, bn[3] = {19, 18, 17}, by[3] = {0.5f, 1, 1.5f}, bm[3] = {-0.5f, -1, -1.5f};
  const float gx[3][4] = {{21, 0.1f, 0.03f, -0.05f}, {22, 0.2f, 0.04f, -0.08f}, {23, 0.25f, 0.05f, -0.1f}};
  const float gy[3][4] = {{20.3f, 0.6f, 0.005f, -0.02f}, {20.4f, 1, 0.01f, -0.03f}, {20.5f, 1.5f, 0.02f, -0.05f}};
  const float hx[3][4] = {{19, -0.1f, -0.03f, -0.06f}, {18, -0.2f, -0.04f, -0.1f}, {17, -0.25f, -0.05f, -0.2f}};
  const float hy[3][4] = {{19.7f, -0.6f, -0.005f, -0.03f}, {19.6f, -1, -0.01f, -0.04f}, {19.5f, -1.5f, -0.02f, -0.06f}};
  for (int l = 0; l < 3; ++l) {
    o.BXMAX[l] = bx[l];
    o.BXMIN[l] = bn[l];
    o.BYMAX[l] = by[l];
    o.BYMIN[l] = bm[l];
    for (int k = 0; k < 4; ++k) {
      o.GXMAXQ[l][k] = gx[l][k];
      o.GYMAXQ[l][k] = gy[l][k];
      o.GXMINQ[l][k] = hx[l][k];
      o.GYMINQ[l][k] = hy[l][k];
    }
  }
}

void set_loads(lfreport::LowlodState& s) {
  const float P[4][6] = {{-60.5f, 3.25f, -20, 100, -200, 1500}, {-10, -45.75f, -18, -50, 20, -900},
                         {55.5f, -2.25f, -16, 80, 40, -1200},   {8, 40.5f, -17, 30, -60, 700}};
  const float S[4][6] = {{-40.25f, 2, -19, 60, -120, 1000}, {-6, -30.5f, -17.5f, -30, 10, -600},
                         {36.75f, -1.5f, -16.5f, 50, 25, -800}, {5, 27.25f, -17.25f, 20, -40, 450}};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j) {
      s.P[k].F[j] = P[k][j];
      s.P[k].T[j] = P[k][3 + j];
      s.SIG[k].F[j] = S[k][j];
      s.SIG[k].T[j] = S[k][3 + j];
    }
}

// The tension-leg case of the section's pages: points and loads set.
void tension_leg_case(lfreport::LowlodState& s) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.LEGTLP = 1;
  t.ANGDEP[1] = 90.0f;
  t.RMCTR[0] = 1.5f;
  t.RMCTR[1] = -2.0f;
  t.RMCTR[2] = 12.25f;
  EquilbRecord& e = equilb();
  e.XCGVAR = 2.0f;
  e.ZCGVAR = -0.01f;
  set_points();
  set_loads(s);
}

TEST_F(ViPages, TensionLegNetVesselLoads) {
  tension_leg_case(s);
  EXPECT_FALSE(lfreport::vi_b_section(s));
  EXPECT_EQ(report(), golden("vi_b_tension_leg.txt"));
  const OutcomRecord& o = outcom();
  // Heading 0 and no trim: the mean column is the global load.
  EXPECT_NEAR(o.LFVARR[12][0], 29.79984f, 1e-3f);
  EXPECT_NEAR(o.LFVARR[12][1], 50.0396f, 1e-3f);
  EXPECT_NEAR(o.LFVARR[12][5], -2295.579f, 0.05f);
}

TEST_F(ViPages, SpreadNetVesselLoadsMetricWithHeel) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.NUNTS = 1;
  t.ANGDEP[1] = 90.0f;
  t.RMCTR[2] = -3.5f;
  t.HEELDG() = 3.0f;
  trim_heel_rotation(r.ROTVES, 0.0f, 3.0f);
  s.SIGSEL = 1;
  s.NUMSIG = "One";
  EquilbRecord& e = equilb();
  e.XCGVAR = 2.0f;
  e.VESANG = 0.1f;
  set_points();
  set_loads(s);
  EXPECT_FALSE(lfreport::vi_b_section(s));
  EXPECT_EQ(report(), golden("vi_b_spread.txt"));
  const OutcomRecord& o = outcom();
  // The mean column: global force turned by the heading only; the mean
  // force itself is left in vessel axes with the heel.
  const float c = std::cos(0.1f), sn = std::sin(0.1f);
  EXPECT_NEAR(o.LFVARR[12][0], 42.28032f * c + 91.10542f * sn, 2e-3f);
  EXPECT_NEAR(o.FVMEAN[0], 51.16f, 5e-3f);
}

}  // namespace

namespace {

std::string swap_units(std::string s, bool to_metric) {
  const std::pair<std::string, std::string> m[] = {{"(k.lbs)", "(m.ton)"}, {"(k.lbs*ft)", "(m.ton*m.)"},
                                                   {"(ft)", "(m.)"}};
  for (const auto& [e, me] : m) {
    const std::string& from = to_metric ? e : me;
    const std::string& to = to_metric ? me : e;
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
      s.replace(p, from.size(), to);
  }
  return s;
}

// The other unit system of each case: only the unit labels change.
TEST_F(ViPages, TensionLegPagesMetricAndSpreadPagesEnglish) {
  TPCM& t = tpcm();
  t.NUNTS = 1;
  tension_leg_case(s);
  EXPECT_FALSE(lfreport::vi_b_section(s));
  EXPECT_EQ(report(), swap_units(golden("vi_b_tension_leg.txt"), true));

  ASSERT_EQ(qio::open_unit(1, "LOWOUT.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  t.SIMTYP = 13;
  t.NUNTS = 0;
  t.ANGDEP[1] = 180.0f;
  equilb().XCGVAR = 0.0f;
  LincomRecord& lc = LINCOM;
  for (int i = 0; i < 2; ++i) lc.RSNPMX[i] = lc.RSNPMN[i] = 500.0f;
  r.level[1].YAW = 0.02f;
  r.level[1].YAWMNQ = -0.02f;
  s.LPRINT = true;
  lfreport::vi_a_heading();
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_EQ(report(), swap_units(golden("vi_a_spread_two_sigma.txt"), false));
}

// The spar takes the six-degree-of-freedom reaction and the layered table
// lookup: at heading 0 with no rotation the same horizontal loads as the
// planar tables.  Line 1 (anchor ahead) at the point x = 3 lies at 497,
// line 2 at 503: a net pull of 20 - 80 along x.
TEST_F(ViPages, SparLoadsFromTheSixDegreeOfFreedomReaction) {
  TPCM& t = tpcm();
  t.SIMTYP = 17;
  t.NUNTS = 0;
  OutcomRecord& o = outcom();
  const float pts[4][2] = {{3, 0}, {0, 2}, {-3, 0}, {0, -2}};
  for (int k = 0; k < 2; ++k) {
    o.GXMAXQ[1][k] = pts[0][k];
    o.GYMAXQ[1][k] = pts[1][k];
    o.GXMINQ[1][k] = pts[2][k];
    o.GYMINQ[1][k] = pts[3][k];
  }
  lfreport::turnaround_point_loads(s, 2);
  EXPECT_NEAR(s.P[0].F[0], 20.0f - 80.0f, 1e-2f);
  EXPECT_NEAR(s.P[2].F[0], 80.0f - 20.0f, 1e-2f);
  EXPECT_NEAR(o.LFVARR[10][0], 20.0f - 80.0f, 1e-2f);  // level 2, point 1
  const LincomRecord& lc = LINCOM;
  EXPECT_NEAR(lc.RXMAXQ[1][0], 497.0f, 1e-3f);
  EXPECT_NEAR(lc.RXMINQ[1][1], 497.0f, 1e-3f);
  // Line loads: the yaw swing of the fairleads as in the spread case.
  r.level[1].YAW = 0.02f;
  r.level[1].YAWMNQ = -0.02f;
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_NEAR(o.H_MEAN[0][1][0], 52.0f, 1e-2f);
  EXPECT_NEAR(o.H_MEAN[0][1][1], 56.0f, 1e-2f);
  EXPECT_NEAR(o.H_MEAN[1][1][1], 44.0f, 1e-2f);
}

}  // namespace

namespace {

// The line current load joins the point loads (its global direction, the
// moments at the mean heading) before the load choice; the auxiliary force
// after it, so it never changes the choice but is kept in the load table.
TEST_F(ViPages, LineCurrentAndAuxiliaryForceAtTheTurnaroundPoints) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.LCURNT = 1;
  t.LCURML = 1;
  t.AUXFRC() = 1;
  t.LVMR1() = 1;
  t.CRDSYS() = 0;
  t.XVFRC() = 100.0f;
  LincomRecord& lc = LINCOM;
  lc.FCURNT_LNS = 10.0f;
  lc.CURF_ANG_LINS = 1.5707964f;  // towards +y
  lc.XYCRMB = 4.0f;
  OutcomRecord& o = outcom();
  // Points 1 and 2 at x = +-1 (net pulls -20 and +20 along x); 3 and 4 at the mean.
  o.GXMAXQ[0][0] = 1.0f;
  o.GYMAXQ[0][0] = -1.0f;
  lfreport::turnaround_point_loads(s, 1);
  // Point 1: -20 + 100 along x, 10 along y; moment x: the lines' vertical
  // pulls (-40 and -60 times tan 0.3 at y = 10 and 30) plus 4 sin(90 deg).
  EXPECT_NEAR(s.P[0].F[0], 80.0f, 1e-3f);
  EXPECT_NEAR(s.P[0].F[1], 10.0f, 1e-3f);
  EXPECT_NEAR(s.P[0].T[0], -(400.0f + 1800.0f) * std::tan(0.3f) + 4.0f, 2e-3f);
  EXPECT_NEAR(o.LFVARR[8][0], 80.0f, 1e-3f);  // level 1, point 1
  EXPECT_NEAR(o.LFVARR[4][0], 120.0f, 1e-3f);  // level 1, point 2
  // Without the auxiliary force the squared forces are 500, 500, 100, 100:
  // the tie in the maximum pair goes to point 2, in the minimum pair to 4.
  EXPECT_EQ(s.IMAXID, 2);
  EXPECT_EQ(s.IMINID, 4);
  EXPECT_NEAR(equilb().VFCANG, std::atan2(10.0f, 100.0f), 1e-5f);
}

}  // namespace

namespace {

struct BuoyCall {
  float load[6];
  int iunit;
  float x, y, heading, ranc, angdep;
};
std::vector<BuoyCall> g_calls;
void record_buoy(float FX, float FY, float FZ, float TX, float TY, float TZ) {
  const EquilbRecord& e = equilb();
  g_calls.push_back({{FX, FY, FZ, TX, TY, TZ}, tpcm().IUNIT, e.XCGVAR, e.YCGVAR, e.VESANG, LINCOM.RANC[0],
                     tpcm().ANGDEP[0]});
  LINCOM.RANC[0] = -1.0f;  // the response may leave the line geometry changed
  LINCOM.RANCP[0] = -1.0f;
  tpcm().ANGDEP[0] = -1.0f;
  tpcm().LSPM() = 7;
}

// With the static wave force analysis asked for, each level runs the buoy
// response at points 1 and 3 with the opposite of the point loads, writing
// to the offset file when the report goes to disk, and everything moved is
// put back.
TEST_F(ViPages, BuoyResponsesAtPointsOneAndThree) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.CATFBK() = 1;
  OutcomRecord& o = outcom();
  o.GXMAXQ[0][0] = 1.0f;
  o.GXMAXQ[0][2] = 0.25f;
  o.GXMINQ[0][0] = -1.0f;
  EquilbRecord& e = equilb();
  e.ZCGVAR = -3.0f;
  g_calls.clear();
  const lfreport::BuoyResponse old = lfreport::bind_buoy_response(&record_buoy);
  lfreport::turnaround_point_loads(s, 1);
  lfreport::bind_buoy_response(old);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].iunit, 21);
  EXPECT_EQ(g_calls[0].x, 1.0f);
  EXPECT_EQ(g_calls[0].heading, 0.25f);
  EXPECT_EQ(g_calls[1].x, -1.0f);
  EXPECT_EQ(g_calls[1].ranc, 500.0f);  // put back between the two calls
  EXPECT_EQ(g_calls[1].angdep, 0.0f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(g_calls[0].load[k], k == 2 ? -0.0f : -s.P[0].F[k]);
    EXPECT_EQ(g_calls[1].load[3 + k], -s.P[2].T[k]);
  }
  EXPECT_EQ(t.IUNIT, 1);
  EXPECT_EQ(t.LSPM(), 0);
  EXPECT_EQ(e.XCGVAR, 0.0f);
  EXPECT_EQ(e.ZCGVAR, -3.0f);
  EXPECT_EQ(LINCOM.RANC[0], 500.0f);
  EXPECT_EQ(LINCOM.RANCP[0], 500.0f);
  EXPECT_EQ(t.ANGDEP[0], 0.0f);
}

// Table range warnings on the screen: a horizontal load above the reliable
// table range.
TEST_F(ViPages, LoadAboveTheReliableRangeWarns) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.TLOAD() = 45.0f;
  LincomRecord& lc = LINCOM;
  for (int i = 0; i < 2; ++i) lc.RSNPMX[i] = lc.RSNPMN[i] = 500.0f;
  answers("\n\n\n\n");
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_NE(screen().find("lies outside the reliable interpolation range"), std::string::npos);
  // The item that mends it.
  EXPECT_NE(screen().find("\n     Largest horizontal load of the line tables: page 2 item 3.\n"), std::string::npos);
}

// Legacy single point: the reach along each line from the surge and sway
// extremes; line 1 points against the offset and trades its sides.
TEST_F(ViPages, LegacySinglePointReachAlongTheLines) {
  TPCM& t = tpcm();
  t.SIMTYP = 15;
  t.LSPM() = 1;
  t.LEGACY_ID = 1;
  s.LEGACY = true;
  s.SPREAD = false;
  LincomRecord& lc = LINCOM;
  lc.ANGDPP[1] = 60.0f;
  for (int i = 0; i < 2; ++i) lc.RSNPMX[i] = lc.RSNPMN[i] = 500.0f;
  LevelExtremes& x = r.level[1];
  x.SRG = 3.0f;
  x.SRGMIN = -3.0f;
  x.SWY = 4.0f;
  x.SWYMIN = -5.0f;
  t.LBOUND = 0;
  EXPECT_TRUE(lfreport::line_extreme_loads(s, 2));
  EXPECT_NEAR(lc.REXTRM[0][1][0], 503.0f, 1e-3f);
  EXPECT_NEAR(lc.REXTRM[1][1][0], 497.0f, 1e-3f);
  EXPECT_NEAR(lc.REXTRM[0][1][1], 500.0f + std::sqrt(21.0f), 1e-3f);
  EXPECT_NEAR(lc.REXTRM[1][1][1], 500.0f - std::sqrt(14.25f), 1e-3f);
  // Peak line-load rule 0 at the typical level: the mean geometry.
  EXPECT_EQ(lc.RANCK[1], lc.RANCP[1]);
}

}  // namespace
