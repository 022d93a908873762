// Editor pages 11 (auxiliary force sets) and 11b (dynamic heading control).
#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"
#include "pages/mooring/aux_pages.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

// The case of the golden screens: sets 1 and 2 on, set 3 off.
void two_sets(TPCM& t) {
  t.AUXFRC() = 1;
  t.CRDSYS() = 0;
  t.LVMR1() = 1;
  t.XVFRC() = 100.0f;
  t.YVFRC() = -50.5f;
  t.VESMOM() = 12345.6f;
  t.SPECF1() = 0.1f;
  t.SPECM1() = 2.5e4f;
  t.FEXDP1() = 10.0f;
  t.RTPCM8() = 2000.0f;
  // A zero peak factor is displayed as the word Rayleigh, while set 2 holds 1.414 and shows a
  // number, so the case covers both forms.
  t.PKFCM1() = 0.0f;
  t.XVLOC() = 10.0f;
  t.YVLOC() = -5.0f;
  t.ZVLOC() = 30.0f;
  t.AXFC2() = 1;
  t.CRDS2() = 1;
  t.LVMR2() = 0;
  t.XVFRC2() = -7.25f;
  t.YVFRC2() = 0.0f;
  t.VESMO2() = -0.5f;
  t.SPECF2() = 0.0f;
  t.SPECM2() = 1.0e-3f;
  t.FEXDP2() = 0.0f;
  t.MEXDP2() = 12.5f;
  t.PKFCM2() = 1.414f;
  t.XVLOC2() = -120.0f;
  t.YVLOC2() = 0.0f;
  t.ZVLOC2() = 45.5f;
  t.AXFC3() = 0;
  // Set 3 is off but still carries nonzero fields: switching a set off does not wipe its other
  // values.
  t.CRDS3() = 1;
  t.XVFRC3() = 1.0f;
}

class AuxForcePageTest : public qtest::PageTest {};

TEST_F(AuxForcePageTest, GoldenScreensEnglishAndMetric) {
  two_sets(rec());
  answers("\n");
  EXTFRC2("11");
  // The whole captured text is compared, so a change in spacing or in the order of prompts fails
  // too.
  EXPECT_EQ(screen(), golden("page11_english.txt"));
  EXPECT_EQ(rec().LBACK, 0);
  // The captured text accumulates across calls; without this the metric comparison would also see
  // the English page.
  clear_screen_text();
  // Just the unit switch changes; the stored numbers stay as two_sets left them.
  rec().NUNTS = 1;
  answers("B\n");
  EXTFRC2("11");
  EXPECT_EQ(screen(), golden("page11_metric.txt"));
  // The answer B leaves with -1, while the blank answer above left with 0.
  EXPECT_EQ(rec().LBACK, -1);
}

TEST_F(AuxForcePageTest, SetOneOffHidesAndClearsTheOthers) {
  two_sets(rec());
  // Set 3 must be on beforehand, otherwise finding it off at the end would prove nothing.
  rec().AXFC3() = 1;
  answers("1\n21\n41\n\n");  // set 1 off, then 21 and 41 switch 2 and 3 on for one display
  EXTFRC2("11");
  EXPECT_EQ(rec().AUXFRC(), 0);
  EXPECT_EQ(rec().AXFC2(), 0);
  EXPECT_EQ(rec().AXFC3(), 0);
  EXPECT_EQ(rec().XVFRC2(), -7.25f);  // the other fields keep their values
  const std::string s = screen();
  // Earlier displays in the same text do list the items of set 2, so the search starts at the
  // heading of the page drawn last.
  const std::size_t last = s.rfind("****  Page 11:");
  EXPECT_EQ(s.find("21) ++>", last), std::string::npos);
  EXPECT_EQ(s.find(" 2) Coordinate", last), std::string::npos);
}

TEST_F(AuxForcePageTest, SetTwoOffClearsSetThree) {
  two_sets(rec());
  rec().AXFC3() = 1;
  // Item 21 is the on/off switch of set 2; the blank line then leaves the page. Set 1 stays on, so
  // this clearing comes from set 2 alone.
  answers("21\n\n");
  EXTFRC2("11");
  EXPECT_EQ(rec().AXFC2(), 0);
  EXPECT_EQ(rec().AXFC3(), 0);
}

TEST_F(AuxForcePageTest, PeakFactorZCoordinateAndTheChoiceItems) {
  two_sets(rec());
  // Items 31, 11 and 34 each take the following answer as their value (0, 1.414 and -3). Items 22
  // and 23 take no value: they flip CRDS2 from 1 to 0 and LVMR2 from 0 to 1.
  answers("31\n0\n11\n1.414\n34\n-3\n22\n23\n\n");
  EXTFRC2("11");
  EXPECT_EQ(rec().PKFCM2(), 0.0f);
  EXPECT_FLOAT_EQ(rec().PKFCM1(), 1.414f);
  EXPECT_EQ(rec().ZVLOC2(), -3.0f);
  EXPECT_EQ(rec().CRDS2(), 0);
  EXPECT_EQ(rec().LVMR2(), 1);
  const std::string s = screen();
  // The chosen line is repeated with its old value, rounded to two decimals, before the new one is
  // asked for.
  EXPECT_NE(s.find(" 31) Peak Factor Multiplier ...................        1.41\n Enter new value: "), std::string::npos);
  EXPECT_NE(s.find(" 11) Peak Factor Multiplier ...................        1.41\n"), std::string::npos);
  EXPECT_NE(s.find(" 31) Peak Factor Multiplier ...................             Rayleigh\n"), std::string::npos);
}

TEST_F(AuxForcePageTest, ZCoordinateOnlyForTensionLegAndSparCases) {
  two_sets(rec());
  // Under this case type item 34 is hidden and must not ask for a value, so the -like answer is
  // followed directly by the blank line that leaves the page and ZVLOC2 keeps 45.5.
  rec().SIMTYP = 13;
  answers("34\n\n");
  EXTFRC2("11");
  EXPECT_EQ(rec().ZVLOC2(), 45.5f);
  EXPECT_EQ(screen().find("Z-coordinate"), std::string::npos);
  EXPECT_EQ(screen().find("Enter new value"), std::string::npos);
}

TEST_F(AuxForcePageTest, BatchModifyAsksForTheChoice) {
  two_sets(rec());
  rec().IBATCH = 1;
  // In batch mode the 1 after item 2 is the wanted choice, not an item number.
  answers("2\n1\n\n");
  EXTFRC2("11");
  EXPECT_EQ(rec().CRDSYS(), 1);
}

TEST_F(AuxForcePageTest, HelpOfOneItemAndOfAll) {
  two_sets(rec());
  // Each help text ends in a pause that takes one blank line; the last blank line leaves the page.
  // Item 17 has no help of its own but still pauses.
  answers("?25\n\n?17\n\n\n");
  EXTFRC2("11");
  const std::string s = screen();
  EXPECT_NE(s.find(std::string(12, ' ') + "****  Vessel Auxiliary External Load Notes  ****\n\n ++> Item Number  25\n"),
            std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number  17\n\n ++> Sorry, no help for this line...\n"), std::string::npos);

  clear_screen_text();
  // Nine of the blank lines each release one pause of the full help, and one more leaves the page.
  answers("?\n\n\n\n\n\n\n\n\n\n\n");
  EXTFRC2("11");
  std::size_t pauses = 0;
  for (std::size_t at = screen().find("Press <RETURN>"); at != std::string::npos;
       at = screen().find("Press <RETURN>", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 9u);
  EXPECT_NE(screen().find(" ++> Item Numbers 12 -> 14\n"), std::string::npos);
}

TEST_F(AuxForcePageTest, PrintModeWritesThePageOnce) {
  two_sets(rec());
  // The page writes to the unit held in EDUNIT, so unit 1 has to be open before the call. No
  // answers are supplied, because a print pass asks nothing.
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  rec().EDUNIT = 1;
  rec().LCOPY = 1;
  // A value the page would not return by itself, so the 0 expected below must have been written by
  // the call.
  rec().LBACK = 9;
  EXTFRC2("11");
  // Closed before reading, so that the complete text is in the file when slurp opens it.
  qio::close_unit(1);
  EXPECT_EQ(rec().LBACK, 0);
  // LCOPY goes up by one for the page printed, here from 1 to 2.
  EXPECT_EQ(rec().LCOPY, 2);
  const std::string echo = qtest::slurp("TLPIN.qrpt");
  EXPECT_NE(echo.find("   ****  Page 11: External Force/Moment Specifications  ****\r\n"), std::string::npos);
  EXPECT_EQ(echo.find("Enter number"), std::string::npos);
}

class DynamicPositioningPageTest : public qtest::PageTest {};

TEST_F(DynamicPositioningPageTest, GoldenScreensEnglishAndMetric) {
  TPCM& t = rec();
  t.DPAFLG() = 1;
  t.DPANG() = 45.0f;
  t.DPADMP() = 10.0f;
  t.DPASPR() = 123456.78f;
  answers("\n");
  DPFRC("11b");
  EXPECT_EQ(screen(), golden("page11b_english.txt"));
  clear_screen_text();
  t.NUNTS = 1;
  answers("\n");
  DPFRC("11b");
  EXPECT_EQ(screen(), golden("page11b_metric.txt"));
}

TEST_F(DynamicPositioningPageTest, SwitchesAndItems) {
  TPCM& t = rec();
  // Off: 2 to 5 do nothing.
  answers("2\n3\n5\n\n");
  // With control off, the answers 2, 3 and 5 must not ask for values; if one did, it would take
  // the next item number as its value.
  DPFRC("11b");
  EXPECT_EQ(t.DPANG(), 0.0f);
  EXPECT_EQ(screen().find("Enter new value"), std::string::npos);
  // On, estimate on: item 5 absent and inert; 11 flips the position control only.
  t.DPAFLG() = 3;
  // Starting from 4, item 11 must give 5: it flips the lowest bit and keeps the bit worth 4.
  t.DPRFLG() = 4;
  answers("5\n11\n2\n90\n3\n5.5\n\n");
  DPFRC("11b");
  EXPECT_EQ(t.DPAFLG(), 3);
  EXPECT_EQ(t.DPRFLG(), 5);
  EXPECT_EQ(t.DPANG(), 90.0f);
  EXPECT_EQ(t.DPADMP(), 5.5f);
  EXPECT_EQ(screen().find(" 5) DP Torsional"), std::string::npos);
  // Estimate off through 4, then the spring constant.
  answers("4\n5\n7.5\n1\n\n");
  DPFRC("11b");
  // DPAFLG goes from 3 to 1 when item 4 drops the estimate bit, which brings item 5 back to take
  // 7.5, and then to 0 when item 1 switches control off.
  EXPECT_EQ(t.DPAFLG(), 0);
  EXPECT_EQ(t.DPASPR(), 7.5f);
}

TEST_F(DynamicPositioningPageTest, HelpAndPrintMode) {
  // The full help of this page has a single pause; F then leaves for the first page.
  answers("?7\n\n?15\n\n?\n\nF\n");
  DPFRC("11b");
  const std::string s = screen();
  EXPECT_NE(s.find(std::string(17, ' ') + "****  Vessel Environmental Load Notes  ****\n\n ++> Item Number   7\n\n"
                                          " ++> Sorry, no help for this line...\n"),
            std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number  15\n\n     To emulate thrusters"), std::string::npos);
  EXPECT_NE(s.find(" ++> Item Number  1 -> 5, 11 ->19\n"), std::string::npos);
  EXPECT_EQ(rec().LBACK, kNavFirst);

  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  rec().EDUNIT = 1;
  // Starts at 2, as if one page had already been printed, so the count must reach 3.
  rec().LCOPY = 2;
  DPFRC("11b");
  qio::close_unit(1);
  EXPECT_EQ(rec().LBACK, 0);
  EXPECT_EQ(rec().LCOPY, 3);
  EXPECT_NE(qtest::slurp("TLPIN.qrpt").find("****  Page 11b: Dynamic Positioning Controls  ****"), std::string::npos);
}

}  // namespace
