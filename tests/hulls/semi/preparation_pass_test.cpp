// A whole wave-frequency preparation pass on the four-column platform of the
// member hull: every heading of a spread sea ends with finite motions in the
// attachment-point motion file.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "hulls/semi/semi_hull.h"
#include "linedyn/line_dynamics.h"
#include "semi_fixture.h"
#include "support/console_fixture.h"
#include "sysutl/files.h"
#include "vessel/auxprp.h"
#include "vessel/hull_protocol.h"
#include "vessel/motion_file.h"
#include "vessel/vessel_run.h"

namespace {

// Has the signature the line driver binding expects and ignores both arguments, so a call made
// through the binding changes no line state.
void no_line_state(const float*, const float*) {}

class PlatformPreparation : public qtest::ConsoleTest {
 protected:
  void SetUp() override {
    qtest::ConsoleTest::SetUp();
    semitest::platform_case();
    vessel_run::reset();
    hulls::reset_hull_families();
    bind_semi_hull_family();
    // The bind call hands back the driver that was bound before; it is held so that TearDown can
    // restore it and the stub does not stay bound for later tests.
    old_ = auxprp::bind_line_driver(&no_line_state);
  }
  void TearDown() override {
    auxprp::bind_line_driver(old_);
    hulls::reset_hull_families();
    qtest::ConsoleTest::TearDown();
  }
  auxprp::LineDriver old_ = nullptr;
};

TEST_F(PlatformPreparation, EveryHeadingOfASpreadSeaHasFiniteMotions) {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  t.VESTYP() = 5;
  t.ISPM = 6;
  t.NEGSUM = 1;
  t.NWP = 21;
  // Periods run from 4 to 24 in steps of one, filling the NWP = 21 entries; the read loop below
  // counts on the same 21.
  for (int i = 0; i < 21; ++i) t.T[i] = 4.0f + static_cast<float>(i);
  t.LRANDM = 1;
  t.LSPRED = 1;
  t.NA = 4;
  t.COSEXP = 2.0f;
  t.ANGSEC = 180.0f;
  t.WAVTYP = 2;
  t.SWHT[0] = 6.0f;
  t.SIGPD[0] = 11.0f;
  t.SEAHDG[0] = 30.0f;
  t.NSEAHG = 1;
  t.NSEAHT = 1;
  t.NDIR = 1;
  t.TENSRF = 1;
  t.NLIN = 1;
  catcom().DTFDZF[0] = 1.0f;
  catcom().DTFDXF[0] = 2.0f;
  t.IVESL() = 1;
  t.RACC()[0][0] = 30.0f;
  t.RACC()[0][1] = 30.0f;
  t.RACC()[0][2] = 0.0f;
  t.LDSP() = 1;
  for (int d = 0; d < 6; ++d) t.MOTION[d] = 1;
  // Twenty blank lines stand ready for any pause or prompt in the pass.
  answers(std::string(20, '\n'));
  const float zero[150] = {};
  // Only the first element is 45; the other 149 are zero.
  const float angdpr[150] = {45.0f};
  const float vesloc[3] = {0.0f, 0.0f, 0.1f};
  AUXPRP(zero, angdpr, zero, false, vesloc);

  ZQOPEN("FAIRMOT", 0, 1, 0, 10, "TEST", 6, 5);
  std::int32_t nrao = 0;
  ASSERT_TRUE(motion_file::read_file_header(10, nrao));
  EXPECT_GE(nrao, 5);
  bool any_motion = false;
  // The file is read in sequence: a heading's record, its header, then one point record per
  // period. Reading fewer or more than 21 points would put the next heading out of step.
  for (int k = 0; k < nrao; ++k) {
    motion_file::HeadingRecord hr;
    motion_file::HeadingHeader hh;
    ASSERT_TRUE(motion_file::read_heading_record(10, hr));
    ASSERT_TRUE(motion_file::read_heading_header(10, hh));
    for (int i = 0; i < 21; ++i) {
      motion_file::PointRecord p;
      ASSERT_TRUE(motion_file::read_point_record(10, p));
      for (const auto& c : {p.CQRX, p.CQRY, p.CQRZ, p.CRRAOP, p.CYRAOP, p.CPRAOP, p.CQFLD_X, p.CQFLD_Y, p.CQFLD_Z}) {
        EXPECT_TRUE(std::isfinite(c.real()) && std::isfinite(c.imag())) << "heading " << hr.RAOANG << " period " << i;
      }
      // Motions that are all zero are finite too, so at least one nonzero CQRZ is required as
      // well.
      if (std::abs(p.CQRZ) > 0.0f) any_motion = true;
    }
  }
  EXPECT_TRUE(any_motion);
  // The sea-state record comes after the last heading, so it is reached only once all nrao
  // headings have been read.
  motion_file::SeaStateRecord s;
  ASSERT_TRUE(motion_file::read_sea_state(10, s));
  EXPECT_GT(s.CSEAHT, 0.0f);
  EXPECT_TRUE(std::isfinite(s.WRLRMS));
  HCLOSE(10, "FAIRMOT", "TEST", 6);
}

}  // namespace
