// The kept vessel pass of the line-damping map on the member hull: a pass
// restored from the keep leaves every record and file exactly as the same
// pass computed afresh, a change of any record the pass reads is a miss, and
// a pass that writes to a unit is never kept.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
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
#include "vessel/pass_keep.h"
#include "vessel/rao_pass.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/waves.h"

namespace {

using semitest::Bytes;
using semitest::load;
using semitest::save;

// Every record the vessel pass reads or writes, byte for byte, into B (its
// room is used again: the work array alone is some megabytes).
void records(Bytes& b) {
  b.clear();
  b.reserve(sizeof(HimemRecord) + sizeof(TPCM) + sizeof(WavcomRecord) + sizeof(PascomRecord) + sizeof(SimcomRecord) +
            sizeof(semi_run::Context) + sizeof LOCALCS + sizeof LOCALWAVE + sizeof LOCALJ +
            sizeof vessel_run::context().vesl1_first);
  save(b, himem());
  save(b, tpcm());
  save(b, wavcom());
  save(b, pascom());
  save(b, simcom());
  save(b, semi_run::context());
  save(b, LOCALCS);
  save(b, LOCALWAVE);
  save(b, LOCALJ);
  save(b, vessel_run::context().vesl1_first);
}
void put_records(const Bytes& b) {
  // The work array is put back through its marking byte writer.
  write_vessel_work_bytes(0, b.data(), sizeof(HimemRecord));
  std::size_t at = sizeof(HimemRecord);
  at = load(b, at, tpcm());
  at = load(b, at, wavcom());
  at = load(b, at, pascom());
  at = load(b, at, simcom());
  at = load(b, at, semi_run::context());
  at = load(b, at, LOCALCS);
  at = load(b, at, LOCALWAVE);
  at = load(b, at, LOCALJ);
  load(b, at, vessel_run::context().vesl1_first);
}

// A tension-leg platform in a random sea, run as the map runs it: no
// report, no screen text, the motion file written.
class KeptPass : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    set_case();
    qio::open_unit(12, "LINEANG", qio::Form::Binary, qio::Mode::Write);
    qio::close_unit(12);
    answers("\n\n\n\n\n\n");  // pauses after a once-per-run warning
  }
  static void set_case() {
    semitest::platform_in_a_sea();
    vessel_run::reset();
    hulls::reset_hull_families();
    bind_semi_hull_family();
    vessel_keep::forget();
  }
  void TearDown() override {
    vessel_keep::forget();
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }

  // One pass on a cleared work array, with the keep open or not.
  static void pass(bool kept) {
    clear_vessel_work();
    if (kept) {
      const vessel_keep::PassScope scope;
      VESL1();
      VESL2();
    } else {
      VESL1();
      VESL2();
    }
  }

  // Into O: the records and the motion file after a pass from the records
  // BEFORE, kept or computed afresh, and how many parts it restored.
  struct Outcome {
    Bytes records, file;
    int restored = 0;
  };
  static void after(const Bytes& before, bool kept, Outcome& o) {
    put_records(before);
    const int r0 = vessel_keep::restored_characterizations() + vessel_keep::restored_heading_steps();
    pass(kept);
    records(o.records);
    const std::string f = qtest::slurp("FAIRMOT");
    o.file.assign(f.begin(), f.end());
    o.restored = vessel_keep::restored_characterizations() + vessel_keep::restored_heading_steps() - r0;
  }
};

TEST_F(KeptPass, RestoredPassEqualsTheFreshOne) {
  // A few passes in a row reach the state that repeats from point to point.
  for (int i = 0; i < 3; ++i) pass(true);
  Bytes before;
  records(before);
  Outcome fresh, kept;
  after(before, false, fresh);
  after(before, true, kept);
  EXPECT_EQ(kept.restored, 2);  // the characterization and the heading step
  EXPECT_TRUE(kept.records == fresh.records);
  EXPECT_TRUE(kept.file == fresh.file);
  EXPECT_FALSE(fresh.file.empty());
  // The pass did make motion statistics.
  const HimemRecord& h = himem();
  EXPECT_GT(h.rl(h.LCNMOT), 0.0f);
  EXPECT_EQ(screen(), "");
  // The restored writes were marked: the next clear, which rewrites marked
  // pages only, leaves no word set.
  clear_vessel_work();
  EXPECT_TRUE(himem_detail::all_zero());
}

TEST_F(KeptPass, PassThatWritesIsNotKept) {
  tpcm().hideTorvandReports = 0;
  for (int i = 0; i < 3; ++i) pass(true);
  EXPECT_EQ(vessel_keep::restored_characterizations(), 0);
  EXPECT_EQ(vessel_keep::restored_heading_steps(), 0);
  // Every pass printed its banner.
  const std::string s = screen();
  int banners = 0;
  for (std::size_t at = s.find(" --> Computing vessel resonance"); at != std::string::npos;
       at = s.find(" --> Computing vessel resonance", at + 1))
    ++banners;
  EXPECT_EQ(banners, 3);
}

TEST_F(KeptPass, OffOutsideTheScope) {
  for (int i = 0; i < 3; ++i) pass(false);
  EXPECT_EQ(vessel_keep::restored_characterizations(), 0);
  EXPECT_EQ(vessel_keep::restored_heading_steps(), 0);
}

}  // namespace

namespace {

// The member hull's family with another characterization routine: the
// member routine, then the member's roll damping raised by a tenth.
void damped_characterization() {
  SEMCHR();
  simcom().CQRL *= 1.1f;
}

// Every record of the keep's key, and the hull family whose calls it was made
// by, one row each.  The change first moves what a fresh pass leaves: its
// records or its motion file are not those of the unchanged pass with the
// change on top (the pass reads the changed word, or writes over it, as the
// characterization does with the member record and the once-per-run flags).
// A kept pass after it then restores nothing and leaves exactly what the
// fresh pass leaves.  (The mooring words of the case record past its
// line-type tables are in the key too, but the member hull's pass neither
// reads nor writes them, so no change of theirs can move it.)
TEST_F(KeptPass, EveryInputOfTheKeyIsWalked) {
  struct Row {
    const char* what;
    int sea;  // the spectrum code of the case
    std::function<void()> change;
  };
  const Row rows[] = {
      {"case record: water depth", 6, [] { tpcm().DEPTH += 1.0f; }},
      {"case record: wave height", 6, [] { tpcm().SWHT[0] += 0.5f; }},
      {"case record: a column's diameter", 6, [] { tpcm().DIAMS[0][0] += 1.0f; }},
      {"wave grid", 6, [] { wavcom().TPK += 1.0f; }},
      {"motion record", 6, [] { pascom().HTENDN *= 1.5f; }},
      {"dispersion context", 6, [] { LOCALCS.OMEGA2 += 1.0f; }},
      {"shallow-water context", 10, [] { LOCALWAVE.WH_TMA += 1.0f; }},
      {"JONSWAP context", 5, [] { LOCALJ.GAM += 1.0f; }},
      {"member record", 6, [] { simcom().CQRL += 1.0f; }},
      {"hull flags", 6, [] { semi_run::context().chr_discrepancy ^= true; }},
      {"natural-period flag", 6, [] { vessel_run::context().vesl1_first ^= true; }},
      {"hull family's calls", 6,
       [] {
         hulls::HullCalls c = *hulls::hull_calls();
         c.characterize = &damped_characterization;
         hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
       }},
  };
  // The snapshots of every row, their room used again from row to row.
  Bytes before, unmoved, changed;
  Outcome base, fresh, kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    vessel_keep::forget();
    set_case();
    TPCM& t = tpcm();
    t.WAVTYP = row.sea;
    t.JONGAM = 3.3f;
    t.JONPL = 0.07f;
    t.JONPG = 0.09f;
    for (int i = 0; i < 3; ++i) pass(true);
    records(before);
    after(before, false, base);
    after(before, true, kept);
    EXPECT_EQ(kept.restored, 2);  // the keep serves this case
    put_records(base.records);
    row.change();
    records(unmoved);  // the unchanged pass with the change on top
    put_records(before);
    row.change();
    records(changed);
    after(changed, false, fresh);
    EXPECT_FALSE(fresh.records == unmoved && fresh.file == base.file) << "the row moves nothing";
    after(changed, true, kept);
    EXPECT_EQ(kept.restored, 0);
    EXPECT_TRUE(kept.records == fresh.records);
    EXPECT_TRUE(kept.file == fresh.file);
  }
}

}  // namespace
