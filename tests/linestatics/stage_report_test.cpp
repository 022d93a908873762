// Report section I and the statics plot file of a small two-type case: the
// text is built here from the report layouts (headings as literal text,
// numbers formatted from the line tables), the endpoint tables are compared
// with the closed-form catenary.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "line_fixture.h"
#include "stage_fixture.h"

namespace {

using st::StageTest;

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string i2(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%2d", v);
  return b;
}
// Ew.3 with a leading "0." mantissa (w = 12).
std::string e12_3(double v) {
  if (v == 0) return "   0.000E+00";
  int ex = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
  double m = v / std::pow(10.0, ex);
  if (std::fabs(m) >= 0.9995) {
    m /= 10;
    ++ex;
  }
  char b[32];
  std::snprintf(b, sizeof b, "%s0.%03dE%c%02d", m < 0 ? "-" : "", static_cast<int>(std::lround(std::fabs(m) * 1000)),
                ex < 0 ? '-' : '+', std::abs(ex));
  return std::string(12 - std::string(b).size(), ' ') + b;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t q = text.find("\r\n", p);
    if (q == std::string::npos) {
      out.push_back(text.substr(p));
      break;
    }
    out.push_back(text.substr(p, q - p));
    p = q + 2;
  }
  return out;
}

// The anchor-tension fields are compared with the closed form by value; the
// text around them is compared as written.
const std::string kAnchorMask(11, '#');
const float kMasked = std::nanf("");

class ReportTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    TPCM& c = tpcm();
    c.NUMTAB() = 5;
    c.HMIN() = 50.0f;  // rows 0, 50, 350, 650, 950
    c.STAMOT = 3;
    c.IPLOTS = 1;
  }

  static const std::vector<truth::Segment>& line(int t) { return t == 1 ? st::kChain : st::kWireChain; }

  // The section I page of type t up to the end of its tension table.
  static std::string section_one(int t) {
    const TPCM& c = tpcm();
    const LincomRecord& L = LINCOM;
    const std::string edge = "  **" + std::string(72, ' ') + "**";
    std::string s;
    auto add = [&](const std::string& l) { s += l + "\n"; };
    add("\f");
    add(edge);
    add("  *********************  I.  Line Characteristics Summary  *******************");
    add(edge);
    add("");
    add("");
    add(" >>> Line Type " + std::string(1, static_cast<char>('A' + t - 1)) + " of  2 type(s)          ");
    add("     Endpoint vertical separation =   960.00 ft");
    add("");
    add("");
    add(" - Segment -  Length  Nominal  Submerged   ----   Elastic Coefficients   ----");
    add("    Type              Diameter   Weight      Alpha 1     Alpha 2     Alpha 3");
    add("               (ft)     (in)    (lbs/ft)   (k.lbs**-1) (k.lbs**-2) (k.lbs**-3)");
    add("");
    add("");
    for (int e = 1; e <= c.NELEM[t - 1]; ++e) {
      add(" " + i2(e) + "  " + std::string(c.SCOMP[t - 1][e - 1], 8) + fmt("%8.2f", c.SLEN[t - 1][e - 1]) +
          fmt("%8.2f", c.DIAM[t - 1][e - 1]) + fmt("%10.2f", c.WETWT[t - 1][e - 1] * 1000.0f) + "  " +
          e12_3(c.ALPHA[t - 1][e - 1][0]) + e12_3(c.ALPHA[t - 1][e - 1][1]) + e12_3(c.ALPHA[t - 1][e - 1][2]));
    }
    add("");
    add(" -----------------------------------------------------------------------------");
    add("");
    add("  Table    Top     Anchor    Horizontal  -- Line angle --   Endpoint   Bottom");
    add("  Index  Tension   Tension    Tension      Top     Anchor  Separation  Length");
    add("         (k.lbs)   (k.lbs)    (k.lbs)    --   (deg)   ---     (ft)      (ft)");
    add("");
    add("");
    for (int r = 1; r <= 5; ++r) {
      add("   " + i2(r) + fmt("%11.2f", L.TOPTEN[t - 1][0][r - 1]) + kAnchorMask +
          fmt("%11.2f", L.HLOD[r - 1]) + fmt("%9.1f", L.TOPANG[t - 1][0][r - 1] * 57.295776f) +
          fmt("%9.1f", L.BOTANG[t - 1][0][r - 1] * 57.295776f) + "   " + fmt("%10.2f", L.SEPVES[t - 1][0][r - 1]) +
          fmt("%10.2f", L.BOTLEN[t - 1][0][r - 1]));
    }
    return s;
  }

  // Anchor-end tension of row r from the closed form of the hanging line:
  // the vertical pull at the top less the weight of the suspended length
  // gives the vertical pull at the anchor end (none where the line lies on the
  // seabed, which carries no friction here).  Row 1 hangs straight down onto
  // the seabed, whose end carries nothing.
  static double anchor_of(const std::vector<truth::Segment>& ln, double H, const truth::Profile& p) {
    double suspended_weight = 0;
    double grounded = p.grounded;
    for (auto s = ln.rbegin(); s != ln.rend(); ++s) {
      const double on_bed = std::min(grounded, s->L);
      grounded -= on_bed;
      suspended_weight += s->w * (s->L - on_bed);
    }
    const double v = H * p.tan[0] - suspended_weight;
    return std::sqrt(H * H + v * v);
  }
  // The closed-form anchor tension of row r and its tolerance (the solver's
  // tolerances carried through, and the rounding of the printed field).
  static std::pair<double, double> closed_anchor(int t, int r, double rounding) {
    if (r == 1) return {0.0, rounding};
    const auto& ln = line(t);
    const double H = LINCOM.HLOD[r - 1];
    const double th = st::theta_for_height(ln, H, st::case_height());
    auto f = [&](double x) { return st::profile_at(ln, H, x); };
    auto q = [&](const truth::Profile& p) { return anchor_of(ln, H, p); };
    const double v = q(f(th));
    return {v, lt::tolerance(f, th, 1.0e-3, q) + 1.0e-6 * v + rounding};
  }

  static std::string plot_block(int t) {
    const LincomRecord& L = LINCOM;
    std::string s;
    auto add = [&](const std::string& l) { s += l + "\n"; };
    auto i5 = [&](int v) { add(fmt("%5.0f", v)); };
    auto reals = [&](auto f) {
      for (int r = 1; r <= 5; ++r) add(std::isnan(f(r)) ? std::string(10, '#') : fmt("%10.2f", f(r)));
    };
    i5(1);
    i5(6);
    auto graph = [&](const std::string& y, const std::string& title, int xflag, auto f, const std::string& curve) {
      i5(1);
      add("Endpoint Separation (ft)");
      add(y);
      add(title);
      i5(5);
      i5(xflag);
      if (xflag == 1) reals([&](int r) { return L.SEPVES[t - 1][0][r - 1]; });
      reals(f);
      add(curve);
    };
    graph("Force in k.lbs", "Interpolation Table for Horizontal Force", 1, [&](int r) { return L.HLOD[r - 1]; },
          "Net Horizontal Force");
    graph("Force in k.lbs", "Interpolation Table for Total Tension at Anchor", 0, [&](int) { return kMasked; },
          "Line Tension at Anchor");
    graph("Force in k.lbs", "Interpolation Table for Total Tension at  Top ", 0,
          [&](int r) { return L.TOPTEN[t - 1][0][r - 1]; }, "Line Tension at  Top ");
    graph("Angle in degrees", "Interpolation Table for Line angle at Anchor", 0,
          [&](int r) { return L.BOTANG[t - 1][0][r - 1] * 57.295776f; }, "Line angle at Anchor");
    graph("Angle in degrees", "Interpolation Table for Line angle at  Top ", 0,
          [&](int r) { return L.TOPANG[t - 1][0][r - 1] * 57.295776f; }, "Towline angle at  Top ");
    return s;
  }
};

std::string joined(const std::vector<std::string>& v, std::size_t from, std::size_t n) {
  std::string s;
  for (std::size_t i = from; i < from + n && i < v.size(); ++i) s += v[i] + "\n";
  return s;
}

TEST_F(ReportTest, SectionOneAndThePlotFileFollowTheLayouts) {
  ASSERT_EQ(run(), -1) << screen();
  std::vector<std::string> rep = lines_of(qtest::slurp("TLPOUT.qrpt"));
  ASSERT_FALSE(rep.empty());
  EXPECT_EQ(rep[0], "\f");  // the title page starts the report
  bool titled = false;
  for (const auto& l : rep) titled = titled || l.find("Tension Leg Platform Simulation") != std::string::npos;
  EXPECT_TRUE(titled);

  // Pages: title, then per type I, Ib (X), Ib (Z), Ic.
  std::vector<std::size_t> pages;
  for (std::size_t i = 0; i < rep.size(); ++i)
    if (rep[i] == "\f") pages.push_back(i);
  ASSERT_EQ(pages.size(), 1u + 2u * 4u);
  for (int t = 1; t <= 2; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const std::size_t p = pages[1 + 4 * (t - 1)];
    const std::string want = section_one(t);
    const std::size_t n = static_cast<std::size_t>(std::count(want.begin(), want.end(), '\n'));
    // The five rows of the tension table end the section: check and mask
    // their anchor fields.
    for (int r = 1; r <= 5; ++r) {
      std::string& row = rep[p + n - 6 + static_cast<std::size_t>(r)];
      ASSERT_GE(row.size(), 27u);
      const auto [v, tol] = closed_anchor(t, r, 0.005);
      EXPECT_NEAR(std::stod(row.substr(16, 11)), v, tol) << "row " << r;
      row.replace(16, 11, kAnchorMask);
    }
    EXPECT_EQ(joined(rep, p, n), want);
    EXPECT_EQ(pages[2 + 4 * (t - 1)], p + n);  // the endpoint pages follow the table at once
  }

  const std::string plot = qtest::slurp("STATPLT.plt");
  std::string want = plot_block(1) + plot_block(2);
  std::vector<std::string> plines = lines_of(plot);
  int t = 0;
  for (std::size_t i = 0; i < plines.size(); ++i) {
    if (plines[i] != "Interpolation Table for Total Tension at Anchor") continue;
    ++t;
    for (int r = 1; r <= 5 && i + 2 + static_cast<std::size_t>(r) < plines.size(); ++r) {
      std::string& field = plines[i + 2 + static_cast<std::size_t>(r)];
      const auto [v, tol] = closed_anchor(t, r, 0.005);
      EXPECT_NEAR(std::stod(field), v, tol) << "plot, type " << t << " row " << r;
      field = std::string(10, '#');
    }
  }
  EXPECT_EQ(t, 2);
  std::string got;
  for (const auto& l : plines) got += l + "\n";
  if (!got.empty() && got.substr(got.size() - 2) == "\n\n") got.pop_back();
  EXPECT_EQ(got, want);
}

TEST_F(ReportTest, EndpointTablesMatchTheClosedFormCatenary) {
  ASSERT_EQ(run(), -1) << screen();
  const std::vector<std::string> rep = lines_of(qtest::slurp("TLPOUT.qrpt"));
  std::vector<std::size_t> pages;
  for (std::size_t i = 0; i < rep.size(); ++i)
    if (rep[i] == "\f") pages.push_back(i);
  ASSERT_EQ(pages.size(), 9u);
  const LincomRecord& L = LINCOM;
  for (int t = 1; t <= 2; ++t) {
    const auto& ln = line(t);
    const int ne = static_cast<int>(ln.size());
    // Page heads.
    const std::size_t px = pages[2 + 4 * (t - 1)];
    EXPECT_EQ(rep[px + 1], "");
    EXPECT_EQ(rep[px + 3], "  ******************   Ib.  Element Endpoint Position Table  *****************");
    EXPECT_EQ(rep[px + 10], " >>> Element \"i\" endpoint coordinates (Xi or Zi; from fairlead, in ft)");
    std::string head = "  Index    ";
    for (int e = 1; e <= ne; ++e) head += "X" + i2(e) + "       ";
    EXPECT_EQ(rep[px + 13], "  Table");
    EXPECT_EQ(rep[px + 14], head);
    const std::size_t pa = pages[4 + 4 * (t - 1)];
    EXPECT_EQ(rep[pa + 3], "  *******************   Ic.  Element Endpoint Angle Table  *******************");
    EXPECT_EQ(rep[pa + 10], " >>> Endpoint angle Ti at fairlead-end of element \"i\" in degrees");
    for (int r = 2; r <= 5; ++r) {
      SCOPED_TRACE("type " + std::to_string(t) + " row " + std::to_string(r));
      const double H = L.HLOD[r - 1];
      const double th = st::theta_for_height(ln, H, height());
      const truth::Profile whole = st::profile_at(ln, H, th);
      // Element e's lower end: the whole line less the part below it.
      std::vector<double> x(ne), z(ne);
      for (int e = 1; e <= ne; ++e) {
        const std::vector<truth::Segment> below(ln.begin() + e, ln.end());
        const truth::Profile b = below.empty() ? truth::Profile{} : st::profile_at(below, H, th);
        x[e - 1] = whole.span - b.span;
        z[e - 1] = -(whole.height - b.height);
      }
      std::istringstream xs(rep[px + 17 + (r - 2)]), zs(rep[pages[3 + 4 * (t - 1)] + 17 + (r - 2)]);
      std::istringstream as(rep[pa + 17 + (r - 1)]);
      int rx = 0, rz = 0, ra = 0;
      xs >> rx;
      zs >> rz;
      as >> ra;
      EXPECT_EQ(rx, r);
      EXPECT_EQ(rz, r);
      EXPECT_EQ(ra, r);
      for (int e = 1; e <= ne; ++e) {
        double vx = 0, vz = 0;
        xs >> vx;
        zs >> vz;
        EXPECT_NEAR(vx, x[e - 1], 0.02 + 1.0e-5 * std::fabs(x[e - 1])) << "X" << e;
        EXPECT_NEAR(vz, z[e - 1], 0.02 + 1.0e-5 * std::fabs(z[e - 1])) << "Z" << e;
      }
      for (int n = 1; n <= ne + 1; ++n) {
        double va = 0;
        as >> va;
        EXPECT_NEAR(va, std::atan(whole.tan[n - 1]) * 57.295776, 0.006) << "T" << n;
      }
    }
    // Row 1 of the angle table: vertical at the fairlead, flat on the seabed.
    std::istringstream a1(rep[pa + 17]);
    int r1 = 0;
    double v = 0;
    a1 >> r1 >> v;
    EXPECT_EQ(v, 90.0);
    for (int n = 2; n <= ne + 1; ++n) {
      a1 >> v;
      EXPECT_EQ(v, 0.0);
    }
  }
}

TEST_F(ReportTest, NegativeAnswerOnTheScreenShowsTheSectionAgain) {
  TPCM& c = tpcm();
  c.IUNIT = 6;
  c.STAMOT = 1;
  c.IPLOTS = 0;
  c.NTYP = 1;
  c.NLIN = 2;
  // Title page, element table, tension table (-1: again), element, tension.
  answers("\n\n-1\n\n\n");
  ASSERT_EQ(run(), -1) << screen();
  const std::string s = screen();
  std::size_t count = 0;
  for (std::size_t p = s.find("I.  Line Characteristics Summary"); p != std::string::npos;
       p = s.find("I.  Line Characteristics Summary", p + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_FALSE(std::filesystem::exists("TLPOUT.qrpt"));
}

}  // namespace
