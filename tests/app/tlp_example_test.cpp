// The bundled example examples/tlp (tlp_example.h): the editor quelda, fed
// the committed answer stream, builds the tension-leg platform case in a
// temporary working directory, and the analysis program quelda-run analyses
// it.  Here: the case the answer stream builds, and the support-files variant
// with its data set and the wave line-damping map near the mean.
#include "tlp_example.h"

namespace {

using tlp_example::TlpExample;
using tlp_example::has;
using tlp_example::read_case;
using tlp_example::runs;
using tlp_example::slurp;

// ---- The case the answer stream builds -----------------------------------

TEST_F(TlpExample, TheAnswerStreamSavesTheCase) {
  const std::string screen = main_file("editor.out");
  EXPECT_EQ(runs().editor_status, 0) << screen.substr(screen.size() - std::min<std::size_t>(screen.size(), 2000))
                                     << main_file("editor.err");
  ASSERT_TRUE(fs::exists(runs().main_dir / "TLPDAT"));
  EXPECT_EQ(fs::file_size(runs().main_dir / "TLPDAT"), 4u * kCaseImageWords);
}

TEST_F(TlpExample, TheEchoFileHoldsEveryPage) {
  const std::string echo = main_file("TLPIN.qrpt");
  const char* const pages[] = {
      "Page 1: Site conditions",
      "Page 2: General Mooring Information",
      "Page 3: More General Mooring Information",
      "Page 4: Dynamics-Related Mooring Information",
      "Page 5A:  Subline Specifics",
      "Page 6: Low-frequency dynamics selection",
      "Page 7: Vessel Hydrostatic Characteristics",
      "Page 8: Vessel Gyradii and Bilge Specifications",
      "Page 9: Vessel Period and Damping Specifications",
      "Page 10: Vessel Low-Frequency Dynamics Characteristics",
      "Page 11: External Force/Moment Specifications",
      "Page 11b: Dynamic Positioning Controls",
      "Page 12: Member Particulars",
      "Page 13: Vessel Environmental Area, Moment and Enhancement Data",
      "Page 14: Wind Conditions",
      "Page 15: Current Conditions",
      "Page 16: Line Extension / Regular wave characteristics",
      "Page 17: Regular Wave Characteristics",
      "Page 18: Irregular wave specifications",
      "Page 19: Background swell characteristics",
      "Page 20: Output Options 1",
      "Page 21: Output Options 2",
      "Page 22:  Time-Domain Options",
  };
  for (const char* page : pages) EXPECT_TRUE(has(echo, page)) << page;
  // Every one of the eight hull members has its sub-page.
  for (int m = 1; m <= 8; ++m)
    EXPECT_TRUE(has(echo, "  1) Member number:  " + std::to_string(m) + " of  8")) << m;
  EXPECT_TRUE(has(echo, " 20) Type A line numbers:   1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12,"));
}

TEST_F(TlpExample, TheSavedCaseIsTheDescribedPlatform) {
  const auto t = read_case(runs().main_dir / "TLPDAT");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->SIMTYP, 14);
  EXPECT_EQ(t->NUNTS, 1);                // metric
  EXPECT_FLOAT_EQ(t->DEPTH, 450.0f);
  EXPECT_FLOAT_EQ(t->DRAFT(), 30.0f);
  EXPECT_EQ(t->NWP, 31);                 // the period grid
  EXPECT_EQ(t->NCYL, 8);
  EXPECT_EQ(t->LQUAS(), 1);
  EXPECT_EQ(t->LDYN(), 1);
  EXPECT_EQ(t->LWIND, 1);
  EXPECT_EQ(t->LCURNT, 1);
  EXPECT_EQ(t->LRANDM, 1);
  EXPECT_EQ(t->LSWELL, 1);
  EXPECT_EQ(t->IUNIT, 1);                // reports to files
  EXPECT_EQ(t->WriteAuxDatFiles(), 0);
  // Twelve tendons of one type, three at each column on a plan radius of 40 m,
  // laid out symmetrically about both axes.
  ASSERT_EQ(t->NLIN, 12);
  EXPECT_EQ(t->NTYP, 1);
  EXPECT_EQ(t->NLINE[0], 12);
  EXPECT_EQ(t->NELEM[0], 1);
  double sx = 0, sy = 0;
  int quadrant[4] = {0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) {
    const double x = t->RFLD[i][0], y = t->RFLD[i][1];
    EXPECT_NEAR(std::hypot(x, y), 40.0, 0.01) << i + 1;
    EXPECT_FLOAT_EQ(t->RFLD[i][2], 0.0f) << i + 1;
    sx += x;
    sy += y;
    quadrant[(x > 0 ? 0 : 1) + (y > 0 ? 0 : 2)] += 1;
  }
  EXPECT_NEAR(sx, 0.0, 0.01);
  EXPECT_NEAR(sy, 0.0, 0.01);
  for (int q : quadrant) EXPECT_EQ(q, 3);
  // Vertical tendons: the mean line profile is a zero fairlead-anchor
  // distance for every line, the anchors 450 m down.
  EXPECT_EQ(t->LODTYP, 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(t->HTENS[i], 0.0f) << i + 1;
  EXPECT_FLOAT_EQ(t->ANCHGT[0], 450.0f);
  // Four circular water-piercing columns, then four rectangular pontoons.
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(t->NCYLTP[m], 1) << m + 1;
    EXPECT_EQ(t->TOPTYP[m], 1) << m + 1;
    EXPECT_EQ(t->NCYLTP[m + 4], 0) << m + 5;
  }
  // The environment: a general JONSWAP sea, a swell, wind and a uniform
  // current, all travelling along the platform's x axis.
  EXPECT_EQ(t->WAVTYP, 5);  // general JONSWAP
  EXPECT_EQ(t->NSEAHG, 1);
  EXPECT_FLOAT_EQ(t->SEAHDG[0], 0.0f);
  EXPECT_FLOAT_EQ(t->SWHT[0], 8.0f);
  EXPECT_FLOAT_EQ(t->SIGPD[0], 12.0f);
  EXPECT_FLOAT_EQ(t->SWLHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->SWELHT, 2.0f);
  EXPECT_FLOAT_EQ(t->SWELPD, 16.0f);
  EXPECT_EQ(t->LSWEL2, 0);
  EXPECT_FLOAT_EQ(t->WNDHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->WNDSPD, 40.0f);
  EXPECT_FLOAT_EQ(t->CURHDG, 0.0f);
  EXPECT_FLOAT_EQ(t->CURSPD, 2.0f);
  EXPECT_EQ(t->LCSTCR, 1);  // no variation with depth
  EXPECT_EQ(t->LCURML, 0);  // no current drag on the tendons
  // Force models that need no user file, in every component: the cylinder
  // wind (5) and current (7) models and drift model 7, "Semi/TLP (2001)".
  EXPECT_EQ(t->LWBARG(), 5 * 273);
  EXPECT_EQ(t->LCBARG(), 7 * 273);
  EXPECT_EQ(t->LWVCOF(), 7 * 273);
  EXPECT_EQ(t->EXLOUT, 1);  // the spreadsheet summary
  // Every optional report of the line dynamics: the line load RAOs at the
  // fairlead and at the anchor, their static/dynamic comparison, and the
  // wave-frequency statistics of the line for dynamic evaluation.
  EXPECT_EQ(t->LODINR, 1);
  EXPECT_EQ(t->LODWAV, 1);
  EXPECT_EQ(t->LANCLN, 1);
  EXPECT_EQ(t->RANPAG, 1);
  EXPECT_FLOAT_EQ(t->SLPHT, 5.66f);  // the regular wave height
  EXPECT_EQ(t->LSLPHT, 0);
}

// ---- The support-files variant -------------------------------------------

TEST_F(TlpExample, TheVariantSetsTheSupportFileSwitchAndNothingElse) {
  ASSERT_EQ(runs().variant_base_status, 0);
  EXPECT_EQ(runs().variant_editor_status, 0) << slurp(runs().variant_dir / "variant.err");
  const auto before = read_case(runs().base / "TLPDAT.before");
  const auto after = read_case(runs().variant_dir / "TLPDAT");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->WriteAuxDatFiles(), 1);
  // The batch-session flag is the session's own word, stored with the case.
  const TPCM& t = *after;
  const auto word_of = [&](const void* member) {
    return 1 + static_cast<int>(reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(&t)) / 4;
  };
  const std::set<int> allowed = {word_of(&t.WriteAuxDatFiles()), word_of(&t.IBATCH)};
  std::set<int> changed;
  for (int k = 1; k <= kCaseImageWords; ++k)
    if (before->word(k) != after->word(k)) changed.insert(k);
  for (int k : changed) EXPECT_TRUE(allowed.count(k)) << "word " << k << " changed";
  EXPECT_TRUE(changed.count(word_of(&t.WriteAuxDatFiles())));
}

TEST_F(TlpExample, TheVariantRunPreparesTheSupportDirectoryWithoutTheSummary) {
  EXPECT_TRUE(fs::exists(runs().variant_dir / "td_aux" / "auxDirFlag"));
  EXPECT_FALSE(fs::exists(runs().variant_dir / "XCLDAT.qrpt"));
}

// Once every phase of the variant's road is built, its run leaves the whole
// time-domain data set in "td_aux", with no file left under a temporary name.
TEST_F(TlpExample, TheVariantRunLeavesTheWholeDataSet) {
  for (const std::string& name : missing_phases(builtin_analysis_phases()))
    if (name != "InitVesselAndWaves" && name != "GRPSPD" && name != "COFLD" && name != "WRITE_KIVRA_VESL_DATA")
      ADD_FAILURE() << "the variant's road stops at " << name;
  const std::string diagnostics = slurp(runs().variant_dir / "Diagnostics.qrpt");
  EXPECT_FALSE(has(diagnostics, "is not yet in this build")) << diagnostics;
  EXPECT_EQ(runs().variant_run_status, 0);
  const fs::path dir = runs().variant_dir / "td_aux";
  for (const char* f :
       {"KivraDyneInData.kvsm", "Mode_Vis_Dat.kvsm", "DampDat.kvsm", "Envelope_Vis_Dat.kvsm", "WndSpec.kvsm",
        "CurSpec.kvsm", "WavSpec.kvsm", "SwlSpec.kvsm", "Var_WvRfl_Fspec.kvsm", "Var_Wv_Fspec.kvsm",
        "Var_Sw_Rfl_Fspec.kvsm", "Var_Sw_Fspec.kvsm", "LF_Wind_Frc_Cofs.kvsm", "LF_Crnt_Frc_Cofs.kvsm",
        "LF_WvDrft_Frc_Cofs.kvsm", "LF_WvDrag_Frc_Cofs.kvsm", "LF_SwlDrft_Frc_Cofs.kvsm", "LF_SwlDrag_Frc_Cofs.kvsm",
        "TD_Environment.kvsm", "Moor_Force_Map.kvsm", "OneLine_Force_Map.kvsm", "WF_Line_Damping_Map.kvsm",
        "Line_Quad_Cof_Map.kvsm", "Line_Mass_Map.kvsm", "Fairlead_Load_Map.kvsm"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    const std::string text = slurp(entry.path());
    EXPECT_FALSE(has(text, "NaN")) << entry.path();
    EXPECT_FALSE(has(text, "Inf")) << entry.path();
  }
}

// The wave-frequency line damping map of the variant at one point, against
// the small-motion closed form of its twelve tendons.  A point of the map is
// a plan offset (x, y) and a heading; its record holds the damping of the
// slow surge, sway and yaw that the tendons' drag gives while their
// fairleads move at wave frequency along them, in tonnes per metre per
// second (the coefficient in kilograms force, over 1000).  At every point a
// tendon's damping is taken with the tension of the mean position and the
// geometry of the point, so the closed form holds best where the point's
// geometry is the mean's: at heading 0 (the mean's heading and sea), the
// point whose offset is nearest the mean's (here (5.625, 5.625), 7.955 m
// from the anchors against the mean's 7.84 m; the point (8.438, 0) is
// 0.6 m away).  There each tendon stands over its anchor offset r along
// the diagonal, its fairlead at the mean's height; a unit surge (sway)
// moves its fairlead cos (sin) 45 degrees in the tendon's plane.
//
// The closed form of each tendon (the pipe of the case: its length,
// immersed weight, compliance, diameter and drag coefficient; the water
// density over standard gravity): the fairlead height from the mean's top
// and horizontal tensions as section IIb prints them (their catenary spans
// the printed separation), the horizontal tension at the point's offset
// solved afresh, and the fairlead's motion along the tendon (rms
// displacement and velocity) from the motion file that the run leaves,
// made at heading 0 from the mean's sea: the motion the map's points of
// heading 0 read, the tendons' directions there moving it by parts in a
// million.  The motion is small, so the closed form is its small-motion
// limit.
//
// The band, 3 %: the map takes the mean's horizontal tension, 2.3 % below
// the point's, as the catenary parameter of its element integral, and its
// node sensitivities from one-sided differences (0.5 % of the sum); the two
// together move the sum by about 1 %.  Leaving out any one tendon (7 to 10 %
// of the sum each), or the element of every tendon (the whole map), falls
// far outside.
TEST_F(TlpExample, TheWaveLineDampingMapNearTheMeanIsTheTendonsSmallMotionClosedForm) {
  const fs::path dir = runs().variant_dir;
  const auto t = read_case(dir / "TLPDAT");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->NUNTS, 1);  // metric: tonnes, metres, millimetre diameters
  ASSERT_EQ(t->NTYP, 1);
  ASSERT_EQ(t->NELEM[0], 1);
  const int nlin = t->NLIN;
  ASSERT_EQ(nlin, 12);
  const std::string map = slurp(dir / "td_aux" / "WF_Line_Damping_Map.kvsm");
  ASSERT_FALSE(map.empty());

  // The mean state of each tendon: section IIb's line table.
  const std::string mean = slurp(dir / "MEANOUT.qrpt");
  const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
  ASSERT_NE(iib, std::string::npos);
  struct MeanLine {
    double top, horizontal, separation;
  };
  std::vector<MeanLine> lines;
  {
    const std::regex row(
        R"(^\s+(\d+)/a\s+([-0-9.]+)\s+[-0-9.]+\s+([-0-9.]+)\s+([-0-9.]+)\s+[-0-9.]+\s+[-0-9.]+\s+[-0-9.]+\s*\r?$)");
    std::istringstream in(mean.substr(mean.find("Estimated mean line conditions", iib)));
    std::smatch m;
    for (std::string line; std::getline(in, line) && static_cast<int>(lines.size()) < nlin;) {
      if (!std::regex_match(line, m, row)) continue;
      ASSERT_EQ(std::stoi(m[1].str()), static_cast<int>(lines.size()) + 1);
      lines.push_back({std::stod(m[2].str()), std::stod(m[3].str()), std::stod(m[4].str())});
    }
  }
  ASSERT_EQ(static_cast<int>(lines.size()), nlin);

  // The fairleads' motion: the last five (rms, rms rate) pairs per line of
  // the motion file (big-endian words), the fifth along the line.
  struct Motion {
    double rms, rate;
  };
  std::vector<Motion> motion;
  {
    const std::string bytes = slurp(dir / "FAIRMOT");
    const std::size_t words = bytes.size() / 4;
    ASSERT_GT(words, 10u * nlin);
    const auto word = [&](std::size_t k) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * k;
      return static_cast<double>(std::bit_cast<float>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                                      (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]}));
    };
    for (int l = 0; l < nlin; ++l) {
      const std::size_t at = words - 10u * nlin + 10u * l + 8u;
      motion.push_back({word(at), word(at + 1)});
      const double w = motion.back().rate / motion.back().rms;
      ASSERT_TRUE(motion.back().rms > 0.0 && w > 0.2 && w < 2.0) << "line " << l + 1 << " frequency " << w;
    }
  }

  // The point of heading 0 (x, y >= 0) nearest the mean's offset distance.
  struct Point {
    double x = 0, y = 0, value[3] = {0, 0, 0};
  };
  const double offset = lines[0].separation;
  Point at;
  double nearest = 1.0e30;
  {
    std::istringstream in(map);
    std::string line;
    std::getline(in, line);  // the header
    int points = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      Point p;
      double heading = 0;
      ASSERT_TRUE(fields >> p.x >> p.y >> heading >> p.value[0] >> p.value[1] >> p.value[2]) << line;
      points += 1;
      if (heading != 0.0 || p.x < 0.0 || p.y < 0.0) continue;
      const double miss = std::fabs(std::hypot(p.x, p.y) - offset);
      if (miss < nearest) nearest = miss, at = p;
    }
    ASSERT_EQ(points, 17 * 17 * 17);
  }
  const double r = std::hypot(at.x, at.y);
  ASSERT_LT(nearest, 0.15) << "the point (" << at.x << ", " << at.y << ")";

  const double Lu = t->SLEN[0][0], w = t->WETWT[0][0];
  const std::vector<truth::Segment> tendon = {{Lu, w, 1.0 / t->ALPHA[0][0][0]}};
  const float Cd[1] = {t->COFDMT[0][0]};
  const double D = 0.001 * t->DIAM[0][0];
  const double rho = t->DWATR / 9.80665;
  // Each tendon's damping per unit slow motion in its plane.
  double in_plane = 0.0;
  for (int l = 0; l < nlin; ++l) {
    SCOPED_TRACE("line " + std::to_string(l + 1));
    const MeanLine& m = lines[l];
    const double qf = std::sqrt(m.top * m.top / (m.horizontal * m.horizontal) - 1.0);
    const truth::Profile held = truth::from_bottom(tendon, m.horizontal, 0.0, qf - w * Lu / m.horizontal);
    EXPECT_NEAR(held.span, m.separation, 0.01);
    const double Z = held.height;
    const ldt::moved::Shape there = ldt::moved::solve(tendon, r, Z, m.horizontal);
    const ldt::SmallMotion f = ldt::small_motion_damping(tendon, Z, there.H, Cd, D, rho, motion[l].rms,
                                                         motion[l].rate / motion[l].rms, 0.0);
    ASSERT_LT(f.delta, 1.0e-6);
    in_plane += f.want;
  }
  const double plan = std::atan2(at.y, at.x);
  const double share[2] = {std::cos(plan), std::sin(plan)};
  for (int mode = 0; mode < 2; ++mode) {
    const double want = in_plane * share[mode] * share[mode];
    EXPECT_NEAR(1000.0 * at.value[mode], want, 0.03 * want)
        << (mode == 0 ? "surge" : "sway") << " at (" << at.x << ", " << at.y << "): map/closed form "
        << 1000.0 * at.value[mode] / want;
  }
}

}  // namespace
