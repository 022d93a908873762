// The time-domain option set, its defaults and the options file "KIVRADAT".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/case_record.h"
#include "support/console_fixture.h"
#include "timedomain/td_options.h"
#include "timedomain/td_options_file.h"

namespace {

// Exercises the shared option record behind kivracom() together with its default loader, the
// override comparisons, and the writer and reader of "KIVRADAT". load() fills the record and the
// two fairlead lists, write() saves them in the working directory, and read() parses that file
// back into the same record. Tests of the reader therefore reset the record between write() and
// read(), so that a value found afterwards must have come from the file. The record outlives a
// test, which is why it is reset both before and after each one.
class TdOptions : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_kivracom();
  }
  void TearDown() override {
    reset_kivracom();
    ConsoleTest::TearDown();
  }
  KIVRACOM_Record& k() { return kivracom(); }
  std::int32_t idynev[150] = {1, 2, 3};
  std::int32_t picks[150] = {};
  std::int32_t defaults[150] = {};
  // The outputs start at values the loader must replace (7, 7, 5 and 0), so one it leaves
  // untouched fails here. Suppression is expected for legdrg 1 only, not for every nonzero value.
  void load(int legdrg, int ndynev, float hours) {
    std::int32_t rebuilds = 7, suppress = 7;
    float diameter = 5.0f, hrs = 0.0f;
    LOAD_DEFAULT_OPTS(legdrg, ndynev, idynev, picks, rebuilds, suppress, hours, diameter, hrs);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(suppress, legdrg == 1 ? 1 : 0);
    EXPECT_EQ(diameter, 0.0f);
    EXPECT_EQ(hrs, hours);
  }
  // The name goes in blank-padded while the tests look for plain "KIVRADAT", so the writer has to
  // drop the trailing blanks.
  void write(float hours, int ndynev) {
    WRITE_TD_OPTS("KIVRADAT                      ", 6.8f, 0, kKivraFileVersion, kKivraFileIncrement, hours, ndynev,
                  idynev, picks);
  }
  // Status starts at -1, which no test expects, so a reader that never sets it cannot pass. The
  // tests expect 0 for a full read, 2 for smaller counts and 1 for an unreadable file.
  int read() {
    int status = -1;
    std::string version;
    READ_TD_OPTS("KIVRADAT", status, picks, defaults, version);
    return status;
  }
};

TEST_F(TdOptions, InitialRecordHoldsDefaultsAndNames) {
  EXPECT_EQ(k().deltaT(), 0.0f);
  EXPECT_EQ(k().deltaT_D(), 0.5f);
  EXPECT_EQ(k().interpOrder_D(), 3);
  EXPECT_EQ(k().showProgress_D(), 1);
  // Names are blank-padded to 30 characters: 11 + 19 here, 3 + 27 for RRz.
  EXPECT_EQ(k().existSquall_C(), "existSquall" + std::string(19, ' '));
  EXPECT_EQ(k().RRz_C(), "RRz" + std::string(27, ' '));
  // Named accessors and arrays must share storage, because the tests set values by name and
  // compare whole arrays. Index 52 is the last of the 53 logicals counted in the file.
  EXPECT_EQ(&k().INIT_SPEED()[2], &k().initVz());
  EXPECT_EQ(&k().FlagArray[52], &k().LLz());
}

TEST_F(TdOptions, LoadDefaultOpts) {
  load(1, 45, 3.0f);
  // The requested 45 is cut to 39, in the default as well as in the current value.
  EXPECT_EQ(k().nFldReports(), 39);
  EXPECT_EQ(k().nFldReports_D(), 39);
  // Hours become seconds: 3 * 3600 = 10800.
  EXPECT_EQ(k().fullDuration(), 10800.0f);
  EXPECT_EQ(k().fullDuration_D(), 10800.0f);
  EXPECT_EQ(k().deltaT(), 0.5f);
  EXPECT_EQ(k().overRideLinePicks(), 0);
  load(2, 3, 1.5f);
  EXPECT_EQ(k().nFldReports(), 3);
  EXPECT_EQ(picks[2], 3);
  picks[0] = 77;
  load(0, 0, 1.0f);
  EXPECT_EQ(picks[0], 77);  // a count of 0 copies nothing
}

TEST_F(TdOptions, OverrideComparisons) {
  const std::int32_t a[3] = {1, 2, 3}, b[3] = {1, 2, 4};
  // Unequal counts alone make an override, even when both arguments are the same list.
  EXPECT_TRUE(overRideLinePicks_F(a, 3, a, 4));
  EXPECT_FALSE(overRideLinePicks_F(a, 3, a, 3));
  EXPECT_TRUE(overRideLinePicks_F(a, 3, b, 3));
  EXPECT_FALSE(overRideLinePicks_F(a, 0, b, 0));
  EXPECT_FALSE(overRideFullDuration_F(3.0f, 3.0f));
  EXPECT_TRUE(overRideFullDuration_F(2.5f, 3.0f));
}

std::string tabbed(std::initializer_list<const char*> values) {
  std::string s;
  for (const char* v : values) s += std::string("\t") + v;
  return s;
}

TEST_F(TdOptions, DefaultSetWrittenByteForByte) {
  load(0, 3, 3.0f);
  write(3.0f, 3);
  // 32 values are spelled out and 21 more F follow, giving the 53 logicals announced on the third
  // line.
  std::string logicals = "\tF\tF\tF\tT\tT\tT\tF\tF\tF\tF\tF\tT\tT\tT\tF\tF\tF\tF\tT\tT\tT\tT\tT\tT\tT\tF\tT\tF\tF\tF\tF\tF";
  for (int i = 0; i < 21; ++i) logicals += "\tF";
  // 8 values plus 24 zeros make the 32 integers, each in a field three characters wide.
  std::string integers = "\t  0\t  3\t  1\t  3\t  0\t  0\t  0\t  0";
  for (int i = 0; i < 24; ++i) integers += "\t  0";
  const std::string zero = " 0.0000000E+00", one = " 0.1000000E+01";
  // The groups add up to the 52 reals: 1 + 6 + 4 + 5 + 4 + 1 + 7 + 24.
  std::string reals = "\t" + zero;
  for (int i = 0; i < 6; ++i) reals += "\t" + zero;                          // initX .. initVz
  for (int i = 0; i < 4; ++i) reals += "\t" + one;                           // cfpReduction, current multipliers
  reals += "\t 0.5000000E+00\t" + zero + "\t 0.1080000E+05\t" + zero + "\t" + zero;  // deltaT .. kYawSofec
  for (int i = 0; i < 4; ++i) reals += "\t" + one;                           // lineDragFac .. swayCdEnhancement
  reals += "\t" + zero;                                                      // squallHeading
  for (int i = 0; i < 7; ++i) reals += "\t" + one;                           // wind multipliers .. absSolvTolFac
  for (int i = 0; i < 24; ++i) reals += "\t" + zero;
  const std::string expected = "Quelda time-domain options for the KivraDyne simulator\r\n"
                               "KIVRADAT Ver [1.25.02];  Marvane Ver [6.80.00]\r\n"
                               "\t 53\t 32\t 52\r\n"
                               "\t  10800.00\t  3\r\n" +
                               logicals + "\r\n" + integers + "\r\n" + tabbed({"  1", "  2", "  3"}) + "\r\n" +
                               tabbed({"  1", "  2", "  3"}) + "\r\n" + reals + "\r\n";
  EXPECT_EQ(qtest::slurp("KIVRADAT"), expected);
  // Titles of the older layout begin with "KivraDyne", with or without a leading blank, so the
  // current title must begin with neither form.
  EXPECT_NE(expected.substr(0, 10), " KivraDyne");
  EXPECT_NE(expected.substr(0, 10), "KivraDyne ");
}

TEST_F(TdOptions, WriteThenReadGivesTheSameValues) {
  load(0, 3, 3.0f);
  k().initX() = -12.345678f;
  k().kYawSofec() = 1.234567e-6f;
  k().existEddy() = 1;
  // 999 and -99 are the extremes that still fit the three-character integer field.
  k().squalProfiles() = 999;
  k().IIz() = -99;
  // Makes the picks differ from the defaults (7 against 2), so that exchanging the two lists on
  // reading would show.
  picks[1] = 7;
  write(3.0f, 3);
  const KIVRACOM_Record before = k();
  reset_kivracom();
  picks[1] = 0;
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(std::memcmp(k().FlagArray, before.FlagArray, sizeof before.FlagArray), 0);
  EXPECT_EQ(std::memcmp(k().IntVarArray, before.IntVarArray, sizeof before.IntVarArray), 0);
  // Seven significant digits do not always restore a float bit for bit, so the reals are compared
  // within a few units in the last place, while logicals and integers must match exactly.
  for (int i = 0; i < kKivraReals; ++i) EXPECT_FLOAT_EQ(k().RealVarArray[i], before.RealVarArray[i]) << i;
  EXPECT_EQ(k().fullDuration_D(), 10800.0f);
  EXPECT_EQ(k().nFldReports_D(), 3);
  EXPECT_EQ(picks[1], 7);
  EXPECT_EQ(defaults[1], 2);
}

// Replaces line `n` (1-based) of the file.
void edit_line(int n, const std::string& text) {
  const std::string all = qtest::slurp("KIVRADAT");
  std::string out;
  int line = 1;
  std::size_t at = 0;
  // Relies on every line, the last included, ending in CR LF as the writer leaves it; `at` then
  // lands exactly on the end of the text and the loop stops.
  while (at < all.size()) {
    const std::size_t e = all.find("\r\n", at);
    const std::string l = all.substr(at, e - at);
    out += (line == n ? text : l) + "\r\n";
    at = e + 2;
    ++line;
  }
  std::ofstream("KIVRADAT", std::ios::binary) << out;
}

TEST_F(TdOptions, SmallerCountsReadByPositionWithStatusTwo) {
  load(0, 3, 3.0f);
  write(3.0f, 3);
  // Announces 50 logicals and 30 integers, although the data lines still carry 53 and 32.
  edit_line(3, "\t 50\t 30\t 52");
  reset_kivracom();
  // The file holds F and 0 for these two entries, so the values 1 and 42 survive only if the
  // reader stops at the announced counts.
  k().LLx() = 1;
  k().IIz() = 42;
  EXPECT_EQ(read(), 2);
  EXPECT_EQ(k().LLx(), 1);   // entries beyond the file's counts keep their values
  EXPECT_EQ(k().IIz(), 42);
  EXPECT_EQ(k().showProgress(), 1);
  // Status 2 leaves the file in place, unlike status 1, which moves it to "KIVRADAT.bad".
  EXPECT_TRUE(std::filesystem::exists("KIVRADAT"));
}

TEST_F(TdOptions, UnreadableFilesGiveStatusOneAndAreKeptAside) {
  struct Case {
    const char* what;
    int line;
    std::string text;
  };
  std::string zeros28;
  for (int i = 0; i < 28; ++i) zeros28 += "\t  0";
  // Each case spoils one line: 60 logicals exceed the record's 53, 151 fairleads exceed the
  // 150-entry lists, and X is neither T nor F. The second case keeps all 32 integers (4 + 28), so
  // only the count itself is wrong.
  const Case cases[] = {{"too many logicals", 3, "\t 60\t 32\t 52"},
                        {"fairlead count beyond the lists", 6, "\t  0\t151\t  1\t  3" + zeros28},
                        {"not a logical", 5, "\tX"}};
  for (const Case& c : cases) {
    // The file is written anew for each case, because a failed read has moved the previous one
    // away.
    load(0, 3, 3.0f);
    write(3.0f, 3);
    edit_line(c.line, c.text);
    EXPECT_EQ(read(), 1) << c.what;
    EXPECT_FALSE(std::filesystem::exists("KIVRADAT")) << c.what;
    EXPECT_TRUE(std::filesystem::exists("KIVRADAT.bad")) << c.what;
  }
  // Cut after line 6: the logical and integer values are already replaced.
  load(0, 3, 3.0f);
  // Differs from the default, so after the reset a 1 can only have come from the file.
  k().DEBUG() = 1;
  write(3.0f, 3);
  {
    std::string all = qtest::slurp("KIVRADAT");
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) at = all.find("\r\n", at) + 2;
    std::ofstream("KIVRADAT", std::ios::binary) << all.substr(0, at);
  }
  reset_kivracom();
  EXPECT_EQ(read(), 1);
  EXPECT_EQ(k().DEBUG(), 1);
  EXPECT_EQ(k().showProgress(), 1);
}

TEST_F(TdOptions, OlderLayoutWithoutVersionLine) {
  for (const char* header : {"KivraDyne options", " KivraDyne options"}) {
    load(0, 3, 3.0f);
    // Not the default 0.5, so finding 0.25 later proves that the reals were read from the right
    // line.
    k().deltaT() = 0.25f;
    write(3.0f, 3);
    std::string all = qtest::slurp("KIVRADAT");
    const std::size_t l2 = all.find("\r\n") + 2, l3 = all.find("\r\n", l2) + 2;
    // Puts the old title directly before the counts line, dropping the version line; everything
    // from the counts on is unchanged.
    std::ofstream("KIVRADAT", std::ios::binary) << std::string(header) + "\r\n" + all.substr(l3);
    reset_kivracom();
    EXPECT_EQ(read(), 0) << header;
    EXPECT_EQ(k().deltaT(), 0.25f) << header;
    EXPECT_EQ(k().nFldReports(), 3) << header;
    EXPECT_EQ(k().fullDuration_D(), 10800.0f) << header;
  }
}

TEST_F(TdOptions, MissingFileStopsTheReader) {
  int status = 0;
  std::string version;
  // A missing file ends the run with exit status 1 instead of returning a status to the caller.
  EXPECT_EQ(stop_status([&] { READ_TD_OPTS("KIVRADAT", status, picks, defaults, version); }), 1);
  EXPECT_NE(screen().find("++> I/O Error in READ_TD_OPTS (missing KIVRADAT?); aborting... "), std::string::npos);
}

// A save that cannot make the options file names it with the system's reason.
TEST_F(TdOptions, AnOptionsFileThatCannotBeMadeIsNamedWithTheReason) {
  // A directory of the same name makes opening the file for writing fail with a known system
  // reason.
  std::filesystem::create_directory("KIVRADAT");
  EXPECT_EQ(stop_status([&] { write(2.0f, 0); }), 1);
  EXPECT_NE(screen().find("++> I/O Error in WRITE_TD_OPTS; aborting... \n     File name: KIVRADAT\n"
                          "     Reason: Is a directory\n"),
            std::string::npos)
      << screen();
}

// The options file saved over a link is written through it: a symbolic link
// stays one, with its file holding the options; every name of a hard-linked
// file sees them.
TEST_F(TdOptions, AnOptionsFileThatIsALinkIsWrittenThroughIt) {
  namespace fs = std::filesystem;
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    // Removes the link of the previous pass, not its target; creating the next link would fail
    // while the name exists.
    fs::remove("KIVRADAT");
    fs::remove_all("cases");
    fs::create_directory("cases");
    std::ofstream("cases/options") << "old options\n";
    if (hard)
      fs::create_hard_link("cases/options", "KIVRADAT");
    else
      fs::create_symlink("cases/options", "KIVRADAT");
    load(0, 3, 3.0f);
    write(3.0f, 3);
    // Writing a new file and renaming it over the name would turn the symbolic link into a plain
    // file. With a hard link it would leave the old text in "cases/options", which the comparison
    // below catches.
    EXPECT_EQ(fs::is_symlink("KIVRADAT"), !hard);
    const std::string written = qtest::slurp("cases/options");
    EXPECT_EQ(written.rfind("Quelda time-domain options for the KivraDyne simulator", 0), 0u);
    EXPECT_EQ(qtest::slurp("KIVRADAT"), written);
    reset_kivracom();
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(k().fullDuration_D(), 10800.0f);
  }
}

}  // namespace
