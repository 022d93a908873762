// Whole-case conversion against the defining factors: 1 ft = 0.3048 m exactly,
// 1 lb = 0.45359237 kg (the program's single-precision factors), their
// products, and round trips English -> metric -> English.
#include <gtest/gtest.h>

#include <cmath>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/units_conversion.h"

namespace {

// Plants values in the case record, runs convert_whole_case and reads them back. The conversion
// works in place and takes its direction from NUNTS (0 English, 1 metric), which it then flips, so
// a test that repeats the English-to-metric step must set NUNTS again. A planted value that stays
// as it was shows that its group was left out.
class Conversion : public qtest::PageTest {
 protected:
  void round_trip() {
    convert_whole_case();
    convert_whole_case();
  }
};

TEST(ConversionFactors, DerivedFactorsFollowFromFeetAndPounds) {
  const ConversionFactors m = conversion_factors(true);
  const ConversionFactors e = conversion_factors(false);
  EXPECT_FLOAT_EQ(m.MASCV, 1.4881643f);
  EXPECT_FLOAT_EQ(e.MASCV, 0.67196882f);
  EXPECT_FLOAT_EQ(m.FDENCV, 16.018467f);
  EXPECT_FLOAT_EQ(e.FDENCV, 0.062427945f);
  EXPECT_FLOAT_EQ(m.AREACV, 0.09290304f);
  EXPECT_FLOAT_EQ(e.AREACV, 10.76391f);
  EXPECT_FLOAT_EQ(m.VOLCV, 0.028316846f);
  EXPECT_FLOAT_EQ(m.FMOMCV, 0.13825499f);
  EXPECT_FLOAT_EQ(e.FMOMCV, 7.2330122f);
  // A cubic foot of 1 lb is 16.0185 kg per cubic meter (textbook value).
  EXPECT_NEAR(m.FDENCV, 0.45359237 / std::pow(0.3048, 3), 1e-4);
}

TEST_F(Conversion, RoundTripOfSiteAndVesselValues) {
  t().NUNTS = 0;
  t().DEPTH = 100.0f;
  t().DISPL() = 1000.0f;
  t().DWATR = 64.0f;
  convert_whole_case();
  EXPECT_EQ(t().NUNTS, 1);
  EXPECT_FLOAT_EQ(t().DEPTH, 30.48f);
  EXPECT_FLOAT_EQ(t().DWATR, 1025.1819f);
  EXPECT_FLOAT_EQ(t().DISPL(), 453.59248f);
  convert_whole_case();
  EXPECT_EQ(t().NUNTS, 0);
  EXPECT_EQ(t().DEPTH, 100.0f);
  // The round trip costs one single-precision step here, 999.99994 for 1000, so the exact
  // comparison pins the rounding of the two factors.
  EXPECT_EQ(t().DISPL(), 999.99994f);
}

TEST_F(Conversion, MembersByKind) {
  t().NUNTS = 0;
  // With this switch on SLPHT is a slope, which must keep its value in both unit systems.
  t().LSLPHT = 1;
  t().SLPHT = 3.0f;  // a slope in degrees
  t().LODTYP = 0;
  t().HTENS[0] = 45.0f;  // an angle
  t().ALPHA[149][24][2] = 1.0f;
  t().ALPHA[0][0][0] = 1.0f;
  t().SLEN[149][24] = 10.0f;
  t().DIAM[0][0] = 1.0f;
  t().WETWT[0][0] = 100.0f;
  t().RACC()[148][2] = 10.0f;
  t().SGK() = 120.0f;  // a period in seconds
  t().PTK() = 1000.0f;
  t().AUXTRQ()[89] = 1000.0f;
  t().XAREA[49] = 1.0f;
  t().CURSPD = 2.0f;  // knots
  convert_whole_case();
  EXPECT_EQ(t().SLPHT, 3.0f);
  EXPECT_EQ(t().HTENS[0], 45.0f);
  // The last index sets the power of the force factor: 1 / 0.45359237 = 2.20462 for index 0, and
  // its cube 10.7153 for index 2.
  EXPECT_NEAR(t().ALPHA[149][24][2], 10.715253f, 2e-5f);
  EXPECT_NEAR(t().ALPHA[0][0][0], 1.0 / 0.45359237, 1e-5);
  EXPECT_FLOAT_EQ(t().SLEN[149][24], 3.048f);
  // A diameter goes from inches to millimeters, not from feet to meters like the lengths.
  EXPECT_NEAR(t().DIAM[0][0], 25.4f, 1e-4f);
  EXPECT_NEAR(t().WETWT[0][0], 100.0 * 0.45359237 / 0.3048, 1e-3);  // kgw/m
  EXPECT_FLOAT_EQ(t().RACC()[148][2], 3.048f);
  EXPECT_EQ(t().SGK(), 120.0f);
  EXPECT_NEAR(t().PTK(), 138.25499f, 1e-3f);
  EXPECT_NEAR(t().AUXTRQ()[89], 138.25499f, 1e-3f);
  EXPECT_FLOAT_EQ(t().XAREA[49], 0.09290304f);
  EXPECT_EQ(t().CURSPD, 2.0f);
}

TEST_F(Conversion, LineValuesByLoadType) {
  for (int type : {1, 2, 3, 7}) {
    // The pass before left NUNTS at 1; without this reset the next one would convert from metric
    // to English.
    t().NUNTS = 0;
    t().LODTYP = type;
    t().HTENS[149] = 100.0f;
    convert_whole_case();
    // Type 1 holds a length, types 2 and 3 a force, and type 7 a value that does not depend on
    // units.
    const float expect = type == 1 ? 30.48f : (type == 7 ? 100.0f : 45.359248f);
    EXPECT_FLOAT_EQ(t().HTENS[149], expect) << type;
  }
}

TEST_F(Conversion, SequenceByCaseType) {
  struct Case {
    int simtyp;
    bool members, mooring, second_body, salm, static_offsets;
  };
  const Case cases[] = {
      {1, false, false, false, false, false},  {3, true, false, false, false, false},
      {14, true, true, false, false, false},   {13, true, true, true, false, false},
      {11, false, false, false, true, false},  {7, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Each case type starts from a reset record, so a value converted in the pass before cannot
    // count as a conversion in this one.
    reset_case_record();
    t().EDUNIT = 6;
    t().SIMTYP = c.simtyp;
    t().NUNTS = 0;
    t().RCYLB[0][0] = 10.0f;
    t().ANCHGT[0] = 10.0f;
    t().BDISPL() = 10.0f;
    t().TLP_TENSION = 10.0f;
    // A byte offset divided by 4 gives the word: 8368 / 4 + 1 = 2093, and below 315100 / 4 + 400 =
    // 79175.
    t().set_real(8368 / 4 + 1, 10.0f);     // first length word of the SALM group
    t().set_real(315100 / 4 + 400, 10.0f); // last word of the static-mooring offsets
    convert_whole_case();
    EXPECT_EQ(t().RCYLB[0][0] != 10.0f, c.members) << c.simtyp;
    EXPECT_EQ(t().ANCHGT[0] != 10.0f, c.mooring) << c.simtyp;
    EXPECT_EQ(t().BDISPL() != 10.0f, c.second_body) << c.simtyp;
    EXPECT_EQ(t().real(8368 / 4 + 1) != 10.0f, c.salm) << c.simtyp;
    EXPECT_EQ(t().real(315100 / 4 + 400) != 10.0f, c.static_offsets) << c.simtyp;
    // TLP_TENSION converts for every case type in the table; a second conversion in the same run
    // would leave 2.0575 instead of 4.5359.
    EXPECT_FLOAT_EQ(t().TLP_TENSION, 4.5359248f) << c.simtyp;  // converted once
  }
}

TEST_F(Conversion, UnknownUnitSystemConvertsNothing) {
  // 2 is neither system, so there is no direction to convert in and NUNTS itself must not flip.
  t().NUNTS = 2;
  t().DEPTH = 100.0f;
  convert_whole_case();
  EXPECT_EQ(t().NUNTS, 2);
  EXPECT_EQ(t().DEPTH, 100.0f);
}

}  // namespace
