/*
 * Turns wave-frequency end motions into line loads at one low-frequency offset and hands them to
 * the reports. For a line, mean_state puts mean tensions, catenary coefficients and the touchdown
 * element into LINCOM; RANLIN then loads that line's motion statistics, derives a response
 * frequency and end amplitudes, and calls DYNCOD once a load level. The levels run upward because
 * level 3 uses amplitudes stored by levels 1 and 2. LINCOM, ENDCOM and CATCOM are global and
 * overwritten line by line, so a page on one line has to be printed inside the loop, while the
 * summary pages wait until the loop has filled the tables.
 */
#include "linedyn/ranlin.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <span>

#include "linedyn/dyncod.h"
#include "linedyn/evaluated_lines.h"
#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/line_end_state.h"
#include "linedyn/load_sigma.h"
#include "linedyn/mean_line_state.h"
#include "linedyn/motcom.h"
#include "linedyn/nodeout.h"
#include "linedyn/pagout.h"
#include "linedyn/pkval.h"
#include "linedyn/ranlin_motion.h"
#include "linedyn/ranot.h"
#include "linedyn/run_context.h"
#include "linedyn/stiffness.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"

namespace ldyn {

// One static instance, zeroed at the start of a RANLIN call, so a reference kept across calls sees
// the newer call's numbers.
RanlinTables& ranlin_tables() {
  static RanlinTables t{};
  return t;
}

}  // namespace ldyn

namespace {

using C = std::complex<float>;
constexpr const char* kCaller = "RANLINE";
constexpr const char* kReportFile = "RANOUT.qrpt";

// Mean state of line l at the offset: HMEAN (floored), TPTEN0, BTTEN0,
// FRICTN, DELTAZ, the catenary coefficients at DPHLD and DPHLD2 and the
// touchdown element, all in LINCOM.
void mean_state(int l, const float* RANCPT, const float* ZANCPT) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const int ityp = L.ITYP;
  const int t = ityp - 1;
  const int mid = L.MIDLYR;
  const ldyn::TabulatedLine tl = ldyn::tabulated_line(l, RANCPT, ZANCPT);
  const float hmean = tl.HMEAN, tten = tl.TTEN;
  const int min = tl.MIN;
  const std::span<const float> hlod(L.HLOD, 90);
  L.ILAYER = tl.ILAYER;
  // A layered table supplies its own vertical distance; otherwise the value comes from OUTCOM.
  L.DELTAZ = tl.LAYERED ? tl.DELZ : outcom_at(outcom().DZTOTL, l, 4, 1);
  // A line without horizontal tension is evaluated at the near-vertical limit.
  const float hfloor = static_cast<float>(ldyn::near_vertical(hmean));
  bool lvert = false;
  const float bten = ldyn::bottom_tension(tl, lvert);
  L.HMEAN = hfloor;
  L.TPTEN0 = tten;
  L.BTTEN0 = bten;
  float fr = 0.0f;
  INTERP(hlod, lc::layer_column(L.FFRICT, ityp, mid), hfloor, fr, min);
  L.FRICTN = fr;

  // RANLIN's node arrays have 26 places, enough for the ne + 1 nodes of 25 elements, and its loops
  // rely on this check having passed.
  const int ne = c.NELEM[t];
  if (ne < 0 || ne > 25) qio::internal_error("element count of a line type outside 0..25");
  L.DPHLD = hfloor;
  // The perturbed tension is a fraction DHFRAC above the mean: with DHFRAC 0.01 and DPHLD 100 it
  // is 101. The pair gives two neighbouring catenary states.
  L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
  // Perturbed state first, then the mean state (left in SCLWT and BETA).
  for (int pass = 0; pass < 2; ++pass) {
    const double h = pass == 0 ? L.DPHLD2 : L.DPHLD;
    if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(h, mid);
    SCLWLD(L.SCLWT, c.WETWT[t], h, ne);
    // Entries min - 1 and min are neighbours in the top-angle table; their tangents are handed to
    // ITER8P, and are taken afresh in each pass.
    float topt1 = std::tan(L.TOPANG[t][mid - 1][min]);
    float topt2 = std::tan(L.TOPANG[t][mid - 1][min - 1]);
    if (c.WLFLAG == 1) {
      // DPHLD is swapped for this pass's tension during the ITER8P call and then put back. Without
      // the restore, pass 1 would take its h from the perturbed value and the mean state would be
      // lost.
      const double keep = L.DPHLD;
      L.DPHLD = h;
      ITER8P(topt1, topt2);
      L.DPHLD = keep;
    }
    if (pass == 0) {
      BETALD(c.ALPHA[t], L.BETAP, h, ne);
      // SCLWT is shared by both passes, so the perturbed weights are copied out here before pass 1
      // overwrites them.
      for (int e = 0; e < ne; ++e) L.SCLWTP[e] = L.SCLWT[e];
    } else {
      BETALD(c.ALPHA[t], L.BETA, h, ne);
    }
  }
  // Called after the loop, when SCLWT and BETA hold the mean state.
  ldyn::set_touchdown_element(hfloor, min);
}

}  // namespace

void RANLIN(const float* RANCPT, const float* ZANCPT, int IOUNIT, std::string_view LOWOFF, const float* VESLOC,
            bool LRANPT, int LFINDEX) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  OutcomRecord& O = outcom();
  CatcomRecord& K = catcom();
  ldyn::RanlinTables& W = ldyn::ranlin_tables();
  const int edunit = c.EDUNIT;
  // LFINDEX becomes the middle subscript of TUGACC and BRGACC, which have six places there, so the
  // bound of 6 keeps those stores inside the tables.
  qio::check_index(LFINDEX, 6, "offset level of the irregular-wave statistics");
  const int o = LFINDEX;

  // Set-up.
  if (c.NBUG0 == 1) {
    qio::lwrite(edunit, {" ### In RANLIN:"});
    INBUG(c.NBUG, edunit, qio::kKeyboardUnit);
  } else {
    c.NBUG = 0;
  }
  // Cleared because the level loop repeats level 3 while LBACK is negative, and RANOT sets LBACK
  // only on the screen unit. A negative answer left from an earlier page could otherwise keep the
  // loop repeating.
  c.LBACK = 0;
  // Clears places the loop may not reach: lines that are passed over, and level 4 in the
  // acceleration tables. RANLIN itself puts nothing into TLWSNP and BLWSNP before handing them to
  // PAGOUT and NODEOUT. A byte-wise clear requires RanlinTables to stay a plain struct of numbers.
  std::memset(static_cast<void*>(&W), 0, sizeof W);
  const ldyn::MotionFiles files = ldyn::open_motion_files();
  const bool report_file = IOUNIT == 1 && LRANPT;
  if (report_file) ZQOPEN(kReportFile, 1, 0, c.IDRIVE, IOUNIT, kCaller, edunit, c.CMPUTR);
  LINES(edunit, 1);
  qio::fwrite(edunit, "(A)", {" >>> RANLIN: Computing irregular wave line load statistics..."});
  LINES(edunit, 1);
  // SIGSEL also serves as a level number: level 1 is one sigma and level 2 two sigma, so it picks
  // the amplitudes handed to PKVAL and the columns RANOT prints.
  const int SIGSEL = c.ONETWO == 1 ? 1 : 2;
  const float SIGFAC = c.ONETWO == 1 ? 1.0f : 2.0f;
  E.TGNRM1 = E.TGNRM2 = E.TGTAN1 = E.TGTAN2 = 0.0f;
  E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;
  const float DIAMFC = c.NUNTS == 1 ? 0.001f : 0.0833f;
  E.WVAMP = c.SLPHT;
  ldyn::read_motion_files(files);
  if (c.LRANDM == 0) c.NSEAHT = c.NSEAHG = c.LSWEL2 == 1 ? 2 : 1;
  K.CAFLD = K.CABOT = K.ZERO;
  // Default response frequency: the peak circular frequency of the swell
  // when it dominates (WKSWLPK is its wave number, not a frequency); a sea
  // of the user spectra as high as its densities make it.
  float WFREQ = (c.LSWELL == 1 && c.LRANDM == 1 && c.SWELHT > analysed_height(c.WAVTYP, c.SWHT[0], wc.SWH))
                    ? wc.WSWLPK
                    : wc.WPK;

  const int nlin = c.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  // Node n is kept at index n - 1, with ne + 1 nodes for ne elements.
  C CTOPFIP[26] = {}, CTOPFIM[26] = {}, CXTEND_N[26] = {}, C_ADA_END_N[26] = {};
  float DT_TPLUS[26] = {}, DT_TMINUS[26] = {}, CUM_DELT_STRCH[26] = {};
  const int getnode = c.GETNODE;

  for (int l = 1; l <= nlin; ++l) {
    const int i = l - 1;
    // SKIPIT holds back only the RANOT page. The line is still computed and stored, so the summary
    // tables have its values.
    const bool SKIPIT = !line_evaluated(l);
    // An identifier above 1024 drops the line altogether, whereas the low ten bits of the others
    // give the line type: 3 gives type 3, while 1027 is passed over.
    if (L.LINEID[i] > 1024) continue;
    L.ITYP = L.LINEID[i] & 1023;
    qio::check_index(L.ITYP, 150, "line type");
    const int t = L.ITYP - 1;
    mean_state(l, RANCPT, ZANCPT);
    const float TFAC = L.HMEAN / wc.G;

    ldyn::take_end_motions(i, files.two_body && l == files.hawser);
    const ldyn::EndSplit split = ldyn::end_split();
    const float FRACT = split.FRACT, FRACB = split.FRACB;
    // RMS rate over RMS value is the mean circular frequency: 0.9 over 1.5 gives 0.6 rad/s. Both
    // must be positive, which also keeps a motionless line from dividing by zero.
    if (E.RLTAN2 > 0.0f && E.RLTAN1 > 0.0f) WFREQ = E.RLTAN2 / E.RLTAN1;
    // 573 is 3600 divided by 2 pi, so hours times rad/s become a number of cycles: 3 h at 0.6
    // rad/s gives about 1031.
    float RCYCLE = 573.0f * c.DURATN * WFREQ;
    // At 7.4 cycles the level 3 factor, the root of 2 ln 7.4, is about 2.0, so before FAC is
    // applied it does not drop below the two-sigma level. The negated test also catches a count
    // that is not a number.
    if (!(RCYCLE >= 7.4f)) RCYCLE = 7.4f;
    const float TMPARG = 2.0f * std::log(RCYCLE);
    // FAC stays 1 for levels 1 and 2, is set at level 3 when LBOUND asks for it, and then carries
    // over to levels 5 and 6. It must therefore be declared outside the level loop.
    float FAC = 1.0f;
    const int ne = c.NELEM[t];

    for (int k = 1; k <= 6; ++k) {
      if (k == 4) continue;
      float PKFACT = 1.0f;
      switch (k) {
        case 1: PKFACT = 1.0f; break;
        case 2: PKFACT = 2.0f; break;
        case 3:
          // For 1031 cycles TMPARG is about 13.88, and the factors for levels 3, 5 and 6 come to
          // about 3.73, 3.88 and 4.22.
          PKFACT = std::sqrt(TMPARG);
          // Kept before FAC is applied, so the extreme motions RANOT prints use the unreduced
          // factor.
          E.PKFAC = PKFACT;
          break;
        case 5: PKFACT = std::sqrt(TMPARG + 1.1544f); break;
        default: PKFACT = std::sqrt(TMPARG + 3.9032f); break;
      }
      if (k == 3 && (c.LBOUND == 0 || c.LBOUND == 3)) {
        // The wave part is the amplitude already stored for level SIGSEL; the low-frequency part
        // is the quasi-static tension at that level less the mean. Levels 1 and 2 must have run by
        // now.
        FAC = PKVAL(outcom_at(O.THDELP, l, SIGSEL), outcom_at(O.TQSRAN, l, SIGSEL, 1) - O.TMEAN[i], c.DURATN, WFREQ,
                    SIGFAC);
      }
      PKFACT = FAC * PKFACT;
      // The relative motion is shared between the ends with opposite signs, so their difference is
      // the whole extension when the two fractions add to 1. With shares 0.75 and 0.25, RLTAN1 1.5
      // and factor 2, the ends get 2.25 and -0.75, 3.0 apart.
      K.CAFLD = C(FRACT * E.RLTAN1 * PKFACT, 0.0f);
      K.CABOT = C(-FRACB * E.RLTAN1 * PKFACT, 0.0f);
      double TX = 0.0;
      bool CATSKP = false;
      C CYCATP, CYCATM, CYELAP, CYELAM, CTOPFP, CBOTFP, CTOPFM, CBOTFM;
      float STOPFP = 0.0f, STOPFM = 0.0f, XCATP = 0.0f;
      DYNCOD(l, TX, CATSKP, WFREQ, DIAMFC, TFAC, CYCATP, CYCATM, CYELAP, CYELAM, CTOPFP, CBOTFP, CTOPFM, CBOTFM,
             STOPFP, STOPFM, RANCPT, CTOPFIP, CTOPFIM, CXTEND_N, C_ADA_END_N, getnode, XCATP, true);
      if (getnode != 0) {
        for (int j = 1; j <= ne + 1; ++j) {
          // j counts from the last node back to node 1: for ne = 3, j = 1 to 4 visits nodes 4, 3,
          // 2, 1. The stretch at index j - 1 builds on the one before it, starting from zero at
          // the last node, so the direction cannot be reversed.
          const int n = ne + 2 - j;
          DT_TPLUS[n - 1] = std::abs(CTOPFIP[n - 1]);
          DT_TMINUS[n - 1] = std::abs(CTOPFIM[n - 1]);
          if (j == 1) {
            CUM_DELT_STRCH[0] = 0.0f;
            continue;
          }
          const float top = 0.5f * std::abs(CTOPFIP[n - 1] - CTOPFIM[n - 1]);
          const float bot = 0.5f * std::abs(CTOPFIP[n] - CTOPFIM[n]);
          const float avg = 0.5f * std::fabs(top - bot);
          // Mean element tension at the mean offset (a scratch of its own:
          // the run's mean wave period stays as it is).
          const float tavg = 0.5f * (outcom_at(O.TMEANI, n, l, 4, 1) + outcom_at(O.TMEANI, n + 1, l, 4, 1));
          CUM_DELT_STRCH[j - 1] = CUM_DELT_STRCH[j - 2] + c.SLEN[t][n - 1] * avg * EAINV(c.ALPHA[t], tavg, n);
        }
      }
      // With RMSFLG 1, levels 1 and 2 come from the spectral RMS tensions instead of DYNCOD. FAC
      // is still 1 there, so an RMS tension of 40 is stored as 40 and 80.
      if (c.RMSFLG != 1 || k > 2) {
        outcom_at(O.THDELP, l, k) = std::abs(CTOPFP);
        outcom_at(O.BHDELP, l, k) = std::abs(CBOTFP);
        outcom_at(O.THDELM, l, k) = std::abs(CTOPFM);
        outcom_at(O.BHDELM, l, k) = std::abs(CBOTFM);
      } else {
        outcom_at(O.THDELP, l, k) = O.TPRMSP[i] * PKFACT;
        outcom_at(O.BHDELP, l, k) = O.BTRMSP[i] * PKFACT;
        outcom_at(O.THDELM, l, k) = O.TPRMSM[i] * PKFACT;
        outcom_at(O.BHDELM, l, k) = O.BTRMSM[i] * PKFACT;
      }
      if (getnode != 0) {
        for (int n = 1; n <= ne + 1; ++n) {
          // Mirrors the count used above, so node n finds its own accumulated stretch: node ne + 1
          // reads index 0, which is zero.
          const int j = ne + 2 - n;
          outcom_at(O.THDELPI, n, l, k) = DT_TPLUS[n - 1];
          outcom_at(O.THDELMI, n, l, k) = DT_TMINUS[n - 1];
          outcom_at(O.HFLNLDI, n, l, o, k, 1) = std::abs(CTOPFIP[n - 1]);
          outcom_at(O.HFLNLDI, n, l, o, k, 2) = std::abs(CTOPFIM[n - 1]);
          outcom_at(O.NODE_HF_TG_MOT, n, l, o, k) = std::abs(CXTEND_N[n - 1]) + CUM_DELT_STRCH[j - 1];
          outcom_at(O.NODE_HF_TG_PH, n, l, o, k) = PHASE(CXTEND_N[n - 1]);
          outcom_at(O.NODE_HF_ADA_MOT, n, l, o, k) = XCATP * std::abs(C_ADA_END_N[n - 1]);
          outcom_at(O.NODE_HF_ADA_PH, n, l, o, k) = PHASE(C_ADA_END_N[n - 1]);
        }
      }
      // Amplitude times frequency squared over G gives the end acceleration as a fraction of
      // gravity: 2.25 m at 0.6 rad/s is about 0.083.
      const float w2g = WFREQ * WFREQ / wc.G;
      const float tacc = std::abs(K.CAFLD) * w2g, bacc = std::abs(K.CABOT) * w2g;
      W.TUGACC[k - 1][o - 1][i] = tacc;
      W.BRGACC[k - 1][o - 1][i] = bacc;
      const float thp = outcom_at(O.THDELP, l, k), thm = outcom_at(O.THDELM, l, k);
      const float bhp = outcom_at(O.BHDELP, l, k), bhm = outcom_at(O.BHDELM, l, k);
      const double tp0 = L.TPTEN0, bt0 = L.BTTEN0, fr = L.FRICTN;
      // The least end tensions: the catenary floors, or for a taut tendon
      // the dynamic minima themselves (which may be below zero: slack).
      const bool floored = catenary_floor_holds(c.SIMTYP);
      // Without the floor the minimum may go negative: a mean of 500 and a downward amplitude of
      // 620 give -120. At the bottom the friction is taken off as well.
      const float TMPT = floored ? L.HMEAN * FMIN_ZQ(tacc, L.QF) : static_cast<float>(tp0 - thm);
      const float TMPB = floored ? L.HMEAN * FMIN_ZQ(bacc, L.QB) : static_cast<float>(bt0 - bhm - fr);
      outcom_at(O.TMIN0, l, k) = TMPT;
      outcom_at(O.BMIN0, l, k) = TMPB;
      if (LRANPT) {
        outcom_at(O.TMIN0_XCLDAT, l, k) = TMPT;
        outcom_at(O.BMIN0_XCLDAT, l, k) = TMPB;
      }
      outcom_at(O.HFLNLD, l, o, k, 1) = thp;
      outcom_at(O.HFLNLD, l, o, k, 2) = thm;
      outcom_at(O.TOPMIN, l, o, k) = TMPT;
      outcom_at(O.BOTMIN, l, o, k) = TMPB;
      // Has to come before RANOT, which prints from the ENDCOM level arrays.
      ldyn::set_level_extremes(k - 1, thp, thm, bhp, bhm, STOPFP, STOPFM, floored, TMPT, TMPB);
      if (c.RANPAG == 1 && !SKIPIT && k == 3 && LRANPT) {
        RANOT(l, IOUNIT, LOWOFF, false, VESLOC, SIGSEL);
        if (c.LBACK < 0) {
          // The loop's own increment brings k back to 3. Levels 1 and 2 are untouched, so PKVAL
          // gets the same inputs again.
          k = 2;  // the storm extreme again, page included
          continue;
        }
      }
      for (int s = 0; s < 2; ++s) {
        W.TQSVAR[s][k - 1][i] = O.TQSRAN[s][k - 1][i];
        W.BQSVAR[s][k - 1][i] = O.BQSRAN[s][k - 1][i];
      }
    }

    // For this type, levels 1 and 2 are rebuilt as the mean plus the deviations LINE_LOWVAR
    // returns: a mean of 500 with 60 and 110 gives 560 and 610. This follows the level loop
    // because it replaces what that loop copied.
    if (c.SIMTYP == 14) {
      float lfsig = 0.0f, lf2sig = 0.0f;
      LINE_LOWVAR(O.TQSRAN, l, O.TMEAN[i], lfsig, lf2sig);
      W.TQSVAR[0][0][i] = lfsig + O.TMEAN[i];
      W.TQSVAR[0][1][i] = lf2sig + O.TMEAN[i];
      for (int k = 3; k <= 6; ++k) W.TQSVAR[0][k - 1][i] = O.TQSRAN[0][k - 1][i];
      LINE_LOWVAR(O.BQSRAN, l, O.BMEAN[i], lfsig, lf2sig);
      W.BQSVAR[0][0][i] = lfsig + O.BMEAN[i];
      W.BQSVAR[0][1][i] = lf2sig + O.BMEAN[i];
      for (int k = 3; k <= 6; ++k) W.BQSVAR[0][k - 1][i] = O.BQSRAN[0][k - 1][i];
      // Side 1 becomes a copy of side 0, so both sides of the reports show the same quasi-static
      // values. It must run after side 0 is complete.
      for (int k = 0; k < 6; ++k) {
        W.TQSVAR[1][k][i] = W.TQSVAR[0][k][i];
        W.BQSVAR[1][k][i] = W.BQSVAR[0][k][i];
      }
    }
  }

  PAGOUT(IOUNIT, LOWOFF, false, c.LBOUND, W.TLWSNP, W.BLWSNP, VESLOC, W.TQSVAR, W.BQSVAR, LRANPT);
  if (getnode != 0) {
    NODEOUT(RANCPT, IOUNIT, LOWOFF, c.LBOUND, W.TLWSNP, W.BLWSNP, VESLOC, W.TQSVAR, W.BQSVAR, LRANPT, LFINDEX,
            W.TUGACC, W.BRGACC);
  }
  // Closed under the same condition that opened it; on other units RANLIN opened no report file.
  if (report_file) HCLOSE(IOUNIT, kReportFile, kCaller, edunit);
  ldyn::close_motion_files(files);
}
