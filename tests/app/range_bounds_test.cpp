// The range checks' bounds (range_table.h): a bound typed as the finding
// prints it, values no real structure or sea has, the bounds of a model by
// its size, a refused displacement, the table loads, the user's DP spring,
// buoyant sublines and dry weights, and the bounds in feet and kips.
#include "range_table.h"
#include "sysutl/units.h"

namespace range_table_test {

// ---- Bounds typed as they are printed, and probes from physics -----------

// A least bound typed exactly as the finding prints it is admitted: the word
// holds it in single precision and is judged so; the float just below is
// refused, with its value and the bound printed as applied.
TEST_F(RangeTable, ALeastBoundTypedAsPrintedIsAdmitted) {
  struct Case {
    const char* name;
    const char* typed;  // the bound as the finding prints it
    float& (*word)(TPCM&);
    void (*on)(TPCM&);  // the switches under which the item is read
    const char* finding;
    double per_shown = 1.0;  // the record's value of one unit as the page shows it
  };
  const auto none = [](TPCM&) {};
  const Case cases[] = {
      {"depth", "0.01", [](TPCM& t) -> float& { return t.DEPTH; }, none, "Site water depth (DEPTH)"},
      {"draft", "0.01", [](TPCM& t) -> float& { return t.DRAFT(); }, none, "Mean vessel draft (DRAFT)"},
      {"subline length", "0.01", [](TPCM& t) -> float& { return t.SLEN[0][0]; }, none, "Subline length (SLEN(1,1))"},
      {"layer span", "0.01", [](TPCM& t) -> float& { return t.ZSPAN; }, none, "Vertical span of the layers (ZSPAN)"},
      {"pitch radius of gyration", "0.01", [](TPCM& t) -> float& { return t.PGYR(); }, none,
       "Pitch radius of gyration (PGYR)"},
      {"roll radius of gyration", "0.01", [](TPCM& t) -> float& { return t.RGYR(); }, none,
       "Roll radius of gyration (RGYR)"},
      {"yaw radius of gyration", "0.01", [](TPCM& t) -> float& { return t.YGYR(); }, none,
       "Yaw radius of gyration (YGYR)"},
      {"storm duration", "0.01", [](TPCM& t) -> float& { return t.DURATN; }, none, "Storm duration (DURATN)"},
      {"significant height", "0.01", [](TPCM& t) -> float& { return t.SWHT[0]; }, [](TPCM& t) { t.LRANDM = 1; },
       "Significant height (SWHT(1))"},
      {"swell height", "0.01", [](TPCM& t) -> float& { return t.SWELHT; }, [](TPCM& t) { t.LSWELL = 1; },
       "Swell significant height (SWELHT)"},
      {"regular wave slope", "0.0001", [](TPCM& t) -> float& { return t.SLPHT; },
       [](TPCM& t) {
         t.ISURGE() = 0;
         t.LSLPHT = 1;
       },
       "Wave slope (SLPHT)"},
      {"low-frequency surge damping", "0.0001", [](TPCM& t) -> float& { return t.SGLFDP(); },
       [](TPCM& t) { t.LQUAS() = t.LSGLFD() = 1; }, "Low-frequency surge damping (percent of critical) (SGLFDP)"},
      {"heave damping", "0.0001", [](TPCM& t) -> float& { return t.HVDAMP(); }, [](TPCM& t) { t.LHVDMP() = 1; },
       "Heave damping (percent of critical) (HVDAMP)"},
      // Shown in kgw/meter, kept in tonnes per metre, as the page keeps it.
      {"subline immersed weight", "0.1", [](TPCM& t) -> float& { return t.WETWT[0][0]; }, [](TPCM&) {},
       "Subline immersed weight (WETWT(1,1))", 0.001},
      // A bound converted to feet is applied as printed, to six digits.
      {"water-plane area in square feet", "10.7639", [](TPCM& t) -> float& { return t.AWP(); },
       [](TPCM& t) { t.NUNTS = 0; }, "Water plane area (AWP)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    c.on(tpcm());
    const TPCM base = tpcm();
    const float bound = std::strtof(c.typed, nullptr) * static_cast<float>(c.per_shown);  // as the page keeps it
    c.word(tpcm()) = bound;
    fatals_now();
    EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped(c.finding)), std::string::npos) << screen();
    tpcm() = base;
    // Just below the bound as the record holds it.
    c.word(tpcm()) = std::nextafter(static_cast<float>(std::strtod(c.typed, nullptr) * c.per_shown), 0.0f);
    fatals_now();
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)),
              std::string::npos)
        << screen();
    // The message prints the bound as applied, and a refused value never as
    // the bound itself.
    const std::string all = qio::unwrapped(screen());
    const std::size_t at = all.find(std::string(" ++> Fatal Warning: ") + c.finding);
    ASSERT_NE(at, std::string::npos) << all;
    const std::string said = all.substr(at, all.find(".\n", at) - at + 1);  // the finding, its lines joined
    // (Before " to", or as the least of a positive value, at the end or
    // before what draws the range; in its unit where the case narrows the
    // range.)
    const std::string after = said.find("at least") == std::string::npos ? " to" : ".";
    bool shown = false;
    for (const char* unit : {"", " m", " ft", " m^2", " ft^2", " seconds", " hours", " kgw/meter", " degrees"}) {
      const std::string printed = std::string(" ") + c.typed + unit;
      shown = shown || said.find(printed + after) != std::string::npos ||
              said.find("at least" + printed + " (") != std::string::npos;
      EXPECT_EQ(said.find(" is" + printed + ";"), std::string::npos) << said;
    }
    EXPECT_TRUE(shown) << said;
  }
}

// Values that no real structure in a real sea has, each refused with the
// finding that names it.  The numbers come from physics, not from the table.
TEST_F(RangeTable, ValuesNoRealStructureOrSeaHasAreRefused) {
  struct Case {
    const char* why;
    void (*set)(TPCM&);
    const char* finding;
  };
  const Case cases[] = {
      {"a 0.1 s peak period is a ripple 1.6 cm long, no sea",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SIGPD[0] = 0.1f;
       },
       "Spectrum peak period (SIGPD(1)) on page 18 item 7 is 0.100000 seconds"},
      {"a 1 s peak period: a 1.6 m wave, below any design sea",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SIGPD[0] = 1.0f;
       },
       "Spectrum peak period (SIGPD(1)) on page 18 item 7 is 1.00 seconds;"},
      {"a zero compliance is an inextensible tendon, which no material is", [](TPCM& t) { t.ALPHA[0][0][0] = 0.0f; },
       "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) item 12 is 0 (m.ton)**-1;"},
      {"a negative compliance shortens a line under load", [](TPCM& t) { t.ALPHA[0][0][0] = -1.0e-6f; },
       "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) item 12 is "},
      {"a line of 1e-30 t/m is lighter than any rope and gives no line shape",
       [](TPCM& t) { t.WETWT[0][0] = 1.0e-30f; },
       "Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is "},
      {"no line weighs 1e10 t/m, buoyant or not", [](TPCM& t) { t.WETWT[0][0] = -1.0e10f; },
       "Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is "},
      {"an anchor 1e-38 m off its fairlead's vertical is none: the line tables' catenary iteration overflows",
       [](TPCM& t) {
         t.LODTYP = 1;
         t.HTENS[0] = 1.0e-38f;
       },
       "Mean line profile values (HTENS(1)) on page 2 item 7 is 0.100000E-37 m;\n"
       "     it must be a finite number from 0 m to 100000 m, and if positive at least 0.01 m.\n"},
      {"a fairlead horizontal force of 1e-30 t is none: the line tables' catenary iteration overflows",
       [](TPCM& t) {
         t.LODTYP = 3;
         t.HTENS[0] = 1.0e-30f;
       },
       "Mean line profile values (HTENS(1)) on page 2 item 7 is 0.100000E-29 m.ton;\n"
       "     it must be a finite number from -100000 m.ton to 100000 m.ton, and if positive at least 0.001 "
       "m.ton.\n"},
      {"a water-plane area of 0.5 m2 is less than a small buoy's", [](TPCM& t) { t.AWP() = 0.5f; },
       "Water plane area (AWP) on page 7 item 7 is 0.5"},
      {"no area is negative (a negative water-plane area would cancel the heave spring)",
       [](TPCM& t) { t.AWP() = -1.0f; }, "Water plane area (AWP) on page 7 item 7 is -1.00 m^2;"},
      {"no ocean current runs at 100 knots (the fastest tidal races run 16)",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURSPD = 100.0f;
       },
       "Current speed (CURSPD) on page 15 item 1 is 100.00 knots;"},
      {"no wind blows at 1,000 knots (the strongest gust measured is 220)",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDSPD = 1000.0f;
       },
       "Wind speed (WNDSPD) on page 14 item 1 is 1000.00 knots;"},
      {"water has a density", [](TPCM& t) { t.DWATR = 0.0f; },
       "Water density (DWATR) on page 1 item 5 is 0.00 kgw/cubic meter;"},
      {"200 kgw per cubic metre is lighter than any water", [](TPCM& t) { t.DWATR = 200.0f; },
       "Water density (DWATR) on page 1 item 5 is 200.00 kgw/cubic meter;"},
      {"a 100 m significant height: the largest measured is 19 m",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.SWHT[0] = 100.0f;
       },
       "Significant height (SWHT(1)) on page 18 item 6 is 100.00 m;"},
      {"the spreading integral fails above an index of 67",
       [](TPCM& t) {
         t.LRANDM = 1;
         t.LSPRED = 1;
         t.COSEXP = 100.0f;
       },
       "Wave spreading index (COSEXP) on page 18 item 21 is 100.00;"},
      {"a swell bandwidth of 0 has no energy",
       [](TPCM& t) {
         t.LSWELL = 1;
         t.SWLTYP = 0;
         t.SWLWID = 0.0f;
       },
       "Swell spectral bandwidth parameter (SWLWID) on page 19 item 8 is 0.00;"},
      {"no floating structure is 10 km long", [](TPCM& t) { t.LWL() = 10000.0f; },
       "Waterline length (LWL) on page 7 item 8 is 10000.00 m;"},
      {"no moored structure floats trimmed 31 degrees: damaged semisubmersibles are kept within 17",
       [](TPCM& t) { t.TRIMDG() = 31.0f; }, "Trim angle (TRIMDG) on page 8 item 11 is 31.00 degrees;"},
      {"no moored structure floats heeled 35 degrees", [](TPCM& t) { t.HEELDG() = -35.0f; },
       "Heel angle (HEELDG) on page 8 item 12 is -35.00 degrees;"},
      {"a storm of 2,000 hours (twelve weeks): the longest storms last a few days",
       [](TPCM& t) { t.DURATN = 2000.0f; }, "Storm duration (DURATN) on page 21 item 13 is 2000.00 hours;"},
      {"a constant wind gust density of 1e4 square metres per second: a gust of 35 m/s standard deviation "
       "below 0.13 rad/s",
       [](TPCM& t) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = 1.0e4f;
       },
       "Wind speed spectral density (WNDDEN) on page 14 item 3 is 10000 meters^2/sec;"},
      {"a current gust density of 1,000 square metres per second: a current swinging by 11 m/s",
       [](TPCM& t) {
         t.LCURNT = 1;
         t.CURTYP = 1;
         t.CURDEN = 1000.0f;
       },
       "Current speed spectral density (CURDEN) on page 15 item 6 is 1000 meters^2/sec;"},
      {"a yaw moment spectrum of 1e16 (t m)^2 s/rad: 1e7 t m of standard deviation within 0.01 rad/s",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.SPECM1() = 1.0e16f;
       },
       "Auxiliary force set 1 moment spectral value (SPECM1) on page 11 item 8 is 0.100000E+17 "
       "(m.ton*m)^2/(rad/s);"},
      {"a yaw damping of 1e12 t m s/rad, thousands of times any structure's critical damping",
       [](TPCM& t) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.RTPCM8() = 1.0e12f;  // MEXDP1
       },
       "Auxiliary force set 1 moment damping (MEXDP1) on page 11 item 10 is 999999995904 m.ton-meter/(rad/s);"},
      {"a DP torsional spring of 1e13 t m/rad: the largest floating structure (1.4e9 t m s2 of yaw inertia) "
       "would yaw at 0.07 s",
       [](TPCM& t) {
         t.DPAFLG() = 1;
         t.DPASPR() = 1.0e13f;
       },
       "DP torsional spring constant (DPASPR) on page 11b item 5 is 9999999827968 m.ton*m./radian;"},
      {"a buoyant line of -1e-30 t/m is as far below a thin rope's weight as one of 1e-30 t/m",
       [](TPCM& t) { t.WETWT[0][0] = -1.0e-30f; },
       "Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    load(saved().at("example"));
    ASSERT_EQ(tpcm().NUNTS, 1);  // metres and tonnes
    c.set(tpcm());
    EXPECT_GE(fatals_now(), 1);
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)),
              std::string::npos)
        << screen();
  }
}

// A platform below full size (session/platform_scale.h) is held to the
// bounds of full size Froude-scaled with it: the example at 1:50 (0.28 t) has
// the least table load of 0.1 t times 0.02^3 (its scale against the full
// size of 10,000 t, 0.0304, cubed, of the example's own 35,233 t), the least
// layer span of 0.01 m times its scale, the greatest compliance of 0.001 per
// tonne over its scale cubed; just beyond each is refused, naming its
// displacement, and just within admitted.
TEST_F(RangeTable, TheBoundsOfAModelFollowItsSize) {
  const double scale = std::cbrt(35233.0 * 8e-6 / 1e4);
  struct Case {
    const char* name;
    void (*set)(TPCM&, float);
    double bound;   // the full-size bound times the scale to its power
    double beyond;  // the factor that puts a value beyond it
    const char* finding;
  };
  const Case cases[] = {
      {"largest table load", [](TPCM& t, float v) { t.TLOAD() = v; }, 0.1 * std::pow(scale, 3), 0.9,
       "Largest horizontal load of line tables (TLOAD) on page 2 item 3 is "},
      {"smallest table load", [](TPCM& t, float v) { t.HMIN() = v; }, 0.005 * std::pow(scale, 3), 0.9,
       "Smallest horizontal load of line tables (HMIN) on page 2 item 4 is "},
      {"layer span", [](TPCM& t, float v) { t.ZSPAN = v; }, 0.01 * scale, 0.9,
       "Vertical span of the layers (ZSPAN) on page 4 item 7 is "},
      {"immersed weight", [](TPCM& t, float v) { t.WETWT[0][0] = v; }, 1e-4 * scale * scale, 0.9,
       "Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is "},
      {"compliance", [](TPCM& t, float v) { t.ALPHA[0][0][0] = v; }, 1e-3 / std::pow(scale, 3), 1.1,
       "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) item 12 is "},
      {"water plane area", [](TPCM& t, float v) { t.AWP() = v; }, 1.0 * scale * scale, 0.9,
       "Water plane area (AWP) on page 7 item 7 is "},
      {"peak period", [](TPCM& t, float v) { t.SIGPD[0] = v; }, 2.0 * std::sqrt(scale), 0.9,
       "Spectrum peak period (SIGPD(1)) on page 18 item 7 is "},
  };
  load(saved().at("model-1-50"));
  ASSERT_EQ(fatals_now(), 0) << screen();
  const TPCM model = tpcm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tpcm() = model;
    c.set(tpcm(), static_cast<float>(c.bound * (2.0 - c.beyond)));  // within
    EXPECT_EQ(fatals_now(), 0) << screen();
    tpcm() = model;
    c.set(tpcm(), static_cast<float>(c.bound * c.beyond));
    EXPECT_EQ(fatals_now(), 1);
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)),
              std::string::npos)
        << screen();
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(
                  "the bounds of a platform of less than 10000 m.ton displacement follow its size; DISPL on "
                  "page 7 item 1 is 0.281864 m.ton).\n")),
              std::string::npos)
        << screen();
  }
  // The full text of one.
  tpcm() = model;
  tpcm().TLOAD() = 2.5e-6f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_EQ(screen(),
            "\n ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on\n"
            "     page 2 item 3 is 0.250000E-05 m.ton;\n"
            "     it must be a finite number from 2.81864e-06 m.ton to 100000 m.ton (the\n"
            "     bounds of a platform of less than 10000 m.ton displacement follow its size;\n"
            "     DISPL on page 7 item 1 is 0.281864 m.ton).\n");
}

// A displacement the check refuses (0, negative, not a number, beyond any
// structure) is the first finding of the pre-run pass, on the platform at
// full size and on its model at 1:50 (0.28 t) alike, and the only one: the
// bounds that follow the platform's size are not scaled from it, so the
// model's items, right at its size, are named by no finding.
TEST_F(RangeTable, ARefusedDisplacementIsTheFirstFindingAndJudgesNoItemBySize) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    float displacement;
    const char* value;  // as the finding prints it
  };
  const Case cases[] = {
      {"none", 0.0f, "0.00 m.ton"},
      {"negative", -35233.0f, "-35233.00 m.ton"},
      {"not a number", nan, "NaN"},
      {"beyond any structure", 1.0e30f, "0.100000E+31 m.ton"},
  };
  for (const char* platform : {"example", "model-1-50"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(platform) + ", a displacement of " + c.why);
      load(saved().at(platform));
      tpcm().DISPL() = c.displacement;
      clear_screen_text();
      int warnings = 0, fatals = 0;
      PRERUN(warnings, fatals, "Quelmar", PrerunHooks{});
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(warnings, 0);
      EXPECT_EQ(screen(), qio::text_in_columns(
                              std::string("\n ++> Fatal Warning: Displacement (DISPL) on page 7 item 1 is ") +
                              c.value + ";\n     it must be a finite number from 0.001 m.ton to 1e+10 m.ton.\n"));
    }
  }
}

// While the displacement is refused, an item that follows the platform's size
// is judged by the bounds that hold at every size: a length, a load or a
// weight above 0, a compliance finite, with the reason after them.
TEST_F(RangeTable, WhileTheDisplacementIsRefusedItemsAreJudgedAtAnySize) {
  const std::string why =
      " at any size (the bounds of a platform of less than 10000 m.ton displacement follow its size, and DISPL on "
      "page 7 item 1 is NaN).\n";
  struct Case {
    const char* name;
    void (*set)(TPCM&);
    const char* finding;  // empty: admitted
  };
  const Case cases[] = {
      {"a table load of a milligram",
       [](TPCM& t) {
         t.TLOAD() = 1.0e-9f;
         t.HMIN() = 0.0f;
       },
       ""},
      {"a layer span of a micron", [](TPCM& t) { t.ZSPAN = 1.0e-6f; }, ""},
      {"a compliance of a rubber band", [](TPCM& t) { t.ALPHA[0][0][0] = 1.0e3f; }, ""},
      {"a table load of 0", [](TPCM& t) { t.TLOAD() = 0.0f; },
       " ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on page 2 item 3 is 0.00 m.ton;\n"
       "     it must be a finite number above 0 m.ton and at most 100000 m.ton"},
      {"a table load past any tendon's", [](TPCM& t) { t.TLOAD() = 2.0e5f; },
       " ++> Fatal Warning: Largest horizontal load of line tables (TLOAD) on page 2 item 3 is 200000.00 m.ton;\n"
       "     it must be a finite number above 0 m.ton and at most 100000 m.ton"},
      {"a compliance below a steel tendon's", [](TPCM& t) { t.ALPHA[0][0][0] = 1.0e-10f; },
       " ++> Fatal Warning: Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) item 12 is "
       "0.100000E-09 (m.ton)**-1;\n"
       "     it must be a finite number of at least 1e-09 (m.ton)**-1"},
      {"a nonlinear compliance not a number",
       [](TPCM& t) { t.ALPHA[0][0][1] = std::numeric_limits<float>::quiet_NaN(); },
       " ++> Fatal Warning: Subline elastic coefficients (ALPHA(2,1)) on page 5A (subline 1) item 13 is NaN;\n"
       "     it must be a finite number"},
  };
  for (const char* platform : {"example", "model-1-50"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(platform) + ", " + c.name);
      load(saved().at(platform));
      tpcm().DISPL() = std::numeric_limits<float>::quiet_NaN();
      c.set(tpcm());
      const int fatals = fatals_now();
      const std::string displacement =
          "\n ++> Fatal Warning: Displacement (DISPL) on page 7 item 1 is NaN;\n"
          "     it must be a finite number from 0.001 m.ton to 1e+10 m.ton.\n";
      if (*c.finding == '\0') {
        EXPECT_EQ(fatals, 1);
        EXPECT_EQ(screen(), qio::text_in_columns(displacement));
      } else {
        EXPECT_EQ(fatals, 2);
        EXPECT_EQ(screen(), qio::text_in_columns(displacement + "\n" + c.finding + why));
      }
    }
  }
}

// The smallest load of the line tables (page 2 item 4) lies below their
// largest (item 3): the finding names both.  Nonpositive asks for the
// analysis's own start and is admitted; a largest load outside its own range
// is its own finding alone.
TEST_F(RangeTable, TheSmallestTableLoadLiesBelowTheLargest) {
  const std::string must =
      "     it must be a finite number from -100000 m.ton to 100000 m.ton, and if positive at least 0.005 m.ton "
      "and less than the largest horizontal load of line tables (TLOAD, page 2 item 3), 150.00 m.ton.\n";
  struct Case {
    const char* name;
    float hmin, tload;
    const char* finding;  // empty: admitted
  };
  const float below = std::nextafter(150.0f, 0.0f);
  const Case cases[] = {
      {"a thousand tonnes", 1000.0f, 150.0f,
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 item 4 is 1000.00 m.ton;\n"},
      {"the largest load itself", 150.0f, 150.0f,
       " ++> Fatal Warning: Smallest horizontal load of line tables (HMIN) on page 2 item 4 is 150.00 m.ton;\n"},
      {"just below the largest", below, 150.0f, ""},
      {"0, the analysis's own start", 0.0f, 150.0f, ""},
      {"negative, the analysis's own start", -5.0f, 150.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().HMIN() = c.hmin;
    tpcm().TLOAD() = c.tload;
    const int fatals = fatals_now();
    if (*c.finding == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
    } else {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), qio::text_in_columns("\n" + std::string(c.finding) + must));
    }
  }
  // Past its own range the largest load is the only finding.
  load(saved().at("example"));
  tpcm().HMIN() = 1000.0f;
  tpcm().TLOAD() = 1.0e6f;
  EXPECT_EQ(fatals_now(), 1);
  EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped("(HMIN)")), std::string::npos) << screen();
  EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(
                "Largest horizontal load of line tables (TLOAD) on page 2 item 3 is 1000000.00 m.ton;")),
            std::string::npos);
}

// The user's DP spring is judged where the analysis reads it: with heading
// control on (page 11b item 1) and the simulation's estimate off (item 4),
// which otherwise replaces it.
TEST_F(RangeTable, TheUsersDpSpringIsJudgedWhereItIsRead) {
  const std::string finding =
      " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is\n"
      "     0.100000E+17 m.ton*m./radian;\n"
      "     it must be a finite number from 0 m.ton*m./radian to 1e+12 m.ton*m./radian,\n"
      "     and if positive less than the spring that swings the platform's own yaw\n"
      "     inertia (displacement DISPL, page 7 item 1, and yaw gyradius YGYR,\n"
      "     page 8 item 3) at a period of 5 s, 7772249.33 m.ton*m./radian.\n";
  for (const int flags : {0, 1, 3}) {
    SCOPED_TRACE(flags);
    load(saved().at("example"));
    tpcm().DPAFLG() = flags;
    tpcm().DPASPR() = 1.0e16f;
    const int fatals = fatals_now();
    if (flags == 1) {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), qio::text_in_columns("\n" + finding));
    } else {
      EXPECT_EQ(fatals, 0) << screen();
    }
  }
}

// The user's DP spring (page 11b item 5) swings the platform's own yaw
// inertia, its displacement over g times its yaw gyradius squared, at a
// period of 5 s at most: K = (DISPL / g) YGYR^2 (2 pi / 5)^2.  The example's
// 35,233 t at 37 m: 3,595 t s2/m times 1,369 m2, 4.92e6 t m s2, so 7.77e6
// t m/rad; a gyradius of half quarters it.  In feet and kips the same
// platform has the same spring, converted (a tonne-metre is 7.2330
// kip-feet).  Just below is admitted, just above refused.
TEST_F(RangeTable, TheUsersDpSpringIsBoundByThePlatformsOwnYawInertia) {
  const double pi = 3.141592653589793, w2 = (2.0 * pi / 5.0) * (2.0 * pi / 5.0);
  const double kipft = 1.0 / (0.45359237 * 0.3048);
  struct Case {
    const char* name;
    bool feet;
    double ygyr_m;  // the yaw gyradius in metres
  };
  const Case cases[] = {{"metres", false, 37.0}, {"half the gyradius", false, 18.5}, {"feet and kips", true, 37.0}};
  for (const Case& c : cases) {
    const double metric = 35233.0 / 9.8 * c.ygyr_m * c.ygyr_m * w2;
    const double bound = c.feet ? metric * kipft : metric;
    for (const double f : {0.999, 1.001}) {
      SCOPED_TRACE(std::string(c.name) + (f < 1.0 ? " inside" : " past"));
      load(saved().at("example"));
      TPCM& t = tpcm();
      ASSERT_EQ(t.DISPL(), 35233.0f);
      if (c.feet) {
        t.NUNTS = 0;
        t.DWATR = 64.0f;  // lbs per cubic foot
        t.DISPL() = static_cast<float>(35233.0 / 0.45359237);
      }
      t.YGYR() = static_cast<float>(c.feet ? c.ygyr_m / 0.3048 : c.ygyr_m);
      t.DPAFLG() = 1;
      t.DPASPR() = static_cast<float>(bound * f);
      const int fatals = fatals_now();
      if (f < 1.0) {
        EXPECT_EQ(fatals, 0) << screen();
      } else {
        EXPECT_EQ(fatals, 1);
        EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(
                      " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is ")),
                  std::string::npos)
            << screen();
      }
    }
  }
}

// A buoyant subline (negative immersed weight) is bounded below in magnitude
// as a heavy one is: a weight of -1e-30 ... -1e-10 t/m gives the line
// statics no shape (a bounds error or an iteration overflow in the tables).
TEST_F(RangeTable, ABuoyantSublineHasTheLeastWeightOfAHeavyOne) {
  // The page shows the weight in kgw/meter, a thousand times the record's
  // tonnes per metre.
  const std::string must =
      "     it must be a finite number from -10000 kgw/meter to 10000 kgw/meter, and if not 0 of magnitude at least "
      "0.1 kgw/meter.\n";
  struct Case {
    float w;
    const char* finding;  // empty: admitted
  };
  const std::string head =
      " ++> Fatal Warning: Subline immersed weight (WETWT(1,1)) on page 5A (subline 1) item 6 is ";
  const Case cases[] = {
      {-1.0e-30f, "-0.100000E-26 kgw/meter;\n"},
      {-1.0e-20f, "-0.100000E-16 kgw/meter;\n"},
      {-1.0e-10f, "-0.100000E-06 kgw/meter;\n"},
      {std::nextafter(-1.0e-4f, 0.0f), "-0.0999999902 kgw/meter;\n"},
      {1.0e-30f, "0.100000E-26 kgw/meter;\n"},
      {-1.0e-4f, ""},
      {-10.0f, ""},
      {0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    load(saved().at("example"));
    tpcm().WETWT[0][0] = c.w;
    const int fatals = fatals_now();
    if (*c.finding == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
    } else {
      EXPECT_EQ(fatals, 1);
      EXPECT_EQ(screen(), qio::text_in_columns("\n" + head + c.finding + must));
    }
  }
}

// The dry weight per unit length is the immersed weight and the weight of
// the water the line displaces: the example's hollow tendon of 800 mm
// displaces 1.025 t/m3 x pi 0.4^2 m2 = 0.515 t/m, its dry 0.660 less its
// immersed 0.145 t/m.  So a positive dry weight is never below the immersed
// weight of its subline, and both weights take the bounds of real lines:
// 10 t/m at most, 0.0001 t/m at least when positive (a dry weight of 0 or
// less asks for the default estimate).  A dry weight of 1e7 kgw/m (10,000
// t/m) is refused; in feet and kips the bound is 10 t/m converted.
TEST_F(RangeTable, TheDryWeightTakesTheImmersedWeightsBoundsAndLiesAtOrAboveIt) {
  const double pi = 3.141592653589793;
  EXPECT_NEAR(0.660 - 0.145, 1.025 * pi * 0.4 * 0.4, 0.001);
  struct Case {
    const char* name;
    float dry, wet;
    const char* value;  // the dry weight as the finding prints it; empty: admitted
    const char* wet_text;  // the immersed weight as the finding prints it; empty: a floor that binds nothing
  };
  const Case cases[] = {
      {"the example", 0.66f, 0.145f, "", ""},
      {"1e7 kgw/m", 1.0e4f, 0.145f, "10000000", "145.00"},
      {"below the immersed weight", 0.1f, 0.145f, "100.00", "145.00"},
      // A small platform's tendon of 354.50 kgw/m dry with 647 typed as its
      // immersed weight; 12,000 typed as its dry weight.
      {"below an immersed weight of 647 kgw/m", 0.3545f, 0.647f, "354.50", "647.00"},
      {"12,000 kgw/m", 12.0f, 0.647f, "12000.00", "647.00"},
      {"the immersed weight itself", 0.145f, 0.145f, "", ""},
      {"the greatest, as heavy in water", 10.0f, 10.0f, "", ""},
      {"past the greatest", 10.5f, 10.0f, "10500.00", "10000.00"},
      {"below the least", 5.0e-5f, -1.0f, "0.500000E-01", ""},
      {"0: the default estimate", 0.0f, 0.145f, "", ""},
      {"negative: the default estimate", -5.0f, 0.145f, "", ""},
      {"a buoyant subline", 0.66f, -1.0f, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(saved().at("example"));
    tpcm().DRYWT[0][0] = c.dry;
    tpcm().WETWT[0][0] = c.wet;
    const int fatals = fatals_now();
    if (*c.value == '\0') {
      EXPECT_EQ(fatals, 0) << screen();
      continue;
    }
    EXPECT_EQ(fatals, 1);
    // As the page shows them: on the sheet of line type a, in kgw/meter.
    const std::string floor = *c.wet_text == '\0'
                                  ? std::string()
                                  : " and not less than the subline's immersed weight (WETWT, page 5A "
                                    "(subline 1) item 6), " +
                                        std::string(c.wet_text) + " kgw/meter";
    EXPECT_EQ(screen(), qio::text_in_columns(
                            "\n ++> Fatal Warning: Subline dry weight (DRYWT(1,1)) on page 5A (subline 1) item 7 "
                            "is " +
                            std::string(c.value) +
                            " kgw/meter;\n     it must be a finite number from -10000 kgw/meter to 10000 "
                            "kgw/meter, and if positive at least 0.1 kgw/meter" +
                            floor + ".\n"));
  }
  // Feet and kips: 10 t/m is 6.71969 kips per foot.
  const double kips_per_foot = 10.0 / 0.45359237 * 0.3048;
  for (const double f : {0.999, 1.001}) {
    SCOPED_TRACE(f);
    load(saved().at("example"));
    tpcm().NUNTS = 0;
    tpcm().DWATR = 64.0f;
    tpcm().WETWT[0][0] = 0.1f;
    tpcm().DRYWT[0][0] = static_cast<float>(kips_per_foot * f);
    const int fatals = fatals_now();
    EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped("(DRYWT(1,1))")) == std::string::npos, f < 1.0)
        << screen();
    EXPECT_EQ(fatals >= 1, f > 1.0);
  }
}

// The new bounds of a case in feet and kips: a kip is 0.45359237 t and a
// foot 0.3048 m, so a tonne-metre is 7.2330 kip-feet and a square metre
// 10.7639 square feet.  Just inside the converted bound (above the metric
// one) is admitted, just past it refused.
TEST_F(RangeTable, NewBoundsConvertToFeetAndKips) {
  const double kipft = 1.0 / (0.45359237 * 0.3048), sqft = 1.0 / (0.3048 * 0.3048);
  struct Case {
    const char* name;
    double bound;  // in feet and kips
    void (*set)(TPCM&, float);
    const char* finding;
  };
  const Case cases[] = {
      {"yaw moment spectrum", 1.0e14 * kipft * kipft,
       [](TPCM& t, float v) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.SPECM1() = v;
       },
       "Auxiliary force set 1 moment spectral value (SPECM1)"},
      {"yaw damping", 1.0e10 * kipft,
       [](TPCM& t, float v) {
         t.AUXFRC() = 1;
         t.XVFRC() = 1.0f;
         t.RTPCM8() = v;  // MEXDP1
       },
       "Auxiliary force set 1 moment damping (MEXDP1)"},
      {"wind gust density", 1.0e3 * sqft,
       [](TPCM& t, float v) {
         t.LWIND = 1;
         t.WNDTYP = 2;
         t.WNDDEN = v;
       },
       "Wind speed spectral density (WNDDEN)"},
      {"current gust density", 100.0 * sqft,
       [](TPCM& t, float v) {
         t.LCURNT = 1;
         t.CURTYP = 1;
         t.CURDEN = v;
       },
       "Current speed spectral density (CURDEN)"},
      // On a platform whose own bound lies above it (1e10 kips at 300 ft).
      {"DP torsional spring", 1.0e12 * kipft,
       [](TPCM& t, float v) {
         t.DISPL() = 1.0e10f;
         t.YGYR() = 300.0f;
         t.DPAFLG() = 1;
         t.DPASPR() = v;
       },
       "DP torsional spring constant (DPASPR)"},
  };
  for (const Case& c : cases) {
    for (const double f : {0.999, 1.001}) {
      SCOPED_TRACE(std::string(c.name) + (f < 1.0 ? " inside" : " past"));
      load(saved().at("example"));
      tpcm().NUNTS = 0;
      c.set(tpcm(), static_cast<float>(c.bound * f));
      fatals_now();
      EXPECT_EQ(qio::unwrapped(screen()).find(qio::unwrapped(std::string(" ++> Fatal Warning: ") + c.finding)) !=
                    std::string::npos,
                f > 1.0)
          << screen();
    }
  }
}

}  // namespace range_table_test
