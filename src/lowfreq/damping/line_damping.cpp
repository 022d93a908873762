// Line damping of the slow-drift modes induced by the lines' wave-frequency
// motion (LDAMP, line_damping.h): the attachment-point motion files read, each
// line solved at its mean tension with its end excursions, the element
// integrals of every mode at once, the fairlead load records, and the Simpson
// points and amplitude factor of a line's damping.
#include "lowfreq/damping/line_damping.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <iterator>
#include <string>

#include "analysis/equilibrium.h"
#include "linedyn/dyncod.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/node_motion.h"
#include "linedyn/pkval.h"
#include "linedyn/run_context.h"
#include "linedyn/stiffness.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "lowfreq/damping/dmpint.h"
#include "lowfreq/damping/element_drag.h"
#include "lowfreq/damping/line_damping_detail.h"
#include "lowfreq/damping/localc.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/tables.h"

int line_damping_points(double DQTOP, double DQBOT) {
  int J = ITRUNC(std::fabs(100.0 * (DQTOP - DQBOT)), OnBadReal::Saturate, "");
  J = J - (J % 2) + 1;
  if (J < 5) J = 5;
  if (J > 19) J = 19;
  return J;
}

namespace {

using C = std::complex<float>;

constexpr const char* kLdamp = "LDAMP";
constexpr int kFirst = 10, kSecond = 11, kRelative = 12;

const char* file_name(int unit) {
  const int s = tpcm().SIMTYP;
  if (unit == kFirst) return s == 10 ? "TUGSTERN" : s == 13 ? "BUOYMOTN" : "FAIRMOT";
  if (unit == kSecond) return s == 10 ? "BARGEBOW" : "TANKBOW";
  return "RELMOT";
}

[[noreturn]] void short_file(int unit) { FILERR(file_name(unit), kLdamp, tpcm().EDUNIT, qio::kKeyboardUnit); }

void read_or_stop(bool ok, int unit) {
  if (!ok) short_file(unit);
}

// Steps a to f of the motion-file reading: everything before the per-line
// statistics.
void read_motion_headers(bool two_body, int hawser) {
  const TPCM& t = tpcm();
  WavcomRecord& w = wavcom();
  EndcomRecord& E = endcom();
  std::int32_t n = 0;
  read_or_stop(motion_file::read_file_header(kFirst, n), kFirst);
  w.NRAO = n;
  const int passes = n;
  if (two_body) {
    read_or_stop(motion_file::read_file_header(kSecond, n), kSecond);
    w.NRAO = n;
  }
  const int nlin = t.NLIN, nwp = t.NWP;
  for (int h = 0; h < passes; ++h) {
    motion_file::HeadingRecord r;
    motion_file::HeadingHeader hh;
    read_or_stop(motion_file::read_heading_record(kFirst, r), kFirst);
    E.WVDIR = r.RAOANG;
    read_or_stop(motion_file::read_heading_header(kFirst, hh), kFirst);
    w.NRAO = hh.NRAO;
    if (two_body) {
      read_or_stop(motion_file::read_heading_record(kSecond, r), kSecond);
      E.WVDIR = r.RAOANG;
      read_or_stop(motion_file::read_heading_header(kSecond, hh), kSecond);
      w.NRAO = hh.NRAO;
    }
    read_or_stop(motion_file::skip_point_records(kFirst, static_cast<long>(nlin) * nwp), kFirst);
    if (two_body && hawser >= 1 && hawser <= nlin)
      read_or_stop(motion_file::skip_point_records(kSecond, nwp), kSecond);
  }
  motion_file::SeaStateRecord s;
  read_or_stop(motion_file::read_sea_state(kFirst, s), kFirst);
  E.CWVHT = s.CSEAHT;
  E.CSWLHT = s.CSWLHT;
  E.CSWLHT2 = s.CSWLHT2;
  E.TPEAK = s.TPEAK;
  if (two_body) {
    read_or_stop(motion_file::read_sea_state(kSecond, s), kSecond);
    E.CWVHT = s.CSEAHT;
    E.CSWLHT = s.CSWLHT;
    E.CSWLHT2 = s.CSWLHT2;
    E.TPEAK = s.TPEAK;
  }
}

// Step g: the statistics of line l.
void read_line_stats(int l, bool two_body, int hawser) {
  EndcomRecord& E = endcom();
  motion_file::PointStats p;
  read_or_stop(motion_file::read_point_stats(kFirst, p), kFirst);
  E.TGNRM1 = p.pair[3][0];
  E.TGNRM2 = p.pair[3][1];
  E.TGTAN1 = p.pair[4][0];
  E.TGTAN2 = p.pair[4][1];
  if (two_body && l == hawser) {
    read_or_stop(motion_file::read_point_stats(kSecond, p), kSecond);
    E.BGNRM1 = p.pair[3][0];
    E.BGNRM2 = p.pair[3][1];
    E.BGTAN1 = p.pair[4][0];
    E.BGTAN2 = p.pair[4][1];
    read_or_stop(motion_file::read_point_stats(kRelative, p), kRelative);
    E.RLNRM1 = p.pair[3][0];
    E.RLNRM2 = p.pair[3][1];
    E.RLTAN1 = p.pair[4][0];
    E.RLTAN2 = p.pair[4][1];
  } else {
    E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;
    E.RLNRM1 = E.TGNRM1;
    E.RLNRM2 = E.TGNRM2;
    E.RLTAN1 = E.TGTAN1;
    E.RLTAN2 = E.TGTAN2;
  }
}

// Node displacements of line l (nodes 1..ne+1) for a fairlead excursion
// (XF, ZF) and a lower-end excursion (XB, ZB).
void node_displacements(int l, int ne, float XF, float ZF, float XB, float ZB, float* dx, float* dz) {
  CatcomRecord& K = catcom();
  const float sxh1 = catcom_at(K.DXSDH, 1, l), sxz1 = catcom_at(K.DXSDZF, 1, l);
  const float D1 = (XF - sxz1 * ZF) / sxh1;
  const float D2 = (sxz1 * ZB - XB) / sxh1;
  for (int k = 1; k <= ne + 1; ++k) {
    dx[k - 1] = XB + catcom_at(K.DXSDH, k, l) * (D1 + D2) + catcom_at(K.DXSDZF, k, l) * (ZF - ZB);
    dz[k - 1] = ZB + catcom_at(K.DZSDH, k, l) * (D1 + D2) + catcom_at(K.DZSDZF, k, l) * (ZF - ZB);
  }
}

}  // namespace

namespace {

// The leading fields of a line-load record: the line number and the tension.
void put_line_head(std::string& buf, int line, double tension) {
  buf += ' ';
  buf += qio::fmt_i(line, 4);
  buf += "  ";
  buf += qio::fmt_e(tension, 12, 5, 0);  // plain E12.5
}

}  // namespace

void write_line_load(int unit, int line, double tension, float a, float b, float c) {
  // The leading fields of lines 1..150, kept under the exact bits of the
  // tension (the fields read nothing else): a line's tension is often the
  // same at every point of a map.
  struct Head {
    bool made = false;
    std::uint64_t tension = 0;
    std::string text;
  };
  static Head heads[150];
  static std::string buf;  // reused: no allocation once it has grown
  buf.clear();
  if (line >= 1 && line <= 150) {
    Head& h = heads[line - 1];
    const auto bits = std::bit_cast<std::uint64_t>(tension);
    if (!h.made || h.tension != bits) {
      h.text.clear();
      put_line_head(h.text, line, tension);
      h.tension = bits;
      h.made = true;
    }
    buf += h.text;
  } else {
    put_line_head(buf, line, tension);
  }
  for (float v : {a, b, c}) {
    buf += "  ";
    buf += qio::fmt_e(v, 12, 5, 0);
  }
  qio::write_line(unit, buf);
}


float line_amplitude_factor(float DELTMP, int IOSCRN) {
  // For small D = DELTMP^2 the integrals are Gamma(n + 1) (D / 2)^n, so the
  // ratio tends to Gamma(5/2) / sqrt(2) DELTMP = 0.9399856 DELTMP: below
  // 1e-10 that limit, continuous with the integrals above.
  if (DELTMP <= 1.0e-10f) return 0.9399856f * DELTMP;
  LOCALC lc;
  lc.DELTA = DELTMP * DELTMP;
  lc.RNOVR2 = 1.5f;
  float RI3 = 0.0f, RI2 = 0.0f;
  DMPINT(lc, RI3, IOSCRN);
  lc.RNOVR2 = 1.0f;
  DMPINT(lc, RI2, IOSCRN);
  return RI3 / RI2;
}

namespace {

// What the damping term of a line takes besides a mode's element integral:
// its wave-frequency end excursions (upper CAFLDH, lower CABOTH, extension
// AXTNDH), their mean frequency WFREQ, its mean top tension and the drag
// integral of the excursions alone (TMPCQ).
struct LineExcursion {
  int l, ityp;
  float CAFLDH, CABOTH, AXTNDH, WFREQ, TMPCQ;
  double TPTEN0;
};

// The part of a line's damping term that is the same in every mode: the
// factor of the mode's scaled element integral (none when the line's
// stiffness ratio is out of range) and the stiffnesses it leaves in CATCOM.
// It reads the line's excursion, the case's line data and the line's
// tension derivatives of CATCOM (DTFDAF, DTBDAB), which only LINDRV writes.
struct LineFactor {
  bool kept = false;  // made without writing or reading anything: may serve again
  bool term = false;
  float factor = 0.0f, KELAS = 0.0f, KSTAT = 0.0f;
};

LineFactor line_factor(const LineExcursion& s, float DIAMFC, float G) {
  const TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  const float AXTNDH = s.AXTNDH, WFREQ = s.WFREQ;
  LineFactor f;
  const float TMPCQ = (0.001f * t.DWATR / G) * s.TMPCQ * 3.0f * DIAMFC / (8.0f * AXTNDH * AXTNDH * AXTNDH);
  float KELAS = 0.0f, KCAT = 0.0f, KSTAT = 0.0f;
  KELAST(KELAS, s.ityp, L.WAVEK, WFREQ, static_cast<float>(s.TPTEN0));
  KCATN(KCAT, KELAS, KSTAT, C(s.CAFLDH), C(s.CABOTH), K.DTFDAF[s.l - 1], K.DTBDAB[s.l - 1]);
  K.KELAS = f.KELAS = KELAS;
  K.KSTAT = f.KSTAT = KSTAT;
  const float ALPHAP = KCAT / KELAS + 1.0f;
  if (!(ALPHAP < 1.0e15f)) return f;
  const float BETAPM = 8.0f * TMPCQ * WFREQ * WFREQ / (9.424778f * KELAS);
  const float ACRIT = ALPHAP * ALPHAP / (2.0f * BETAPM);
  const float DELTMP = AXTNDH / ACRIT;
  f.term = true;
  f.factor = (ALPHAP / BETAPM) * WFREQ * line_amplitude_factor(DELTMP, t.EDUNIT);
  return f;
}

// The damping term of line s.l for the mode whose element integral is TMPDIS:
// added to GAMCOF, or HAMCOF for the hawser of a CALM buoy case.  Nothing
// for a line without extension or without drag in the mode.  F is the
// line's factor: made here (with its routines' calls, warnings, questions and
// stops) unless kept from an earlier mode, in which case only its
// stiffnesses are put in CATCOM.  True when a kept factor served.
bool add_line_damping(const LineExcursion& s, LineFactor& F, float TMPDIS, float DIAMFC, float G, float& GAMCOF,
                      float& HAMCOF) {
  const TPCM& t = tpcm();
  CatcomRecord& K = catcom();
  const float AXTNDH = s.AXTNDH;
  if (!(AXTNDH > 1.0e-9f && TMPDIS != 0.0f)) return false;
  TMPDIS = TMPDIS * DIAMFC / AXTNDH;
  const bool served = F.kept;
  if (served) {
    K.KELAS = F.KELAS;
    K.KSTAT = F.KSTAT;
  } else {
    const std::uint64_t io = qio::unit_operations();
    F = line_factor(s, DIAMFC, G);
    F.kept = qio::unit_operations() == io;
  }
  if (!F.term) return served;
  const float FAC2 = F.factor * TMPDIS;
  if (t.SIMTYP == 13 && s.ityp == t.HAWSTP) {
    HAMCOF = FAC2;
  } else {
    GAMCOF += FAC2;
  }
  return served;
}

// The most modes served by one pass over the lines.
constexpr int kMaxModes = 3;

// LDAMP of the NMODES modes MODES[] (EXPORT_WF_LOADS applying to the first)
// in one pass over the lines: the motion file read once, each line solved
// and its end excursions found once, the elements integrated for all modes at
// once.  With one mode this is LDAMP itself.  With more, the results and the
// state left behind are those of one LDAMP call per mode in turn when
// line_damping_modes_repeatable():
// - every line's solution, excursions, element integrals and damping terms
//   depend only on the case data, the line's statistics in the file and the
//   arguments (line_solutions_repeatable), never on what an earlier line or
//   mode left; the fairlead-load export of the first mode (DYNCOD) changes
//   only CATCOM's extension and stiffness words (CAFLD, CABOT, KELAS, KCTAN,
//   KSTAT, KRAT), the top-node derivatives of its element integrations, the
//   line's end directions (QF .. BZCOMP), the wave numbers WAVEK, the current
//   element coefficients COFDMP and COFMAS and the line dynamics' run flags,
//   none of which a later line or mode reads before writing it; its floor on
//   the line's tension does nothing, the solution's tension being at the
//   floor already (the floor positive);
// - the terms of the later modes are added after the pass, mode by mode in
//   line order: the stiffness and damping-integral routines they call (and
//   their warnings, questions and stops) come in the order separate calls
//   give them, and every coefficient is summed in the same order; a line's
//   mode-independent factor made without writing or reading anything serves
//   its later modes instead of calls that would repeat it exactly (same
//   arguments, the warning flags they read already as they would find them),
//   the stiffnesses they leave put back (see add_line_damping);
// - at the end the top-node derivatives of the last element integration and
//   the last line's end directions are put back, as the last mode's pass
//   would have left them.
void line_damping_of_modes(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, const int* MODES,
                           int NMODES, float* GAMCOF, float* HAMCOF, bool L_ROT, int IOUNITQ, int EXPORT_WF_LOADS) {
  if (NMODES < 1 || NMODES > kMaxModes) qio::internal_error("line damping of 1 to 3 modes at once");
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  EndcomRecord& E = endcom();
  OutcomRecord& O = outcom();
  t.LBACK = 0;
  if (t.LRANDM == 0) {
    if (t.LSWEL2 == 1) {
      t.NSEAHT = t.NSEAHG = 2;
    } else if (t.LSWELL == 1) {
      t.NSEAHT = t.NSEAHG = 1;
    } else {
      for (int m = 0; m < NMODES; ++m) GAMCOF[m] = HAMCOF[m] = 0.0f;
      return;
    }
  }
  const float ROT_ANG = L_ROT ? equilb().BOW_ANC_CTR_ANG : 0.0f;
  const bool two_body = (t.SIMTYP == 10 || t.SIMTYP == 13) && t.IANC() == 0;
  const int hawser = two_body ? t.HAWSLN : 0;
  if (two_body) {
    ZQOPEN(file_name(kSecond), 0, 1, t.IDRIVE, kSecond, kLdamp, t.EDUNIT, t.CMPUTR);
    ZQOPEN(file_name(kRelative), 0, 1, t.IDRIVE, kRelative, kLdamp, t.EDUNIT, t.CMPUTR);
  }
  ZQOPEN(file_name(kFirst), 0, 1, t.IDRIVE, kFirst, kLdamp, t.EDUNIT, t.CMPUTR);

  const float DIAMFC = t.NUNTS == 1 ? 0.001f : 0.0833f;
  const float G = wavcom().G;
  for (int m = 0; m < NMODES; ++m) GAMCOF[m] = HAMCOF[m] = 0.0f;
  const float FACTR = 0.94f * t.DWATR / G;
  const int SIGSEL = t.ONETWO == 1 ? 1 : 2;
  const float SIGFAC = t.ONETWO == 1 ? 1.0f : 2.0f;
  E.TGNRM1 = E.TGNRM2 = E.TGTAN1 = E.TGTAN2 = 0.0f;
  E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;

  read_motion_headers(two_body, hawser);

  const int nlin = t.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  const float psi = line_damping_detail::plan_heading(equilb().VESANG);
  float dxL[kMaxModes][26], dzL[kMaxModes][26], dxH[26], dzH[26];
  C CTOPFIP[26], CTOPFIM[26], CXTEND_N[26], C_ADA_END_N[26];
  // The later modes' element integrals of the lines, added after the pass.
  static LineExcursion kept[150];
  static float kept_dis[150][kMaxModes];
  static LineFactor kept_factor[150];
  int nkept = 0;
  // What the last line's pass of a later mode leaves: its end directions and
  // the top-node derivatives of the last element integrated.
  float QF = 0.0f, QB = 0.0f, FX = 0.0f, FZ = 0.0f, BX = 0.0f, BZ = 0.0f;
  bool solved = false, integrated = false;
  double DXFDP = 0.0, DXFDT = 0.0, DZFDP = 0.0, DZFDT = 0.0, JACOBY = 0.0;

  for (int l = 1; l <= nlin; ++l) {
    const int i = l - 1;
    read_line_stats(l, two_body, hawser);
    double TPTEN0 = 0.0;
    float amp[3] = {0.0f, 0.0f, 0.0f};
    const bool excluded = L.LINEID[i] > 1024;
    if (!excluded) {
      const int ityp = L.LINEID[i] & 1023;
      qio::check_index(ityp, 150, "line type of a line");
      const int ti = ityp - 1;
      const int ne = t.NELEM[ti];
      if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
      const float R = RANCPQ[i];
      const int mini = line_damping_detail::table_row(ityp, R);
      const std::span<const float> hlod(L.HLOD, 90);
      L.QF = catcom_at(K.TANARR, 1, l);
      L.QB = catcom_at(K.TANARR, ne + 1, l);
      float HMEAN, TOPT1, TOPT2;
      if (spar_like(t)) {
        HMEAN = outcom_at(O.H_MEAN, l, 4, 1);
        HMEAN = static_cast<float>(ldyn::near_vertical(HMEAN));
        TPTEN0 = outcom_at(O.TMEAN, l);
        float fr = 0.0f;
        INTERP(hlod, lc::layer_column(L.FFRICT, ityp, L.MIDLYR), HMEAN, fr, mini);
        L.BTTEN0 = outcom_at(O.BMEAN, l) - fr;
        TOPT1 = 0.5f * std::tan(outcom_at(O.TOPANG_MEAN, l, 4, 1));
        TOPT2 = 4.0f * TOPT1;
      } else {
        HMEAN = static_cast<float>(
            ldyn::near_vertical(line_damping_detail::mean_tension_of_table(ityp, R, mini)));
        float tt = 0.0f, fr = 0.0f;
        INTERP(hlod, lc::layer_column(L.TOPTEN, ityp, L.MIDLYR), HMEAN, tt, mini);
        INTERP(hlod, lc::layer_column(L.FFRICT, ityp, L.MIDLYR), HMEAN, fr, mini);
        TPTEN0 = tt;
        const float bt = HMEAN * std::sqrt(1.0f + L.QB * L.QB) - fr;
        L.BTTEN0 = bt < 0.0f ? 0.0f : bt;
        TOPT1 = std::tan(L.TOPANG[ti][L.MIDLYR - 1][mini]);
        TOPT2 = std::tan(L.TOPANG[ti][L.MIDLYR - 1][mini - 1]);
      }
      L.TPTEN0 = TPTEN0;
      const float TFAC = HMEAN / G;
      line_damping_detail::solve_line(l, ityp, HMEAN, TOPT1, TOPT2, t.WLFLAG == 1, mini);
      L.FXCOMP = COSPHT(L.QF);
      L.FZCOMP = SINPHT(L.QF);
      L.BXCOMP = COSPHT(L.QB);
      L.BZCOMP = SINPHT(L.QB);
      solved = true;
      QF = L.QF, QB = L.QB, FX = L.FXCOMP, FZ = L.FZCOMP, BX = L.BXCOMP, BZ = L.BZCOMP;

      // Wave-frequency end excursions.  Both end RMS values 0: the upper end
      // takes the whole (zero) motion; a zero RMS displacement has no mean
      // frequency, taken as 0.
      const float t2 = E.TGTAN1 * E.TGTAN1, b2 = E.BGTAN1 * E.BGTAN1;
      const float FRACT = (t2 + b2) > 0.0f ? t2 / (t2 + b2) : 1.0f;
      const float FRACB = (t2 + b2) > 0.0f ? b2 / (t2 + b2) : 0.0f;
      const float WFREQ = E.RLTAN1 != 0.0f ? E.RLTAN2 / E.RLTAN1 : 0.0f;
      const float CAFLDH = FRACT * E.RLTAN1;
      const float CABOTH = -FRACB * E.RLTAN1;
      const float AXTNDH = std::fabs(CAFLDH - CABOTH);
      node_displacements(l, ne, CAFLDH * L.FXCOMP, CAFLDH * L.FZCOMP, CABOTH * L.BXCOMP, CABOTH * L.BZCOMP, dxH, dzH);

      // Low-frequency unit excursion of the fairlead in each mode.
      const float A0 = ANGDPPQ[i] / kDegPerRad - psi;
      const float A = A0 - ROT_ANG;
      const float zarm = t.RFLD[i][2] - t.VKG();
      for (int m = 0; m < NMODES; ++m) {
        float h = 0.0f, v = 0.0f;
        switch (MODES[m]) {
          case 1: h = std::cos(A); break;
          case 2: h = std::sin(A); break;
          case 3: h = t.RFLD[i][1] * std::cos(A0) - t.RFLD[i][0] * std::sin(A0); break;
          case 4: h = zarm * std::sin(A) * L.FXCOMP; v = h * L.QF; break;
          default: h = zarm * std::cos(A) * L.FXCOMP; v = h * L.QF; break;
        }
        node_displacements(l, ne, h, v, 0.0f, 0.0f, dxL[m], dzL[m]);
      }

      float TMPDIS[kMaxModes] = {}, TMPCQ = 0.0f;
      double TX = ne > 0 ? L.DPHLD / t.WETWT[ti][ne - 1] : 0.0;
      const bool slack = hangs_slack(l);
      for (int e = 1; e <= ne && !slack; ++e) {
        const int BOTFLG = (L.BOTELM != 0 && L.BOTELM == e) ? 1 : 0;
        TX = L.DPHLD / t.WETWT[ti][e - 1];
        const double DQTOP = catcom_at(K.TANARR, e, l);
        const double DQBOT = catcom_at(K.TANARR, e + 1, l);
        const int NQP = line_damping_points(DQTOP, DQBOT);
        ElementEndMotion low[kMaxModes];
        for (int m = 0; m < NMODES; ++m)
          low[m] = {C(dxL[m][e - 1] - dxL[m][e]), C(dzL[m][e - 1] - dzL[m][e]), C(dxL[m][e]), C(dzL[m][e])};
        const ElementEndMotion high{C(dxH[e - 1] - dxH[e]), C(dzH[e - 1] - dzH[e]), C(dxH[e]), C(dzH[e])};
        float EI[kMaxModes], CI = 0.0f;
        if (ELMDMP(TX, DQTOP, DQBOT, NQP, NMODES, low, high, EI, CI, e, BOTFLG, &element_sensitivities)) {
          integrated = true;
          DXFDP = K.DXFDP, DXFDT = K.DXFDT, DZFDP = K.DZFDP, DZFDT = K.DZFDT, JACOBY = K.JACOBY;
        }
        const float cd = t.COFDMT[ti][e - 1] * t.DIAM[ti][e - 1];
        TMPCQ += CI * cd;
        for (int m = 0; m < NMODES; ++m) TMPDIS[m] += EI[m] * cd;
      }

      const LineExcursion x{l, ityp, CAFLDH, CABOTH, AXTNDH, WFREQ, TMPCQ, TPTEN0};
      LineFactor& factor = kept_factor[nkept];
      factor = LineFactor{};
      if (!slack) add_line_damping(x, factor, TMPDIS[0], DIAMFC, G, GAMCOF[0], HAMCOF[0]);
      if (NMODES > 1 && !slack) {
        kept[nkept] = x;
        std::copy(TMPDIS, TMPDIS + NMODES, kept_dis[nkept]);
        ++nkept;
      }

      // Wave-frequency top-tension amplitudes for the fairlead load map.
      if (EXPORT_WF_LOADS != 0 && WFREQ > 0.0f) {
        float N = t.DURATN * 573.0f * WFREQ;
        if (N < 7.4f) N = 7.4f;
        const float TMPARG = 2.0f * std::log(N);
        for (int k = 1; k <= 3; ++k) {
          float P = k == 1 ? 1.0f : k == 2 ? 2.0f : std::sqrt(TMPARG);
          if (k == 3 && (t.LBOUND == 0 || t.LBOUND == 3))
            P *= PKVAL(outcom_at(O.THDELP, l, SIGSEL), outcom_at(O.TQSRAN, l, SIGSEL, 1) - outcom_at(O.TMEAN, l),
                       t.DURATN, WFREQ, SIGFAC);
          K.CAFLD = C(FRACT * E.RLTAN1 * P, 0.0f);
          K.CABOT = C(-FRACB * E.RLTAN1 * P, 0.0f);
          bool skip = false;
          C cycp, cycm, cyep, cyem, CTOPFP, cbfp, ctfm, cbfm;
          float stp = 0.0f, stm = 0.0f, xcatp = 0.0f;
          DYNCOD(l, TX, skip, WFREQ, DIAMFC, TFAC, cycp, cycm, cyep, cyem, CTOPFP, cbfp, ctfm, cbfm, stp, stm,
                 RANCPQ.data(), CTOPFIP, CTOPFIM, CXTEND_N, C_ADA_END_N, t.GETNODE, xcatp, true);
          amp[k - 1] = std::abs(CTOPFP);
        }
      }
    }
    if (EXPORT_WF_LOADS == 1) write_line_load(IOUNITQ, l, TPTEN0, amp[0], amp[1], amp[2]);
  }

  // A line's factor made in one mode serves the later ones (nothing it reads
  // changes within the pass).  The stiffness routine of a served term does
  // not run, so when one served, the wave numbers and the element
  // coefficient are put back as the calls would have left them: each of
  // the first n wave numbers by the last term of a line of n or more
  // elements, the coefficient by the last term of all.  Walking the terms
  // back, a line of more elements than those already found names the last
  // writer of the rest; its routine runs again, the earliest first (a run
  // again reads and writes nothing else and warns of nothing: the warnings
  // it could give are given already).
  bool served = false;
  for (int m = 1; m < NMODES; ++m) {
    for (int j = 0; j < nkept; ++j) {
      served = add_line_damping(kept[j], kept_factor[j], kept_dis[j][m], DIAMFC, G, GAMCOF[m], HAMCOF[m]) || served;
    }
  }
  if (served) {
    int writer[25], nwriter = 0, found = 0;
    for (int m = NMODES - 1; m >= 1 && found < 25; --m) {
      for (int j = nkept - 1; j >= 0 && found < 25; --j) {
        const int ne = t.NELEM[kept[j].ityp - 1];
        if (kept[j].AXTNDH > 1.0e-9f && kept_dis[j][m] != 0.0f && ne > found) {
          writer[nwriter++] = j;
          found = ne;
        }
      }
    }
    for (int k = nwriter - 1; k >= 0; --k) {
      const LineExcursion& x = kept[writer[k]];
      float KELAS = 0.0f;
      KELAST(KELAS, x.ityp, L.WAVEK, x.WFREQ, static_cast<float>(x.TPTEN0));
    }
  }
  if (NMODES > 1) {
    if (solved) {
      L.QF = QF, L.QB = QB, L.FXCOMP = FX, L.FZCOMP = FZ, L.BXCOMP = BX, L.BZCOMP = BZ;
    }
    if (integrated) {
      K.DXFDP = DXFDP, K.DXFDT = DXFDT, K.DZFDP = DZFDP, K.DZFDT = DZFDT, K.JACOBY = JACOBY;
    }
  }

  for (int m = 0; m < NMODES; ++m) {
    GAMCOF[m] *= FACTR;
    HAMCOF[m] *= FACTR;
  }
  if (two_body) {
    HCLOSE(kSecond, file_name(kSecond), kLdamp, t.EDUNIT);
    HCLOSE(kRelative, file_name(kRelative), kLdamp, t.EDUNIT);
  }
  HCLOSE(kFirst, file_name(kFirst), kLdamp, t.EDUNIT);
}

}  // namespace

void LDAMP(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, int IMOTN, float& GAMCOF, float& HAMCOF,
           bool L_ROT, int IOUNITQ, int EXPORT_WF_LOADS) {
  line_damping_of_modes(RANCPQ, ANGDPPQ, &IMOTN, 1, &GAMCOF, &HAMCOF, L_ROT, IOUNITQ, EXPORT_WF_LOADS);
}

bool line_damping_modes_repeatable() {
  return line_solutions_repeatable() && tpcm().NBUG != 1 && static_cast<float>(ldyn::run().floor) > 0.0f;
}

void LDAMP_MODES(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, float (&GAMCOF)[3], float& HAMCOF,
                 bool L_ROT, int IOUNITQ) {
  if (!line_damping_modes_repeatable()) {
    float h = 0.0f;
    LDAMP(RANCPQ, ANGDPPQ, 1, GAMCOF[0], h, L_ROT, IOUNITQ, 1);
    LDAMP(RANCPQ, ANGDPPQ, 2, GAMCOF[1], h, L_ROT, IOUNITQ, 0);
    LDAMP(RANCPQ, ANGDPPQ, 3, GAMCOF[2], HAMCOF, L_ROT, IOUNITQ, 0);
    return;
  }
  static constexpr int kModes[3] = {1, 2, 3};
  float h[3];
  line_damping_of_modes(RANCPQ, ANGDPPQ, kModes, 3, GAMCOF, h, L_ROT, IOUNITQ, 1);
  HAMCOF = h[2];
}
