// The user RAO table: interpolation in the table, the conversion of the
// rotations and the shift of surge and sway, the unit RAOs of a missing file,
// and the once-per-run reading and warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "grid_fixture.h"
#include "support/console_fixture.h"
#include "vessel/user_raos.h"
#include "vessel/vessel_run.h"

namespace {

TEST(UnitRaos, ModulusOneAndSixtyDegreeSteps) {
  std::complex<float> sg, sw, hv, pt, rl, yw;
  UNITRAO(1.0f, 0.0f, sg, sw, hv, pt, rl, yw);
  const std::complex<float> v[6] = {sg, sw, hv, rl, pt, yw};
  for (int d = 0; d < 6; ++d) {
    const double ph = (45.0 + 60.0 * d) * M_PI / 180.0;
    EXPECT_NEAR(v[d].real(), std::cos(ph), 1e-6) << d;
    EXPECT_NEAR(v[d].imag(), std::sin(ph), 1e-6) << d;
  }
  EXPECT_NEAR(sw.real(), -0.2588190f, 1e-6f);
  EXPECT_NEAR(yw.imag(), -0.2588190f, 1e-6f);
}

TEST(Cintrp4, HalfwayGivesTheComplexMean) {
  std::vector<std::complex<float>> tab(121 * 145);
  const float w[3] = {0.5f, 1.0f, 1.5f};
  const float a[2] = {0.0f, 90.0f};
  tab[0] = {1.0f, 2.0f};          // (w 1, a 1)
  tab[121] = {3.0f, -2.0f};       // (w 1, a 2)
  tab[1] = {5.0f, 0.0f};          // (w 2, a 1)
  tab[122] = {7.0f, 4.0f};        // (w 2, a 2)
  std::complex<float> c;
  CINTRP4(tab, w, a, 0.5f, 45.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(2.0f, 0.0f));
  CINTRP4(tab, w, a, 0.75f, 45.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(4.0f, 1.0f));
  // Outside: linear extrapolation of the end pairs.
  CINTRP4(tab, w, a, 0.5f, 180.0f, c, 1, 1, 3, 2);
  EXPECT_EQ(c, std::complex<float>(5.0f, -6.0f));
}

class UserRaoTable : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    vtest::clear_records();
    vessel_run::reset();
    TPCM& t = tpcm();
    t.EDUNIT = 6;
    t.VKG() = 10.0f;
    vtest::set_grid(3, 6.0f, 2.0f);  // w = 1.047, 0.785, 0.628
    HimemRecord& h = himem();
    h.VTCRP = 10.0f;
    h.VTCRR = 10.0f;
    h.RAOANG[0] = 45.0f;
    wavcom().IRAO = 1;
  }
  // A table over 0.5..1.5 rad/s and headings 0, 90 whose value for degree of
  // freedom d is (d + w, d - heading/90) (linear, so interpolation is exact).
  void write_table(const std::string& name, int nfreq = 3, int naz = 2) {
    std::ostringstream f;
    f << nfreq << ", " << naz << "\r\n";
    for (int j = 0; j < naz; ++j) {
      const float hd = 90.0f * static_cast<float>(j);
      f << hd << "\r\n";
      for (int i = 0; i < nfreq; ++i) {
        const float w = 0.5f + static_cast<float>(i) * (1.0f / static_cast<float>(nfreq - 1));
        f << w;
        for (int d = 1; d <= 6; ++d) f << "\t" << d + w << "\t" << d - hd / 90.0f;
        f << "\r\n";
      }
    }
    std::ofstream(name, std::ios::binary) << f.str();
  }
};

TEST_F(UserRaoTable, InterpolatesAndConvertsRotations) {
  write_table("USERRAOS.txt");
  tpcm().VKG() = 4.0f;  // centres 6 above the centre of gravity
  USRRAO("USERRAOS.txt ");
  const HimemRecord& h = himem();
  for (int i = 0; i < 3; ++i) {
    const float w = wavcom().W[i];
    const float k = h.rl(h.LCNWK + i);
    auto tab = [&](int d) { return std::complex<float>(d + w, d - 0.5f); };
    EXPECT_NEAR(std::abs(h.HVRAO()[i] - tab(3)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.RLRAO()[i] - k * tab(4)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.PTRAO()[i] - k * tab(5)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.YWRAO()[i] - k * tab(6)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.SGRAO()[i] - (tab(1) + 6.0f * k * tab(5))), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(h.SWRAO()[i] - (tab(2) - 6.0f * k * tab(4))), 0.0f, 1e-5f);
  }
  EXPECT_EQ(h.IW, 4);
  EXPECT_EQ(screen(), "");
}

TEST_F(UserRaoTable, MissingFileGivesUnitRaosWithOneWarning) {
  answers("\n");
  USRRAO("USERRAOS.txt ");
  EXPECT_NE(screen().find("\n ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt \" not found;\n"
                          "     Reason: No such file or directory\n"
                          "     Dimensionless RAOs will default to unity.\n\n"),
            std::string::npos);
  const HimemRecord& h = himem();
  for (int i = 0; i < 3; ++i) {
    const float k = h.rl(h.LCNWK + i);
    EXPECT_NEAR(h.SGRAO()[i].real(), 0.7071068f, 1e-6f);  // no shift: centres at the centre of gravity
    EXPECT_NEAR(h.HVRAO()[i].real(), -0.9659258f, 1e-6f);
    EXPECT_NEAR(std::abs(h.RLRAO()[i]), k, 1e-6f);
  }
  clear_screen_text();
  USRRAO("USERRAOS.txt ");
  EXPECT_EQ(screen(), "");
}

TEST_F(UserRaoTable, FrequencyOutsideWarnsOncePerRun) {
  write_table("USERRAOS.txt");
  vtest::set_grid(3, 3.0f, 2.0f);  // 2.09 rad/s lies above the table
  answers("\n");
  USRRAO("USERRAOS.txt ");
  EXPECT_NE(screen().find(" ++> Warning: Frequency outside user-supplied RAO range;\n"
                          "     \"continue\" to extrapolate outside available range.\n"),
            std::string::npos);
  const float w = wavcom().W[0];
  EXPECT_NEAR(std::abs(himem().HVRAO()[0] - std::complex<float>(3 + w, 2.5f)), 0.0f, 1e-5f);
  clear_screen_text();
  USRRAO("USERRAOS.txt ");
  EXPECT_EQ(screen(), "");
}

TEST_F(UserRaoTable, ReadOncePerNameAndAgainAfterAnother) {
  write_table("USERRAOS.txt");
  USRRAO("USERRAOS.txt ");
  const std::complex<float> first = himem().HVRAO()[1];
  std::filesystem::remove("USERRAOS.txt");
  USRRAO("USERRAOS.txt ");  // kept in memory
  EXPECT_EQ(himem().HVRAO()[1], first);
  write_table("UTANKRAO.txt");
  USRRAO("UTANKRAO.txt ");
  answers("\n");
  USRRAO("USERRAOS.txt ");  // read again: now missing
  EXPECT_NE(screen().find("not found;"), std::string::npos);
}

TEST_F(UserRaoTable, DimensionsOutOfRangeStop) {
  struct Case {
    int nfreq, naz;
    bool stops;
  };
  for (const Case c : {Case{121, 145, false}, Case{122, 2, true}, Case{3, 146, true}, Case{1, 2, true}}) {
    vessel_run::reset();
    clear_screen_text();
    if (c.stops) {
      std::ofstream("USERRAOS.txt") << c.nfreq << " " << c.naz << "\n";
      answers("\n");
      EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), qio::kExitError);
      EXPECT_NE(screen().find(" ++>  User-supplied RAO array dimensions = ["), std::string::npos);
      EXPECT_NE(screen().find("      maximum allowable array dimensions = [121,145]\n"), std::string::npos);
    } else {
      write_table("USERRAOS.txt", c.nfreq, c.naz);
      EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), -1);
    }
  }
}

TEST_F(UserRaoTable, ShortFileIsAFileError) {
  std::ofstream("USERRAOS.txt") << "3 2\n0.0\n0.5 1 2 3\n";
  answers("\n");
  EXPECT_EQ(stop_status([] { USRRAO("USERRAOS.txt "); }), qio::kExitError);
  EXPECT_NE(screen().find("USRRAO"), std::string::npos);
}

}  // namespace
