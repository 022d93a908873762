// Layer location and the table lookup of one line.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "line_fixture.h"
#include "linestatics/line_lookup.h"
#include "table_builder.h"

namespace {

struct LayerCase {
  float offset;
  int ilayer;
  float dellay;
  int outwrn;
};

TEST(Setlyr, LocatesOffsetsAmongFiveLayers) {
  // NLAYER 5, MIDLYR 3, DLAYER 2, ZSPAN 8: the layers span -4 .. 4.
  const LayerCase cases[] = {
      {1.0f, 3, 0.5f, 0},  {5.0f, 4, 1.5f, 1},   {-5.0f, 1, -0.5f, 1}, {-4.0f, 1, 0.0f, 0},
      {0.0f, 3, 0.0f, 0},  {3.0f, 4, 0.5f, 0},
      // The top of the span is the top pair at its upper end (layer 5 alone).
      {4.0f, 4, 1.0f, 0},
  };
  for (const LayerCase& c : cases) {
    int il = -1, out = -1;
    float del = -9.0f;
    SETLYR(5, 3, 2.0f, 8.0f, c.offset, il, del, out);
    EXPECT_EQ(il, c.ilayer) << c.offset;
    EXPECT_FLOAT_EQ(del, c.dellay) << c.offset;
    EXPECT_EQ(out, c.outwrn) << c.offset;
    int ild = -1, outd = -1;
    double deld = -9.0;
    SETLDP(5, 3, 2.0, 8.0, c.offset, ild, deld, outd);
    EXPECT_EQ(ild, c.ilayer) << c.offset;
    EXPECT_DOUBLE_EQ(deld, c.dellay) << c.offset;
    EXPECT_EQ(outd, c.outwrn) << c.offset;
  }
}

TEST(Setlyr, LayerIndicesStayInsideTheTables) {
  int il = -1, out = -1;
  float del = -9.0f;
  // One layer: that layer whatever the offset, which is outside the empty span.
  SETLYR(1, 1, 0.0f, 0.0f, 0.0f, il, del, out);
  EXPECT_EQ(il, 1);
  EXPECT_EQ(del, 0.0f);
  EXPECT_EQ(out, 0);
  SETLYR(1, 1, 0.0f, 0.0f, 3.0f, il, del, out);
  EXPECT_EQ(il, 1);
  EXPECT_EQ(del, 0.0f);
  EXPECT_EQ(out, 1);
  SETLYR(1, 1, 0.0f, 0.0f, -3.0f, il, del, out);
  EXPECT_EQ(il, 1);
  EXPECT_EQ(out, 1);
  // Tendon layers with MIDLYR 0 (two layers at +2 and +4): zero offset lies
  // below the span and is extrapolated from layers 1 and 2.
  SETLYR(2, 0, 2.0f, 2.0f, 0.0f, il, del, out);
  EXPECT_EQ(il, 1);
  EXPECT_FLOAT_EQ(del, -1.0f);
  EXPECT_EQ(out, 1);
  // MIDLYR 1 with three layers (0 .. 4): the top and above it.
  SETLYR(3, 1, 2.0f, 4.0f, 4.0f, il, del, out);
  EXPECT_EQ(il, 2);
  EXPECT_FLOAT_EQ(del, 1.0f);
  SETLYR(3, 1, 2.0f, 4.0f, 7.0f, il, del, out);
  EXPECT_EQ(il, 2);
  EXPECT_FLOAT_EQ(del, 2.5f);
  // 29 layers, offset at the top: never layer 29 with the layer above it.
  SETLYR(29, 15, 1.0f, 28.0f, 14.0f, il, del, out);
  EXPECT_EQ(il, 28);
  EXPECT_FLOAT_EQ(del, 1.0f);
  // An offset that is not a number.
  SETLYR(5, 3, 2.0f, 8.0f, std::nanf(""), il, del, out);
  EXPECT_EQ(il, 1);
  EXPECT_EQ(out, 1);
}

class LoadupTest : public lt::LineTest {
 protected:
  tt::Spring s;
  float anchgt[150] = {};
  float totwt[150] = {};

  struct Out {
    float delz, dellay, rforce, tt, fgz, topang, botang, botlen;
    int min, ilayer;
  };
  Out look(float ranchr, float dz, int nlayer, float zspan, int itype = 1) {
    Out o{};
    const LincomRecord& L = LINCOM;
    LOADUP(ranchr, dz, 12.0f, 10.0f, itype, nlayer, s.dlayer, s.midlyr, zspan, s.ntab, L.HLOD, anchgt, totwt,
           L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, o.delz, o.min, o.dellay, L.TT_SPLINE_DERIV,
           L.ZDIST_ARR, o.rforce, o.tt, o.fgz, o.topang, o.botang, o.botlen, o.ilayer, 6, 5);
    return o;
  }
};

TEST_F(LoadupTest, OneLayerInterpolatesAlongTheRows) {
  tt::fill(1, s);
  anchgt[0] = 100.0f;
  // Halfway between rows 4 and 5.
  const float x = 0.5f * (s.sep(4, 1) + s.sep(5, 1));
  const Out o = look(x, 0.0f, 1, 0.0f);
  EXPECT_EQ(o.min, 4);
  EXPECT_EQ(o.ilayer, 1);
  EXPECT_EQ(o.dellay, 0.0f);
  EXPECT_FLOAT_EQ(o.rforce, 35.0f);
  EXPECT_FLOAT_EQ(o.tt, s.T0 + 35.0f);
  EXPECT_FLOAT_EQ(o.topang, s.a0 - s.a1 * 35.0f);
  // The vertical force: the fairlead tension times the sine of the angle.
  EXPECT_FLOAT_EQ(o.fgz, -(s.T0 + 35.0f) * std::sin(s.a0 - s.a1 * 35.0f));
  EXPECT_FLOAT_EQ(o.botlen, s.B0 - 35.0f);
  EXPECT_EQ(o.botang, 0.0f);
  EXPECT_FLOAT_EQ(o.delz, 12.0f - 10.0f + 100.0f);
}

TEST_F(LoadupTest, ARowSeparationGivesThatRowExactly) {
  tt::fill(1, s);
  const Out o = look(s.sep(7, 1), 0.0f, 1, 0.0f);
  EXPECT_EQ(o.min, 6);
  EXPECT_EQ(o.rforce, s.H(7));
  EXPECT_EQ(o.tt, s.ten(7, 1));
  EXPECT_EQ(o.botlen, s.blen(7));
}

TEST_F(LoadupTest, BeyondTheLastRowExtrapolates) {
  tt::fill(1, s);
  const Out o = look(s.sep(s.ntab, 1) + 4.0f, 0.0f, 1, 0.0f);
  EXPECT_EQ(o.min, s.ntab - 1);
  EXPECT_NEAR(o.rforce, s.H(s.ntab) + 4.0f * s.K, 1e-3);
}

TEST_F(LoadupTest, LayersBlendLinearlyAndTheTensionFollowsTheSpline) {
  s.nlayer = 5;
  s.midlyr = 3;
  s.dlayer = 2.0f;
  tt::fill(1, s);
  // Fairlead raised by 1.3: between layers 3 and 4.  At load 57 the blended
  // separation is X0 - c*1.3 + 57/K.
  const float dz = 1.3f;
  const float x = s.X0 - s.c * dz + 57.0f / s.K;
  const Out o = look(x, dz, 5, 8.0f);
  EXPECT_EQ(o.ilayer, 3);
  EXPECT_NEAR(o.dellay, 0.65f, 1e-6);
  EXPECT_NEAR(o.rforce, 57.0f, 2e-3);
  // The bilinear tension is reproduced by the bicubic spline.
  EXPECT_NEAR(o.tt, s.T0 + 57.0f + s.g * dz, 2e-3);
  EXPECT_NEAR(o.topang, s.a0 - s.a1 * 57.0f, 1e-5);
  // The top of the span takes the top layer alone.
  const Out top = look(s.sep(9, 5), 4.0f, 5, 8.0f);
  EXPECT_EQ(top.ilayer, 4);
  EXPECT_FLOAT_EQ(top.dellay, 1.0f);
  EXPECT_NEAR(top.rforce, s.H(9), 1e-3);
  EXPECT_NEAR(top.tt, s.ten(9, 5), 2e-3);
}

TEST_F(LoadupTest, LiftOffPairExtrapolatesEachSideAndNeverGoesNegative) {
  s.b = 0.5f;  // grounded length 0 from H = 50 on (row 6)
  tt::fill(1, s);
  // Between rows 5 (H 40, grounded 20) and 6 (H 50, lifted off).
  const float x = s.sep(5, 1) + 0.9f * (s.sep(6, 1) - s.sep(5, 1));  // H = 49
  const Out o = look(x, 0.0f, 1, 0.0f);
  EXPECT_EQ(o.min, 5);
  // Grounded length from rows 4 and 5: 100 - 2 H, at H = 49: 2.
  EXPECT_NEAR(o.botlen, 2.0f, 1e-3);
  // Anchor angle from rows 6 and 7: (H - 50) / 1000 < 0, held at 0.
  EXPECT_EQ(o.botang, 0.0f);
  const float x2 = s.sep(5, 1) + 0.99f * (s.sep(6, 1) - s.sep(5, 1));  // H = 49.9
  const Out o2 = look(x2, 0.0f, 1, 0.0f);
  EXPECT_NEAR(o2.botlen, 0.2f, 1e-3);
}

TEST_F(LoadupTest, SlackLineTakesTheVerticalSolution) {
  // A chain of 200 units weighing 0.1 per unit, anchor 100 below the water,
  // fairlead at the waterline: 100 hangs, 100 lies on the seabed.
  define(1, {{200.0, 0.1, 0.0}});
  tt::fill(1, s);
  anchgt[0] = 100.0f;
  totwt[0] = 20.0f;
  const Out o = look(s.X0 - 50.0f, 0.0f, 1, 0.0f);
  EXPECT_EQ(o.rforce, 0.0f);
  EXPECT_FLOAT_EQ(o.delz, 102.0f);
  EXPECT_NEAR(o.tt, 0.1f * 102.0f, 1e-3);
  EXPECT_NEAR(o.botlen, 200.0f - 102.0f, 1e-3);
  EXPECT_NEAR(o.topang, 1.5707964f, 1e-6);
  EXPECT_FLOAT_EQ(o.fgz, -o.tt);
  EXPECT_EQ(screen(), "");
}

}  // namespace
