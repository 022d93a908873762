// The range checks against their own table: the example (built by the editor
// from its answer stream), its variants, the large bench case and the example
// as its model at 1:50 pass with no finding (nor one of the pre-run road
// checks); every item of the table, set
// in turn below and above its range, to
// NaN, to an infinity and to a denormal (as its word can hold them), gives the
// finding that names it; platforms at the edges of practice (200 and 2,000 m
// of water, 4 and 149 tendons, 3,000 t of pretension) pass.
// Here: the cases that pass, every item outside its range, the edges in
// either system of units, the switches, and the items a case does not read.
#include <regex>

#include "range_table.h"
#include "sysutl/units.h"

namespace range_table_test {

// The example with the switches on that make the conditional items read:
// each switch set with admissible values for the items it brings in.
void every_option_on(TPCM& t) {
  t.LSPRED = 1;
  t.COSEXP = 2.0f;
  t.ANGSEC = 180.0f;
  t.LSLPHT = 1;
  t.SLPHT = 0.05f;
  t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;
  t.SGLFDP() = t.SWLFDP() = t.YWLFDP() = 5.0f;
  t.LHVDMP() = t.LPTDMP() = t.LRLDMP() = 1;
  t.HVDAMP() = t.PTDAMP() = t.RLDAMP() = 2.0f;
  t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = 1;
  t.HEVPRD() = 3.0f;
  t.PITPRD() = t.ROLPRD() = 30.0f;
  t.AUXVSH() = 1;
  t.AUXFRC() = t.AXFC2() = t.AXFC3() = 1;
  t.DPAFLG() = 1;
  t.LWIND = 1;
  t.LCURNT = 1;
  t.CURTYP = 1;
  t.LCSTCR = 2;
  t.NCURNT = 2;
  t.DPTHI[0] = 0.0f;
  t.DPTHI[1] = 100.0f;
  t.VELI[0] = 1.0f;
  t.VELI[1] = 0.5f;
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  t.SWLTYP = 5;
  t.SWLTYP2 = 10;
  t.SWELHT = t.SWELHT2 = 2.0f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  t.JONGAM_SWL = t.JONGAM_SWL2 = 3.3f;
  t.JONPL_SWL = t.JONPL_SWL2 = 0.07f;
  t.JONPG_SWL = t.JONPG_SWL2 = 0.09f;
  t.LRANDM = 1;
  t.WAVTYP = 5;
  t.JONGAM = 3.3f;
  t.JONPL = 0.07f;
  t.JONPG = 0.09f;
  t.kvUserSWD = 1;
  t.kvUserCM = 1;
  t.WNDTYP = 2;
  t.WNDDEN = 1.0f;
}

// A wind of the NPD spectrum at its evaluation height, and a sea of the
// default spectrum shape with its bandwidth.
void npd_wind_on(TPCM& t) {
  t.LWIND = 1;
  t.WNDTYP = 5;
  t.WSPEC_HGT = 10.0f;
  t.LRANDM = 1;
  t.WAVTYP = 0;
  t.WAVWID = 0.1f;
}

// The rest: line extension, Ochi-Hubble seas, default swells, band-limited
// current.
void other_options_on(TPCM& t) {
  t.ISURGE() = 1;
  t.WNDTYP = 4;
  t.APIPRM = 0.025f;
  t.LRANDM = 1;
  t.WAVTYP = 9;
  t.N_OCHI_COMP = 2;
  for (int k = 0; k < 2; ++k) {
    t.SWHT[k] = 3.0f;
    t.SIGPD[k] = 10.0f;
    t.OCHI_LAMBDA()[k] = 2.0f;
  }
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  t.SWLTYP = t.SWLTYP2 = 0;
  t.SWLWID = t.SWLWID2 = 0.1f;
  t.SWELHT = t.SWELHT2 = 2.0f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  t.LCURNT = 1;
  t.CURTYP = 3;
  t.RMS_CRNT = 0.1f;
  t.LWIND = 1;
}

TEST_F(RangeTable, TheExampleItsVariantsAndTheLargeCasePassWithNoFinding) {
  EXPECT_GE(saved().size(), 6u);
  EXPECT_EQ(saved().count("model-1-50"), 1u) << "the editor did not save the example at 1:50";
  for (const auto& [name, words] : saved()) {
    SCOPED_TRACE(name);
    load(words);
    EXPECT_EQ(fatals_now(), 0) << screen();
    EXPECT_EQ(screen(), "");
    // Nor do the checks of the items against each other (the geometry of
    // the tendons and the hull).
    int warnings = 0, fatals = 0;
    ROADCHK(warnings, fatals);
    EXPECT_EQ(fatals, 0) << screen();
  }
}

// Every item, every bad value its word can hold: the finding names it.
TEST_F(RangeTable, EveryItemOutsideItsRangeIsAFindingThatNamesIt) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  std::set<std::string> probed;
  int tried = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    ASSERT_EQ(fatals_now(), 0) << screen();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      probed.insert(p.item);
      EXPECT_FALSE(p.bad.empty()) << p.finding;
      for (double v : p.bad) {
        tpcm() = base;
        set_probed(tpcm(), p, v);
        SCOPED_TRACE(p.finding + std::to_string(v));
        EXPECT_GE(fatals_now(), 1);
        EXPECT_TRUE(finds(p.finding)) << screen();
        ++tried;
      }
    }
  }
  // Each item of the table was read by one of the cases above.
  for (const std::string& name : range_items()) EXPECT_TRUE(probed.count(name)) << name << " never probed";
  EXPECT_GT(tried, 500);
}

// Every element of every item tells where the editor shows it: its finding
// names the page (with the line type's sheet and subline, or the member)
// and the item's number there, and gives the value of a real in the unit
// the page shows it in.  The words no page of a tension-leg case shows say
// so instead: the counts a case file keeps that no page edits (the
// motion-report points, the regular-wave headings, the sea states), the
// items of other case types (a turret, a hawser's point, the vessel type,
// a buoy's mooring feedback) and those its pages hide here (the heading of
// a vessel at rest, the user RAOs' system of an untilted vessel).  The
// regular waves' heading beside an irregular sea is named where the run
// takes it from, the sea's heading (page 18 item 4).  The reals the pages show
// without a unit are the factors, coefficients, shape parameters and
// dampings in percent of critical, and the user's time-domain coefficients.
// A row of the table of where the pages show the items
// (session/rngchk_shown.cpp) lost loses an item's number or unit and fails.
TEST_F(RangeTable, EveryFindingNamesItsPageAndItemAndTheUnitOfItsValue) {
  static const std::set<std::string> kNoPage = {"IVESL",  "NDIR",   "NSEAHT", "XSALM",  "RACC",
                                                "VESTYP", "MORFBK", "CATFBK", "VGLDIR", "DECKUP"};
  static const std::set<std::string> kUnitless = {
      "COFMAS",    "COFDMP",      "COFMST",      "COFDMT",     "SGLFDP", "SWLFDP",   "YWLFDP",     "HVDAMP",
      "PTDAMP",    "RLDAMP",      "BOWWND",      "BOWCUR",     "XSHDOW", "YSHDOW",   "PKFCM1",     "PKFCM2",
      "PKFCM3",    "CYLCM",       "CYLCD",       "CYLCMI",     "CYLCDI", "CCOFDX",   "CCOFDY",     "CCOFDZ",
      "WNDFAC",    "CURFAC",      "BOWFAC",      "STRNFC",     "WVFCX",  "WVFCY",    "WVFCM",      "VWDFAC",
      "WVDGCX",    "WVDGCY",      "WVDGCM",      "VWDRGFC",    "APIPRM", "RMS_CRNT", "WAVWID",     "JONGAM",
      "JONPL",     "JONPG",       "OCHI_LAMBDA", "COSEXP",     "SWLWID", "SWLWID2",  "JONGAM_SWL", "JONPL_SWL",
      "JONPG_SWL", "JONGAM_SWL2", "JONPL_SWL2",  "JONPG_SWL2", "BTFRC0", "CxUser",   "CyUser",     "CzUser",
      "CmxUser",   "CmyUser",     "CmzUser"};
  static const std::regex kPageItem(R"( on page [0-9]+[A-Za-z]?( \((subline|member) [0-9]+\))? item [0-9]+ is $)");
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  std::set<std::string> named, without_page;
  int reals = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record, true)) {
      SCOPED_TRACE(p.finding);
      named.insert(p.item);
      if (p.finding.ends_with(", which no page shows, is ")) {
        without_page.insert(p.item);
        EXPECT_TRUE(kNoPage.count(p.item)) << "no page named";
      } else {
        EXPECT_TRUE(std::regex_search(p.finding, kPageItem)) << "no page and item named";
        EXPECT_FALSE(kNoPage.count(p.item)) << "a page named";
      }
      if (p.integer) continue;
      // The value of the finding on the first finite bad value: "<value>" or
      // "<value> <unit>".
      const auto bad = std::find_if(p.bad.begin(), p.bad.end(), [](double v) { return std::isfinite(v); });
      ASSERT_NE(bad, p.bad.end());
      tpcm() = base;
      set_probed(tpcm(), p, *bad);
      fatals_now();
      const std::string all = qio::unwrapped(screen());
      const std::string head = qio::unwrapped(" ++> Fatal Warning: " + p.finding);
      const std::size_t at = all.find(head);
      ASSERT_NE(at, std::string::npos) << screen();
      const std::string value = all.substr(at + head.size(), all.find(';', at) - at - head.size());
      const bool unit = value.find(' ') != std::string::npos;
      EXPECT_EQ(unit, !kUnitless.count(p.item)) << "the value \"" << value << "\"";
      ++reals;
    }
  }
  for (const std::string& name : range_items()) EXPECT_TRUE(named.count(name)) << name << " never probed";
  for (const std::string& name : kNoPage) EXPECT_TRUE(without_page.count(name)) << name << " is shown";
  EXPECT_GT(reals, 300);
}

// Where a tension-leg case's pages do show an item they hide for the example
// (a vessel under way, a trimmed one with user RAOs, regular waves alone),
// its finding names it there.  The run takes the regular waves' heading
// from the irregular sea's (page 18 item 4) or, without one, from the
// swell's (page 19 item 4): there it is named; beside a line extension
// alone no page shows it.
TEST_F(RangeTable, AnItemThePageShowsForTheCaseIsNamedThere) {
  struct Case {
    const char* name;
    void (*set)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"a vessel under way, its direction of motion",
       [](TPCM& t) {
         t.VFWD() = 1.0f;
         t.VGLDIR() = 20000.0f;
       },
       "Global direction of vessel motion (VGLDIR) on page 8 item 10 is 20000.00 degrees;"},
      {"a trimmed vessel's user RAOs",
       [](TPCM& t) {
         t.AUXVSH() = 1;
         t.TRIMDG() = 1.0f;
         t.DECKUP() = 2;
       },
       "User RAOs in Deck-Vertical Coordinate System (DECKUP) on page 8 item 14 is 2;"},
      {"regular waves alone",
       [](TPCM& t) {
         t.LRANDM = t.LSWELL = 0;
         t.WAVHDG[0] = 20000.0f;
       },
       "Wave heading (WAVHDG(1)) on page 17 item 6 is 20000.00 degrees;"},
      {"the regular waves beside an irregular sea", [](TPCM& t) { t.WAVHDG[0] = 20000.0f; },
       "Wave heading (WAVHDG(1)) on page 18 item 4 is 20000.00 degrees;"},
      {"the regular waves beside a swell alone",
       [](TPCM& t) {
         t.LRANDM = 0;
         t.WAVHDG[0] = 20000.0f;
       },
       "Wave heading (WAVHDG(1)) on page 19 item 4 is 20000.00 degrees;"},
      {"a line extension alone",
       [](TPCM& t) {
         t.LRANDM = t.LSWELL = 0;
         t.ISURGE() = 1;
         t.WAVHDG[0] = 20000.0f;
       },
       "Wave heading (WAVHDG(1)), which no page shows, is 20000.00 degrees;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    c.set(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_TRUE(finds(c.finding)) << screen();
  }
}

// Every admitted edge of every item of a case in feet and kips (its least
// and greatest values, and those just inside them, as range_probes gives
// them) is admitted by the range check itself: set alone, it gives no
// finding of its own item.  The edge sweep (tools/edges.sh) runs the edges
// of the metric example through the whole analysis and fails one that the
// range check refuses; no case of its is in feet and kips.
TEST_F(RangeTable, EveryAdmittedEdgeInFeetAndKipsIsAdmittedByTheRangeCheck) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  int tried = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    tpcm().NUNTS = 0;
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      for (double v : p.edges) {
        tpcm() = base;
        set_probed(tpcm(), p, v);
        fatals_now();
        EXPECT_FALSE(finds(p.finding)) << p.finding << v << "\n" << screen();
        ++tried;
      }
    }
  }
  EXPECT_GT(tried, 2000);
}

// Every element of an array item, not only its first (the edge sweep tries
// them all): each of its edges, set alone, is admitted, and each of its bad
// values is refused with the finding that names that element.
TEST_F(RangeTable, EveryElementsEdgesAreAdmittedAndItsBadValuesNamed) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  int elements = 0;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record, true)) {
      if (p.element == 0) continue;  // the first elements: the tests above
      ++elements;
      EXPECT_NE(p.finding.find("(" + p.name + ")"), std::string::npos) << p.finding;
      for (double v : p.edges) {
        tpcm() = base;
        set_probed(tpcm(), p, v);
        fatals_now();
        EXPECT_FALSE(finds(p.finding)) << p.finding << v;
      }
      if (!p.bad.empty()) {
        tpcm() = base;
        set_probed(tpcm(), p, p.bad.back());
        EXPECT_GE(fatals_now(), 1);
        EXPECT_TRUE(finds(p.finding)) << p.finding << p.bad.back();
      }
    }
  }
  EXPECT_GT(elements, 300);
}

// The edges the edge sweep (tools/edges.sh) runs hold both ends of every
// item's range as the range check draws it: the least edge and the greatest
// are each admitted, and the next value past each (the next whole number, or
// the next number a REAL word holds) is refused with the item's own finding;
// every value of its bits (0 to 31) that a switch admits is an edge, and so
// is each of its choices (the one past its bits, 99 of the report
// destination, too).  An edge list that leaves out an end (the greatest of a
// count, the least of a real, the bound a ceiling sets, a coordinate's
// reach) stops short of it and fails here.
TEST_F(RangeTable, TheEdgesHoldBothEndsOfEveryItemsRange) {
  const std::function<void(TPCM&)> bases[] = {[](TPCM&) {}, every_option_on, other_options_on, npd_wind_on};
  std::set<std::string> held;
  for (const auto& option : bases) {
    load(saved().at("example"));
    option(tpcm());
    const TPCM base = tpcm();
    TPCM probe_record = base;
    for (const RangeProbe& p : range_probes(probe_record)) {
      if (!held.insert(p.item).second) continue;  // on the first case that reads it, as the sweep
      ASSERT_FALSE(p.edges.empty()) << p.finding;
      const auto [least, greatest] = std::minmax_element(p.edges.begin(), p.edges.end());
      const auto refused = [&](double v) {
        tpcm() = base;
        set_probed(tpcm(), p, v);
        fatals_now();
        return finds(p.finding);
      };
      if (!p.choices.empty()) {
        // A switch: every value of its bits the check admits is an edge.
        for (int v = -1; v <= 32; ++v)
          EXPECT_TRUE(refused(v) || std::count(p.edges.begin(), p.edges.end(), static_cast<double>(v)) == 1)
              << p.finding << v << " is admitted but no edge";
        for (int v : p.choices)
          EXPECT_TRUE(!refused(v) && std::count(p.edges.begin(), p.edges.end(), static_cast<double>(v)) == 1)
              << p.finding << v << " is a choice but no admitted edge";
        continue;
      }
      const auto past = [&](double end, double direction) {
        if (p.integer) return end + direction;
        return static_cast<double>(std::nextafter(static_cast<float>(end), static_cast<float>(direction * INFINITY)));
      };
      EXPECT_FALSE(refused(*least)) << p.finding << *least << " (the least edge)\n" << screen();
      EXPECT_FALSE(refused(*greatest)) << p.finding << *greatest << " (the greatest edge)\n" << screen();
      EXPECT_TRUE(refused(past(*least, -1.0))) << p.finding << past(*least, -1.0) << " (past the least edge "
                                                << *least << ")";
      EXPECT_TRUE(refused(past(*greatest, 1.0))) << p.finding << past(*greatest, 1.0) << " (past the greatest edge "
                                                  << *greatest << ")";
    }
  }
  for (const std::string& name : range_items()) EXPECT_TRUE(held.count(name)) << name << " never probed";
}

// Every choice of every switch is admissible: set alone, it gives no finding
// of its item, and a value beside its choices does.
TEST_F(RangeTable, EveryChoiceOfASwitchPassesAndItsNeighboursDoNot) {
  load(saved().at("example"));
  every_option_on(tpcm());
  const TPCM base = tpcm();
  TPCM probe_record = base;
  int switches = 0;
  for (const RangeProbe& p : range_probes(probe_record)) {
    if (p.choices.empty()) continue;
    ++switches;
    EXPECT_TRUE(std::is_sorted(p.choices.begin(), p.choices.end())) << p.finding;
    EXPECT_FALSE(p.page.empty()) << p.finding;
    // Its page, or that no page shows it (a switch a page shows only for
    // other case types).
    EXPECT_TRUE(p.finding.find(" on page " + p.page + " ") != std::string::npos ||
                p.finding.find(", which no page shows,") != std::string::npos)
        << p.finding;
    for (int v : p.choices) {
      tpcm() = base;
      tpcm().set_word(p.word, v);
      fatals_now();
      EXPECT_FALSE(finds(p.finding)) << v << "\n" << screen();
    }
    for (double v : p.bad) EXPECT_EQ(std::count(p.choices.begin(), p.choices.end(), static_cast<int>(v)), 0) << p.finding;
  }
  EXPECT_GT(switches, 60);
}

// The values the editor leaves in a new case that no analysis can use.
TEST_F(RangeTable, ZeroWaterlineLengthOrBeamIsAFatalFindingNamingItsPage) {
  load(saved().at("example"));
  tpcm().LWL() = 0.0f;
  tpcm().BWL() = 0.0f;
  EXPECT_EQ(fatals_now(), 2);
  EXPECT_NE(qio::unwrapped(screen()).find(
                qio::unwrapped(" ++> Fatal Warning: Waterline length (LWL) on page 7 item 8 is 0.00 m;")),
            std::string::npos);
  EXPECT_NE(qio::unwrapped(screen()).find(
                qio::unwrapped(" ++> Fatal Warning: Waterline beam (BWL) on page 7 item 9 is 0.00 m;")),
            std::string::npos);
}

// The values that stopped a run without a reason: each named by its item.
TEST_F(RangeTable, SeaStateShapesThatCannotBeAnalysedAreNamed) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"JONSWAP sigma a 0", [](TPCM& t) { t.JONPL = 0.0f; },
       "JONSWAP \"Sigma a\" Shape Parameter (JONPL) on page 18 item 9 is 0.0000;"},
      {"JONSWAP gamma 0", [](TPCM& t) { t.JONGAM = 0.0f; },
       "JONSWAP \"Gamma\" Parameter (JONGAM) on page 18 item 8 is 0.0000;"},
      {"regular wave height -1", [](TPCM& t) { t.SLPHT = -1.0f; },
       "Wave height (SLPHT) on page 17 item 4 is -1.00 m;"},
      {"TMA swell left at 0",
       [](TPCM& t) {
         t.LSWELL = 1;
         t.SWLTYP = 10;
         t.JONGAM_SWL = t.JONPL_SWL = t.JONPG_SWL = 0.0f;
       },
       "Swell JONSWAP \"Gamma\" Parameter (JONGAM_SWL) on page 19 item 8 is 0.0000;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().LRANDM = 1;
    tpcm().WAVTYP = 5;
    tpcm().JONGAM = 3.3f;
    tpcm().JONPL = 0.07f;
    tpcm().JONPG = 0.09f;
    tpcm().LSLPHT = 0;
    tpcm().ISURGE() = 0;
    ASSERT_EQ(fatals_now(), 0) << screen();
    c.change(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)),
              std::string::npos)
        << screen();
  }
}

// An item the case does not read is not judged: the damping of a computed
// mode, a JONSWAP shape of another spectrum, an auxiliary force set that is
// not simulated, the peak period of a swell whose spectrum gives its own
// (Pierson-Moskowitz from the height, the user spectra from their densities;
// the swell page hides it, a stale one of an earlier spectrum stays), and
// the height of a sea or swell of the user spectra, which their densities
// give (the sea and swell pages hide it).
TEST_F(RangeTable, ItemsTheCaseDoesNotReadAreNotJudged) {
  load(saved().at("example"));
  TPCM& t = tpcm();
  t.LSGLFD() = 0;
  t.SGLFDP() = -1.0f;
  t.LSWELL = 1;
  t.SWLTYP = 1;
  t.JONGAM_SWL = 0.0f;
  t.SWELPD = 50.0f;
  t.LSWEL2 = 1;
  t.SWLTYP2 = 7;
  t.SWELHT2 = 1.0f;
  t.SWELPD2 = 50.0f;
  t.AUXFRC() = 0;
  t.XVFRC() = std::nanf("");
  EXPECT_EQ(fatals_now(), 0) << screen();
  // The swell page shows the period of every other spectrum: there it is judged.
  for (const int code : {0, 2, 6}) {
    SCOPED_TRACE(code);
    t.SWLTYP = t.SWLTYP2 = code;
    t.SWLWID = t.SWLWID2 = 0.1f;
    EXPECT_EQ(fatals_now(), 2) << screen();
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(
                  " ++> Fatal Warning: Swell peak period (SWELPD) on page 19 item 7 is 50.00 seconds;")),
              std::string::npos);
    EXPECT_NE(qio::unwrapped(screen()).find(
                  qio::unwrapped(" ++> Fatal Warning: Second swell peak period (SWELPD2) on page 19 item 27 is "
                                 "50.00 seconds;")),
              std::string::npos);
  }
  // Heights the pages hide, of the user file and the legacy custom spectrum.
  load(saved().at("example"));
  ASSERT_EQ(t.LRANDM, 1);
  t.LSWELL = t.LSWEL2 = 1;
  t.SWLWID = t.SWLWID2 = 0.1f;
  t.SWELPD = t.SWELPD2 = 14.0f;
  for (int i = 0; i < t.NWP; ++i) t.USRPSD[i] = 0.1f;
  t.SWHT[0] = std::nanf("");
  t.SWELHT = 31.0f;
  t.SWELHT2 = 0.001f;
  for (const int code : {7, 8}) {
    SCOPED_TRACE(code);
    t.WAVTYP = t.SWLTYP = t.SWLTYP2 = code;
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
  // Any other spectrum shows them: there they are judged.
  t.WAVTYP = t.SWLTYP = t.SWLTYP2 = 0;
  t.WAVWID = 0.1f;
  EXPECT_EQ(fatals_now(), 3) << screen();
  for (const char* finding :
       {" ++> Fatal Warning: Significant height (SWHT(1)) on page 18 item 6 is NaN;",
        " ++> Fatal Warning: Swell significant height (SWELHT) on page 19 item 6 is 31.00 m;",
        " ++> Fatal Warning: Second swell significant height (SWELHT2) on page 19 item 26 is "})
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(finding)), std::string::npos) << finding << "\n"
                                                                                         << screen();
}

// The analysis forms the normalising integral of the spreading from the
// spreading index and sector before it knows whether the sea is spread: both
// are judged with spreading off and with no irregular sea as well.
TEST_F(RangeTable, SpreadingIndexAndSectorAreJudgedWithSpreadingOff) {
  struct Case {
    const char* name;
    void (*change)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"index -1, long-crested",
       [](TPCM& t) {
         t.LSPRED = 0;
         t.COSEXP = -1.0f;
       },
       "Wave spreading index (COSEXP) on page 18 item 21 is -1.00;"},
      {"sector NaN, long-crested",
       [](TPCM& t) {
         t.LSPRED = 0;
         t.ANGSEC = std::nanf("");
       },
       "Sector size containing wave energy (ANGSEC) on page 18 item 22 is NaN;"},
      {"index -1, no irregular sea",
       [](TPCM& t) {
         t.LRANDM = 0;
         t.LSPRED = 1;
         t.COSEXP = -1.0f;
       },
       "Wave spreading index (COSEXP) on page 18 item 21 is -1.00;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    c.change(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)),
              std::string::npos)
        << screen();
  }
}

// Platforms at the edges of practice pass the range checks.
TEST_F(RangeTable, PlatformsAtTheEdgesOfPracticePass) {
  struct Platform {
    const char* name;
    void (*change)(TPCM&);
  };
  const auto lines = [](TPCM& t, int n) {
    t.NLIN = n;
    t.NLINE[0] = n;
    for (int i = 1; i <= n; ++i) {
      t.LINTYP[0][i - 1] = i;
      for (int c = 0; c < 3; ++c) t.RFLD[i - 1][c] = t.RFLD[(i - 1) % 4][c];
      t.ANGDEP[i - 1] = t.ANGDEP[(i - 1) % 4];
      t.HTENS[i - 1] = t.HTENS[0];
    }
  };
  static const std::function<void(TPCM&, int)> set_lines = lines;
  const Platform platforms[] = {
      {"200 m of water", [](TPCM& t) { t.DEPTH = 200.0f; }},
      {"2,000 m of water", [](TPCM& t) { t.DEPTH = 2000.0f; }},
      {"4 tendons", [](TPCM& t) { set_lines(t, 4); }},
      {"149 tendons", [](TPCM& t) { set_lines(t, 149); }},
      {"3,000 t pretension",
       [](TPCM& t) {
         for (int i = 0; i < t.NLIN; ++i) t.HTENS[i] = 3000.0f;
         t.TLOAD() = std::max(t.TLOAD(), 6000.0f);
       }},
  };
  for (const Platform& p : platforms) {
    SCOPED_TRACE(p.name);
    load(saved().at("example"));
    ASSERT_EQ(tpcm().NUNTS, 1);  // metres and tonnes
    p.change(tpcm());
    EXPECT_EQ(fatals_now(), 0) << screen();
  }
}

}  // namespace range_table_test
