// Square-law line drag (QDAMP) and wave-frequency line damping (LDAMP) on
// catenary spreads and a tension-leg tendon.
#include "lowfreq/damping/line_damping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "linedyn/lindrv.h"
#include "linedyn/lindrv_fixture.h"
#include "linedyn/moved_line.h"
#include "linedyn/small_motion_damping.h"
#include "linedyn/node_motion.h"
#include "linedyn/run_context.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "support/point_records.h"

namespace {

const std::vector<truth::Segment> kLine = {{60.0, 0.15, 1.0e5}, {800.0, 0.04, 5.0e4}, {700.0, 0.15, 1.0e5}};
constexpr double kHeight = 150.0;

class LineDamping : public ldt::LindrvTest {
 protected:
  void SetUp() override {
    LindrvTest::SetUp();
    reset_equilibrium();
    reset_wave_grid();
    reset_line_ends();
    wavcom().G = 32.152f;
  }
  // n lines of the three-element type at the same anchor distance, plan
  // directions 45 + 360 k / n degrees, fairleads 10 ft from the centre.
  void spread(int n) {
    prepare(kLine, kHeight, {60, 80, 100, 120, 140, 160}, 15);
    TPCM& c = tpcm();
    c.NLIN = n;
    c.NLINE[0] = n;
    for (int e = 0; e < 3; ++e) c.COFDMT[0][e] = ldt::kDrag;
    const float r = 0.5f * (LINCOM.SEPVES[0][0][2] + LINCOM.SEPVES[0][0][3]);
    for (int k = 0; k < n; ++k) {
      c.LINTYP[0][k] = k + 1;
      LINCOM.LINEID[k] = 1;
      const float a = 45.0f + 360.0f * k / n;
      ang[k] = a;
      ranc[k] = r;
      // Fairleads 30 degrees round from the line directions, so that yaw
      // moves them partly along their lines.
      c.RFLD[k][0] = 10.0f * std::cos((a + 30.0f) / 57.295776f);
      c.RFLD[k][1] = 10.0f * std::sin((a + 30.0f) / 57.295776f);
      outcom_at(outcom().DZTOTL, k + 1, 4, 1) = static_cast<float>(kHeight);
    }
    LINDRV(ranc, zanc);
  }
  // A second type, of the segments `two`, for the lines (from 0) `lines`,
  // anchored midway between its table's rows `row` and `row` + 1.
  void second_type(const std::vector<truth::Segment>& two, std::initializer_list<int> lines, int row) {
    define(2, two);
    TPCM& c = tpcm();
    LincomRecord& L = LINCOM;
    c.ANCHGT[1] = static_cast<float>(kHeight);
    for (int i = 0; i < c.NUMTAB(); ++i) {
      const truth::Profile p = ldt::hanging(two, L.HLOD[i], kHeight);
      L.SEPVES[1][0][i] = static_cast<float>(p.span);
      L.TOPANG[1][0][i] = static_cast<float>(std::atan(p.tan[0]));
      L.TOPTEN[1][0][i] = static_cast<float>(L.HLOD[i] * std::sqrt(1.0 + p.tan[0] * p.tan[0]));
    }
    c.NLINE[0] = c.NLIN - static_cast<int>(lines.size());
    c.NLINE[1] = static_cast<int>(lines.size());
    int n = 0;
    for (int k : lines) {
      c.LINTYP[1][n++] = k + 1;
      L.LINEID[k] = 2;
      ranc[k] = 0.5f * (L.SEPVES[1][0][row] + L.SEPVES[1][0][row + 1]);
    }
    for (std::size_t e = 0; e < two.size(); ++e) c.COFDMT[1][e] = ldt::kDrag;
  }
  struct Q {
    float D, ML, MT, MO, SYS;
  };
  Q qdamp(int mode, bool oop = true) {
    Q q{};
    QDAMP(ranc, ang, mode, q.D, 0.0f, false, q.ML, q.MT, q.MO, q.SYS, oop);
    return q;
  }
  float ranc[150] = {};
  float zanc[150] = {};
  float ang[150] = {};
};

TEST_F(LineDamping, LineDragIsLinearInDragCoefficientTimesDiameter) {
  spread(4);
  const Q q0 = qdamp(1);
  ASSERT_GT(q0.D, 0.0f);
  ASSERT_TRUE(std::isfinite(q0.D));
  for (int e = 0; e < 3; ++e) tpcm().COFDMT[0][e] = 2.0f * ldt::kDrag;
  EXPECT_NEAR(qdamp(1).D, 2.0f * q0.D, 1e-5f * q0.D);
  for (int e = 0; e < 3; ++e) {
    tpcm().COFDMT[0][e] = ldt::kDrag;
    tpcm().DIAM[0][e] *= 3.0f;
  }
  EXPECT_NEAR(qdamp(1).D, 3.0f * q0.D, 1e-5f * q0.D);
}

TEST_F(LineDamping, SymmetricFourLineSpreadDampsSurgeAndSwayAlike) {
  spread(4);
  const Q s = qdamp(1), w = qdamp(2);
  EXPECT_NEAR(s.D, w.D, 1e-4f * s.D);
  EXPECT_NEAR(s.SYS, w.SYS, 1e-4f * s.SYS);
  EXPECT_GT(s.SYS, 0.0f);
  const Q y = qdamp(3);
  EXPECT_GT(y.D, 0.0f);
}

TEST_F(LineDamping, OutOfPlaneInertiaOnlyWhenAsked) {
  spread(4);
  const Q with = qdamp(2, true), without = qdamp(2, false);
  EXPECT_GT(with.MO, 0.0f);
  EXPECT_EQ(without.MO, 0.0f);
  EXPECT_EQ(with.D, without.D);
  EXPECT_NEAR(with.SYS - without.SYS, 4 * with.MO, 1e-3f * with.SYS);
}

TEST_F(LineDamping, ExcludedLastLineLeavesNoInertiaButKeepsTheSums) {
  spread(4);
  const Q all = qdamp(1);
  LINCOM.LINEID[3] = 1 + 1024;
  const Q q = qdamp(1);
  EXPECT_EQ(q.ML, 0.0f);
  EXPECT_EQ(q.MT, 0.0f);
  EXPECT_EQ(q.MO, 0.0f);
  EXPECT_GT(q.D, 0.0f);
  EXPECT_LT(q.D, all.D);
}

// A tendon straight above its anchor: no horizontal tension and no anchor
// distance.  The damping and inertia are finite and do not depend on the
// near-vertical floor.
class TendonDamping : public LineDamping {
 protected:
  Q at_floor(double floor, int mode, float Ca = ldt::kAddedMass, float Cd = ldt::kDrag) {
    prepare({{1000.0, 0.05, 1.0e6}}, 1005.0, {0, 1, 2, 5, 10, 20}, 14);
    TPCM& c = tpcm();
    c.LEGTLP = 1;
    c.NLIN = 1;  // the tendon is the last line: its own inertias are returned
    c.RFLD[0][0] = 5.0f;
    c.RFLD[0][1] = 3.0f;
    c.COFDMT[0][0] = Cd;
    c.COFMST[0][0] = Ca;
    LINCOM.VRTFLG[0][0] = 1;
    outcom_at(outcom().DZTOTL, 1, 4, 1) = 1005.0f;
    ldyn::run().floor = floor;
    ranc[0] = 0.0f;
    ang[0] = 30.0f;
    LINDRV(ranc, zanc);
    return qdamp(mode, true);
  }
};

TEST_F(TendonDamping, FiniteAndIndependentOfTheFloor) {
  for (int mode : {1, 2, 3}) {
    const Q a = at_floor(1.0e-3, mode), b = at_floor(1.0e-5, mode);
    for (float v : {a.D, a.ML, a.MT, a.MO, a.SYS}) EXPECT_TRUE(std::isfinite(v)) << mode;
    EXPECT_NEAR(a.D, b.D, 1e-4f * std::fabs(a.D) + 1e-12f) << mode;
    EXPECT_NEAR(a.MT, b.MT, 1e-4f * std::fabs(a.MT) + 1e-12f) << mode;
    // The out-of-plane inertia takes each point's distance from the anchor
    // as a difference of two single-precision catenary abscissae of about
    // 16 (20 at the lower floor) across a tendon whose abscissa changes by
    // 0.01: good to a few parts in ten thousand, whatever the floor.
    EXPECT_NEAR(a.MO, b.MO, 1e-3f * std::fabs(a.MO)) << mode;
    EXPECT_NEAR(a.SYS, b.SYS, 1e-3f * std::fabs(a.SYS)) << mode;
    EXPECT_GT(a.D, 0.0f) << mode;
    EXPECT_GT(a.MT, 0.0f) << mode;
    EXPECT_GT(a.MO, 0.0f) << mode;
  }
}

// Tilted out of its plane, a tendon at zero offset turns about its anchor as
// a tensioned string: a point moves in proportion to the integral of ds / T
// from the anchor up to it, the fairlead by the unit motion across the line.
// Its out-of-plane inertia is twice the mass per length times the squared
// motion, integrated along the tendon.
TEST_F(TendonDamping, OutOfPlaneInertiaIsThatOfTheTendonTiltingAboutItsAnchor) {
  const double L = 1000.0, w = 0.05, EA = 1.0e6, h = 1005.0, G = 32.152;
  const double Tb = ((h - L) * EA - w * L * L / 2) / L;
  // Share of the fairlead's cross motion at unstretched distance s from the
  // anchor, and the integral of its square over the stretched length.
  const int n = 2000;
  std::vector<double> x(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double s = (i - 0.5) * L / n, V = Tb + w * s;
    x[i] = x[i - 1] + (1.0 + V / EA) / V * (L / n);
  }
  double I = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double s = (i - 0.5) * L / n, V = Tb + w * s, f = 0.5 * (x[i - 1] + x[i]) / x[n];
    I += f * f * (1.0 + V / EA) * (L / n);
  }
  const double rho = 0.001 * 64.0 / G, d = 3.0 * 0.0833;
  const double disp = 0.7853982 * rho * d * d;
  const double a = 30.0 / 57.295776;
  const double across[3] = {-std::sin(a), std::cos(a), 5.0 * std::cos(a) + 3.0 * std::sin(a)};
  // The added-mass coefficient alone moves it; the drag coefficient does not.
  struct Coefficients {
    float Ca, Cd;
  };
  for (const Coefficients k : {Coefficients{ldt::kAddedMass, ldt::kDrag}, Coefficients{1.6f, ldt::kDrag},
                               Coefficients{ldt::kAddedMass, 0.4f}}) {
    const double m = w / G + disp + k.Ca * disp;  // line, displaced water, added mass
    for (int mode : {1, 2, 3}) {
      const Q q = at_floor(1.0e-3, mode, k.Ca, k.Cd);
      const double want = 2.0 * m * across[mode - 1] * across[mode - 1] * I;
      EXPECT_NEAR(q.MO, want, 2e-3 * want) << mode << " Ca " << k.Ca << " Cd " << k.Cd;
    }
  }
}

// Lines of two types with different element counts: putting back the line
// state saved after LINDRV, once QDAMP has run its three modes, leaves every
// byte of the line records and the case as a second LINDRV at the same
// anchors does.
TEST_F(LineDamping, RestoredLineStateIsTheStateOfASecondLindrv) {
  spread(4);
  // lines 2 and 4, the last, of a two-element type
  second_type({{300.0, 0.12, 8.0e4}, {900.0, 0.05, 4.0e4}}, {1, 3}, 1);
  const LincomRecord& L = LINCOM;
  ASSERT_FALSE(L.NEED_STRAIN_FILE);
  ASSERT_TRUE(line_solutions_repeatable());

  struct Image {
    std::vector<unsigned char> lincom, locitr, catcom, tpcm;
  };
  const auto image = [] {
    const auto bytes = [](const auto& r) {
      const auto* p = reinterpret_cast<const unsigned char*>(&r);
      return std::vector<unsigned char>(p, p + sizeof(r));
    };
    return Image{bytes(LINCOM), bytes(LOCITR), bytes(catcom()), bytes(tpcm())};
  };
  const auto damp_all_modes = [&] {
    for (int mode : {1, 2, 3}) qdamp(mode);
  };
  static LineSolveState kept;
  LINDRV(ranc, zanc);
  save_line_solve_state(kept);
  damp_all_modes();
  restore_line_solve_state(kept);
  const Image restored = image();

  LINDRV(ranc, zanc);
  damp_all_modes();
  const Image damped = image();
  LINDRV(ranc, zanc);
  const Image again = image();
  EXPECT_TRUE(restored.lincom == again.lincom);
  EXPECT_TRUE(restored.locitr == again.locitr);
  EXPECT_TRUE(restored.catcom == again.catcom);
  EXPECT_TRUE(restored.tpcm == again.tpcm);
  // QDAMP did change the state the restore puts back.
  EXPECT_FALSE(damped.lincom == again.lincom);

  // The three modes in one pass: each mode's results, and the state the
  // three passes leave, to the bit.
  for (bool oop : {true, false}) {
    float D[3], SYS[3];
    LINDRV(ranc, zanc);
    QDAMP_MODES(ranc, ang, D, 0.0f, false, SYS, oop);
    const Image one_pass = image();
    LINDRV(ranc, zanc);
    for (int mode : {1, 2, 3}) {
      const Q q = qdamp(mode, oop);
      EXPECT_EQ(D[mode - 1], q.D) << mode;
      EXPECT_EQ(SYS[mode - 1], q.SYS) << mode;
      EXPECT_GT(q.D, 0.0f) << mode;
    }
    const Image passes = image();
    EXPECT_TRUE(one_pass.lincom == passes.lincom);
    EXPECT_TRUE(one_pass.catcom == passes.catcom);
    EXPECT_TRUE(one_pass.tpcm == passes.tpcm);
  }
}

// ---- LDAMP ----

class WaveLineDamping : public LineDamping {
 protected:
  void SetUp() override {
    LineDamping::SetUp();
    spread(4);
    TPCM& c = tpcm();
    c.LRANDM = 1;
    c.NWP = 10;
    c.DURATN = 3.0f;
  }

 public:
  // "FAIRMOT": two heading passes, every line moving rms along itself at
  // 0.6 rad/s; `drop` words cut from the end.
  static void fairmot(float rms, int drop = 0, int nlin = 4, float first_rms = -1.0f, float first_freq = 0.6f) {
    ASSERT_EQ(qio::open_unit(20, "FAIRMOT", qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(20, 2);
    for (int h = 0; h < 2; ++h) {
      motion_file::write_heading_record(20, {90.0f * h, true});
      motion_file::write_heading_header(20, {2, 0, 0, 1, 1.5707964f * h});
      for (int p = 0; p < nlin * 10; ++p) qtest::write_point_record(20, {});
    }
    motion_file::write_sea_state(20, {4, 0, 0, 10, 0, 0, 0});
    for (int l = 0; l < nlin; ++l) {
      for (int p = 0; p < 4; ++p) motion_file::write_stat_pair(20, 0.0f, 0.0f);
      const float a = (l == 0 && first_rms >= 0.0f) ? first_rms : rms;
      motion_file::write_stat_pair(20, a, a * (l == 0 ? first_freq : 0.6f));
    }
    qio::close_unit(20);
    const std::uintmax_t words = 1 + 2 * (2 + 5 + 18 * 10 * nlin) + 7 + 10 * nlin;
    if (nlin == 4) {
      ASSERT_EQ(words, 1502u);
    }
    ASSERT_EQ(std::filesystem::file_size("FAIRMOT"), words * 4u);
    if (drop > 0) std::filesystem::resize_file("FAIRMOT", (words - drop) * 4u);
  }
 protected:
  // Lines 3 and 4 of a second type of two elements, line 2's fairlead on
  // the yaw axis (no yaw excursion).
  void mix_types() {
    second_type({{800.0, 0.04, 5.0e4}, {760.0, 0.15, 1.0e5}}, {2, 3}, 2);
    tpcm().RFLD[1][0] = tpcm().RFLD[1][1] = 0.0f;
    LINDRV(ranc, zanc);
  }
  float ldamp(int mode, int unit = 0, int exp = 0) {
    float g = -1.0f, h = -1.0f;
    LDAMP(ranc, ang, mode, g, h, false, unit, exp);
    EXPECT_EQ(h, 0.0f);
    return g;
  }
};

TEST_F(WaveLineDamping, DoublingTheDragCoefficientDoublesTheDampingOfSmallMotion) {
  fairmot(0.01f);
  const float g1 = ldamp(1);
  ASSERT_GT(g1, 0.0f);
  ASSERT_TRUE(std::isfinite(g1));
  for (int e = 0; e < 3; ++e) tpcm().COFDMT[0][e] = 2.0f * ldt::kDrag;
  EXPECT_NEAR(ldamp(1), 2.0f * g1, 2e-3f * g1);
  // The file is read from its first word on every call.
  EXPECT_NEAR(ldamp(2), ldamp(2), 0.0f);
  EXPECT_EQ(wavcom().NRAO, 2);
  EXPECT_EQ(endcom().WVDIR, 90.0f);
  EXPECT_EQ(endcom().TPEAK, 10.0f);
}

// A line that hangs slack at the state of the line dynamics (its last
// element rising from the floor to a tangent of 30) adds no square-law drag,
// no added inertia and no wave-frequency damping: each mode's coefficients
// are those of the other three lines, as with that line excluded, bit for
// bit.
TEST_F(WaveLineDamping, ASlackLineIsLeftOutOfTheLineDampingAsAnExcludedLineIs) {
  fairmot(0.3f);
  float g[3], d[3], inertia[3];
  LINCOM.LINEID[1] = 1 + 1024;
  for (int mode : {1, 2, 3}) {
    g[mode - 1] = ldamp(mode);
    const Q q = qdamp(mode);
    d[mode - 1] = q.D;
    inertia[mode - 1] = q.SYS;
  }
  LINCOM.LINEID[1] = 1;
  int none[150] = {};
  ASSERT_EQ(slack_lines(none), 0);
  catcom_at(catcom().TANARR, 3, 2) = 30.0f;
  catcom_at(catcom().TANARR, 4, 2) = 0.0f;
  int found[150] = {};
  ASSERT_EQ(slack_lines(found), 1);
  EXPECT_EQ(found[0], 2);
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    EXPECT_GT(g[mode - 1], 0.0f);
    EXPECT_EQ(ldamp(mode), g[mode - 1]);
    const Q q = qdamp(mode);
    EXPECT_EQ(q.D, d[mode - 1]);
    EXPECT_EQ(q.SYS, inertia[mode - 1]);
  }
}

// The modes integrate the same elements: the sensitivities kept from the
// earlier modes give every mode the bits of its evaluation alone.
TEST_F(WaveLineDamping, EveryModeAfterTheOthersGivesTheBitsOfItsOwnRun) {
  fairmot(0.3f);
  float alone[3];
  for (int mode : {1, 2, 3}) {
    forget_element_sensitivities();
    alone[mode - 1] = ldamp(mode);
  }
  forget_element_sensitivities();
  for (int mode : {1, 2, 3}) EXPECT_EQ(ldamp(mode), alone[mode - 1]) << mode;
  EXPECT_GT(alone[0], 0.0f);
}

// The three modes in one pass against three calls: coefficients, fairlead
// load records and the state left behind, bit for bit.  Cases: end directions
// along the line ends or from the tension gradients (which the load export
// changes), an excluded last line, large motions, and lines of two types, the
// later of fewer elements, with one line of the longer type moving in no yaw
// and another at its own frequency, also with a line that hangs slack.
TEST_F(WaveLineDamping, ThreeModesInOnePassGiveTheBitsOfThreeCalls) {
  struct Image {
    std::vector<unsigned char> lincom, locitr, catcom, endcom, tpcm, run;
  };
  const auto image = [] {
    const auto bytes = [](const auto& r) {
      const auto* p = reinterpret_cast<const unsigned char*>(&r);
      return std::vector<unsigned char>(p, p + sizeof(r));
    };
    return Image{bytes(LINCOM), bytes(LOCITR), bytes(catcom()), bytes(endcom()), bytes(tpcm()), bytes(ldyn::run())};
  };
  struct Case {
    int tensrf;
    bool exclude_last;
    float rms;
    bool mixed;
    bool slack = false;  // line 2 hangs slack, left out of the damping
  };
  ASSERT_TRUE(line_damping_modes_repeatable());
  for (const Case& c : {Case{0, false, 0.3f, false}, Case{1, false, 0.3f, false}, Case{1, true, 0.3f, false},
                        Case{0, false, 4.0f, false}, Case{0, false, 0.3f, true}, Case{0, false, 0.3f, true, true}}) {
    tpcm().TENSRF = c.tensrf;
    if (c.mixed) {
      mix_types();
      fairmot(c.rms, 0, 4, c.rms, 0.9f);
    } else {
      LINCOM.LINEID[3] = c.exclude_last ? 1 + 1024 : 1;
      fairmot(c.rms);
    }
    if (c.slack) {
      catcom_at(catcom().TANARR, 3, 2) = 30.0f;
      catcom_at(catcom().TANARR, 4, 2) = 0.0f;
    }
    ASSERT_EQ(qio::open_unit(30, "three", qio::Form::Text, qio::Mode::Write), 0);
    float g3[3], h3[3];
    for (int mode : {1, 2, 3}) LDAMP(ranc, ang, mode, g3[mode - 1], h3[mode - 1], false, 30, mode == 1 ? 1 : 0);
    qio::close_unit(30);
    const Image three = image();

    ASSERT_EQ(qio::open_unit(30, "one", qio::Form::Text, qio::Mode::Write), 0);
    float g1[3] = {-1.0f, -1.0f, -1.0f}, h1 = -1.0f;
    LDAMP_MODES(ranc, ang, g1, h1, false, 30);
    qio::close_unit(30);
    const Image one = image();

    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(g1[m]), std::bit_cast<std::uint32_t>(g3[m])) << m;
      EXPECT_GT(g3[m], 0.0f) << m;
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(h1), std::bit_cast<std::uint32_t>(h3[2]));
    const std::string records = qtest::slurp("three");
    EXPECT_EQ(qtest::slurp("one"), records);
    EXPECT_NE(records.find("    4  "), std::string::npos) << records;
    EXPECT_TRUE(one.lincom == three.lincom) << c.tensrf << c.exclude_last << c.rms << c.mixed;
    EXPECT_TRUE(one.locitr == three.locitr);
    EXPECT_TRUE(one.catcom == three.catcom) << c.tensrf << c.exclude_last << c.rms;
    EXPECT_TRUE(one.endcom == three.endcom);
    EXPECT_TRUE(one.tpcm == three.tpcm);
    EXPECT_TRUE(one.run == three.run);
  }
}

using ldt::small_motion_damping;
using ldt::SmallMotion;

TEST_F(WaveLineDamping, OneLineDampsAsItsSmallMotionClosedForm) {
  // One line of the three-element type, anchored at a row of its table (so
  // that its mean state is that row's catenary), drag coefficients of their
  // own per element.
  // A soft line, whose stretch takes a good share of the motion.
  const std::vector<truth::Segment> line = {{60.0, 0.15, 6.0e3}, {800.0, 0.04, 3.0e3}, {700.0, 0.15, 6.0e3}};
  prepare(line, kHeight, {60, 80, 100, 120, 140, 160}, 15);
  TPCM& c = tpcm();
  c.NLIN = 1;
  c.NLINE[0] = 1;
  c.LINTYP[0][0] = 1;
  LINCOM.LINEID[0] = 1;
  ang[0] = 45.0f;
  outcom_at(outcom().DZTOTL, 1, 4, 1) = static_cast<float>(kHeight);
  const int row = 2;
  ranc[0] = LINCOM.SEPVES[0][0][row];
  const float Cd[3] = {1.2f, 0.7f, 1.5f};
  for (int e = 0; e < 3; ++e) tpcm().COFDMT[0][e] = Cd[e];
  LINDRV(ranc, zanc);
  const float A = 0.01f, w = 0.6f;
  fairmot(A, 0, 1);
  const float g = ldamp(1);

  const double plan = 45.0 / 57.295776;  // the line's plan angle: surge moves the fairlead by cos 45 deg
  const SmallMotion f =
      small_motion_damping(line, kHeight, LINCOM.HLOD[row], Cd, 3.0 * 0.0833, 64.0 / 32.152, A, w, plan);
  const double want = f.want, alpha = f.alpha, delta = f.delta;
  ASSERT_LT(delta, 0.02);
  // The line dynamics take the node sensitivities by one-sided differences
  // of 1/128 of the tension: each element's sum is off by up to 2 % (the
  // total by 0.5 %).  The line's stretch (alpha 1.18) and its lowest element
  // (most of the damping) are each far outside that.
  EXPECT_NEAR(g, want, 1.5e-2 * want) << "alpha " << alpha << " delta " << delta;
}

// The bundled example's tendon (metric: one element of steel pipe 419.77 m
// long and 800 mm across, 0.145 t/m immersed, EA 1.776e6 t, drag coefficient
// 1.0, its fairlead 420 m above its anchor) drawn off to a plan offset of
// 13.4 m (a row of its table), its fairlead moving along the tendon as the
// example's do (rms 6.6 mm at 0.65 rad/s): the three-mode pass that the
// support files' damping map writes, against the closed form above.  As in
// the example, the tendon's state is that of the mean position (here the
// same point), from the closed form.
TEST_F(WaveLineDamping, TheExampleTendonDampsAsItsSmallMotionClosedForm) {
  const std::vector<truth::Segment> line = {{419.77, 0.145, 1.0 / 5.632e-7}};
  const double Z = 420.0;
  prepare(line, Z, {20, 40, 60, 80, 100}, 14);
  TPCM& c = tpcm();
  c.NUNTS = 1;
  c.DWATR = 1025.18f;
  wavcom().G = 9.8f;
  c.LEGTLP = 0;
  c.NLIN = 1;
  c.NLINE[0] = 1;
  c.LINTYP[0][0] = 1;
  c.DIAM[0][0] = 800.0f;
  const float Cd[1] = {1.0f};
  c.COFDMT[0][0] = Cd[0];
  LINCOM.LINEID[0] = 1;
  ang[0] = 45.0f;
  const int row = 2;
  const double H = LINCOM.HLOD[row];
  const truth::Profile mean = ldt::hanging(line, H, Z);
  const double qf = mean.tan[0], qb = mean.tan.back();
  OutcomRecord& o = outcom();
  outcom_at(o.DZTOTL, 1, 4, 1) = static_cast<float>(Z);
  outcom_at(o.H_MEAN, 1, 4, 1) = static_cast<float>(H);
  outcom_at(o.TOPANG_MEAN, 1, 4, 1) = static_cast<float>(std::atan(qf));
  o.TMEAN[0] = static_cast<float>(H * std::sqrt(1 + qf * qf));
  o.BMEAN[0] = static_cast<float>(H * std::sqrt(1 + qb * qb));
  ranc[0] = static_cast<float>(mean.span);
  LINDRV(ranc, zanc);
  const float A = 0.0066f, w = 0.65f;
  fairmot(A, 0, 1, A, w);
  ASSERT_EQ(qio::open_unit(30, "loads", qio::Form::Text, qio::Mode::Write), 0);
  float g[3] = {-1.0f, -1.0f, -1.0f}, h = -1.0f;
  LDAMP_MODES(ranc, ang, g, h, false, 30);
  qio::close_unit(30);

  const SmallMotion f = small_motion_damping(line, Z, H, Cd, 0.8, 1025.18 / 9.8, A, w, 45.0 / 57.295776);
  // A taut tendon leaves its sag a share 1/alpha of 1/11,800 of the motion.
  ASSERT_GT(f.alpha, 1.0e4);
  // So small a motion takes the line damping's small-amplitude branch.
  ASSERT_LT(f.delta, 1.0e-12);
  // The tendon's catenary stiffness, 11,800 times its elastic one, comes from
  // the difference of the reciprocals of two stiffnesses 1e-4 apart: alpha
  // within 3 % needs the tension gradient along the tendon to 3e-6 of
  // itself.  The tendon without its element, or without its sag's share,
  // falls far outside the damping's band.
  const CatcomRecord& K = catcom();
  ASSERT_NEAR(K.KELAS, 1.0 / (line[0].L * truth::compliance(line[0])), 1e-5 * K.KELAS);
  const double alpha = 1.0 + 1.0 / (1.0 / K.KSTAT - 1.0 / K.KELAS) / K.KELAS;
  EXPECT_NEAR(alpha, f.alpha, 3e-2 * f.alpha);
  EXPECT_NEAR(g[0], f.want, 3e-2 * f.want) << "alpha " << alpha << " closed form " << f.alpha;
}

// The amplitude factor is the ratio I(1.5, D) / I(1, D) of the integrals
// I(n, D) = integral over x > 0 of exp(-x) (sqrt(1 + D x) - 1)^n dx at
// D = DELTMP^2.  For small D they are Gamma(n + 1) (D / 2)^n, so the ratio
// tends to Gamma(5/2) / sqrt(2) DELTMP, the value the small-motion branch
// (DELTMP at or below 1e-10) must take to join the integrals without a jump.
TEST_F(WaveLineDamping, TheAmplitudeFactorJoinsItsSmallMotionLimit) {
  const double limit = std::tgamma(2.5) / std::sqrt(2.0);
  const float branch = 1.0e-10f;
  for (float d : {1.0e-14f, 1.0e-12f, branch, std::nextafter(branch, 1.0f), 1.0e-9f, 1.0e-8f, 1.0e-6f}) {
    EXPECT_NEAR(line_amplitude_factor(d, 6) / d, limit, 1e-4 * limit) << d;
  }
  const float below = line_amplitude_factor(branch, 6) / branch;
  const float above = line_amplitude_factor(std::nextafter(branch, 1.0f), 6) / std::nextafter(branch, 1.0f);
  EXPECT_NEAR(below, above, 1e-4 * above);
  // Larger motions: the ratio of the integrals, summed here by Simpson's rule.
  const auto integral = [](double n, double D) {
    const int m = 20000;
    const double top = 80.0, h = top / m;
    double sum = 0.0;
    for (int k = 0; k <= m; ++k) {
      const double x = k * h, wt = (k == 0 || k == m) ? 1.0 : (k % 2 ? 4.0 : 2.0);
      sum += wt * std::exp(-x) * std::pow(std::sqrt(1.0 + D * x) - 1.0, n);
    }
    return sum * h / 3.0;
  };
  for (float d : {0.01f, 0.3f, 3.0f}) {
    const double want = integral(1.5, double(d) * d) / integral(1.0, double(d) * d);
    EXPECT_NEAR(line_amplitude_factor(d, 6), want, 2e-2 * want) << d;
  }
}

TEST_F(WaveLineDamping, AShortMotionFileStopsNamingItAndTheRoutine) {
  fairmot(0.01f, 1);
  EXPECT_EQ(stop_status([&] { ldamp(1); }), 1);
  EXPECT_NE(screen().find(" ++> End of file or related file error in routine LDAMP"), std::string::npos) << screen();
  EXPECT_NE(screen().find("     file name FAIRMOT"), std::string::npos) << screen();
}

TEST_F(WaveLineDamping, NoSeasNoDampingAndNoFile) {
  tpcm().LRANDM = 0;
  tpcm().NSEAHT = 3;
  float g = -1.0f, h = -1.0f;
  EXPECT_EQ(stop_status([&] { LDAMP(ranc, ang, 1, g, h, false, 0, 0); }), -1);
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(tpcm().NSEAHT, 3);
  // A swell alone sets one sea state before reading.
  tpcm().LSWELL = 1;
  fairmot(0.01f);
  ldamp(1);
  EXPECT_EQ(tpcm().NSEAHT, 1);
  EXPECT_EQ(tpcm().NSEAHG, 1);
}

TEST_F(WaveLineDamping, StillLineEndsGiveNoDampingAndZeroExportAmplitudes) {
  fairmot(0.0f);
  ASSERT_EQ(qio::open_unit(30, "wfloads", qio::Form::Text, qio::Mode::Write), 0);
  EXPECT_EQ(ldamp(1, 30, 1), 0.0f);
  qio::close_unit(30);
  const std::string text = qtest::slurp("wfloads");
  int records = 0;
  for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1)) ++records;
  EXPECT_EQ(records, 4);
  EXPECT_NE(text.find("   0.00000E+00   0.00000E+00   0.00000E+00"), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

TEST_F(TendonDamping, WaveLineDampingIsFiniteAndIndependentOfTheFloor) {
  float g[2];
  for (int k = 0; k < 2; ++k) {
    at_floor(k == 0 ? 1.0e-3 : 1.0e-5, 1);
    tpcm().LRANDM = 1;
    tpcm().NWP = 10;
    tpcm().DURATN = 3.0f;
    outcom().TMEAN[0] = 60.0f;
    outcom().BMEAN[0] = 10.0f;
    WaveLineDamping::fairmot(0.05f, 0, 1);
    float h = 0.0f;
    LDAMP(ranc, ang, 1, g[k], h, false, 0, 0);
    ASSERT_TRUE(std::isfinite(g[k]));
  }
  // A vertical tendon's damping is nil here: values of 1e-12 are the round-off
  // of the central end-tension rates, not damping.
  EXPECT_NEAR(g[0], g[1], 1e-4f * std::fabs(g[0]) + 1e-9f);
}

TEST_F(WaveLineDamping, AnExcludedLineIsReadPastAndContributesNothing) {
  LINCOM.LINEID[0] = 1 + 1024;
  fairmot(0.01f, 0, 4, 0.01f);
  const float g = ldamp(1);
  fairmot(0.01f, 0, 4, 5.0f);  // the excluded line's motion does not matter
  EXPECT_EQ(ldamp(1), g);
  LINCOM.LINEID[0] = 1;
  fairmot(0.01f);
  EXPECT_GT(ldamp(1), g);
}

TEST_F(LineDamping, TurnedAxesTurnSurgeIntoSwayButNotYaw) {
  spread(3);
  equilb().BOW_ANC_CTR_ANG = 1.5707964f;
  Q turned{};
  QDAMP(ranc, ang, 1, turned.D, 0.0f, true, turned.ML, turned.MT, turned.MO, turned.SYS, true);
  const Q sway = qdamp(2);
  EXPECT_NEAR(turned.D, sway.D, 1e-5f * sway.D);
  EXPECT_NEAR(turned.SYS, sway.SYS, 1e-5f * sway.SYS);
  Q yaw{};
  QDAMP(ranc, ang, 3, yaw.D, 0.0f, true, yaw.ML, yaw.MT, yaw.MO, yaw.SYS, true);
  EXPECT_EQ(yaw.D, qdamp(3).D);
}

// A CALM buoy with its tanker: buoy, tanker-bow and relative motion files;
// line 2 is the hawser.
class HawserLineDamping : public LineDamping {
 protected:
  void SetUp() override {
    LineDamping::SetUp();
    spread(2);
    TPCM& c = tpcm();
    c.SIMTYP = 13;
    c.IANC() = 0;
    c.HAWSLN = 2;
    c.LRANDM = 1;
    c.NWP = 10;
    c.DURATN = 3.0f;
  }
  static void stats(int unit, float rms) {
    for (int p = 0; p < 4; ++p) motion_file::write_stat_pair(unit, 0.0f, 0.0f);
    motion_file::write_stat_pair(unit, rms, rms * 0.6f);
  }
  static void body_file(int unit, const char* name, int points) {
    ASSERT_EQ(qio::open_unit(unit, name, qio::Form::Binary, qio::Mode::Write), 0);
    motion_file::write_file_header(unit, 1);
    motion_file::write_heading_record(unit, {0.0f, true});
    motion_file::write_heading_header(unit, {1, 0, 0, 1, 0.0f});
    for (int p = 0; p < points * 10; ++p) qtest::write_point_record(unit, {});
    motion_file::write_sea_state(unit, {4, 0, 0, 10, 0, 0, 0});
  }
  static void files(int drop_tankbow = 0) {
    body_file(20, "BUOYMOTN", 2);
    stats(20, 0.01f);
    stats(20, 0.01f);
    qio::close_unit(20);
    body_file(21, "TANKBOW", 1);
    stats(21, 0.01f);
    qio::close_unit(21);
    if (drop_tankbow > 0)
      std::filesystem::resize_file("TANKBOW", std::filesystem::file_size("TANKBOW") - 4u * drop_tankbow);
    ASSERT_EQ(qio::open_unit(22, "RELMOT", qio::Form::Binary, qio::Mode::Write), 0);
    stats(22, 0.02f);
    qio::close_unit(22);
  }
};

TEST_F(HawserLineDamping, TheHawserTypeKeepsOnlyTheLaterLineApart) {
  files();
  tpcm().HAWSTP = 1;  // both lines are of the hawser type
  float g = -1.0f, h = -1.0f;
  LDAMP(ranc, ang, 1, g, h, false, 0, 0);
  EXPECT_EQ(g, 0.0f);
  ASSERT_GT(h, 0.0f);
  // The later line alone, as an ordinary line.
  tpcm().HAWSTP = 7;
  LINCOM.LINEID[0] = 1 + 1024;
  files();
  float g2 = -1.0f, h2 = -1.0f;
  LDAMP(ranc, ang, 1, g2, h2, false, 0, 0);
  EXPECT_EQ(h2, 0.0f);
  EXPECT_NEAR(g2, h, 1e-6f * h);
}

TEST_F(HawserLineDamping, AShortTankerFileStopsNamingIt) {
  files(1);
  float g = 0.0f, h = 0.0f;
  EXPECT_EQ(stop_status([&] { LDAMP(ranc, ang, 1, g, h, false, 0, 0); }), 1);
  EXPECT_NE(screen().find("     file name TANKBOW"), std::string::npos) << screen();
}

TEST_F(WaveLineDamping, QuadraturePointsByTangentChange) {
  struct Case {
    double dq;
    int n;
  };
  for (const Case& c : {Case{0.059, 5}, Case{0.065, 7}, Case{0.085, 9}, Case{0.175, 17}, Case{0.185, 19},
                        Case{3.0, 19}})
    EXPECT_EQ(line_damping_points(1.0 + c.dq, 1.0), c.n) << c.dq;
}


// The line-load record is the layout "(1X, I4, 4(2X, E12.5))" to the byte:
// signs, zeros, exact halves at the fifth digit, three-digit exponents of
// the double tension and the ends of the float range, a line written again
// with another tension (or a zero of the other sign) and line numbers
// outside 1..150.
TEST_F(LineDamping, LineLoadRecordIsTheLayoutsRecord) {
  struct Case {
    int line;
    double tension;
    float a, b, c;
  };
  const Case cases[] = {{1, 0.0, 0.0f, -0.0f, 1.0f},
                        {12, 123455.0, 2.5f, -0.0009765625f, 99999.5f},
                        {150, -1.0e120, 3.4e38f, 1.0e-40f, -1.17549435e-38f},
                        {7, 1.0e-5, 0.999995f, 9.999951e6f, -7.5e-7f},
                        // a line again with its own tension, another and its own again
                        {12, 123455.0, 1.0f, 2.0f, 3.0f},
                        {12, 123465.0, 1.0f, 2.0f, 3.0f},
                        {12, 123455.0, 1.0f, 2.0f, 3.0f},
                        {1, -0.0, 0.0f, 0.0f, 0.0f},
                        {0, 5.0, 0.0f, 0.0f, 0.0f},
                        {151, 5.0, 0.0f, 0.0f, 0.0f}};
  ASSERT_EQ(qio::open_unit(30, "mine", qio::Form::Text, qio::Mode::Write), 0);
  ASSERT_EQ(qio::open_unit(31, "layout", qio::Form::Text, qio::Mode::Write), 0);
  for (const Case& k : cases) {
    write_line_load(30, k.line, k.tension, k.a, k.b, k.c);
    qio::fwrite(31, "(1X, I4, 4(2X, E12.5))", {k.line, k.tension, k.a, k.b, k.c});
  }
  qio::close_unit(30);
  qio::close_unit(31);
  const std::string mine = qtest::slurp("mine");
  EXPECT_EQ(mine, qtest::slurp("layout"));
  EXPECT_NE(mine.find("   12   0.12346E+06   0.25000E+01  -0.97656E-03   0.10000E+06"), std::string::npos) << mine;
}

// The kept leading fields of a line-load record follow both inputs they are
// made from, one row each: a record, then another whose line or tension
// differs; the second record's text first differs from the first one's as
// the layout writes them, and then is the layout's after the first.
TEST_F(LineDamping, KeptLineLoadFieldsFollowTheLineAndTheTension) {
  struct Record {
    int line;
    double tension;
  };
  struct Row {
    const char* what;
    Record first, second;
  };
  const Row rows[] = {
      {"another line, the same tension", {12, 123455.0}, {13, 123455.0}},
      {"the same line, another tension", {12, 123455.0}, {12, 123555.0}},
      {"the same line, zero of the other sign", {12, 0.0}, {12, -0.0}},
  };
  auto layout = [](const Record& r) {
    EXPECT_EQ(qio::open_unit(31, "layout", qio::Form::Text, qio::Mode::Write), 0);
    qio::fwrite(31, "(1X, I4, 4(2X, E12.5))", {r.line, r.tension, 1.0f, 2.0f, 3.0f});
    qio::close_unit(31);
    return qtest::slurp("layout");
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string first = layout(row.first), second = layout(row.second);
    EXPECT_NE(second, first) << "the row moves nothing";
    ASSERT_EQ(qio::open_unit(30, "mine", qio::Form::Text, qio::Mode::Write), 0);
    write_line_load(30, row.first.line, row.first.tension, 1.0f, 2.0f, 3.0f);
    write_line_load(30, row.second.line, row.second.tension, 1.0f, 2.0f, 3.0f);
    qio::close_unit(30);
    EXPECT_EQ(qtest::slurp("mine"), first + second);
  }
}

}  // namespace

namespace {

// Lines at the mean position, each given by its node tangents as the closed
// form of a line with a touchdown has them (truth::from_bottom: the tangent
// at a node is the weight of the line hanging below it over the horizontal
// tension, 0 at and below the touchdown).
class SlackLines : public ldt::LineDynTest {
 protected:
  struct Line {
    const char* what;
    std::vector<double> tan;  // node tangents, fairlead first
    bool excluded = false;
  };
  // The lines, one type each, into the line state; the lines slack_lines
  // names.
  static std::vector<int> named(const std::vector<Line>& lines, double seabed = 0.0) {
    TPCM& c = tpcm();
    LincomRecord& L = LINCOM;
    c.NLIN = static_cast<int>(lines.size());
    L.DSLOPE = seabed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int l = static_cast<int>(i) + 1;
      c.NELEM[i] = static_cast<int>(lines[i].tan.size()) - 1;
      L.LINEID[i] = l + (lines[i].excluded ? 1024 : 0);
      for (std::size_t k = 0; k < lines[i].tan.size(); ++k)
        catcom_at(catcom().TANARR, static_cast<int>(k) + 1, l) = static_cast<float>(lines[i].tan[k]);
    }
    int found[150] = {};
    const int n = slack_lines(found);
    return std::vector<int>(found, found + n);
  }
  // The node tangents of LINE at horizontal tension H with GROUNDED of its
  // length on the sea floor.
  static std::vector<double> at(const std::vector<truth::Segment>& line, double H, double grounded) {
    return truth::from_bottom(line, H, grounded, 0.0).tan;
  }
};

// A line that slack rises from the sea floor within 2.3 degrees of the
// vertical (a rise of the tangent of 25 along the element it leaves the
// floor in) is named; one that rises less steeply, a taut tendon that rises
// steeply everywhere but from no bend, and an excluded line are not.  The
// example's tendon, 600 m long over 420 m of depth, has 180 m on the floor
// and hangs 60.9 t (0.145 t/m): its fairlead tangent is 60.9 t over its
// horizontal tension, 24.4 at 2.5 t and 25.4 at 2.4 t.  A chain (150 m,
// 0.28 t/m), wire (900 m, 0.045 t/m) and chain (200 m) line with 800 m on
// the floor leaves it in the wire: at 0.86 t the wire rises to a tangent of
// 13.5 / 0.86 = 15.7 while the fairlead stands at 55.5 / 0.86 = 64.5 (the
// line is no slacker for its heavy top chain); at 0.5 t the wire rises to 27.
TEST_F(SlackLines, ALineRisingFromTheSeaFloorNearlyVerticallyIsNamed) {
  const std::vector<truth::Segment> tendon = {{600.0, 0.145, 0.0}};
  const std::vector<truth::Segment> chain_wire = {{150.0, 0.28, 0.0}, {900.0, 0.045, 0.0}, {200.0, 0.28, 0.0}};
  const std::vector<Line> lines = {
      {"tendon at 2.5 t", at(tendon, 2.5, 180.0)},
      {"tendon at 2.4 t", at(tendon, 2.4, 180.0)},
      {"tendon at the near-vertical floor", at(tendon, 0.001, 180.0)},
      {"chain and wire at 0.86 t", at(chain_wire, 0.86, 800.0)},
      {"chain and wire at 0.5 t", at(chain_wire, 0.5, 800.0)},
      {"taut tendon, 18 t across and 1,000 t at its top", {1000.0 / 18.0, (1000.0 - 60.9) / 18.0}},
      {"taut tendon at the near-vertical floor", {1000.0 / 0.001, (1000.0 - 60.9) / 0.001}},
      {"tendon at 2.4 t, excluded", at(tendon, 2.4, 180.0), true},
      // Leaving the floor at the node between two elements: the upper
      // element holds the bend when its lower end is within the first 45
      // degrees of it (a tangent up to 1).
      {"two elements, the upper leaving the floor at 0.9", {40.0, 0.9, 0.0}},
      {"two elements, the upper leaving the floor at 1.1", {40.0, 1.1, 0.0}},
      // A sag without touchdown (an anchor above the floor): the bottom of
      // the sag within an element.
      {"a sag from -30 to 30", {30.0, -30.0}},
      {"a sag from -10 to 10", {10.0, -10.0}},
      {"a buoyant element, falling from the floor", {-30.0, 0.0}},
      {"a tangent that is not a number", {std::nan(""), 0.0}},
  };
  ASSERT_NEAR(lines[0].tan[0], 60.9 / 2.5, 1e-9);
  ASSERT_NEAR(lines[3].tan[1], 13.5 / 0.86, 1e-9);
  ASSERT_NEAR(lines[3].tan[0], 55.5 / 0.86, 1e-9);
  EXPECT_EQ(named(lines), (std::vector<int>{2, 3, 5, 9, 11}));
  // On a sea floor sloping at a tangent of 0.2 the line lies at that
  // tangent, and the bend runs from it to 1.2.
  EXPECT_EQ(named({{"rise 25.1 from the slope", {25.3, 0.2}},
                   {"rise 24.9 from the slope", {25.1, 0.2}},
                   {"leaving the floor at 1.15, within the bend", {40.0, 1.15}}},
                  0.2),
            (std::vector<int>{1, 3}));
}

}  // namespace

namespace {

// The square-law drag of a line lying on the sea floor and rising 420 to its
// fairlead (0.145 a unit length), surged, against what its motion can
// dissipate.  Suspended length ls = sqrt(Z^2 + 2 Z H / w), fairlead tangent
// w ls / H.  The damping weighs 4/3 of the integral of |v|^3 along the line:
// a line swinging about its foot (each point moving by its height's share
// of the fairlead's unit motion) gives ls / 3 of rho d Cd, the whole
// suspended length moving across itself with the fairlead 4 ls / 3, and no
// motion of the line more.
class SlackLineDrag : public LineDamping {
 protected:
  static constexpr double kW = 0.145, kZ = 420.0;
  static double suspended(double H) { return std::sqrt(kZ * kZ + 2.0 * kZ * H / kW); }
  // The horizontal tension at which the fairlead tangent is `tan`.
  static double tension_at(double tan) {
    double H = kW * kZ / tan;
    for (int i = 0; i < 50; ++i) H = kW * suspended(H) / tan;
    return H;
  }
  struct Drag {
    double share;  // of rho d Cd ls
    bool named;    // by slack_lines
  };
  // The line of sublines `lengths` at horizontal tension H.
  Drag at(const std::vector<double>& lengths, double H) {
    std::vector<truth::Segment> line;
    double L = 0.0;
    for (double s : lengths) {
      line.push_back({s, kW, 0.0});
      L += s;
    }
    const auto span = [&](double h) { return L - suspended(h) + h / kW * std::asinh(kW * suspended(h) / h); };
    const std::vector<double> hs = {0.5 * H, 0.8 * H, H, 1.25 * H, 2.0 * H};
    prepare(line, kZ, hs, 15);
    TPCM& c = tpcm();
    LincomRecord& Lc = LINCOM;
    c.ANCTYP[0] = 1;
    c.NLIN = 1;
    for (std::size_t e = 0; e < lengths.size(); ++e) c.COFDMT[0][e] = ldt::kDrag;
    Lc.DSLOPE = 0.0;
    for (std::size_t i = 0; i < hs.size(); ++i) {
      Lc.SEPVES[0][0][i] = static_cast<float>(span(hs[i]));
      Lc.TOPANG[0][0][i] = static_cast<float>(std::atan(kW * suspended(hs[i]) / hs[i]));
      Lc.TOPTEN[0][0][i] = static_cast<float>(hs[i] + kW * kZ);
      Lc.BOTLEN[0][0][i] = static_cast<float>(L - suspended(hs[i]));
    }
    outcom_at(outcom().DZTOTL, 1, 4, 1) = static_cast<float>(kZ);
    ranc[0] = Lc.SEPVES[0][0][2];
    ang[0] = 0.0f;
    LINDRV(ranc, zanc);
    const double rho = 0.001 * 64.0 / 32.152, d = 3.0 * 0.0833;
    Drag out{qdamp(1, false).D / (rho * d * ldt::kDrag * suspended(H)), false};
    int found[150] = {};
    out.named = slack_lines(found) == 1;
    return out;
  }
};

// While the line rises from the floor to a tangent short of kSteepestRise
// within one element, its drag lies between the swinging value and twice it
// (0.36 at a fairlead tangent of 11, 0.48 at 24.5).  Beyond, the drag grows
// without bound (the slack tendon of the 600 m example, at a fairlead tangent
// of 317, had some 2,000 times the most its motion can dissipate): the line
// is named, and the drag leaves it out.  The growth follows the element's
// rise, not the fairlead's tangent: at a fairlead tangent of 70 one subline
// of 600 is named and left out; two of 300 (the lower rising to 20.7) have
// 0.61, and are not.
TEST_F(SlackLineDrag, TheDampingHasAMeaningUpToTheSteepestRiseAndTheLinesBeyondAreLeftOut) {
  const Drag swinging = at({600.0}, tension_at(11.0));
  EXPECT_NEAR(swinging.share, 1.0 / 3.0, 0.05);
  EXPECT_FALSE(swinging.named);
  const Drag steepest = at({600.0}, tension_at(0.98 * kSteepestRise));
  EXPECT_GT(steepest.share, 1.0 / 3.0);
  EXPECT_LT(steepest.share, 2.0 / 3.0);
  EXPECT_FALSE(steepest.named);
  const Drag slack = at({600.0}, tension_at(317.0));
  EXPECT_EQ(slack.share, 0.0);
  EXPECT_TRUE(slack.named);
  const Drag one = at({600.0}, tension_at(70.0)), two = at({300.0, 300.0}, tension_at(70.0));
  EXPECT_EQ(one.share, 0.0);
  EXPECT_TRUE(one.named);
  EXPECT_LT(two.share, 4.0 / 3.0);
  EXPECT_FALSE(two.named);
}

}  // namespace
