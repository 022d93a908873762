// The whole table pass of a mixed case, held to the bit: a tendon type, a
// chain-wire type with a clump and a buoy under the water-level rule and the
// pull-down correction, and a wire-chain type whose wire follows a tabulated
// stress-strain curve, over several layers.  The hash of every table the pass
// writes must stay what it is: work on the solver may make it faster, never
// change a single bit of its results.  The value belongs to this build (its
// floating-point flags and the C library's elementary functions); a change of
// toolchain calls for recording it again from an unchanged solver.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "linestatics/line_tables.h"
#include "linestatics/splines.h"
#include "linestatics/strain.h"
#include "stage_fixture.h"
#include "vessel/motion_stats.h"

namespace {

class TableHash : public st::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    TPCM& c = tpcm();
    c.NLAYER = 5;
    c.ZSPAN = 4.0f;
    c.TENDON_FLG = 1;
    c.WLFLAG = 1;
    c.PULLDN = 1;
    c.AWP() = 2.0e4f;
    // Type 1: a steel tendon, a little shorter than the height it spans.
    define(1, {{955.0, 0.2, 2.0e6}});
    // Type 2: chain, a buoy that would float above the water, a short heavy
    // clump, wire, chain.
    define(2, {{20.0, 0.1, 1.0e5},
               {60.0, -2.0, 1.0e6},
               {5.0, 3.0, 1.0e6},
               {1000.0, 0.02, 5.0e4},
               {1900.0, 0.1, 1.0e5}});
    // Type 3: wire on a tabulated curve, then chain.
    define(3, {{1600.0, 0.02, 5.0e4}, {1400.0, 0.1, 1.0e5}});
    c.STRESS_STRAIN_FILE[2] = 1;
    std::ofstream(lc::kStrainFile, std::ios::binary)
        << "5, 3, 1\n0 0\n100 0.003\n400 0.010\n1200 0.024\n4000 0.060\n";
    c.NTYP = 3;
    c.NLIN = 4;
    c.NLINE[0] = 2;
    c.LINTYP[0][0] = 1;
    c.LINTYP[0][1] = 2;
    c.NLINE[1] = 1;
    c.LINTYP[1][0] = 3;
    c.NLINE[2] = 1;
    c.LINTYP[2][0] = 4;
    for (int l = 1; l <= 4; ++l) {
      c.RFLD[l - 1][0] = 100.0f * static_cast<float>(l);
      c.RFLD[l - 1][1] = 50.0f;
      c.RFLD[l - 1][2] = 10.0f;
    }
    c.RFLD[2][2] = 70.0f;  // the buoyed line's fairlead lies 20 above the water
    c.HTENS[0] = 20.0f;
    c.HTENS[1] = 20.0f;
    c.HTENS[2] = 60.0f;
    c.HTENS[3] = 80.0f;
  }
};

// FNV-1a over the bytes of every table.
struct Hash {
  std::uint64_t h = 14695981039346656037ull;
  template <class T>
  void add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof v; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
};

TEST_F(TableHash, TablePassIsUnchangedToTheBit) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const PascomRecord& P = pascom();
  // The case reaches every path the tables are meant to cover.
  EXPECT_EQ(L.VRTFLG[0][L.MIDLYR - 1], 1);                // the tendon hangs taut
  EXPECT_GT(L.BOTLEN[1][L.MIDLYR - 1][1], 0.0f);          // the buoyed line lies on the seabed
  EXPECT_EQ(L.NSTRS_STRN[2][0], 5);                       // the wire follows its curve
  Hash h;
  h.add(L.HLOD);
  h.add(L.SEPVES);
  h.add(L.BOTLEN);
  h.add(L.FFRICT);
  h.add(L.TOPTEN);
  h.add(L.TT_SPLINE_DERIV);
  h.add(L.TOPANG);
  h.add(L.BOTANG);
  h.add(L.TANPHI);
  h.add(L.VRTFLG);
  h.add(L.RANC);
  h.add(P.PTENDN);
  h.add(P.RTENDN);
  h.add(P.HTENDN);
  h.add(P.NET_TNDN_FRC);
  EXPECT_EQ(h.h, 0x14771854c142c39bull) << std::hex << h.h;
}

// The bicubic tension lookup, taken row by row: each row's spline across the
// layers evaluated at x2, then the spline of those values along the rows.
float row_by_row(const float* x1a, const float* x2a, const float* ya, const float* y2a, int m, int n, float x1,
                 float x2) {
  float ytmp[100], y2tmp[100], yytmp[100];
  for (int j = 0; j < m; ++j) {
    for (int k = 0; k < n; ++k) {
      ytmp[k] = ya[j + lc::kSplineRowStride * k];
      y2tmp[k] = y2a[j + lc::kSplineRowStride * k];
    }
    splint(x2a, ytmp, y2tmp, n, x2, yytmp[j]);
  }
  spline(x1a, yytmp, m, 1.0e30f, 1.0e30f, y2tmp);
  float y = 0.0f;
  splint(x1a, yytmp, y2tmp, m, x1, y);
  return y;
}

// splin2 gives the row-by-row value to the bit on the tables of the pass, at
// and between the rows and layers and beyond both ends.
TEST_F(TableHash, TensionLookupEqualsTheRowByRowSplineToTheBit) {
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  const int m = c.NUMTAB(), n = c.NLAYER;
  const float hmax = L.HLOD[m - 1];
  int checked = 0;
  for (int t = 1; t <= 3; ++t) {
    const float* ya = &L.TOPTEN[t - 1][0][0];
    const float* y2a = &L.TT_SPLINE_DERIV[t - 1][0][0];
    for (int i = -2; i <= 42; ++i) {
      const float h = hmax * static_cast<float>(i) / 40.0f + (i % 3 == 0 ? 0.0f : 0.37f);
      for (float z = 0.5f; z <= static_cast<float>(n) + 0.5f; z += 0.125f) {
        float got = 0.0f;
        splin2(L.HLOD, L.ZDIST_ARR, ya, y2a, m, n, h, z, got);
        const float want = row_by_row(L.HLOD, L.ZDIST_ARR, ya, y2a, m, n, h, z);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << t << " " << h << " " << z;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(screen().find("bad xa"), std::string::npos);
}

}  // namespace
