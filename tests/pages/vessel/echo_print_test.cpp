// The print pass of the vessel and environment pages into the input-echo
// file: every page of a scripted case written once, in page order, with CR LF
// line ends and the two-screens-per-page breaks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pages/vessel/page_fixture.h"
#include "pages/vessel/tanker_page.h"
#include "pages/vessel/vessel_pages.h"
#include "sysutl/units.h"

namespace {

// Adds nothing to the page fixture; it gives the test its own suite name.
class EchoPrint : public qtest::PageTest {};

// Sets the vessel, wind, current and wave values that the pages below print. The output is
// compared with a stored file, so these values and that file belong together.
void scripted_vessel_case(TPCM& t, LOWCOF& c) {
  qrec::set_text(t.CID1, "Scripted tension-leg platform");
  qrec::set_text(t.CID2, "Echo of the vessel and environment pages");
  t.NUNTS = 0;
  t.DEPTH = 1500.0f;
  t.DWATR = 64.0f;
  BodyBlock& v = t.body1;
  v.VESTYP = 1;
  v.DISPL = 51982.0f;
  v.VKMT = 141.9f;
  v.VKML = 3434.0f;
  v.VKB = 5.04f;
  v.VKG = 34.58f;
  v.AWP = 83292.0f;
  v.LWL = 796.8f;
  v.BWL = 138.1f;
  v.DRAFT = 10.0f;
  v.PGYR = 229.7f;
  v.RGYR = 53.23f;
  v.YGYR = 233.1f;
  v.BILGR = 9.67f;
  v.VFWD = 1.687f;
  v.LRLDMP = 1;
  v.RLDAMP = 4.0f;
  v.LWBARG = 273;
  v.LCBARG = 273 * 6;
  v.LWVCOF = 273 * 7;
  v.LOADED = 100.0f;
  v.DFTPCT = 100.0f;
  v.XSHDOW = 1.0f;
  v.YSHDOW = 1.0f;
  // Two wind points are in use; the first angle is not set here and keeps what the fixture left in
  // it.
  c.NUWNPT = 2;
  c.UWNANG[1] = 180.0f;
  c.UWNCX[0] = -0.8f;
  c.UWNCX[1] = 0.7f;
  t.WNDSPD = 40.0f;
  t.WNDHDG = 180.0f;
  t.WNDTYP = 4;
  t.APIPRM = 0.025f;
  t.CURSPD = 2.0f;
  t.CURHDG = 90.0f;
  t.LCSTCR = 2;
  t.NCURNT = 2;
  // The second depth, 1500, equals the water depth set above, so the current profile reaches the
  // bottom.
  t.DPTHI[0] = 100.0f;
  t.VELI[0] = 1.5f;
  t.DPTHI[1] = 1500.0f;
  t.CURTYP = 3;
  t.RMS_CRNT = 0.1f;
  // The 0.04 is the square of the fraction 0.1 times the speed 2.0; the whole expression comes to
  // about 0.906.
  t.CURDEN = 0.04f * 2.846f / 0.1257f;
  t.LRANDM = 1;
  t.WAVTYP = 2;
  t.SEAHDG[0] = 180.0f;
  t.SWHT[0] = 30.0f;
  t.SIGPD[0] = 14.0f;
  t.MAXANG = 36;
  t.MAXSHT() = 1;
  t.LSWELL = 1;
  t.SWLTYP = 0;
  t.SWELHT = 6.0f;
  t.SWELPD = 16.0f;
  t.SWLHDG = 150.0f;
  t.SWLWID = 0.1f;
}

TEST_F(EchoPrint, EveryPageOnceIntoTheEchoFile) {
  scripted_vessel_case(t(), lowcof());
  // The unit must be open before the first page runs, because EDUNIT below sends the pages' text
  // to it.
  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  t().EDUNIT = 1;
  t().LCOPY = 1;
  // The calls follow the page numbers. The file is compared as a whole, so another order would
  // fail even with the same pages.
  STATIC();
  VESEL1("7", "Vessel", t().body1, t());
  VESEL2("8", "Vessel", t().body1, t());
  VESEL3("9", "Vessel", t().body1, t());
  LOWVES("10", "Vessel", t().body1, lowcof(), t());
  WIND("14");
  CURENT(0, "15");
  MORRAN("18");
  SWELL2("19", t());
  // Closing comes before reading, so that the file is complete.
  qio::close_unit(1);
  EXPECT_EQ(t().LBACK, 0);
  // An empty screen shows that the pages wrote to the file alone.
  EXPECT_EQ(screen(), "");
  const std::string got = qtest::slurp("TLPIN.qrpt");
  if (getenv("WRITE_ECHO")) {
    // Saves the new text at the path given in WRITE_ECHO, byte for byte, for comparison with the
    // reference.
    std::ofstream(std::string(getenv("WRITE_ECHO")), std::ios::binary) << got;
  }
  EXPECT_EQ(got, qtest::slurp(std::string(QUELDA_TEST_DATA) + "/echo_pages.qrpt"));
}

}  // namespace
