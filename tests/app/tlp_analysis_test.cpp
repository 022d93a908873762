// The analysis of the bundled example (tlp_example.h): the run's end and its
// reports, each checked against closed forms of taut tendons computed here
// from the saved case (linear wave theory, the tendons' weight, the vertical
// and pitch balances, the pendulum of the tendons), the mean equilibrium, and
// the example in shallow water.
#include "app/example_runs.h"
#include "tlp_example.h"

namespace {

using app_test::mean_force_x;
using tlp_example::Pendulum;
using tlp_example::PhaseReport;
using tlp_example::TableLevel;
using tlp_example::TableRow;
using tlp_example::TlpExample;
using tlp_example::expect_finite_reports;
using tlp_example::first_missing_phase;
using tlp_example::has;
using tlp_example::kExample;
using tlp_example::kPhaseReports;
using tlp_example::read_case;
using tlp_example::run_program;
using tlp_example::runs;
using tlp_example::section_one_levels;
using tlp_example::slurp;
using tlp_example::tendon_pendulum;
using tlp_example::values_after;

// ---- The analysis ----------------------------------------------------------

TEST_F(TlpExample, TheRunEndsAsThePhaseTableAllows) {
  RecordProperty("analysis_seconds", std::to_string(runs().run_seconds));
  std::cout << "[ example  ] quelda-run took " << runs().run_seconds << " s\n";
  EXPECT_LT(runs().run_seconds, 10.0);
  const std::string diagnostics = main_file("Diagnostics.qrpt");
  // The saved case passes the pre-run checks cleanly, and the vertical span
  // of the line tables holds the fairleads through the storm extremes, so
  // the whole run gives no warning.
  EXPECT_FALSE(has(diagnostics, "Fatal")) << diagnostics;
  EXPECT_FALSE(has(diagnostics, " ++> Warning")) << diagnostics;
  EXPECT_FALSE(fs::exists(runs().main_dir / "TLPBAK"));  // the run leaves the case file alone

  ASSERT_EQ(first_missing_phase(), std::nullopt);
  EXPECT_EQ(runs().run_status, 0);
  std::string tail = diagnostics;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  EXPECT_TRUE(tail.ends_with(" >>> Normal program termination in Quelda")) << tail;
  for (const PhaseReport& r : kPhaseReports) EXPECT_TRUE(fs::exists(runs().main_dir / r.file)) << r.file;
}


// No report of either run holds a value that is not a number or not finite.
TEST_F(TlpExample, NoReportHoldsANonFiniteValue) {
  for (const fs::path& dir : {runs().main_dir, runs().variant_dir}) {
    if (fs::exists(dir / "LF_SpecDat.qrpt")) {
      EXPECT_TRUE(has(slurp(dir / "LF_SpecDat.qrpt"), "\n   Infinity\t"));
    }
    EXPECT_GE(expect_finite_reports(dir), 5) << dir;
  }
}

// Where README's "Reading the reports" and `quelda-run --help` send a new
// user for the first answers: each report holds the section named there, and
// the table or line after it.
TEST_F(TlpExample, TheReportsTheHelpNamesHoldTheSectionsItNames) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  struct Place {
    const char* file;
    const char* section;
    const char* line;
  };
  const Place places[] = {
      {"MEANOUT.qrpt", "IIb.  Full-Environment Equilibrium Summary", "Total Plan View Offset (m.)"},
      {"MEANOUT.qrpt", "IIb.  Full-Environment Equilibrium Summary",
       "Estimated mean line conditions in specified environment"},
      {"SEMIRAN.qrpt", "III.  IRREGULAR WAVE STATISTICS SUMMARY", "SIGNIFICANT SINGLE AMPLITUDE MOTIONS"},
      {"LOWOUT.qrpt", "V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY", "Most probable extreme (MPE) in"},
      {"LOWOUT.qrpt", "VIa.  Low-Frequency Maximum/Minumum Line Loads Summary",
       "Storm extreme <<+ side>> LOW-FREQUENCY line loads"},
      {"LOWOUT.qrpt", "VIb.  Low-Frequency Net Vessel Motion and Load Summary", "(a) Most Probable Gx Boundaries"},
      {"SNAPOUT.qrpt", "XIV. Wave-Frequency Line Loads", "Estimated Storm-Extreme <<Maximum/Minimum>> Line Loads"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.file) + ": " + p.section);
    const std::string report = main_file(p.file);
    const std::size_t section = report.find(p.section);
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(report.find(p.line, section), std::string::npos) << p.line;
  }
}

// The snapshot report: section XV of the seven report snapshots, in the
// driver's order, each after its line load sections.
TEST_F(TlpExample, TheSnapshotReportHoldsTheSevenGroupsInTheDriversOrder) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  const std::string r = main_file("SNAPOUT.qrpt");
  const std::string labels[] = {"storm-extreme max Fx+ turnaround", "storm-extreme max Fy+ turnaround",
                                "\"typical ", "\"typical ", "storm-extreme min Fx- turnaround",
                                "storm-extreme min Fy- turnaround", "mean position"};
  std::size_t at = 0;
  for (const std::string& label : labels) {
    const std::size_t xv = r.find("  **************   XV.  Net Vessel Moment and Load Summary", at);
    ASSERT_NE(xv, std::string::npos) << label;
    const std::size_t note = r.find("          centroid " + label, xv);
    ASSERT_NE(note, std::string::npos) << label;
    EXPECT_LT(note - xv, 400u) << label;
    at = note;
  }
  EXPECT_EQ(r.find("XV.  Net Vessel Moment", at), std::string::npos);
}

// The line load reports: sections VII (at the fairlead and at the anchor),
// VIII and IX in "DYNOUT.qrpt", and section X before each of the seven report
// snapshots in "SNAPOUT.qrpt".
TEST_F(TlpExample, TheLineLoadReportsHoldSectionsSevenToTen) {
  const std::string dyn = main_file("DYNOUT.qrpt");
  for (const char* banner : {"  **************       VII.  Line Endpoint Motion/Load Data      *************",
                             "  **************     VIII. Dynamic/Static Line Load Comparison   *************",
                             "  **************             IX.  Net Vessel Load RAOs           *************"})
    EXPECT_TRUE(has(dyn, banner)) << banner;
  EXPECT_TRUE(has(dyn, "       1) Nonlinear motion/load \"RAOs\" measured at Vessel  "));
  EXPECT_TRUE(has(dyn, "       1) Nonlinear motion/load \"RAOs\" measured at Anchor  "));
  const std::string snap = main_file("SNAPOUT.qrpt");
  const std::string x = "  ********     X. Wave-Frequency Motion/Load Statistical Summaries    ********";
  int sections = 0;
  for (std::size_t at = snap.find(x); at != std::string::npos; at = snap.find(x, at + 1)) sections += 1;
  EXPECT_EQ(sections, 7);
}

// One row of a regular-wave table: period, wave length, wave slope, then the
// amplitude/phase pairs.
struct WaveRow {
  double period = 0, length = 0, slope = 0;
  std::vector<std::pair<double, double>> values;
};

// The rows of the table that follows the line at `from` in `text`, up to the
// next section banner.
std::vector<WaveRow> wave_rows(const std::string& text, std::size_t from) {
  std::vector<WaveRow> rows;
  const std::size_t start = std::min(text.find('\n', from), text.size());
  std::istringstream in(text.substr(start, text.find("*************", start) - start));
  std::string line;
  const std::regex row(R"(^\s+(\d+\.\d\d)\s+(\d+\.\d)\s+(\d+\.\d)\s+(.*\S)\s*$)");
  const std::regex pair(R"(([-0-9.]+)/\s*([-0-9]+))");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!std::regex_match(line, m, row)) continue;
    WaveRow r{std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()), {}};
    const std::string rest = m[4].str();
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), pair); it != std::sregex_iterator(); ++it)
      r.values.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
    rows.push_back(r);
  }
  return rows;
}

// Section VIII against linear wave theory: the wave length of every period
// solves the dispersion relation in the case's depth, L = g T^2 / (2 pi)
// tanh(2 pi d / L), the slope is pi H / L, and a linear response swings the
// tension equally above and below its mean, peak and minimum half a cycle
// apart, in the quasi-static and the dynamic columns alike.
TEST_F(TlpExample, SectionEightFollowsLinearWaveTheory) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string dyn = main_file("DYNOUT.qrpt");
  const std::size_t viii = dyn.find("VIII. Dynamic/Static Line Load Comparison");
  ASSERT_NE(viii, std::string::npos);
  const std::vector<WaveRow> rows = wave_rows(dyn, viii);
  ASSERT_EQ(static_cast<int>(rows.size()), t->NWP);
  const double g = 9.8, d = t->DEPTH, H = t->SLPHT, pi = std::acos(-1.0);
  const double mean = 0.5 * (rows.front().values.at(0).first + rows.front().values.at(1).first);
  for (int i = 0; i < t->NWP; ++i) {
    const WaveRow& r = rows[i];
    SCOPED_TRACE(r.period);
    EXPECT_NEAR(r.period, t->T[i], 0.005);
    double L = g * r.period * r.period / (2.0 * pi);
    for (int k = 0; k < 100; ++k) L = g * r.period * r.period / (2.0 * pi) * std::tanh(2.0 * pi * d / L);
    EXPECT_NEAR(r.length, L, 0.06);
    EXPECT_NEAR(r.slope, 180.0 * H / L, 0.06);
    ASSERT_EQ(r.values.size(), 4u);
    for (int c = 0; c < 4; c += 2) {
      const auto& peak = r.values[c];
      const auto& low = r.values[c + 1];
      EXPECT_NEAR(0.5 * (peak.first + low.first), mean, 0.02);
      EXPECT_GT(peak.first, low.first);
      const double apart = std::fmod(std::fabs(peak.second - low.second), 360.0);
      EXPECT_NEAR(apart, 180.0, 1.5);
    }
  }
}

// The quasi-static tension of section VIII against the dynamic tension of
// section VII at the same offset: at 20 s the tendon's own dynamics are
// negligible (its first axial period is far below 1 s), so the two agree
// within 1 %, at the mean offset and at the storm-extreme one.  (The
// quasi-static stiffness is the rate of the top tension along the line, a
// tangent: a secant over a long fairlead step made it 7-15 % high.)
TEST_F(TlpExample, SectionEightsQuasiStaticTensionIsSectionSevensAtLongPeriods) {
  const std::string dyn = main_file("DYNOUT.qrpt");
  int compared = 0;
  for (std::size_t viii = dyn.find("VIII. Dynamic/Static Line Load Comparison"); viii != std::string::npos;
       viii = dyn.find("VIII. Dynamic/Static Line Load Comparison", viii + 1)) {
    const std::size_t vii = dyn.rfind("VII.  Line Endpoint Motion/Load Data", viii);
    ASSERT_NE(vii, std::string::npos);
    const std::vector<WaveRow> statics = wave_rows(dyn, viii), dynamics = wave_rows(dyn, vii);
    ASSERT_FALSE(statics.empty());
    ASSERT_EQ(statics.size(), dynamics.size());
    const WaveRow& s = statics.back();
    const WaveRow& d = dynamics.back();
    ASSERT_NEAR(s.period, 20.0, 1e-9);
    ASSERT_EQ(s.values.size(), 4u);
    ASSERT_EQ(d.values.size(), 4u);
    const double quasi = 0.5 * (s.values[0].first - s.values[1].first);
    const double dynamic = 0.5 * (d.values[2].first - d.values[3].first);
    ASSERT_GT(dynamic, 0.0);
    EXPECT_NEAR(quasi / dynamic, 1.0, 0.01) << quasi << " " << dynamic;
    ++compared;
  }
  EXPECT_EQ(compared, 2);
}

// Section VII at the anchor against section VII at the fairlead at the same
// offset: a taut tendon carries its immersed weight w Lu between its ends, so
// both the peak and the minimum tension at the anchor lie w Lu below those at
// the fairlead in every wave.
TEST_F(TlpExample, TheAnchorLoadsAreTheFairleadLoadsLessTheTendonWeight) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string dyn = main_file("DYNOUT.qrpt");
  const std::size_t vessel = dyn.find("measured at Vessel");
  const std::size_t anchor = dyn.find("measured at Anchor");
  ASSERT_NE(vessel, std::string::npos);
  ASSERT_NE(anchor, std::string::npos);
  const std::string separation = "Endpoint separation ................";
  ASSERT_EQ(values_after(dyn, separation, dyn.rfind("VII.", vessel)),
            values_after(dyn, separation, dyn.rfind("VII.", anchor)));
  const std::vector<WaveRow> top = wave_rows(dyn, vessel), bottom = wave_rows(dyn, anchor);
  ASSERT_EQ(static_cast<int>(top.size()), t->NWP);
  ASSERT_EQ(bottom.size(), top.size());
  const double weight = t->WETWT[0][0] * t->SLEN[0][0];
  for (std::size_t i = 0; i < top.size(); ++i) {
    SCOPED_TRACE(top[i].period);
    ASSERT_EQ(top[i].values.size(), 4u);
    ASSERT_EQ(bottom[i].values.size(), 4u);
    for (int c = 2; c < 4; ++c) EXPECT_NEAR(top[i].values[c].first - bottom[i].values[c].first, weight, 0.5);
  }
}

// The mean state balances vertically to the search's stated balance, a tenth
// of a tonne, from the printed loads.  The buoyancy changes with the draft
// alone, so with the platform's weight W = DISPL + (still-water pull):
//   (pull in the environment) + (buoyancy at the mean draft) - W = 0,
// the pulls being the Z mooring forces of sections IIa and IIb and the
// buoyancy the displacement of the vessel summary at the mean position
// (DISPL is the case's own figure).  Printed with two decimals, each of the
// three printed figures is off by at most 0.005 t: the printed balance may
// read 0.015 t more than the true one.
TEST_F(TlpExample, TheMeanStateBalancesVerticallyToATenthOfATonne) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->SIMTYP, 14);  // no vertical suction (a spar's) in the balance
  const std::string mean = main_file("MEANOUT.qrpt"), summary = main_file("SEMISUM.qrpt");
  const std::string fz = "Z Mooring Force (m.ton)";
  const std::vector<double> still = values_after(mean, fz, mean.find("IIa."));
  const std::vector<double> full = values_after(mean, fz, mean.find("IIb."));
  ASSERT_FALSE(still.empty());
  ASSERT_FALSE(full.empty());
  // The displacement after the pull-down of the estimated characteristics.
  std::size_t at = summary.find("DISPLACEMENT ", summary.find("PULL-DOWN"));
  ASSERT_NE(at, std::string::npos);
  at = summary.find_first_not_of(". ", at + 13);
  const std::vector<double> buoyancy = values_after(summary, "", at);
  ASSERT_FALSE(buoyancy.empty());
  ASSERT_GT(buoyancy[0], t->DISPL());  // the platform is pulled down
  const double weight = t->DISPL() + still[0];
  const double residual = full[0] + buoyancy[0] - weight;
  EXPECT_NEAR(residual, 0.0, 0.1 + 3 * 0.005) << "pull " << full[0] << " buoyancy " << buoyancy[0];
}

// The mean state balances in pitch to the search's stated balance, ten
// tonne-metres, from the printed forces, about the centre of gravity G:
//   the mooring moment about G
//   + the environmental forces times their heights above G
//   - the water plane's restoring moment DISPL (KML - KG) theta = 0.
// The water plane's moment is nil on an even keel, so the vessel floats level
// at rest only when the lines exert no moment about G there: the still-water
// state is checked for that.
// The mooring moment is printed about the moment centre O of the case (a
// point of the vessel, tilted with it): about G it is M_O - (r x F)_y, with r
// the vector from O to G turned by the trim theta and F the mooring force.
// Heights: the wind and current drag centroids of the case, the water line
// (the draft) for the wave and swell drift and drag forces.
//
// The trim itself is printed to 0.01 degree only, and it enters twice:
// through the lever of the 12,000 t of vertical tendon pull, 28 m below G,
// swung by theta (340,000 t m per radian), and through the restoring moment
// (86,000 t m per radian): half a unit of its last place, 8.7e-5 rad, would
// be 37 t m.  So theta is measured from the printed tendon tensions instead:
// a tilt lowers each fairlead by x theta (x its plan position, bow down
// positive), and a taut elastic tendon loses EA / L0 of tension per metre it
// is shortened (span = L0 + alpha (T L0 - w L0^2 / 2), so dT/dspan =
// 1 / (alpha L0)): the tensions fall along x with the slope -theta EA / L0,
// a line fitted through the twelve.
//
// Budget of the printed figures: each tension is off by 0.005 t of
// rounding, and carries the tables' resolution of the span (EA / L0 times a
// unit in the last place of the depth, 0.13 t); a 1 % allowance for the
// tendon's inclination and set-down on the fitted slope; a twentieth of a
// tonne times its height above G for each environmental force (printed to
// 0.1 t), and 0.005 t (t m) times the lever for each mooring force and
// moment: about 5 t m in all.  The surge balance ties the printed
// environmental forces to the mooring force first, and the fitted trim
// agrees with the printed one.
TEST_F(TlpExample, TheMeanStateBalancesInPitchFromThePrintedForces) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  // No auxiliary force, no current on the lines: the loads printed are all.
  ASSERT_EQ(t->AUXFRC(), 0);
  ASSERT_EQ(t->AXFC2(), 0);
  ASSERT_EQ(t->AXFC3(), 0);
  ASSERT_EQ(t->LCURML, 0);
  ASSERT_EQ(t->LSWEL2, 0);
  // The hull floats on an even keel at rest (no deck trim or heel).
  ASSERT_EQ(t->TRIMDG(), 0.0f);
  ASSERT_EQ(t->HEELDG(), 0.0f);
  // One type of tendon of one element.
  ASSERT_EQ(t->NTYP, 1);
  ASSERT_EQ(t->NELEM[0], 1);
  const std::string mean = main_file("MEANOUT.qrpt"), low = main_file("LOWOUT.qrpt");
  const std::size_t iia = mean.find("IIa."), iib = mean.find("IIb.");
  ASSERT_NE(iia, std::string::npos);
  ASSERT_NE(iib, std::string::npos);
  // Vessel-system columns (the second): forces and moments, the trim.
  const auto vessel = [&](const std::string& label, std::size_t from) {
    const std::vector<double> v = values_after(mean, label, from);
    return v.size() >= 2 ? v[1] : std::nan("");
  };
  const double fx = vessel("X Mooring Force (m.ton)", iib), fz = vessel("Z Mooring Force (m.ton)", iib);
  const double my = vessel("Y Mooring Moment (ton-m)", iib);
  const double fx0 = vessel("X Mooring Force (m.ton)", iia), fz0 = vessel("Z Mooring Force (m.ton)", iia);
  const double my0 = vessel("Y Mooring Moment (ton-m)", iia);
  const double trim = vessel("Trim Displacement  (deg)", iib) * std::numbers::pi / 180.0;
  for (double v : {fx, fz, my, fx0, fz0, my0, trim}) ASSERT_TRUE(std::isfinite(v));

  // The trim from the top tensions of the full-environment line table.
  const std::regex row(R"(^\s+(\d+)/a\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s*\r?$)");
  const std::size_t table = mean.find(">>> Estimated mean line conditions", iib);
  ASSERT_NE(table, std::string::npos);
  std::istringstream in(mean.substr(table));
  std::vector<double> xs, ys, tops;
  for (std::string line; std::getline(in, line) && static_cast<int>(tops.size()) < t->NLIN;) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    const int l = std::stoi(m[1].str());
    ASSERT_EQ(l, static_cast<int>(tops.size()) + 1);
    xs.push_back(t->RFLD[l - 1][0]);
    ys.push_back(t->RFLD[l - 1][1]);
    tops.push_back(std::stod(m[2].str()));
  }
  ASSERT_EQ(static_cast<int>(tops.size()), t->NLIN);
  const double n = static_cast<double>(tops.size());
  double xm = 0, ym = 0, tm = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    xm += xs[i] / n;
    ym += ys[i] / n;
    tm += tops[i] / n;
  }
  double sxx = 0, sxy = 0, sxt = 0, sabs = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    sxx += (xs[i] - xm) * (xs[i] - xm);
    sxy += (xs[i] - xm) * (ys[i] - ym);
    sxt += (xs[i] - xm) * (tops[i] - tm);
    sabs += std::fabs(xs[i] - xm);
  }
  ASSERT_GT(sxx, 0.0);
  ASSERT_LT(std::fabs(sxy), 1e-3 * sxx);  // the roll leaves the x slope alone
  const double axial = 1.0 / (t->ALPHA[0][0][0] * t->SLEN[0][0]);  // EA / L0
  const double theta = -sxt / sxx / axial;
  const float depth = t->DEPTH;
  const double noise = 0.005 + axial * (std::nextafter(depth, 2.0f * depth) - depth);
  const double dtheta = noise * sabs / sxx / axial + 0.01 * std::fabs(theta);
  EXPECT_NEAR(theta, trim, 0.005 * std::numbers::pi / 180.0 + dtheta);

  const double kg = t->VKG();
  const struct {
    const char* label;
    double height;  // above the keel
  } loads[] = {{"wind:", t->ZXWARM()},
               {"wave reflection:", t->DRAFT()},
               {"wave drag:", t->DRAFT()},
               {"swell reflection:", t->DRAFT()},
               {"swell drag:", t->DRAFT()},
               {"current (vessel):", t->ZXCARM()}};
  double env_x = 0.0, env_my = 0.0, env_budget = 0.0;
  for (const auto& load : loads) {
    const double f = mean_force_x(low, load.label);
    ASSERT_TRUE(std::isfinite(f)) << load.label;
    env_x += f;
    env_my += (load.height - kg) * f;
    env_budget += 0.05 * std::fabs(load.height - kg);
  }
  // Surge: the environment and the mooring balance to their rounding.
  EXPECT_NEAR(env_x + fx, 0.0, 6 * 0.05 + 0.005);

  // From O to G in the vessel system, then turned by the trim (a positive
  // turn about y); at rest the vessel is level.
  const double bx = -t->RMCTR[0], bz = kg - t->RMCTR[2];
  const double rx = bx * std::cos(theta) + bz * std::sin(theta), rz = -bx * std::sin(theta) + bz * std::cos(theta);
  const double mooring = my - (rz * fx - rx * fz);
  const double rounding = 0.005 * (1.0 + std::fabs(bz) + std::fabs(bx));  // of a moment about G
  EXPECT_NEAR(my0 - (bz * fx0 - bx * fz0), 0.0, rounding) << "the still-water lines hold a moment about G";
  const double restoring = t->DISPL() * (t->VKML() - kg);
  const double residual = mooring + env_my - restoring * theta;

  const double budget =
      dtheta * (std::fabs(bz * fz) + std::fabs(bx * fx) + restoring) + env_budget + rounding;
  EXPECT_LT(budget, 10.0);  // the printed figures can vouch for the pin
  EXPECT_NEAR(residual, 0.0, 10.0 + budget) << "mooring about G " << mooring << ", environment " << env_my
                                            << ", water plane " << -restoring * theta << ", budget " << budget;
}

// The RAO pages head each column with its own motion.
TEST_F(TlpExample, TheRaoPagesHeadEachColumnWithItsMotion) {
  const std::string r = main_file("SEMIRAO.qrpt");
  const std::string lead(34, ' '), gap(9, ' ');
  EXPECT_TRUE(has(r, "\r\n" + lead + "SURGE   " + gap + "SWAY    " + gap + "HEAVE   \r\n")) << r.substr(0, 2000);
  EXPECT_TRUE(has(r, "\r\n" + lead + "ROLL    " + gap + "PITCH   " + gap + "YAW     \r\n"));
  EXPECT_FALSE(has(r, "HEAVE            HEAVE"));
}

// Section I: the tendon tables against the closed form of a taut elastic
// vertical line with a linear tension law, T(s) = T_top - w s along the
// unstretched length Lu, strain alpha T:
//   span D = Lu + alpha (T_top Lu - w Lu^2 / 2),  T_anchor = T_top - w Lu,
// and, for a small horizontal load H, the plan separation
//   x = H Lu (ln(T_top / T_anchor) / (T_top - T_anchor) + alpha).
TEST_F(TlpExample, SectionOneHoldsTheTendonTablesOfTheCase) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string report = main_file("TLPOUT.qrpt");
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(has(report, "  *********************  I.  Line Characteristics Summary  *******************"));
  const std::vector<TableLevel> levels = section_one_levels(report);
  ASSERT_EQ(static_cast<int>(levels.size()), t->NLAYER);

  const double Lu = t->SLEN[0][0];
  const double w = t->WETWT[0][0];  // force per length: metric tons per metre
  const double alpha = t->ALPHA[0][0][0];
  const double nominal_span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
  ASSERT_GT(alpha, 0.0);
  int nominal_levels = 0, pendulum_rows = 0;
  for (const TableLevel& level : levels) {
    SCOPED_TRACE(level.head);
    EXPECT_TRUE(has(level.head, "A of  1 type(s)"));
    ASSERT_EQ(static_cast<int>(level.rows.size()), t->NUMTAB());
    const double top = ((level.span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
    if (top - w * Lu <= 0.0) continue;  // slack at zero horizontal load
    // Single precision of the span (a tenth of a millimetre) moves the
    // tension of so stiff a tendon by 1e-4 / (alpha Lu).
    const double tolerance = 1.0e-4 * top + 1.0e-4 / (alpha * Lu);
    const TableRow& vertical = level.rows.front();
    EXPECT_NEAR(vertical.top, top, tolerance);
    EXPECT_NEAR(vertical.anchor, top - w * Lu, tolerance);
    EXPECT_EQ(vertical.horizontal, 0.0);
    if (std::fabs(level.span - nominal_span) < 1.0e-3) {
      nominal_levels += 1;
      // The tendons were sized by the answer stream for 1,000 t pretension.
      EXPECT_NEAR(vertical.top, 1000.0, 0.05);
      for (const TableRow& row : level.rows) {
        if (row.separation < 1.0 || row.horizontal > 0.1 * row.anchor) continue;
        const double x = row.horizontal * Lu * (std::log(row.top / row.anchor) / (row.top - row.anchor) + alpha);
        EXPECT_NEAR(row.separation, x, 0.015 * x) << "H = " << row.horizontal;
        pendulum_rows += 1;
      }
    }
  }
  EXPECT_EQ(nominal_levels, 1);
  EXPECT_GE(pendulum_rows, 5);
}

// Sections IIa and IIb need the mean equilibrium.
class TlpEquilibrium : public TlpExample {
 protected:
  void SetUp() override {
    ASSERT_TRUE(builtin_analysis_phases().QSTAT.built());
    report_ = main_file("MEANOUT.qrpt");
    ASSERT_FALSE(report_.empty());
    iia_ = report_.find("IIa.  Quiescent Equilibrium Summary");
    iib_ = report_.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iia_, std::string::npos);
    ASSERT_NE(iib_, std::string::npos);
  }
  std::string report_;
  std::size_t iia_ = 0, iib_ = 0;
};

// Still water: the symmetric layout leaves the platform at the origin.
TEST_F(TlpEquilibrium, StillWaterEquilibriumIsAtTheOrigin) {
  const std::string iia = report_.substr(iia_, iib_ - iia_);
  const std::vector<double> force = values_after(iia, "Total Plan View Force (");
  ASSERT_FALSE(force.empty());
  EXPECT_LT(std::fabs(force[0]), 1.0);  // metric tons, against 12,000 t of pretension
  const std::vector<double> offset = values_after(iia, "Total Plan View Offset (");
  if (!offset.empty()) {
    EXPECT_LT(std::fabs(offset[0]), 0.01);
  }
  const std::vector<double> yaw = values_after(iia, "Yaw  Displacement  (deg)");
  if (!yaw.empty()) {
    EXPECT_LT(std::fabs(yaw[0]), 0.01);
  }
}

// Slow drift.  The platform swings on its tendons as a pendulum and moves its
// own mass, the displacement less the tendons' pretension, together with the
// added mass of its members; with the offset along x the surge and sway
// modes are uncoupled and their periods are 2 pi sqrt((m + a) / k).  The
// pretension is the taut-line closed form at the nominal span (section I),
// the added mass the members' coefficients times their wetted volumes, and k
// the stiffness the report prints, itself sum(T) / L of the tendons.
TEST_F(TlpEquilibrium, TheSlowDriftPeriodsAreThoseOfThePendulumOnTheHullsOwnMass) {
  ASSERT_EQ(first_missing_phase(), std::nullopt);
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string low = main_file("LOWOUT.qrpt");
  ASSERT_FALSE(low.empty());

  const double Lu = t->SLEN[0][0], w = t->WETWT[0][0], alpha = t->ALPHA[0][0][0];
  const double span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
  const double pretension = ((span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
  const double own = t->DISPL() - t->NLIN * pretension;  // metric tons
  EXPECT_NEAR(own, 23233.0, 1.0);

  // Added mass along x and y: a member's coefficient across its axis times
  // its wetted volume, the axial coefficient for the part along its axis.
  double added[2] = {0.0, 0.0};
  for (int i = 0; i < t->NCYL; ++i) {
    ASSERT_EQ(t->CYLCM[i][0], t->CYLCM[i][1]) << i + 1;
    double d[3], length = 0.0;
    for (int k = 0; k < 3; ++k) {
      d[k] = t->RCYLT[i][k] - t->RCYLB[i][k];
      length += d[k] * d[k];
    }
    length = std::sqrt(length);
    const double zb = t->RCYLB[i][2], zt = t->RCYLT[i][2];
    const double wet = zt <= t->DRAFT() ? length : (t->DRAFT() - zb) * length / (zt - zb);
    const double volume = wet * t->XAREA[i];
    for (int k = 0; k < 2; ++k) {
      const double e2 = d[k] * d[k] / (length * length);
      added[k] += volume * (t->CYLCM[i][0] * (1.0 - e2) + t->CYLCM[i][2] * e2);
    }
  }
  const double g = 9.80665;
  const char* const modes[2] = {"surge", "sway"};
  std::size_t at = 0;
  const std::string iib = report_.substr(iib_);
  const Pendulum pendulum = tendon_pendulum(iib, *t);
  ASSERT_EQ(pendulum.lines, t->NLIN);
  const double tendons = pendulum.stiffness;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(modes[k]);
    at = low.find("Undamped period", at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::vector<double> period = values_after(low, "Undamped period ............................", at);
    const std::vector<double> stiffness = values_after(low, "Average Modal Stiffness:", at);
    ASSERT_FALSE(period.empty());
    ASSERT_FALSE(stiffness.empty());
    EXPECT_NEAR(stiffness[0], tendons, 0.02 * tendons);
    const double mass = (own + added[k] * t->DWATR / 1000.0) / g;
    const double expected = 2.0 * 3.14159265358979 * std::sqrt(mass / stiffness[0]);
    EXPECT_NEAR(period[0], expected, 0.01 * expected);
  }
}

// Full environment: taut tendons act as a pendulum of stiffness sum(T) / L,
// and the platform sets down on the arc of the tendons, -x^2 / (2 L).
TEST_F(TlpEquilibrium, TheOffsetFollowsThePendulumOfTheTendons) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  const std::string iib = report_.substr(iib_);
  const std::vector<double> dx = values_after(iib, "X Displacement (");
  const std::vector<double> dz = values_after(iib, "Z Displacement (");
  const std::vector<double> fx = values_after(iib, "X Mooring Force (");
  ASSERT_FALSE(dx.empty());
  ASSERT_FALSE(dz.empty());
  ASSERT_FALSE(fx.empty());
  const double x = dx[0];
  ASSERT_GT(std::fabs(x), 0.5) << "the environment along x moves the platform";

  const Pendulum p = tendon_pendulum(iib, *t);
  ASSERT_EQ(p.lines, 12);
  EXPECT_NEAR(std::fabs(fx[0]), std::fabs(x) * p.stiffness, 0.05 * std::fabs(x) * p.stiffness);
  const double L = p.length;
  const double setdown = -x * x / (2.0 * L);
  EXPECT_NEAR(dz[0], setdown, 0.10 * std::fabs(setdown));
}

// The example in 200, 210 and 220 m of water (the answer stream with its two
// depth answers changed; the line-type page solves the tendons for the same
// pretension): a heave period of about 1.1 s, where the wave dies out over a
// 30 m column by exp(-100).  The runs end normally, with finite reports and a
// natural heave damping well below critical.
TEST(TlpShallowWater, TheExampleInShallowWaterEndsNormallyWithABoundedHeaveDamping) {
  const fs::path base = fs::temp_directory_path() / ("quelda_tlp_shallow_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const std::string answers = slurp(kExample / "answers.txt");
  for (const char* depth : {"200", "210", "220"}) {
    SCOPED_TRACE(depth);
    const fs::path dir = base / depth;
    fs::create_directories(dir);
    // The answers "450" are the water depth and the default anchor depth.
    std::istringstream in(answers);
    std::string changed, line;
    int replaced = 0;
    while (std::getline(in, line)) {
      if (line == "450") {
        line = depth;
        ++replaced;
      }
      changed += line + "\n";
    }
    ASSERT_EQ(replaced, 2);
    std::ofstream(dir / "answers.txt") << changed;
    std::ofstream(dir / "empty").close();
    ASSERT_EQ(run_program(QUELDA_EDITOR, dir, dir / "answers.txt", "editor"), 0);
    EXPECT_EQ(run_program(QUELDA_RUN, dir, dir / "empty", "run"), 0);
    const std::vector<double> site = values_after(slurp(dir / "TLPIN.qrpt"), "Site water depth:");
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site[0], std::stod(depth));
    const std::string summary = slurp(dir / "SEMISUM.qrpt");
    const std::vector<double> heave = values_after(summary, "NATURAL HEAVE DAMPING ..................");
    ASSERT_EQ(heave.size(), 1u);
    EXPECT_GE(heave[0], 0.0);
    EXPECT_LT(heave[0], 100.0);
    const std::vector<double> period = values_after(summary, "NATURAL HEAVE PERIOD ...................");
    ASSERT_EQ(period.size(), 1u);
    EXPECT_LT(period[0], 1.3);
    EXPECT_GE(expect_finite_reports(dir), 8);
  }
  fs::remove_all(base);
}

}  // namespace
