// One line of a snapshot: its quasi-static state at the snapshot position
// and its wave-frequency tensions at the three levels.
#include <cmath>
#include <complex>

#include "export/snapshot_work.h"
#include "linedyn/dyncod.h"
#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/line_end_state.h"
#include "linedyn/mean_line_state.h"
#include "linedyn/motcom.h"
#include "linedyn/pkval.h"
#include "linedyn/ranot.h"
#include "linedyn/run_context.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

namespace snapshot {

namespace {

using C = std::complex<float>;

// The phase of a response as a unit factor; a zero response gives zero.
C phase_factor(C z) {
  float denom = std::abs(z);
  if (denom == 0.0f) denom = 1.0f;
  return z / denom;
}

// Keeps the wave-frequency tensions of line ILIN at snapshot SNPLOC and
// level WFINDEX for the extremes of the summary: the fairlead's rise and
// drop (CTOPFP, CTOPFM) and, with node loads asked for, every node's.
void keep_wave_tensions(int ILIN, int SNPLOC, int WFINDEX, C CTOPFP, C CTOPFM, const C* CTOPFIP, const C* CTOPFIM) {
  const TPCM& c = tpcm();
  OutcomRecord& O = outcom();
  const int l = ILIN - 1, k = SNPLOC - 1, w = WFINDEX - 1;
  O.HFSNAP[0][k][w][l] = std::abs(CTOPFP);
  O.HFSNAP[1][k][w][l] = std::abs(CTOPFM);
  if (c.GETNODE == 0) return;
  for (int n = 0; n <= c.NELEM[LINCOM.ITYP - 1]; ++n) {
    O.HFSNAPI[0][k][w][l][n] = std::abs(CTOPFIP[n]);
    O.HFSNAPI[1][k][w][l][n] = std::abs(CTOPFIM[n]);
  }
}

}  // namespace

void set_up(Call& call) {
  const TPCM& c = tpcm();
  call.VESANQ = call.VESLOC[2];
  call.CF = std::cos(call.VESANQ - c.VESAN0());
  call.SF = std::sin(call.VESANQ - c.VESAN0());
  call.ROTREQ = c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f;
  if (call.ROTREQ) {
    const float t = c.TRIMDG() / kDegPerRad, h = c.HEELDG() / kDegPerRad;
    // Column-major: column 1, column 2, column 3.
    call.ROTVES[0] = std::cos(t);
    call.ROTVES[1] = std::sin(t) * std::sin(h);
    call.ROTVES[2] = -std::sin(t) * std::cos(h);
    call.ROTVES[3] = 0.0f;
    call.ROTVES[4] = std::cos(h);
    call.ROTVES[5] = std::sin(h);
    call.ROTVES[6] = std::sin(t);
    call.ROTVES[7] = -std::cos(t) * std::sin(h);
    call.ROTVES[8] = std::cos(t) * std::cos(h);
  }
  const bool one = c.ONETWO == 1;
  call.NUMSIG = one ? "ONE" : "TWO";
  call.SIGSEL = one ? 1 : 2;
  call.SIGFAC = one ? 1.0f : 2.0f;
  call.DIAMFC = c.NUNTS == 1 ? 0.001f : 0.0833f;
  call.two_body = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0;
  call.hawser = call.two_body ? c.HAWSLN : 0;
}

LineState line_state(int ILIN, const Call& call, float* TLWSNP, float* BLWSNP) {
  LincomRecord& L = LINCOM;
  const int i = ILIN - 1;
  // The mean line state of the line dynamics at the snapshot.
  const ldyn::MeanLineState m = ldyn::mean_line_state(ILIN, call.RANCPT, call.ZANCPT);
  L.ILAYER = m.ILAYER;
  TLWSNP[i] = m.TTEN;
  BLWSNP[i] = m.BTEN;
  LineState s;
  s.TPTENQ = m.TPTENQ;
  s.PANGLE = call.ANGDPT[i] / kDegPerRad - call.VESANQ;
  s.VANGLE = m.VANGLE;
  s.TFAC = m.TFAC;
  // End-motion components and the split of the motion along the line.
  ldyn::take_end_motions(i, call.two_body && ILIN == call.hawser);
  const ldyn::EndSplit split = ldyn::end_split();
  s.FRACT = split.FRACT;
  s.FRACB = split.FRACB;
  return s;
}

void line_waves(int ILIN, const Call& call, const LineState& s, bool SKIPIT, const MotionTables& T,
                LevelLoads& net) {
  TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  EndcomRecord& E = endcom();
  OutcomRecord& O = outcom();
  CatcomRecord& K = catcom();
  const float G = wavcom().G;
  const int i = ILIN - 1;
  const int w = T.IWFREQ - 1;
  const float WFREQ = T.WFREQ;

  // A. One-sigma excitation at the characteristic frequency.
  const C ft = phase_factor(T.CFLTAN[i][w]);
  const C fb = phase_factor(T.CBTTAN[i][w]);
  const C CAFLD0 = (s.FRACT * E.RLTAN1) * ft;
  const C CABOT0 = -(s.FRACB * E.RLTAN1) * fb;
  const C CPIT0 = T.RMSPIT * phase_factor(T.CPTRAO[i][w]);
  const C CROL0 = T.RMSROL * phase_factor(T.CRLRAO[i][w]);
  const C CYAW0 = T.RMSYAW * phase_factor(T.CYWRAO[i][w]);

  // B. Storm-extreme statistics.
  float RCYCLE = 573.0f * c.DURATN * WFREQ;
  if (!(RCYCLE >= 7.4f)) RCYCLE = 7.4f;
  const float TMPARG = 2.0f * std::log(RCYCLE);
  float FAC = 1.0f;

  // C. Level loop; the storm-extreme pass is run again (page included, loads
  // not added twice) when its screen page asks to go back.
  bool repeat = false;
  for (int WFINDEX = 1; WFINDEX <= 3; ++WFINDEX) {
    const int k = WFINDEX - 1;
    float PKFACT = static_cast<float>(WFINDEX);
    if (WFINDEX == 3) {
      PKFACT = std::sqrt(TMPARG);
      E.PKFAC = PKFACT;
      if (c.LBOUND == 0 || c.LBOUND == 3) {
        const float HFSIGQ = outcom_at(O.THDELP, ILIN, call.SIGSEL);
        const float LFSIGQ = outcom_at(O.TQSSNP, ILIN, call.SIGSEL) - O.TMEAN[i];
        FAC = PKVAL(HFSIGQ, LFSIGQ, c.DURATN, WFREQ, call.SIGFAC);
      }
    }
    PKFACT = FAC * PKFACT;
    K.CAFLD = PKFACT * CAFLD0;
    K.CABOT = PKFACT * CABOT0;
    const C CPIT = PKFACT * CPIT0, CROL = PKFACT * CROL0, CYAW = PKFACT * CYAW0;

    double TX = 0.0;
    bool CATSKP = false;
    C CYCATP, CYCATM, CYELAP, CYELAM, CTOPFP, CBOTFP, CTOPFM, CBOTFM;
    C CTOPFIP[26], CTOPFIM[26], CXTEND_N[26], C_ADA_END_N[26];
    float STOPFP = 0.0f, STOPFM = 0.0f, XCATP = 0.0f;
    DYNCOD(ILIN, TX, CATSKP, WFREQ, call.DIAMFC, s.TFAC, CYCATP, CYCATM, CYELAP, CYELAM, CTOPFP, CBOTFP, CTOPFM,
           CBOTFM, STOPFP, STOPFM, call.RANCPT, CTOPFIP, CTOPFIM, CXTEND_N, C_ADA_END_N, c.GETNODE, XCATP, false);

    // The storm extreme of the lines section XIV gives, against the
    // tendon's stretch alone at the snapshot's pose.
    if (WFINDEX == 3 && call.IOFLAG && !SKIPIT && c.SNPOFF == 0)
      ldyn::wave_tension_range().note(ILIN, call.SNPLOC, call.LOWOFF, std::abs(CTOPFP), std::abs(CTOPFM),
                                      K.KELAS * std::abs(K.CAFLD - K.CABOT));
    outcom_at(O.THDELP, ILIN, WFINDEX) = std::abs(CTOPFP);
    outcom_at(O.BHDELP, ILIN, WFINDEX) = std::abs(CBOTFP);
    outcom_at(O.THDELM, ILIN, WFINDEX) = std::abs(CTOPFM);
    outcom_at(O.BHDELM, ILIN, WFINDEX) = std::abs(CBOTFM);
    keep_wave_tensions(ILIN, call.SNPLOC, WFINDEX, CTOPFP, CTOPFM, CTOPFIP, CTOPFIM);

    // Minimum-tension floors under the end accelerations (QF, QB: the end
    // slopes of the line the kernel has just solved).  A taut tendon has
    // none: its least end tensions are the dynamic minima (below zero when
    // it slackens).
    const double tp0 = L.TPTEN0, bt0 = L.BTTEN0, fr = L.FRICTN;
    const bool floored = catenary_floor_holds(c.SIMTYP);
    const float TUGACC = std::abs(K.CAFLD) * WFREQ * WFREQ / G;
    const float BRGACC = std::abs(K.CABOT) * WFREQ * WFREQ / G;
    const float TMPT = floored ? L.HMEAN * FMIN_ZQ(TUGACC, L.QF)
                               : static_cast<float>(tp0 - outcom_at(O.THDELM, ILIN, WFINDEX));
    const float TMPB = floored ? L.HMEAN * FMIN_ZQ(BRGACC, L.QB)
                               : static_cast<float>(bt0 - outcom_at(O.BHDELM, ILIN, WFINDEX) - fr);
    outcom_at(O.TMIN0, ILIN, WFINDEX) = TMPT;
    outcom_at(O.BMIN0, ILIN, WFINDEX) = TMPB;

    if (!repeat) CUMLOD(WFINDEX, s.VANGLE, s.PANGLE, s.TPTENQ, ILIN, call.CF, call.SF, CROL, CPIT, CYAW,
                        call.ROTVES, call.ROTREQ, CTOPFP, net[k]);

    // Extreme end tensions of the level, and the quasi-static ones at the
    // combined offset for the section X page.
    ldyn::set_level_extremes(k, outcom_at(O.THDELP, ILIN, WFINDEX), outcom_at(O.THDELM, ILIN, WFINDEX),
                             outcom_at(O.BHDELP, ILIN, WFINDEX), outcom_at(O.BHDELM, ILIN, WFINDEX), STOPFP, STOPFM,
                             floored, TMPT, TMPB);

    if (WFINDEX == 3 && c.RANPAG == 1 && !SKIPIT && c.SNPOFF == 0 && call.IOFLAG) {
      RANOT(ILIN, call.IOUNIT, call.LOWOFF, true, call.VESLOC, call.SIGSEL);
      if (c.LBACK < 0) {
        repeat = true;
        WFINDEX = 2;  // the storm extreme again
      }
    }
  }
}

}  // namespace snapshot
