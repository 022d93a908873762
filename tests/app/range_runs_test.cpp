// Cases the range checks admit, analysed to the end (range_table.h): values
// real structures and seas have, a mean profile distance next to none, and
// winds and chains that grow the line tables, with the files such a run
// leaves and the laws and tensions that stop the growth.
#include "range_table.h"

namespace range_table_test {

// Values real structures and seas have: the analysis runs them to its end.
TEST_F(RangeTable, ValuesRealStructuresAndSeasHaveRunToTheEnd) {
  struct Case {
    const char* why;
    void (*set)(TPCM&);
  };
  const Case cases[] = {
      {"a spreading index of 60, a narrow swell's",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.LSPRED = 1;
         t.COSEXP = 60.0f;
       }},
      // The bundled platform's tendons hold a Category-5 hurricane's
      // sustained wind, the strongest gust measured and the core of the Gulf
      // Stream; a 16-knot tidal race pulls it under.  Winds of 200 knots
      // and more pull it some 46 m off and 2.5 m down, well below the first
      // span of its line tables, which must grow to hold the set-down.
      {"a Category-5 hurricane's sustained wind, 150 knots",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 150.0f;
       }},
      {"a 200-knot wind, some 1,500 t",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 200.0f;
       }},
      {"the strongest wind the check admits, 230 knots, some 1,950 t",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 230.0f;
       }},
      {"the core of the Gulf Stream, 5 knots", [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 5.0f;
       }},
      {"a significant height of 1 cm", [](TPCM& t) { t.SWHT[0] = 0.01f; }},
      {"a wind sea peaking at 3 s", [](TPCM& t) { t.SIGPD[0] = 3.0f; }},
      {"a tiny wind speed runs as no wind", [](TPCM& t) { t.WNDSPD = 1.0e-30f; }},
      {"a storm of 1,000 hours", [](TPCM& t) { t.DURATN = 1000.0f; }},
      {"a constant wind gust density of 1,000 square metres per second", [](TPCM& t) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = 1000.0f;
       }},
      {"a tiny current speed runs as no current", [](TPCM& t) { t.CURSPD = 1.0e-30f; }},
      // 149 tendons sharing the example's loads start their tables at 8 kg.
      {"line tables starting at 8 kg", [](TPCM& t) { t.HMIN() = 0.008f; }},
      // The edges of three bounds: past the first and the last the analysis
      // stops; past the DP spring's the yaw pull's turn nears what the mooring
      // evaluation resolves.
      {"line tables starting just below their largest load",
       [](TPCM& t) { t.HMIN() = std::nextafter(t.TLOAD(), 0.0f); }},
      {"the stiffest DP spring admitted, 7.76e6 t m/rad (a 5 s yaw period), towards the platform's own heading",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPANG() = 0.0f;
         t.DPASPR() = 7.76e6f;
       }},
      {"tendons of -1e-4 t/m, the lightest buoyant line admitted", [](TPCM& t) { t.WETWT[0][0] = -1.0e-4f; }},
      {"every tendon's anchor 1 cm off its fairlead's vertical", [](TPCM& t) {
         t.LODTYP = 1;
         for (float& h : t.HTENS) h = 0.01f;
       }},
      {"every tendon at a fairlead horizontal force of 1 kg", [](TPCM& t) {
         t.LODTYP = 3;
         for (float& h : t.HTENS) h = 0.001f;
       }},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_range_run_" + std::to_string(::getpid()));
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    c.set(tpcm());
    ASSERT_EQ(fatals_now(), 0) << screen();
    const fs::path dir = base / std::to_string(k++);
    EXPECT_EQ(run_case_in(dir, tpcm()), 0)
        << qtest::slurp(dir / "Diagnostics.qrpt");
  }
  fs::remove_all(base);
}

// An anchor next to none off its fairlead's vertical (a value that an answer
// of 1e-38 leaves) stopped the analysis in the catenary iteration of the
// line tables with nothing on standard error but the closing line: it stops
// before the analysis on the finding that names the item and its page.
TEST_F(RangeTable, AMeanProfileDistanceNextToNoneStopsOnItsFinding) {
  load(saved().at("example"));
  ASSERT_EQ(tpcm().LODTYP, 1);
  tpcm().HTENS[0] = 1.0e-38f;
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_profile_" + std::to_string(::getpid()));
  EXPECT_EQ(run_case_in(dir, tpcm()), 1);
  EXPECT_EQ(qtest::slurp(dir / "err")
                .rfind(" ++> Fatal Warning: Mean line profile values (HTENS(1)) on page 2 item 7 is\n"
                       "     0.100000E-37;\n",
                       0),
            0u)
      << qtest::slurp(dir / "err");
  EXPECT_FALSE(fs::exists(dir / "TLPOUT.qrpt"));
  fs::remove_all(dir);
}


// A 200-knot wind on the bundled platform, against twelve straight taut
// tendons of one length, the still-water vertical separation of 420 m
// between anchor and fairlead (their stretch under the added tension is a
// few centimetres): at the plan offset x the platform sinks by
// 420 - sqrt(420^2 - x^2), and the horizontal mooring force over the
// vertical one, less half the tendons' weight (12 x 419.77 m x 0.145 t/m),
// is the chord's slope x / sqrt(420^2 - x^2).  The search reaches this
// state only with the fairleads well below the first span of the tables,
// which grows to hold them.
TEST_F(RangeTable, AWindOf200KnotsSetsThePlatformDownAsTautTendonsDo) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 200.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_200kn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  expect_straight_taut_tendons(dir, 419.77, 30.0);
  fs::remove_all(dir);
}

// How often a run's transcript SAID grows the line tables' load.
int table_growths(const std::string& said) {
  const std::string grows = "the analysis starts again with a largest table load of";
  int n = 0;
  for (std::size_t at = said.find(grows); at != std::string::npos; at = said.find(grows, at + 1)) ++n;
  return n;
}

// Nearly taut chains (1,200 m of chain to anchors 1,150 m out) in a 100-knot
// wind: the mean tension read on the case's tables (to 150 t) passes them,
// and read again on tables grown a quarter above it passes those too, since
// a chain's tension grows ever faster as it straightens.  The tables grow
// again (up to three times) until the mean lies inside them: the run ends
// normally, with no tension read by extrapolation.
TEST_F(RangeTable, NearlyTautChainsGrowTheirTablesUntilTheMeanLiesInside) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  ASSERT_EQ(t.NTYP, 1);
  app_test::catenaries_anchored_at(t, 1150.0f);
  t.LWIND = 1;
  t.WNDSPD = 100.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_taut_chains_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, t), 0) << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  EXPECT_GE(table_growths(said), 2) << said;
  EXPECT_EQ(said.find("the tables grow no further"), std::string::npos) << said;
  EXPECT_EQ(qtest::slurp(dir / "MEANOUT.qrpt").find("are read by extrapolation"), std::string::npos);
  fs::remove_all(dir);
}

// The tendons' pretension given as a fairlead line angle of 0 (LODTYP 0),
// the tendons laid level at their fairleads, and made buoyant, so that the
// checks before the run leave the angle to the analysis: the still-water mean
// read off the tables' angles lies far past them, and read again on tables
// grown for it passes them many times over: the tensions run away with the
// tables, which grow no further after that one growth, and the transcript
// says so within 80 columns.
TEST_F(RangeTable, TensionsThatRunAwayWithTheGrownTablesStopTheirGrowth) {
  load(saved().at("example"));
  tpcm().LODTYP = 0;
  tpcm().WETWT[0][0] = -tpcm().WETWT[0][0];
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_runaway_" + std::to_string(::getpid()));
  run_case_in(dir, tpcm());
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  const std::size_t at = said.find(
      "     the tensions run away with the tables grown for them\r\n     (past 4 times their last row):\r\n"
      "     the tables grow no further; the analysis starts again to report them.\r\n");
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(table_growths(said), 1) << said;
  // The notice: from its head to the blank line after it.
  const std::size_t head = said.rfind(" ++> Notice: Mean horizontal line tensions", at);
  ASSERT_NE(head, std::string::npos) << said;
  std::istringstream lines(said.substr(head, said.find("\r\n\r\n", at) - head));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 80u) << line;
  }
  fs::remove_all(dir);
}

// The rows of each interpolation level of TLPOUT.qrpt's line tables: the
// level's vertical separation between the endpoints and, per row, the top
// tension, the horizontal tension and the endpoint separation.
struct TableRow {
  double top, horizontal, separation;
};
struct TableLevel {
  double vertical = 0.0;
  std::vector<TableRow> rows;
};
std::vector<TableLevel> table_levels(const std::string& tlpout) {
  std::vector<TableLevel> levels;
  std::istringstream in(tlpout);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("Interpolation level") != std::string::npos) levels.emplace_back();
    const std::size_t v = line.find("Vertical separation between endpoints");
    if (v != std::string::npos && !levels.empty()) levels.back().vertical = std::strtod(line.c_str() + v + 37, nullptr);
    int row = 0;
    double t = 0, a = 0, h = 0, ta = 0, ba = 0, x = 0, b = 0;
    if (!levels.empty() &&
        std::sscanf(line.c_str(), " %d %lf %lf %lf %lf %lf %lf %lf", &row, &t, &a, &h, &ta, &ba, &x, &b) == 8)
      levels.back().rows.push_back({t, h, x});
  }
  return levels;
}

// A 230-knot wind, the strongest the checks admit, pulls the bundled
// platform's middle tendons (lines 4-9) to some 205-213 t of mean horizontal
// tension, past the last row of their tables (143 t, for 150 t on page 2).
// The run says so and analyses the case again with tables to a larger load
// (a quarter above the largest mean tension); the mean tensions then lie
// inside the tables, and the mean report notes the grown tables.  The rows
// past the old last row are checked against the tendon as an elastic
// catenary (419.77 m of 0.145 t/m, compliance 0.563e-6 per tonne) in closed
// form.
TEST_F(RangeTable, AWindOf230KnotsGrowsTheLineTablesToHoldTheMeanTensions) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 230.0f;
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_230kn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  // The last row of the case's tables by the fine spacing of a tendon
  // platform: loads doubling from half the smallest load up to the crossover
  // row, then 0.9 TLOAD / (rows - crossover - 1) a row.
  const double hmin = tpcm().HMIN() > 0.0f ? tpcm().HMIN() : 0.1;
  const int crossover = static_cast<int>(std::log(0.1 * 150.0 / hmin) / std::log(2.0)) + 1;
  double last_row = hmin / 2.0;
  for (int r = 2; r <= 90; ++r) {
    last_row *= 2.0;
    if (r > crossover) last_row = last_row / 2.0 + 0.9 * 150.0 / (90 - crossover - 1);
  }
  const std::string head =
      " ++> Notice: Mean horizontal line tensions lie beyond the last row of the line\r\n     tables,";
  const std::size_t notice = said.find(head);
  ASSERT_NE(notice, std::string::npos) << said;
  EXPECT_NEAR(std::strtod(said.c_str() + notice + head.size(), nullptr), last_row, 0.01) << said;
  EXPECT_EQ(said.compare(notice + head.size() + 10, 126,
                         " m.ton, at the largest load of\r\n"
                         "     page 2, item 3 (Largest horizontal load of line tables),    150.00 m.ton:\r\n"
                         "     line   4:"),
            0)
      << said.substr(notice, 400);
  const std::size_t end = said.find("     the analysis starts again with a largest table load of", notice);
  ASSERT_NE(end, std::string::npos) << said;
  const std::string named = said.substr(notice, end - notice);
  for (int l = 1; l <= 12; ++l)
    EXPECT_EQ(named.find("line" + qio::fmt_i(l, 4) + ":") != std::string::npos, l >= 4 && l <= 9) << named;
  EXPECT_EQ(said.find("Notice: Mean horizontal", end), std::string::npos) << said;  // once grown, they hold

  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find(" ++> Note: The line tables of this analysis run to a largest horizontal load of\r\n"),
            std::string::npos)
      << mean;
  EXPECT_NE(mean.find(" m.ton of page 2, item 3 (Largest horizontal load of line tables).\r\n"), std::string::npos);
  EXPECT_EQ(mean.find("Warning: Mean horizontal"), std::string::npos);
  expect_straight_taut_tendons(dir, 419.77, 30.0);

  // The mean horizontal tensions against the last row of the grown tables.
  const std::vector<TableLevel> levels = table_levels(qtest::slurp(dir / "TLPOUT.qrpt"));
  ASSERT_GE(levels.size(), 2u);
  ASSERT_EQ(levels[0].rows.size(), 90u);
  const double last = levels[0].rows.back().horizontal;
  EXPECT_GT(last, 1.25 * 205.0);
  const std::size_t full = mean.find(">>> Estimated mean line conditions in specified environment");
  ASSERT_NE(full, std::string::npos);
  std::istringstream rows(mean.substr(full));
  std::string row;
  int lines = 0;
  double most = 0.0;
  while (std::getline(rows, row)) {
    int number = 0;
    char type = 0;
    double top = 0, anchor = 0, horizontal = 0;
    if (std::sscanf(row.c_str(), " %d/%c %lf %lf %lf", &number, &type, &top, &anchor, &horizontal) != 5) continue;
    ++lines;
    most = std::max(most, horizontal);
    EXPECT_LT(horizontal, last) << "line " << number;
  }
  EXPECT_EQ(lines, 12);
  EXPECT_GT(most, 200.0);

  // The rows past the old last row against the closed-form tendon.  A row's
  // horizontal and top tensions fix the tendon's shape (the fairlead tangent
  // V / H, the anchor tangent a weight w L / H below it): its closed-form
  // span must be the row's separation, and its height the level's vertical
  // separation, each to 0.01 m (the printed 0.01 m and the tables' solver,
  // which meets the height to 0.01 m).  The span holds the top tension
  // tight: a tonne more of it shortens the span by some x / T, 0.03 m at
  // 55 m and 1,600 t.
  const std::vector<truth::Segment> tendon{{419.77, 0.145, 1.0 / 0.563e-6}};
  int checked = 0;
  for (const TableLevel& level : levels) {
    for (const TableRow& r : level.rows) {
      if (r.horizontal <= last_row + 0.01) continue;
      const double fairlead = std::sqrt(r.top * r.top - r.horizontal * r.horizontal) / r.horizontal;
      const truth::Profile p = truth::from_bottom(tendon, r.horizontal, 0.0, fairlead - 0.145 * 419.77 / r.horizontal);
      SCOPED_TRACE("level " + std::to_string(level.vertical) + " H " + std::to_string(r.horizontal));
      EXPECT_NEAR(p.span, r.separation, 0.01);
      EXPECT_NEAR(p.height, level.vertical, 0.01);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  fs::remove_all(dir);
}


// A run that grows its line tables leaves every file as a run of the case
// saved with the grown load and the span it reached from the start would
// leave it: the reports, the plot, motion and support files, the transcript
// from the last attempt's start on (the attempts before it and the notices
// aside), the mean report but for its note of the grown tables; the case
// file stays as it was.  (The key of the mooring maps' inputs holds the case
// files, which differ in the load.)  The 230-knot wind carries the
// fairleads below the case's span before the mean tensions leave the
// tables, so the span grows before the load does; the attempt at the grown
// load keeps it, and grows it further.
TEST_F(RangeTable, ARunWhoseTablesGrowLeavesTheFilesOfTheCaseSavedWithTheGrownLoad) {
  for (const char* name : {"example", "support-files"}) {
    SCOPED_TRACE(name);
    const fs::path base = fs::temp_directory_path() / ("quelda_grown_" + std::string(name) + std::to_string(::getpid()));
    const fs::path grown_dir = base / "grown", saved_dir = base / "saved";
    fs::create_directories(grown_dir);
    load(saved().at(name));
    tpcm().LWIND = 1;
    tpcm().WNDSPD = 230.0f;
    write_case(grown_dir / "TLPDAT", tpcm());
    const std::string case_bytes = qtest::slurp(grown_dir / "TLPDAT");
    ASSERT_EQ(qtest::run_program_in(QUELDA_RUN, grown_dir, "/dev/null", (grown_dir / "out").string(),
                                    (grown_dir / "err").string()),
              0)
        << qtest::slurp(grown_dir / "Diagnostics.qrpt");
    EXPECT_TRUE(qtest::same_bytes("TLPDAT", qtest::slurp(grown_dir / "TLPDAT"), case_bytes));
    const std::string said = qtest::slurp(grown_dir / "Diagnostics.qrpt");
    const std::string again = "     the analysis starts again with a largest table load of";
    const std::size_t at = said.rfind(again);
    ASSERT_NE(at, std::string::npos) << said;
    const float grown = std::strtof(said.c_str() + at + again.size(), nullptr);
    ASSERT_GT(grown, 150.0f);

    const std::string span_again = "     the analysis starts again with a span of";
    const std::size_t span_at = said.rfind(span_again);
    ASSERT_NE(span_at, std::string::npos) << said;
    EXPECT_LT(said.find(span_again), at) << "the span grows before the load";
    tpcm().TLOAD() = grown;
    tpcm().ZSPAN = std::strtof(said.c_str() + span_at + span_again.size(), nullptr);
    ASSERT_EQ(run_case_in(saved_dir, tpcm()), 0);
    EXPECT_EQ(said.find(again, said.find(again) + 1), std::string::npos) << "grown once";
    EXPECT_EQ(qtest::slurp(saved_dir / "Diagnostics.qrpt").find("Notice:"), std::string::npos);

    qtest::FileSet from_grown = run_files(grown_dir), from_saved = run_files(saved_dir);
    ASSERT_GE(from_saved.size(), 10u);
    // The transcripts from the start of the last attempt.
    const std::string first_table = " >>> Preparing level  1 interpolation table";
    const std::size_t grown_start = said.find(first_table, std::max(at, span_at));
    const std::size_t saved_start = from_saved["Diagnostics.qrpt"].find(first_table);
    ASSERT_NE(grown_start, std::string::npos);
    ASSERT_NE(saved_start, std::string::npos);
    from_grown["Diagnostics.qrpt"].erase(0, grown_start);
    from_saved["Diagnostics.qrpt"].erase(0, saved_start);
    // The transcript gives a warning once: the last attempt leaves out those
    // an attempt before it gave (a warning's line, its blank line and the
    // unattended answer), which the saved case's run gives.
    std::string& fresh = from_saved["Diagnostics.qrpt"];
    const std::string answer = "\r\n\r\n >>> Unattended run: answered \"continue\"; the run goes on.\r\n";
    for (std::size_t w = fresh.find(" ++> Warning:"); w != std::string::npos; w = fresh.find(" ++> Warning:", w)) {
      const std::string line = fresh.substr(w, fresh.find("\r\n", w) - w);
      const std::size_t end = fresh.find(answer, w);
      if (said.rfind(line, grown_start) != std::string::npos && end != std::string::npos &&
          said.find(line, grown_start) == std::string::npos) {
        fresh.erase(w, end + answer.size() - w);
      } else {
        ++w;
      }
    }
    // The mean report's note of the grown tables.
    const std::string note =
        "\r\n ++> Note: The line tables of this analysis run to a largest horizontal load of\r\n" +
        qio::fmt_f(grown, 14, 2) + " m.ton to hold the mean horizontal line tensions, beyond the\r\n" +
        "        150.00 m.ton of page 2, item 3 (Largest horizontal load of line tables).\r\n\r\n";
    std::string& mean = from_grown["MEANOUT.qrpt"];
    const std::size_t n = mean.find(note);
    ASSERT_NE(n, std::string::npos);
    mean.erase(n, note.size());
    EXPECT_TRUE(qtest::same_files(from_grown, from_saved));
    fs::remove_all(base);
  }
}

// Tables grown past a tension from which a subline's strain falls with the
// tension would have the line statics solve where the law no longer holds a
// line: the 230-knot wind would grow the tables to some 266 t, and tendons
// with no breaking strength whose law a1 T + a2 T^2 turns at a1 / (2 |a2|) =
// 20,000 t pass the check before the run (100 x 150 t = 15,000 t) but not at
// the grown load (100 x 266 t).  The tables stay as they are, the transcript
// says why within 80 columns, and the mean report warns of the lines.
TEST_F(RangeTable, ALawThatTurnsShortOfTheGrownTablesStopsTheirGrowth) {
  load(saved().at("example"));
  tpcm().LWIND = 1;
  tpcm().WNDSPD = 230.0f;
  tpcm().TBRK[0][0] = 0.0f;
  const double a1 = tpcm().ALPHA[0][0][0];
  tpcm().ALPHA[0][0][1] = static_cast<float>(-a1 / (2.0 * 20000.0));
  const double turn = a1 / (2.0 * std::fabs(static_cast<double>(tpcm().ALPHA[0][0][1])));
  ASSERT_EQ(fatals_now(), 0) << screen();
  const fs::path dir = fs::temp_directory_path() / ("quelda_range_turn_" + std::to_string(::getpid()));
  ASSERT_EQ(run_case_in(dir, tpcm()), 0)
      << qtest::slurp(dir / "Diagnostics.qrpt");
  const std::string said = qtest::slurp(dir / "Diagnostics.qrpt");
  const std::size_t notice = said.find(" ++> Notice: Mean horizontal line tensions lie beyond the last row");
  ASSERT_NE(notice, std::string::npos) << said;
  EXPECT_EQ(said.find("the analysis starts again with a largest table load of"), std::string::npos) << said;
  const std::string why = "     the strain of line type 1, subline 1, falls with the tension from\r\n";
  const std::size_t at = said.find(why, notice);
  ASSERT_NE(at, std::string::npos) << said.substr(notice, 1000);
  const char* p = said.c_str() + at + why.size();
  char* end = nullptr;
  const double from = std::strtod(p, &end);
  EXPECT_NEAR(from, turn, 1.0e-4 * turn);
  const std::string mid = " m.ton on, a tension tables to";
  ASSERT_EQ(std::string(end, mid.size()), mid);
  const double wanted = std::strtod(end + mid.size(), &end);
  // A quarter above the largest mean tension at the last row, 143 t for
  // 150 t: the load somewhat above that.
  EXPECT_GT(wanted, 1.25 * 211.0);
  EXPECT_LT(wanted, 1.25 * 213.0 * 150.0 / 140.0);
  const std::string reach = " m.ton\r\n     would reach (the line statics solve for tensions up to";
  ASSERT_EQ(std::string(end, reach.size()), reach);
  const double limit = std::strtod(end + reach.size(), &end);
  EXPECT_NEAR(limit, 100.0 * wanted, 0.01);
  const std::string tail =
      " m.ton):\r\n     the tables grow no further; the analysis starts again to report them.\r\n\r\n";
  EXPECT_EQ(std::string(end, tail.size()), tail);
  // Its lines within 80 columns.
  std::istringstream lines(said.substr(at, static_cast<std::size_t>(end - said.c_str()) - at));
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 81u) << line;  // the CR aside
  const std::string mean = qtest::slurp(dir / "MEANOUT.qrpt");
  EXPECT_NE(mean.find(" ++> Warning: Mean horizontal line tensions lie beyond the last row of the line\r\n"),
            std::string::npos)
      << mean;
  EXPECT_EQ(mean.find("Note: The line tables of this analysis run"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace range_table_test
