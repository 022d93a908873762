// The relative-motion tables and the RAO refresh that every equilibrium force
// evaluation runs, and a whole regular-wave RAO pass with its motion file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "vessel/characterization.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_file.h"
#include "vessel/motion_stats.h"
#include "vessel/rao_pass.h"
#include "vessel/rao_refresh.h"
#include "vessel/relrao.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

namespace {

// 99 periods from 3 s, deep-water wave numbers, RAOs that vary with period.
void grid99() {
  // The accessors hand out shared records, so what an earlier benchmark left is cleared before the
  // fill; a reset placed any later would wipe the values set below.
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
  reset_motion_stats();
  reset_semi_members();
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  // The layout comes before the loop, whose rl() writes go through the offsets LCNW, LCNW2 and
  // LCNWK.
  set_work_layout(h);
  t.NWP = 99;
  t.EDUNIT = 6;
  t.DEPTH = 300.0f;
  t.DRAFT() = 20.0f;
  t.LWL() = t.BWL() = 48.0f;
  t.VKG() = 12.0f;
  t.SIMTYP = 14;
  wc.G = 9.8f;
  for (int i = 0; i < 99; ++i) {
    t.T[i] = 3.0f + 0.2f * static_cast<float>(i);
    const float w = 6.2831855f / t.T[i];
    wc.W[i] = w;
    wc.W2[i] = w * w;
    // Deep-water dispersion, k = w*w/g. At the longest period, 22.6 s, w is 0.278 and k about
    // 0.0079, so k times the depth of 300 is 2.4 and the tanh factor left out is about 0.98.
    wc.WVK[i] = w * w / 9.8f;
    h.rl(h.LCNW + i) = w;
    h.rl(h.LCNW2 + i) = w * w;
    h.rl(h.LCNWK + i) = w * w / 9.8f;
    for (int d = 1; d <= 6; ++d) h.response(d)[i] = {0.1f * d / (1.0f + w), 0.05f * w};
  }
  // IRAO counts from 1, so this selects RAOANG[0], the 30 degree heading.
  wc.IRAO = 1;
  h.RAOANG[0] = 30.0f;
  h.VTCRP = h.VTCRR = 12.0f;
}

// Column form: eight members crossing the waterline.
void BM_RELRAO_ColumnForm8Members99(benchmark::State& state) {
  // Must run before the hull fields are set, because it resets the records they live in.
  grid99();
  TPCM& t = tpcm();
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.LWVCOF() = 7;
  t.NCYL = 8;
  SimcomRecord& s = simcom();
  // Steps of 0.785 rad put the members about 45 degrees apart on a circle of radius 30; member
  // index 2 lies near (0, 30).
  for (int c = 0; c < 8; ++c) {
    t.RCYLB[c][0] = 30.0f * std::cos(0.785f * c);
    t.RCYLB[c][1] = 30.0f * std::sin(0.785f * c);
    t.XAREA[c] = 100.0f;
    s.LPIERCE[c] = 1;
    s.CYLLEN[c] = 20.0f;
    s.DIRVEC[c][2] = 1.0f;
  }
  for (auto _ : state) {
    RELRAO(0.3f, false, 1);
    benchmark::DoNotOptimize(pascom().RLRAO2[0][50]);
  }
}
BENCHMARK(BM_RELRAO_ColumnForm8Members99);

// An unforced refresh right after a forced one at the same heading: the
// saved RAOs are restored and the relative tables formed again.
void BM_RELRAOUP_Unforced99(benchmark::State& state) {
  grid99();
  hulls::reset_hull_families();
  TPCM& t = tpcm();
  t.VESTYP() = 7;  // no hull family: the refresh costs only itself
  t.LRANDM = 1;
  // Drops any RAOs saved earlier, so the forced call below is the one that fills them.
  rao_refresh::reset_saved_state();
  float reldeg = 0.0f;
  // The last argument forces the refresh. One unforced call follows outside the timing, so the
  // loop measures only the repeated, restoring path.
  RELRAOUP(reldeg, 0.3f, 1, false, true);
  RELRAOUP(reldeg, 0.3f, 1, false, false);
  for (auto _ : state) {
    RELRAOUP(reldeg, 0.3f, 1, false, false);
    benchmark::DoNotOptimize(pascom().RLRAO2[0][50]);
  }
}
BENCHMARK(BM_RELRAOUP_Unforced99);

// The quiet calls replace a hull family's work, so the timing covers the pass itself; only this
// one leaves values behind.
void quiet_chr() {
  HimemRecord& h = himem();
  h.WH = h.WP = h.WR = 0.6f;
}
void quiet_frc(int&) {}
void quiet_rao() {}
void quiet_page() {}

// The RAO pass with user RAOs, twelve fairleads, a spread sea of nine
// directions, writing "FAIRMOT".
void BM_VESL2_UserRaos12Fairleads(benchmark::State& state) {
  // The pass works with files named without a path, so it runs in a scratch directory; the old one
  // is kept to return to at the end.
  const auto dir = std::filesystem::temp_directory_path() / "quelda_bench_vesl2";
  std::filesystem::create_directories(dir);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  reset_case_record();
  reset_wave_grid();
  reset_vessel_work();
  reset_motion_stats();
  vessel_run::reset();
  hulls::reset_hull_families();
  hulls::HullCalls c;
  c.name = "bench";
  c.characterize = &quiet_chr;
  c.forces = &quiet_frc;
  c.raos = &quiet_rao;
  c.summary = &quiet_page;
  c.motion_page = &quiet_page;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.ISPM = 6;
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.AUXVSH() = 1;
  t.NUNTS = 1;
  t.IUNIT = 1;
  t.EDUNIT = 6;
  t.NEGSUM = 1;
  t.hideTorvandReports = 1;
  t.DEPTH = 300.0f;
  t.DWATR = 1025.0f;
  t.DRAFT() = 20.0f;
  t.LWL() = t.BWL() = 48.0f;
  t.NWP = 99;
  for (int i = 0; i < 99; ++i) t.T[i] = 3.0f + 0.2f * static_cast<float>(i);
  t.COSEXP = 2.0f;
  t.ANGSEC = 180.0f;
  t.NA = 8;
  t.LSPRED = 1;
  t.LRANDM = 1;
  t.WAVTYP = 2;
  t.SWHT[0] = 6.0f;
  t.SIGPD[0] = 11.0f;
  t.NSEAHG = t.NSEAHT = t.NDIR = 1;
  t.LDSP() = 1;
  t.IVESL() = 12;
  for (int p = 0; p < 12; ++p) {
    t.RACC()[p][0] = 30.0f * std::cos(0.5236f * p);
    t.RACC()[p][1] = 30.0f * std::sin(0.5236f * p);
    t.RACC()[p][2] = 5.0f;
  }
  {
    // The stream's block ends before VESL1 runs, which flushes and closes the file.
    std::ofstream f("USERRAOS.txt");
    f << "2 2\n";
    for (float deg : {0.0f, 360.0f}) {
      f << deg << "\n";
      // Six pairs follow each frequency. The rows are identical and 0.01 to 10 brackets the grid's
      // 0.278 to 2.09 rad/s, so the RAOs are constant over heading and frequency.
      for (float w : {0.01f, 10.0f}) f << w << " 0.5 0.1 0.3 0 1 0 0.01 0 0.01 0 0.005 0\n";
    }
  }
  ZQOPEN("LINEANG", 0, 0, 0, 10, "BENCH", 6, 5);
  // One header and twelve line records for each of the nine wave directions, 108 line records in
  // all.
  for (int pass = 0; pass < 9; ++pass) {
    motion_file::write_lineang_header(10, 12);
    for (int l = 0; l < 12; ++l) motion_file::write_lineang_record(10, 0.5236f * l, 2.0f);
  }
  HCLOSE(10, "LINEANG", "BENCH", 6);
  // Run once outside the loop, so only VESL2 is timed.
  VESL1();
  for (auto _ : state) {
    VESL2();
    benchmark::DoNotOptimize(himem().rl(himem().LCNDSP));
  }
  // Unbinds the quiet calls and returns to the old directory, so later benchmarks inherit neither.
  hulls::reset_hull_families();
  std::filesystem::current_path(old);
}
BENCHMARK(BM_VESL2_UserRaos12Fairleads)->Unit(benchmark::kMillisecond);

}  // namespace
