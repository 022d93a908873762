// Drag dissipation integrals of a catenary element, with point motions from
// a stand-in of the line dynamics' point-motion routine.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/damping/element_drag.h"

namespace {

using cf = std::complex<float>;

// The stand-in: normal displacement per unit top x motion = A + B q, none
// per unit top z motion, no bottom terms; top derivatives with Jacobian J.
struct Stub {
  float A = 1, B = 0;
  double J = 1;
  int calls = 0;
};
Stub stub;

void point_motion(double DQF, double DQB, int NQP, int, int, PointSensitivities* PTS) {
  ++stub.calls;
  CatcomRecord& c = catcom();
  c.DXFDP = stub.J;
  c.DZFDT = 1;
  c.DXFDT = c.DZFDP = 0;
  for (int k = 0; k < NQP; ++k) {
    const double q = DQB + k * (DQF - DQB) / (NQP - 1);
    PTS[k] = PointSensitivities{static_cast<float>(stub.A + stub.B * q), 0, 0, 0, 0, 0};
  }
}

class ElementDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_line_tables();
    reset_catenary_dynamics();
    stub = Stub{};
    LINCOM.DSLOPE = 0.0;
    LINCOM.BOTELM = 0;
  }
  float E = -1, C = -1;
  void run(double TX, double DQF, double DQB, int NQP, cf xl, cf xh, int IELEM = 1) {
    const cf z(0, 0);
    const ElementEndMotion low{xl, z, z, z}, high{xh, z, z, z};
    ELMDMP(TX, DQF, DQB, NQP, 1, &low, high, &E, C, IELEM, 0, &point_motion);
  }
};

TEST_F(ElementDrag, ConstantMotionsGiveTheClosedForms) {
  stub.A = 0.5f;
  const cf xl(2.0f, 0), xh(0, 3.0f);  // |dL| = 1, |dH| = 1.5
  for (int nqp : {3, 5, 7, 19}) {
    run(40.0, 1.2, 0.2, nqp, xl, xh);
    const double dL = 1.0, dH = 1.5;
    EXPECT_NEAR(E, dL * dL * dH * 40 * 1.0, 1e-4) << nqp;
    EXPECT_NEAR(C, 4.0 / 3.0 * dH * dH * dH * 40 * 1.0, 1e-3) << nqp;
    EXPECT_EQ(stub.calls, 1);  // once per element
    stub.calls = 0;
  }
}

TEST_F(ElementDrag, JacobianScalesAndIsStored) {
  stub.J = 2.0;
  run(10.0, 1.0, 0.0, 5, cf(1, 0), cf(1, 0));
  EXPECT_DOUBLE_EQ(catcom().JACOBY, 2.0);
  EXPECT_NEAR(C, 4.0 / 3.0 * 0.125 * 10, 1e-5);  // |dH| = 1/2
  stub.J = 0.0;
  run(10.0, 1.0, 0.0, 5, cf(1e-20f, 0), cf(1e-20f, 0));
  EXPECT_DOUBLE_EQ(catcom().JACOBY, 1e-20);
  EXPECT_NEAR(C, 4.0 / 3.0 * 10, 1e-4);
}

TEST_F(ElementDrag, SimpsonIsExactForACubicIntegrand) {
  // |dH| = q over q in [0.2, 1.0]: C = 4/3 TX (1 - 0.2^4)/4; |dL| = 1.
  stub.A = 0;
  stub.B = 1;
  run(5.0, 1.0, 0.2, 5, cf(1, 0), cf(1, 0));
  EXPECT_NEAR(C, 4.0 / 3.0 * 5 * (1 - std::pow(0.2, 4)) / 4, 1e-5);
  EXPECT_NEAR(E, 5 * (1 - std::pow(0.2, 4)) / 4, 1e-5);  // |dL|^2 |dH| = q^3 too
}

TEST_F(ElementDrag, BuoyantElementWithFallingTangentIsPositive) {
  run(-30.0, 0.2, 1.2, 5, cf(1, 0), cf(1, 0));
  EXPECT_NEAR(E, 30.0, 1e-4);
  EXPECT_GT(C, 0.0f);
}

TEST_F(ElementDrag, GroundedOrDegenerateElementsGiveZero) {
  LINCOM.BOTELM = 2;
  LINCOM.DSLOPE = 0.1;
  run(10.0, 0.05, 0.0, 5, cf(1, 0), cf(1, 0), /*IELEM*/ 2);  // on the seabed
  EXPECT_EQ(E, 0.0f);
  EXPECT_EQ(C, 0.0f);
  EXPECT_EQ(stub.calls, 0);
  run(10.0, 0.05, 0.0, 5, cf(1, 0), cf(1, 0), /*IELEM*/ 1);  // above the touchdown element
  EXPECT_GT(C, 0.0f);
  LINCOM.BOTELM = 0;
  run(10.0, 0.05, 0.0, 5, cf(1, 0), cf(1, 0), 1);  // no touchdown: only the tangent test
  EXPECT_EQ(C, 0.0f);
  run(10.0, 0.5, 0.5, 5, cf(1, 0), cf(1, 0), 1);  // equal tangents
  EXPECT_EQ(C, 0.0f);
  run(10.0, 0.5, 0.1, 1, cf(1, 0), cf(1, 0), 1);  // one point spans no step: zeros, not a division by 0
  EXPECT_EQ(E, 0.0f);
  EXPECT_EQ(C, 0.0f);
}

// A stand-in with every term of the point motions varying along the element.
void full_point_motion(double DQF, double DQB, int NQP, int, int, PointSensitivities* PTS) {
  ++stub.calls;
  CatcomRecord& c = catcom();
  c.DXFDP = 1.5;
  c.DZFDT = 0.75;
  c.DXFDT = 0.1;
  c.DZFDP = -0.2;
  for (int k = 0; k < NQP; ++k) {
    const float q = static_cast<float>(DQB + k * (DQF - DQB) / (NQP - 1));
    PTS[k] = PointSensitivities{0.3f + q, 0.7f - 0.2f * q, 0, 0, 1.0f / std::sqrt(1.0f + q * q),
                                q / std::sqrt(1.0f + q * q)};
  }
}

// Several low-frequency excursions at once: each one's integral as that of
// it alone, to the bit, the points evaluated once; an element left out gives
// zeros and false.
TEST_F(ElementDrag, SeveralLowExcursionsAtOnceGiveTheBitsOfEachAlone) {
  const ElementEndMotion low[3] = {{cf(1.0f, 0), cf(0.2f, 0), cf(-0.3f, 0), cf(0.05f, 0)},
                                   {cf(-0.4f, 0.1f), cf(0.9f, 0), cf(0.1f, -0.2f), cf(0, 0.3f)},
                                   {cf(0.03f, 0), cf(-1.7f, 0), cf(0, 0), cf(2.1f, 0)}};
  const ElementEndMotion high{cf(0.6f, 0), cf(-0.25f, 0), cf(0.15f, 0), cf(0.4f, 0)};
  for (int nqp : {3, 7, 19}) {
    float alone[3], c_alone = 0;
    for (int k = 0; k < 3; ++k) {
      ELMDMP(12.5, 0.9, 0.15, nqp, 1, &low[k], high, &alone[k], c_alone, 1, 0, &full_point_motion);
    }
    stub.calls = 0;
    float E3[3] = {-1, -1, -1}, C3 = -1;
    EXPECT_TRUE(ELMDMP(12.5, 0.9, 0.15, nqp, 3, low, high, E3, C3, 1, 0, &full_point_motion));
    EXPECT_EQ(stub.calls, 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(E3[k], alone[k]) << nqp << " " << k;
      EXPECT_GT(E3[k], 0.0f);
    }
    EXPECT_EQ(C3, c_alone) << nqp;
  }
  LINCOM.BOTELM = 1;
  LINCOM.DSLOPE = 1.0;
  float E3[3] = {-1, -1, -1}, C3 = -1;
  EXPECT_FALSE(ELMDMP(12.5, 0.9, 0.15, 5, 3, low, high, E3, C3, 1, 0, &full_point_motion));
  for (float e : E3) EXPECT_EQ(e, 0.0f);
  EXPECT_EQ(C3, 0.0f);
}

// Excursions in phase with their ends (no imaginary parts) give the bits of
// the complex form: the same excursions with imaginary parts far below the
// real ones' last digit, which send every point through the complex modulus.
TEST_F(ElementDrag, InPhaseExcursionsGiveTheBitsOfTheComplexForm) {
  const float tiny = 1.0e-30f;
  const ElementEndMotion low[2] = {{cf(1.0f, 0), cf(0.2f, 0), cf(-0.3f, 0), cf(0.05f, 0)},
                                   {cf(0.03f, 0), cf(-1.7f, 0), cf(0.8f, 0), cf(2.1f, 0)}};
  const ElementEndMotion high{cf(0.6f, 0), cf(-0.25f, 0), cf(0.15f, 0), cf(0.4f, 0)};
  ElementEndMotion low_c[2] = {low[0], low[1]};
  for (ElementEndMotion& m : low_c) m.dzbot += cf(0, tiny);
  ElementEndMotion high_c = high;
  high_c.dxfld += cf(0, tiny);
  for (int nqp : {3, 9, 19}) {
    float E[2], C = 0, Ec[2], Cc = 0;
    EXPECT_TRUE(ELMDMP(12.5, 0.9, 0.15, nqp, 2, low, high, E, C, 1, 0, &full_point_motion));
    EXPECT_TRUE(ELMDMP(12.5, 0.9, 0.15, nqp, 2, low_c, high_c, Ec, Cc, 1, 0, &full_point_motion));
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(E[k], Ec[k]) << nqp << " " << k;
      EXPECT_GT(E[k], 0.0f);
    }
    EXPECT_EQ(C, Cc) << nqp;
    EXPECT_GT(C, 0.0f);
  }
}

}  // namespace

namespace {

TEST(LineDragPoints, OddCountsByTangentChange) {
  struct Case {
    double dq;
    int n;
  };
  for (const Case c : {Case{0.0, 5}, Case{0.59, 5}, Case{0.65, 7}, Case{0.85, 9}, Case{1.75, 17}, Case{1.8, 19},
                       Case{7.0, 19}}) {
    EXPECT_EQ(line_drag_points(0.3 + c.dq, 0.3), c.n) << c.dq;
    EXPECT_EQ(line_drag_points(0.3, 0.3 + c.dq), c.n) << c.dq;  // falling tangent
  }
}

}  // namespace
