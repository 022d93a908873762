// The RAO refresh: when it recomputes through the hull family and when it
// restores its saved RAOs, the headings it hands on, and the user table name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_refresh.h"
#include "vessel/relrao.h"

namespace {

// Shared record filled by the fake hull callbacks and read by the tests. It is one object for the
// whole file, so SetUp assigns a fresh Seen before each test; counts would otherwise carry over.
// Headings and courses are captured inside the RAO call because the course differs during that
// call from its value afterwards.
struct Seen {
  int characterize = 0, forces = 0, raos = 0;
  std::vector<int> passes;
  std::vector<float> headings;  // RAOANG(1) at each RAO call
  std::vector<float> courses;   // VGLDIR during each RAO call
} seen;

void f_chr() { ++seen.characterize; }
// The pass number arrives by reference and is left unchanged here; one recompute for a single
// system records 0 and then 5.
void f_frc(int& pass) {
  ++seen.forces;
  seen.passes.push_back(pass);
}
// RAOs that depend on the heading, so a restore can be told from a recompute.
void f_rao() {
  ++seen.raos;
  seen.headings.push_back(himem().RAOANG[0]);
  seen.courses.push_back(tpcm().VGLDIR());
  // At heading 60, d = 1 gives a real part of 0.1 + 0.06 = 0.16, while the imaginary part grows by
  // 0.01 per frequency. The real part is nonzero at the headings used here, so a zero found later
  // was not written by this fake.
  for (int i = 0; i < tpcm().NWP; ++i)
    for (int d = 1; d <= 6; ++d)
      himem().response(d)[i] = {0.1f * static_cast<float>(d) + himem().RAOANG[0] * 1e-3f, 0.01f * static_cast<float>(i)};
}
void f_none() {}

class RaoRefreshTest : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    reset_motion_stats();
    // The saved RAOs and the first-call flag outlive a test; without this reset a first refresh
    // could restore the previous test's values.
    rao_refresh::reset_saved_state();
    hulls::reset_hull_families();
    vtest::set_grid(5, 6.0f, 2.0f);
    seen = Seen{};
    hulls::HullCalls c;
    c.name = "fake";
    c.characterize = &f_chr;
    c.forces = &f_frc;
    c.raos = &f_rao;
    c.summary = &f_none;
    c.motion_page = &f_none;
    // Binding has to follow reset_hull_families, which would otherwise drop the fake again.
    hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
    TPCM& t = tpcm();
    t.SEMI_LIKE() = 1;
    t.VESTYP() = 5;
    t.DRAFT() = 10.0f;
    t.LWL() = 100.0f;
    t.BWL() = 20.0f;
    t.DEPTH = 1000.0f;
    t.SIMTYP = 14;
    t.EDUNIT = 6;
    t.LRANDM = 1;
    // Three distinct headings let a test tell from the recorded order which wave system made each
    // call. Only the sea is switched on here; tests turn on the swells themselves.
    t.SEAHDG[0] = 60.0f;
    t.SWLHDG = 10.0f;
    t.SWLHDG2 = 200.0f;
    t.VGLDIR() = 45.0f;
  }
  void TearDown() override {
    // Unbinds the fake callbacks so that later tests do not call into this file.
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
  // Calls RELRAOUP with itypflg 1 by default, where the relative heading is an output: it starts
  // at 0 and the computed value is kept in last_reldeg. tnkang is in radians.
  void refresh(float tnkang, bool force, int itypflg = 1) {
    float reldeg = 0.0f;
    RELRAOUP(reldeg, tnkang, itypflg, false, force);
    last_reldeg = reldeg;
  }
  float last_reldeg = 0.0f;
};

TEST_F(RaoRefreshTest, OnlyTheSeaUnforcedIsRecomputedTwiceThenRestored) {
  refresh(0.0f, false);
  EXPECT_EQ(seen.raos, 1);
  EXPECT_TRUE(rao_refresh::saved_state().FRSTIM);  // countdown 3 -> 1 only after this call
  refresh(0.0f, false);
  EXPECT_EQ(seen.raos, 2);
  EXPECT_FALSE(rao_refresh::saved_state().FRSTIM);
  refresh(0.0f, false);
  EXPECT_EQ(seen.raos, 2);
  EXPECT_EQ(seen.passes, (std::vector<int>{0, 5, 0, 5}));
}

// With three active systems a single forced call already clears the first-call flag, unlike the
// sea alone. A tnkang of 0 leaves each heading as it was set.
TEST_F(RaoRefreshTest, ForcedCallWithThreeSystemsRunsEachAtItsOwnHeading) {
  TPCM& t = tpcm();
  t.LSWELL = 1;
  t.LSWEL2 = 1;
  refresh(0.0f, true);
  EXPECT_EQ(seen.characterize, 3);
  EXPECT_EQ(seen.raos, 3);
  EXPECT_EQ(seen.headings, (std::vector<float>{60.0f, 10.0f, 200.0f}));
  EXPECT_FALSE(rao_refresh::saved_state().FRSTIM);
  EXPECT_EQ(wavcom().IRAO, 1);
}

TEST_F(RaoRefreshTest, SmallHeadingAndDraftChangesRestoreBitForBit) {
  refresh(0.0f, true);
  EXPECT_TRUE(rao_refresh::saved_state().FRSTIM);  // the sea alone clears it only at the countdown's end
  refresh(0.0f, false);
  // While the flag is set an unforced call recomputes whatever the change, so the restore cases
  // below would be meaningless.
  ASSERT_FALSE(rao_refresh::saved_state().FRSTIM);
  std::complex<float> kept[6][5];
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 5; ++i) kept[d - 1][i] = himem().response(d)[i];
  struct Case {
    float tnkang, draft;
    bool recomputes;
  };
  // Both limits are inclusive: a change equal to the limit restores, and one just above it
  // recomputes.
  const Case cases[] = {
      {0.02f, 0.0f, false},     // exactly 0.02 rad
      {0.0f, 0.2f, false},      // exactly 0.2
      {0.021f, 0.0f, true},
      {0.0f, 0.21f, true},
  };
  for (const Case& c : cases) {
    refresh(0.0f, true);  // the saved state at heading 0, draft change 0
    pascom().DELTA_DRAFT = 0.0f;
    refresh(0.0f, true);
    const int before = seen.raos;
    // Overwrites the live RAOs with a value the fake never produces, so a match with kept can only
    // come from a real restore.
    for (int d = 1; d <= 6; ++d)
      for (int i = 0; i < 5; ++i) himem().response(d)[i] = {99.0f, 99.0f};
    pascom().DELTA_DRAFT = c.draft;
    refresh(c.tnkang, false);
    EXPECT_EQ(seen.raos - before, c.recomputes ? 1 : 0) << c.tnkang << " " << c.draft;
    if (!c.recomputes) {
      for (int d = 1; d <= 6; ++d)
        for (int i = 0; i < 5; ++i)
          EXPECT_EQ(std::memcmp(&himem().response(d)[i], &kept[d - 1][i], sizeof kept[0][0]), 0);
    }
    pascom().DELTA_DRAFT = 0.0f;
  }
}

TEST_F(RaoRefreshTest, HeadingChangeIsMeasuredTheShortWayRound) {
  // A plain difference between 6.28 and 0 would far exceed the 0.02 rad limit and force a
  // recompute; only the wrapped difference stays below it.
  refresh(6.28f, true);
  refresh(6.28f, false);  // clears the first-call flag
  refresh(6.28f, true);
  const int before = seen.raos;
  refresh(0.0f, false);  // 2 pi - 6.28 = 0.003 rad
  EXPECT_EQ(seen.raos, before);
}

TEST_F(RaoRefreshTest, RelativeHeadingUnreducedCourseRelativeDuringTheCallOnly) {
  // The divisor converts 90 degrees to radians. Sea heading 60 - 90 gives -30, returned unreduced,
  // while the hull family receives the same angle as 330.
  refresh(90.0f / 57.295776f, true);
  EXPECT_NEAR(last_reldeg, -30.0f, 1e-4f);
  EXPECT_NEAR(himem().RAOANG[0], 330.0f, 1e-3f);
  ASSERT_EQ(seen.courses.size(), 1u);
  EXPECT_NEAR(seen.courses[0], 315.0f, 1e-3f);  // 45 - 90 reduced
  EXPECT_EQ(tpcm().VGLDIR(), 45.0f);
}

TEST_F(RaoRefreshTest, QuenchZeroesHeaveRollPitchOfComputedRaosAndTheSavedCopy) {
  pascom().QUASQUENCH = 1;
  refresh(0.0f, true);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(himem().HVRAO()[i], std::complex<float>(0, 0));
    EXPECT_EQ(himem().RLRAO()[i], std::complex<float>(0, 0));
    EXPECT_EQ(himem().PTRAO()[i], std::complex<float>(0, 0));
    // Surge stays nonzero, which shows that the quench is selective and that the fake really ran.
    EXPECT_NE(himem().SGRAO()[i], std::complex<float>(0, 0));
    EXPECT_EQ(rao_refresh::saved_state().SAVED_RAOS[0][2][i], std::complex<float>(0, 0));
  }
}

TEST_F(RaoRefreshTest, NoActiveSystemCopiesSwellColumnsIntoSea) {
  tpcm().LRANDM = 0;
  for (int i = 0; i < 5; ++i) pascom().RLRAO2[1][i] = 3.0f;
  float reldeg = 12.0f;
  // With itypflg 0 the relative heading is an input, so 12 must come back untouched even though no
  // system is active.
  RELRAOUP(reldeg, 0.0f, 0, false, false);
  EXPECT_EQ(reldeg, 12.0f);
  EXPECT_EQ(seen.characterize, 0);
  EXPECT_EQ(rao_refresh::saved_state().N_WAVE_SYSTEMS, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pascom().RLRAO2[0][i], 3.0f);
}

TEST_F(RaoRefreshTest, StatisticsRefreshStartsFromClearedRmsValues) {
  // A value left by an earlier pass must not be combined into the refresh.
  const auto old = vessel_relrao::bind_spectrum_statistics(
      [](std::span<const float>, std::span<const float>, float& r, float& d, float& b, float& t) {
        r = 3.0f;
        d = 4.0f;
        b = 0.1f;
        t = 9.0f;
      });
  // Large leftovers make any combining visible: 100 merged with the stub's 3 could not give
  // exactly 3.
  pascom().WRLRMS = 100.0f;
  pascom().BOW_Z_VAR = 50.0f;
  float reldeg = 0.0f;
  RELRAOUP(reldeg, 0.0f, 1, true, true);
  // Puts the previous statistics function back before the checks, because the binding is not reset
  // by the fixture.
  vessel_relrao::bind_spectrum_statistics(old);
  EXPECT_EQ(pascom().WRLRMS, 3.0f);
  EXPECT_EQ(pascom().WRLRMSDOT, 4.0f);
  EXPECT_EQ(pascom().ROLTPEAK, 9.0f);
  EXPECT_LT(pascom().BOW_Z_VAR, 50.0f);
}

TEST(Usrdatsel, NameByCaseTypeAndBody) {
  struct Case {
    int creatr, ispm;
    const char* name;
  };
  // The body number picks the name for types 13 and 10; for type 14, bodies 2 and 6 share one
  // name.
  const Case cases[] = {{13, 2, "UBUOYRAO.txt"}, {13, 3, "UTANKRAO.txt"}, {10, 2, "UTUGSRAO.txt"},
                        {10, 3, "UBARGRAO.txt"}, {14, 2, "USERRAOS.txt"}, {14, 6, "USERRAOS.txt"}};
  for (const Case& c : cases) {
    std::string name;
    USRDATSEL(c.creatr, c.ispm, name);
    EXPECT_EQ(name, c.name) << c.creatr << " " << c.ispm;
  }
}

}  // namespace

namespace {

TEST_F(RaoRefreshTest, GivenRelativeHeadingServesEverySystemAndTheSeaColumnsAreCopied) {
  float reldeg = -20.0f;
  // The given -20 is used in place of a heading derived from the sea's 60 and tnkang, and reaches
  // the hull family reduced to 340. With only the sea active the copy runs from sea to swell, the
  // reverse of the case with no active system.
  RELRAOUP(reldeg, 1.0f, 0, false, true);
  EXPECT_EQ(reldeg, -20.0f);
  EXPECT_NEAR(himem().RAOANG[0], 340.0f, 1e-4f);
  ASSERT_EQ(seen.headings.size(), 1u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pascom().RLRAO2[1][i], pascom().RLRAO2[0][i]);
    EXPECT_EQ(pascom().RLRAOH2[1][i], pascom().RLRAOH2[0][i]);
    EXPECT_GT(pascom().RLRAOH2[0][i], 0.0f);
    EXPECT_EQ(pascom().HRAO[1][i], 0.0f);  // not copied
  }
}

}  // namespace
