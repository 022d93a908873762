// Report section I: the line characteristics summary of one line type at one
// layer of the line tables, its element endpoint tables, the statics plot
// records and, for tow cases, the mean condition summary.
#include <cmath>
#include <string>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "linestatics/stage_state.h"
#include "linestatics/statics_stage.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/report_text.h"
#include "vexnal/units_labels.h"

namespace {

using qio::fmt_e;
using qio::fmt_f;
using qio::fmt_i;


// First w characters of a unit label.
std::string label(int code, int w) { return UNITS(code).substr(0, static_cast<std::size_t>(w)); }

// The line type and layer come from LINCOM when run() starts, and the other methods print from the
// members it sets. The methods also write to the shared records: LBACK carries the answer at a
// pause, ITABLE the current row, and resolve_row overwrites the solver's working arrays.
class Sttout {
 public:
  Sttout() : c_(tpcm()), L_(LINCOM) {}
  void run();

 private:
  // Head starts at the title page, Tension at the tension table, and Done ends the loop in run().
  // A request to go back is carried out by setting an earlier step.
  enum class Step { Head, Tension, Done };
  void frame(std::string_view stars1, std::string_view title, std::string_view stars2);
  void head_block();
  void element_table();
  void tension_table();
  float anchor_tension(int r) const;
  bool pause();  // true when the answer asks to go back
  void endpoint_pages(bool vertical);
  void angle_pages();
  void resolve_row(int r);
  void plot_records();
  bool tow_summary();
  void line(std::string_view s) { qio::write_line(iunit_, s); }

  TPCM& c_;
  LincomRecord& L_;
  // The report unit and the screen unit. When they are equal the report is being read on the
  // screen, and only then do the pages stop for an answer.
  int iunit_ = 0;
  int edunit_ = 0;
  // Type and layer count from 1, so each array index subtracts 1.
  int t_ = 0;
  int k_ = 0;
  int ne_ = 0;
  int ntab_ = 0;
  bool hawser_ = false;
  // The names of the two line ends. Each is six characters wide, blanks included, so the column
  // headings of the tension table line up in all three cases.
  std::string toptug_;
  std::string brganc_;
  std::string len_;
};

void Sttout::frame(std::string_view stars1, std::string_view title, std::string_view stars2) {
  const std::string edge = "  **" + std::string(72, ' ') + "**";
  line(edge);
  line("  " + std::string(stars1) + std::string(title) + std::string(stars2));
  line(edge);
}

void Sttout::head_block() {
  // ITYP1 is the character code of the first type's letter: if it is the code of 'A', type 3
  // prints as 'C'.
  const std::string letter(1, static_cast<char>(lstage::state().ITYP1 + t_ - 1));
  if (c_.NLAYER > 1) {
    // Positive for layers numbered below the middle one and negative above it. With MIDLYR 3 and
    // DLAYER 5, layer 1 gives 10.00 and layer 4 gives -5.00.
    const float dist = static_cast<float>(L_.MIDLYR - k_) * L_.DLAYER;
    line(" >>> Interpolation level " + fmt_i(k_, 2) + " for line type " + letter + " of " + fmt_i(c_.NTYP, 2) +
         " type(s)");
    line("     Vertical distance to nominal fairlead " + fmt_f(dist, 8, 2) + " " + len_);
    line("     Vertical separation between endpoints " + fmt_f(L_.DELTAZ, 8, 2) + " " + len_);
  } else {
    const std::string hws = hawser_ ? " [Hawser]" : "";
    line(" >>> Line Type " + letter + " of " + fmt_i(c_.NTYP, 2) + " type(s)" + qio::fmt_a(hws, 10));
    line("     Endpoint vertical separation = " + fmt_f(L_.DELTAZ, 8, 2) + " " + len_);
  }
}

void Sttout::element_table() {
  const int nu = c_.NUNTS;
  const std::string force = label(nu, 5);
  line("");
  line("");
  line(" - Segment -  Length  Nominal  Submerged   ----   Elastic Coefficients   ----");
  line("    Type              Diameter   Weight      Alpha 1     Alpha 2     Alpha 3");
  line("               (" + len_ + ")     (" + label(3 + nu, 2) + ")    (" + label(5 + nu, 6) + ")   (" + force +
       "**-1) (" + force + "**-2) (" + force + "**-3)");
  line("");
  line("");
  for (int e = 1; e <= ne_; ++e) {
    // The length is given explicitly, so exactly eight characters are taken and the columns after
    // the name stay in place.
    const std::string comp(c_.SCOMP[t_ - 1][e - 1], 8);
    // The immersed weight is multiplied by 1000 for printing, so a stored 0.05 shows as 50.00.
    std::string row = qio::format("(1X,I2,2X,A,F8.2+,F8.2+,F10.2+,'  ')",
                                  {e, comp, qio::Item::shown(c_.SLEN[t_ - 1][e - 1], "Subline length: page 5 item 4"),
                                   qio::Item::shown(c_.DIAM[t_ - 1][e - 1], "Subline outside diameter: page 5 item 5"),
                                   qio::Item::shown(c_.WETWT[t_ - 1][e - 1] * 1000.0f,
                                                    "Subline immersed weight: page 5 item 6")});
    // Bit e-1 marks element e, so element 3 is tested by the value 4. A tabulated element has its
    // ALPHA refitted at each line state, so there is no fixed set of coefficients to print.
    const bool tab = ((static_cast<unsigned>(c_.STRESS_STRAIN_FILE[t_ - 1]) >> (e - 1)) & 1u) != 0;
    if (tab) {
      row += "-> (TABULAR STRESS-STRAIN DATA FILE)";
    } else {
      for (int j = 0; j < 3; ++j) row += fmt_e(c_.ALPHA[t_ - 1][e - 1][j], 12, 3);
    }
    line(row);
  }
}

// Row 1 takes BOTOMZ as it stands. The other rows resolve the horizontal load along the bottom
// angle, subtract the friction and stop at zero: a load of 100 at angle 0 gives 70 with friction
// 30, and 0 with friction 120. The tension table and the plot records both call this, so they
// agree. HLOD and BOTOMZ have no type or layer index, so they must still belong to the type being
// reported.
float Sttout::anchor_tension(int r) const {
  if (r == 1) return L_.BOTOMZ;
  float v = L_.HLOD[r - 1] / std::cos(L_.BOTANG[t_ - 1][k_ - 1][r - 1]) - L_.FFRICT[t_ - 1][k_ - 1][r - 1];
  if (v < 0.0f) v = 0.0f;
  return v;
}

void Sttout::tension_table() {
  const std::string force = label(c_.NUNTS, 5);
  line("");
  line(" " + std::string(77, '-'));
  line("");
  line("  Table  " + toptug_ + "    " + brganc_ + "    Horizontal  " + "-- Line angle --   Endpoint   Bottom");
  line("  Index  Tension   Tension    Tension    " + toptug_ + "    " + brganc_ + "  Separation  Length");
  line("         (" + force + ")   (" + force + ")    (" + force + ")    " + "--   (deg)   ---     (" + len_ +
       ")      (" + len_ + ")");
  line("");
  line("");
  std::string row;  // each row's line, its fields written in place
  for (int r = 1; r <= ntab_; ++r) {
    L_.ITABLE = r;
    const float bt = anchor_tension(r);
    const float botang = L_.BOTANG[t_ - 1][k_ - 1][r - 1];
    if (c_.NBUG == 1) {
      qio::write_line(edunit_, " ITYP,ITABLE,DPVAR,BOTANG");
      qio::write_line(edunit_, fmt_i(t_, 5) + fmt_i(r, 5) + fmt_e(botang, 10, 4) + fmt_e(botang, 10, 4));
    }
    row = "   ";
    fmt_i(row, r, 2);
    fmt_f(row, L_.TOPTEN[t_ - 1][k_ - 1][r - 1], 11, 2);
    fmt_f(row, bt, 11, 2);
    fmt_f(row, L_.HLOD[r - 1], 11, 2);
    // Angles are stored in radians and turned into degrees only for printing.
    fmt_f(row, L_.TOPANG[t_ - 1][k_ - 1][r - 1] * kDegPerRad, 9, 1);
    fmt_f(row, botang * kDegPerRad, 9, 1);
    row += "   ";
    fmt_f(row, L_.SEPVES[t_ - 1][k_ - 1][r - 1], 10, 2);
    fmt_f(row, L_.BOTLEN[t_ - 1][k_ - 1][r - 1], 10, 2);
    line(row);
  }
  // Leaves the shared row index one past the last row, as endpoint_pages does too.
  L_.ITABLE = ntab_ + 1;
}

// Off the screen this returns false and leaves LBACK alone. On the screen PRSRET puts the answer
// in LBACK, where a negative value means go back.
bool Sttout::pause() {
  if (iunit_ != edunit_) return false;
  PRSRET(edunit_, lstage::kKbd, c_.LBACK);
  return c_.LBACK < 0;
}

// Solves the line again for the horizontal load of row r, because the solver arrays hold one line
// state at a time. The order matters: LOAD_ALPHAS refits ALPHA for this load, and BETALD then
// reads it. endpoint_pages takes its distances from the arrays left here.
void Sttout::resolve_row(int r) {
  L_.DPHLD = L_.HLOD[r - 1];
  // The first flag covers all line types together, the second tells whether this type has a
  // tabulated element. Other types keep their ALPHA and skip the refit.
  if (L_.NEED_STRAIN_FILE && c_.STRESS_STRAIN_FILE[t_ - 1] != 0) {
    LOAD_ALPHAS(L_.DPHLD, k_);
  }
  SCLWLD(L_.SCLWT, c_.WETWT[t_ - 1], L_.DPHLD, ne_);
  BETALD(c_.ALPHA[t_ - 1], L_.BETA, L_.DPHLD, ne_);
  // The fairlead tangent already tabulated for this row serves as both starting values. They are
  // local copies, so the solve cannot change TANPHI through them.
  float t1 = L_.TANPHI[0][k_ - 1][r - 1];
  float t2 = t1;
  ITER8P(t1, t2);
}

// Prints the X table or, when vertical is true, the Z table, with ten elements to a page: 23
// elements give 1-10, 11-20 and 21-23.
void Sttout::endpoint_pages(bool vertical) {
  const int pages = ne_ <= 10 ? 1 : (ne_ <= 20 ? 2 : 3);
  const std::string side = c_.SIMTYP == 10 ? "tug-side, in " : (hawser_ ? "buoy-side, in " : "fairlead, in ");
  const char letter = vertical ? 'Z' : 'X';
  for (int p = 1; p <= pages; ++p) {
    const int e1 = 10 * (p - 1) + 1;
    const int e2 = p < pages ? 10 * p : ne_;
    PAGE(iunit_, edunit_, 1, 99);
    line("");
    frame(std::string(18, '*'), "   Ib.  Element Endpoint Position Table  ", std::string(17, '*'));
    line("");
    line("");
    head_block();
    line("");
    line(" >>> Element \"i\" endpoint coordinates (Xi or Zi; from " + side + len_ + ")");
    line("");
    line("");
    line("  Table");
    std::string heading = "  Index    ";
    for (int e = e1; e <= e2; ++e) heading += std::string(1, letter) + fmt_i(e, 2) + std::string(7, ' ');
    line(heading);
    line("");
    line("");
    // Begins at row 2, while the angle table begins at row 1.
    for (int r = 2; r <= ntab_; ++r) {
      L_.ITABLE = r;
      resolve_row(r);
      std::string row = "   " + fmt_i(r, 2) + "  ";
      for (int e = e1; e <= e2; ++e) {
        double v;
        if (vertical) {
          // The sign of ZDIST is reversed for the printed Z.
          v = -ZDIST(L_.SCLWT, L_.SECARR, L_.BETA, e, c_.SLEN[t_ - 1], L_.TMPTAN);
        } else {
          v = XDIST(L_.SCLWT, L_.SECARR, L_.TMPTAN, L_.BETA, e, ne_, c_.ANCTYP[t_ - 1], c_.SLEN[t_ - 1], L_.DSLOPE);
        }
        row += fmt_f(static_cast<float>(v), 10, 3);
      }
      line(row);
    }
    L_.ITABLE = ntab_ + 1;
    if (iunit_ == edunit_) PRSRET(edunit_, lstage::kKbd, c_.LBACK);
  }
}

void Sttout::angle_pages() {
  const int pages = ne_ <= 10 ? 1 : (ne_ <= 20 ? 2 : 3);
  const std::string end = c_.SIMTYP == 10 ? "tug" : (hawser_ ? "buoy" : "fairlead");
  for (int p = 1; p <= pages; ++p) {
    const int n1 = 10 * (p - 1) + 1;
    // There is one more angle than elements, since the far end of the last element has its own.
    // The last page takes the extra column: 12 elements give T1-T10, then T11-T13.
    const int n2 = p < pages ? 10 * p : ne_ + 1;
    PAGE(iunit_, edunit_, 1, 99);
    line("");
    frame(std::string(19, '*'), "   Ic.  Element Endpoint Angle Table  ", std::string(19, '*'));
    line("");
    line("");
    head_block();
    line("");
    line(" >>> Endpoint angle Ti at " + end + "-end of element \"i\" in degrees");
    line("");
    line("");
    line("  Table");
    std::string heading = "  Index    ";
    for (int n = n1; n <= n2; ++n) heading += "T" + fmt_i(n, 2) + std::string(5, ' ');
    line(heading);
    line("");
    line("");
    for (int r = 1; r <= ntab_; ++r) {
      std::string row = "   " + fmt_i(r, 2) + "  ";
      // TANPHI holds tangents for each row, so the angles come straight from the table without a
      // new solve.
      for (int n = n1; n <= n2; ++n) row += fmt_f(std::atan(L_.TANPHI[n - 1][k_ - 1][r - 1]) * kDegPerRad, 8, 2);
      line(row);
    }
    if (iunit_ == edunit_) PRSRET(edunit_, lstage::kKbd, c_.LBACK);
  }
}

// Writes two leading integers and then five graphs to the plot unit, one value to a record. A
// reader depends on this sequence, so records cannot be added or moved on this side alone.
void Sttout::plot_records() {
  const int u = lstage::kPlotUnit;
  const std::string force = label(c_.NUNTS, 5);
  auto i5 = [&](int v) { qio::write_line(u, fmt_i(v, 5)); };
  auto text = [&](const std::string& s) { qio::write_line(u, s); };
  auto reals = [&](auto value) {
    for (int r = 1; r <= ntab_; ++r) qio::write_line(u, fmt_f(value(r), 10, 2));
  };
  const float* sep = L_.SEPVES[t_ - 1][k_ - 1];
  const float* top = L_.TOPTEN[t_ - 1][k_ - 1];
  const float* ta = L_.TOPANG[t_ - 1][k_ - 1];
  const float* ba = L_.BOTANG[t_ - 1][k_ - 1];
  const std::string xlabel = "Endpoint Separation (" + len_ + ")";
  i5(iunit_);
  i5(6);
  // With xflag 1 the separations come before the y values; with 0 they are left out. Only the
  // first graph passes 1, so with 40 rows it writes 80 reals and each later graph 40.
  auto graph = [&](const std::string& ylabel, const std::string& title, int xflag, auto yvalue,
                   const std::string& curve) {
    i5(1);
    text(xlabel);
    text(ylabel);
    text(title);
    i5(ntab_);
    i5(xflag);
    if (xflag == 1) reals([&](int r) { return sep[r - 1]; });
    reals(yvalue);
    text(curve);
  };
  graph("Force in " + force, "Interpolation Table for Horizontal Force", 1, [&](int r) { return L_.HLOD[r - 1]; },
        "Net Horizontal Force");
  graph("Force in " + force, "Interpolation Table for Total Tension at " + brganc_, 0,
        [&](int r) { return anchor_tension(r); }, "Line Tension at " + brganc_);
  // toptug_ begins with a blank in every case, so no space is needed after "at".
  graph("Force in " + force, "Interpolation Table for Total Tension at" + toptug_, 0,
        [&](int r) { return top[r - 1]; }, "Line Tension at" + toptug_);
  graph("Angle in degrees", "Interpolation Table for Line angle at " + brganc_, 0,
        [&](int r) { return ba[r - 1] * kDegPerRad; }, "Line angle at " + brganc_);
  graph("Angle in degrees", "Interpolation Table for Line angle at" + toptug_, 0,
        [&](int r) { return ta[r - 1] * kDegPerRad; }, "Towline angle at" + toptug_);
}

// Returns true when the reader asks to go back, which sends run() to the tension table.
bool Sttout::tow_summary() {
  const int nu = c_.NUNTS;
  PAGE(iunit_, edunit_, 1, 99);
  line(" ");
  line("");
  frame(std::string(22, '*'), "  III.  Mean Condition Summary  ", std::string(22, '*'));
  auto group = [&](std::string_view title) {
    line("");
    line("");
    line(" " + std::string(title));
    line("");
  };
  // Most codes passed here are a base plus NUNTS, which selects the label of the unit system in
  // use. The angles pass a plain 2, the same in each system.
  auto one = [&](std::string_view lab, float v, int code) {
    ONELIN(lab, static_cast<int>(lab.size()), v, UNITS, code, iunit_);
  };
  group(" --- SITE:");
  one("Water Depth", c_.DEPTH, 7 + nu);
  one("Water Density", c_.DWATR, 11 + nu);
  one("Mean forward speed", c_.VFWD(), 14 + nu);
  group(" --- TUGBOAT:");
  one("Displacement", c_.BDISPL(), nu);
  one("Transverse GM", c_.BVKMT() - c_.BVKG(), 7 + nu);
  one("Draft", c_.BDRAFT(), 7 + nu);
  one("Keel-to-Towpoint height", c_.BLNHT(), 7 + nu);
  group(" --- BARGE:");
  one("Displacement", c_.DISPL(), nu);
  one("Transverse GM", c_.VKMT() - c_.VKG(), 7 + nu);
  one("Draft", c_.DRAFT(), 7 + nu);
  one("Keel-to-Towpoint height", c_.ENDHT(), 7 + nu);
  group(" --- TOWLINE:");
  one("Mean horizontal tension", L_.HMEAN, nu);
  one("Tugboat end total tension", static_cast<float>(L_.TPTEN0), nu);
  one("Tugboat end towline angle", c_.BLNANG() * kDegPerRad, 2);
  one("Barge end total tension", static_cast<float>(L_.BTTEN0), nu);
  one("Barge end towline angle", c_.TOWANG() * kDegPerRad, 2);
  one("Mean endpoint separation", L_.ENDSEP, 7 + nu);
  return pause();
}

void Sttout::run() {
  iunit_ = c_.IUNIT;
  edunit_ = c_.EDUNIT;
  t_ = L_.ITYP;
  k_ = L_.ILAYER;
  // Both checks must come before the first use of t_ and k_ as array indices just below.
  qio::check_index(t_, lc::kMaxTypes, "line type of the line characteristics report");
  qio::check_index(k_, lc::kMaxLayers, "layer of the line characteristics report");
  ne_ = c_.NELEM[t_ - 1];
  if (ne_ < 0 || ne_ > lc::kMaxElems) qio::internal_error("element count outside 0..25 in STTOUT");
  ntab_ = c_.NUMTAB();
  if (ntab_ < 1 || ntab_ > lc::kMaxRows) qio::internal_error("table rows outside 1..90 in STTOUT");
  len_ = label(7 + c_.NUNTS, 2);
  // Cleared because off the screen no page asks for an answer, yet LBACK is still tested after the
  // endpoint and angle pages. An old negative value would send the loop back again and again.
  c_.LBACK = 0;
  hawser_ = (c_.SIMTYP == 13 || c_.SIMTYP == 8) && t_ == c_.HAWSTP && c_.IARCO() == 1;
  if (c_.SIMTYP == 10) {
    toptug_ = "  Tug ";
    brganc_ = " Barge";
  } else if (hawser_) {
    toptug_ = " Buoy ";
    brganc_ = "Tanker";
  } else {
    toptug_ = "  Top ";
    brganc_ = "Anchor";
  }
  const bool tow = c_.SIMTYP == 10 && c_.LEQCND != 0;

  Step step = Step::Head;
  while (step != Step::Done) {
    if (step == Step::Head) {
      // With STAMOT zero the line tables are skipped at this step, and only the tow summary can be
      // printed.
      if (c_.STAMOT == 0) {
        step = Step::Done;
        if (tow && tow_summary()) step = Step::Tension;
        continue;
      }
      PAGE(iunit_, edunit_, 1, 99);
      frame(std::string(21, '*'), "  I.  Line Characteristics Summary  ", std::string(19, '*'));
      line("");
      line("");
      head_block();
      element_table();
      // step is still Head here, so going back prints the first page again.
      if (pause()) continue;
    }
    tension_table();
    if (pause()) {
      step = Step::Head;
      continue;
    }
    // Bit 2 of STAMOT adds the position and angle pages and the plot records: a value of 1 ends
    // after the tension table, 3 goes on.
    if ((c_.STAMOT & 2) != 0) {
      endpoint_pages(false);
      if (c_.LBACK < 0) {
        step = Step::Head;
        continue;
      }
      endpoint_pages(true);
      if (c_.LBACK < 0) {
        step = Step::Head;
        continue;
      }
      angle_pages();
      if (c_.LBACK < 0) {
        step = Step::Head;
        continue;
      }
      if (c_.IPLOTS != 0) plot_records();
    }
    step = Step::Done;
    // Done is set first, so the loop ends unless the tow summary asks to go back.
    if (tow && tow_summary()) step = Step::Tension;
  }
}

}  // namespace

// The caller must have set ITYP and ILAYER in LINCOM. Each call builds a new object, so only the
// shared records carry anything over to the next report.
void STTOUT() {
  Sttout s;
  s.run();
}
