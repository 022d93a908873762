// The ship family through the hull-model protocol: the characterization pass
// of a ship case characterizes the box, fixes the roll damping and writes the
// summary report "SHIPSUM.qrpt"; a heading pass then gives forces and RAOs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hulls/ship/ship_family.h"
#include "ship_fixture.h"
#include "vessel/characterization.h"
#include "vessel/vessel_run.h"

namespace {

class ShipProtocol : public shiptest::ShipCase {
 protected:
  void SetUp() override {
    ShipCase::SetUp();
    vessel_run::reset();
    hulls::reset_hull_families();
    hulls::bind_ship_family();
    TPCM& t = tpcm();
    t.SIMTYP = 14;
    t.ISPM = 0;
    t.IYEAR = 2026;
    t.IUNIT = 1;
    t.NWP = 41;
    for (int i = 0; i < 41; ++i) t.T[i] = 4.0f + 0.5f * static_cast<float>(i);
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.NDIR = 1;
    t.WAVHDG[0] = 45.0f;
  }
  void TearDown() override {
    hulls::reset_hull_families();
    ShipCase::TearDown();
  }
};

TEST_F(ShipProtocol, CharacterizationPassOfAShipCase) {
  EXPECT_EQ(hulls::hull_family_at(hulls::HullSlot::kShip).name, std::string("ship"));
  tpcm().NEGSUM = 0;
  VESL1();
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.EDRAFT, 12.0f, 1e-3f);
  EXPECT_NEAR(h.SHIPL, 200.0f, 0.02f);
  EXPECT_GT(h.GAMROL, 0.0f);
  EXPECT_EQ(h.GAMROL, h.GAMRLI);
  const std::string rep = qtest::slurp("SHIPSUM.qrpt");
  const auto title = rep.find("Displacement-Hull Offshore Vessels");
  const auto page1 = rep.find("I.  PHYSICAL CHARACTERISTICS SUMMARY");
  const auto page2 = rep.find("II.  UNMOORED VESSEL MOTION CHARACTERISTICS");
  ASSERT_NE(title, std::string::npos);
  ASSERT_NE(page1, std::string::npos);
  ASSERT_NE(page2, std::string::npos);
  EXPECT_LT(title, page1);
  EXPECT_LT(page1, page2);
  EXPECT_NE(rep.find("BOX LENGTH ............................    200.0"), std::string::npos) << rep;

  // A heading pass through the protocol.
  wavcom().IRAO = 1;
  himem().RAOANG[0] = 45.0f;
  int pass = 5;
  hulls::hull_forces(pass);
  hulls::hull_raos();
  for (int d = 1; d <= 6; ++d)
    for (int i = 0; i < 41; ++i) EXPECT_TRUE(std::isfinite(std::abs(h.response(d)[i]))) << d << " " << i;
  // Long waves: the heave RAO tends to one.
  EXPECT_NEAR(std::abs(h.HVRAO()[40]), 1.0f, 0.05f);
}

}  // namespace
