// The version upgrade's gates and notes, and server runs of the loader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "session/case_file.h"
#include "session/case_session.h"
#include "support/console_fixture.h"
#include "sysutl/bigendian.h"

namespace {

// A global, because the hook is handed over as a plain function address and can carry no counter
// of its own; SetUp sets it back to 0.
int g_mscalc_calls = 0;
void count_mscalc(int, bool&) { ++g_mscalc_calls; }

class Upgrade : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    reset_session_copies();
    g_mscalc_calls = 0;
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }
  static TPCM& t() { return tpcm(); }
  // Counts by restarting the search one character after each hit, so overlapping occurrences count
  // too.
  static int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

TEST_F(Upgrade, CurrentLayoutOfAnOlderVersionNeedsNoChange) {
  t().VERNO = 6.5f;
  t().DAT_ID = 149;
  t().EDUNIT = 6;
  t().SIMTYP = 14;
  // Starts at -1, a value the tests never expect back, so the 0 or 1 checked afterwards must have
  // been set by MORUPD.
  int isrvfg = -1;
  MORUPD(6.8f, isrvfg, CaseUpgradeHooks{&count_mscalc});
  EXPECT_EQ(isrvfg, 0);
  EXPECT_EQ(screen(), std::string(15, ' ') + "**** Data File Changes Since Version  6.50: ****\n\n ++> None...\n");
}

TEST_F(Upgrade, VersionFiveTensionLegPlatformGetsSixNotesAndOnePause) {
  t().VERNO = 5.0f;
  t().DAT_ID = 149;
  t().EDUNIT = 6;
  t().SIMTYP = 14;
  // Goes in as 3 and is expected back as 5, so the upgrade renumbers the vessel type as well as
  // moving the word.
  t().VESTYP() = 3;
  t().MASCMP[0] = 1;
  t().MASCMP[4] = 2;
  t().NUNTS = 1;
  t().NEXCLD_I = 7;
  // One empty line answers the single pause that the upgrade makes between its notes.
  answers("\n");
  int isrvfg = -1;
  MORUPD(6.8f, isrvfg, CaseUpgradeHooks{&count_mscalc});
  EXPECT_EQ(isrvfg, 1);
  const std::string s = screen();
  // Each note opens with this marker on a new line, so counting markers counts notes.
  EXPECT_EQ(count_of(s, "\n ++> "), 6);
  EXPECT_NE(s.find("\n ++> Dry weight specification now required for moorings.\n"
                   "     See line specification pages.\n"),
            std::string::npos);
  EXPECT_EQ(count_of(s, "Press <RETURN> to continue: "), 1);
  EXPECT_LT(s.find("Press <RETURN>"), s.find(" ++> Data file resized for 149 fairleads"));
  EXPECT_GT(s.find("Press <RETURN>"), s.find(" ++> Added mass of water-piercing members adjusted."));
  // Two calls, matching the two nonzero MASCMP entries set above.
  EXPECT_EQ(g_mscalc_calls, 2);
  // The image was re-laid after the gates: these words moved 600 further.
  EXPECT_EQ(image(t()).word(777 + 600), 5);  // VESTYP
  EXPECT_EQ(image(t()).word(791 + 600), 1);  // SEMI_LIKE
  EXPECT_EQ(t().LEGACY_ID, 1);
  // The height was not given by this test and comes out as 10; the ship hull test below gives 3
  // and finds it kept.
  EXPECT_FLOAT_EQ(t().WSPEC_HGT, 10.0f);
  EXPECT_EQ(t().DAT_ID, 149);
}

TEST_F(Upgrade, ShipHullCountsTheAddedMassNoteSilently) {
  t().VERNO = 5.56f;
  t().DAT_ID = 149;
  t().EDUNIT = 6;
  t().SIMTYP = 15;
  t().VESTYP() = 1;
  t().WSPEC_HGT = 3.0f;
  int isrvfg = -1;
  MORUPD(6.8f, isrvfg, CaseUpgradeHooks{&count_mscalc});
  // The flag reports a change although no added mass note is printed, and "None..." must not
  // appear either.
  EXPECT_EQ(isrvfg, 1);
  EXPECT_EQ(screen().find("None..."), std::string::npos);
  EXPECT_EQ(screen().find("Added mass"), std::string::npos);
  EXPECT_EQ(t().SEMI_LIKE(), 0);
  EXPECT_FLOAT_EQ(t().WSPEC_HGT, 3.0f);
}

TEST_F(Upgrade, NewerFileMarkedAsOldLayoutIsReLaidWithAWarning) {
  t().VERNO = 7.1f;
  // Any layout mark other than 149 would not do as a check here: 49 is the old one, and the file
  // is re-laid although its version, 7.1, is above the program's 6.8.
  t().DAT_ID = 49;
  t().EDUNIT = 6;
  t().SIMTYP = 14;
  int isrvfg = -1;
  MORUPD(6.8f, isrvfg, CaseUpgradeHooks{});
  EXPECT_EQ(isrvfg, 1);
  const std::string s = screen();
  EXPECT_NE(s.find(" ++> Data file resized for 149 fairleads"), std::string::npos);
  EXPECT_NE(s.find("\n ++> Warning: The data file loaded was created by a more recent program\n"
                   "     version than this one; you should inspect each data page THOROUGHLY\n"
                   "     before proceeding...\n"),
            std::string::npos);
}

TEST_F(Upgrade, ServerRunOfACleanFileExecutesWithoutQuestions) {
  std::vector<std::int32_t> w(kCaseImageWords, 0);
  w[0] = kCaseImageWords;
  w[1] = 14;
  const float v = 6.8f;
  // Copies the bits of the float; a plain assignment to the integer word would store 6.
  std::memcpy(&w[216], &v, 4);
  w[120] = 5;
  w[14] = 149;
  ASSERT_EQ(write_image_safely("TLPDAT", w, kCaseImageWords), 0);
  // Framed like files of other systems: one length word before and after.
  std::vector<std::int32_t> framed(w.size() + 2);
  // The length words count bytes without themselves: 4 for each word of the image.
  framed[0] = 4 * kCaseImageWords;
  std::memcpy(&framed[1], w.data(), 4 * w.size());
  framed.back() = 4 * kCaseImageWords;
  SessionIdentity id;
  id.run_mode = 3;
  id.NAME = "Quelda";
  id.EDPRG = "QUELMAR";
  id.DATFIL = "TLPDAT";
  id.BAKFIL = "TLPBAK";
  id.VERNQ = 6.8f;
  id.CREATQ = 14;
  id.IYEARQ = 2020;
  id.CMPUTQ = 5;
  // The first pass loads the plain image written above, the second the framed one; both must lead
  // to the same result.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      ASSERT_EQ(write_image_safely("TLPDAT", framed, static_cast<int>(framed.size())), 0);
    }
    // Clears what the first pass loaded, so the second cannot succeed on leftovers.
    reset_case_record();
    char answer = ' ';
    int jmploc = -1;
    // -1 means that IOINIT returned instead of stopping the program.
    EXPECT_EQ(stop_status([&] { IOINIT(id, CaseUpgradeHooks{}, answer, jmploc, session_copies()); }), -1);
    EXPECT_EQ(jmploc, 3000) << pass;
    EXPECT_EQ(t().EDUNIT, 41);
    EXPECT_EQ(session_copies().IERR1, 0) << pass;
    // The report is closed before it is read back, so that its buffered text has reached the disk.
    qio::close_unit(41);
    EXPECT_NE(qtest::slurp("Diagnostics.qrpt").find("**   Welcome to Quelda    **"), std::string::npos);
  }
  // Over both passes nothing may reach the console: a server run has nobody to answer, and its
  // text goes to the diagnostics file.
  EXPECT_EQ(screen(), "");
  // An older version in a server run is upgraded and then stops the run.
  float old = 6.5f;
  // Only the version word changes. 6.5 needs no change, as in the first test, so the run goes on;
  // 5.5 further down does need changes and stops with status 1.
  std::memcpy(&w[216], &old, 4);
  ASSERT_EQ(write_image_safely("TLPDAT", w, kCaseImageWords), 0);
  reset_case_record();
  char answer = ' ';
  int jmploc = -1;
  EXPECT_EQ(stop_status([&] { IOINIT(id, CaseUpgradeHooks{}, answer, jmploc, session_copies()); }), -1);
  EXPECT_EQ(jmploc, 3000);  // no change noted: the run goes on
  old = 5.5f;
  std::memcpy(&w[216], &old, 4);
  ASSERT_EQ(write_image_safely("TLPDAT", w, kCaseImageWords), 0);
  reset_case_record();
  EXPECT_EQ(stop_status([&] { IOINIT(id, CaseUpgradeHooks{}, answer, jmploc, session_copies()); }), 1);
}

}  // namespace
