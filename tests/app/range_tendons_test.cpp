// Tendons the analysis must find holding the platform (range_table.h): a
// storm on light tendons, loads the tendons cannot hold, a tilt they hold or
// that slackens them, lines excluded as broken, an anchor past the reach of
// the table load, and a height a page hides.
#include "range_table.h"
#include "sysutl/units.h"

namespace range_table_test {

// Light tendons under a 150-knot wind and a 4-knot current, on a span of
// 15.36 m that the user set wide enough for their set-down: the Newton
// estimates on the way overshoot it by metres, but the equilibrium lies
// inside it, so the span stays as set (grown to 30.72 m, its layers lie so
// far apart that a tendon goes slack between two of them and the search
// fails).  The state is that of twelve straight taut tendons of one length,
// 420 m of vertical separation in still water: at the plan offset x the
// platform sinks by 420 - sqrt(420^2 - x^2), and the horizontal mooring
// force over the vertical one, less half the tendons' weight
// (12 x 419.921 m x 0.145 t/m), is the chord's slope.
TEST_F(RangeTable, AStormOnLightTendonsStaysOnASpanThatHoldsItsEquilibrium) {
  load(saved().at("light-pretension"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 150.0f;
  tpcm().LCURNT = 1;
  tpcm().CURSPD = 4.0f;
  tpcm().ZSPAN = 15.36f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_light_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_EQ(qtest::slurp(dir / "Diagnostics.qrpt").find("Notice: A fairlead left"), std::string::npos);
  expect_straight_taut_tendons(dir, 419.921, 40.0);
  fs::remove_all(dir);
}

// The finding of the transcript SAID that opens with HEAD, its lines joined
// as one text (the continuation lines' indent taken for one blank), and
// whether each of its lines keeps within 80 columns.
struct Finding {
  std::string text;
  bool within_80 = true;
};
Finding finding_of(const std::string& said, const std::string& head) {
  Finding f;
  std::size_t at = said.find(head);
  if (at == std::string::npos) return f;
  for (bool first = true;; first = false) {
    const std::size_t end = said.find("\r\n", at);
    const std::string line = said.substr(at, end - at);
    if (!first && line.rfind("     ", 0) != 0) break;
    f.within_80 = f.within_80 && line.size() <= 80;
    f.text += first ? line : " " + line.substr(5);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return f;
}

// Loads the bundled platform's tendons cannot hold: the run stops with the
// finding that names the load items by page and item and gives their mean
// forces, against what its twelve tendons give at the last row of their
// tables, which reach it for the 150 t typed on page 2 (item 3).  The
// finding keeps within 80 columns.  The current's force is checked against
// the drag of its effective area at the current's dynamic pressure (sea
// water of 1,025 kg per cubic metre).
TEST_F(RangeTable, LoadsTheTendonsCannotHoldStopWithAFindingThatNamesThem) {
  const std::string kHead = " ++> Fatal Warning: The tendons cannot hold the mean environmental loads:";
  struct Case {
    const char* why;
    void (*set)(TPCM&);
    const char* names;
    const char* held_by = " from 12 lines each at the last row of its tables, ";
    // User tables beside the case (name, text), and a further part the
    // finding holds.
    std::vector<std::pair<std::string, std::string>> tables = {};
    const char* also = nullptr;
    // Loads beyond what tables to the largest load page 2 admits (1e5 t)
    // could give: longer tables would not help.
    bool beyond_any_table = false;
  };
  // clang-format off
  const Case cases[] = {
      // The sea of a user table is named by its file, not by the height it
      // does not use: a peak of 1E5 m2 s/rad, a significant height of some
      // 190 m, within the table's bound.
      {"a sea of WAVSPEC.txt peaking at 1E5 m2 s/rad",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.WAVTYP = 7;
       },
       " about the vertical: the sea of WAVSPEC.txt, page 18; Swell significant height, page 19 item 6; wave "
       "reflection and absorption factors, page 13 items 23-25 and 31-33 (shown by items 20 and 30); wave force "
       "model, page 10 item 22.",
       " from 12 lines each at the last row of its tables, ", {{"WAVSPEC.txt", "3\n0.1 0\n0.6 1E5\n3.0 0\n"}},
       nullptr, true},
      // Each load names the user tables it takes its coefficients or its
      // profile from.
      {"a sea of WAVSPEC.txt with the drift coefficients of DRFTCOFS.txt",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.WAVTYP = 7;
         t.LWVCOF() = 0x111;
       },
       " about the vertical: the sea of WAVSPEC.txt, page 18; Swell significant height, page 19 item 6; wave "
       "reflection and absorption factors, page 13 items 23-25 and 31-33 (shown by items 20 and 30); wave force "
       "model, page 10 item 22 (DRFTCOFS.txt).",
       " from 12 lines each at the last row of its tables, ",
       {{"WAVSPEC.txt", "3\n0.1 0\n0.6 1E5\n3.0 0\n"},
        {"DRFTCOFS.txt", "2 2\n0\n0.0 1 0 0\n3.0 1 0 0\n360\n0.0 1 0 0\n3.0 1 0 0\n"}},
       nullptr, true},
      // Some 55,000 t: a coefficient of 10 on the head-on area of the case
      // above.
      {"a 2-knot current of CRNTPROF.txt and CRNTCOFS.txt, Cx 10 on 1e5 square metres, a wind of WINDCOFS.txt",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 2.0f;
         t.XCURAR() = 1.0e5f;
         t.LCSTCR = 3;
         t.LCBARG() = 0x222;
         t.LWBARG() = 0x222;
       },
       " current load, ",
       " from 12 lines each at the last row of its tables, ",
       {{"CRNTPROF.txt", "2\n10 2 180\n400 2 180\n"},
        {"CRNTCOFS.txt", "2\n0 10 1 0\n360 10 1 0\n"},
        {"WINDCOFS.txt", "2\n0 1 1 0\n360 1 1 0\n"}},
       " about the vertical: Wind speed, page 14 item 1; drag areas and enhancement factor, page 13 items 2, 5 and "
       "8; wind force model, page 10 item 2 (WINDCOFS.txt). current load, "},
      // Some 5,500 t on twelve tendons of 1,000 t: 25 degrees off the
      // vertical, 180 m off station.
      {"a 2-knot current on a head-on area of 1e5 square metres, some 5,500 t",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 2.0f;
         t.XCURAR() = 1.0e5f;
       },
       " current load, "},
      {"an auxiliary force of 10,000 t",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0e4f;
         t.YVFRC() = 0.0f;
       },
       " auxiliary load, 1e+04 t across and 0 t m about the vertical: Mean forces and moment, page 11 items 4-6."},
      // The excluded lines hold nothing: the nine left are counted.
      {"an auxiliary force of 10,000 t on the tendons left by a column's three excluded",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0e4f;
         t.YVFRC() = 0.0f;
         t.IDEXCLUDE1 = 0x7;
         t.NEXCLUDE = 3;
       },
       " auxiliary load, 1e+04 t across and 0 t m about the vertical: Mean forces and moment, page 11 items 4-6.",
       " from 9 lines each at the last row of its tables, "},
      {"an auxiliary yaw moment of 1e7 t m, a hundred times what the tendons give on their 40 m radius",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.VESMOM() = 1.0e7f;
       },
       " t m about the vertical: Mean forces and moment, page 11 items 4-6."},
  };
  // clang-format on
  const fs::path base = fs::temp_directory_path() / ("quelda_range_loads_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    c.set(tpcm());
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    fs::create_directories(dir);
    for (const auto& [name, text] : c.tables) std::ofstream(dir / name, std::ios::binary) << text;
    EXPECT_EQ(run_case_in(dir, tpcm()), 1);
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    const Finding f = finding_of(said, kHead);
    ASSERT_FALSE(f.text.empty()) << said;
    EXPECT_TRUE(f.within_80) << f.text;
    EXPECT_NE(f.text.find(c.held_by), std::string::npos) << f.text;
    // The page's item as typed, not the tables' last row.
    EXPECT_NE(f.text.find(" Largest horizontal load of line tables, page 2 item 3: 150.00 t."), std::string::npos)
        << f.text;
    // No record words: the items are named by page and item.
    for (const char* word : {"TLOAD", "WNDSPD", "CURSPD", "XCURAR", "SWHT", "SWELHT", "WVFCX", "XVFRC", "VESMOM"})
      EXPECT_EQ(f.text.find(word), std::string::npos) << word << ": " << f.text;
    // What would help: less load, or tables to a larger load where the
    // largest page 2 admits reaches far enough (their rows scale with it:
    // 1e5 / 150 times the twelve lines' hold); never stronger tendons, which
    // the tables' reach does not depend on.
    const std::string less_only =
        " The loads must be less: tables to the largest load page 2 item 3 admits, 100000.00 t, would give no more "
        "than ";
    if (c.beyond_any_table) {
      const std::size_t rest = f.text.find(less_only);
      ASSERT_NE(rest, std::string::npos) << f.text;
      const std::size_t against = f.text.find(" about the vertical, against ");
      ASSERT_NE(against, std::string::npos) << f.text;
      const double hold = std::strtod(f.text.c_str() + against + 29, nullptr);
      EXPECT_NEAR(std::strtod(f.text.c_str() + rest + less_only.size(), nullptr), hold * 1.0e5 / 150.0,
                  1e-3 * hold * 1.0e5 / 150.0)
          << f.text;
      EXPECT_EQ(f.text.find("tables longer"), std::string::npos) << f.text;
    } else {
      EXPECT_NE(f.text.find(" The loads must be less, or the line tables longer: raise their Largest horizontal "
                            "load, page 2 item 3."),
                std::string::npos)
          << f.text;
    }
    EXPECT_EQ(f.text.find("stronger"), std::string::npos) << f.text;
    const std::size_t at = f.text.find(c.names);
    ASSERT_NE(at, std::string::npos) << f.text;
    if (c.also) {
      EXPECT_NE(f.text.find(c.also), std::string::npos) << f.text;
    }
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    if (std::string(c.why).starts_with("a 2-knot current")) {
      const double v = 2.0 * 1852.0 / 3600.0;  // m/s
      const double cx = std::string(c.why).find("Cx 10") != std::string::npos ? 10.0 : 1.0;
      const double drag = 0.5 * 1025.0 * v * v * cx * 1.0e5 / 9806.65;  // tonnes
      const double printed = std::strtod(f.text.c_str() + at + std::string(c.names).size(), nullptr);
      EXPECT_NEAR(printed, drag, 0.05 * drag) << f.text;
    }
  }
  fs::remove_all(base);
}

// The top tensions of the still-water line conditions of MEANOUT.qrpt, by
// line, and the first (global) value of the mean-offset row that starts with
// `row` ("Trim Displacement", "Heel Displacement").
std::map<int, double> still_water_tensions(const std::string& meanout) {
  std::map<int, double> top;
  const std::size_t from = meanout.find(">>> User-specified still-water line conditions");
  const std::size_t to = meanout.find("IIb.", from);
  if (from == std::string::npos) return top;
  std::istringstream in(meanout.substr(from, to == std::string::npos ? std::string::npos : to - from));
  std::string line;
  while (std::getline(in, line)) {
    int number = 0;
    char type = 0;
    double tension = 0.0;
    if (std::sscanf(line.c_str(), " %d/%c %lf", &number, &type, &tension) == 3) top[number] = tension;
  }
  return top;
}
double mean_offset(const std::string& meanout, const std::string& row) {
  const std::size_t at = meanout.find(row + "  (deg)");
  if (at == std::string::npos) return NAN;
  return std::strtod(meanout.c_str() + at + row.size() + 8, nullptr);
}

// A static trim or heel of the bundled platform (twelve tendons of 1,000 t
// pretension, 420 m long, fairleads 25.7-30.6 m out along x and y).  Its
// tendons hold it level: a tilt t (bow down) lowers a fairlead at x by
// x sin t, a heel h (starboard down) raises one at y by y sin h, and the
// tendon, a straight elastic bar of compliance alpha per tonne over its
// length L, loses x sin t / (alpha L) of its tension.  At 0.25 degrees the
// still-water tensions are the level platform's so changed, 430-1,570 t; the mean equilibrium turns
// the platform back to level (the tendons' tilt stiffness, some 4e7 t m/rad,
// is a hundred times the hull's), so the mean trim or heel of the full
// environment differs from the level platform's by minus the tilt.  At one
// degree the lowered fairleads drop 0.45-0.53 m, more than twice their
// tendons' 0.24 m stretch at pretension: those tendons are slack, and the run
// stops on the finding that names the trim and heel, without a question.
TEST_F(RangeTable, ATiltTheTendonsHoldRunsAndOneThatSlackensThemIsNamed) {
  struct Case {
    const char* why;
    float trim, heel;
    int status;
  };
  const Case cases[] = {
      {"level", 0.0f, 0.0f, 0},
      {"bow up a quarter of a degree", -0.25f, 0.0f, 0},
      {"heeled to starboard a quarter of a degree", 0.0f, 0.25f, 0},
      {"bow up a degree: six tendons slack", -1.0f, 0.0f, 1},
      {"heeled to port a degree: six tendons slack", 0.0f, -1.0f, 1},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_tilt_" + std::to_string(::getpid()));
  std::map<int, double> level;  // the level platform's still-water tensions
  double level_trim = NAN, level_heel = NAN;
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    TPCM& t = tpcm();
    t.TRIMDG() = c.trim;
    t.HEELDG() = c.heel;
    ASSERT_EQ(fatals_now(), 0) << screen();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NTYP, 1);
    ASSERT_EQ(t.NELEM[0], 1);  // one subline of linear compliance
    ASSERT_EQ(t.ALPHA[0][0][1], 0.0f);
    const fs::path dir = base / std::to_string(k++);
    ASSERT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    if (c.status != 0) {
      EXPECT_NE(said.find(" ++> FATAL error: Trim angle (TRIMDG) and heel angle (HEELDG) on page 8 are"),
                std::string::npos)
          << said;
      // The first line whose fairlead the tilt lowers (bow down lowers x > 0,
      // starboard down lowers y < 0).
      int first_lowered = 0;
      for (int l = t.NLIN; l >= 1; --l)
        if (t.RFLD[l - 1][0] * c.trim - t.RFLD[l - 1][1] * c.heel > 0.0f) first_lowered = l;
      EXPECT_NE(said.find(" deg; at them 6 tendons, line " + std::to_string(first_lowered) +
                          " the first, are slack:\r\n     they reach their anchors without tension.\r\n"),
                std::string::npos)
          << said;
      EXPECT_NE(qtest::slurp(dir / "err").find("(TRIMDG)"), std::string::npos);
      continue;
    }
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    const std::map<int, double> top = still_water_tensions(meanout);
    ASSERT_EQ(top.size(), 12u) << meanout;
    const double st = std::sin(c.trim * M_PI / 180.0), sh = std::sin(c.heel * M_PI / 180.0);
    for (const auto& [line, tension] : top) {
      SCOPED_TRACE(line);
      const float* r = t.RFLD[line - 1];
      // A taut tendon of one linear subline stretches by alpha L times its
      // mean tension, its top tension less half its weight: raising its
      // fairlead by `lift` adds lift / (alpha L) to the tension all along it.
      const double lift = -r[0] * st + r[1] * sh;
      const double gain = lift / (t.ALPHA[0][0][0] * t.SLEN[0][0]);
      if (level.empty()) {
        EXPECT_NEAR(tension, 1000.0, 0.5);  // the level platform's pretension
        continue;
      }
      // A tendon's tension reads its fairlead's height above the anchor, 420 m
      // held in single precision (3e-5 m, 0.13 t): the tilted platform's
      // tensions sit within a few such steps of the closed form.
      EXPECT_NEAR(tension - level.at(line), gain, 0.005 * std::fabs(gain) + 0.5);
    }
    const double trim = mean_offset(meanout, "Trim Displacement"), heel = mean_offset(meanout, "Heel Displacement");
    if (c.trim == 0.0f && c.heel == 0.0f) {
      level = top;
      level_trim = trim;
      level_heel = heel;
    } else {
      EXPECT_NEAR(trim - level_trim, -c.trim, 0.011) << meanout;
      EXPECT_NEAR(heel - level_heel, -c.heel, 0.011) << meanout;
    }
  }
  fs::remove_all(base);
}


// Lines the tilt cannot leave slack: a catenary of chain to an anchor 1,000 m
// out starts under horizontal load (45 t: a 1,200 m line of 0.145 t/m over
// 420 m of height hangs 650 m of it with 550 m on the sea floor at that
// load) whatever the trim and heel, and runs to the end; an excluded (broken)
// tendon carries nothing, and the finding names only the slack tendons left.
TEST_F(RangeTable, ATiltJudgesTheLinesAtTheirStartAndLeavesOutExcludedOnes) {
  struct Case {
    const char* why;
    float trim, heel;
    bool catenary, exclude_first_lowered;
    int status;
  };
  const Case cases[] = {
      {"catenaries, level", 0.0f, 0.0f, true, false, 0},
      {"catenaries, heeled half a degree", 0.0f, 0.5f, true, false, 0},
      {"catenaries, trimmed bow up 10 degrees", -10.0f, 0.0f, true, false, 0},
      {"tendons, bow up a degree, the first lowered one excluded", -1.0f, 0.0f, false, true, 1},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_start_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NTYP, 1);
    t.TRIMDG() = c.trim;
    t.HEELDG() = c.heel;
    if (c.catenary) app_test::catenaries_anchored_at(t, 1000.0f);
    // The lines the tilt lowers (bow down lowers x > 0, starboard down y < 0).
    std::vector<int> lowered;
    for (int l = 1; l <= t.NLIN; ++l)
      if (t.RFLD[l - 1][0] * c.trim - t.RFLD[l - 1][1] * c.heel > 0.0f) lowered.push_back(l);
    if (c.exclude_first_lowered) {
      ASSERT_EQ(lowered.size(), 6u);
      t.IDEXCLUDE1 |= 1 << (lowered[0] - 1);
      t.NEXCLUDE = 1;
    }
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    if (c.status == 0) {
      EXPECT_EQ(said.find("(HEELDG)"), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find(" deg; at them 5 tendons, line " + std::to_string(lowered[1]) + " the first, are slack:"),
                std::string::npos)
          << said;
    }
  }
  fs::remove_all(base);
}


// Lines excluded from the analysis as broken (page 3 item 10) on the bundled
// platform: twelve vertical tendons of 1,000 t, three at each column, on a
// plan radius of 40 m at 40, 45, 50 degrees and the same about the other
// columns (lines 4-6 at x < 0, y > 0; 7-9 at x < 0, y < 0; 10-12 at x > 0,
// y < 0).  A set that leaves tendons around the centre of gravity runs to the
// end, and the quiescent surge stiffness is that of the tendons left: a
// vertical tendon of immersed weight w hanging its height h from a top
// tension T (anchor T - w h) is a taut string whose lateral stiffness is
// w / ln(T / (T - w h)) (about T / h).  A set that leaves no line, a single
// tendon, one half of the platform or two tendons far off to one side cannot
// hold it: the tendons' pull acts away from the centre of gravity, and the
// hull must carry the moment by tilting; the search finds no position, and
// the run stops on a finding that names the tendons left and the least
// distance of their pull from the centre of gravity, without a question.
// Tendons a little to one side stand tilted: two tendons 8 m off, where the
// small-angle estimate atan(P d / (D (KM - KG) + P KG)) says 6 degrees, are
// solved.  Catenaries to distant anchors (the tilt's above) left pulling
// within one half-turn of directions let the platform drift until they go
// slack: the same kind of finding.  Tendons whose anchors lie a few metres
// off their fairleads, all the same way (departure angles all 0), stand over
// them: with one excluded the run ends.  With nothing left or every fairlead
// on the vertical axis through the centre of gravity (no stiffness in yaw)
// the run stops before the search, unless the dynamic heading control holds
// the heading.
TEST_F(RangeTable, ExcludedLinesMustLeaveTendonsThatHoldThePlatform) {
  struct Case {
    const char* why;
    float trim;
    std::vector<int> excluded;
    bool on_the_axis;  // every fairlead moved onto the vertical axis through G
    int status;
    const char* finding;  // the start of the finding (lines joined), or none
    double distance;      // the least distance of the tendons' pull from G, m (0: not checked)
    bool catenary = false;  // chain catenaries to anchors 1,000 m out along the departure angles
    float turn7 = 0.0f;     // tendon 7's fairlead turned this far (deg) counter-clockwise on its radius
    bool offset = false;    // every anchor 6 m off its fairlead, departure angles all 0
    bool heading = false;   // dynamic heading control on, a torsional spring of 5,000 t m/rad
  };
  // clang-format off
  const Case cases[] = {
      {"one tendon excluded", 0.0f, {1}, false, 0, nullptr, 0},
      {"two of a column's three", 0.0f, {4, 5}, false, 0, nullptr, 0},
      {"a column's three", 0.0f, {1, 2, 3}, false, 0, nullptr, 0},
      {"two opposite columns", 0.0f, {4, 5, 6, 10, 11, 12}, false, 0, nullptr, 0},
      {"two tendons left on a diagonal", 0.0f, {1, 3, 4, 5, 6, 7, 9, 10, 11, 12}, false, 0, nullptr, 0},
      {"tendons 1 and 9 left, 3.5 m off G", 0.0f, {2, 3, 4, 5, 6, 7, 8, 10, 11, 12}, false, 0, nullptr, 0},
      {"every line", 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 item 10 is 12;\n"
       "     it must be fewer than the 12 lines of the mooring (with every line excluded nothing\n"
       "     holds the vessel).",
       0},
      {"every line, bow up a degree", -1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 item 10 is 12;", 0},
      {"all but tendon 1", 0.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The tendon left in the mooring, line 1 (the others excluded on\n"
       "     page 3 item 10), stands to one side of the centre of gravity: its pull acts\n"
       "     at least 40.00 m from it in plan, and the equilibrium search finds no\n"
       "     position at which they hold the platform.",
       40.0},
      {"all but tendon 5", 0.0f, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The tendon left in the mooring, line 5 (the others",
       40.0},
      {"the x > 0 half", 0.0f, {1, 2, 3, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 4, 5, 6, 7, 8 and\n"
       "     9 (the others excluded on page 3 item 10), stand to one side of the centre\n"
       "     of gravity: their pull acts at least",
       25.712},
      {"the y < 0 half", 0.0f, {7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 1, 2, 3, 4, 5 and\n"
       "     6 (the others",
       25.712},
      {"tendons 3 and 4 left",
       0.0f,
       {1, 2, 5, 6, 7, 8, 9, 10, 11, 12},
       false,
       1,
       " ++> FATAL error: The 2 tendons left in the mooring, lines 3 and 4 (the others",
       30.642},
      {"bow up a degree, the six lowered tendons excluded",
       -1.0f,
       {4, 5, 6, 7, 8, 9},
       false,
       1,
       " ++> FATAL error: The 6 tendons left in the mooring, lines 1, 2, 3, 10, 11 and\n"
       "     12 (the others",
       0},
      {"bow up a degree, all but tendon 1",
       -1.0f,
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       false,
       1,
       " ++> FATAL error: The tendon left in the mooring, line 1 (the others",
       0},
      {"catenaries, a column's three", 0.0f, {1, 2, 3}, false, 0, nullptr, 0, true},
      {"catenaries, the x > 0 half", 0.0f, {1, 2, 3, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 lines left in the mooring, lines 4, 5, 6, 7, 8 and\n"
       "     9 (the others excluded on page 3 item 10), pull towards one side only:\n"
       "     their departure angles run from 130.0 to 230.0 deg, nothing pulls back the\n"
       "     other way, and the equilibrium search finds no position at which they hold\n"
       "     the platform.",
       0, true},
      {"catenaries, the y < 0 half", 0.0f, {7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 6 lines left in the mooring, lines 1, 2, 3, 4, 5 and\n"
       "     6 (the others excluded on page 3 item 10), pull towards one side only:\n"
       "     their departure angles run from 40.0 to 140.0 deg",
       0, true},
      {"catenaries, all but line 1", 0.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The line left in the mooring, line 1 (the others excluded on\n"
       "     page 3 item 10), pulls towards one side only: its departure angle is\n"
       "     40.0 deg",
       0, true},
      {"tendons 1 and 7 left, 7 turned 22 deg: 8 m off G", 0.0f, {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}, false, 0,
       nullptr, 0, false, 22.0f},
      {"tendons 1 and 7 left, 7 turned 30 deg: 10 m off G", 0.0f, {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}, false, 1,
       " ++> FATAL error: The 2 tendons left in the mooring, lines 1 and 7 (the others\n"
       "     excluded on page 3 item 10), stand to one side of the centre of gravity:\n"
       "     their pull acts at least",
       10.353, false, 30.0f},
      {"offset tendons, one excluded", 0.0f, {1}, false, 0, nullptr, 0, false, 0.0f, true},
      {"every fairlead on the axis", 0.0f, {}, true, 1,
       " ++> Fatal Warning: Plan distance of the farthest fairlead from the centre of\n"
       "     gravity (RFLD) on page 3 item 3 is 0 m; it must be above 0.072 m: with every fairlead\n"
       "     on the vertical axis through the centre of gravity the mooring gives no\n"
       "     stiffness in yaw.",
       0},
      {"every fairlead on the axis, heading control on", 0.0f, {}, true, 0, nullptr, 0, false, 0.0f, false, true},
      {"every fairlead on the axis, two lines excluded, heading control on", 0.0f, {1, 2}, true, 0, nullptr, 0,
       false, 0.0f, false, true},
      {"every fairlead on the axis, two lines excluded", 0.0f, {1, 2}, true, 1,
       " ++> Fatal Warning: Excluded (broken) lines (NEXCLUDE) on page 3 item 10 is 2;\n"
       "     it must be a set that leaves a line whose fairlead (page 3 item 3) lies off the\n"
       "     vertical axis through the centre of gravity: with every line left on it the\n"
       "     mooring gives no stiffness in yaw.",
       0},
  };
  // clang-format on
  const fs::path base = fs::temp_directory_path() / ("quelda_range_excluded_" + std::to_string(::getpid()));
  int k = 0;
  // One case; an assertion ends only its own case.
  auto check = [&](const Case& c) {
    load(saved().at("example"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.NUNTS, 1);
    ASSERT_EQ(t.NLIN, 12);
    ASSERT_EQ(t.NTYP, 1);
    t.TRIMDG() = c.trim;
    if (c.catenary) app_test::catenaries_anchored_at(t, 1000.0f);  // as the tilt's catenaries above
    if (c.turn7 != 0.0f) {
      const double a = (220.0 + c.turn7) * M_PI / 180.0;
      t.RFLD[6][0] = static_cast<float>(40.0 * std::cos(a));
      t.RFLD[6][1] = static_cast<float>(40.0 * std::sin(a));
    }
    if (c.offset) {
      t.LODTYP = 1;  // the separation from the anchor
      for (int i = 0; i < t.NLIN; ++i) {
        t.HTENS[i] = 6.0f;
        t.ANGDEP[i] = 0.0f;
      }
    }
    if (c.heading) {
      t.DPAFLG() = 1;
      t.DPASPR() = 5000.0f;
    }
    for (int l : c.excluded) t.IDEXCLUDE1 |= 1 << (l - 1);
    t.NEXCLUDE = static_cast<int>(c.excluded.size());
    if (c.on_the_axis) {
      for (int l = 1; l <= t.NLIN; ++l) {
        t.RFLD[l - 1][0] = t.RFLD[l - 1][1] = 0.0f;
        t.RFLD[l - 1][2] = 0.001f;  // a fairlead at the origin is one not given
      }
    }
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, t),
              c.status)
        << qtest::slurp(dir / "Diagnostics.qrpt");
    const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(said.find("to Continue"), std::string::npos) << said;  // no question
    EXPECT_EQ(said.find("Null Determinant"), std::string::npos) << said;
    if (c.status != 0) {
      // The finding as one text: its lines joined.
      const std::string text = qio::unwrapped(said);
      const std::size_t at = text.find(qio::unwrapped(c.finding));
      ASSERT_NE(at, std::string::npos) << said;
      // No equilibrium reported.
      EXPECT_EQ(qtest::slurp(dir / "MEANOUT.qrpt").find("Full-Environment"), std::string::npos);
      if (c.distance > 0.0) {
        const std::size_t least = text.find("acts at least", at);
        ASSERT_NE(least, std::string::npos) << said;
        const double d = std::strtod(text.c_str() + least + 13, nullptr);
        EXPECT_NEAR(d, c.distance, 0.01) << said;
      }
      return;
    }
    EXPECT_TRUE(fs::exists(dir / "MEANOUT.qrpt"));
    if (c.heading) {
      // Lines through the centre of gravity give nothing in yaw; the heading
      // control's spring gives it all, 5,000 t m/rad = 87.27 t m/deg.
      const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
      const std::size_t full = meanout.find("Full-Environment");
      ASSERT_NE(full, std::string::npos) << meanout;
      const std::size_t mooring = meanout.find("Mz (ton-m/deg; Mooring)", full);
      const std::size_t control = meanout.find("Mz (ton-m/deg; Environment)", full);
      ASSERT_NE(mooring, std::string::npos) << meanout;
      ASSERT_NE(control, std::string::npos) << meanout;
      EXPECT_NEAR(std::strtod(meanout.c_str() + mooring + 23, nullptr), 0.0, 0.005) << meanout;
      EXPECT_NEAR(std::strtod(meanout.c_str() + control + 27, nullptr), 5000.0 * M_PI / 180.0, 0.01) << meanout;
      return;
    }
    if (c.catenary || c.turn7 != 0.0f || c.offset) return;
    // The quiescent surge stiffness against the taut strings of the tendons
    // left, each at its still-water tension.
    const std::string meanout = qtest::slurp(dir / "MEANOUT.qrpt");
    const std::size_t slope_at = meanout.find("X  (m.ton/m.; Mooring)");
    ASSERT_NE(slope_at, std::string::npos) << meanout;
    const double slope = std::strtod(meanout.c_str() + slope_at + 22, nullptr);
    const double w = t.WETWT[0][0], h = t.ANCHT0 - t.DRAFT() + t.RFLD[0][2];
    ASSERT_NEAR(h, 420.0, 0.01);
    double strings = 0.0;
    int taut = 0;
    for (const auto& [line, top] : still_water_tensions(meanout)) {
      const bool out = std::find(c.excluded.begin(), c.excluded.end(), line) != c.excluded.end();
      EXPECT_EQ(top == 0.0, out) << line;
      if (out) continue;
      strings += w / std::log(top / (top - w * h));
      ++taut;
    }
    EXPECT_EQ(taut, 12 - static_cast<int>(c.excluded.size()));
    EXPECT_NEAR(slope, strings, 0.004 * strings + 0.01) << meanout;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    check(c);
  }
  fs::remove_all(base);
}

// A compliant line (1,000 m, strain 1e-4 a tonne, 0.145 t/m) to anchors
// 1,020 m out spans at most 1,000 (1 + 1e-4 x 150) = 1,015 m under the
// case's table load of 150 t, but it is no case that cannot be set up: the
// run grows its tables (to some 1,200 t) and ends normally, its still-water
// line the elastic catenary that spans the anchor distance.  Only a distance
// no load page 2 admits could span is refused before the run.
TEST_F(RangeTable, AnAnchorPastTheReachOfTheCasesTableLoadRunsOnGrownTables) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  ASSERT_EQ(t.NTYP, 1);
  ASSERT_EQ(t.NELEM[0], 1);
  ASSERT_FLOAT_EQ(t.TLOAD(), 150.0f);
  t.LODTYP = 1;
  t.SLEN[0][0] = 1000.0f;
  t.ALPHA[0][0][0] = 1.0e-4f;
  t.TBRK[0][0] = 1.0e4f;
  for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 1020.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_compliant_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find("The line tables of this analysis run to a largest horizontal load of"), std::string::npos)
      << mean;
  // Line 1 of the still-water profile against the closed-form catenary of
  // its horizontal tension and anchor tangent: it spans the anchor distance
  // and the depth it descends (a tonne of tension moves the span by some
  // 0.1 m).
  const std::size_t at = mean.find("\n   1/a ");
  ASSERT_NE(at, std::string::npos) << mean;
  double top = 0, anchor = 0, h = 0, x = 0;
  ASSERT_EQ(std::sscanf(mean.c_str() + at + 9, "%lf %lf %lf %lf", &top, &anchor, &h, &x), 4) << mean;
  EXPECT_NEAR(x, 1020.0, 0.01);
  EXPECT_GT(h, 200.0);  // 1,000 (1 + 1e-4 H) >= 1,020
  const std::vector<truth::Segment> line{{1000.0, 0.145, 1.0e4}};
  const truth::Profile p = truth::from_bottom(line, h, 0.0, std::sqrt(anchor * anchor - h * h) / h);
  EXPECT_NEAR(p.span, 1020.0, 0.5);
  EXPECT_NEAR(p.height, 420.0, 0.5);  // the example's fairleads 420 m above the anchors
  fs::remove_all(dir);
}

// A sea of the legacy custom spectrum hides its height on page 18: the
// densities give it (4 sqrt(m0), here some 0.83 m, below the example's 2 m
// swell, which dominates).  Whatever the hidden item holds, 0 as the checks
// now admit or the example's 8, the analysis is the same: the sea's
// slow-drift forces are taken, the dominant system is the swell, the support
// files give the sea the height of its densities (and so does the wave
// environment's id in their heads), and every file the run leaves agrees,
// clock lines aside.
TEST_F(RangeTable, TheHeightAPageHidesChangesNoReport) {
  const fs::path base = fs::temp_directory_path() / ("quelda_range_hidden_height_" + std::to_string(::getpid()));
  qtest::FileSet first;
  for (const float hidden : {0.0f, 8.0f}) {
    SCOPED_TRACE(hidden);
    load(saved().at("support-files"));
    TPCM& t = tpcm();
    ASSERT_EQ(t.LRANDM, 1);
    ASSERT_EQ(t.LSWELL, 1);
    t.WAVTYP = 8;
    for (int i = 0; i < t.NWP; ++i) {
      const double x = (static_cast<double>(t.T[i]) - 14.0) / 1.5;
      t.USRPSD[i] = static_cast<float>(0.5 * std::exp(-x * x));
    }
    t.SWHT[0] = hidden;
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(static_cast<int>(hidden));
    ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
    const qtest::FileSet files = run_files(dir);
    ASSERT_GE(files.size(), 35u);
    ASSERT_TRUE(files.count("td_aux/TD_Environment.kvsm"));
    const std::string& environment = files.at("td_aux/TD_Environment.kvsm");
    EXPECT_NE(environment.find("      Waves  8        0.0000000000"), std::string::npos) << environment;
    EXPECT_NE(environment.find("        0.83"), std::string::npos) << environment;
    if (first.empty()) {
      first = files;
      continue;
    }
    EXPECT_TRUE(qtest::same_files(files, first));
  }
  fs::remove_all(base);
}

}  // namespace range_table_test
