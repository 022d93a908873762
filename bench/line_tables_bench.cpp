// The whole line statics stage: every line type solved over 90 table rows at
// every layer (3 types x 29 layers x 90 rows, and 1 type x 5 layers), with
// the pretension state and tendon sums; no report beyond the title page.
// Items are catenary solves.  And the bicubic tension lookup on the tables
// of the 29-layer stage.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "linestatics/statics_stage.h"
#include "session/case_record.h"
#include "sysutl/units.h"

namespace {

class NullBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void element(int t, int e, float len, float w, float a1) {
  TPCM& c = tpcm();
  std::memcpy(c.SCOMP[t - 1][e - 1], "ELEMENT ", 8);
  c.SLEN[t - 1][e - 1] = len;
  c.WETWT[t - 1][e - 1] = w;
  c.DIAM[t - 1][e - 1] = 3.0f;
  c.COFMST[t - 1][e - 1] = 1.0f;
  c.ALPHA[t - 1][e - 1][0] = a1;
}

// A tension-leg case in English units: anchors 1000 ft down, fairleads 40 ft
// below the water; type 1 chain, type 2 wire and chain, type 3 chain, wire
// and chain; two lines of each type.
void setup_case(int ntyp, int nlayer) {
  reset_case_record();
  reset_line_tables();
  TPCM& c = tpcm();
  c.SIMTYP = 14;
  c.IUNIT = 1;
  c.EDUNIT = 6;
  c.NLAYER = nlayer;
  c.ZSPAN = 40.0f;
  c.NUMTAB() = 90;
  c.TLOAD() = 1000.0f;
  c.HMIN() = 0.1f;
  c.TDRAFT() = 50.0f;
  c.TDISPL() = 1.0e5f;
  c.VKG() = 60.0f;
  c.DWATR = 64.0f;
  c.LODTYP = 3;
  std::memset(c.CID1, ' ', sizeof c.CID1);
  std::memset(c.CID2, ' ', sizeof c.CID2);
  c.NTYP = ntyp;
  c.NLIN = 2 * ntyp;
  for (int t = 1; t <= ntyp; ++t) {
    c.ANCTYP[t - 1] = 1;
    c.ANCHGT[t - 1] = 1000.0f;
    c.NLINE[t - 1] = 2;
    c.LINTYP[t - 1][0] = 2 * t - 1;
    c.LINTYP[t - 1][1] = 2 * t;
  }
  c.NELEM[0] = 1;
  element(1, 1, 3000.0f, 0.1f, 1.0e-5f);
  if (ntyp >= 2) {
    c.NELEM[1] = 2;
    element(2, 1, 1500.0f, 0.02f, 2.0e-5f);
    element(2, 2, 1500.0f, 0.1f, 1.0e-5f);
  }
  if (ntyp >= 3) {
    c.NELEM[2] = 3;
    element(3, 1, 200.0f, 0.1f, 1.0e-5f);
    element(3, 2, 1600.0f, 0.02f, 2.0e-5f);
    element(3, 3, 1400.0f, 0.1f, 1.0e-5f);
  }
  for (int l = 1; l <= c.NLIN; ++l) {
    c.RFLD[l - 1][0] = 100.0f;
    c.RFLD[l - 1][1] = 50.0f;
    c.RFLD[l - 1][2] = 10.0f;
    c.HTENS[l - 1] = 100.0f;
  }
}

// A scratch directory as the working directory and a silent console for the
// life of the object.
class QuietStage {
 public:
  QuietStage() {
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    qio::reset_units();
    qio::bind_console(&in_, &null_, &null_);
  }
  ~QuietStage() {
    qio::reset_units();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  QuietStage(const QuietStage&) = delete;
  QuietStage& operator=(const QuietStage&) = delete;

 private:
  std::filesystem::path old_ = std::filesystem::current_path();
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "quelda_line_tables_bench";
  NullBuf nb_;
  std::ostream null_{&nb_};
  std::istringstream in_;
};

void run_stage(benchmark::State& state, int ntyp, int nlayer) {
  const QuietStage quiet;
  for (auto _ : state) {
    state.PauseTiming();
    setup_case(ntyp, nlayer);
    state.ResumeTiming();
    MRSTAT();
    benchmark::DoNotOptimize(LINCOM.TOPTEN[0][0][89]);
  }
  state.SetItemsProcessed(state.iterations() * ntyp * nlayer * 89);
}

void BM_LineTables_3Types_29Layers_90Rows(benchmark::State& state) { run_stage(state, 3, 29); }
void BM_LineTables_1Type_5Layers_90Rows(benchmark::State& state) { run_stage(state, 1, 5); }

BENCHMARK(BM_LineTables_3Types_29Layers_90Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineTables_1Type_5Layers_90Rows)->Unit(benchmark::kMillisecond);

// splin2 over type 2 of the 3-type, 29-layer tables at 1,000 (load, layer)
// points across the table; items are lookups.
void BM_TensionLookup_90Rows_29Layers(benchmark::State& state) {
  const QuietStage quiet;
  setup_case(3, 29);
  MRSTAT();
  const LincomRecord& L = LINCOM;
  const float* ya = &L.TOPTEN[1][0][0];
  const float* y2a = &L.TT_SPLINE_DERIV[1][0][0];
  float sum = 0.0f;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const float h = L.HLOD[89] * static_cast<float>(i % 97) / 97.0f;
      const float z = 1.0f + 28.0f * static_cast<float>(i % 31) / 31.0f;
      float y = 0.0f;
      splin2(L.HLOD, L.ZDIST_ARR, ya, y2a, 90, 29, h, z, y);
      sum += y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TensionLookup_90Rows_29Layers)->Unit(benchmark::kMicrosecond);

}  // namespace
