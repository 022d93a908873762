// Forces of the member hull and the drag-linearised RAO iteration: SEMFRC,
// GETRAO, CEQUAL, CDIFF, CCLEAR.
#include <array>
#include <cmath>
#include <utility>

#include "hulls/semi/newton_check.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/waves.h"

namespace {

constexpr float kRelErr = 0.01f;
constexpr float kAbsErr = 0.001f;
constexpr float kFac2 = 0.8488264f;  // 8 / (3 pi)
// Complex step for the forward differences in SEMFRC. The same value is added to a motion
// component and divided out of the change, so the real and imaginary parts move together.
const cfloat kCeps(0.01f, 0.01f);

using C6 = std::array<cfloat, 6>;

// The inputs of the RAO step that stay fixed during one call.
struct RaoScales {
  float WH, WP, WR, WH2, WP2, WR2;
  float W2SCAL, GPSG, GPSW, YAWFAC, HFCTLP, RFCTLP, PFCTLP;
};

// One drag evaluation with the hull motion X added to the inertia forces,
// followed by the RAO step.
struct Evaluation {
  // References and a pointer to locals of SEMFRC, so an Evaluation must not outlive the wave
  // period it was built for.
  const C6& inertia;  // CFKF followed by CFKM
  const float* fcofs;
  const RaoScales& sc;
  float wavk, wkx, wky, wenc, wenc2, amp, aclfac, vcur2;
  float gamhv, gampt, gamrl;
  // The caller may pass the same array as x and crao, because x is read by the drag sum before
  // GETRAO writes crao. GETRAO fills crao only while SQLFRC is 1.
  void operator()(const C6& x, C6& cforce, C6& crfrc, C6& crao) const {
    // Start again from the inertia forces, otherwise the drag of the previous evaluation would
    // stay in the sum.
    cforce = inertia;
    SUMALL_KEPT(cforce.data(), cforce.data() + 3, wavk, wkx, wky, wenc, amp, amp, 1, aclfac, vcur2, 0, x[0], x[1], x[2],
           x[3], x[4], x[5]);
    GETRAO(cforce.data(), fcofs, crfrc.data(), crao.data(), sc.WH, sc.WP, sc.WR, wenc, sc.WH2, sc.WP2, sc.WR2, wenc2,
           gamhv, gampt, gamrl, sc.W2SCAL, wavk, sc.GPSG, sc.GPSW, sc.YAWFAC, sc.HFCTLP, sc.RFCTLP, sc.PFCTLP);
  }
};

// The non-convergence question: Return 0 (iterate on), A -1, 1 continue with
// the estimate, 99 end the RAO determinations; anything else stops.
int no_convergence_question(int io, int ntotl, float theta, float period, int dof) {
  qio::write_line(io, "");
  qio::fwrite(io, "(A,I4,A,/,A,F5.1,A,F5.1,A,I1)",
              {" ++> Warning: No RAO convergence after ", ntotl, " iterations for",
               "     heading, = ", theta * kDegPerRadRounded, ", wave period =", period, ", DOF = ", dof});
  qio::write_line(io, "     Enter 1 to continue with current estimate,");
  qio::write_line(io, "     enter 99 to terminate additional RAO determinations OR ...");
  qio::write_line(io, "");
  int lback = 0;
  ABORT3(io, qio::kKeyboardUnit, lback, 1);
  // The answer goes into the case record before the stop, so the record holds it on either path.
  tpcm().LBACK = lback;
  if (lback == -1) qio::stop_program(qio::kExitAbort);
  return lback;
}

}  // namespace

void CEQUAL(cfloat* CNEW, const cfloat* COLD, int N) {
  for (int i = 0; i < N; ++i) CNEW[i] = COLD[i];
}

void CDIFF(cfloat* CDIF, const cfloat* CP, const cfloat* CM) {
  for (int i = 0; i < 6; ++i) CDIF[i] = CP[i] - CM[i];
}

void CCLEAR(cfloat* CNEW, int N) {
  for (int i = 0; i < N; ++i) CNEW[i] = 0.0f;
}

// Scales the six forces by FCOFS, then divides each by its mode's dynamic stiffness to get the
// motion. With SQLFRC other than 1 only CRFRC is written and CRAO keeps what the caller had in it.
void GETRAO(const cfloat* CFORCE, const float* FCOFS, cfloat* CRFRC, cfloat* CRAO, float WH, float WP, float WR,
            float WENC, float WH2, float WP2, float WR2, float WENC2, float GAMHV, float GAMPT, float GAMRL,
            float W2SCAL, float WAVK, float GPSG, float GPSW, float YAWFAC, float HFCTLP, float RFCTLP,
            float PFCTLP) {
  const TPCM& t = tpcm();
  for (int j = 0; j < 6; ++j) CRFRC[j] = FCOFS[j] * CFORCE[j];
  if (t.SQLFRC != 1) return;
  // Denominator wn² - w² + i·gam·w·wn of a damped oscillator, so gam is twice the fraction of
  // critical damping. The imaginary part is present only when the damping flag is 1.
  auto oscillator = [&](float wn2, float wn, float gam, std::int32_t user) {
    float qr = wn2 - WENC2;
    // Exactly at resonance an undamped mode would divide by zero.
    if (qr == 0.0f) qr = 1e-10f;
    const float qi = user == 1 ? gam * WENC * wn : 0.0f;
    return cfloat(qr, qi);
  };
  // A mode without a natural frequency moves as a free mass, as force over -w². W2SCAL cancels the
  // one in the force scale that SEMFRC chooses when there is no waterplane area.
  if (WH2 > 0.0f)
    CRAO[2] = WH2 * CRFRC[2] / oscillator(WH2, WH, GAMHV, t.LHVDMP());
  else
    CRAO[2] = -CRFRC[2] * W2SCAL / WENC2;
  // Surge, sway and yaw have no restoring term here. WAVK cancels the 1/WAVK in FCOFS, and the
  // minus sign comes from the acceleration being -w² times the motion.
  CRAO[0] = -GPSG * WAVK * CRFRC[0] / WENC2;
  CRAO[1] = -GPSW * WAVK * CRFRC[1] / WENC2;
  if (WP2 > 0.0f)
    CRAO[4] = WAVK * WP2 * CRFRC[4] / oscillator(WP2, WP, GAMPT, t.LPTDMP());
  else
    CRAO[4] = -WAVK * CRFRC[4] * W2SCAL / WENC2;
  if (WR2 > 0.0f)
    CRAO[3] = WAVK * WR2 * CRFRC[3] / oscillator(WR2, WR, GAMRL, t.LRLDMP());
  else
    CRAO[3] = -WAVK * CRFRC[3] * W2SCAL / WENC2;
  CRAO[5] = -WAVK * YAWFAC * CRFRC[5] / WENC2;
  // The forces were scaled by the hydrostatic stiffness alone, while tendons add to the total. If
  // HC is four times G·AWP, HFCTLP is 0.25 and heave falls to a quarter.
  if (tendon_case(t.SIMTYP)) {
    CRAO[2] *= HFCTLP;
    CRAO[3] *= RFCTLP;
    CRAO[4] *= PFCTLP;
  }
}

NewtonStep check_newton_step(const cfloat* CRAO, const cfloat* DELTA, float WAVK, int& NCOUNT, int& NTOTL,
                             float THETA, int IW) {
  TPCM& t = tpcm();
  const int io = t.EDUNIT;
  for (int ii = 0; ii < 6; ++ii) {
    float RAMP = std::abs(CRAO[ii]);
    if (RAMP == 0.0f) RAMP = kAbsErr;
    // The absolute test needs rotations per unit wave slope. A pitch of 0.00005 at WAVK 0.02 gives
    // 0.0025, above 0.001, so the relative test still decides. A heave of 0.5 with a step of 0.004
    // passes at 0.008.
    const float AMPFAC = ii < 3 ? RAMP : RAMP / WAVK;
    if (std::abs(DELTA[ii]) / RAMP < kRelErr || AMPFAC <= kAbsErr) continue;
    // Returning at the first failing DOF makes this a count of iterations. The 101st failure asks
    // the question. After answer 1 the count stays above 100, so a later DOF that fails in the
    // same call asks at once.
    NCOUNT += 1;
    if (NCOUNT <= 100) return NewtonStep::kIterate;
    NTOTL += 100;
    const int answer = no_convergence_question(io, NTOTL, THETA, t.T[IW - 1], ii + 1);
    if (answer == 1) continue;  // this DOF counts as passed
    if (answer == 99) {
      // The grid is cut to the periods done; later passes need two at least.
      const int done = IW - 1;
      if (done < 2) {
        qio::write_line(io, "");
        qio::fwrite(io, "(A,I2,A,/,A)",
                    {" ++> FATAL error: Only ", done, " wave period(s) completed before the RAO",
                     "     determinations were ended; at least two are needed."});
        qio::stop_program(qio::kExitError);
      }
      // The cut stays in the case record, so later headings also run over the shorter grid. Ending
      // at IW = 3 leaves two periods.
      t.NWP = done;
      return NewtonStep::kEnd;
    }
    NCOUNT = 1;
    return NewtonStep::kIterate;
  }
  return NewtonStep::kConverged;
}

// Entered with NPASS2 at 0, it runs three single-frequency passes that set the roll, pitch and
// heave damping in turn, and returns with NPASS2 at 2. Above 2 it covers the NWP periods of one
// heading and stores the normalised forces, not the motions. SEMCHR must have filled the masses,
// restoring terms and natural frequencies first.
void SEMFRC(int& NPASS2) {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  WavcomRecord& wc = wavcom();
  SimcomRecord& s = simcom();
  semi_run::Context& run = semi_run::context();
  const int io = t.EDUNIT;
  const float G = wc.G;

  // Set-up.
  wc.RANCOF = 0.001f * t.DWATR;
  // Turns the virtual masses, kept as water volumes, into masses in the units of the forces.
  const float MASDEN = wc.RANCOF / G;
  C6 CRAO{}, CSAV{}, CRFRC{}, CFK{}, CF{}, CG0{}, CG1{};
  std::array<cfloat, 36> GMATD{};
  // Starting value, 5 percent of critical, for modes whose own pass has not run yet. Later calls
  // keep the damping found.
  if (NPASS2 == 0) s.GAMHV = s.GAMRL = s.GAMPT = 0.1f;

  RaoScales sc{};
  sc.WH = h.WH;
  sc.WP = h.WP;
  sc.WR = h.WR;
  sc.WH2 = h.WH * h.WH;
  sc.WP2 = h.WP * h.WP;
  sc.WR2 = h.WR * h.WR;
  // Squared-frequency scale from the hull size. With G = 9.81 and DELTA = 27000 the length is 30,
  // W2SCAL is 0.327 and WSCAL about 0.57.
  sc.W2SCAL = G / std::pow(h.DELTA, 0.3333333f);
  const float WSCAL = std::sqrt(sc.W2SCAL);
  // Stiffness when there is a waterplane, otherwise mass times W2SCAL, so the scale is not zero.
  // The branches of GETRAO without a natural frequency rely on this second form.
  const float HVFC = t.AWP() > 0.0f ? wc.RANCOF * t.AWP() : MASDEN * h.HVMAS * sc.W2SCAL;
  const float PTFC = h.GML != 0.0f ? std::fabs(h.GML) * t.DISPL() : MASDEN * h.PTCHI * sc.W2SCAL;
  const float RLFC = h.GMT != 0.0f ? std::fabs(h.GMT) * t.DISPL() : MASDEN * h.ROLI * sc.W2SCAL;
  sc.HFCTLP = t.AWP() > 0.0f ? G * t.AWP() / h.HC : 1.0f;
  // The restoring ratios and the yaw factor take the displaced volume of
  // the input displacement, the one in the force scales PTFC and RLFC, so
  // that a pull-down (which adds displacement) changes no RAO by its ratio.
  const float VOLIN = t.DISPL() * 1000.0f / t.DWATR;
  sc.PFCTLP = h.GML != 0.0f ? G * std::fabs(h.GML) * VOLIN / h.PRMT : 1.0f;
  sc.RFCTLP = h.GMT != 0.0f ? G * std::fabs(h.GMT) * VOLIN / h.RRMT : 1.0f;
  // Surge and sway: the stored force over DISPL k, times G VOLIN over the
  // virtual mass (structural mass plus added mass), is the free-body motion;
  // without a tendon force or phantom weight this is G / (1 + CSG).
  sc.GPSG = G * VOLIN / h.SGMAS;
  sc.GPSW = G * VOLIN / h.SWMAS;
  sc.YAWFAC = G * std::fabs(h.GML) * VOLIN / h.YAWI;  // |GML| as in PTFC: a negative GML must not turn yaw over
  const float ACLFAC = wc.RANCOF * 0.5642f / G;
  h.SCALE[0] = t.DISPL() / kDegPerRadRounded;
  h.SCALE[1] = t.DISPL() / kDegPerRadRounded;
  h.SCALE[2] = HVFC;
  h.SCALE[3] = RLFC / kDegPerRadRounded;
  h.SCALE[4] = PTFC / kDegPerRadRounded;
  h.SCALE[5] = PTFC / kDegPerRadRounded;
  h.SDEPTH = t.DEPTH / h.EDRAFT;

  for (;;) {
    // Pass set-up.
    const bool heading_mode = NPASS2 > 2;
    float THETA = 0.0f, WTMP = 0.0f, WAVK = 0.0f, VTEMP = 0.0f, VCUR2 = 0.0f;
    int last = 1;
    // IRAO may be 0 in the damping passes. The angle then read has no effect, since VTEMP is 0
    // there.
    const float raoang = h.RAOANG[wc.IRAO > 0 ? wc.IRAO - 1 : 0];
    if (!heading_mode) {
      THETA = NPASS2 == 0 ? kHalfPiCoarse : 0.0f;
      WTMP = NPASS2 == 0 ? h.WR : (NPASS2 == 1 ? h.WP : h.WH);
      // A mode without a natural frequency is evaluated at the hull's scale frequency, as a zero
      // here would be divided by below.
      if (WTMP == 0.0f) WTMP = WSCAL;
      float kd = 0.0f;
      WAVVEC(h.WCONST * WTMP, kd, io);
      WAVK = kd / t.DEPTH;
    } else {
      last = t.NWP;
      THETA = raoang / kDegPerRadRounded;
      VTEMP = t.VFWD();
      VCUR2 = t.VFWD() * t.VFWD();
    }
    const float VCOMP = VTEMP * std::cos((raoang - t.VGLDIR()) / kDegPerRadRounded);
    // Tiny angles and cosines replace exact zeros so that neither WKX nor WKY is exactly zero.
    if (THETA == 0.0f) THETA = 1e-10f;
    const float SINT = std::sin(THETA);
    float COST = std::cos(THETA);
    if (COST == 0.0f) COST = 1e-10f;

    float WVAMP = 0.0f;
    C6 CFORCE{};
    // The counter is the shared h.IW, and INDXUP takes no argument, so it must follow each step of
    // h.IW and precede the reads through h.LW and h.LWK.
    for (h.IW = 1; h.IW <= last; ++h.IW) {
      INDXUP();
      // 1-3. Frequency, wave vector, amplitude of the drag velocities.
      if (heading_mode) {
        WTMP = std::as_const(h).rl(h.LW);
        WAVK = std::as_const(h).rl(h.LWK);
      }
      // Frequency met by the moving hull. With WTMP 0.6, VCOMP 5 and WAVK 0.036 it is 0.42.
      const float WENC = WTMP - VCOMP * WAVK;
      const float WENC2 = WENC * WENC;
      const float WKX = WAVK * COST, WKY = WAVK * SINT;
      float amp = 0.0f;
      // SLPHT is either a wave slope in degrees, giving slope over wave number, or a height, which
      // is halved. A height of 4 gives 2, then 2.83 after the factor below.
      if (t.LSLPHT > 0) {
        float q = 0.0f;
        WAVVEC(h.WCONST * WTMP, q, io);
        amp = (t.SLPHT / kDegPerRadRounded) * t.DEPTH / q;
      } else {
        amp = 0.5f * t.SLPHT;
      }
      amp = amp * 1.414f;
      WVAMP = amp;

      // 4. Normalisation.
      const float FCOFS[6] = {1.0f / (t.DISPL() * WAVK), 1.0f / (t.DISPL() * WAVK), 1.0f / HVFC,
                              1.0f / (RLFC * WAVK),      1.0f / (PTFC * WAVK),      1.0f / (PTFC * WAVK)};
      CFK = C6{};
      CRAO = C6{};

      // 5. Inertia forces.
      SUMALL_KEPT(CFK.data(), CFK.data() + 3, WAVK, WKX, WKY, WENC, amp, amp, 0, wc.RANCOF, VCUR2, 0, CRAO[0], CRAO[1],
             CRAO[2], CRAO[3], CRAO[4], CRAO[5]);
      // CFK stays free of drag because each Newton evaluation starts from it.
      CFORCE = CFK;

      // 6. Drag on the still hull.
      if (t.SQLFRC == 1 || t.SQLFRC == 2 || (t.SQLFRC == 0 && !heading_mode))
        SUMALL_KEPT(CFORCE.data(), CFORCE.data() + 3, WAVK, WKX, WKY, WENC, amp, amp, 1, ACLFAC, VCUR2, 0, CRAO[0],
               CRAO[1], CRAO[2], CRAO[3], CRAO[4], CRAO[5]);

      // 7. Normalised forces and the first motion estimate.
      GETRAO(CFORCE.data(), FCOFS, CRFRC.data(), CRAO.data(), sc.WH, sc.WP, sc.WR, WENC, sc.WH2, sc.WP2, sc.WR2,
             WENC2, s.GAMHV, s.GAMPT, s.GAMRL, sc.W2SCAL, WAVK, sc.GPSG, sc.GPSW, sc.YAWFAC, sc.HFCTLP, sc.RFCTLP,
             sc.PFCTLP);

      if (t.SQLFRC == 1 && heading_mode) {
        // 8. Newton iteration on the motion amplitudes.
        const Evaluation eval{CFK,  FCOFS, sc,   WAVK,    WKX,     WKY,     WENC,   WENC2,
                              amp,  ACLFAC, VCUR2, s.GAMHV, s.GAMPT, s.GAMRL};
        int NCOUNT = 0, NTOTL = 0;
        bool converged = false;
        while (!converged) {
          // The evaluation overwrites CRAO, so the point x is saved first. CG0 then becomes the
          // residual x - F(x), which is zero at the motion sought.
          CSAV = CRAO;
          eval(CRAO, CF, CRFRC, CRAO);
          CDIFF(CG0.data(), CSAV.data(), CRAO.data());
          // One column of the residual's derivative per motion component, stored by columns: row 2
          // of column 1 is element 8. Each component is put back before the next is moved.
          for (int jj = 0; jj < 6; ++jj) {
            CSAV[jj] += kCeps;
            eval(CSAV, CF, CRFRC, CRAO);
            CDIFF(CG1.data(), CSAV.data(), CRAO.data());
            for (int ii = 0; ii < 6; ++ii) GMATD[ii + 6 * jj] = (CG1[ii] - CG0[ii]) / kCeps;
            CSAV[jj] -= kCeps;
          }
          int KERR = 0;
          // The solution replaces the residual in CG0, so from here on CG0 is the Newton step,
          // both for the update and for the convergence test.
          CSIMQ(GMATD.data(), CG0.data(), 6, KERR);
          if (KERR != 0) {
            qio::write_line(io, "");
            qio::fwrite(io, "(A,I2)", {" ++> Warning: singular solution matrix in SEMFRC; error index = ", KERR});
            ABORT0(io, qio::kKeyboardUnit, t.LBACK);
            if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
          }
          for (int k = 0; k < 6; ++k) CRAO[k] = CSAV[k] - CG0[k];
          const NewtonStep step = check_newton_step(CRAO.data(), CG0.data(), WAVK, NCOUNT, NTOTL, THETA, h.IW);
          if (step == NewtonStep::kEnd) return;
          converged = step == NewtonStep::kConverged;
        }
        // 7. Forces at the converged motion.
        eval(CRAO, CFORCE, CRFRC, CRAO);
      } else if (!heading_mode) {
        // Damping step.
        if (NPASS2 == 1 && run.frc_asymmetry) {
          // Cleared before the test, so the check is made once a run. In this head-sea pass a hull
          // symmetric about its centreline has practically no roll moment.
          run.frc_asymmetry = false;
          if (std::abs(CRFRC[3]) > 0.005f) {
            qio::write_line(io, "");
            qio::write_line(io, " ++> WARNING: This simulation does not rigorously support Semisubmersibles");
            qio::write_line(io, "              lacking bilateral (port-starboard) symmetry; proceed with caution");
            ABORT0(io, qio::kKeyboardUnit, t.LBACK);
            if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
          }
        }
        // Forces per unit wave amplitude become forces at the amplitude used for the drag.
        const float TRLFAC = std::abs(CFORCE[3]) * WVAMP;
        const float TPTFAC = std::abs(CFORCE[4]) * WVAMP;
        const float THVFAC = std::abs(CFORCE[2]) * WVAMP;
        if (NPASS2 == 0) {
          // A given percentage p becomes 0.02p, so 5 gives 0.1. Otherwise, at resonance the motion
          // is F/(c·w) and the linearised square-law damping is c = kFac2·CQ·w·motion. Together
          // they give c = sqrt(kFac2·CQ·F), which is divided by frequency times inertia. Pitch and
          // heave follow the same rule.
          s.GAMRL = t.LRLDMP() != 0 ? 0.02f * t.RLDAMP()
                                    : std::sqrt(kFac2 * s.CQRL * TRLFAC) / (WTMP * h.ROLI * MASDEN);
        } else if (NPASS2 == 1) {
          s.GAMPT = t.LPTDMP() != 0 ? 0.02f * t.PTDAMP()
                                    : std::sqrt(kFac2 * s.CQPT * TPTFAC) / (WTMP * h.PTCHI * MASDEN);
        } else {
          s.GAMHV = t.LHVDMP() != 0 ? 0.02f * t.HVDAMP()
                                    : std::sqrt(kFac2 * s.CQHV * THVFAC) / (WTMP * h.HVMAS * MASDEN);
        }
        continue;  // nothing is stored
      }
      // 9. Store.
      h.cx(h.LSG) = CRFRC[0];
      h.cx(h.LSW) = CRFRC[1];
      h.cx(h.LHV) = CRFRC[2];
      h.cx(h.LRL) = CRFRC[3];
      h.cx(h.LPT) = CRFRC[4];
      h.cx(h.LYA) = CRFRC[5];
    }
    // The heave pass returns before the increment, so the caller must raise NPASS2 above 2 to get
    // heading results.
    if (heading_mode || NPASS2 == 2) return;
    NPASS2 += 1;
  }
}
