// The line statics read the excluded lines that the pages store.
#include <array>

#include "linestatics/stage_fixture.h"
#include "pages/mooring/mooring_pages.h"

namespace {

using StaticsExclusions = st::StageTest;

TEST_F(StaticsExclusions, StaticsExcludeTheLinesListedOnThePages) {
  TPCM& c = tpcm();
  c.NTYP = 1;
  c.NLIN = 125;
  c.NLINE[0] = 125;
  for (int l = 1; l <= 125; ++l) {
    c.LINTYP[0][l - 1] = l;
    c.RFLD[l - 1][2] = 10.0f;
    c.HTENS[l - 1] = 100.0f;
  }
  // Each word holds 30 lines: 30 and 31 sit on either side of the first boundary, and 120 is the
  // last bit of the fourth word.
  std::array<std::int32_t, 120> broken{1, 30, 31, 120}, inertial{2, 61, 90};
  int n = 4, m = 3;
  ASSERT_TRUE(LOADEXCLUDE(1, n, broken, c.IDEXCLUDE1, c.IDEXCLUDE2, c.IDEXCLUDE3, c.IDEXCLUDE4));
  ASSERT_TRUE(LOADEXCLUDE(1, m, inertial, c.IDEXCLD1_I, c.IDEXCLD2_I, c.IDEXCLD3_I, c.IDEXCLD4_I));
  c.NEXCLUDE = n;
  c.NEXCLD_I = m;
  ASSERT_EQ(run(), -1) << screen();
  const LincomRecord& L = LINCOM;
  for (int l = 1; l <= 125; ++l) {
    const bool out = l == 1 || l == 30 || l == 31 || l == 120;
    // Exclusion adds 1024 to the line's ordinary identifier of 1 rather than replacing it.
    EXPECT_EQ(L.LINEID[l - 1], out ? 1 + 1024 : 1) << l;
    const bool no_correction = l == 2 || l == 61 || l == 90;
    EXPECT_EQ(L.INRT_EXCL[l - 1], no_correction ? 1 : 0) << l;
  }
}

}  // namespace
