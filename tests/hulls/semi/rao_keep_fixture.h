// The fixture of the kept RAO rebuild tests: a tension-leg platform in a
// random sea after one vessel pass, at a heading of 30 degrees, and every
// record a rebuild may read or write, saved and put back byte for byte.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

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
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/waves.h"

namespace rao_keep_test {

using semitest::Bytes;

// A record a rebuild may read or write: its name and its bytes.
struct Record {
  const char* name;
  unsigned char* at;
  std::size_t bytes;
};
template <class T>
Record record_of(const char* name, T& r) {
  return {name, reinterpret_cast<unsigned char*>(&r), sizeof(T)};
}
// Every record a rebuild may read or write, in the order of their image.
inline std::array<Record, 7> all_records() {
  return {record_of("HIMEM", himem()),   record_of("TPCM", tpcm()),
          record_of("WAVCOM", wavcom()), record_of("PASCOM", pascom()),
          record_of("SIMCOM", simcom()), record_of("the member hull's run flags", semi_run::context()),
          record_of("LOCALCS", LOCALCS)};
}

// The image of every record, byte for byte.
inline void records(Bytes& b) {
  b.clear();
  for (const Record& r : all_records()) b.insert(b.end(), r.at, r.at + r.bytes);
}
inline void put_records(const Bytes& b) {
  std::size_t at = 0;
  for (const Record& r : all_records()) {
    std::memcpy(r.at, b.data() + at, r.bytes);
    at += r.bytes;
  }
}

// A rebuild from the records BEFORE (put in place) that the keep restores:
// every page of the vessel work array it changes is marked, so the next clear
// of the array finds it.
inline void expect_a_restore_marks_the_pages_it_changes(const Bytes& before) {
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
  // (KEEP) or afresh, and whether it was restored.  Afresh is afresh all
  // through: the member sums the hull keeps are forgotten too, so that a
  // word the summation reads outside both keys still moves a fresh rebuild.
  static bool after(const Bytes& before, bool keep, Bytes& out) {
    if (!keep) {
      rao_keep::forget();
      forget_kept_sums();
    }
    put_records(before);
    const int r0 = rao_keep::restored();
    rao_keep::rebuild();
    records(out);
    return rao_keep::restored() != r0;
  }
};

}  // namespace rao_keep_test
