// Unit labels and names: the whole tables, their lengths and the fall-backs.
#include <gtest/gtest.h>

#include <string>

#include "vexnal/units_labels.h"

namespace {

// Appends blanks until s is n characters long. s must not be longer than n: the subtraction is
// unsigned, so it would wrap to a huge count and the string constructor would throw. pad("k.lbs",
// 16) adds 11 blanks.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

TEST(UnitLabels, UnitsAndUnitpTables) {
  // A label's position is its code, so inserting an entry shifts every code after it. The long
  // table parts from this one after 18: code 19 is foot-kips here but k.lbs there.
  const char* short_labels[] = {"k.lbs",     "m.ton",         "degrees",        "in",              "mm",
                                "lbs/ft",    "kgw/m.",        "ft",             "m.",              "feet/feet",
                                "meters/meters", "lbs/cubic foot", "kgw/cubic meter", "knots",     "feet/sec",
                                "meters/sec", "seconds",      "height",         "slope",           "foot-kips",
                                "ton-meters", "ft-kp",        "ton-m"};
  const char* long_labels[] = {" kips",          " metric tons",    " degrees",          " inches",   " millimeters",
                               " lbs/foot",      " kgw/meter",      " feet",             " meters",   " feet/feet",
                               " meters/meters", " lbs/cubic foot", " kgw/cubic meter",  " knots",    " feet/sec",
                               " meters/sec",    " seconds",        " height: ",         " slope: ",  "k.lbs",
                               "m.ton"};
  // The loop bounds are the last positions of the two arrays, 23 and 21 entries long, and must
  // move with them. Whole strings are compared, so the trailing blanks count too. " kgw/cubic
  // meter" fills all 16 places and gets no padding.
  for (int k = 0; k <= 22; ++k) EXPECT_EQ(UNITS(k), pad(short_labels[k], 16)) << k;
  for (int k = 0; k <= 20; ++k) EXPECT_EQ(UNITP(k), pad(long_labels[k], 16)) << k;
}

TEST(UnitLabels, FallBacks) {
  // Each list takes the codes just outside the table, so a bound that is off by one shows. This
  // function alone answers with blanks instead of an error text.
  for (int k : {-1, 23, 1000}) EXPECT_EQ(UNITS(k), std::string(16, ' ')) << k;
  // 21 and 22 are good codes for UNITS but lie past the end of this shorter table.
  for (int k : {-1, 21, 22}) EXPECT_EQ(UNITP(k), pad(" Index error", 16)) << k;
  // The error text is itself 8 characters with its closing blank, the full width of these words,
  // so no padding is added.
  for (int k : {-1, 12}) EXPECT_EQ(CAPUN(k), "ERROR ! ") << k;
  // Codes start at 1 here and in WNDPRT and CURPRT, which makes 0 an error; for CAPUN and WAVPRT 0
  // is the first entry.
  for (int k : {0, 7}) EXPECT_EQ(DOF(k), "ERROR ! ") << k;
  for (int k : {-1, 11}) EXPECT_EQ(WAVPRT(k), pad(" Index error", 30)) << k;
  for (int k : {0, 7}) EXPECT_EQ(WNDPRT(k), pad(" Index error", 30)) << k;
  for (int k : {0, 5, 6}) EXPECT_EQ(CURPRT(k), pad(" Index error", 30)) << k;
}

TEST(UnitLabels, UnitSystemAndSlopeHeightSwitches) {
  // Code base + NUNTS: English 0, metric 1.
  EXPECT_EQ(UNITS(0 + 0), pad("k.lbs", 16));
  EXPECT_EQ(UNITS(0 + 1), pad("m.ton", 16));
  EXPECT_EQ(UNITP(0 + 0), pad(" kips", 16));
  EXPECT_EQ(UNITP(0 + 1), pad(" metric tons", 16));
  // The tables' force label without its padding.
  EXPECT_EQ(table_load_unit(0), "k.lbs");
  EXPECT_EQ(table_load_unit(1), "m.ton");
  // 18 - LSLPHT and 10 + LSLPHT: slope for 0, height for 1.
  EXPECT_EQ(UNITS(18 - 0), pad("slope", 16));
  EXPECT_EQ(UNITS(18 - 1), pad("height", 16));
  EXPECT_EQ(UNITP(18 - 0), pad(" slope: ", 16));
  EXPECT_EQ(UNITP(18 - 1), pad(" height: ", 16));
  // The switch is added here because slope (10) comes before height (11); in the two tables above
  // height (17) comes before slope (18), so there it is subtracted.
  EXPECT_EQ(CAPUN(10 + 0), "SLOPE   ");
  EXPECT_EQ(CAPUN(10 + 1), "HEIGHT  ");
}

TEST(UnitLabels, HeadingWordsAndNames) {
  const char* cap[] = {"FEET", "METERS", "FT", "M.", "K.LBS", "M.TONS", "LBS", "KGW", "FT", "DEG", "SLOPE", "HEIGHT"};
  for (int k = 0; k <= 11; ++k) EXPECT_EQ(CAPUN(k), pad(cap[k], 8)) << k;
  const char* dof[] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
  // Codes run from 1 while the array starts at 0, hence k - 1; the wind and current loops below do
  // the same.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(DOF(k), pad(dof[k - 1], 8)) << k;
  const char* wav[] = {" Marvane swell spectrum", " Pierson-Moskowitz", " Mean JONSWAP", " Sharp JONSWAP",
                       " Squat JONSWAP", " General JONSWAP", " Bretschneider", " WAVSPEC.txt input file",
                       " Legacy custom spectrum", " Ochi-Hubble", " TMA Shallow Water"};
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(WAVPRT(k), pad(wav[k], 30)) << k;
  const char* wnd[] = {" Davenport", " Legacy point spectrum", " Steady wind", " A.P.I.", " N.P.D.",
                       " WINDSPEC.txt input file"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(WNDPRT(k), pad(wnd[k - 1], 30)) << k;
  const char* cur[] = {" Steady current", " Legacy point spectrum", " CRNTSPEC.txt input file",
                       " Band-limited white spectrum"};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(CURPRT(k), pad(cur[k - 1], 30)) << k;
}

}  // namespace
