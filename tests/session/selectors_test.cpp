// Coefficient-source selectors: INITFM and TNKRID.
#include <gtest/gtest.h>

#include <cstdint>

#include "session/case_record.h"

namespace {

// A selector word from its three 4-bit fields (field 1 lowest).
constexpr std::int32_t sel(int f1, int f2, int f3) { return f1 | (f2 << 4) | (f3 << 8); }

// Every field starts at -9, a value no test expects, so an output that TNKRID leaves unwritten
// fails its check instead of passing as 0. ClassificationTable fills this struct by position, so
// reordering the fields would silently change its expected values.
struct Flags {
  std::int32_t wndusr = -9, curusr = -9, wavusr = -9, lctnkr = -9, lwtnkr = -9, lwnbrg = -9, lcrbrg = -9;
};

// The three words go in by reference because TNKRID rewrites them in place when their switch is 1;
// callers check both the returned flags and the changed words.
Flags run_tnkrid(std::int32_t& lw, std::int32_t swnfm, std::int32_t& lc, std::int32_t scrfm, std::int32_t& lv,
                 std::int32_t swvfm) {
  Flags f;
  TNKRID(lw, swnfm, f.wndusr, lc, scrfm, f.curusr, lv, swvfm, f.wavusr, f.lctnkr, f.lwtnkr, f.lwnbrg, f.lcrbrg, 6);
  return f;
}

TEST(Selectors, OneCodeInAllThreeFieldsIs273TimesTheCode) {
  // Code c in all three fields is c + 16c + 256c = 273c, so code 3 gives 819.
  const std::int32_t words[] = {273, 546, 819, 1092};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(sel(c, c, c), words[c - 1]);
    // Equalising a word that holds c only in field 1 gives the same word.
    std::int32_t lw = c, lc = c, lv = c;
    run_tnkrid(lw, 1, lc, 1, lv, 1);
    EXPECT_EQ(lw, words[c - 1]);
    EXPECT_EQ(lc, words[c - 1]);
    EXPECT_EQ(lv, words[c - 1]);
    std::int32_t swnfm = -1, scrfm = -1, swvfm = -1;
    INITFM(words[c - 1], swnfm, words[c - 1], scrfm, words[c - 1], swvfm, 6);
    EXPECT_EQ(swnfm, 1);
    EXPECT_EQ(scrfm, 1);
    EXPECT_EQ(swvfm, 1);
  }
}

TEST(Selectors, InitfmOneModelFlags) {
  struct Row {
    std::int32_t lw, lc, lv;
    int swnfm, scrfm, swvfm;
  };
  // A flag is 1 when the three fields agree. A current field 1 of 15 is compared as 4, so 0x44F
  // (15, 4, 4) counts as one model, while (15, 15, 15) does not because 4 differs from 15.
  const Row rows[] = {
      {273, 273, 546, 1, 1, 1},
      {sel(2, 1, 2), sel(1, 3, 3), sel(1, 2, 2), 0, 0, 0},
      {sel(4, 4, 4), 0x44F, sel(7, 7, 7), 1, 1, 1},   // current field 1 = 15 stands for 4
      {sel(3, 3, 0), sel(15, 15, 15), sel(5, 5, 6), 0, 0, 0},
  };
  for (const Row& r : rows) {
    std::int32_t swnfm = -1, scrfm = -1, swvfm = -1;
    INITFM(r.lw, swnfm, r.lc, scrfm, r.lv, swvfm, 6);
    EXPECT_EQ(swnfm, r.swnfm) << r.lw;
    EXPECT_EQ(scrfm, r.scrfm) << r.lc;
    EXPECT_EQ(swvfm, r.swvfm) << r.lv;
  }
}

TEST(Selectors, WindTableEverywhere) {
  std::int32_t lw = 273, lc = 273, lv = 546;
  Flags f = run_tnkrid(lw, 1, lc, 1, lv, 1);
  EXPECT_EQ(f.wndusr, 1);
  EXPECT_EQ(f.lwnbrg, 0);
  EXPECT_EQ(f.lwtnkr, 0);
  EXPECT_EQ(f.curusr, 1);
  EXPECT_EQ(f.wavusr, 0);
  EXPECT_EQ(lw, 273);
  EXPECT_EQ(lv, 546);
}

TEST(Selectors, NsmbTankerCurrentKeeps15InFieldOne) {
  std::int32_t lw = 0, lc = 0x44F, lv = 0;
  std::int32_t swnfm, scrfm, swvfm;
  // The switches INITFM derives here are passed straight on to TNKRID, so it must run first.
  INITFM(lw, swnfm, lc, scrfm, lv, swvfm, 6);
  EXPECT_EQ(scrfm, 1);
  Flags f = run_tnkrid(lw, swnfm, lc, scrfm, lv, swvfm);
  EXPECT_EQ(lc, 0x44F);
  EXPECT_EQ(f.lctnkr, 2);
  EXPECT_EQ(f.curusr, 0);
}

TEST(Selectors, CurrentAreaFlagComesBeforeEqualising) {
  // The 3s in fields 2 and 3 are overwritten by the 1 from field 1, yet lcrbrg must still be 1, so
  // it has to be taken from the word as it came in.
  std::int32_t lw = 0, lc = sel(1, 3, 3), lv = 0;
  Flags f = run_tnkrid(lw, 0, lc, 1, lv, 0);  // the caller forces one model
  EXPECT_EQ(f.lcrbrg, 1);
  EXPECT_EQ(lc, 273);
  EXPECT_EQ(f.curusr, 1);
}

TEST(Selectors, ClassificationTable) {
  struct Row {
    std::int32_t lw, lc, lv;
    // Order: wndusr, curusr, wavusr, lctnkr, lwtnkr, lwnbrg, lcrbrg.
    Flags want;
  };
  // Fields given as sel(x force, y force, yaw moment); no equalising.
  const Row rows[] = {
      // Table (code 1) takes precedence over a user file (code 2).
      {sel(2, 1, 2), 0, 0, {1, 0, 0, 0, 0, 0, 0}},
      {sel(2, 2, 3), sel(3, 2, 2), sel(2, 1, 2), {2, 2, 1, 0, 0, 1, 1}},
      // Areas: wind codes 3 and 5, current codes 3 and 7.
      {sel(5, 5, 5), sel(7, 7, 7), 0, {0, 0, 0, 0, 0, 1, 1}},
      // Tanker data: OCIMF wind 4; current 6 gives 1, 4 gives 2 (the later test wins).
      {sel(4, 3, 3), sel(6, 6, 6), 0, {0, 0, 0, 1, 1, 1, 0}},
      {0, sel(6, 4, 6), 0, {0, 0, 0, 2, 0, 0, 0}},
      // Codes outside the tables set no flag.
      {sel(9, 9, 9), sel(12, 12, 12), sel(9, 9, 9), {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    std::int32_t lw = r.lw, lc = r.lc, lv = r.lv;
    // With all switches 0 the words must come back unchanged, which the last three checks of the
    // loop confirm.
    Flags f = run_tnkrid(lw, 0, lc, 0, lv, 0);
    EXPECT_EQ(f.wndusr, r.want.wndusr) << r.lw;
    EXPECT_EQ(f.curusr, r.want.curusr) << r.lc;
    EXPECT_EQ(f.wavusr, r.want.wavusr) << r.lv;
    EXPECT_EQ(f.lctnkr, r.want.lctnkr) << r.lc;
    EXPECT_EQ(f.lwtnkr, r.want.lwtnkr) << r.lw;
    EXPECT_EQ(f.lwnbrg, r.want.lwnbrg) << r.lw;
    EXPECT_EQ(f.lcrbrg, r.want.lcrbrg) << r.lc;
    EXPECT_EQ(lw, r.lw);
    EXPECT_EQ(lc, r.lc);
    EXPECT_EQ(lv, r.lv);
  }
}

TEST(Selectors, EqualisingCopiesFieldOneOnly) {
  // Current field 1 of 15 is copied as 4 but stays 15 itself, so (15, 2, 6) becomes (15, 4, 4).
  // The 2 in field 2 would have meant a user file; curusr is 0 because that flag is taken after
  // equalising, unlike lcrbrg.
  std::int32_t lw = sel(3, 1, 2), lc = sel(15, 2, 6), lv = sel(6, 7, 7);
  Flags f = run_tnkrid(lw, 1, lc, 1, lv, 1);
  EXPECT_EQ(lw, 819);
  EXPECT_EQ(lc, sel(15, 4, 4));
  EXPECT_EQ(lv, sel(6, 6, 6));
  EXPECT_EQ(f.lwnbrg, 1);
  EXPECT_EQ(f.lctnkr, 2);
  EXPECT_EQ(f.curusr, 0);
}

TEST(Selectors, WorksOnTheRecordMembersOfEitherBody) {
  // The record is shared state, so it is reset before use and again at the end. EXPECT checks do
  // not stop the test on failure, so the last reset is still reached.
  reset_case_record();
  TPCM& t = tpcm();
  t.BLWBRG() = sel(4, 0, 0);
  t.BLCBRG() = 546;
  t.BWVCOF() = sel(2, 2, 2);
  std::int32_t swnfm = 1, scrfm = 1, swvfm = 1;
  Flags f;
  // The accessors yield references into the record, so equalising 4 to 1092 must show up directly
  // in body2.
  TNKRID(t.BLWBRG(), swnfm, f.wndusr, t.BLCBRG(), scrfm, f.curusr, t.BWVCOF(), swvfm, f.wavusr, f.lctnkr, f.lwtnkr,
         f.lwnbrg, f.lcrbrg, 6);
  EXPECT_EQ(t.body2.LWBARG, 1092);
  EXPECT_EQ(f.lwtnkr, 1);
  EXPECT_EQ(f.curusr, 2);
  EXPECT_EQ(t.LWBARG(), 0);  // the first body is not touched
  reset_case_record();
}

}  // namespace
