// The table lookup of one line and the six-degree-of-freedom reaction of a
// twelve-line mooring, on synthetic five-layer tables.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "linestatics/splines.h"

namespace {

constexpr int kLoadRows = 60;
constexpr int kLayers = 5;

// Line type 1: a linear spring in each layer with a bilinear fairlead tension.
void fill_tables() {
  // Both benchmarks read the same global LINCOM tables, so the first caller fills them and later
  // calls return at once. Code that alters LINCOM will not get these values back by calling again.
  static bool done = false;
  if (done) return;
  done = true;
  LincomRecord& L = LINCOM;
  for (int i = 0; i < kLoadRows; ++i) L.HLOD[i] = 10.0f * static_cast<float>(i);
  // Layer numbers 1 to 29, not heights; they are the second coordinate of the tension spline.
  for (int k = 0; k < 29; ++k) L.ZDIST_ARR[k] = static_cast<float>(k + 1);
  for (int k = 0; k < kLayers; ++k) {
    // Heights run -4, -2, 0, 2, 4, so layer number 3 is the middle one. The calls below pass the
    // same spacing 2, middle layer 3 and span 8 = 4 * 2, and must follow any change here.
    const float z = static_cast<float>(k - 2) * 2.0f;
    for (int i = 0; i < kLoadRows; ++i) {
      const float h = L.HLOD[i];
      L.SEPVES[0][k][i] = 300.0f - 0.5f * z + h / 5.0f;
      L.TOPTEN[0][k][i] = 40.0f + h + 2.0f * z;
      L.TOPANG[0][k][i] = 0.6f - 0.0004f * h;
      // Bottom length and bottom angle change over at h = 100: h = 60 gives 40 of length and no
      // angle, h = 150 gives no length and an angle of 0.05.
      L.BOTLEN[0][k][i] = std::fmax(0.0f, 100.0f - h);
      L.BOTANG[0][k][i] = h > 100.0f ? (h - 100.0f) / 1000.0f : 0.0f;
    }
  }
  // Must follow the loops, since the spline derivatives are computed from the finished loads,
  // layer numbers and tensions.
  splie2(L.HLOD, L.ZDIST_ARR, &L.TOPTEN[0][0][0], kLoadRows, kLayers, &L.TT_SPLINE_DERIV[0][0][0]);
}

void BM_LOADUP(benchmark::State& state) {
  fill_tables();
  const LincomRecord& L = LINCOM;
  std::array<float, 150> anchgt{}, totwt{};
  anchgt[0] = 100.0f;
  totwt[0] = 50.0f;
  float delz, dellay, rforce, tt, fgz, topang, botang, botlen;
  int mn, ilayer;
  float x = 330.0f;
  for (auto _ : state) {
    LOADUP(x, 1.3f, 12.0f, 10.0f, 1, kLayers, 2.0f, 3, 8.0f, kLoadRows, L.HLOD, anchgt, totwt, L.ANCDST, L.TOPTEN,
           L.BOTLEN, L.TOPANG, L.BOTANG, delz, mn, dellay, L.TT_SPLINE_DERIV, L.ZDIST_ARR, rforce, tt, fgz, topang,
           botang, botlen, ilayer, 6, 5);
    benchmark::DoNotOptimize(tt);
    // Sweeps x from 330 to just past 380, then restarts. In the middle layer that spans loads of
    // about 150 to 400, well inside the table, and each 0.37 step moves the load by 1.85, less
    // than one row of 10.
    x = x < 380.0f ? x + 0.37f : 330.0f;
  }
}
BENCHMARK(BM_LOADUP);

void BM_FMOOR2_12Lines(benchmark::State& state) {
  fill_tables();
  const LincomRecord& L = LINCOM;
  const int nlin = 12;
  std::vector<float> anc(150, 0.0f), angdep(150, 0.0f), out(150, 0.0f), anchgt(150, 0.0f), totwt(150, 0.0f);
  std::vector<int> lineid(150, 0);
  float rfld[150][3] = {};
  for (int l = 0; l < nlin; ++l) {
    const float a = 6.2831853f * static_cast<float>(l) / nlin;
    rfld[l][0] = 30.0f * std::cos(a);
    rfld[l][1] = 30.0f * std::sin(a);
    rfld[l][2] = 15.0f;
    // Departure angles are stored in degrees, while the fairlead positions above use a in radians.
    angdep[l] = a * 57.295776f;
    anc[l] = 340.0f;
    lineid[l] = 1;
  }
  anchgt[0] = 100.0f;
  totwt[0] = 50.0f;
  // The axis must stay a unit vector: 0.36 + 0.64 = 1.
  const std::array<float, 3> rves = {2.0f, -1.0f, 0.0f}, axis = {0.0f, 0.6f, 0.8f};
  const std::array<float, 9> unit = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 9> asmcor{}, rotvo{}, zrotl{};
  const std::array<float, 6> eps{};
  float s[16];
  int ioflag = 99, spnerr = 0;
  for (auto _ : state) {
    FMOOR2(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14], s[15],
           rves, 0.1f, 0.1f, L.HLOD, angdep, out, 0.5f, axis, 2.0f, 1.0f, 3, 2.0f, kLayers, 8.0f, 0, unit, unit,
           false, eps, asmcor, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, ioflag, spnerr, L.TT_SPLINE_DERIV,
           L.ZDIST_ARR, out, out, out, out, out, out, out, out, out, anc, out, out, rfld, lineid, 1, nlin, kLoadRows,
           0.0f, 0.0f, 0.0f, totwt, anchgt, rotvo, zrotl, 0.0f, 0.0f, 0.0f, 0, 6, 5, 0, 0.0f, false, 10.0f, 0);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FMOOR2_12Lines);

}  // namespace
