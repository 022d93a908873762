// Variants of the bundled example that the editor offers (tlp_example.h),
// each built by a batch-modify stream and analysed: no sea, the springs at
// rest, a heading and the same heading a turn away, refused forces, a change
// and its mirror image, and the slow drift under heading control.
#include "tlp_example.h"

namespace {

using tlp_example::Pendulum;
using tlp_example::expect_finite_reports;
using tlp_example::has;
using tlp_example::kExample;
using tlp_example::read_case;
using tlp_example::run_program;
using tlp_example::runs;
using tlp_example::slurp;
using tlp_example::tendon_pendulum;
using tlp_example::values_after;

// ---- Variants of the example that the editor offers ----------------------

// The example changed by a batch-modify stream, built by the editor and
// analysed in `dir` (the stream and an empty standard input beside it).
struct VariantRun {
  fs::path dir;
  int editor = -1, variant = -1, run = -1;
};

VariantRun run_variant(const fs::path& dir, const std::string& stream) {
  VariantRun v;
  v.dir = dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "stream.in") << stream;
  std::ofstream(dir / "empty.in").close();
  v.editor = run_program(QUELDA_EDITOR, dir, kExample / "answers.txt", "editor");
  v.variant = run_program(QUELDA_EDITOR, dir, dir / "stream.in", "variant");
  v.run = run_program(QUELDA_RUN, dir, dir / "empty.in", "run");
  return v;
}

// A run that ended normally: status 0, the closing line, no internal warning
// and no plea to report or to contact the maker; every report finite.
void expect_normal_end(const VariantRun& v) {
  ASSERT_EQ(v.editor, 0);
  ASSERT_EQ(v.variant, 0);
  const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
  EXPECT_EQ(v.run, 0) << diagnostics.substr(diagnostics.size() > 1500 ? diagnostics.size() - 1500 : 0);
  EXPECT_TRUE(has(diagnostics, " >>> Normal program termination in Quelda"));
  for (const std::string& text : {diagnostics, slurp(v.dir / "run.err"), slurp(v.dir / "run.out")}) {
    EXPECT_FALSE(has(text, "please report"));
    EXPECT_FALSE(has(text, "contact"));
    EXPECT_FALSE(has(text, "nternal error"));
  }
  EXPECT_GE(expect_finite_reports(v.dir), 5);
}

// The pair "(x, y)" that follows `label` on its line of `text`.
std::vector<double> pair_after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return {};
  const std::size_t open = text.find('(', at + label.size()), end = text.find('\n', at);
  if (open == std::string::npos || open > end) return {};
  std::string inside = text.substr(open + 1, text.find(')', open) - open - 1);
  std::replace(inside.begin(), inside.end(), ',', ' ');
  std::istringstream in(inside);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

class TlpVariant : public ::testing::Test {
 protected:
  static fs::path base() { return fs::temp_directory_path() / ("quelda_tlp_variants_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(base()); }
};

// The rows of the spreadsheet summary: label and the twelve values.
std::vector<std::pair<std::string, std::vector<double>>> summary_rows(const std::string& text) {
  std::vector<std::pair<std::string, std::vector<double>>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find("<<") != std::string::npos) continue;
    std::istringstream values(line.substr(tab + 1));
    std::vector<double> v;
    double x;
    while (values >> x) v.push_back(x);
    if (v.size() == 12) rows.emplace_back(line.substr(0, tab), v);
  }
  return rows;
}

// No sea and no swell (pages 18 and 19 off): wind only, current only, or
// both.  The platform stands at the offset where its tendons' pull balances
// the mean load: the mooring force of section IIb equals the mean
// environmental force of the slow-drift report, and the offset is that force
// over the surge stiffness (the average modal stiffness of the slow-drift
// report, the tendons' stiffness averaged over the slow-drift excursion; it
// rises with the offset, hence a hundredth).  Every wave-frequency response of
// the summary is zero, and so is the zero-up-crossing period of its empty
// spectrum.
TEST_F(TlpVariant, WithoutSeaTheMeanOffsetIsTheMeanForceOverTheStiffnessAndTheWaveResponsesAreZero) {
  struct Row {
    const char* name;
    std::string stream;
    const char* source;  // the force line of the slow-drift report (none: both loads)
  };
  const std::string no_sea = slurp(kExample / "variants" / "no-sea.txt");
  ASSERT_EQ(no_sea.rfind("B\n", 0), 0u);
  const Row rows[] = {
      {"wind", "B\nJ13\n11\n0\n" + no_sea.substr(2), "Mean (x,y) forces; wind:"},
      {"current", "B\nJ13\n1\n0\n" + no_sea.substr(2), "Mean (x,y) forces; current (vessel):"},
      {"wind-current", no_sea, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const VariantRun v = run_variant(base() / r.name, r.stream);
    expect_normal_end(v);
    const std::string echo = slurp(v.dir / "TLPIN.qrpt");
    EXPECT_TRUE(has(echo, "  1) Simulate irregular waves?   No \r\n"));
    EXPECT_TRUE(has(echo, "  1) Simulate swell? ...........................         No \r\n"));

    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iib, std::string::npos);
    const std::vector<double> fx = values_after(mean, "X Mooring Force (", iib);
    const std::vector<double> dx = values_after(mean, "X Displacement (", iib);
    const std::vector<double> net = pair_after(low, "Net mean (x,y) environmental forces:");
    const std::vector<double> k = values_after(low, "Average Modal Stiffness:");
    ASSERT_FALSE(fx.empty());
    ASSERT_FALSE(dx.empty());
    ASSERT_FALSE(k.empty());
    ASSERT_GE(net.size(), 2u);
    EXPECT_GT(dx[0], 0.1) << "the load along x moves the platform along x";
    EXPECT_NEAR(net[0], -fx[0], 0.06);  // 54.1 against -54.12: one decimal
    EXPECT_NEAR(net[1], 0.0, 0.06);
    if (r.source != nullptr) {
      const std::vector<double> source = pair_after(low, r.source);
      ASSERT_FALSE(source.empty());
      EXPECT_NEAR(source[0], net[0], 0.06);
      EXPECT_NEAR(dx[0], net[0] / k[0], 0.01 * dx[0] + 0.005);
    }

    // Columns 3, 4, 5, 6 and 10: WF_RMS, WF_Bandwdth, WF_SpecPeak, WF_Zero_Up
    // and WF_Max.
    const auto rows_of = summary_rows(slurp(v.dir / "XCLDAT.qrpt"));
    ASSERT_GT(rows_of.size(), 10u);
    for (const auto& [label, values] : rows_of) {
      for (int c : {2, 3, 4, 5, 9}) EXPECT_EQ(values[c], 0.0) << label << " column " << c + 1;
    }
    // The wave-frequency statistics of the snapshot report are zero.
    const std::string snap = slurp(v.dir / "SNAPOUT.qrpt");
    EXPECT_FALSE(has(snap, "NaN"));
  }
}

// The quiescent equilibrium not computed (page 20 item 3 No), and a
// platform in no environment at all (nothing on pages 13, 18 and 19): no
// full-environment stage, section IIa only, and the slow-drift analysis
// takes the springs measured at rest, the pendulum stiffness of the tendons
// (sum(T) / L, about 28 t/m), instead of finding no stiffness at all.  Both
// end normally with finite reports; without the quiescent equilibrium the
// mean is the still-water state, which carries no environmental load, and
// the low-frequency turnaround points lie on either side of it.
TEST_F(TlpVariant, WithoutTheFullEnvironmentTheSlowDriftTakesTheSpringsAtRest) {
  struct Row {
    const char* name;
    std::string stream;
    bool ends;
  };
  const Row rows[] = {
      {"no-quiescent", slurp(kExample / "variants" / "no-quiescent-equilibrium.txt"), true},
      {"calm", "B\nJ13\n1\n0\n11\n0\n" + slurp(kExample / "variants" / "no-sea.txt").substr(2), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const VariantRun v = run_variant(base() / r.name, r.stream);
    ASSERT_EQ(v.editor, 0);
    ASSERT_EQ(v.variant, 0);
    const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
    EXPECT_FALSE(has(diagnostics, "Non-finite coeffs"));
    EXPECT_FALSE(has(diagnostics, "from CPOLZ_ZQ"));
    // The platform is alike along x and y: surge and sway share a root, and
    // each gets a shape of its null plane without a questionable eigenvector.
    EXPECT_FALSE(has(diagnostics, "Questionable Eigenvector"));
    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::size_t iia = mean.find("IIa.  Quiescent Equilibrium Summary");
    ASSERT_NE(iia, std::string::npos);
    EXPECT_EQ(mean.find("IIb."), std::string::npos);
    const std::vector<double> offset = values_after(mean, "Total Plan View Offset (", iia);
    if (!offset.empty()) {
      EXPECT_LT(std::fabs(offset[0]), 0.01);
    }
    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::vector<double> k = values_after(low, "Average Modal Stiffness:");
    ASSERT_FALSE(k.empty());
    EXPECT_NEAR(k[0], 27.6, 1.0);
    if (r.ends) {
      EXPECT_EQ(v.run, 0);
      EXPECT_TRUE(has(diagnostics, " >>> Normal program termination in Quelda"));
      EXPECT_FALSE(has(diagnostics, "please report"));
      EXPECT_GE(expect_finite_reports(v.dir), 5);
    }
    const std::vector<double> most = pair_after(low, "(a) The \"Maximum VFx+\" turnaround:");
    const std::vector<double> at = pair_after(low, "(e) The mean vessel offset:");
    const std::vector<double> least = pair_after(low, "(h) The \"Minimum VFx-\" turnaround:");
    ASSERT_GE(most.size(), 1u);
    ASSERT_GE(at.size(), 1u);
    ASSERT_GE(least.size(), 1u);
    EXPECT_LE(std::min(most[0], least[0]), at[0]);
    EXPECT_GE(std::max(most[0], least[0]), at[0]);
  }
}

// Every file of a run but the case, its echo, the streams and the editor's
// console output; the analysis program's console output is kept.  (Compared
// with qtest::same_files, the clock lines aside: two runs a minute apart
// differ there only.)
qtest::FileSet run_files(const fs::path& dir) {
  return qtest::files_of(dir, [](const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return name == "TLPDAT" || name == "TLPBAK" || name == "TLPIN.qrpt" || ext == ".in" || name == "editor.out" ||
           name == "variant.out" || ext == ".err";
  });
}

// A vessel heading outside -180..180 (page 3 item 6) is the heading a whole
// number of turns away: the same run, every report identical but the echo of
// the input, which keeps what was typed.
TEST_F(TlpVariant, AHeadingAndTheSameHeadingATurnAwayGiveTheSameRun) {
  const std::string stream = slurp(kExample / "variants" / "heading-270.txt");
  ASSERT_TRUE(has(stream, "\n270\n"));
  const std::pair<const char*, const char*> pairs[] = {{"270", "-90"},  {"200", "-160"}, {"355", "-5"},
                                                       {"360", "0"},    {"-181", "179"}, {"-270", "90"}};
  for (const auto& [typed, within] : pairs) {
    SCOPED_TRACE(typed);
    std::string out = stream, in = stream;
    out.replace(out.find("\n270\n") + 1, 3, typed);
    in.replace(in.find("\n270\n") + 1, 3, within);
    const VariantRun a = run_variant(base() / (std::string("h") + typed), out);
    const VariantRun b = run_variant(base() / (std::string("h") + within), in);
    expect_normal_end(a);
    expect_normal_end(b);
    const std::string heading = "  6) Vessel heading in quiescent conditions .......";
    const std::vector<double> echoed = values_after(slurp(a.dir / "TLPIN.qrpt"), heading);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], std::stod(typed));
    const qtest::FileSet fa = run_files(a.dir), fb = run_files(b.dir);
    ASSERT_GE(fa.size(), 8u);
    EXPECT_TRUE(qtest::same_files(fa, fb)) << typed << " against " << within;
  }
}

// "Use only square-law driving forces" with the treatment that computes
// none: the pre-run checks refuse the case with a finding that names both
// items and their page, and the analysis never starts.
TEST_F(TlpVariant, SquareLawForcesAloneWithResonantDampingOnlyAreRefusedBeforeTheRun) {
  const VariantRun v = run_variant(base() / "drag-only", "B\nJ21\n7\n1\nJ23\n1\n");
  ASSERT_EQ(v.editor, 0);
  EXPECT_TRUE(has(slurp(v.dir / "TLPIN.qrpt"), "  7) Use only square-law driving forces ........... Yes"));
  EXPECT_EQ(v.run, 1);
  const std::string diagnostics = slurp(v.dir / "Diagnostics.qrpt");
  EXPECT_TRUE(has(diagnostics,
                  " ++> Fatal Warning: Use only square-law driving forces (DRAG_ONLY) on page 21,\r\n"
                  "     item 7, is Yes with the square-law driving force treatment (SQLFRC) of\r\n"
                  "     item 6 \"Resonant damping ONLY, no square-law driving forces\": no wave\r\n"
                  "     force is left. Choose another treatment in item 6 or set item 7 to No.\r\n"))
      << diagnostics;
  EXPECT_FALSE(fs::exists(v.dir / "MEANOUT.qrpt"));
  EXPECT_FALSE(fs::exists(v.dir / "SNAPOUT.qrpt"));
}

// The lines of LOWOUT's sections IV and V, line ends aside.
std::vector<std::string> sections_four_and_five(const std::string& low) {
  const std::size_t from = low.find("IV.  STATIC EQUILIBRIUM SUMMARY");
  const std::size_t to = low.find("VIa.", from);
  std::vector<std::string> lines;
  if (from == std::string::npos) return lines;
  std::istringstream in(low.substr(from, to == std::string::npos ? std::string::npos : to - from));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const std::regex kPrinted(R"([-+]?[0-9]*\.[0-9]+(E[-+][0-9]+)?)");

// Two lines alike: the same words, and each printed number within one unit
// of its last digit and a thousandth of its size of the other's.
bool alike(const std::string& a, const std::string& b) {
  auto words = [](const std::string& s) { return std::regex_replace(s, kPrinted, "#"); };
  if (words(a) != words(b)) return false;
  auto ia = std::sregex_iterator(a.begin(), a.end(), kPrinted), ib = std::sregex_iterator(b.begin(), b.end(), kPrinted);
  for (; ia != std::sregex_iterator(); ++ia, ++ib) {
    const std::string ta = ia->str();
    const double x = std::stod(ta), y = std::stod(ib->str());
    const std::size_t dot = ta.find('.'), e = ta.find('E');
    const std::size_t decimals = (e == std::string::npos ? ta.size() : e) - dot - 1;
    const double unit = std::pow(10.0, -double(decimals) + (e == std::string::npos ? 0.0 : std::stod(ta.substr(e + 1))));
    if (std::fabs(x - y) > unit * 1.01 + 1e-3 * std::max(std::fabs(x), std::fabs(y))) return false;
  }
  return true;
}

// The first printed number on the line of `label` at or after `from`.
double printed_after(const std::string& text, const std::string& label, std::size_t from = 0) {
  const std::size_t at = text.find(label, from);
  if (at == std::string::npos) return std::nan("");
  const std::string line = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
  std::smatch m;
  return std::regex_search(line, m, kPrinted) ? std::stod(m.str()) : std::nan("");
}

// What the slow-drift report says of the first low-frequency mode: the
// wave-drag two-sigma variation, the net damping, the modal stiffness and
// the undamped period.
struct FirstMode {
  double drag2s, zeta, k, period;
};
FirstMode first_mode(const std::string& low) {
  const std::size_t v = low.find("V.  LOW-FREQUENCY SINGLE-AMPLITUDE DYNAMICS SUMMARY");
  return {printed_after(low, "Two sigma variation; wave drag", v),
          printed_after(low, "Net equivalent linear damping", v), printed_after(low, "Average Modal Stiffness:", v),
          printed_after(low, "Undamped period", v)};
}

// One water-piercing column changed on page 12 (its member sub-page: item 19
// the drag coefficients, item 5 the section), and the same change on its
// mirror image about the x axis: column 1 at (28, 28), column 4 at
// (28, -28), in the example's head sea.  Sections IV and V of LOWOUT agree.
// (Their numbers agree to the last printed digit and a thousandth, not to
// the bit: the surge and sway of a square platform are a near-double root of
// the single-precision determinant, and mirror images move their undamped
// periods by a few parts in ten thousand.)
//
// Against the hand model of columns that add as fully correlated, the drags
// of the four columns and their drifts alike: the wave-drag variance is the
// drag density's and the drag-drift density's, of shares 1 - f and f in the
// example.  Without one column's transverse drag the drag density is that of
// three columns, 9/16 of four, and the drag-drift density 3 x 4 / 16 (the
// column's drift still meets the other three's drag); with its drag doubled,
// 25/16 and 5 x 4 / 16.  Each change, corrected for the damping, stiffness
// and period it moves (for a force density flat over the response, sigma^2
// is S / (zeta k^2 T) up to a constant), gives f: the two must agree.
TEST_F(TlpVariant, AChangeOnAColumnAndOnItsMirrorImageGiveTheSameSlowDrift) {
  const VariantRun example = run_variant(base() / "example", "B\nJ23\n1\n");
  expect_normal_end(example);
  const FirstMode ex = first_mode(slurp(example.dir / "LOWOUT.qrpt"));
  ASSERT_GT(std::fabs(ex.drag2s), 1.0);
  struct Change {
    const char* name;
    const char* item;
    const char* value;
    double drag, mixed;  // ratios of the drag and the drag-drift densities to the example's
  };
  const Change changes[] = {
      {"no-transverse-drag", "19", "0 0 1", 9.0 / 16, 12.0 / 16},
      {"doubled-drag", "19", "2 2 1", 25.0 / 16, 20.0 / 16},
      {"no-section", "5", "0", 0.0, 0.0},
  };
  std::vector<double> shares;  // f from each change and column
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    std::string low[2];
    for (int side = 0; side < 2; ++side) {
      const int column = side == 0 ? 1 : 4;
      // J12, then one empty answer a sub-page: member `column`'s.
      const std::string stream = "B\nJ12\n" + std::string(static_cast<std::size_t>(column), '\n') + c.item + "\n" +
                                 c.value + "\nJ23\n1\n";
      const VariantRun v = run_variant(base() / (std::string(c.name) + "-" + std::to_string(column)), stream);
      expect_normal_end(v);
      low[side] = slurp(v.dir / "LOWOUT.qrpt");
    }
    const std::vector<std::string> one = sections_four_and_five(low[0]), four = sections_four_and_five(low[1]);
    ASSERT_GT(one.size(), 40u);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i)
      EXPECT_TRUE(alike(one[i], four[i])) << "column 1: " << one[i] << "\ncolumn 4: " << four[i];
    if (c.drag == 0.0) continue;
    for (const std::string& text : low) {
      const FirstMode m = first_mode(text);
      const double correction = (ex.zeta / m.zeta) * std::pow(ex.k / m.k, 2) * (ex.period / m.period);
      const double variance = std::pow(m.drag2s / ex.drag2s, 2) / correction;
      shares.push_back((variance - c.drag) / (c.mixed - c.drag));
    }
  }
  ASSERT_EQ(shares.size(), 4u);
  // The drag-drift density is a good part of the example's wave drag, and
  // both changes say how much alike (the printed two-sigma values carry half
  // a unit of 0.01 each, some 0.02 in f).
  for (double f : shares) {
    EXPECT_GT(f, 0.2);
    EXPECT_LT(f, 0.6);
  }
  EXPECT_NEAR(shares[0], shares[2], 0.05) << shares[0] << " " << shares[2];
  EXPECT_NEAR(shares[1], shares[3], 0.05) << shares[1] << " " << shares[3];
}

// Dynamic heading control (page 11b) with its target at the platform's own
// heading and the user's torsional spring K from none to the most the range
// admits for the example (7.77e6 t m/rad, a yaw period of 5 s on the
// platform's own inertia).  The control holds the mean heading; the slow
// drift takes its yaw stiffness from the yaw pull on the tendons, the change
// of the whole applied yaw moment (the pull's and the control's) over the
// turn, which is the tendons' own: the pendulum's sum(T r^2) / L of section
// IIb, whatever K (the control adds its damping, none here).  The yaw mode
// is uncoupled (no turret) and its period 2 pi sqrt(I / k), I the yaw inertia
// of the platform's own mass (the displacement less the pretension, as for
// surge and sway) on its yaw gyradius with the members' added inertia: a
// column's transverse added mass on the square of its plan distance, a
// pontoon's on the squares of the distances along it (strip theory,
// l^2 / 12 about its middle), in water of the case's density under the
// analysis's g of 9.8 m/s2.  (The pull read the stiffness 2 % low at 5e6 and
// 5 % low at 7.7e6 while it took the applied moment, which the spring
// multiplies, for the moorings'.)  With an auxiliary force of 500 t along
// global x at 40 m ahead of the centre of gravity (page 11), whose yaw
// moment about the platform turns with the heading (a stiffness of
// 500 x 40 = 2e4 t m/rad at the mean, of the order of the tendons' 4.7e4),
// the pull's spring is still the tendons' alone, with the control and
// without: in balance the turn of that moment is part of the applied moment
// the tendons answer, as the control's is; a spring that took it in (the
// pull over the turn) would read 43 % high without the control.  (Under the
// control the old reading came out 43 % low at 7.7e6.)
TEST_F(TlpVariant, UnderHeadingControlTheSlowDriftYawKeepsTheTendonsSpringAndPeriod) {
  const std::string aux = "J11\n1\n1\n4\n500\n12\n40\n";
  const struct {
    const char* name;
    const char* K;  // nullptr: no heading control
    bool aux;
  } runs[] = {{"off", nullptr, false}, {"1e5", "1.0E5", false},   {"1e6", "1.0E6", false},
              {"5e6", "5.0E6", false}, {"7.7e6", "7.7E6", false}, {"aux-off", nullptr, true},
              {"aux-1e6", "1.0E6", true}, {"aux-7.7e6", "7.7E6", true}};
  for (const auto& run : runs) {
    const char* const K = run.K;
    SCOPED_TRACE(run.name);
    std::string stream = "B\n";
    if (run.aux) stream += aux;
    if (K != nullptr) stream += std::string(run.aux ? "" : "J11\n") + "\n1\n1\n5\n" + K + "\n";
    stream += "J23\n1\n";
    const VariantRun v = run_variant(base() / run.name, stream);
    expect_normal_end(v);
    const auto t = read_case(v.dir / "TLPDAT");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->DPAFLG() & 1, K == nullptr ? 0 : 1);
    if (K != nullptr) {
      ASSERT_EQ(t->DPASPR(), std::stof(K));
    }
    ASSERT_EQ(t->AUXFRC(), run.aux ? 1 : 0);
    if (run.aux) {
      ASSERT_EQ(t->CRDSYS(), 0);  // global axes
      ASSERT_EQ(t->XVFRC(), 500.0f);
      ASSERT_EQ(t->XVLOC(), 40.0f);
    }

    const std::string mean = slurp(v.dir / "MEANOUT.qrpt");
    const std::size_t iib = mean.find("IIb.  Full-Environment Equilibrium Summary");
    ASSERT_NE(iib, std::string::npos);
    const Pendulum p = tendon_pendulum(mean.substr(iib), *t);
    ASSERT_EQ(p.lines, 12);
    const double k = p.yaw;  // about 4.5e4 t m/rad

    const double Lu = t->SLEN[0][0], w = t->WETWT[0][0], alpha = t->ALPHA[0][0][0];
    const double span = t->ANCHGT[0] - t->DRAFT() + t->RFLD[0][2];
    const double pretension = ((span - Lu) / alpha + 0.5 * w * Lu * Lu) / Lu;
    const double own = t->DISPL() - t->NLIN * pretension;  // metric tons
    double added = 0.0;  // cubic metres times square metres
    for (int i = 0; i < t->NCYL; ++i) {
      SCOPED_TRACE(i + 1);
      const float* b = t->RCYLB[i];
      const float* e = t->RCYLT[i];
      ASSERT_EQ(t->CYLCM[i][0], t->CYLCM[i][1]);
      const double cm = t->CYLCM[i][0];
      if (b[0] == e[0] && b[1] == e[1]) {  // a column: its wetted part moves r across
        const double wet = std::min<double>(e[2], t->DRAFT()) - b[2];
        added += cm * wet * t->XAREA[i] * (b[0] * b[0] + b[1] * b[1]);
      } else {  // a level pontoon under water
        ASSERT_EQ(b[2], e[2]);
        ASSERT_LT(e[2], t->DRAFT());
        // A point s along it from its middle c (unit axis u) moves c.u + s
        // across it and c x u along it.
        const double l = std::hypot(e[0] - b[0], e[1] - b[1]), ux = (e[0] - b[0]) / l, uy = (e[1] - b[1]) / l;
        const double cx = 0.5 * (b[0] + e[0]), cy = 0.5 * (b[1] + e[1]);
        const double across = cx * ux + cy * uy, along = cx * uy - cy * ux;
        added += l * t->XAREA[i] * (cm * (across * across + l * l / 12.0) + t->CYLCM[i][2] * along * along);
      }
    }
    const double inertia = (own * t->YGYR() * t->YGYR() + added * t->DWATR / 1000.0) / 9.8;
    const double period = 2.0 * 3.14159265358979 * std::sqrt(inertia / k);  // about 77.5 s

    const std::string low = slurp(v.dir / "LOWOUT.qrpt");
    const std::size_t yaw = low.find(" Yaw normal mode:");
    ASSERT_NE(yaw, std::string::npos);
    EXPECT_NEAR(printed_after(low, "Average Modal Stiffness:", yaw), k, 0.015 * k);
    EXPECT_NEAR(printed_after(low, "Undamped period", yaw), period, 0.01 * period);
  }
}

}  // namespace
