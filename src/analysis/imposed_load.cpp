// The six-degree-of-freedom equilibrium at an imposed load.
#include "analysis/imposed_load.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/equilibrium.h"
#include "analysis/hull_restoring.h"
#include "analysis/vector_ops.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/linetab.h"
#include "vexnal/matrix.h"
#include "vexnal/tables.h"
#include "vexnal/vecpac.h"

namespace {

// The state a run starts from.
constexpr ImposedLoadState initial_imposed_state() {
  // All members start at zero except the difference steps EPS: 0.1 for the three displacements and
  // 0.001 for the three rotations, which are much smaller numbers.
  ImposedLoadState s{};
  for (int i = 0; i < 3; ++i) {
    s.EPS[i] = 0.1f;
    s.EPS[3 + i] = 0.001f;
  }
  return s;
}

// This state outlives a call: the reference reaction, the stored poses and the steps EPS carry
// over from one offset of a sequence to the next, so calls are not independent.
ImposedLoadState g_imposed = initial_imposed_state();

// Largest correction of each component of XVEC that still counts as converged, displacements first
// and then rotations.
constexpr float kImposedDxErr[6] = {0.01f, 0.01f, 0.01f, 0.001f, 0.001f, 0.001f};
constexpr float kImposedAngLim = 3.0f;
// A singular Jacobian is also recorded through this limit: S.ITRATN is then set to 201.
constexpr int kImposedMaxSteps = 200;
// Halvings of one step before it is left as not converged (a heave limit
// DEPTH - DRAFT of zero or less can never be met).
constexpr int kMaxHalvings = 100;

using V3 = std::array<float, 3>;

// R v and R^T v for R = ROTVO^T ZROTL ROTVO (3 x 3, column by column).
V3 rotate(const std::array<float, 9>& rotvo, const std::array<float, 9>& zrotl, const V3& v) {
  V3 a{}, b{}, c{};
  GMPRD(rotvo, v, a, 3, 3, 1);
  GMPRD(zrotl, a, b, 3, 3, 1);
  GTPRD(rotvo, b, c, 3, 3, 1);
  return c;
}
V3 unrotate(const std::array<float, 9>& rotvo, const std::array<float, 9>& zrotl, const V3& v) {
  V3 a{}, b{}, c{};
  GMPRD(rotvo, v, a, 3, 3, 1);
  // Only the middle factor is transposed compared with rotate(). That is enough for the inverse,
  // because the outer pair ROTVO^T and ROTVO keeps its form when the whole product is transposed.
  GTPRD(zrotl, a, b, 3, 3, 1);
  GTPRD(rotvo, b, c, 3, 3, 1);
  return c;
}

}  // namespace

ImposedLoadState& imposed_load_state() noexcept { return g_imposed; }

// Besides the history of the sequence this restores EPS, which the recovery menu can change.
void reset_imposed_load_state() noexcept { g_imposed = initial_imposed_state(); }

// Newton search for the pose at which the change of the mooring and hydrostatic reaction since the
// start of the sequence balances the imposed load. Each step evaluates the base pose, turns the
// load into global axes, builds a Jacobian from six displaced evaluations and corrects XVEC. A
// search that fails goes to the recovery menu, which either restarts it or accepts a pose. Every
// normal return passes through one last evaluation that stores the line geometry, including
// returns with ITFAIL set.
void EQFND2(std::span<float> FEXT, std::span<float> XVEC, int INCVAL, float& PITANG, float& ROLANG, float& YAWANG,
            std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT, std::span<float> TOPAN,
            std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ, std::span<float> BOTTH,
            float& FGXTMP, float& FGYTMP, float& FGZTMP, float& TGXTMP, float& TGYTMP, float& TGZTMP, float& FVXTMP,
            float& FVYTMP, float& FVZTMP, float& TVXTMP, float& TVYTMP, float& TVZTMP, std::span<float> LINERG,
            float& ERGMOR, int FCVES, int TQVES, std::span<const float> FAPPNT, int& ILAYR, float& DELLAY,
            int& QUITFG, int& ITFAIL, int MINLN, int MAXLN, int& IOFLAG) {
  if (FEXT.size() < 6 || XVEC.size() < 6 || FAPPNT.size() < 3) qio::internal_error("EQFND2: array too short");
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  EquilbRecord& E = equilb();
  ImposedLoadState& S = g_imposed;
  const int EDUNIT = t.EDUNIT;

  // 1.1 Debug level.
  if (t.NBUG0 == 1) {
    qio::lwrite(EDUNIT, {" ### In EQFND2:"});
    INBUG(t.NBUG, EDUNIT, 5);
  } else {
    t.NBUG = 0;
  }
  // 1.2 Constants of the case.
  const float VKG = t.VKG();
  // Vertical restoring force per unit of heave; reaction() subtracts it times XVEC[2].
  const float HVCNST = t.AWP() * t.DWATR * 0.001f;
  const float PTCNST = (t.VKML() - VKG) * t.DISPL();
  const float RLCNST = (t.VKMT() - VKG) * t.DISPL();
  const float VESAN0 = t.VESAN0();
  const float cpsi = std::cos(VESAN0), spsi = std::sin(VESAN0);
  // Lever arm of the load in vessel axes, with the height measured from VKG, the same level that
  // the search evaluations pass as their moment centre.
  const V3 FCNTR = {FAPPNT[0], FAPPNT[1], FAPPNT[2] - VKG};
  const float HDLIM = t.DEPTH - t.DRAFT();
  // QUITFG is set by the menu but not cleared here, so its starting value belongs to the caller.
  ITFAIL = 0;
  // 1.3 Shortcut of the load transformation.
  const bool SKPFLG = VMOD(FCNTR.data()) == 0.0f &&
                      ((VMOD(&FEXT[0]) == 0.0f && TQVES == 0) || (VMOD(&FEXT[3]) == 0.0f && FCVES == 0) ||
                       (FCVES == 0 && TQVES == 0));

  // The mooring evaluation at a pose.
  std::array<float, 9> ROTVO{}, ZROTL{}, EPSROT{}, TRIMHL{}, ASMCOR{};
  const std::array<float, 6> EPSZERO{};
  int SPNERR = 0;
  // Results come back through the captured references: forces, moments, PITANG, ROLANG and the
  // rotation matrices all describe the latest pose evaluated. Anything needed from an earlier pose
  // must be copied before the next call.
  auto evaluate = [&](std::span<const float> x, int IEQSET, float xm, float ym, float zm) {
    float RVES[2] = {}, ZVES = 0.0f, VESANG = 0.0f;
    VARUPD(x, RVES, ZVES, VESANG, VESAN0, E.ROTDIR, E.ROTVAL, E.ROTMOD);
    FMOOR2(PITANG, ROLANG, YAWANG, FGXTMP, FGYTMP, FGZTMP, TGXTMP, TGYTMP, TGZTMP, FVXTMP, FVYTMP, FVZTMP, TVXTMP,
           TVYTMP, TVZTMP, ERGMOR, RVES, VESANG, VESAN0, L.HLOD, t.ANGDEP, L.ANGDPP, ZVES, E.ROTDIR, E.ROTVAL,
           E.ROTMOD, L.MIDLYR, L.DLAYER, t.NLAYER, t.ZSPAN, 0, EPSROT, TRIMHL, false, EPSZERO, ASMCOR, L.ANCDST,
           L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, IOFLAG, SPNERR, L.TT_SPLINE_DERIV, L.ZDIST_ARR, TOPTH, TOPTZ,
           TOPTT, TOPAN, BOTLIN, BOTAN, BOTTZ, BOTTH, LINERG, L.RANC, L.RANCP, L.ZANCP, t.RFLD, L.LINEID, MINLN,
           MAXLN, t.NUMTAB(), xm, ym, zm, L.TOTWT, t.ANCHGT, ROTVO, ZROTL, 0.0f, 0.0f, VKG, t.NBUG0, EDUNIT, 5, IEQSET,
           t.XSALM(), t.LSPM() != 0, t.TDRAFT(), t.TENDON_FLG);
  };
  // Reaction vector of the last evaluation at pose x: mooring plus hydrostatics.
  auto reaction = [&](std::span<const float> x, float F[6]) {
    // ROLANG and PITANG are those of the latest evaluation, so this must follow evaluate() at the
    // same x with no other evaluation between.
    const TiltRestoring hs = tilt_restoring(RLCNST, PTCNST, ROLANG, PITANG, cpsi, spsi);
    F[0] = FGXTMP;
    F[1] = FGYTMP;
    F[2] = FGZTMP - x[2] * HVCNST;
    F[3] = TGXTMP - hs.MX;
    F[4] = TGYTMP - hs.MY;
    F[5] = TGZTMP;
  };

  // 1.4 Start estimate.
  if (INCVAL == 1) {
    // The first offset starts from zero, the second from the XVEC passed in, and later ones on the
    // straight line through the two stored poses: 2.0 followed by 3.0 gives a start of 4.0.
    for (int i = 0; i < 6; ++i) XVEC[i] = 0.0f;
  } else if (INCVAL >= 3) {
    for (int i = 0; i < 6; ++i) XVEC[i] = 2.0f * S.XVEC_LAST[i] - S.XVEC_NEXT_TO_LAST[i];
  }
  // 1.5 Reference reaction of the sequence.
  evaluate(XVEC, 0, 0.0f, 0.0f, VKG);
  // The reaction at the zero pose becomes the reference for the whole sequence. Later offsets
  // subtract it from their residual, so pretension and other forces present at the start do not
  // count as imbalance.
  if (INCVAL == 1) {
    const float f0[6] = {FGXTMP, FGYTMP, FGZTMP, TGXTMP, TGYTMP, TGZTMP};
    for (int i = 0; i < 6; ++i) S.FVEC0[i] = f0[i];
  }

  // XSAV is declared outside the search because the recovery menu averages with it after the
  // search has returned.
  float XSAV[6] = {}, FSAV[6] = {}, FPRT[6] = {}, FVEC[6] = {}, DXVEC[6] = {}, LOAD[6] = {};
  float DFMAT[36] = {};
  int LW[6] = {}, MW[6] = {};
  enum class Outcome { Converged, NullDeterminant, NoConvergence };

  // 2-3. One search from the current estimate.
  auto search = [&]() -> Outcome {
    for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
    int ITRATN = 0;
    for (;;) {
      // 3.1 Base evaluation.
      evaluate(XVEC, 0, 0.0f, 0.0f, VKG);
      reaction(XVEC, FSAV);
      // The pose before this step's correction, kept for the recovery menu.
      for (int i = 0; i < 6; ++i) XSAV[i] = XVEC[i];
      // Copies of the base pose's matrices, since every later evaluation writes ROTVO and ZROTL
      // again.
      const std::array<float, 9> rotvo = ROTVO, zrotl = ZROTL;
      // 3.2 Hawser: the vertical load follows the hawser's fairlead angle.
      if (t.IARCO() != 0 && t.SIMTYP == 8) {
        // Line and type numbers count from 1 and are checked against 150 before they index the
        // tables.
        const int hl = t.HAWSLN, ht = t.HAWSTP;
        qio::check_index(hl, 150, "hawser line");
        qio::check_index(ht, 150, "hawser line type");
        const V3 r = {t.RFLD[hl - 1][0], t.RFLD[hl - 1][1], t.RFLD[hl - 1][2] - VKG};
        const V3 rr = rotate(rotvo, zrotl, r);
        int outwrn = 0;
        // The fairlead's rise is the heave plus the change of its height by the rotation, rr[2] -
        // r[2]. It selects the layer and fraction that the angle interpolation below needs, so
        // this call comes first.
        SETLYR(t.NLAYER, L.MIDLYR, L.DLAYER, t.ZSPAN, XVEC[2] + rr[2] - r[2], ILAYR, DELLAY, outwrn);
        const float H = VMOD(&FEXT[0]);
        int ier = 0, MIN = 1;
        BSRCH(L.HLOD, H, ier, MIN, t.NUMTAB());
        float theta = 0.0f;
        INTRPS(L.HLOD, lc::layer_column(L.TOPANG, ht, ILAYR), H, theta, MIN, DELLAY);
        FEXT[2] = -H * std::tan(theta);
      }
      // 3.3 External load of the balance, held for the step.
      if (SKPFLG) {
        // With no lever arm and no nonzero vector fixed to the vessel, rotation cannot change the
        // load, so it is used as given.
        for (int i = 0; i < 6; ++i) LOAD[i] = FEXT[i];
      } else {
        const V3 F = {FEXT[0], FEXT[1], FEXT[2]};
        const V3 T = {FEXT[3], FEXT[4], FEXT[5]};
        // The lever arm is fixed in the vessel, so the force must be in vessel axes before the
        // cross product. A global force is turned back; a vessel force already is.
        const V3 Fp = FCVES == 1 ? F : unrotate(rotvo, zrotl, F);
        V3 M{};
        XPROD(FCNTR.data(), Fp.data(), M.data());
        V3 TLOC{};
        // A vessel torque is added to the moment before the turn to global axes, a global torque
        // after it. Turning the latter as well would rotate it twice.
        if (TQVES == 1) {
          TLOC = rotate(rotvo, zrotl, {M[0] + T[0], M[1] + T[1], M[2] + T[2]});
        } else {
          const V3 RM = rotate(rotvo, zrotl, M);
          TLOC = {RM[0] + T[0], RM[1] + T[1], RM[2] + T[2]};
        }
        const V3 FLOC = FCVES == 1 ? rotate(rotvo, zrotl, F) : F;
        for (int i = 0; i < 3; ++i) {
          LOAD[i] = FLOC[i];
          LOAD[3 + i] = TLOC[i];
        }
      }
      // 3.4 Jacobian by forward differences.
      for (int J = 0; J < 6; ++J) {
        // The saved value is put back instead of subtracting the step, so no rounding error builds
        // up in XVEC and the next column starts from the same base pose.
        const float keep = XVEC[J];
        XVEC[J] = keep + S.EPS[J];
        evaluate(XVEC, 0, 0.0f, 0.0f, VKG);
        reaction(XVEC, FPRT);
        // Column J holds the change of all six reactions per unit of component J. A reaction going
        // from 50 to 49.8 over a step of 0.1 gives -2. The load is not differentiated; its change
        // with the pose enters at the next base evaluation.
        for (int I = 0; I < 6; ++I) DFMAT[J * 6 + I] = (FPRT[I] - FSAV[I]) / S.EPS[J];
        XVEC[J] = keep;
      }
      // 3.5 Inversion.
      float DETRM = 0.0f;
      // The inverse replaces the matrix in DFMAT, and a determinant of exactly zero reports a
      // singular one. XVEC is still the base pose then, because no correction has been applied.
      MINV(DFMAT, 6, DETRM, LW, MW);
      if (DETRM == 0.0f) {
        S.ITRATN = kImposedMaxSteps + 1;
        return Outcome::NullDeterminant;
      }
      // 3.6 Residual and Newton correction.
      for (int i = 0; i < 6; ++i) FVEC[i] = FSAV[i] + LOAD[i] - S.FVEC0[i];
      // The correction is the inverse Jacobian times the residual and is subtracted. With a
      // stiffness of -2 and a residual of 1 it is -0.5, so the component grows by 0.5.
      GMPRD(DFMAT, FVEC, DXVEC, 6, 6, 1);
      // 3.7 Update, damped after 25 steps.
      VECDIF(XVEC, XVEC, DXVEC, 6);
      // Late steps are damped against oscillation: an odd step stores its pose and the following
      // even step takes the mean of its own and the stored one. Step 25 stores, step 26 averages.
      if (ITRATN >= 25) {
        if (ITRATN % 2 == 1) {
          for (int i = 0; i < 6; ++i) S.XVEC_LAST[i] = XVEC[i];
        } else {
          VECAVG(XVEC, XVEC, S.XVEC_LAST, 6);
        }
      }
      // 3.8 Limits.
      auto outside = [&] {
        return std::fabs(XVEC[3]) > kImposedAngLim || std::fabs(XVEC[4]) > kImposedAngLim ||
               std::fabs(XVEC[5]) > kImposedAngLim || std::fabs(XVEC[2]) > HDLIM;
      };
      int halvings = 0;
      // All six components are halved together, which keeps their proportions while drawing the
      // pose towards zero. An angle of 10 becomes 5 and then 2.5, within the limit of 3 after two
      // halvings.
      while (halvings < kMaxHalvings && outside()) {
        for (int i = 0; i < 6; ++i) XVEC[i] = XVEC[i] * 0.5f;
        ++halvings;
      }
      // 3.9 Convergence on the full correction.
      bool converged = halvings == 0;
      // The test uses the undamped correction, and a step that had to be halved never counts,
      // since its pose is not the one Newton proposed.
      for (int i = 0; i < 6 && converged; ++i) converged = std::fabs(DXVEC[i]) <= kImposedDxErr[i];
      // 3.10
      ++ITRATN;
      S.ITRATN = ITRATN;
      // The limit is tested first: step 200 can still converge, while step 201 fails even with a
      // small correction.
      if (ITRATN > kImposedMaxSteps) return Outcome::NoConvergence;
      if (converged) return Outcome::Converged;
    }
  };

  // 5. The recovery menu; true when the search is to finish at XVEC.
  auto recover = [&](Outcome why) -> bool {
    const bool null_det = why == Outcome::NullDeterminant;
    const std::string_view reason = null_det ? "Null Determinant" : "Convergence failure";
    for (;;) {
      qio::fwrite(EDUNIT, "(/,' ++> ',A,' in equilibrium position search at offset number ',I2,';')",
                  {reason, INCVAL});
      qio::fwrite(EDUNIT,
                  "('     enter \"C\" to Continue with current estimate',/,"
                  "'     enter \"Q\" to Quit and proceed to next sequence',/,"
                  "'     enter \"R\" to Resume search from current estimate',/,"
                  "'     enter \"I\" to Inspect ',A,' & adjust on the fly',/,"
                  "'     enter \"Z\" to Zero out estimate & retry from scratch, or')",
                  {null_det ? "EPS " : "XVEC"});
      // Nobody can answer the menu in server mode, so the program ends with an error instead of
      // waiting for input.
      if (qio::server_mode(EDUNIT)) {
        qio::note_unattended_stop(EDUNIT);
        qio::stop_program(qio::kExitError);
      }
      switch (menu_choice_or_abort(EDUNIT)) {
        // Quitting still returns true, so the final evaluation and the update of the stored poses
        // run before the caller sees QUITFG.
        case 'Q':
          ITFAIL = 1;
          QUITFG = 1;
          t.LBACK = 0;
          return true;
        case 'C':
          // The mean of the last two iterates is accepted, with ITFAIL marking it as not
          // converged. After a null determinant both are the same pose and the mean changes
          // nothing.
          VECAVG(XVEC, XVEC, XSAV, 6);
          ITFAIL = 1;
          t.LBACK = 0;
          return true;
        case 'Z':
          for (int i = 0; i < 6; ++i) XVEC[i] = 0.0f;
          return false;
        case 'R':
          VECAVG(XVEC, XVEC, XSAV, 6);
          return false;
        case 'I': {
          // The menu edits the difference steps after a null determinant and the pose otherwise.
          // Changed steps lie in the persistent state and stay in force for later calls until the
          // reset.
          float* v = null_det ? S.EPS : XVEC.data();
          qio::fwrite(EDUNIT, "(3X,A,'(I),I=1,6:',1X,6ES12.3,/)",
                      {null_det ? "EPS" : "XVEC", v[0], v[1], v[2], v[3], v[4], v[5]});
          for (int i = 1; i <= 6; ++i) {
            const std::string p = qio::format("('New value (',I1,') (c/r for no change):')", {i});
            write_prompt(p, EDUNIT);
            bool cr = false;
            CRREAD(v[i - 1], cr, 5);
          }
          return false;
        }
        // An unknown letter leaves the switch, and the loop prints the menu again.
        default:
          break;
      }
    }
  };

  // Each restart begins with a fresh step count from whatever pose the menu left in XVEC.
  for (;;) {
    const Outcome o = search();
    if (o == Outcome::Converged) break;
    if (recover(o)) break;
  }

  // 4. Finish: the solution's evaluation with the line geometry stored.
  evaluate(XVEC, 2, t.RMCTRG, t.YMCTR, t.ZMCTR);
  // The older slot must take XVEC_LAST before that is overwritten. Both slots feed the start
  // estimate from the third offset on.
  for (int i = 0; i < 6; ++i) {
    S.XVEC_NEXT_TO_LAST[i] = S.XVEC_LAST[i];
    S.XVEC_LAST[i] = XVEC[i];
  }
}
