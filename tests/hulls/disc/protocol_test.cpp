// The disc-buoy family in the disc slot of the hull protocol.
#include <gtest/gtest.h>

#include "hulls/disc/disc_characterization.h"
#include "hulls/disc/disc_family.h"
#include "hulls/disc/disc_forces.h"
#include "hulls/disc/disc_pages.h"
#include "hulls/disc/disc_raos.h"
#include "session/case_record.h"

TEST(DiscProtocol, VesselTypeFourReachesTheDiscFamily) {
  hulls::reset_hull_families();
  const hulls::HullCalls old = hulls::bind_disc_family();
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
  hulls::reset_hull_families();
}
