// The kept RAO rebuilds of the RAO refresh on the member hull: a rebuild
// restored from the keep leaves every record exactly as the same rebuild
// computed afresh, a change of any word the rebuild reads is a miss, a change
// of a word it always writes first or never touches is not, and a rebuild
// that asks a question is never kept.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/units.h"
#include "vessel/characterization.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_keep.h"
#include "vessel/rao_pass.h"
#include "vessel/rao_refresh.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace rao_keep_test {

using semitest::Bytes;
using semitest::load;
using semitest::save;

// Every record a rebuild may read or write, byte for byte.
void records(Bytes& b) {
  b.clear();
  save(b, himem());
  save(b, tpcm());
  save(b, wavcom());
  save(b, pascom());
  save(b, simcom());
  save(b, semi_run::context());
  save(b, LOCALCS);
}
void put_records(const Bytes& b) {
  std::size_t at = load(b, 0, himem());
  at = load(b, at, tpcm());
  at = load(b, at, wavcom());
  at = load(b, at, pascom());
  at = load(b, at, simcom());
  at = load(b, at, semi_run::context());
  load(b, at, LOCALCS);
}

// A rebuild from the records BEFORE (put in place) that the keep restores:
// every page of the vessel work array it changes is marked, so the next clear
// of the array finds it.
void expect_a_restore_marks_the_pages_it_changes(const Bytes& before) {
  namespace hd = himem_detail;
  std::fill(std::begin(hd::written_pages), std::end(hd::written_pages), static_cast<unsigned char>(0));
  const int r0 = rao_keep::restored();
  rao_keep::rebuild();
  ASSERT_EQ(rao_keep::restored(), r0 + 1);
  const unsigned char* now = hd::record_bytes();
  int changed = 0;
  for (std::size_t p = 0; p < hd::kPages; ++p) {
    const std::size_t at = p * hd::kPage, n = std::min(hd::kPage, sizeof(HimemRecord) - at);
    if (std::memcmp(now + at, before.data() + at, n) == 0) continue;
    ++changed;
    EXPECT_EQ(hd::written_pages[p], 1) << "page " << p;
  }
  EXPECT_GT(changed, 0);
}

// The member hull's family with another characterization routine.
void damped_characterization() {
  SEMCHR();
  simcom().CQRL *= 1.1f;
}

// A tension-leg platform in a random sea after one vessel pass (grid, wave
// numbers and hull in the records), at a heading of 30 degrees.
class RaoKeep : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    qio::open_unit(12, "LINEANG", qio::Form::Binary, qio::Mode::Write);
    qio::close_unit(12);
    answers("\n\n\n\n\n\n\n\n");  // pauses after a once-per-run warning
    set_case();
  }
  void TearDown() override {
    rao_keep::forget();
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
  static void set_case() {
    semitest::platform_in_a_sea();
    vessel_run::reset();
    hulls::reset_hull_families();
    bind_semi_hull_family();
    rao_keep::forget();
    TPCM& t = tpcm();
    t.SQLFRC = 1;
    t.VFWD() = 0.5f;  // a forward speed, so that the course counts
    clear_vessel_work();
    VESL1();
    VESL2();
    wavcom().IRAO = 1;
    himem().RAOANG[0] = 30.0f;
    pascom().DELTA_DRAFT = 0.25f;
  }
  // The records after a rebuild from BEFORE, through the keep as it stands
  // (KEEP) or afresh, and whether it was restored.
  static bool after(const Bytes& before, bool keep, Bytes& out) {
    if (!keep) rao_keep::forget();
    put_records(before);
    const int r0 = rao_keep::restored();
    rao_keep::rebuild();
    records(out);
    return rao_keep::restored() != r0;
  }
};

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

// The words the member hull lists among those its rebuild reads outlive a
// run's restart (the analysis started again over grown line tables makes a
// new run context): a keep that holds their addresses reads no freed record.
TEST_F(RaoKeep, TheWordsTheMemberHullListsOutliveARestart) {
  hulls::HullState before[hulls::kMaxHullStates], after[hulls::kMaxHullStates];
  const int n = hulls::hull_calls()->state(before);
  vessel_run::reset();
  ASSERT_EQ(hulls::hull_calls()->state(after), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(after[i].at, before[i].at) << i;
    EXPECT_EQ(after[i].bytes, before[i].bytes) << i;
  }
}

// Every input of the key, one row each: the change first moves what a fresh
// rebuild leaves (its records are not those of the unchanged rebuild with the
// change on top); a rebuild through the keep, which holds the unchanged
// rebuild, then restores nothing and leaves exactly what the fresh one does.
TEST_F(RaoKeep, EveryInputOfTheKeyIsWalked) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"heading", [] { himem().RAOANG[0] += 10.0f; }},
      {"RAO list position", [] { wavcom().IRAO = 2; himem().RAOANG[1] = 50.0f; }},
      {"course", [] { tpcm().VGLDIR() += 20.0f; }},
      {"forward speed", [] { tpcm().VFWD() += 1.0f; }},
      {"draft change", [] { pascom().DELTA_DRAFT += 0.5f; }},
      {"tendon heave restoring", [] { pascom().HTENDN *= 1.5f; }},
      {"tendon pitch restoring", [] { pascom().PTENDN *= 1.5f; }},
      {"platform weight", [] { pascom().TLPWGHT *= 0.9f; }},
      {"water depth", [] { tpcm().DEPTH += 50.0f; }},
      {"water density", [] { tpcm().DWATR += 10.0f; }},
      {"slope height", [] { tpcm().SLPHT += 1.0f; }},
      {"period count", [] { tpcm().NWP -= 1; }},
      {"a column's diameter", [] { tpcm().DIAMS[0][0] += 1.0f; }},
      {"a member's drag coefficient", [] { tpcm().CYLCD[0][0] += 0.2f; }},
      {"member count", [] { tpcm().NCYL -= 1; }},
      {"square-law treatment", [] { tpcm().SQLFRC = 2; }},
      {"gravity", [] { wavcom().G += 0.1f; }},
      {"grid frequency", [] { HimemRecord& h = himem(); h.rl(kLcnW + 3) *= 1.01f; }},
      {"grid wave number", [] { HimemRecord& h = himem(); h.rl(kLcnWk + 3) *= 1.01f; }},
      {"member record: a waterplane gyradius", [] { simcom().MRWPG2[0] += 5.0f; }},
      {"hull flags", [] { semi_run::context().chr_discrepancy ^= true; }},
      {"hull family's calls",
       [] {
         hulls::HullCalls c = *hulls::hull_calls();
         c.characterize = &damped_characterization;
         hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
       }},
  };
  Bytes before, base, unmoved, changed, fresh, kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    after(before, false, base);
    put_records(base);
    row.change();
    records(unmoved);
    put_records(before);
    row.change();
    records(changed);
    after(changed, false, fresh);
    EXPECT_FALSE(fresh == unmoved) << "the row moves nothing";
    hulls::reset_hull_families();
    bind_semi_hull_family();
    after(before, false, base);  // the keep holds the unchanged rebuild
    put_records(changed);
    row.change();  // the family again
    put_records(changed);
    EXPECT_FALSE(after(changed, true, kept));
    EXPECT_TRUE(kept == fresh);
  }
}

// The words the family says a rebuild always writes before it reads them, or
// never touches, are not in the key: a change of one alone still restores,
// and the restored records are those of a fresh rebuild.
TEST_F(RaoKeep, WrittenAndUntouchedWordsAreNotInTheKey) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"effective draft", [] { himem().EDRAFT += 1.0f; }},
      {"virtual heave mass", [] { himem().HVMAS *= 2.0f; }},
      {"force scale", [] { himem().SCALE[3] += 1.0f; }},
      {"frequency index", [] { himem().IW = 7; }},
      {"a response", [] { himem().response(2)[3] += 1.0f; }},
      {"hydrostatic estimate", [] { tpcm().VOLEST() += 100.0f; }},
      {"hull coefficient", [] { pascom().CMSRG += 1.0f; }},
      {"member wetted length", [] { simcom().CYLLEN[0] += 1.0f; }},
      {"damping ratio", [] { simcom().GAMHV += 1.0f; }},
      {"square-law coefficient", [] { simcom().CQRL += 1.0f; }},
      {"weight of water", [] { wavcom().RANCOF += 1.0f; }},
      {"dispersion context", [] { LOCALCS.OMEGA2 += 1.0f; }},
      {"relative RAO table", [] { pascom().RLRAO2[0][0] += 1.0f; }},
      {"wave-frequency statistics", [] { pascom().WHVRMS += 1.0f; }},
      {"net tendon force", [] { pascom().NET_TNDN_FRC += 1.0f; }},
      {"sea-heading table", [] { himem().intgfl(1, 1) += 1; }},
      {"response spectrum scratch", [] { himem().PSD[0] += 1.0f; }},
      {"vessel rotation", [] { himem().ROTVES[0][0] += 1.0f; }},
      {"spectra flag", [] { wavcom().LWVCMP ^= 1; }},
      {"motion-report point", [] { tpcm().RACC()[0][0] += 1.0f; }},
      {"wind spectral density", [] { tpcm().WNDDNY += 1.0f; }},
  };
  Bytes before, base, changed, fresh, kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    put_records(before);
    row.change();
    records(changed);
    after(changed, false, fresh);
    after(before, false, base);  // the keep holds the unchanged rebuild
    EXPECT_TRUE(after(changed, true, kept));
    EXPECT_TRUE(kept == fresh);
  }
}

// Every span the family leaves out of the key, whatever it is named: each
// word of it turned by a few units in the last place (or by a few, for a
// count) alone still restores, and the restored records are those of a fresh
// rebuild.  A span declared written or untouched that the rebuild does read
// gives another fresh rebuild and fails here.
TEST_F(RaoKeep, EverySpanLeftOutOfTheKeyIsTrulyWrittenFirstOrUntouched) {
  set_case();
  hulls::RebuildSpans spans;
  hulls::hull_calls()->rebuild_spans(spans);
  ASSERT_FALSE(spans.overflow);
  struct Hole {
    void* at;
    std::size_t bytes;
    bool written;
  };
  std::vector<Hole> holes;
  for (int i = 0; i < spans.nwritten; ++i) holes.push_back({spans.written[i].at, spans.written[i].bytes, true});
  for (int i = 0; i < spans.nuntouched; ++i) holes.push_back({spans.untouched[i].at, spans.untouched[i].bytes, false});
  Bytes before, changed, fresh, kept;
  for (std::size_t n = 0; n < holes.size(); ++n) {
    const Hole& hole = holes[n];
    SCOPED_TRACE(testing::Message() << (hole.written ? "written span " : "untouched span ") << n << ", "
                                    << hole.bytes << " bytes");
    set_case();
    records(before);
    auto* w = static_cast<unsigned char*>(hole.at);
    for (std::size_t b = 0; b + 4 <= hole.bytes; b += 4) w[b] ^= 0x06;  // the low byte of each word
    for (std::size_t b = hole.bytes & ~std::size_t{3}; b < hole.bytes; ++b) w[b] ^= 0x01;  // bytes (flags)
    records(changed);
    after(changed, false, fresh);
    after(before, false, kept);  // the keep holds the unchanged rebuild
    EXPECT_TRUE(after(changed, true, kept));
    EXPECT_TRUE(kept == fresh);
  }
}

// A key that differs from the kept one in a single byte past the start of
// one of its spans (the low byte of a word the rebuild reads: the drag
// coefficient some twelve kilobytes into its span, the wave number over a
// kilobyte into its own, the gyradius a few words in), the quick words
// (heading, draft change, course, period count) unchanged, is a miss: the
// rebuild is computed afresh, never restored, and leaves what a fresh
// rebuild of the changed records does.
TEST_F(RaoKeep, OneByteDeepInASpanOfTheKeyIsAMiss) {
  struct Row {
    const char* what;
    unsigned char* (*at)();
  };
  const Row rows[] = {
      {"the last period's wave number",
       [] { return reinterpret_cast<unsigned char*>(&himem().rl(kLcnWk + tpcm().NWP - 1)); }},
      {"the last member's drag coefficient",
       [] { return reinterpret_cast<unsigned char*>(&tpcm().CYLCD[tpcm().NCYL - 1][0]); }},
      {"the last member's waterplane gyradius",
       [] { return reinterpret_cast<unsigned char*>(&simcom().MRWPG2[tpcm().NCYL - 1]); }},
  };
  Bytes before, changed, fresh, out;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    row.at()[0] ^= 0x01;
    records(changed);
    after(changed, false, fresh);
    after(before, false, out);  // the keep holds the unchanged rebuild
    const int r0 = rao_keep::restored();
    EXPECT_FALSE(after(changed, true, out));
    EXPECT_EQ(rao_keep::restored(), r0);
    EXPECT_TRUE(out == fresh);
    EXPECT_TRUE(after(before, true, out));  // the unchanged key still restores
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
  // The records of the sixth heading with the word just before its heading
  // changed, with the word just after it and the last byte of the key (the
  // family's flags) changed, and with only the word after it changed, and
  // their fresh rebuilds.
  Bytes beside[3], beside_fresh[3];
  for (int k = 0; k < 3; ++k) {
    put_records(states[5]);
    auto* heading = reinterpret_cast<unsigned char*>(himem().RAOANG);
    heading[k == 0 ? -1 : 4] ^= 0x40;
    if (k == 1) reinterpret_cast<unsigned char*>(&semi_run::context())[sizeof(semi_run::Context) - 1] ^= 0x01;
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
    // A changed word beside the heading of a kept heading (in a chunk that
    // differs from the sweep's first key, the quick words unchanged), with or
    // without a changed last byte of the key (kept just before): a miss each
    // time, and the fresh rebuild of the changed records.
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

}  // namespace rao_keep_test
