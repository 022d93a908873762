// The kept RAO rebuilds of the RAO refresh on the member hull: a rebuild
// restored from the keep leaves every record exactly as the same rebuild
// computed afresh, an open sweep keeps every rebuild it sees, a rebuild that
// asks a question is never kept and one kept without a warning is made afresh
// when the warning is due.  The key's own tests are in rao_keep_key_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "rao_keep_fixture.h"
#include "vessel/rao_refresh.h"

namespace rao_keep_test {

TEST_F(RaoKeep, RestoredRebuildEqualsTheFreshOne) {
  Bytes before, fresh, kept;
  records(before);
  EXPECT_FALSE(after(before, false, fresh));
  EXPECT_EQ(rao_keep::kept(), 1);
  EXPECT_TRUE(after(before, true, kept));
  EXPECT_TRUE(kept == fresh);
  EXPECT_FALSE(fresh == before);  // the rebuild did write
  EXPECT_EQ(screen(), "");
  // The refresh makes its forced rebuilds through the keep: the same forced
  // refresh twice leaves the same records, the second one restored.
  rao_keep::forget();
  put_records(before);
  float rel = 30.0f;
  RELRAOUP(rel, 0.0f, 0, false, true);
  Bytes once, twice;
  records(once);
  put_records(before);
  const int r0 = rao_keep::restored();
  RELRAOUP(rel, 0.0f, 0, false, true);
  records(twice);
  EXPECT_EQ(rao_keep::restored(), r0 + 1);
  EXPECT_TRUE(once == twice);
}

// A restore writes the vessel work array as the rebuild would: every page it
// changes is marked, so the next clear of the array finds it.
TEST_F(RaoKeep, ARestoreMarksTheWorkArrayPagesItChanges) {
  Bytes before, fresh;
  records(before);
  after(before, false, fresh);  // the keep now holds this rebuild
  put_records(before);
  expect_a_restore_marks_the_pages_it_changes(before);
}

// A rebuild made while the equilibrium search tries a state does not judge
// the restoring of the free modes, so one kept there is no rebuild of a
// state found: with no restoring in pitch (the tendons' share made to
// outweigh the hull's), the rebuild of a trial is kept silently, and the
// same records outside a trial are rebuilt afresh, which stops.
TEST_F(RaoKeep, ARebuildKeptInASearchTrialIsNotRestoredOutsideOne) {
  pascom().PTENDN = -1.0e12f;
  Bytes before;
  records(before);
  {
    const vessel_run::SearchTrials trials;
    rao_keep::rebuild();
  }
  EXPECT_EQ(rao_keep::kept(), 1);
  EXPECT_EQ(screen(), "");
  put_records(before);
  const int r0 = rao_keep::restored();
  EXPECT_EQ(stop_status([] { rao_keep::rebuild(); }), qio::kExitError);
  EXPECT_EQ(rao_keep::restored(), r0);
  EXPECT_NE(screen().find("no restoring in pitch"), std::string::npos) << screen();
}

// The words the member hull lists as those its rebuild reads and writes, and
// its records, outlive a run's restart (the analysis started again over grown
// line tables makes a new run context): a keep that holds their addresses
// reads no freed record.
TEST_F(RaoKeep, TheWordsTheMemberHullListsOutliveARestart) {
  hulls::HullState before[hulls::kMaxHullStates], after[hulls::kMaxHullStates];
  const int n = hulls::hull_calls()->state(before);
  const auto spans_before = std::make_unique<hulls::RebuildSpans>();
  const auto spans_after = std::make_unique<hulls::RebuildSpans>();
  hulls::hull_calls()->rebuild_spans(*spans_before);
  vessel_run::reset();
  ASSERT_EQ(hulls::hull_calls()->state(after), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(after[i].at, before[i].at) << i;
    EXPECT_EQ(after[i].bytes, before[i].bytes) << i;
  }
  hulls::hull_calls()->rebuild_spans(*spans_after);
  ASSERT_EQ(spans_after->nread, spans_before->nread);
  ASSERT_EQ(spans_after->nwritten, spans_before->nwritten);
  for (int i = 0; i < spans_before->nread; ++i) {
    EXPECT_EQ(spans_after->read[i].at, spans_before->read[i].at) << "read " << i;
    EXPECT_EQ(spans_after->read[i].bytes, spans_before->read[i].bytes) << "read " << i;
  }
  for (int i = 0; i < spans_before->nwritten; ++i) {
    EXPECT_EQ(spans_after->written[i].at, spans_before->written[i].at) << "written " << i;
    EXPECT_EQ(spans_after->written[i].bytes, spans_before->written[i].bytes) << "written " << i;
  }
}

// An open sweep keeps every rebuild it sees, not only the last few: a sweep
// over more headings than the keep holds, each rebuild starting from the
// records the one before left, comes back to every heading restored, with
// exactly the records of a fresh rebuild; a changed word of the key at a
// kept heading is still a miss, and the sweep forgets all when it closes.
TEST_F(RaoKeep, AnOpenSweepRestoresEveryHeadingOfTheSweep) {
  constexpr int kHeadings = 10;  // more than the keep holds
  Bytes start, states[kHeadings], fresh[kHeadings];
  records(start);
  for (int i = 0; i < kHeadings; ++i) {
    put_records(i == 0 ? start : fresh[i - 1]);
    himem().RAOANG[0] = 36.0f * static_cast<float>(i);
    records(states[i]);
    after(states[i], false, fresh[i]);
  }
  // The records of the sixth heading with a word of the key changed, the
  // quick words (heading, draft change, course, period count) unchanged: the
  // last period's wave number; the last member's drag coefficient and the
  // family's last run flag; that flag alone; and their fresh rebuilds.
  Bytes beside[3], beside_fresh[3];
  for (int k = 0; k < 3; ++k) {
    put_records(states[5]);
    if (k == 0) reinterpret_cast<unsigned char*>(&himem().rl(kLcnWk + tpcm().NWP - 1))[0] ^= 0x01;
    if (k == 1) reinterpret_cast<unsigned char*>(&tpcm().CYLCD[tpcm().NCYL - 1][0])[0] ^= 0x01;
    if (k >= 1) semi_run::context().mem_simpson_cap ^= true;
    records(beside[k]);
    after(beside[k], false, beside_fresh[k]);
  }
  rao_keep::forget();
  Bytes out;
  {
    const rao_keep::SweepScope sweep;
    for (int i = 0; i < kHeadings; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(after(states[i], true, out));
      EXPECT_TRUE(out == fresh[i]);
    }
    EXPECT_EQ(rao_keep::sweep_kept(), kHeadings);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < kHeadings; ++i) {
        SCOPED_TRACE(testing::Message() << "pass " << pass << ", heading " << i);
        EXPECT_TRUE(after(states[i], true, out));
        EXPECT_TRUE(out == fresh[i]);
      }
    // A restore from the sweep marks every page of the vessel work array it
    // changes, so the next clear of the array finds it.
    put_records(states[2]);  // gone from the keep, kept by the sweep
    expect_a_restore_marks_the_pages_it_changes(states[2]);
    // A kept heading with a changed word of the key: a miss each time (the
    // second and third kept just before), and the fresh rebuild of the
    // changed records.
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_FALSE(after(beside[k], true, out));
      EXPECT_TRUE(out == beside_fresh[k]);
    }
    // The first heading with a changed water depth: a miss, and the fresh
    // rebuild of the changed records.
    put_records(states[0]);
    tpcm().DEPTH += 50.0f;
    Bytes changed, changed_fresh;
    records(changed);
    const int r0 = rao_keep::restored();
    rao_keep::rebuild();
    EXPECT_EQ(rao_keep::restored(), r0);
    records(out);
    {
      const rao_keep::SweepScope inner;  // joins the open sweep
    }
    EXPECT_GT(rao_keep::sweep_kept(), 0);
    after(changed, false, changed_fresh);
    EXPECT_TRUE(out == changed_fresh);
  }
  EXPECT_EQ(rao_keep::sweep_kept(), 0);
  // The keep alone holds the last few rebuilds: the first heading is gone.
  rao_keep::forget();
  for (int i = 0; i < kHeadings; ++i) after(states[i], true, out);
  EXPECT_FALSE(after(states[0], true, out));
  EXPECT_TRUE(out == fresh[0]);
}

// A sweep that has filled the memory it may hold keeps what it holds and
// simply stores no more: a heading kept early is still restored exactly, a
// new heading is made afresh and not kept.
TEST_F(RaoKeep, AFullSweepStopsStoringAndKeepsWhatItHolds) {
  Bytes start, first, first_fresh, out;
  records(start);
  const auto at_heading = [&](float heading, Bytes& b) {
    put_records(start);
    himem().RAOANG[0] = heading;
    records(b);
  };
  at_heading(1.0f, first);
  after(first, false, first_fresh);
  rao_keep::forget();
  const rao_keep::SweepScope sweep;
  EXPECT_FALSE(after(first, true, out));
  int n = 1, stalled = 0;
  Bytes b;
  for (int i = 1; i < 2000 && stalled < 3; ++i) {
    at_heading(1.0f + 0.125f * static_cast<float>(i), b);
    EXPECT_FALSE(after(b, true, out));
    const int now = rao_keep::sweep_kept();
    stalled = now == n ? stalled + 1 : 0;
    n = now;
  }
  ASSERT_EQ(stalled, 3) << "the sweep never filled";
  EXPECT_GT(n, 6);
  // The first heading, long gone from the keep.
  EXPECT_TRUE(after(first, true, out));
  EXPECT_TRUE(out == first_fresh);
  EXPECT_EQ(rao_keep::sweep_kept(), n);
}

// A rebuild that gives a warning and asks is made afresh and not kept.
TEST_F(RaoKeep, RebuildThatAsksIsNotKept) {
  semi_run::context().chr_discrepancy = true;
  tpcm().NOWARN = 0;
  tpcm().DISPL() *= 1.5f;
  Bytes before, out;
  records(before);
  const int k0 = rao_keep::kept();
  after(before, true, out);
  EXPECT_EQ(rao_keep::kept(), k0);
  EXPECT_NE(screen().find("Possible discrepancy"), std::string::npos);
  EXPECT_FALSE(after(out, true, out));
}

// A rebuild that would warn of a hydrostatic discrepancy but for the case's
// "no warnings" switch is kept silently; the same records with warnings on
// are rebuilt afresh, and the warning comes.
TEST_F(RaoKeep, ARebuildKeptWithoutItsWarningIsMadeAfreshWhenWarningsAreOn) {
  semi_run::context().chr_discrepancy = true;
  tpcm().NOWARN = 1;
  tpcm().DISPL() *= 1.5f;
  Bytes quiet, out;
  records(quiet);
  after(quiet, false, out);
  EXPECT_EQ(rao_keep::kept(), 1);
  EXPECT_EQ(screen(), "");
  put_records(quiet);
  tpcm().NOWARN = 0;
  Bytes warned;
  records(warned);
  EXPECT_FALSE(after(warned, true, out));
  EXPECT_NE(screen().find("Possible discrepancy"), std::string::npos) << screen();
}

// The keep is off for a debug trace (the hull routines then write their
// steps), and while the work array's layout words do not hold the fixed
// layout (the per-frequency pointers then lead elsewhere than the grid and
// response columns the member hull lists): nothing is kept or restored.
TEST_F(RaoKeep, AKeepTurnedOffRestoresNothing) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"debug switch", [] { tpcm().NBUG0 = 1; }},
      {"a layout word of the work array", [] { himem().LCNPSD += 1; }},
      {"a pointer base of the work array", [] { himem().LCNW2 += 1; }},
  };
  Bytes before, off, out;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    after(before, false, out);
    EXPECT_TRUE(after(before, true, out));
    put_records(before);
    row.change();
    records(off);
    const int k0 = rao_keep::kept();
    EXPECT_FALSE(after(off, true, out));
    EXPECT_FALSE(after(off, true, out));
    EXPECT_EQ(rao_keep::kept(), k0);
  }
}

}  // namespace rao_keep_test
