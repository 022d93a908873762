// The shared records written by the line statics: one instance each, reset,
// second names onto the one storage.
#include <gtest/gtest.h>

#include "analysis/equilibrium.h"
#include "linedyn/line_dynamics.h"
#include "vessel/motion_stats.h"

TEST(SharedRecords, OneInstanceEachAndResetClearsIt) {
  pascom().HTENDN = 3.0f;
  equilb().FRCFUN[89] = 2.0f;
  catcom().CATEND = 7;
  EXPECT_EQ(&pascom(), &pascom());
  EXPECT_EQ(pascom().HTENDN, 3.0f);
  reset_motion_stats();
  reset_equilibrium();
  reset_catenary_dynamics();
  EXPECT_EQ(pascom().HTENDN, 0.0f);
  EXPECT_EQ(equilb().FRCFUN[89], 0.0f);
  EXPECT_EQ(catcom().CATEND, 0);
}

TEST(SharedRecords, EquilibriumSecondNamesReachTheMembers) {
  reset_equilibrium();
  EquilbRecord& e = equilb();
  e.RVES().set_real(2, 5.0f);
  e.RVES().set_real(3, 0.25f);
  EXPECT_EQ(e.YCGVAR, 5.0f);
  EXPECT_EQ(e.VESANG, 0.25f);
  e.RTNK = 1.0f;
  e.RYTNK = 2.0f;
  e.TNKNGL = 3.0f;
  e.RZTNK = 4.0f;
  e.vessel_block().copy_from(e.tanker_block());
  EXPECT_EQ(e.XCGVAR, 1.0f);
  EXPECT_EQ(e.YCGVAR, 2.0f);
  EXPECT_EQ(e.VESANG, 3.0f);
  EXPECT_EQ(e.ZCGVAR, 4.0f);
  e.COMPs_VEC2()[1] = {0.5f, -0.5f};
  EXPECT_EQ(e.COMPs_VEC[1][1], std::complex<float>(0.5f, -0.5f));
  EXPECT_EQ(&e.RXBUY(), &e.IBUYP);
  reset_equilibrium();
}

TEST(SharedRecords, CatcomNodeAccessIsCheckedAndFirstIndexFastest) {
  reset_catenary_dynamics();
  catcom_at(catcom().TANARR, 2, 3) = 1.5f;
  EXPECT_EQ(catcom().TANARR[2][1], 1.5f);
  reset_catenary_dynamics();
}
