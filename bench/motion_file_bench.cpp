// Motion-file speed: the point-motion step rewrites the held attachment-point
// motion file at every pass, one 72-byte point record per point and
// frequency, and the line dynamics read it back.  Here 149 points by 100
// frequencies by 4 headings (about 4.3 MB) are written to a held file and
// read again; items are point records.
#include <benchmark/benchmark.h>

#include <complex>
#include <filesystem>

#include "sysutl/units.h"
#include "vessel/motion_file.h"

namespace {

constexpr int kRecords = 149 * 100 * 4;
constexpr int kUnit = 13;

void BM_HeldMotionFileRewrite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quelda_motion_file_bench";
  std::filesystem::create_directories(dir);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  qio::reset_units();
  motion_file::hold_working_files();
  motion_file::PointRecord r;
  r.CQRX = {0.25f, -0.5f};
  r.CQFLD_Z = {1.0f, 2.0f};
  motion_file::RecordBatch batch;
  for (auto _ : state) {
    qio::open_unit(kUnit, "FAIRMOT", qio::Form::Binary, qio::Mode::Write);
    for (int i = 0; i < kRecords; ++i) {
      r.CRRAOP = {static_cast<float>(i), 0.0f};
      batch.add_point_record(r);
    }
    batch.flush(kUnit);
    qio::close_unit(kUnit);
    qio::open_unit(kUnit, "FAIRMOT", qio::Form::Binary, qio::Mode::Read);
    motion_file::PointRecord in;
    for (int i = 0; i < kRecords; ++i) motion_file::read_point_record(kUnit, in);
    benchmark::DoNotOptimize(in.CRRAOP);
    qio::close_unit(kUnit);
  }
  qio::reset_units();  // held contents dropped unsaved
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_HeldMotionFileRewrite)->Unit(benchmark::kMillisecond);

}  // namespace
