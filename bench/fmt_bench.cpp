// The number fields of the map and table writers: E12.5, F10.3 and I4 of
// float values over the magnitudes of forces, positions and stiffnesses, and
// the E25.14 of the one-line table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sysutl/fmt.h"

namespace {

// Floats from 1e-6 to 1e9 of both signs, with some zeros (a fixed sequence).
std::vector<double> values() {
  std::vector<double> v;
  std::uint64_t x = 1;
  for (int i = 0; i < 4096; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    const double m = static_cast<double>(x >> 11) * 0x1p-53;
    const double a = i % 64 == 0 ? 0.0 : std::ldexp(m, static_cast<int>((x >> 3) % 50) - 20);
    v.push_back(static_cast<float>(i % 2 != 0 ? -a : a));
  }
  return v;
}

template <class F>
void run(benchmark::State& state, F field) {
  const std::vector<double> v = values();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = field(v[i++ & 4095u]);
    benchmark::DoNotOptimize(s.data());
  }
}

void BM_FieldE12_5(benchmark::State& state) {
  run(state, [](double x) { return qio::fmt_e(x, 12, 5); });
}
void BM_FieldE25_14(benchmark::State& state) {
  run(state, [](double x) { return qio::fmt_e(x, 25, 14); });
}
void BM_FieldF10_3(benchmark::State& state) {
  run(state, [](double x) { return qio::fmt_f(x, 10, 3); });
}
void BM_FieldG15_6(benchmark::State& state) {
  run(state, [](double x) { return qio::fmt_g(x, 15, 6); });
}
void BM_FieldI4(benchmark::State& state) {
  run(state, [](double x) { return qio::fmt_i(static_cast<std::int64_t>(x) % 10000, 4); });
}

BENCHMARK(BM_FieldE12_5);
BENCHMARK(BM_FieldE25_14);
BENCHMARK(BM_FieldF10_3);
BENCHMARK(BM_FieldG15_6);
BENCHMARK(BM_FieldI4);

}  // namespace
