// Pre-run checks: the findings of VESWRN and LINWRN on a clean tension-leg
// platform case with one change each, with the thresholds of the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pages/vessel/member_coefs.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "session/prerun_checks.h"
#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "sysutl/units.h"
#include "clean_case_fixture.h"

namespace {

using Mutation = std::function<void(TPCM&)>;

// Picks the routine that run() calls: Vessel goes to VESWRN, which also takes the hooks, and Lines
// goes to LINWRN, which takes the two counters alone. A row therefore sees the findings of one
// routine, and a change that would upset the other goes unnoticed in its counts.
enum class Check { Vessel, Lines };

// One row of the tables: a change to an otherwise clean case and what the chosen check must then
// answer. The two counts are totals over the whole run of that check, while the message is only
// one of its findings. A row that expects 2 warnings and shows one text pins the second warning by
// the count alone.
struct CheckCase {
  // Ends up in the test's name through case_name, so it must be unique within its table and hold
  // only letters, digits or underscores, as GoogleTest requires of parameter names.
  const char* name;
  Check which;
  Mutation change;
  int warnings;
  int fatals;
  // An empty list is a claim of its own: the screen must then be wholly empty. A row that expects
  // a finding therefore has to give one text, since an empty list beside a nonzero count would
  // fail as soon as that finding prints. An element may hold "\n" and so stand for more than one
  // screen line.
  std::vector<std::string> message;  // lines of one expected message (empty: none)
};

// Holds the counters and hooks that the tests hand to the checks. GoogleTest builds a new fixture
// object for each test, so the counters begin at 0 there. A test that calls a check more than once
// must reset them itself, or reckon with the sum.
class PrerunTest : public qtest::CleanCaseTest {
 protected:
  // Leaves the case, the counters and the screen as they are and just adds the findings of one
  // check. Whatever a caller counted or printed before stays in the totals, which
  // LeftToTheirChecksTest uses to run the range checks first.
  void run(Check which) {
    if (which == Check::Vessel)
      VESWRN(warnings, fatals, hooks);
    else
      LINWRN(warnings, fatals);
  }
  // The message as written: an empty line, then its lines.
  static std::string block(const std::vector<std::string>& lines) {
    // The leading newline is the empty line that opens a finding, and it ties the match to a
    // finding's start instead of the middle of a text. Lines go through qio::text_in_columns so
    // that the tables' wording is compared in the form that function gives it.
    std::string s = "\n";
    for (const std::string& l : lines) s += qio::text_in_columns(l) + "\n";
    return s;
  }
  // The finding whose lines are MESSAGE, whole: its last line the one that
  // names the items, and nothing after it but the next finding's empty line.
  // An empty MESSAGE: nothing on the screen.
  void expect_finding(const std::vector<std::string>& message) {
    // Searches the whole screen, so the expected finding may stand among others, before or after
    // them. What else was printed is covered by the counts that the callers compare.
    const std::string text = screen();
    if (message.empty()) {
      EXPECT_EQ(text, "");
      return;
    }
    const std::string expected = block(message);
    const std::size_t at = text.find(expected);
    // Has to be an ASSERT: when nothing is found, at is npos, and adding the size of the expected
    // text wraps round to a small offset. The check of the remainder below would then judge an
    // unrelated piece of the screen.
    ASSERT_NE(at, std::string::npos) << text;
    // The remainder decides whether the finding ended where the row says. Nothing left, or a
    // newline that opens the next finding, is right; another character means the finding has a
    // further line that the row leaves out.
    const std::string after = text.substr(at + expected.size());
    EXPECT_TRUE(after.empty() || after.front() == '\n') << text;
  }
  // Both check routines and RNGCHK take these two by reference and add to them, so they carry over
  // from one call to the next within a test.
  int warnings = 0;
  int fatals = 0;
  // Binds the member check that VESWRN needs for a hull with members. The clean case is of vessel
  // type 5, which has them, so with empty hooks VESWRN stops with status 1 instead of returning.
  PrerunHooks hooks{&CHKPAK};
};

// The ground under the tables: because the untouched case gives no count and no text from either
// routine, whatever a row sees must come from its own change. If the clean case ever draws a
// finding, this test shows it before the rows become hard to read.
TEST_F(PrerunTest, CleanCasePassesBothChecksSilently) {
  VESWRN(warnings, fatals, hooks);
  LINWRN(warnings, fatals);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(fatals, 0);
  EXPECT_EQ(screen(), "");
}

// Seas for the checks that need them: one irregular sea of 10 (Pierson-
// Moskowitz) and a regular wave of 0.707 of it.
void with_seas(TPCM& t) {
  // The sea has to be switched on before its spectrum, height and period count; rows that test
  // those values begin here and then spoil one of them. WAVTYP 1 needs no peak period, so none is
  // set.
  t.LRANDM = 1;
  t.WAVTYP = 1;
  t.SWHT[0] = 10.0f;
  // 7.07 is 10 / sqrt(2), the regular height that the wave-height warning asks for, so the helper
  // itself brings no finding. A row that sets another value moves the ratio to the sea's 10: 7.5
  // gives 0.75 and still passes, 9.0 gives 0.9 and warns.
  t.SLPHT = 7.07f;
}

// A wind (current) whose force coefficients all come from the case's table,
// a table of 0 and 180 degrees.
void with_wind_table(TPCM& t) {
  // Switching the wind on is not enough: with the areas left as in the clean case, the
  // WindAreaZero row gets a warning. The areas of 1000 keep that one away, so that a row built on
  // this helper sees findings about its table only.
  t.LWIND = 1;
  t.WNDSPD = 50.0f;
  t.XWNDAR() = t.YWNDAR() = 1000.0f;
  // The code packs one digit per component in base 16: 273 = 1 + 16 * 1 + 256 * 1, that is code 1
  // for Cx, Cy and Cz. Code 1 makes a component read the table, so here all three do.
  t.LWBARG() = 273;
  // Two rows, at 0 and 180 degrees, are the smallest table that passes: the rule wants 2 to 21
  // rows, the angles rising from 0 in the first row to 180 in the last. Rows of the tests break
  // one of these conditions at a time.
  lowcof().NUWNPT = 2;
  lowcof().UWNANG[0] = 0.0f;
  lowcof().UWNANG[1] = 180.0f;
}
// The counterpart for the current, with its own switch, areas, component codes and row count.
// Nothing is shared with the wind's table, so TablesOf0To180Pass can call both helpers on one
// case.
void with_current_table(TPCM& t) {
  t.LCURNT = 1;
  t.CURSPD = 2.0f;
  t.XCURAR() = t.YCURAR() = 1000.0f;
  t.LCBARG() = 273;
  lowcof().NUCRPT = 2;
  lowcof().UCRANG[0] = 0.0f;
  lowcof().UCRANG[1] = 180.0f;
}

// Sets the count and the first entries of T together, since the checks read as many periods as NWP
// says. Entries past the new count keep their old values, and the length is not compared with the
// room in T, so callers must keep the list short.
void set_periods(TPCM& t, std::vector<float> periods) {
  t.NWP = static_cast<int>(periods.size());
  for (std::size_t i = 0; i < periods.size(); ++i) t.T[i] = periods[i];
}

// One string with a newline inside, hence one element of a message although it fills two screen
// lines. Being a plain pointer to a literal, it is ready before the vectors below are built from
// it.
const char* const kMetacentres =
    "     Metacentric heights (KMT, KML): page 7 items 2-3; vertical center of\n"
    "     gravity (VKG): page 7 item 5.";
// The message constants are built at program start in the order they stand in the file. They must
// stay above the case tables, whose rows copy them; a table placed before them would copy vectors
// that are not built yet.
const std::vector<std::string> kGmZero = {" ++> Warning: A vessel GM is zero.", kMetacentres};
// Drawn by equality too: DEPTH = DRAFT is fatal, while a depth 0.01 greater passes. A depth of 0
// brings this finding beside the one on the depth itself, which is why that row counts 2 fatals.
const std::vector<std::string> kDraft = {" ++> Fatal Warning: A vessel draft exceeds water depth.",
                                         "     Mean vessel draft: page 7 item 10; site water depth: page 1 item 4."};
// Expected for a factor of -0.01; a factor of exactly 0 passes. It also depends on the drift model
// in use: the same -0.01 in the clean case, whose model does not read the factor, draws nothing.
const std::vector<std::string> kDrift = {" ++> Fatal Warning: A wave drift factor is nonpositive.",
                                         "     Wave reflection factors: page 13 items 21-26."};
// The sea-state finding with the line that names the items of the values
// missing.
std::vector<std::string> sea_state(const std::string& items) {
  // The heading names both possible causes whichever arose, so only the last line tells a missing
  // height from a missing period. The argument carries the whole list, as in "Irregular waves:
  // page 18 items 6 and 7; swell: page 19 item 6.", with its own full stop.
  return {" ++> Fatal Warning: Irregular wave specification problem. Check for:",
          "                  - A nonpositive significant wave height.",
          "                  - A nonpositive peak period.", "                  " + items};
}
// The wave-height finding: its line names the regular wave and the heights
// compared with it, those the pages show.
std::vector<std::string> heights(const std::string& compared) {
  // The argument is given without a full stop, since the last line adds one after it, unlike the
  // argument of sea_state. Several heights are joined by "; " within the one finding, which counts
  // as a single warning.
  return {" ++> Warning: discrepancy between regular and irregular wave heights.",
          "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).",
          "     Regular wave: page 17 item 4; " + compared + "."};
}
// The text lists the three causes together, so rows for unequal steps, a zero period and a single
// period share it. The empty element is an empty line inside the finding; comparing the block as a
// whole keeps it from being taken for the gap before the next finding.
const std::vector<std::string> kPeriods = {" ++> Fatal Warning: Wave period array problem. Check for:",
                                           "                  - Unequal RAO period intervals.",
                                           "                  - A nonpositive wave period.",
                                           "                  - A period array of only one value.",
                                           "",
                                           "     Either deselect random wave option, or go back to the",
                                           "     RAO period table and correct the problem.",
                                           "     Wave periods: page 17 items 1-2; irregular waves: page 18 item 1; "
                                           "swell:\n"
                                           "     page 19 item 1."};
// Depends on the water plane area as well: the same submerged member draws it with AWP 5 and draws
// nothing with AWP 0.
const std::vector<std::string> kNoCrossing = {
    " ++> Warning: No member crosses the waterline.",
    "     Member base and top: page 12 (each member) items 10 and 12; water plane\n"
    "     area and draft: page 7 items 7 and 10."};

// clang-format off
const CheckCase kVesselCases[] = {
    {"GmZeroNeverForTensionLegPlatforms", Check::Vessel, [](TPCM& t) { t.VKMT() = t.VKML() = t.VKG(); }, 0, 0, {}},
    {"GmZeroForSpreadMooring", Check::Vessel,
     [](TPCM& t) {
       // The case type has to change first, since the row above gives the tension-leg case the
       // same zero height and passes. With KMT set equal to KG, the metacentric height KMT - KG is
       // exactly 0, which has a wording apart from the negative one.
       t.SIMTYP = 12;
       t.VKMT() = t.VKG();
     },
     1, 0, kGmZero},
    {"GmNegativeForSpreadMooring", Check::Vessel,
     [](TPCM& t) {
       // Type 12 again, so that the metacentric heights are judged at all. KML is put at 40, below
       // the KG of the clean case, which makes KML - KG negative and brings the other wording.
       t.SIMTYP = 12;
       t.VKML() = 40.0f;
     },
     1, 0, {" ++> Warning: A vessel GM is negative.", kMetacentres}},
    {"GyradiusZeroIsFatal", Check::Vessel, [](TPCM& t) { t.PGYR() = 0.0f; }, 0, 1,
     {" ++> Fatal Warning: A vessel gyradii is nonpositive.", "     Pitch, roll and yaw gyradii: page 8 items 1-3."}},
    {"MemberTopBelowBaseCountsOnceInEach", Check::Vessel,
     [](TPCM& t) {
       // Base at 50 and top at 0 turn the member upside down. Its Mz dimension is set to 50 as
       // well, the distance between the two ends, so that the row is about their order and not
       // about a length that disagrees with them.
       t.RCYLB[0][2] = 50.0f;
       t.RCYLT[0][2] = 0.0f;
       t.DIAMS[0][2] = 50.0f;
     },
     1, 1, {" ++> Fatal Warning: Top of member  1 is below the base!",
            "     Base and top: page 12 (member 1) items 10 and 12."}},
    {"NoMemberThroughTheWaterline", Check::Vessel,
     [](TPCM& t) {
       // Lowering the top to 50 leaves the member wholly under the mean draft. Mz follows to 50,
       // or the warning of the MemberAxialDimension row would come on top and the count would be
       // 2.
       t.RCYLT[0][2] = 50.0f;
       t.DIAMS[0][2] = 50.0f;
       t.AWP() = 5.0f;
     },
     1, 0, kNoCrossing},
    {"NoMemberThroughTheWaterlineWithoutWaterplane", Check::Vessel,
     [](TPCM& t) {
       // The same submerged member with a water plane area of 0. A case that states no water plane
       // does not contradict a hull without a member through the surface, so nothing is reported.
       t.RCYLT[0][2] = 50.0f;
       t.DIAMS[0][2] = 50.0f;
       t.AWP() = 0.0f;
     },
     0, 0, {}},
    {"StormDurationCountsAsFatal", Check::Vessel, [](TPCM& t) { t.DURATN = 0.0f; }, 0, 1,
     {" ++> Warning: Nonpositive storm duration detected.", "     Storm duration: page 21 item 13."}},
    {"DraftEqualToDepthIsFatal", Check::Vessel, [](TPCM& t) { t.DEPTH = t.DRAFT(); }, 0, 1, kDraft},
    {"DraftJustBelowDepthPasses", Check::Vessel, [](TPCM& t) { t.DEPTH = t.DRAFT() + 0.01f; }, 0, 0, {}},
    {"DepthZeroIsFatal", Check::Vessel, [](TPCM& t) { t.DEPTH = 0.0f; }, 0, 2,
     {" ++> Fatal Warning: The water depth is nonpositive.", "     Site water depth: page 1 item 4."}},
    {"DriftFactorNegativeInUseIsFatal", Check::Vessel,
     [](TPCM& t) {
       // The factor counts only with a vessel type and model that use it: type 1 with 2 * 273 =
       // 546, the digit 2 for all three components. Type 1 also suits this model; with the clean
       // case's type the model alone brings the mismatch warning.
       t.VESTYP() = 1;
       t.LWVCOF() = 2 * 273;
       t.BOWFAC() = -0.01f;
     },
     0, 1, kDrift},
    {"DriftFactorZeroPasses", Check::Vessel,
     [](TPCM& t) {
       // The setting of the row above with the factor at exactly 0, which marks the edge: 0 passes
       // and -0.01 does not.
       t.VESTYP() = 1;
       t.LWVCOF() = 2 * 273;
       t.BOWFAC() = 0.0f;
     },
     0, 0, {}},
    {"DriftFactorNegativeNotInUsePasses", Check::Vessel, [](TPCM& t) { t.BOWFAC() = -0.01f; }, 0, 0, {}},
    {"DriftModelUnsuitedToTheVesselType", Check::Vessel, [](TPCM& t) { t.LWVCOF() = 2 * 273; }, 1, 0,
     {" ++> Warning: Possible vessel type/wave drift force type mismatch.",
      "     Wave force model: page 10 item 22."}},
    {"PiersonMoskowitzNeedsNoPeriod", Check::Vessel,
     [](TPCM& t) {
       // Spectrum 1 derives its period from the height, so the 0 must draw neither the sea-state
       // finding nor anything else.
       with_seas(t);
       t.SIGPD[0] = 0.0f;
     },
     0, 0, {}},
    {"JonswapNeedsAPeriod", Check::Vessel,
     [](TPCM& t) {
       // Only the spectrum code differs from the row above, and the same period of 0 becomes
       // fatal. The height of 10 is in order, so the items line names item 7 alone.
       with_seas(t);
       t.WAVTYP = 2;
       t.SIGPD[0] = 0.0f;
     },
     0, 1, sea_state("Irregular waves: page 18 item 7.")},
    // The swell page hides the peak period of the spectra that give it (the
    // Pierson-Moskowitz spectrum from the height, the user file and the
    // legacy custom spectrum from the densities): a period left at 0 there
    // passes, as the sea's does.  Every other swell spectrum needs one.
    {"PiersonMoskowitzSwellsNeedNoPeriod", Check::Vessel,
     [](TPCM& t) {
       // Both swells use spectrum 1, so their periods of 0 pass. The regular wave, 1.414, is 0.707
       // of the first swell's 2.0; it is 0.94 of the second swell's 1.5, yet no warning is
       // expected, as one matching height is enough.
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 1;
       t.SWLTYP2 = 1;
       t.SWELHT = 2.0f;
       t.SWELHT2 = 1.5f;
       t.SWELPD = t.SWELPD2 = 0.0f;
       t.SLPHT = 1.414f;
     },
     0, 0, {}},
    {"SwellsOfUserSpectraNeedNoPeriod", Check::Vessel,
     [](TPCM& t) {
       // Codes 7 and 8 take height and period from the densities. The periods of 0 pass, and the
       // heights of 1.0 play no part in the result.
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 7;
       t.SWLTYP2 = 8;
       t.SWELHT = t.SWELHT2 = 1.0f;
       t.SWELPD = t.SWELPD2 = 0.0f;
       t.SLPHT = 0.707f;
     },
     0, 0, {}},
    {"JonswapSwellNeedsAPeriod", Check::Vessel,
     [](TPCM& t) {
       // A swell without a sea, with a spectrum that needs a period. The regular wave is 0.707 of
       // the swell height, so the period is the one finding left and the wave-height warning stays
       // out of the count.
       t.LSWELL = 1;
       t.SWLTYP = 2;
       t.SWELHT = 2.0f;
       t.SWELPD = 0.0f;
       t.SLPHT = 1.414f;
     },
     0, 1, sea_state("Swell: page 19 item 7.")},
    {"SecondDefaultSwellNeedsAPeriod", Check::Vessel,
     [](TPCM& t) {
       // Code 0 is not treated like code 1: it needs its period. The first swell has code 1 and
       // may go without, which leaves the second swell's item 27 as the only one to be named.
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 1;
       t.SWLTYP2 = 0;
       t.SWELHT = t.SWELHT2 = 2.0f;
       t.SWELPD2 = 0.0f;
       t.SLPHT = 1.414f;
     },
     0, 1, sea_state("Second swell: page 19 item 27.")},
    {"PiersonMoskowitzSwellStillNeedsAHeight", Check::Vessel,
     [](TPCM& t) {
       // Spectrum 1 is excused from the period, not from the height, on which the period depends.
       // A period of 10 is given to show that it does not stand in for the height.
       t.LSWELL = 1;
       t.SWLTYP = 1;
       t.SWELHT = 0.0f;
       t.SWELPD = 10.0f;
     },
     0, 1, sea_state("Swell: page 19 item 6.")},
    // The pages hide the height of the user file and the legacy custom
    // spectrum too (the densities give it): a height left at 0 passes for
    // the sea and for either swell; any other spectrum needs one.
    {"UserSpectraNeedNoHeight", Check::Vessel,
     [](TPCM& t) {
       // Sea, first swell and second swell together. The sea of height 10 still matches the
       // regular wave of 7.07, so the zero heights and periods of the two swells are the only
       // things under test.
       with_seas(t);
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 7;
       t.SWLTYP2 = 8;
       t.SWELHT = t.SWELHT2 = 0.0f;
       t.SWELPD = t.SWELPD2 = 0.0f;
     },
     0, 0, {}},
    {"SeaOfTheLegacyCustomSpectrumNeedsNoHeight", Check::Vessel,
     [](TPCM& t) {
       // Height and period are both 0 under code 8. The regular wave of 7.07 is still there, so
       // the row also shows that a hidden height is not compared as if it were a height of 0.
       with_seas(t);
       t.WAVTYP = 8;
       t.SWHT[0] = 0.0f;
       t.SIGPD[0] = 0.0f;
     },
     0, 0, {}},
    {"SeaOfTheUserFileNeedsNoHeight", Check::Vessel,
     [](TPCM& t) {
       // Even a negative height passes here, since under code 7 the value is not looked at by
       // these checks.
       with_seas(t);
       t.WAVTYP = 7;
       t.SWHT[0] = -1.0f;
     },
     0, 0, {}},
    {"JonswapSeaStillNeedsAHeight", Check::Vessel,
     [](TPCM& t) {
       // One cause, two counts: the height of 0 is fatal for spectrum 2, and because that spectrum
       // shows its height, the regular wave of 7.07 is compared with 0 and warns. The period of 10
       // keeps item 7 out of the items line.
       with_seas(t);
       t.WAVTYP = 2;
       t.SWHT[0] = 0.0f;
       t.SIGPD[0] = 10.0f;
     },
     1, 1, sea_state("Irregular waves: page 18 item 6.")},
    {"SecondDefaultSwellStillNeedsAHeight", Check::Vessel,
     [](TPCM& t) {
       // The first swell is excused by code 8, the second is not. There is no wave-height warning
       // although the second swell's height is 0, because the sea of 10 matches the regular wave
       // of 7.07 and one match suffices.
       with_seas(t);
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 8;
       t.SWLTYP2 = 0;
       t.SWELHT = 0.0f;
       t.SWELHT2 = 0.0f;
       t.SWELPD2 = 12.0f;
     },
     0, 1, sea_state("Second swell: page 19 item 26.")},
    // The regular wave is compared with the heights the pages show: a sea
    // of the legacy custom spectrum hides its height, which matches the
    // regular wave here, so the swell alone is compared, and differs.
    {"HiddenSeaHeightIsNotComparedWithTheRegularWave", Check::Vessel,
     [](TPCM& t) {
       // Two ratios are at stake: 7.07 / 10 would match and silence the warning, 7.07 / 2 = 3.5
       // does not. A warning can therefore come only if the sea's height is left out of the
       // comparison.
       with_seas(t);
       t.WAVTYP = 8;
       t.LSWELL = 1;
       t.SWLTYP = 2;
       t.SWELHT = 2.0f;
       t.SWELPD = 12.0f;
     },
     1, 0, heights("swell: page 19 item 6")},
    {"SeaAndSwellHeightsBothDifferFromTheRegularWave", Check::Vessel,
     [](TPCM& t) {
       // Neither height matches: 9.0 is 0.9 of the sea's 10 and 4.5 times the swell's 2. The
       // result is one warning that names both heights, not one for each.
       with_seas(t);
       t.SLPHT = 9.0f;
       t.LSWELL = 1;
       t.SWLTYP = 2;
       t.SWELHT = 2.0f;
       t.SWELPD = 12.0f;
     },
     1, 0, heights("irregular waves: page 18 item 6; swell: page 19 item 6")},
    {"UserSpectraAloneGiveNoHeightToCompare", Check::Vessel,
     [](TPCM& t) {
       // With codes 7 and 8 there is no shown height at all, so the regular wave has nothing to
       // differ from and the warning must not appear.
       with_seas(t);
       t.WAVTYP = 7;
       t.LSWELL = 1;
       t.SWLTYP = 8;
       t.SWELHT = 0.0f;
     },
     0, 0, {}},
    {"OnlyTheSeaStatesInUseAreExamined", Check::Vessel,
     [](TPCM& t) {
       // Two sea states are filled and NSEAHT says 2. Spectrum 2 needs a height and a period for
       // each state in use; the entries after the second are left as they were and must not be
       // reported.
       with_seas(t);
       t.WAVTYP = 2;
       t.NSEAHT = 2;
       t.SWHT[1] = 10.0f;
       t.SIGPD[0] = t.SIGPD[1] = 8.0f;
     },
     0, 0, {}},
    {"RegularWaveOf075HsPasses", Check::Vessel,
     [](TPCM& t) {
       // 7.5 / 10 = 0.75, a little above 0.707 and still within the tolerance. Together with the
       // row below this brackets the upper limit between 0.75 and 0.9.
       with_seas(t);
       t.SLPHT = 7.5f;
     },
     0, 0, {}},
    {"RegularWaveOf09HsWarns", Check::Vessel,
     [](TPCM& t) {
       with_seas(t);
       t.SLPHT = 9.0f;
     },
     1, 0, heights("irregular waves: page 18 item 6")},
    {"UnequalPeriodStepsAreFatal", Check::Vessel,
     [](TPCM& t) {
       // The steps are 1.0 and 1.5. The seas matter: a row further down has the same three periods
       // without seas and passes.
       with_seas(t);
       set_periods(t, {5.0f, 6.0f, 7.5f});
     },
     0, 1, kPeriods},
    {"EqualPeriodStepsPass", Check::Vessel,
     [](TPCM& t) {
       with_seas(t);
       set_periods(t, {5.0f, 6.0f, 7.0f});
     },
     0, 0, {}},
    {"PeriodStepsWithinTheTolerancePass", Check::Vessel,
     [](TPCM& t) {
       // The steps are 1.0004 and 0.9996 and differ by 0.0008. The comparison of steps must allow
       // this much, or rounded periods would be refused.
       with_seas(t);
       set_periods(t, {5.0f, 6.0004f, 7.0f});
     },
     0, 0, {}},
    {"ZeroPeriodIsFatal", Check::Vessel,
     [](TPCM& t) {
       // The steps are equal, 1.0 and 1.0, so only the first value of 0 can bring the finding.
       with_seas(t);
       set_periods(t, {0.0f, 1.0f, 2.0f});
     },
     0, 1, kPeriods},
    {"OnePeriodIsAlwaysFatal", Check::Vessel, [](TPCM& t) { set_periods(t, {5.0f}); }, 0, 1, kPeriods},
    {"UnusableTableWithoutSeasPasses", Check::Vessel, [](TPCM& t) { set_periods(t, {5.0f, 6.0f, 7.5f}); }, 0, 0,
     {}},
    {"UserDampingNonpositive", Check::Vessel,
     [](TPCM& t) {
       // The switch for user damping is what makes the value count; the check covers 0 as well as
       // negative values.
       t.LHVDMP() = 1;
       t.HVDAMP() = 0.0f;
     },
     0, 1, {" ++> Fatal Warning: Nonpositive user-specified damping coefficient.",
            "     Damping (percent of critical): page 9 item 2."}},
    {"DiscAsymmetry", Check::Vessel,
     [](TPCM& t) {
       // Vessel type 4 goes with drift model 4, packed as 4 * 273 = 1092, so no mismatch warning
       // comes. The beam of 200 then differs from the length, which such a vessel may not have;
       // that is the one finding.
       t.VESTYP() = 4;
       t.LWVCOF() = 4 * 273;
       t.BWL() = 200.0f;
     },
     0, 1, {" ++> Fatal Warning: Azimuthal ASSYMMETRY detected in vessel of", "     \"Azimuthally Symmetric\" type.",
      "     Length and beam at the waterline: page 7 items 8-9; metacentric heights\n"
      "     (KMT, KML): page 7 items 2-3."}},
    {"SparAndSemiDriftModelsMixed", Check::Vessel, [](TPCM& t) { t.LWVCOF() = 5 + 7 * 16 + 7 * 256; }, 0, 1,
     {" ++> Fatal Warning: Mixing \"spar\" and \"Semi (2001) wave force\" models",
      "                    is not permitted.",
      "                    Wave force models (Cx, Cy, Cz): page 10 items 22-24."}},
    // Square-law driving forces alone need a treatment that computes them.
    {"DragOnlyUnderResonantDampingOnlyIsFatal", Check::Vessel,
     [](TPCM& t) {
       // The pair of settings is the fault, not either alone: SQLFRC 0 without DRAG_ONLY passes
       // further down, and DRAG_ONLY passes with SQLFRC 1 and 2.
       t.DRAG_ONLY = 1;
       t.SQLFRC = 0;
     },
     0, 1,
     {" ++> Fatal Warning: Use only square-law driving forces (DRAG_ONLY) on page 21,",
      "     item 7, is Yes with the square-law driving force treatment (SQLFRC) of",
      "     item 6 \"Resonant damping ONLY, no square-law driving forces\": no wave",
      "     force is left. Choose another treatment in item 6 or set item 7 to No."}},
    {"DragOnlyUnderTheFullSquareLawTreatment", Check::Vessel,
     [](TPCM& t) {
       t.DRAG_ONLY = 1;
       t.SQLFRC = 1;
     },
     0, 0, {}},
    {"DragOnlyUnderSquareLawForcesOnTheFixedVessel", Check::Vessel,
     [](TPCM& t) {
       t.DRAG_ONLY = 1;
       t.SQLFRC = 2;
     },
     0, 0, {}},
    {"ResonantDampingOnlyWithAllDrivingForces", Check::Vessel, [](TPCM& t) { t.SQLFRC = 0; }, 0, 0, {}},
    // Each finding names the items of the pages where it is mended (the
    // rows above name them too).
    {"ForwardSpeedWithUserRaos", Check::Vessel,
     [](TPCM& t) {
       // Both settings are needed for the warning: a speed, and vessel RAOs supplied by the user.
       t.VFWD() = 1.0f;
       t.AUXVSH() = 1;
     },
     1, 0,
     {" ++> Warning: Nonzero forward speed with User-specified vessel RAOs.",
      "     Vessel speed: page 8 item 9; user-supplied vessel RAO data: page 8 item 13."}},
    // Page 10 shows the shadowing factors with item 29 Yes, with the legacy
    // semisubmersible model, and item 29 with a cylinder model.
    {"ShadowingFactorsShownByItem29", Check::Vessel, [](TPCM& t) { t.XSHDOW() = 0.0f; }, 1, 0,
     {" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected.",
      "     Shadowing & geometry factors: page 10 items 27-28 (shown when item 29 is\n"
      "     Yes)."}},
    {"ShadowingFactorsShownWithLegacyCylinderCoefficients", Check::Vessel,
     [](TPCM& t) {
       // A negative factor draws the same warning as 0. With LEG_CYL_DFC on, the factors are
       // already shown, so the last line loses the "(shown when item 29 is Yes)" of the row above;
       // the count stays the same.
       t.YSHDOW() = -1.0f;
       t.LEG_CYL_DFC = 1;
     },
     1, 0,
     {" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected.",
      "     Shadowing & geometry factors: page 10 items 27-28."}},
    {"ShadowingFactorsShownWithTheLegacySemiModel", Check::Vessel,
     [](TPCM& t) {
       // 3 * 273 = 819 is model 3 in all three components. It shows the factors by itself, so
       // LEG_CYL_DFC is left alone and the last line still carries no condition.
       t.XSHDOW() = 0.0f;
       t.LWVCOF() = 3 * 273;
     },
     1, 0,
     {" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected.",
      "     Shadowing & geometry factors: page 10 items 27-28."}},
    // Item 29 on with a model that is no cylinder's: page 10 shows neither
    // the factors nor item 29.
    {"ShadowingFactorsHiddenWithoutACylinderModelWhateverItem29Holds", Check::Vessel,
     [](TPCM& t) {
       // Two warnings: the factors, and model 4, which does not suit this vessel type. Comparing
       // the whole last line makes sure that the advice speaks of the wave force model and not of
       // item 29, which would not help here.
       t.XSHDOW() = 0.0f;
       t.LEG_CYL_DFC = 1;
       t.LWVCOF() = 4 * 273;  // and the model does not suit the vessel
     },
     2, 0,
     {" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected.",
      "     Shadowing & geometry factors: page 10 items 27-28 (shown with a\n"
      "     semisubmersible or spar wave force model)."}},
    {"ShadowingFactorsHiddenWithoutACylinderModel", Check::Vessel,
     [](TPCM& t) {
       t.XSHDOW() = 0.0f;
       t.LWVCOF() = 4 * 273;  // and the model does not suit the vessel
     },
     2, 0,
     {" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected.",
      "     Shadowing & geometry factors: page 10 items 27-28 (shown with a\n"
      "     semisubmersible or spar wave force model)."}},
    {"WindAreaZero", Check::Vessel, [](TPCM& t) { t.LWIND = 1; }, 1, 0,
     {" ++> Warning: A wind area or coefficient is nonpositive.",
      "     Wind drag areas: page 13 items 2 and 5; wind force enhancement factor:\n"
      "     page 13 item 8."}},
    {"CurrentAreaZero", Check::Vessel, [](TPCM& t) { t.LCURNT = 1; }, 1, 0,
     {" ++> Warning: A current area or coefficient is nonpositive.", "     Current drag areas: page 13 items 12 and 15."}},
    {"SeaAndSwellWithoutHeightsOrPeriod", Check::Vessel,
     [](TPCM& t) {
       // Everything missing is gathered into one fatal finding: height and period of the sea, and
       // the height of the swell, which this row leaves as the clean case has it. The swell's
       // period of 12 keeps its item 7 out. The one warning comes from the regular wave, which
       // matches neither height.
       with_seas(t);
       t.WAVTYP = 2;
       t.SWHT[0] = 0.0f;
       t.SIGPD[0] = 0.0f;
       t.LSWELL = 1;
       t.SWLTYP = 2;
       t.SWELPD = 12.0f;
     },
     1, 1, sea_state("Irregular waves: page 18 items 6 and 7; swell: page 19 item 6.")},
    // The user file and the legacy custom spectrum give the significant
    // height from their densities: the pages hide it, and a 0 there is no
    // finding (nor compared with the regular wave).
    {"UserFileSeaNeedsNoHeight", Check::Vessel,
     [](TPCM& t) {
       // Height and period are not set at all here, so the row shows that a new user-file sea
       // passes as the clean case leaves it.
       t.LRANDM = 1;
       t.WAVTYP = 7;
     },
     0, 0, {}},
    {"LegacyCustomSwellsNeedNoHeight", Check::Vessel,
     [](TPCM& t) {
       t.LSWELL = t.LSWEL2 = 1;
       t.SWLTYP = 8;
       t.SWLTYP2 = 7;
     },
     0, 0, {}},
    {"UserFileSwellBesideASeaComparesTheSea", Check::Vessel,
     [](TPCM& t) {
       // The swell's height is left as it was and is not compared; the sea's 10 is, and matches
       // 7.07. Were the swell the only height left to compare, there would be no match to find.
       with_seas(t);
       t.LSWELL = 1;
       t.SWLTYP = 7;
     },
     0, 0, {}},
    // The range check refuses it before a pass reaches these checks.
    {"NegativeDisplacement", Check::Vessel, [](TPCM& t) { t.DISPL() = -1.0f; }, 1, 0,
     {" ++> Warning: A vessel beam, length, draft,", "     or displacement is nonpositive.",
      "     Vessel displacement: page 7 item 1; length, beam and draft: page 7\n"
      "     items 8-10."}},
    {"WaterplaneAreaOfAShip", Check::Vessel,
     [](TPCM& t) {
       // For a vessel of type 2 a water plane area of 0 is fatal, whereas the type 5 rows above
       // accept the same 0.
       t.VESTYP() = 2;
       t.AWP() = 0.0f;
     },
     0, 1, {" ++> Fatal Warning: A vessel water plane area is nonpositive.", "     Vessel water plane area: page 7 item 7."}},
    {"MixedLegacyFlags", Check::Vessel,
     [](TPCM& t) {
       // A single legacy flag that differs from the others is enough for the warning. It is a
       // matter of consistency and not of the flag's own value.
       with_seas(t);
       t.LEGPKF = 1;
     },
     1, 0,
     {" ++> Warning: Mixed \"legacy\" flags detected for tanker, wave-current,",
      "     wave dissipation and wave reflection peak load models;", "     this is not generally recommended...",
      "     Legacy flags: page 20 items 33-35; wave force model: page 10 item 22."}},
    {"PitchAndRollDampingNonpositive", Check::Vessel,
     [](TPCM& t) {
       // Two damping values fail but they make one finding and one fatal, with both items in the
       // last line. Pitch is switched on without a value, roll with a negative one.
       t.LPTDMP() = 1;
       t.LRLDMP() = 1;
       t.RLDAMP() = -1.0f;
     },
     0, 1,
     {" ++> Fatal Warning: Nonpositive user-specified damping coefficient.",
      "     Damping (percent of critical): page 9 items 4 and 6."}},
    {"PitchPeriodNonpositive", Check::Vessel, [](TPCM& t) { t.LPTPRD() = 1; }, 0, 1,
     {" ++> Fatal Warning: Nonpositive user-specified natural period.", "     Natural periods: page 9 item 10."}},
    {"DriftModelsOfTheComponentsUnsuited", Check::Vessel, [](TPCM& t) { t.LWVCOF() = 7 + 7 * 16 + 4 * 256; }, 1, 0,
     {" ++> Warning: Possible vessel type/wave drift force type mismatch.",
      "     Wave force model: page 10 items 22-24."}},
    {"WindTableDiscontinuousAboutZero", Check::Vessel,
     [](TPCM& t) {
       // A coefficient of 0.5 in the first row, at 0 degrees, cannot join up with its mirrored
       // side, and that is the jump reported. The wind itself stays off, so this check goes by the
       // component codes and not by LWIND.
       t.LWBARG() = 273;  // a LOWDAT table for all three
       lowcof().UWNCY[0] = 0.5f;
     },
     1, 0,
     {" ++> Warning: Discontinuous user-specified wind/current coefficients about",
      "              zero degrees can be very problematic. Be sure you have a",
      "              second coefficient near zero (e.g., at 0.1 degree) to",
      "              properly simulate your discontinuity using a LOWDAT file.", "",
      "              That said, discontinuous coefficients are best represented",
      "              using a user-supplied *text* file (e.g., WINDCOFS.txt).",
      "              Wind force coefficients: page 10 item 5."}},
    {"WindAndCurrentTablesDiscontinuousAboutZero", Check::Vessel,
     [](TPCM& t) {
       // The wind's Cz and the current's Cy each have a jump at 0 degrees. One warning covers both
       // tables, and only its last lines grow to name the second item.
       t.LWBARG() = t.LCBARG() = 273;
       lowcof().UWNCZ[0] = 0.5f;
       lowcof().UCRCY[0] = -0.5f;
     },
     1, 0,
     {" ++> Warning: Discontinuous user-specified wind/current coefficients about",
      "              zero degrees can be very problematic. Be sure you have a",
      "              second coefficient near zero (e.g., at 0.1 degree) to",
      "              properly simulate your discontinuity using a LOWDAT file.", "",
      "              That said, discontinuous coefficients are best represented",
      "              using a user-supplied *text* file (e.g., WINDCOFS.txt).",
      "              Wind force coefficients: page 10 item 5; current force\n"
      "              coefficients: page 10 item 15."}},
    // The user coefficient tables that the run reads (a component of code 1
    // with its environment and the slow-drift analysis on) keep their rule:
    // the two rows at 0 degrees the table editor opens with, a table short
    // of 180, a coefficient beyond 1E6 of a component that reads it.
    {"WindTableAsTheEditorOpensIt", Check::Vessel,
     [](TPCM& t) {
       // Angles of 0 and 0: the second does not rise above the first, so nothing can be
       // interpolated between them, and the finding is fatal.
       with_wind_table(t);
       lowcof().UWNANG[1] = 0.0f;
     },
     0, 1,
     {" ++> Fatal Warning: The user-specified wind force coefficients (LOWDAT):",
      "     row 2 is at 0 degrees, not above row 1;",
      "     the angles must rise from 0 in row 1 to 180 degrees in the last row.",
      "     Wind force coefficients: page 10 item 5."}},
    // A table short of 180, or past it, is read (extrapolated, or read to
    // 180 only): a warning.
    {"CurrentTableShortOf180", Check::Vessel,
     [](TPCM& t) {
       // Angles 0, 90 and 150 rise as they should and only the end is short. The analysis can go
       // on from rows 2 and 3, hence a warning and not a fatal finding.
       with_current_table(t);
       lowcof().NUCRPT = 3;
       lowcof().UCRANG[1] = 90.0f;
       lowcof().UCRANG[2] = 150.0f;
     },
     1, 0,
     {" ++> Warning: The user-specified current force coefficients (LOWDAT):",
      "     the last row, row 3, is at 150 degrees, not 180;",
      "     the analysis extrapolates rows 2 and 3 beyond it.",
      "     Current force coefficients: page 10 item 15."}},
    {"WindTableRunningOnTo360", Check::Vessel,
     [](TPCM& t) {
       // Angles 0, 180 and 360. The rows up to 180 are complete and the third is simply not read,
       // so the table stays usable and the finding is a warning.
       with_wind_table(t);
       lowcof().NUWNPT = 3;
       lowcof().UWNANG[2] = 360.0f;
     },
     1, 0,
     {" ++> Warning: The user-specified wind force coefficients (LOWDAT):",
      "     the last row, row 3, is at 360 degrees, not 180;",
      "     the analysis reads the table up to 180 degrees only, mirrored.",
      "     Wind force coefficients: page 10 item 5."}},
    // The support files of the time-domain simulator tabulate the wind's
    // coefficients whether or not the case has wind (a file of "NaN" rows
    // from the table the editor opens); a computer code of 3 writes none.
    {"WindTableOfTheSupportFilesWithoutWind", Check::Vessel,
     [](TPCM& t) {
       // The same bad table as in WindTableAsTheEditorOpensIt, now with the wind off. Only
       // WriteAuxDatFiles makes the table matter here, and it is judged just as strictly.
       with_wind_table(t);
       t.LWIND = 0;
       t.WriteAuxDatFiles() = 1;
       lowcof().UWNANG[1] = 0.0f;
     },
     0, 1,
     {" ++> Fatal Warning: The user-specified wind force coefficients (LOWDAT):",
      "     row 2 is at 0 degrees, not above row 1;",
      "     the angles must rise from 0 in row 1 to 180 degrees in the last row.",
      "     Wind force coefficients: page 10 item 5."}},
    {"WindTableOfNoSupportFilesUnjudged", Check::Vessel,
     [](TPCM& t) {
       // Differs from the row above by CMPUTR = 3 alone. With no files written and no wind, nobody
       // reads the table, and its two rows at 0 degrees go unmentioned.
       with_wind_table(t);
       t.LWIND = 0;
       t.WriteAuxDatFiles() = 1;
       t.CMPUTR = 3;
       lowcof().UWNANG[1] = 0.0f;
     },
     0, 0, {}},
    // The wave drag of a ship takes the current's coefficients, current or
    // not.
    {"CurrentTableOfAShipInWaves", Check::Vessel,
     [](TPCM& t) {
       // The current is switched off after its table is set, so only the wave drag of a ship in a
       // sea can still need the coefficients. One row is below the minimum of 2, and the text has
       // the singular "1 row".
       with_current_table(t);
       with_seas(t);
       t.LCURNT = 0;
       t.VESTYP() = 1;
       t.SEMI_LIKE() = 0;
       t.LWVCOF() = 2 * 273;
       lowcof().NUCRPT = 1;
     },
     1, 1,
     {" ++> Fatal Warning: The user-specified current force coefficients (LOWDAT):",
      "     the table holds 1 row;", "     it must hold 2 to 21 rows.",
      "     Current force coefficients: page 10 item 15."}},
    {"CurrentTableWithoutRows", Check::Vessel,
     [](TPCM& t) {
       // A count of 0 is caught before any row is looked at, and it gets the plural "0 rows" where
       // the row above has "1 row".
       with_current_table(t);
       lowcof().NUCRPT = 0;
     },
     0, 1,
     {" ++> Fatal Warning: The user-specified current force coefficients (LOWDAT):",
      "     the table holds 0 rows;", "     it must hold 2 to 21 rows.",
      "     Current force coefficients: page 10 item 15."}},
    {"WindCoefficientBeyond1E6", Check::Vessel,
     [](TPCM& t) {
       with_wind_table(t);
       // 5 + 16 * 1 + 256 * 5 = 1301 gives code 5 to Cx and Cz and code 1 to Cy. The 5.0e6 in Cx
       // is therefore over the limit but unread, and the finding has to name the Cy of -2500000
       // instead.
       t.LWBARG() = 5 + 16 * 1 + 256 * 5;  // Cy alone from the table
       lowcof().UWNCX[1] = 5.0e6f;          // read by no component
       lowcof().UWNCY[1] = -2.5e6f;
     },
     0, 1,
     {" ++> Fatal Warning: The user-specified wind force coefficients (LOWDAT):",
      "     the Cy of row 2 is -2500000, beyond 1E6;",
      "     a coefficient must be a finite number within 1E6 either way.",
      "     Wind force coefficients: page 10 item 5."}},
    {"TablesOf0To180Pass", Check::Vessel,
     [](TPCM& t) {
       with_wind_table(t);
       with_current_table(t);
     },
     0, 0, {}},
    // A table the run does not read is not judged: without its wind, or
    // without the slow-drift analysis (which alone makes the wind load).
    {"WindTableWithoutTheWindUnjudged", Check::Vessel,
     [](TPCM& t) {
       // A table of 0 rows would be fatal if it were read, so silence shows that it was skipped
       // and not merely accepted.
       with_wind_table(t);
       t.LWIND = 0;
       lowcof().NUWNPT = 0;
     },
     0, 0, {}},
    {"WindTableWithoutTheSlowDriftUnjudged", Check::Vessel,
     [](TPCM& t) {
       // The wind is on this time and LQUAS is off. Again the 0 rows would be fatal if the table
       // were judged.
       with_wind_table(t);
       t.LQUAS() = 0;
       lowcof().NUWNPT = 0;
     },
     0, 0, {}},
    // The member checks of page 12.
    {"MemberCompletelyDry", Check::Vessel,
     [](TPCM& t) {
       // The member is moved up whole: from 110 to 260 it is still 150 long, so its Mz dimension
       // agrees and only the dry member and the lack of a crossing are reported.
       t.RCYLB[0][2] = 110.0f;
       t.RCYLT[0][2] = 260.0f;
     },
     2, 0,  // and no member crosses the waterline
     {" ++> Warning: Member number  1 is completely dry!",
      "     Base and top: page 12 (member 1) items 10 and 12; mean vessel draft:\n"
      "     page 7 item 10."}},
    {"MemberEndTypes", Check::Vessel,
     [](TPCM& t) {
       t.BOTTYP[0] = 0;
       t.TOPTYP[0] = 2;
     },
     1, 0,
     {" ++> Warning: Member number  1 top/bottom types should be checked!",
      "     Base and top end termination types: page 12 (member 1) items 11 and 13."}},
    {"MemberAxialDimension", Check::Vessel, [](TPCM& t) { t.DIAMS[0][2] = 100.0f; }, 1, 0,
     {" ++> Warning: Mz-dimension inconsistent with top/base locations for member  1",
      "     Dimensions (Mz), base and top: page 12 (member 1) items 4, 10 and 12."}},
    {"MemberOfNoLength", Check::Vessel, [](TPCM& t) { t.RCYLT[0][2] = 0.0f; }, 1, 1,
     {" ++> Fatal Warning: SOMETHING is seriously amiss with Member  1",
      "     Base and top: page 12 (member 1) items 10 and 12."}},
    {"MemberDataMissingForItsCoefficients", Check::Vessel,
     [](TPCM& t) {
       // Asks for computed coefficients while one dimension is 0. The text has no "Warning:" in
       // its first line, yet it counts as one.
       t.MASCMP[0] = 1;
       t.DIAMS[0][0] = 0.0f;
     },
     1, 0,
     {" ++> All member dimension data and member endpoint data must be",
      "     specified before mass/damping coefficients can be computed.", "     Check for missing or incorrect data...",
      "     Member data: page 12 (member 1) items 3-5 and 10-13."}},
    {"VerticalMemberHasNoSurfaceCorrection", Check::Vessel, [](TPCM& t) { t.MASCMP[0] = 2; }, 1, 0,
     {" ++> Member  1 is perfectly vertical; no surface", " proximity correction applies...",
      "     Added mass/moment coefficients: page 12 (member 1) item 15."}},
};
// clang-format on

// clang-format off
const CheckCase kLineCases[] = {
    {"ProfileByTensionNote", Check::Lines, [](TPCM& t) { t.LODTYP = 2; }, 1, 0,
     {" ++> Quelda generally performs best if you specify",
      "     \"Mean line profile determined by distance to anchor\" or",
      "     \"Mean line profile determined by horizontal tension\" or",
      "     \"Mean line profile determined by fairlead line angle\"",
      "     after *first* setting tendon length to achieve the desired",
      "     top tension. (Typically, distance to anchor = 0,",
      "     horizontal tension = 0 or fairlead line angle = 90.)",
      "     Mean line profile given by: page 2 item 6."}},
    {"TableSize89", Check::Lines, [](TPCM& t) { t.NUMTAB() = 89; }, 1, 0,
     {" ++> Warning: Specified table size (89) is less than optimum.",
      "     Consider increasing table size to the maximum value of 90.", "     Rows of the line tables: page 2 item 5."}},
    {"ComparisonWithoutTheFairleadReport", Check::Lines,
     [](TPCM& t) {
       // With neither the fairlead nor the anchor report chosen, the comparison has no file to go
       // to. The advice is about the whole file, unlike in the third row of this group.
       t.LODWAV = 1;
       t.LODINR = 0;
       t.LANCLN = 0;
     },
     1, 0,
     {" ++> Warning: \"Static/dynamic line load RAO comparison\" (page 20,",
      "     item 17) needs \"Fairlead motions and line load RAOs\" (item 16);",
      "     without it no \"DYNOUT.qrpt\" is written."}},
    {"ComparisonWithTheFairleadReport", Check::Lines,
     [](TPCM& t) {
       t.LODWAV = 1;
       t.LODINR = 1;
     },
     0, 0, {}},
    {"ComparisonWithTheAnchorReportOnly", Check::Lines,
     [](TPCM& t) {
       // The anchor report does produce the file, so the wording changes: the file exists but
       // lacks the section with the comparison. The count is the same, and only the text tells the
       // two situations apart.
       t.LODWAV = 1;
       t.LODINR = 0;
       t.LANCLN = 1;
     },
     1, 0,
     {" ++> Warning: \"Static/dynamic line load RAO comparison\" (page 20,",
      "     item 17) needs \"Fairlead motions and line load RAOs\" (item 16);",
      "     without it \"DYNOUT.qrpt\" holds no section VIII."}},
    {"TableSize5", Check::Lines, [](TPCM& t) { t.NUMTAB() = 5; }, 1, 0,
     {" ++> Warning: Specified table size ( 5) is less than optimum.",
      "     Consider increasing table size to the maximum value of 90.", "     Rows of the line tables: page 2 item 5."}},
    {"FairleadElevationsDiffer", Check::Lines, [](TPCM& t) { t.RFLD[1][2] = 40.0f; }, 1, 0,
     {" ++> Warning: Vertical positions of fairleads inconsistent",
      "     with the specified number of distinct line types.",
      "     Fairlead coordinates: page 3 item 3; number of line types: page 2 item 2;\n"
      "     lines of each line type: page 3 item 1."}},
    {"ZeroLengthElement", Check::Lines, [](TPCM& t) { t.SLEN[0][0] = 0.0f; }, 0, 1,
     {" ++> Fatal Warning: The line length for line type  1, ", "     and possibly others, is non-positive.",
      "     Subline length: page 5A (subline 1) item 4."}},
    {"CoefficientsFoldingBack", Check::Lines,
     [](TPCM& t) {
       // The C++ indices run type, element, coefficient from 0, while the finding counts from 1,
       // so ALPHA[0][0] is reported as (1, 1). With the outer coefficients at 1, a middle one of 2
       // is refused and the next row's 1 is accepted.
       t.ALPHA[0][0][0] = 1.0f;
       t.ALPHA[0][0][1] = 2.0f;
       t.ALPHA[0][0][2] = 1.0f;
     },
     2, 0,
     {" ++> Warning: Physically unrealizable elastic characteristics or",
      "     multi-valued stress-elongation curve detected for ", "     (type,element) = ( 1, 1).",
      "     Compliance coefficients: page 5A (subline 1) items 12-14."}},
    {"CoefficientsJustRealizable", Check::Lines,
     [](TPCM& t) {
       t.ALPHA[0][0][0] = 1.0f;
       t.ALPHA[0][0][1] = 1.0f;
       t.ALPHA[0][0][2] = 1.0f;
     },
     0, 0, {}},
    {"NegativeA2WithoutA3", Check::Lines,
     [](TPCM& t) {
       // Covers a negative second coefficient with a third of 0. The text compared is the closing
       // advice, which the check prints as a separate block and which makes up the second of the
       // two warnings.
       t.ALPHA[0][0][0] = 1.0f;
       t.ALPHA[0][0][1] = -1.0f;
       t.ALPHA[0][0][2] = 0.0f;
     },
     2, 0,
     {"     The simulation may run to completion but the interpolation tables will",
      "     possibly be meaningless. You should re-check your Alpha coefficients."}},
    {"StressStrainElementNotExamined", Check::Lines,
     [](TPCM& t) {
       // A middle coefficient of 5 is well beyond the 2 that draws the finding two rows up. It
       // passes because an element with its own stress-strain file does not use these
       // coefficients.
       t.ALPHA[0][0][1] = 5.0f;
       t.ALPHA[0][0][2] = 1.0f;
       t.STRESS_STRAIN_FILE[0] = 1;
     },
     0, 0, {}},
    {"LoadAboveTwiceTheStrength", Check::Lines,
     [](TPCM& t) {
       // Twice the strength of 500 is 1000, and 1001 lies above it. The next row takes exactly
       // 1000 and passes, so the comparison is strict.
       t.TBRK[0][0] = 500.0f;
       t.TLOAD() = 1001.0f;
     },
     1, 0,
     {" ++> Warning: Maximum horizontal load is greater than", "     TWICE the breaking strength of the weakest line.",
      "     Largest horizontal load of line tables: page 2 item 3;",
      "     breaking strength: page 5A (subline 1) item 8."}},
    {"LoadTwiceTheStrengthPasses", Check::Lines,
     [](TPCM& t) {
       t.TBRK[0][0] = 500.0f;
       t.TLOAD() = 1000.0f;
     },
     0, 0, {}},
    {"ZeroDryWeight", Check::Lines, [](TPCM& t) { t.DRYWT[0][0] = 0.0f; }, 1, 0,
     {" ++> Warning: Nonpositive dry weight detected for", "     (type,element) = ( 1, 1), and possibly others.",
      "     Default estimates will be applied.", "     Dry weight: page 5A (subline 1) item 7."}},
    {"LineCountsDisagree", Check::Lines, [](TPCM& t) { t.NLINE[0] = 3; }, 0, 1,
     {" ++> Fatal Warning: Incorrect total line number.", "     total line number =  4",
      "     total line types  =  1",
      "     Number of mooring lines and of line types: page 2 items 1-2; lines of "
      "each\n"
      "     line type: page 3 item 1."}},
    {"MoreTypesThanLines", Check::Lines, [](TPCM& t) { t.NTYP = 5; }, 1, 0,
     {" ++> Warning: Incorrect total line number.", "     total line number =  4", "     total line types  =  5",
      "     Number of mooring lines and of line types: page 2 items 1-2; lines of each\n"
      "     line type: page 3 item 1."}},
    {"DuplicateLineNumber", Check::Lines, [](TPCM& t) { t.LINTYP[0][3] = 3; }, 0, 1,
     {" ++> Fatal Warning: Line identification number error", "     or line number duplication in line type  1",
      "     Line numbers of line type 1: page 5A item 20."}},
    {"LineNumberBeyondTheLines", Check::Lines, [](TPCM& t) { t.LINTYP[0][1] = 200; }, 0, 1,
     {" ++> Fatal Warning: Line identification number error", "     or line number duplication in line type  1",
      "     Line numbers of line type 1: page 5A item 20."}},
    {"ReportingCentreDiffers", Check::Lines, [](TPCM& t) { t.RMCTR[0] = 10.0f; }, 1, 0,
     {" ++> Warning: Differing x values for {turret centroid, moment reporting center}:", "",
      "              {     0.0,     10.0}.", "", "     Is that what you really want?",
      "     Mooring moment evaluation centre: page 3 item 5."}},
    {"MissingFairleads", Check::Lines,
     [](TPCM& t) {
       // Sets the three coordinates of every fairlead to 0, which the check takes as data never
       // entered. All of them are cleared, as opposed to a single fairlead at the origin.
       for (auto& f : t.RFLD) f[0] = f[1] = f[2] = 0.0f;
     },
     1, 1, {" ++> Fatal Warning: Missing fairlead data.", "     Fairlead coordinates: page 3 item 3."}},
    {"FairleadsTooClose", Check::Lines,
     [](TPCM& t) {
       // Only x and y are made equal; z keeps its value, so the finding on differing fairlead
       // elevations is not provoked. The points now coincide in plan, which is no spread.
       for (auto& f : t.RFLD) f[0] = f[1] = 10.0f;
     },
     1, 0,
     {" ++> Warning: Fairlead positions appear to be inconsistent with a spread mooring\n"
      "     system.",
      "     If your mooring centroid is displaced longitudinally from your vessel\n"
      "     centroid,",
      "     consider using Brevon with the \"locked turret\" option.",
      "     Fairlead coordinates: page 3 item 3; length of vessel at waterline:\n"
      "     page 7 item 8."}},
    {"DynamicLineBeyondTheLines", Check::Lines, [](TPCM& t) { t.IDYNEV[0] = 5; }, 0, 1,
     {" ++> Fatal Warning: A line number for dynamic evaluation", "    exceeds the total line number.",
      "     Lines selected for dynamic evaluation: page 4 item 1; number of mooring\n"
      "     lines: page 2 item 1."}},
    {"SpectrumWithoutDirection", Check::Lines,
     [](TPCM& t) {
       // A spectrum value of 1 with neither an X nor a Y component set. The force has a size but
       // nowhere to act, and the last line names the items of both.
       t.AUXFRC() = 1;
       t.SPECF1() = 1.0f;
     },
     0,
     1,
     {" ++> Fatal Warning: A nonzero auxiliary force spectrum has no assigned\n"
      "     direction.",
            "     Force spectrum: page 11 item 7, its X and Y components: items 4-5."}},
    {"OneInterpolationLayer", Check::Lines, [](TPCM& t) { t.NLAYER = 1; }, 1, 1,
     {" ++> Fatal Warning: This simulation requires a minimum of three interpolation",
      "     layers and a positive-definite vertical interpolation span", "     Vertical interpolation layers and their span: page 4 items 6-7."}},
    {"NegativeLowFrequencyDampingWithLowFrequency", Check::Lines,
     [](TPCM& t) {
       // Two rules are at work. With the low-frequency analysis on, a damping of 0 or less is
       // fatal; apart from that, a negative damping is fatal whether it is on or off. So -1 gives
       // 2 when on and 1 when off, and 0 gives 1 when on and none when off, as these four rows
       // show.
       t.LSGLFD() = 1;
       t.SGLFDP() = -1.0f;
     },
     0, 2, {" ++> Fatal Warning: A user-specified low-frequency damping is nonpositive.",
            "     Low-frequency damping (percent of critical): page 6 item 3."}},
    {"ZeroLowFrequencyDampingWithLowFrequency", Check::Lines,
     [](TPCM& t) {
       t.LSGLFD() = 1;
       t.SGLFDP() = 0.0f;
     },
     0, 1, {" ++> Fatal Warning: A user-specified low-frequency damping is nonpositive.",
            "     Low-frequency damping (percent of critical): page 6 item 3."}},
    {"NegativeLowFrequencyDampingWithoutLowFrequency", Check::Lines,
     [](TPCM& t) {
       // With LQUAS off only the rule against negative values is left. It has its own wording, and
       // the last line adds when the item can be seen.
       t.LQUAS() = 0;
       t.LSGLFD() = 1;
       t.SGLFDP() = -1.0f;
     },
     // Page 6 hides the damping while its item 1 is No: the line says so.
     0,
     1,
     {" ++> Fatal Warning: Nonpositive user-specified low-frequency damping\n"
      "     coefficient.",
      "     Low-frequency damping (percent of critical): page 6 item 3 (shown when\n"
      "     item 1 is Yes)."}},
    {"ZeroLowFrequencyDampingWithoutLowFrequency", Check::Lines,
     [](TPCM& t) {
       t.LQUAS() = 0;
       t.LSGLFD() = 1;
       t.SGLFDP() = 0.0f;
     },
     0, 0, {}},
    {"LegacyModesWithTimeDomainFiles", Check::Lines,
     [](TPCM& t) {
       t.LEGACY_ID = 1;
       t.WriteAuxDatFiles() = 1;
     },
     // The second line names the items and their pages.
     0, 1, {" ++> Fatal Warning: Legacy modal treatment untested with time-domain analysis.",
      "     Legacy surge/sway normal modes: page 20 item 36; time-domain support files:\n"
      "     page 22 item 1."}},
    {"SpectralDeviationsAtElementEnds", Check::Lines,
     [](TPCM& t) {
       t.RMSFLG = 1;
       t.GETNODE = 1;
     },
     1, 0,
     {" ++> Warning: The option\n"
      "     \"Spectral estimates for line load WF standard deviations\"",
      "              is untested at nodes other than fairlead and anchor with",
      "              \"Line loads and motions at element end points\" requested;",
      "              consider disabling one or the other if possible.",
      "              Spectral WF line load deviations: page 21 item 2; element end\n"
      "              points: page 20 item 7."}},
    // Checks of case types other than the tension-leg platform's, on the
    // same pages.
    {"LargeAmplitudeLoadsWithoutLayers", Check::Lines,
     [](TPCM& t) {
       // The case type must change: for a tension-leg case LINWRN sets NLWVFG back to 0, so the
       // algorithm could not stay selected. In this type the single layer is a warning, where
       // OneInterpolationLayer expects a fatal finding.
       t.SIMTYP = 12;
       t.NLWVFG = 1;
       t.NLAYER = 1;
     },
     1, 0,
     {" ++> Warning: Large-amplitude wave-frequency line load algorithm selected and",
      "     no interpolation layers or zero vertical interpolation span.",
      "     Nonlinear large-amplitude WF line loads: page 20 item 20; vertical\n"
      "     interpolation layers and their span: page 4 items 6-7."}},
    {"WaveHeightSuggestsLargeAmplitudeLoads", Check::Lines,
     [](TPCM& t) {
       // The height of 60 against the clean case's depth of 1000 ft gives 0.06, above the ratio of
       // 0.05 at which the large-amplitude algorithm is suggested.
       t.SIMTYP = 12;
       t.ANCTYP[0] = 1;
       t.SLPHT = 60.0f;
     },
     1, 0,
     {" ++> Warning: [Wave Height]/[Water Depth] ratio suggests use of",
      "     \"large-amplitude\" wave-frequency line load algorithm.",
      "     Nonlinear large-amplitude WF line loads: page 20 item 20."}},
    {"LineTooShortForItsAnchor", Check::Lines,
     [](TPCM& t) {
       // The clean line is 950 long and reaches its anchor, as the row above shows by not
       // complaining. At 900 it falls short. The anchor type has to be 1 in both rows.
       t.SIMTYP = 12;
       t.ANCTYP[0] = 1;
       t.SLEN[0][0] = 900.0f;
     },
     1, 0,
     {" ++> Warning: The line length for line type  1, and possibly others,",
      "     is insufficient to reach the anchor.",
      "     Subline lengths: page 5A item 4; anchor depths: page 2 items 16-17."}},
    {"MoreThanThreeSublines", Check::Lines,
     [](TPCM& t) {
       // Four sublines of 237.5 add up to 950, the length of the clean line, so the total is
       // unchanged. Each gets a strength and a dry weight too, or the findings on those would join
       // the one on the number of sublines.
       t.SIMTYP = 7;
       t.NELEM[0] = 4;
       for (int e = 0; e < 4; ++e) {
         t.SLEN[0][e] = 237.5f;
         t.TBRK[0][e] = 1.0e6f;
         t.DRYWT[0][e] = 1.0f;
       }
     },
     0, 1,
     {" ++> Fatal Warning: More than three sublines in type  1, and possibly others.",
      "     Consolidate sublines or use clump weight/spring buoy options.",
      "     Sublines of each line type: page 3 item 2."}},
    {"NoDepartureAngles", Check::Lines,
     [](TPCM& t) {
       // Clears the angles of all lines, which the check reads as no data. The case type changes
       // because the rule belongs to moorings with departure angles.
       t.SIMTYP = 12;
       for (float& a : t.ANGDEP) a = 0.0f;
     },
     0, 1,
     {" ++> Fatal Warning: Missing line departure angle data.", "     Departure angles of the lines: page 3 item 4."}},
    {"SingleLine", Check::Lines,
     [](TPCM& t) {
       // The count of the line type is lowered together with the total, so that the finding on
       // disagreeing line counts stays away.
       t.NLIN = 1;
       t.NLINE[0] = 1;
     },
     1, 1,  // and the one fairlead is no spread
     {" ++> Fatal Warning: Single line systems MUST use Brevon.", "     Number of mooring lines: page 2 item 1."}},
    {"AHundredAndFiftyLines", Check::Lines, [](TPCM& t) { t.NLIN = 150; }, 0, 2,  // and 4 listed
     {" ++> Fatal Warning: This simulation supports a maximum of 150 lines.",
      "     Number of mooring lines and of line types: page 2 items 1-2."}},
    {"LayersWithoutSpan", Check::Lines, [](TPCM& t) { t.ZSPAN = 0.0f; }, 1, 1,
     {" ++> Warning: Logical inconsistency between the number of interpolation layers",
      "     and the specified vertical interpolation span.",
      "     Vertical interpolation layers and their span: page 4 items 6-7."}},
    {"SecondAndThirdSpectraWithoutDirection", Check::Lines,
     [](TPCM& t) {
       // Three spectra are on with a value each, but only the first gets a component, through
       // XVFRC. One fatal finding has to skip the first and name the items of the second and
       // third.
       t.AUXFRC() = t.AXFC2() = t.AXFC3() = 1;
       t.XVFRC() = 1.0f;
       t.SPECF1() = t.SPECF2() = t.SPECF3() = 1.0f;
     },
     0, 1,
     {" ++> Fatal Warning: A nonzero auxiliary force spectrum has no assigned\n"
      "     direction.",
      "     Force spectrum: page 11 item 27, its X and Y components: items 24-25; force\n"
      "     spectrum: page 11 item 47, its X and Y components: items 44-45."}},
    {"SurgeAndYawLowFrequencyDampingZero", Check::Lines,
     [](TPCM& t) {
       // Three directions have user damping and only sway has a value, 5. Surge and yaw, left at
       // 0, appear as items 3 and 7, while sway is not named.
       t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;
       t.SWLFDP() = 5.0f;
     },
     0, 1,
     {" ++> Fatal Warning: A user-specified low-frequency damping is nonpositive.",
      "     Low-frequency damping (percent of critical): page 6 items 3 and 7."}},
};
// clang-format on

class PrerunTableTest : public PrerunTest, public ::testing::WithParamInterface<CheckCase> {};

// Changes the clean case, runs the one check and compares counts before text. The counts use
// EXPECT, so a wrong number does not hide the message comparison, which prints the whole screen
// when it fails.
TEST_P(PrerunTableTest, CountsAndMessage) {
  const CheckCase& c = GetParam();
  c.change(tpcm());
  run(c.which);
  EXPECT_EQ(warnings, c.warnings);
  EXPECT_EQ(fatals, c.fatals);
  expect_finding(c.message);
}

// Makes a failing row show up by its name instead of by its position in the table. The three
// table-driven suites over CheckCase share it.
auto case_name = [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Vessel, PrerunTableTest, ::testing::ValuesIn(kVesselCases), case_name);
INSTANTIATE_TEST_SUITE_P(Lines, PrerunTableTest, ::testing::ValuesIn(kLineCases), case_name);

// Values the range checks leave to the findings above: a sign, a count or a
// line number that VESWRN or LINWRN judge with their own message, and a value
// they accept (a nonpositive smallest table load takes its default).  The
// range checks pass them; the case gets the other check's finding (or none).
// clang-format off
const CheckCase kLeftToTheirChecks[] = {
    {"NegativeSmallestLoad", Check::Lines, [](TPCM& t) { t.HMIN() = -5.0f; }, 0, 0, {}},
    {"NegativeLayerSpan", Check::Lines, [](TPCM& t) { t.ZSPAN = -10.0f; }, 1, 1,
     {" ++> Fatal Warning: This simulation requires a minimum of three interpolation",
      "     layers and a positive-definite vertical interpolation span", "     Vertical interpolation layers and their span: page 4 items 6-7."}},
    {"NoBreakingStrength", Check::Lines, [](TPCM& t) { t.TBRK[0][0] = 0.0f; }, 1, 0,
     {" ++> Warning: Maximum horizontal load is greater than",
      "     TWICE the breaking strength of the weakest line.",
      "     Largest horizontal load of line tables: page 2 item 3;",
      "     breaking strength: page 5A (subline 1) item 8."}},
    {"LineNumberAboveTheLines", Check::Lines, [](TPCM& t) { t.LINTYP[0][3] = 5; }, 1, 1,
     {" ++> Fatal Warning: Line identification number error", "     or line number duplication in line type  1",
      "     Line numbers of line type 1: page 5A item 20."}},
    {"DynamicLineAboveTheLines", Check::Lines, [](TPCM& t) { t.IDYNEV[0] = 5; }, 0, 1,
     {" ++> Fatal Warning: A line number for dynamic evaluation", "    exceeds the total line number.",
      "     Lines selected for dynamic evaluation: page 4 item 1; number of mooring\n"
      "     lines: page 2 item 1."}},
    {"NegativeDraft", Check::Vessel, [](TPCM& t) { t.DRAFT() = -1.0f; }, 3, 0,  // and the members are dry
     {" ++> Warning: A vessel beam, length, draft,", "     or displacement is nonpositive.",
      "     Vessel displacement: page 7 item 1; length, beam and draft: page 7\n"
      "     items 8-10."}},
    {"OnePeriod", Check::Vessel, [](TPCM& t) { t.NWP = 1; }, 0, 1, kPeriods},
};
// clang-format on

class LeftToTheirChecksTest : public PrerunTest, public ::testing::WithParamInterface<CheckCase> {};

// Runs both stages on one case, as a pass does. RNGCHK must print nothing and count no fatal; its
// counters are then left as they are, so a warning it added would show up in the totals of the
// second stage and fail the row.
TEST_P(LeftToTheirChecksTest, RangeChecksPassThemOn) {
  const CheckCase& c = GetParam();
  c.change(tpcm());
  RNGCHK(warnings, fatals);
  EXPECT_EQ(fatals, 0) << screen();
  EXPECT_EQ(screen(), "");
  run(c.which);
  EXPECT_EQ(warnings, c.warnings) << screen();
  EXPECT_EQ(fatals, c.fatals) << screen();
  expect_finding(c.message);
}

INSTANTIATE_TEST_SUITE_P(Signs, LeftToTheirChecksTest, ::testing::ValuesIn(kLeftToTheirChecks), case_name);

// A negative breaking strength is no strength: the range checks refuse it,
// naming the item and its subline, however small or large (0 is a subline
// whose strength is not given, which the line checks judge).
TEST_F(PrerunTest, RangeChecksRefuseANegativeBreakingStrength) {
  TPCM& t = tpcm();
  // The two strengths lie a factor of 1e10 apart, so the refusal cannot hang on the size of the
  // value. Screen and counters are cleared for each, since the second text must not be satisfied
  // by the first.
  for (const float strength : {-1.0f, -1.0e10f}) {
    SCOPED_TRACE(strength);
    t.TBRK[0][0] = strength;
    clear_screen_text();
    warnings = fatals = 0;
    RNGCHK(warnings, fatals);
    EXPECT_EQ(fatals, 1);
    // On the sheet of line type a, in the kips of the case.
    const std::string head =
        " ++> Fatal Warning: Subline breaking strength (TBRK(1,1)) on page 5A (subline 1) item 8 is " +
        std::string(strength == -1.0f ? "-1.00" : "-10000000000") + " k.lbs;";
    // Both sides are unwrapped before comparing, because where the long line breaks depends on the
    // length of the number in it. The text stops at "at least" and leaves the smallest positive
    // strength open.
    EXPECT_NE(qio::unwrapped(screen()).find(qio::unwrapped(head) +
                                            " it must be a finite number from 0 k.lbs to 1e+10 k.lbs, and if "
                                            "positive at least "),
              std::string::npos)
        << screen();
  }
  // The other side of the edge: 0 means a strength not given, which passes here and is then taken
  // up by LINWRN, as the NoBreakingStrength row shows.
  t.TBRK[0][0] = 0.0f;
  clear_screen_text();
  warnings = fatals = 0;
  RNGCHK(warnings, fatals);
  EXPECT_EQ(fatals, 0) << screen();
}

// An Ochi-Hubble sea reads the heights, periods and shape parameters of all
// its components, whatever the count of sea states says.
TEST_F(PrerunTest, RangeChecksReadEveryOchiHubbleComponent) {
  TPCM& t = tpcm();
  t.LRANDM = 1;
  t.WAVTYP = 9;
  // Says one sea state while three components are filled below. If the check went by this count,
  // the bad third period would be missed.
  t.NSEAHT = 1;
  t.N_OCHI_COMP = 3;
  for (int k = 0; k < 3; ++k) {
    t.SWHT[k] = 3.0f;
    t.SIGPD[k] = 10.0f;
    t.OCHI_LAMBDA()[k] = 2.0f;
  }
  RNGCHK(warnings, fatals);
  EXPECT_EQ(fatals, 0) << screen();
  // The period of the third component lies beyond NSEAHT = 1 and within N_OCHI_COMP = 3. The
  // finding reports it as SIGPD(3), counted from 1.
  t.SIGPD[2] = std::nanf("");
  RNGCHK(warnings, fatals);
  EXPECT_EQ(fatals, 1);
  EXPECT_NE(screen().find("Spectrum peak period (SIGPD(3)) on page 18 item 7 is NaN;"), std::string::npos)
      << screen();
  t.SIGPD[2] = 10.0f;
  // The period has been mended first, so this call adds exactly one fatal for the lambda of
  // component 2. The counters are not reset in between, hence the expected total of 2.
  t.OCHI_LAMBDA()[1] = std::numeric_limits<float>::infinity();
  RNGCHK(warnings, fatals);
  EXPECT_EQ(fatals, 2);
  EXPECT_NE(qio::unwrapped(screen()).find("Component Lambda Values (OCHI_LAMBDA(2)) on page 18 item 8 is Infinity;"),
            std::string::npos)
      << screen();
}

// The rows of the line tables keep each load within twice the load of the
// row before it (session/table_rows.h, whose test lays the rows out): from
// 0.1 to 150, 31 rows; from 1 to 1000, 37; a nonpositive HMIN takes the
// tendons' own start, 0.1; from 60 to 150 nothing doubles and the 3 rows the
// line statics need at the least do.  Fewer is a fatal finding that names
// the loads; the least edge of the item is that count.
TEST_F(PrerunTest, RangeChecksRefuseFewerTableRowsThanTheLoadsNeed) {
  TPCM& t = tpcm();
  struct Case {
    float tload, hmin;
    int rows;
    const char* loads;
  } const cases[] = {{150.0f, 0.1f, 31, "from 0.1 k.lbs to 150 k.lbs"},
                     {1000.0f, 1.0f, 37, "from 1 k.lbs to 1000 k.lbs"},
                     {150.0f, 0.0f, 31, "from 0.1 k.lbs to 150 k.lbs"},
                     {150.0f, 60.0f, 3, "from 60 k.lbs to 150 k.lbs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tload);
    t.TLOAD() = c.tload;
    t.HMIN() = c.hmin;
    // Both ends of the allowed range must pass: the least number of rows for these loads and the
    // fixed maximum of 90.
    for (const int numtab : {c.rows, 90}) {
      t.NUMTAB() = numtab;
      clear_screen_text();
      warnings = fatals = 0;
      RNGCHK(warnings, fatals);
      EXPECT_EQ(fatals, 0) << screen();
    }
    // One row fewer than the least must fail, for example 30 for loads from 0.1 to 150. With the
    // pass just above, this fixes the edge to a single value.
    t.NUMTAB() = c.rows - 1;
    clear_screen_text();
    warnings = fatals = 0;
    RNGCHK(warnings, fatals);
    EXPECT_EQ(fatals, 1);
    // The lower limit in the text changes with the loads, and so does the reason. Above 3 rows it
    // names the two loads, with 0.1 in place of an HMIN of 0; at 3 rows the general minimum
    // applies and the sentence ends at once.
    EXPECT_NE(
        screen().find(block({" ++> Fatal Warning: Rows of the line tables (NUMTAB) on page 2 item 5 is " +
                                 std::to_string(c.rows - 1) + ";",
                             "     it must be a whole number from " + std::to_string(c.rows) + " to 90" +
                                 (c.rows > 3 ? ", the rows that keep each load of the line tables within twice the "
                                               "load of the row before it, " +
                                                   std::string(c.loads) + " (HMIN and TLOAD, page 2 items 4 and 3)."
                                             : std::string("."))})),
        std::string::npos)
        << screen();
    for (const RangeProbe& p : range_probes(t))
      if (p.item == "NUMTAB") {
        // The probe must offer the same limits that the check enforces. For 31 rows the accepted
        // edges are 31 and 90, and the values just outside are 30 and 91.
        EXPECT_EQ(p.edges, (std::vector<double>{static_cast<double>(c.rows), 90.0}));
        EXPECT_EQ(p.bad, (std::vector<double>{static_cast<double>(c.rows - 1), 91.0}));
      }
  }
}

TEST_F(PrerunTest, CountersRunOnFromTheirValues) {
  // Starts from 3 and 2 to show that VESWRN adds to what it is given. The one fatal finding makes
  // the second counter 3 and the warnings stay at 3; setting the counters back is left to the
  // caller.
  warnings = 3;
  fatals = 2;
  tpcm().PGYR() = 0.0f;
  VESWRN(warnings, fatals, hooks);
  EXPECT_EQ(warnings, 3);
  EXPECT_EQ(fatals, 3);
}

// The slope of a regular wave: height 10 in 1000 ft of water at 10 s is a deep
// water wave, k = w*w/g with w = 6.283/10, so its slope is 10 k 28.65 degrees.
TEST_F(PrerunTest, RegularWaveGivenAsSlopeIsComparedAsSlope) {
  const float k = (0.6283f * 0.6283f) / 32.152f;
  // The slope is half the height times k, in degrees: 28.65 is half of 57.3, the degrees in a
  // radian. With k = 0.01228 and a height of 10 this gives 3.518.
  const float slope = 10.0f * k * 28.65f;
  EXPECT_NEAR(slope, 3.518f, 0.002f);
  // The factors 1.0 and 1.15 must pass and 1.3 must warn, so the tolerance holds for slopes as it
  // does for heights.
  for (auto [given, warns] : {std::pair{slope, 0}, std::pair{slope * 1.15f, 0}, std::pair{slope * 1.3f, 1}}) {
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
    TPCM& t = tpcm();
    t.LRANDM = 1;
    t.WAVTYP = 2;
    // Makes 0.707 of the irregular height exactly 10, the regular height from which the slope
    // above was worked out. The peak period of 10 s likewise equals the period behind k.
    t.SWHT[0] = 10.0f / 0.707f;
    t.SIGPD[0] = 10.0f;
    t.LSLPHT = 1;
    t.SLPHT = given;
    warnings = fatals = 0;
    VESWRN(warnings, fatals, hooks);
    EXPECT_EQ(warnings, warns) << given;
    EXPECT_EQ(fatals, 0) << given;
  }
}

// A Pierson-Moskowitz swell's period follows from its height, 15.66
// sqrt(Hs/g): 10 s for Hs = 32.152 (10/15.66)^2 = 13.11 ft, a deep-water wave
// in 1000 ft (kh = 12).  The regular wave given as the slope of 0.707 Hs at
// 10 s matches it whatever period the swell page hides (here a stale 5 s);
// a spectrum whose period is the page's takes the 5 s, four times as steep.
TEST_F(PrerunTest, PiersonMoskowitzSwellIsComparedAtThePeriodOfItsHeight) {
  const double g = 32.152, hs = g * std::pow(10.0 / 15.66, 2.0);
  const double k = std::pow(2.0 * 3.141592653589793 / 10.0, 2.0) / g;
  // In numbers: 0.707 * 13.11 = 9.27, times k = 0.01228, times 28.648 gives about 3.26 degrees.
  // For the 5 s on the page k is four times as large, and the slope to compare with would be about
  // 13.
  const auto slope = static_cast<float>(0.707 * hs * k * 28.64789);
  // Only the spectrum code differs between the two turns. Code 1 must take the period from the
  // height and match; code 6 must use the 5 s of the page and warn.
  for (auto [code, warns] : {std::pair{1, 0}, std::pair{6, 1}}) {
    reset_case_record();
    qtest::make_clean_tlp_case(tpcm());
    TPCM& t = tpcm();
    // With the sea off, the swell is the only height compared, so a match cannot come from
    // elsewhere.
    t.LRANDM = 0;
    t.LSWELL = 1;
    t.SWLTYP = code;
    t.SWELHT = static_cast<float>(hs);
    t.SWELPD = 5.0f;
    t.LSLPHT = 1;
    t.SLPHT = slope;
    warnings = fatals = 0;
    clear_screen_text();
    VESWRN(warnings, fatals, hooks);
    EXPECT_EQ(warnings, warns) << code << screen();
    EXPECT_EQ(fatals, 0) << code << screen();
  }
}

// A slope comparison with a zero period or depth has no slope to compare: the
// check run goes on to its end (the period and depth checks report them).
TEST_F(PrerunTest, SlopeComparisonWithoutPeriodOrDepthGoesOn) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.SWELHT = 10.0f;
  t.SWELPD = 0.0f;
  t.LSLPHT = 1;
  t.SLPHT = 3.5f;
  VESWRN(warnings, fatals, hooks);
  EXPECT_EQ(fatals, 1);    // the swell period
  EXPECT_EQ(warnings, 1);  // no match
  // The comparison has to count as a mismatch and still be reported in full, although no slope
  // could be worked out for the swell.
  EXPECT_NE(screen().find(block(heights("swell: page 19 item 6"))), std::string::npos);

  // The second half needs a new clean case, since the first left its swell and slope behind. The
  // record is a single object, so t goes on referring to it after the reset.
  reset_case_record();
  qtest::make_clean_tlp_case(t);
  t.LSWELL = 1;
  t.SWELHT = 10.0f;
  t.SWELPD = 10.0f;
  t.LSLPHT = 1;
  t.SLPHT = 3.5f;
  t.DEPTH = 0.0f;
  warnings = fatals = 0;
  VESWRN(warnings, fatals, hooks);
  EXPECT_EQ(fatals, 2);  // depth, and the draft below it
  EXPECT_EQ(warnings, 1);
}

// VESWRN also puts dependent settings in order. The second swell goes with the first, the third
// auxiliary force with the second, and the direction of motion with the speed. Vessel type 4 drops
// the semisubmersible mark, and IVERS_SUFX is cleared. Callers must expect their case to be
// changed by what looks like a check.
TEST_F(PrerunTest, PreparationTidiesDependentMembers) {
  TPCM& t = tpcm();
  t.LSWELL = 0;
  t.LSWEL2 = 1;
  t.AUXFRC() = 1;
  t.AXFC2() = 0;
  t.AXFC3() = 1;
  t.VFWD() = 0.0f;
  t.VGLDIR() = 30.0f;
  t.VESTYP() = 4;
  t.SEMI_LIKE() = 1;
  t.IVERS_SUFX = 3;
  VESWRN(warnings, fatals, hooks);
  EXPECT_EQ(t.LSWEL2, 0);
  EXPECT_EQ(t.AXFC3(), 0);
  EXPECT_EQ(t.VGLDIR(), 0.0f);
  EXPECT_EQ(t.SEMI_LIKE(), 0);
  EXPECT_EQ(t.IVERS_SUFX, 0);
}

// A speed that is not a number counts as equal to 0 in the checks' tests for
// equality: no direction of motion is kept for it.
TEST_F(PrerunTest, SpeedThatIsNotANumberClearsTheDirection) {
  TPCM& t = tpcm();
  // An ordinary == 0 is false for NaN, so the direction of 30 would survive such a test. The
  // expected 0 requires a comparison in which a value neither below nor above 0 counts as equal.
  t.VFWD() = std::nanf("");
  t.VGLDIR() = 30.0f;
  t.BVFWD() = std::nanf("");
  t.BVGLDR() = 45.0f;
  VESWRN(warnings, fatals, hooks);
  EXPECT_EQ(t.VGLDIR(), 0.0f);
  EXPECT_EQ(t.BVGLDR(), 0.0f);
}

// The hull-member checks of a semisubmersible-like vessel need the member
// check; run without one they stop as an internal error.
TEST_F(PrerunTest, MemberChecksWithoutTheMemberCheckBoundStop) {
  // Guards the premise: only a vessel of this kind reaches the member checks. If the clean case
  // changed its type, the test would fail here rather than for a reason hard to trace.
  ASSERT_EQ(tpcm().VESTYP(), 5);
  // Status 1 is a stop by the program. The passes of PRERUN further down expect -1 where the call
  // simply returns.
  EXPECT_EQ(stop_status([&] { VESWRN(warnings, fatals, PrerunHooks{}); }), 1);
}

// LINWRN writes to the case as well. For a tension-leg case it clears NLWVFG and sets TENDON_FLG;
// LODWAV brings PRNRAO and the anchor type of 1 brings BTOUCH. SHORTY and LONGIE are both 950, as
// the single line type has one length.
TEST_F(PrerunTest, LineChecksDeriveTheirMembers) {
  TPCM& t = tpcm();
  t.NLWVFG = 1;
  t.TENDON_FLG = 0;
  t.LODWAV = 1;
  t.ANCTYP[0] = 1;
  LINWRN(warnings, fatals);
  EXPECT_EQ(t.NLWVFG, 0);
  EXPECT_EQ(t.TENDON_FLG, 1);
  EXPECT_EQ(t.PRNRAO, 1);
  EXPECT_EQ(t.BTOUCH, 1);
  EXPECT_EQ(t.SHORTY, 950.0f);
  EXPECT_EQ(t.LONGIE, 950.0f);
}

TEST_F(PrerunTest, LineCapacityBoundary) {
  TPCM& t = tpcm();
  const std::string capacity = " ++> Fatal Warning: This simulation supports a maximum of 150 lines.";
  // The edge lies between 149, which passes, and 150, which draws the finding. Both counts
  // disagree with the 4 lines listed, so other findings are printed too and the test looks for
  // this one text only. The screen need not be cleared, as the first call left no such text.
  t.NLIN = 149;
  LINWRN(warnings, fatals);
  EXPECT_EQ(screen().find(capacity), std::string::npos);
  t.NLIN = 150;
  LINWRN(warnings, fatals);
  EXPECT_NE(screen().find(capacity), std::string::npos);
}

// Line and type numbers that name nothing are reported, never used as indices:
// the findings are exactly those of the inconsistent counts and numbers, and
// the checks write no word of the case outside the few they set.
TEST_F(PrerunTest, BadLineNumbersAndCountsAreReportedNotUsed) {
  TPCM& t = tpcm();
  // Each value would reach outside its array if used as an index: line numbers of 0, -7 and
  // 100000, 5000 lines in a type, 99 sublines, 400 types, and a hawser given as type 900, line -3.
  t.LINTYP[0][0] = 0;
  t.LINTYP[0][1] = -7;
  t.LINTYP[0][2] = 100000;
  t.NLINE[0] = 5000;
  t.NELEM[0] = 99;
  t.NTYP = 400;
  t.HAWSTP = 900;
  t.HAWSLN = -3;
  // Keeps a copy of the record as 32-bit words, numbered from 1 as word() counts them. Comparing
  // integers avoids trouble with float words that hold NaN, which would differ from themselves.
  std::vector<std::int32_t> before(kCaseImageWords);
  for (int w = 1; w <= kCaseImageWords; ++w) before[w - 1] = image(t).word(w);
  LINWRN(warnings, fatals);

  std::vector<std::string> findings;  // the first line of every finding
  const std::string text = screen();
  // Finds each line that starts with the finding mark. In "\n ++> X\n" the mark is at 0 and the
  // next newline at 7, so 7 - 0 - 1 = 6 characters from position 1 give " ++> X". Continuation
  // lines do not begin with the mark and are passed over.
  for (std::size_t at = text.find("\n ++> "); at != std::string::npos; at = text.find("\n ++> ", at + 1))
    findings.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
  const std::vector<std::string> expected = {
      " ++> Fatal Warning: The line length for line type  1, ",           // elements 2-25 have no length,
      " ++> Warning: Maximum horizontal load is greater than",             // no strength
      " ++> Warning: Nonpositive dry weight detected for",                 // and no dry weight
      " ++> Fatal Warning: Incorrect total line number.",                  // 5000 listed, 4 lines
      " ++> Fatal Warning: Line identification number error",              // line 100000
      " ++> Fatal Warning: This simulation supports a maximum of 150 lines.",  // 400 types
  };
  // Compares the list as a whole, so order, number and wording must agree and an extra finding
  // fails as well. Four of the six are fatal and two are warnings, which the counts below repeat.
  EXPECT_EQ(findings, expected) << text;
  EXPECT_EQ(fatals, 4);
  EXPECT_EQ(warnings, 2);

  // Words the checks set in a tension-leg case; no other word changes.
  const std::vector<std::pair<const void*, std::size_t>> outputs = {
      {&t.BTOUCH, sizeof t.BTOUCH}, {&t.TENDON_FLG, sizeof t.TENDON_FLG}, {&t.NLWVFG, sizeof t.NLWVFG},
      {&t.PRNRAO, sizeof t.PRNRAO}, {&t.SHORTY, sizeof t.SHORTY},         {&t.LONGIE, sizeof t.LONGIE}};
  // Turns a word number into the address of its first byte, 4 * (w - 1) into the image, and asks
  // whether that lies inside one of the listed members. It works because the members are stored in
  // the image itself.
  auto is_output = [&](int w) {
    const auto* at = image(t).bytes().data() + 4 * static_cast<std::size_t>(w - 1);
    for (const auto& [p, n] : outputs) {
      const auto* b = static_cast<const unsigned char*>(p);
      if (at >= b && at < b + n) return true;
    }
    return false;
  };
  // A changed word is accepted only if it belongs to a member that LINWRN sets on purpose. A write
  // through one of the bad numbers that landed elsewhere in the record would be reported here with
  // its word number.
  for (int w = 1; w <= kCaseImageWords; ++w)
    if (image(t).word(w) != before[w - 1]) {
      EXPECT_TRUE(is_output(w)) << "word " << w << " changed";
    }
}

// Regular waves given as slope with a table of one period: the ratio uses that
// period (T 5 s, slope 200 in 1000 ft: 25 x 32.152 x 200 / 2261950 > 0.05).
TEST_F(PrerunTest, OnePeriodTableUsesItsPeriodForTheDepthRatio) {
  // The formula in the comment above gives 160760 / 2261950 = 0.071, over the limit of 0.05. Type
  // 12 and anchor type 1 are set because the suggestion is not made for the clean tension-leg
  // case.
  TPCM& t = tpcm();
  t.SIMTYP = 12;
  t.ANCTYP[0] = 1;
  t.LSLPHT = 1;
  t.SLPHT = 200.0f;
  set_periods(t, {5.0f});
  LINWRN(warnings, fatals);
  EXPECT_NE(screen().find(" ++> Warning: [Wave Height]/[Water Depth] ratio suggests use of"), std::string::npos);
}

// The only line is also the one named as hawser by HAWSTP and HAWSLN. The centroid must come out
// as exactly 0; a NaN would fail both comparisons, and the first one says so more plainly.
TEST_F(PrerunTest, BuoyCaseWithOneLineHasAFiniteHawserCentroid) {
  TPCM& t = tpcm();
  t.SIMTYP = 13;
  t.NLIN = 1;
  t.NTYP = 1;
  t.NLINE[0] = 1;
  t.IARCO() = 1;
  t.HAWSTP = 1;
  t.HAWSLN = 1;
  LINWRN(warnings, fatals);
  EXPECT_TRUE(std::isfinite(t.BXSALM()));
  EXPECT_EQ(t.BXSALM(), 0.0f);
}

// HARDWIRE forces values by the state of the case. Under vessel type 4 the two feedback switches
// survive, under type 5 they are cleared. The moment of the first auxiliary force is cleared while
// that force is on, but the second keeps its 6.0 because AXFC2 is 0.
TEST_F(PrerunTest, FixedOverrides) {
  TPCM& t = tpcm();
  t.MORFBK() = 1;
  t.CATFBK() = 1;
  t.VESTYP() = 4;
  HARDWIRE();
  EXPECT_EQ(t.MORFBK(), 1);
  EXPECT_EQ(t.CATFBK(), 1);
  t.VESTYP() = 5;
  HARDWIRE();
  EXPECT_EQ(t.MORFBK(), 0);
  EXPECT_EQ(t.CATFBK(), 0);

  t.AUXFRC() = 1;
  t.LSPM() = 1;
  t.LVMR1() = 1;
  t.VESMOM() = 5.0f;
  t.AXFC2() = 0;
  t.LVMR2() = 1;
  t.VESMO2() = 6.0f;
  HARDWIRE();
  EXPECT_EQ(t.VESMOM(), 0.0f);
  EXPECT_EQ(t.VESMO2(), 6.0f);
}

TEST_F(PrerunTest, WarningCounterPagesBySevensWhenBothKindsArePresent) {
  // The first argument is the counter to raise and may be the same variable as one of the two
  // totals that follow. Here 3 warnings and 4 fatals make 7 findings, a full page, so the call
  // waits for RETURN; the answer is supplied beforehand, or the call would find no input.
  int w = 3, f = 4;
  answers("\n");
  WRNINC(w, w, f, 6, 5, 7);
  EXPECT_EQ(w, 4);
  EXPECT_NE(screen().find("Press <RETURN> to continue: "), std::string::npos);

  clear_screen_text();
  // Also 7 in all, but of one kind only, and so there is no pause. The fatal counter is still
  // raised from 0 to 1.
  int w2 = 7, f2 = 0;
  WRNINC(f2, w2, f2, 6, 5, 7);  // warnings alone: no pause
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(screen(), "");

  int w3 = 3, f3 = 4;
  ASSERT_EQ(qio::open_unit(41, "Diagnostics.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  // The same 3 + 4 as in the first call, with the file on unit 41 in place of unit 6. No one can
  // answer there, so the line that the run goes on is written to the file instead, and the screen
  // stays empty.
  WRNINC(f3, w3, f3, 41, 5, 7);  // server mode: no pause, the transcript says the run goes on
  EXPECT_EQ(f3, 5);
  EXPECT_EQ(screen(), "");
  // Closed before it is read back, so that what was written has reached the file.
  qio::close_unit(41);
  EXPECT_EQ(qtest::slurp("Diagnostics.qrpt"), " >>> Unattended run: answered \"continue\"; the run goes on.\r\n");
}

// ---- The final page's tidy-up and one pass of the pre-run step ----

struct TidyCase {
  int simtyp;
  const char* indump;
  const char* edprg;
  // The expected values after the tidy-up, not inputs. The test puts in 7 and 12 beforehand, so a
  // 7 or a 12 here means that the member is left untouched.
  int lspm;
  float xsalm;
};

class TidyTest : public PrerunTest, public ::testing::WithParamInterface<TidyCase> {};

// Starts from values that the tidy-up does not assign by itself, so a change can be told from no
// change. Type 15 sets LSPM to 1, types 14, 12 and 17 set it to 0, and 12 and 17 also clear XSALM.
// Type 3 belongs to none of these: it gets the fallback names and both members stay.
TEST_P(TidyTest, NamesAndSinglePointByCaseType) {
  const TidyCase c = GetParam();
  TPCM& t = tpcm();
  t.SIMTYP = c.simtyp;
  t.LSPM() = 7;
  t.XSALM() = 12.0f;
  const FinalPageNames n = tidy_for_final_page();
  EXPECT_EQ(n.INDUMP, c.indump);
  EXPECT_EQ(n.EDPRG, c.edprg);
  EXPECT_EQ(t.LSPM(), c.lspm);
  EXPECT_EQ(t.XSALM(), c.xsalm);
}

INSTANTIATE_TEST_SUITE_P(CaseTypes, TidyTest,
                         ::testing::Values(TidyCase{15, "SPMIN.qrpt", "Brevmar", 1, 12.0f},
                                           TidyCase{14, "TLPIN.qrpt", "Quelmar", 0, 12.0f},
                                           TidyCase{12, "MOORIN.qrpt", "Olvamare", 0, 0.0f},
                                           TidyCase{17, "SPARIN.qrpt", "Fenmarel", 0, 0.0f},
                                           TidyCase{3, "WHOIN.qrpt", "WhoAmI?", 7, 12.0f}),
                         [](const ::testing::TestParamInfo<TidyCase>& i) {
                           // Builds the name from the case type, so a second row with the same
                           // type would clash with the first.
                           return "CaseType" + std::to_string(i.param.simtyp);
                         });

// Sets switches whose partner is off or unsuited and expects each to fall back to 0. One value is
// not cleared but moved: with the sea off and the swell on, the swell's heading of 35 becomes the
// wave heading.
TEST_F(PrerunTest, TidyUpClearsTheSwitchesThatDependOnOthers) {
  TPCM& t = tpcm();
  t.LGAP = 2;
  t.ALLRAO = 1;
  t.PRNRAO = 0;
  t.LSWLOK = 1;
  t.LRANDM = 0;
  t.LSWELL = 1;
  t.SWLHDG = 35.0f;
  t.WNDTYP = 3;
  t.WNDDEN = 4.0f;
  t.CURTYP = 0;
  t.CURDEN = 5.0f;
  t.LQUAS() = 0;
  t.LDYN() = 1;
  tidy_for_final_page();
  EXPECT_EQ(t.LGAP, 0);
  EXPECT_EQ(t.ALLRAO, 0);  // no line RAO report
  EXPECT_EQ(t.LSWLOK, 0);
  EXPECT_EQ(t.WAVHDG[0], 35.0f);  // the swell's heading without a sea
  EXPECT_EQ(t.WNDDEN, 0.0f);
  EXPECT_EQ(t.CURDEN, 0.0f);
  EXPECT_EQ(t.LDYN(), 0);  // no line dynamics without the slow drift
}

// A pass whose messages go to the transcript unit has no one to ask. It must go on by itself after
// warnings, switch both debug settings off and set IUNIT to 1. The table size of 89 guarantees at
// least one warning, so the test does not pass merely for want of findings.
TEST_F(PrerunTest, ServerPassSetsTheRunSettingsAndGoesOnAfterWarnings) {
  TPCM& t = tpcm();
  ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, "TEST", 6, 5);
  t.EDUNIT = qio::kServerUnit;
  t.NBUG = 3;
  t.NBUG0 = 1;
  t.IUNIT = 6;
  t.WriteAuxDatFiles() = 1;
  t.EXLOUT = 1;
  t.NUMTAB() = 89;  // a warning only
  // The -1 says that PRERUN returned instead of ending the program.
  EXPECT_EQ(stop_status([&] { PRERUN(warnings, fatals, "Quelmar", hooks); }), -1);
  EXPECT_GE(warnings, 1);
  EXPECT_EQ(fatals, 0);
  EXPECT_EQ(t.NBUG, 0);
  EXPECT_EQ(t.NBUG0, 0);
  EXPECT_EQ(t.IUNIT, 1);
  EXPECT_EQ(t.EXLOUT, 0);  // the support files exclude the summary
  EXPECT_TRUE(qio::is_open(qio::kServerUnit));
  // The pass leaves the transcript open because the run continues, so the test closes it;
  // otherwise the unit would still be open when the next test begins.
  qio::close_all();
}

TEST_F(PrerunTest, ServerPassStopsOnAFatalFindingAndClosesTheTranscript) {
  TPCM& t = tpcm();
  ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, "TEST", 6, 5);
  t.EDUNIT = qio::kServerUnit;
  t.DRAFT() = t.DEPTH;
  // Old counts of 5 must not decide anything. The stop has to come from the draft that equals the
  // depth, which the transcript confirms.
  warnings = 5;
  fatals = 5;
  EXPECT_EQ(stop_status([&] { PRERUN(warnings, fatals, "Quelmar", hooks); }), 1);
  // The file must be closed before the program ends, or the finding that explains the stop might
  // not be in it. The next lines read it back from disk.
  EXPECT_FALSE(qio::is_open(qio::kServerUnit));
  EXPECT_NE(qtest::slurp(qio::kDiagnosticsFile).find(" ++> Fatal Warning: A vessel draft exceeds water depth."),
            std::string::npos);
}

// The interactive counterpart: the same fatal draft does not end the program, as the user can
// return to the pages. IUNIT, NBUG0 and EXLOUT keep their values, unlike in a server pass.
TEST_F(PrerunTest, InteractivePassCountsAfreshAndKeepsTheRunSettings) {
  TPCM& t = tpcm();
  t.EDUNIT = 6;
  t.IUNIT = 6;
  t.NBUG0 = 1;
  t.WriteAuxDatFiles() = 0;
  t.EXLOUT = 1;
  t.DRAFT() = t.DEPTH;
  warnings = 5;
  fatals = 5;
  // Supplies RETURN for the prompts that the pass may show; a spare answer does no harm.
  answers("\n\n\n");
  EXPECT_EQ(stop_status([&] { PRERUN(warnings, fatals, "Quelmar", hooks); }), -1);
  // Starting from 5, a count carried on would be 6 or more. A result from 1 to 4 therefore shows
  // that the pass began again from 0 and found the draft.
  EXPECT_GE(fatals, 1);  // counted from 0: the draft against the depth
  EXPECT_LT(fatals, 5);
  EXPECT_EQ(t.IUNIT, 6);
  EXPECT_EQ(t.NBUG0, 1);
  EXPECT_EQ(t.EXLOUT, 1);
}

// The sheets of page 5 as its heading names them ("Page 5B" for line type
// 2); past type 26, where the heading shows a character past Z, by number.
TEST(FindingItems, SublineSheets) {
  // The letter follows the line type, 1 for A up to 26 for Z, and 26 and 27 are the two sides of
  // the edge. From 27 on the sheet has no letter, so the text gives the number of the line type.
  EXPECT_EQ(finding::subline_sheet(1), "5A");
  EXPECT_EQ(finding::subline_sheet(2), "5B");
  EXPECT_EQ(finding::subline_sheet(26), "5Z");
  EXPECT_EQ(finding::subline_sheet(27), "5 (line type 27)");
}

}  // namespace
