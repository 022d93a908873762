// Sections Va/Vb, the three section V pages and the spar pages of the
// low-frequency report on disk.  The page bodies are recorders that print
// one line, so these pages show the driver's own lines, where the bodies go
// and what they are handed; one test runs the system's own bodies.
#include <gtest/gtest.h>

#include <string>

#include "report_fixture.h"

namespace {

using lfr::count;
using lfr::page;
using lfr::PagesTest;
using lfr::pad;
using qtest::crlf;

// ---- Section V ----------------------------------------------------------

void fill_groups() {
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  e.SGSTUF[13] = 16.0f;  // variances: RMS 4, 3, 2, 5, 6
  e.SWSTUF[13] = 9.0f;
  e.YWSTUF[13] = 4.0f;
  e.RLSTUF[13] = 25.0f;
  e.PTSTUF[13] = 36.0f;
  g.PENFUN[0] = 11.0f;
  g.SWYERG[0] = 12.0f;
  g.YAWERG[0] = 13.0f;
  g.EQBSRG = 21.0f;
  g.EQBSWY = 22.0f;
  g.EQBYAW = 23.0f;
  g.DXSRG = 0.5f;
  g.DYSWY = 0.25f;
  g.DZYAW = 0.125f;
  e.OFFSET[0] = -9.0f;
  g.SPRNGX_L = 31.0f;
  g.SPRNGY_L = 32.0f;
  g.SPRNGZ_L = 33.0f;
  g.SPRNGR = 34.0f;
  g.SPRNGP = 35.0f;
  e.FXENV = 41.0f;
  e.FYENV = 42.0f;
  e.TZENV = 43.0f;
  e.ISTAB = 2;
  e.FTOT[1] = 44.0f;
  g.SRGOFF = 51.0f;
  g.SWYOFF = 52.0f;
  g.YAWOFF = 53.0f;
  g.REQLIB = 54.0f;
  tpcm().LSGLFD() = 1;
  tpcm().LSWLFD() = 2;
  tpcm().LYWLFD() = 3;
  tpcm().LRLDMP() = 4;
  tpcm().LPTDMP() = 5;
}

TEST_F(PagesTest, SectionsVaAndVbForASinglePointMooring) {
  tpcm().LSPM() = 1;
  fill_groups();
  run();
  const std::string va = std::string() +
      " **********        Va. LOW-FREQUENCY NORMAL MODE PROPERTIES      **********\n"
      "\n"
      " Note: Modal summaries are provided for *qualitative* purposes only.\n"
      "       For quantitative assessments use low-frequency motions and spectra.\n"
      "\n"
      " >>> Mode #1: High-energy lateral mode, usually dominated by motion parallel to mean offset\n"
      "\n"
      " [LOWMODE mode 1]\n"
      " >>> Mode #2: Low Sway-Yaw mode (relatively long period, low energy)\n"
      "\n"
      " [LOWMODE mode 2]\n"
      " >>> Mode #3: High Sway-Yaw mode (relatively short period, high energy)\n"
      "\n"
      " [LOWMODE mode 3]\n";
  const std::string vb = std::string() +
      " *******    Vb.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY    *******\n"
      "\n"
      "\n"
      " " + pad(">>> MOORING CENTROID MOTIONS PARALLEL TO MEAN OFFSET", 78) + "\n"
      "\n"
      " [LOWPK2 mode 1 skip 1]\n"
      "\n"
      " " + pad(">>> MOORING CENTROID MOTIONS ORTHOGONAL TO MEAN OFFSET", 78) + "\n"
      "\n"
      " [LOWPK2 mode 2 skip 1]\n"
      "\n"
      " " + pad(">>> YAW", 78) + "\n"
      "\n"
      " [LOWPK2 mode 3 skip 1]\n"
      " [section VI]\n";
  EXPECT_EQ(page(report(), 3), crlf(va));
  EXPECT_EQ(page(report(), 4), crlf(vb));
  EXPECT_EQ(page(report(), 5), "<no page 5>");
  // Every Va entry takes its mode's group, the three groups, the mode shapes
  // and the surge damping flag.
  ASSERT_EQ(lowmode.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(lowmode[k], (std::vector<int>{k + 1, 1, k + 1, 1}));
  ASSERT_EQ(pk2.size(), 3u);
  // Parallel: the offset table, the total force at the most stable root, the surge offset.
  EXPECT_EQ(pk2[0].stuff14, 4.0f);
  EXPECT_EQ(pk2[0].erg1, 11.0f);
  EXPECT_EQ(pk2[0].eqb, 21.0f);
  EXPECT_EQ(pk2[0].dxmot_size, 90u);
  EXPECT_EQ(pk2[0].dxmot1, -9.0f);
  EXPECT_EQ(pk2[0].sprngk, 31.0f);
  EXPECT_EQ(pk2[0].fenv, 44.0f);
  EXPECT_EQ(pk2[0].eqloff, 51.0f);
  EXPECT_EQ(pk2[0].ldamp, 1);
  // Orthogonal and yaw.
  EXPECT_EQ(pk2[1].stuff14, 3.0f);
  EXPECT_EQ(pk2[1].dxmot_size, 1u);
  EXPECT_EQ(pk2[1].dxmot1, 0.25f);
  EXPECT_EQ(pk2[1].fenv, 42.0f);
  EXPECT_EQ(pk2[1].eqloff, 52.0f);
  EXPECT_EQ(pk2[1].ldamp, 2);
  EXPECT_EQ(pk2[2].stuff14, 2.0f);
  EXPECT_EQ(pk2[2].dxmot1, 0.125f);
  EXPECT_EQ(pk2[2].fenv, 43.0f);
  EXPECT_EQ(pk2[2].eqloff, 53.0f);
  EXPECT_EQ(pk2[2].sprngk, 33.0f);
  for (const lfr::Pk2Call& c : pk2) {
    EXPECT_EQ(c.skip_nm, 1);
    EXPECT_EQ(c.lowmot, 1);
    EXPECT_EQ(c.legacy, 0);
    EXPECT_EQ(c.netarm, 1.0f);
  }
}

TEST_F(PagesTest, ThreeSectionVPagesForASpreadMooring) {
  fill_groups();
  tpcm().LEGACY_ID = 1;
  run();
  const char* labels[3] = {"Approximate Surge normal mode:", "Approximate Sway normal mode:", "Yaw normal mode:"};
  for (int k = 1; k <= 3; ++k) {
    const std::string want = std::string() +
        " *******     V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY    *******\n"
        "\n"
        "\n"
        " " + pad(labels[k - 1], 78) + "\n"
        "\n"
        " [LOWPK2 mode" + std::to_string(k).insert(0, 1, ' ') + " skip 0]\n" + (k == 3 ? " [section VI]\n" : "");
    EXPECT_EQ(page(report(), 2 + k), crlf(want)) << k;
  }
  ASSERT_EQ(pk2.size(), 3u);
  // The first block of a spread mooring: the surge step, the net x force, the surge offset.
  EXPECT_EQ(pk2[0].dxmot_size, 1u);
  EXPECT_EQ(pk2[0].dxmot1, 0.5f);
  EXPECT_EQ(pk2[0].fenv, 41.0f);
  EXPECT_EQ(pk2[0].eqloff, 51.0f);
  EXPECT_EQ(pk2[1].eqloff, 52.0f);
  EXPECT_EQ(pk2[2].eqloff, 53.0f);
  for (const lfr::Pk2Call& c : pk2) {
    EXPECT_EQ(c.skip_nm, 0);
    EXPECT_EQ(c.legacy, 1);
  }
}

TEST_F(PagesTest, TheLabelsOfSectionVFollowTheMooringAndProcessing) {
  struct Case {
    int LSPM, LEGACY_ID;
    const char* first;
    const char* second;
    const char* third;
  };
  const Case cases[] = {
      {0, 0, "High lateral mode (motion roughly parallel to mean offset):",
       "Low lateral mode (motion roughly orthogonal to mean offset):", "Yaw normal mode:"},
      {1, 1, "High-energy mode, dominated by mooring centroid motion parallel to mean offset",
       "Low Sway-Yaw mode (relatively long period, low energy)",
       "High Sway-Yaw mode (relatively short period, high energy)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LSPM);
    fill_groups();
    pk2.clear();
    tpcm().LSPM() = c.LSPM;
    tpcm().LEGACY_ID = c.LEGACY_ID;
    run();
    EXPECT_EQ(count(page(report(), 3), " " + pad(c.first, 78) + "\r\n"), 1);
    EXPECT_EQ(count(page(report(), 4), " " + pad(c.second, 78) + "\r\n"), 1);
    EXPECT_EQ(count(page(report(), 5), " " + pad(c.third, 78) + "\r\n"), 1);
    ASSERT_EQ(pk2.size(), 3u);
    if (c.LSPM != 0) {
      // A legacy single point: the offset table, the force at the root and the radial offset.
      EXPECT_EQ(pk2[0].dxmot_size, 90u);
      EXPECT_EQ(pk2[0].fenv, 44.0f);
      EXPECT_EQ(pk2[0].eqloff, 54.0f);
    }
  }
}

// A spar adds a roll and a pitch page; outside the legacy processing the mean
// roll and pitch are turned by minus the heading minus the mode-frame angle.
TEST_F(PagesTest, TheSparPagesCarryTheRotatedRollAndPitch) {
  fill_groups();
  tpcm().SIMTYP = 17;
  ergcom().ROLOFF = 0.1f;
  ergcom().PITOFF = 0.0f;
  equilb().VESANG = 0.5f;
  equilb().MODE_ROT_ANG = -0.5f - 1.5707964f;  // a quarter turn: roll becomes pitch
  run();
  const std::string roll = std::string() +
      " *******     V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY    *******\n"
      "\n"
      "\n"
      " " + pad("\"Low\" pitch/roll angular mode (angular motions about mean offset vector):", 78) + "\n"
      "\n"
      " [LOWPK2 mode 4 skip 0]\n";
  // The label is kept to its 78 characters.
  const std::string pitch = std::string() +
      " *******     V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY    *******\n"
      "\n"
      "\n"
      " \"High\" pitch/roll angular mode (angular motions confined to mean offset plane)\n"
      "\n"
      " [LOWPK2 mode 5 skip 0]\n"
      " [section VI]\n";
  EXPECT_EQ(page(report(), 6), crlf(roll));
  EXPECT_EQ(page(report(), 7), crlf(pitch));
  ASSERT_EQ(pk2.size(), 5u);
  const lfr::Pk2Call& r = pk2[3];
  const lfr::Pk2Call& p = pk2[4];
  EXPECT_EQ(r.stuff14, 5.0f);
  EXPECT_EQ(r.erg1, 11.0f);
  EXPECT_EQ(r.eqb, 21.0f);
  EXPECT_EQ(r.dxmot1, 0.5f);
  EXPECT_EQ(r.sprngk, 34.0f);
  EXPECT_EQ(r.fenv, 41.0f);
  EXPECT_EQ(r.ldamp, 4);
  EXPECT_NEAR(r.eqloff, 0.0f, 1e-6f);
  EXPECT_EQ(p.stuff14, 6.0f);
  EXPECT_EQ(p.sprngk, 35.0f);
  EXPECT_EQ(p.ldamp, 5);
  EXPECT_NEAR(p.eqloff, 0.1f, 1e-6f);

  // In the legacy processing they go unrotated, under the legacy labels.
  pk2.clear();
  tpcm().LEGACY_ID = 1;
  run();
  ASSERT_EQ(pk2.size(), 5u);
  EXPECT_EQ(pk2[3].eqloff, 0.1f);
  EXPECT_EQ(pk2[4].eqloff, 0.0f);
  EXPECT_EQ(count(page(report(), 6), " " + pad("Approximate Roll normal mode:", 78) + "\r\n"), 1);
  EXPECT_EQ(count(page(report(), 7), " " + pad("Approximate Pitch normal mode:", 78) + "\r\n"), 1);
}

// ---- The system's own page bodies ------------------------------------------

// With the system's own yaw moment and page bodies: an auxiliary couple on
// the vessel gives its moment about the centroid, and every section V page
// holds its mode's block.
TEST_F(PagesTest, TheOwnPageBodiesAndYawMomentFillTheirPlaces) {
  QuasotServices s;  // the system's own, but for the envelope
  s.LOWLOD = [] {};
  bind_quasot_services(s);
  TPCM& t = tpcm();
  t.AUXFRC() = 1;
  t.CRDSYS() = 1;
  t.VESMOM() = 250.0f;
  fill_groups();
  equilb().SGSTUF[0] = 95.0f;  // the surge period
  run();
  const std::string r = report();
  EXPECT_EQ(count(r, "   User-specified #1 moment:                    250.0 foot-kips       \r\n"), 1) << page(r, 2);
  EXPECT_EQ(count(r, "   Net Mean z moment:                           250.0 foot-kips   \r\n"), 1);
  EXPECT_EQ(count(page(r, 3), "Undamped period ............................      95.00 sec"), 1) << page(r, 3);
  EXPECT_EQ(count(r, "Undamped period"), 3);
}

}  // namespace
