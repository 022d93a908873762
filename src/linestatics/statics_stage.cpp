// The line statics stage MRSTAT: trim and heel, the stress-strain database,
// excluded lines, report and plot files with the title page, then the table
// pass; and the element copy COPY2.
#include "vexnal/items.h"
#include "linestatics/statics_stage.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_case.h"
#include "linestatics/line_tables.h"
#include "linestatics/stage_state.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/matrix.h"
#include "vexnal/report_text.h"

namespace {

// Element ef of type tf in src becomes element et of type tt in the case
// record: the element's properties, and the type's clump and spring buoy when
// both types lie within those 12-entry tables.  src is the case record itself
// or a saved copy of its line types (same member names).
template <class Src>
void copy_element_properties(const Src& src, int et, int tt, int ef, int tf) {
  TPCM& c = tpcm();
  std::memmove(c.SCOMP[tt][et], src.SCOMP[tf][ef], 8);
  c.SLEN[tt][et] = src.SLEN[tf][ef];
  c.DIAM[tt][et] = src.DIAM[tf][ef];
  c.WETWT[tt][et] = src.WETWT[tf][ef];
  c.DRYWT[tt][et] = src.DRYWT[tf][ef];
  c.MOORDUMMY[tt][et] = src.MOORDUMMY[tf][ef];
  c.COFMST[tt][et] = src.COFMST[tf][ef];
  c.COFDMT[tt][et] = src.COFDMT[tf][ef];
  c.TBRK[tt][et] = src.TBRK[tf][ef];
  for (int j = 0; j < 3; ++j) c.ALPHA[tt][et][j] = src.ALPHA[tf][ef][j];
  if (tt < 12 && tf < 12) {
    c.CLUMP[tt] = src.CLUMP[tf];
    c.SPRGBY[tt] = src.SPRGBY[tf];
  }
}

}  // namespace

void COPY2(int IELTO, int IELFRM, int ITPTO, int ITPFRM) {
  qio::check_index(IELTO, lc::kMaxElems, "element copied to");
  qio::check_index(IELFRM, lc::kMaxElems, "element copied from");
  qio::check_index(ITPTO, lc::kMaxTypes, "line type copied to");
  qio::check_index(ITPFRM, lc::kMaxTypes, "line type copied from");
  copy_element_properties(tpcm(), IELTO - 1, ITPTO - 1, IELFRM - 1, ITPFRM - 1);
}

namespace lstage {

namespace {

// The line-type data of the case as it was entered, kept while the trim/heel
// expansion rewrites the types in place (static storage: about 1.7 MB).
struct SavedTypes {
  int NLINE[150];
  int LINTYP[150][151];
  int NELEM[150];
  float ANCHGT[150];
  int ANCTYP[150];
  int STRESS_STRAIN_FILE[150];
  char SCOMP[150][25][8];
  float SLEN[150][25], DIAM[150][25], WETWT[150][25], DRYWT[150][25], MOORDUMMY[150][25];
  float COFMST[150][25], COFDMT[150][25], TBRK[150][25];
  float ALPHA[150][25][3];
  float CLUMP[12], SPRGBY[12];
  int NSTRS_STRN[150][25];
  float TENS_ARR[150][25][30], E_ARR[150][25][30], SPLINE_2DERIV[150][25][30];
};
SavedTypes& saved() {
  static SavedTypes s;
  return s;
}

void save_types() {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  SavedTypes& s = saved();
  std::memcpy(s.NLINE, c.NLINE, sizeof s.NLINE);
  std::memcpy(s.LINTYP, c.LINTYP, sizeof s.LINTYP);
  std::memcpy(s.NELEM, c.NELEM, sizeof s.NELEM);
  std::memcpy(s.ANCHGT, c.ANCHGT, sizeof s.ANCHGT);
  std::memcpy(s.ANCTYP, c.ANCTYP, sizeof s.ANCTYP);
  std::memcpy(s.STRESS_STRAIN_FILE, c.STRESS_STRAIN_FILE, sizeof s.STRESS_STRAIN_FILE);
  std::memcpy(s.SCOMP, c.SCOMP, sizeof s.SCOMP);
  std::memcpy(s.SLEN, c.SLEN, sizeof s.SLEN);
  std::memcpy(s.DIAM, c.DIAM, sizeof s.DIAM);
  std::memcpy(s.WETWT, c.WETWT, sizeof s.WETWT);
  std::memcpy(s.DRYWT, c.DRYWT, sizeof s.DRYWT);
  std::memcpy(s.MOORDUMMY, c.MOORDUMMY, sizeof s.MOORDUMMY);
  std::memcpy(s.COFMST, c.COFMST, sizeof s.COFMST);
  std::memcpy(s.COFDMT, c.COFDMT, sizeof s.COFDMT);
  std::memcpy(s.TBRK, c.TBRK, sizeof s.TBRK);
  std::memcpy(s.ALPHA, c.ALPHA, sizeof s.ALPHA);
  std::memcpy(s.CLUMP, c.CLUMP, sizeof s.CLUMP);
  std::memcpy(s.SPRGBY, c.SPRGBY, sizeof s.SPRGBY);
  std::memcpy(s.NSTRS_STRN, L.NSTRS_STRN, sizeof s.NSTRS_STRN);
  std::memcpy(s.TENS_ARR, L.TENS_ARR, sizeof s.TENS_ARR);
  std::memcpy(s.E_ARR, L.E_ARR, sizeof s.E_ARR);
  std::memcpy(s.SPLINE_2DERIV, L.SPLINE_2DERIV, sizeof s.SPLINE_2DERIV);
}

// Element e of saved type tf becomes element e of type tt (as COPY2 does),
// with the type's stress-strain curve.
void copy_saved_element(int e, int tt, int tf) {
  LincomRecord& L = LINCOM;
  const SavedTypes& s = saved();
  const int i = e - 1, a = tt - 1, b = tf - 1;
  copy_element_properties(s, i, a, i, b);
  L.NSTRS_STRN[a][i] = s.NSTRS_STRN[b][i];
  std::memcpy(L.TENS_ARR[a][i], s.TENS_ARR[b][i], sizeof L.TENS_ARR[0][0]);
  std::memcpy(L.E_ARR[a][i], s.E_ARR[b][i], sizeof L.E_ARR[0][0]);
  std::memcpy(L.SPLINE_2DERIV[a][i], s.SPLINE_2DERIV[b][i], sizeof L.SPLINE_2DERIV[0][0]);
}

// Rotation by trim and heel of the point p about the point at height TDRAFT
// on the vertical axis.
void rotate(const float rot[9], float p[3]) {
  const float draft = tpcm().TDRAFT();
  const float in[3] = {p[0], p[1], p[2] - draft};
  float out[3] = {0, 0, 0};
  GMPRD(std::span<const float>(rot, 9), std::span<const float>(in, 3), std::span<float>(out, 3), 3, 3, 1);
  p[0] = out[0];
  p[1] = out[1];
  p[2] = out[2] + draft;
}

// The user's stress-strain database: the blocks of every line type 1..NTYP
// whose word is set, each curve checked for 2..30 finite, strictly increasing
// tensions.
void check_curve(int t, int e) {
  LincomRecord& L = LINCOM;
  const int n = L.NSTRS_STRN[t - 1][e - 1];
  bool ok = n >= 2 && n <= lc::kMaxPoints;
  for (int i = 0; ok && i < n; ++i) {
    if (!std::isfinite(L.TENS_ARR[t - 1][e - 1][i]) || !std::isfinite(L.E_ARR[t - 1][e - 1][i])) ok = false;
    if (i > 0 && !(L.TENS_ARR[t - 1][e - 1][i] > L.TENS_ARR[t - 1][e - 1][i - 1])) ok = false;
  }
  if (ok) return;
  const int edunit = tpcm().EDUNIT;
  qio::write_line(edunit, "");
  qio::write_line(edunit, std::string(" ++>  Unusable stress-strain curve in ") + lc::kStrainFile + " at");
  qio::write_wrapped(edunit, "      (ityp,ielem) = (" + qio::fmt_i(t, 2) + "," + qio::fmt_i(e, 2) +
                                 "): a curve needs 2 to 30 finite points with increasing tensions.");
  qio::write_line(edunit, "      Correct data file and re-try.");
  qio::write_line(edunit, "");
  lcase::pause_and_stop_keeping_answer(edunit);
}

void read_type_curves(int t) {
  TPCM& c = tpcm();
  if (c.STRESS_STRAIN_FILE[t - 1] == 0) return;
  READ_STRAIN_CURVES(t);
  for (int e = 1; e <= c.NELEM[t - 1]; ++e) {
    if (((static_cast<unsigned>(c.STRESS_STRAIN_FILE[t - 1]) >> (e - 1)) & 1u) != 0) check_curve(t, e);
  }
}

void open_database() {
  OPEN_STRAIN_DB();
}

// Bit of line i in four words of 30 lines each; lines above 120 have none.
int line_bit(int i, int w1, int w2, int w3, int w4) {
  if (i < 1 || i > 120) return 0;
  const int words[4] = {w1, w2, w3, w4};
  const int w = (i - 1) / 30;
  return (static_cast<unsigned>(words[w]) >> ((i - 1) % 30)) & 1u;
}

struct CaseNames {
  const char* outfil;
  const char* ctitl;
  const char* mainp;
};

bool case_names(int simtyp, CaseNames& n) {
  switch (simtyp) {
    case 8: n = {"CATOUT.qrpt", "Catenary-Elastic Mooring Statics Calculator", "Hollex "}; return true;
    case 10: n = {"TOWOUT.qrpt", "Tugboat, Barge and Towline Simulation", "Pelvin "}; return true;
    case 12: n = {"MOOROUT.qrpt", "Catenary Spread-Moor Vessel Simulation", "Olvaria "}; return true;
    case 13: n = {"CALMOUT.qrpt", "Tanker, Buoy and Hawser Simulation", "Tamsori "}; return true;
    case 14: n = {"TLPOUT.qrpt", "Tension Leg Platform Simulation", "Quelda "}; return true;
    case 15: n = {"SPMOUT.qrpt", "Catenary Single-point Mooring Simulation", "Brevon "}; return true;
    case 17: n = {"SPAROUT.qrpt", "Caisson Spar Mooring Simulation", "Fenrath "}; return true;
    default: return false;
  }
}

constexpr const char* kMainpg = "MRSTAT";
constexpr const char* kPltfil = "STATPLT.plt";

}  // namespace

namespace {

// Rotation by trim and heel, stored column by column for GMPRD.
void trim_heel_rotation(float rot[9]) {
  const TPCM& c = tpcm();
  const float t = c.TRIMDG() / kDegPerRad;
  const float h = c.HEELDG() / kDegPerRad;
  // Row by row.
  const float r[3][3] = {{std::cos(t), 0.0f, std::sin(t)},
                         {std::sin(t) * std::sin(h), std::cos(h), -std::cos(t) * std::sin(h)},
                         {-std::sin(t) * std::cos(h), std::sin(h), std::cos(t) * std::cos(h)}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rot[i + 3 * j] = r[i][j];
}

}  // namespace

void trim_heel_notice() {
  TPCM& c = tpcm();
  const int edunit = c.EDUNIT;
  float rot[9];
  trim_heel_rotation(rot);
  if (c.NLIN > 1) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> Notice: A nonzero trim or heel angle requires adjustment of fairlead");
    qio::write_line(edunit, "             locations and a separate interpolation table to be evaluated");
    qio::write_line(edunit, "             for each mooring line. No changes will be made to the input ");
    qio::write_line(edunit, "             file BUT line TYPE assignments in the output stream may differ");
    qio::write_line(edunit, "             from input line type assignments.");
    qio::write_line(edunit, "");
    PRSRET(edunit, kKbd, c.LBACK);
    if (c.LBACK == -1) qio::stop_program(qio::kExitAbort);
  }
  float mc[3] = {c.XMCTR(), c.YMCTR, c.ZMCTR};
  rotate(rot, mc);
  c.XMCTR() = mc[0];
  c.YMCTR = mc[1];
  c.ZMCTR = mc[2];
}

void expand_trim_heel() {
  TPCM& c = tpcm();
  float rot[9];
  trim_heel_rotation(rot);
  // The stress-strain curves belong to the types as entered: read them now
  // (the database is open), then let them travel with the lines.
  if (LINCOM.NEED_STRAIN_FILE) {
    for (int ty = 1; ty <= c.NTYP; ++ty) read_type_curves(ty);
  }
  save_types();
  const SavedTypes& s = saved();
  int linsav[150] = {};
  int counter = c.NLIN;
  for (int ty = c.NTYP; ty >= 1; --ty) {
    for (int i = s.NLINE[ty - 1]; i >= 1; --i) {
      qio::check_index(counter, lc::kMaxTypes, "line type of the trim/heel expansion");
      const int l = s.LINTYP[ty - 1][i - 1];
      qio::check_index(l, lc::kMaxLines, "line number of a line type");
      rotate(rot, c.RFLD[l - 1]);
      linsav[counter - 1] = l;
      c.NELEM[counter - 1] = s.NELEM[ty - 1];
      for (int e = 1; e <= s.NELEM[ty - 1]; ++e) copy_saved_element(e, counter, ty);
      c.ANCHGT[counter - 1] = s.ANCHGT[ty - 1];
      c.ANCTYP[counter - 1] = s.ANCTYP[ty - 1];
      c.STRESS_STRAIN_FILE[counter - 1] = s.STRESS_STRAIN_FILE[ty - 1];
      counter = counter - 1;
    }
  }
  for (int ty = 1; ty <= c.NLIN; ++ty) {
    c.NLINE[ty - 1] = 1;
    c.LINTYP[ty - 1][0] = linsav[ty - 1];
  }
  c.NTYP = c.NLIN;
}

}  // namespace lstage

void MRSTAT() {
  using namespace lstage;
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  StageState& s = state();
  const int edunit = c.EDUNIT;

  // Sizes the stage relies on.
  if (c.NTYP < 0 || c.NTYP > lc::kMaxTypes || c.NLIN < 0 || c.NLIN > lc::kMaxLines) {
    qio::internal_error("line or line type count outside 0..150 in MRSTAT");
  }
  int nsum = 0;
  for (int t = 1; t <= c.NTYP; ++t) {
    if (c.NLINE[t - 1] < 0 || c.NLINE[t - 1] > lc::kMaxLines) qio::internal_error("line count outside 0..150");
    if (c.NELEM[t - 1] < 0 || c.NELEM[t - 1] > lc::kMaxElems) qio::internal_error("element count outside 0..25");
    nsum += c.NLINE[t - 1];
    for (int i = 1; i <= c.NLINE[t - 1]; ++i) qio::check_index(c.LINTYP[t - 1][i - 1], lc::kMaxLines, "line number");
  }
  if (nsum != c.NLIN) qio::internal_error("NLIN differs from the sum of the lines of the line types");
  CaseNames names{};
  if (!case_names(c.SIMTYP, names)) {
    qio::write_line(edunit, "");
    qio::write_line(edunit, " ++> FATAL error: case type" + qio::fmt_i(c.SIMTYP, 3) + " has no line statics report.");
    qio::write_line(edunit, "");
    lcase::pause_and_stop_keeping_answer(edunit);
  }

  // 1-2.
  s.DIAMFC = c.NUNTS == 1 ? 0.001f : 0.0833f;
  c.XMCTR() = c.RMCTR[0];
  c.YMCTR = c.RMCTR[1];
  c.ZMCTR = c.RMCTR[2];
  // 3. Trim and heel: the notice and the moment centre now; the fairleads
  // and the one-type-per-line expansion once the database is open (step 9),
  // since the curves are read by the types as entered.
  const bool expanded = c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f;
  if (expanded) trim_heel_notice();
  // 4. Complex constants of the line dynamics.
  CatcomRecord& C = catcom();
  C.ZERO = {0.0f, 0.0f};
  C.ONE = {1.0f, 0.0f};
  C.IMAG = {0.0f, 1.0f};
  // 5. Layers.
  layer_layout();
  // 7. Diagnostics switch.
  if (c.NBUG0 == 1) {
    qio::lwrite(edunit, {" ### In MRSTAT:"});
    INBUG(c.NBUG, edunit, kKbd);
  } else {
    c.NBUG = 0;
  }
  // 8.
  c.LBACK = 0;
  // The row spacing of the tables, refused at once when it cannot work.
  check_row_spacing();
  // 9.
  L.NEED_STRAIN_FILE = false;
  for (int t = 1; t <= c.NTYP; ++t) {
    if (c.STRESS_STRAIN_FILE[t - 1] != 0) L.NEED_STRAIN_FILE = true;
  }
  if (L.NEED_STRAIN_FILE) open_database();
  if (expanded) expand_trim_heel();
  // 10.
  s.ITYP1 = 'A';
  s.FRSTIM = true;
  // 11. Line identities, layered fairleads, user curves.
  for (int t = 1; t <= c.NTYP; ++t) {
    for (int i = 1; i <= c.NLINE[t - 1]; ++i) {
      const int l = c.LINTYP[t - 1][i - 1];
      L.LINEID[l - 1] = t;
      s.RFLDP[l - 1][0] = c.RFLD[l - 1][0];
      s.RFLDP[l - 1][1] = c.RFLD[l - 1][1];
      s.RFLDP[l - 1][2] = c.RFLD[l - 1][2] + s.ZBOT;
      if (c.NBUG == 1) {
        qio::write_line(edunit, "ITYP,NTYP,ILINE,NLIN,LINTYP(ILINE,ITYP),LINEID(ILINE)");
        qio::write_line(edunit, qio::fmt_i(t, 5) + qio::fmt_i(c.NTYP, 5) + qio::fmt_i(i, 5) + qio::fmt_i(c.NLIN, 5) +
                                    qio::fmt_i(l, 5) + qio::fmt_i(L.LINEID[i - 1], 5));
      }
    }
    if (!expanded && L.NEED_STRAIN_FILE) read_type_curves(t);
    for (int e = 1; e <= c.NELEM[t - 1]; ++e) {
      for (int j = 0; j < 3; ++j) s.ALPHA0[t - 1][e - 1][j] = c.ALPHA[t - 1][e - 1][j];
    }
  }
  if (c.NBUG == 1) {
    qio::write_line(edunit, "(LINEID(I),I=1,NLIN)");
    std::string row;
    for (int i = 1; i <= c.NLIN; ++i) {
      row += qio::fmt_i(L.LINEID[i - 1], 5);
      if (i % 10 == 0 || i == c.NLIN) {
        qio::write_line(edunit, row);
        row.clear();
      }
    }
  }
  // 12. Excluded lines.
  if (c.NEXCLUDE != 0) {
    for (int i = 1; i <= c.NLIN; ++i) {
      if (line_bit(i, c.IDEXCLUDE1, c.IDEXCLUDE2, c.IDEXCLUDE3, c.IDEXCLUDE4) != 0 && L.LINEID[i - 1] < 1024) {
        L.LINEID[i - 1] = L.LINEID[i - 1] + 1024;
      }
    }
  }
  for (int i = 1; i <= c.NLIN; ++i) {
    L.INRT_EXCL[i - 1] =
        c.NEXCLD_I != 0 ? line_bit(i, c.IDEXCLD1_I, c.IDEXCLD2_I, c.IDEXCLD3_I, c.IDEXCLD4_I) : 0;
  }
  // 13. Files.
  if (c.IUNIT == 1) ZQOPEN(names.outfil, 1, 0, c.IDRIVE, c.IUNIT, kMainpg, edunit, c.CMPUTR);
  if (c.IPLOTS != 0) ZQOPEN(kPltfil, 1, 0, c.IDRIVE, kPlotUnit, kMainpg, edunit, c.CMPUTR);
  // 14.
  L.BOTLN = 0.0;
  L.BOTLNM = 0.0;
  L.DSLOPE = 0.0;
  // 15. Title page.
  const std::string ctitl = names.ctitl;
  const std::string mainp = names.mainp;
  const std::string_view ident1(&c.CID1[0][0], 80);
  const std::string_view ident2(&c.CID2[0][0], 80);
  for (;;) {
    PAGE(c.IUNIT, edunit, 1, 99);
    TITLPG(c.SIMTYP, ctitl, static_cast<int>(ctitl.size()), mainp, static_cast<int>(mainp.size()), c.VERNO, ident1,
           ident2, c.IUNIT);
    c.LBACK = 0;
    if (edunit != c.IUNIT) break;
    PRSRET(edunit, kKbd, c.LBACK);
    if (c.LBACK >= 0) break;
  }
  // 16.
  PascomRecord& P = pascom();
  P.HTENDN = 0.0f;
  P.PTENDN = 0.0f;
  P.RTENDN = 0.0f;
  P.NET_TNDN_FRC = 0.0f;
  // 17-18.
  table_pass();
  finish_tables();
  // 19.
  if (c.IPLOTS != 0) HCLOSE(kPlotUnit, kPltfil, kMainpg, edunit);
  if (c.IUNIT == 1) HCLOSE(c.IUNIT, names.outfil, kMainpg, edunit);
}
