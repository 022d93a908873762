// The whole table pass of a mixed case, held to the bit: a tendon type, a
// chain-wire type with a clump and a buoy under the water-level rule and the
// pull-down correction, and a wire-chain type whose wire follows a tabulated
// stress-strain curve, over several layers.  The hash of every table the pass
// writes must stay what it is: work on the solver may make it faster, never
// change a single bit of its results.  The value belongs to this build (its
// floating-point flags and the C library's elementary functions); a change of
// toolchain calls for recording it again from an unchanged solver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "linestatics/line_tables.h"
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

}  // namespace
