// The print pass of pages 6, 9b, 12 (with its member sheets), 13, 16, 17, 22
// and the More output options page into the input-echo file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pages/vessel/kivra_page.h"
#include "pages/vessel/page_fixture.h"
#include "pages/vessel/vessel_pages.h"
#include "sysutl/units.h"
#include "timedomain/td_options.h"
#include "timedomain/td_options_file.h"

namespace {

// Fixture for the print pass. The option record and the page's own state outlive a single test, so
// both are reset before and after it; values left by another test would otherwise reach the echo
// file.
class EchoPrint2 : public qtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    reset_kivracom();
    reset_kivra_page();
  }
  void TearDown() override {
    // The option state is cleared before the base class takes down its own part, the reverse of
    // the order in SetUp.
    reset_kivracom();
    reset_kivra_page();
    PageTest::TearDown();
  }
};

// Fills the record with the case behind the reference file. A change to a value here can change
// the printed text, and the reference must then change with it.
void scripted_option_case(TPCM& t) {
  t.NUNTS = 0;
  t.LQUAS() = 1;
  t.LSGLFD() = 1;
  t.SGLFDP() = 5.0f;
  t.LYWLFD() = 1;
  t.YWLFDP() = 3.25f;
  t.LSWDMP() = 1;
  t.SWMDMP() = 2.5f;
  t.LYWPRD() = 1;
  t.YWK() = 12.0f;
  t.MAXCYL = 50;
  t.NCYL = 2;
  t.CCOFDX = t.CCOFDY = t.CCOFDZ = 1.0f;
  // Member 1 runs along x from -100 to 100, and member 2 stands upright at y = 40 from z = 10 to z
  // = 120.
  const float base[2][3] = {{-100, 0, 0}, {0, 40, 10}}, top[2][3] = {{100, 0, 0}, {0, 40, 120}};
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 3; ++i) {
      t.RCYLB[m][i] = base[m][i];
      t.RCYLT[m][i] = top[m][i];
      t.CYLCM[m][i] = 1.0f;
      t.CYLCD[m][i] = 1.0f;
    }
  }
  // The third dimension matches the distance between the end points: 200 for member 1 and 120 - 10
  // = 110 for member 2.
  t.DIAMS[0][0] = 30; t.DIAMS[0][1] = 20; t.DIAMS[0][2] = 200;
  t.DIAMS[1][0] = 40; t.DIAMS[1][1] = 40; t.DIAMS[1][2] = 110;
  t.NCYLTP[1] = 1;
  // This is the area of a circle of diameter 40: pi * 40 * 40 / 4 = 1256.64.
  t.XAREA[1] = 1256.64f;
  t.TOPTYP[1] = 1;
  t.BOTTYP[1] = 2;
  t.MASCMP[1] = 1;
  t.DRGCMP[0] = 1;
  BodyBlock& v = t.body1;
  v.XWNDAR = 12000.0f;
  v.YWNDAR = 15000.0f;
  v.ZXWARM = 150.0f;
  v.ZYWARM = 140.0f;
  v.WNDFAC = v.CURFAC = 1.0f;
  v.XCURAR = 9000.0f;
  v.YCURAR = 9500.0f;
  v.BOWFAC = 1.0f;
  v.STRNFC = 1.25f;
  v.VWDFAC = v.WVFCX = v.WVFCY = 1.0f;
  v.WVFCM = 0.8f;
  v.WVDGCX = v.WVDGCY = v.WVDGCM = v.VWDRGFC = 1.0f;
  v.LWBARG = 273 * 5;
  v.LCBARG = 273;
  t.LWIND = 1;
  t.NWP = 7;
  // The seven values run from 6 to 18 in steps of 2.
  for (int i = 0; i < 7; ++i) t.T[i] = 6.0f + 2.0f * static_cast<float>(i);
  t.SLPHT = 20.0f;
  t.WAVHDG[0] = 180.0f;
  t.LFORCE = 1;
  t.SQLFRC = 2;
  t.LPHANTOM_WGHT = 1;
  t.TLP_TENSION = 2500.0f;
  t.IUNIT = 1;
  t.DURATN = 3.0f;
  t.NLIN = 8;
  t.NDYNEV = 2;
  t.IDYNEV[0] = 1;
  t.IDYNEV[1] = 5;
  t.WriteAuxDatFiles() = 1;
}

TEST_F(EchoPrint2, PagesPrintOnceIntoTheEchoFile) {
  scripted_option_case(t());
  // The options file from an earlier session.
  std::int32_t picks[150] = {1, 5};
  float hours = 0.0f, diameter = 0.0f;
  std::int32_t rebuild = 0, suppress = 0;
  // The defaults must be loaded before the file is written, since WRITE_TD_OPTS puts out what the
  // option record holds.
  LOAD_DEFAULT_OPTS(0, 2, std::span<const std::int32_t>(t().IDYNEV, 150), picks, rebuild, suppress, 3.0f, diameter,
                    hours);
  WRITE_TD_OPTS("KIVRADAT", 6.8f, 0, kKivraFileVersion, kKivraFileIncrement, 3.0f, 2,
                std::span<const std::int32_t>(t().IDYNEV, 150), picks);
  // The record is emptied after the file is written, so the options page has to take its values
  // from the file.
  reset_kivracom();

  ASSERT_EQ(qio::open_unit(1, "TLPIN.qrpt", qio::Form::Text, qio::Mode::Write), 0);
  t().EDUNIT = 1;
  // A value other than 0 selects the print pass, in which the pages ask nothing; no answers are
  // scripted here.
  t().LCOPY = 1;
  TPCM& s = t();
  QUASCK(s.LBACK, s.LQUAS(), s.EDUNIT, 5, s.IPAG, s.IBATCH, s.LCOPY, "6", s.LSGLFD(), s.LSWLFD(), s.LYWLFD(),
         s.SGLFDP(), s.SWLFDP(), s.YWLFDP());
  VESEL4("9b", "Vessel", s.LSGDMP(), s.LSWDMP(), s.LYWDMP(), s.LSGPRD(), s.LSWPRD(), s.LYWPRD(), s.SGMDMP(),
         s.SWMDMP(), s.YWMDMP(), s.SGK(), s.SWK(), s.YWK(), s.SIMTYP, s.LCOPY, s.EDUNIT, 5, s.LBACK, s.NUNTS, s.IPAG,
         s.IBATCH);
  CYLNDR("12");
  AREAS("13", "Vessel", s.body1, s);
  EXTEND("16");
  MORREG("17");
  SEMOT2("21");
  KivraOpts("22", s, 6.8f, 0, 2);
  // The unit is closed before the file is read back, so that no text is still waiting in a buffer.
  qio::close_unit(1);
  EXPECT_EQ(t().LBACK, 0);
  // The counter starts at 1 and ends at 1 + 8 + 2 = 11.
  EXPECT_EQ(t().LCOPY, 1 + 8 + 2);  // one page rule per page (8) and one per member sheet (2)
  EXPECT_EQ(screen(), "");
  const std::string got = qtest::slurp("TLPIN.qrpt");
  // With WRITE_ECHO set to a path, the text is also saved there, which helps when comparing it
  // with the reference. Binary mode keeps the line ends unchanged.
  if (getenv("WRITE_ECHO")) std::ofstream(std::string(getenv("WRITE_ECHO")), std::ios::binary) << got;
  EXPECT_EQ(got, qtest::slurp(std::string(QUELDA_TEST_DATA) + "/echo_pages2.qrpt"));
}

}  // namespace
