// The disc-buoy family in the disc slot of the hull protocol.
#include <gtest/gtest.h>

#include "hulls/disc/disc_characterization.h"
#include "hulls/disc/disc_family.h"
#include "hulls/disc/disc_forces.h"
#include "hulls/disc/disc_pages.h"
#include "hulls/disc/disc_raos.h"
#include "session/case_record.h"

// Binds the family into an emptied table, then checks both halves of the dispatch: the vessel type
// picks the slot, and the slot holds the five disc routines.
TEST(DiscProtocol, VesselTypeFourReachesTheDiscFamily) {
  hulls::reset_hull_families();
  const hulls::HullCalls old = hulls::bind_disc_family();
  // Binding returns the calls it displaced, which are unbound because the table was just reset.
  EXPECT_FALSE(old.bound());
  reset_case_record();
  tpcm().VESTYP() = 4;
  EXPECT_EQ(hulls::select_hull_slot(tpcm()), static_cast<int>(hulls::HullSlot::kDisc));
  const hulls::HullCalls c = hulls::hull_family_at(hulls::HullSlot::kDisc);
  EXPECT_EQ(c.characterize, &DSKCHR);
  EXPECT_EQ(c.forces, &DSKFRC);
  EXPECT_EQ(c.raos, &DSKRAO);
  EXPECT_EQ(c.summary, &DSKSUM);
  EXPECT_EQ(c.motion_page, &DSKOUT);
  // The table outlives the test, so it is emptied again for whichever test runs next.
  hulls::reset_hull_families();
}

#include <cmath>
#include <string>

#include "disc_fixture.h"
#include "support/console_fixture.h"
#include "vessel/characterization.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_run.h"

namespace {

// The characterization pass of an unmoored disc-buoy case writes the
// summary report "DISCSUM.qrpt"; a heading pass then gives forces and RAOs.
class DiscPass : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    disctest::buoy_case();
    reset_motion_stats();
    vessel_run::reset();
    hulls::reset_hull_families();
    hulls::bind_disc_family();
    TPCM& t = tpcm();
    t.IYEAR = 2026;
    t.IUNIT = 1;
    t.NEGSUM = 0;
    t.COSEXP = 2.0f;
    t.ANGSEC = 180.0f;
    t.NA = 6;
    t.NDIR = 1;
    t.WAVHDG[0] = 45.0f;
    vtest::set_grid(80, 1.5f, 0.25f);  // 1.5 .. 21.25 s
  }
  // Unbinds the disc family so that later tests do not inherit it.
  void TearDown() override {
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
};

// Runs the chain through the bound family rather than by calling the DSK routines directly.
TEST_F(DiscPass, CharacterizationPassAndAHeadingPass) {
  ASSERT_EQ(stop_status([] { VESL1(); }), -1) << screen() << errors();
  // This is a reference to the shared record, so the checks at the end read what the heading pass
  // wrote later.
  const HimemRecord& h = himem();
  EXPECT_NEAR(h.EDRAFT, disctest::kDraft, 1e-4f);
  EXPECT_GT(h.GAMHEV, 0.0f);
  const std::string rep = qtest::slurp("DISCSUM.qrpt");
  const auto page1 = rep.find("I.  PHYSICAL CHARACTERISTICS SUMMARY");
  const auto page2 = rep.find("II.  UNMOORED VESSEL MOTION CHARACTERISTICS");
  ASSERT_NE(page1, std::string::npos) << rep;
  ASSERT_NE(page2, std::string::npos);
  EXPECT_LT(page1, page2);
  EXPECT_NE(rep.find("UNMOORED HEAVE PERIOD .................."), std::string::npos);

  // IRAO counts from 1, so heading 1 is RAOANG[0].
  wavcom().IRAO = 1;
  himem().RAOANG[0] = 45.0f;
  int pass = 5;
  // Forces come first: the RAO step reads them from the response arrays and overwrites them with
  // the motions.
  hulls::hull_forces(pass);
  hulls::hull_raos();
  const int n = tpcm().NWP;
  // Yaw, the sixth motion, is left out. The modulus is not finite if either part is not.
  for (int d = 1; d <= 5; ++d)
    for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isfinite(std::abs(h.response(d)[i]))) << d << " " << i;
  // The longest waves lift the buoy with them.
  EXPECT_NEAR(std::abs(h.HVRAO()[n - 1]), 1.0f, 0.1f);
}

}  // namespace
