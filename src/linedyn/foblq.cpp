// Quasi-static line force under oblique excursions.
#include "linedyn/foblq.h"

#include <cmath>
#include <string>

#include "linedyn/run_context.h"
#include "linestatics/vertical.h"
#include "session/case_record.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/linetab.h"
#include "vexnal/tables.h"

namespace {

const char* const kIgnoreLine = "              Enter 99 to ignore additional ocurrences of this condition OR...";

// The three-way question after a warning that may be silenced; server mode
// answers 99.  Returns the switch's new value (0 after 99, 1 otherwise).
int ignore_query(int ioscrn, int kbd) {
  if (qio::server_mode(ioscrn)) {
    qio::write_line(ioscrn, "");
    return 0;
  }
  qio::write_line(ioscrn, kIgnoreLine);
  qio::write_line(ioscrn, "");
  int lback = 0;
  ABORT3(ioscrn, kbd, lback);
  if (lback == -1) qio::stop_program(qio::kExitAbort);
  return lback == 99 ? 0 : 1;
}

}  // namespace

// Works in three passes whose order matters: a small probing step gives the linear stiffnesses
// KSTATN and KCATO, then the stretching and slackening excursions use KCATO to fit their quadratic
// terms. RFORCE and FGZTMP are overwritten in each pass, so on return they belong to the slackened
// position.
void FOBLQ(int ILINE, int ITYP, float RANCQ, float EXTNSN, float KCAT, float KELAS, const LayerTable& ANCDST,
           const LayerTable& TOPANG, const LayerTable& TOPTEN, std::span<const float> TOTWT,
           std::span<const float> ANCHGT, std::span<const float> HLOAD, const float (*RFLD)[3], int MIDLYR,
           float DLAYER, int NLAYER, int NTAB, float ZSPAN, float /*XMCTR*/, float /*YMCTR*/, float ZMCTR,
           int IOSCRN, int KBD, float& RFORCE, float& FGZTMP, float& KSTATN, float FXCOMP, float FZCOMP,
           float& KCATO, float& SIGCP, float& SIGCM, float& YCATP, float& YCATM) {
  ldyn::RunContext& r = ldyn::run();
  qio::check_index(ITYP, 150, "line type of the oblique line force");
  qio::check_index(MIDLYR, 29, "middle layer");
  int lstln2 = 0;

  // Mean tension.
  int ier = 0, min = 0;
  const auto sepMid = lc::layer_column(ANCDST, ITYP, MIDLYR);
  const auto tenMid = lc::layer_column(TOPTEN, ITYP, MIDLYR);
  BSRCH(sepMid, RANCQ, ier, min, NTAB);
  float t0 = 0.0f;
  INTERP(sepMid, tenMid, RANCQ, t0, min);

  // Catenary and elastic stiffness act in series, so the softer one governs: 100 and 300 give 75.
  const float keff = 1.0f / (1.0f / KCAT + 1.0f / KELAS);
  for (int pass = 1; pass <= 3; ++pass) {
    int elasfl = 0;
    float e = 0.0f;
    if (pass == 1) {
      e = 0.01f;
      for (;;) {
        bool ok = false;
        for (int i = 0; i < 100; ++i) {
          // Doubles the step until the estimated tension change exceeds 1 % of the mean, large
          // enough to stand out from table interpolation. With keff = 75 and t0 = 1000, e grows
          // from 0.01 to 0.16, where 12 / 1000 first passes the limit.
          if (keff * e / t0 > 0.01f) {
            ok = true;
            break;
          }
          e = e + e;
        }
        if (ok) break;
        qio::write_line(IOSCRN, "");
        qio::write_line(IOSCRN, " ++> Warning: DO-loop overflow in FOBLQ (label 49).");
        qio::write_line(IOSCRN, "");
        // Unattended, the search cannot succeed on a second try: stop.
        stop_unattended_or_ask_abort(IOSCRN, KBD);
      }
    } else {
      e = pass == 2 ? EXTNSN : -EXTNSN;
    }
    const float dflxg = FXCOMP * e;
    const float dflzg = FZCOMP * e;
    int ilayer = 0, outwrn = 0;
    float dellay = 0.0f;
    // The vertical part of the excursion selects the table layer and the offset dellay used by the
    // lookups below; the horizontal part shifts the separation instead.
    SETLYR(NLAYER, MIDLYR, DLAYER, ZSPAN, dflzg, ilayer, dellay, outwrn);
    if (outwrn == 1 && r.FOBLQ_FRSTIM == 1) {
      r.FOBLQ_FRSTIM = 0;
      qio::write_line(IOSCRN, "");
      qio::write_line(IOSCRN, " ++> Warning: A vertical translation of amount " + qio::fmt_f(dflzg, 6, 2) +
                                  " has carried");
      qio::write_line(IOSCRN, "     fairlead number " + qio::fmt_i(ILINE, 2) +
                                  " (and possibly others) outside the bounds of the");
      qio::write_line(IOSCRN, "     specified vertical interpolation span in FOBLQ.");
      qio::write_line(IOSCRN, "     Consider increasing the span before continuing simulation.");
      qio::write_line(IOSCRN, "");
      abort_or_go_on(IOSCRN, KBD);
    }
    const float tmpdst = RANCQ + dflxg;
    const auto sep = lc::layer_column(ANCDST, ITYP, ilayer);
    BSRCHQ(sep, dellay, tmpdst, ier, min, NTAB);
    INTRPR(sep, HLOAD, tmpdst, RFORCE, min, dellay);
    float t = 0.0f;
    // Both branches must set t and FGZTMP, since the tension change below is taken from t
    // whichever way the line hangs.
    if (RFORCE > 0.0f) {
      float a = 0.0f;
      INTRPQ(sep, lc::layer_column(TOPTEN, ITYP, ilayer), tmpdst, t, min, dellay);
      INTRPQ(sep, lc::layer_column(TOPANG, ITYP, ilayer), tmpdst, a, min, dellay);
      FGZTMP = -(RFORCE * std::tan(a));
    } else {
      RFORCE = 0.0f;
      // Fairlead of the type's first line (the line's own when that entry is
      // not a line of the case).
      int first = tpcm().LINTYP[ITYP - 1][0];
      if (first < 1 || first > tpcm().NLIN || first > 150) first = ILINE;
      qio::check_index(first, 150, "line of the vertical branch");
      const float zf = RFLD[first - 1][2];
      // The height includes this pass's vertical step, so the vertical line's tension still
      // responds to the excursion.
      const float delz = zf - ZMCTR + ANCHGT[ITYP - 1] + dflzg;
      int flag = 0;
      float sv = 0.0f, a = 0.0f, bv = 0.0f, bang = 0.0f;
      VRTLIN(delz, ITYP, flag, TOTWT[ITYP - 1], sv, a, t, bv, bang);
      FGZTMP = a >= 0.0f ? -std::fabs(t) : std::fabs(t);
      if (std::fabs(sv - bv) > 1.0e-5f) {
        qio::write_line(IOSCRN, qio::free_format({"Bottom length mismatch in FOBLQ:VRTLIN"}));
        abort_or_go_on(IOSCRN, KBD);
      }
    }
    const float dt = t - t0;
    float ycat = 0.0f;
    // The stretch takes up the whole excursion when KELAS e does not exceed the tension change in
    // magnitude. The zero ycat is then never used as a divisor, because elasfl guards those steps.
    if (KCAT == 1.23e23f || std::fabs(KELAS * e) <= std::fabs(dt)) {
      ycat = 0.0f;
      elasfl = 1;
    } else {
      // What the elastic stretch leaves over is the catenary excursion. With e = 0.16, dt = 12 and
      // KELAS = 300 it is 0.16 - 0.04 = 0.12, making KCATO 12 / 0.12 = 100 and KSTATN 12 / 0.16 =
      // 75.
      ycat = e - dt / KELAS;
    }
    if (pass == 1) {
      KCATO = elasfl == 1 ? KCAT : dt / ycat;
      KSTATN = dt / e;
      // LSTLN and KFIRST live in the run context, so they limit this warning across calls: the
      // line last warned about is not reported again, and an answer of 99 silences it for other
      // lines too.
      if (r.KFIRST == 1 && r.LSTLN != ILINE && std::fabs(KCAT - KCATO) / KCAT > 0.5f) {
        qio::write_line(IOSCRN, "");
        qio::write_line(IOSCRN, " ++> Warning: KCAT, KCATO differ in FOBLQ for line #" + qio::fmt_i(ILINE, 3));
        r.LSTLN = ILINE;
        r.KFIRST = ignore_query(IOSCRN, KBD);
      }
      if (r.KFRSTP == 1 && KCATO <= 0.0f) {
        r.KFRSTP = 0;
        qio::write_line(IOSCRN, "");
        qio::write_line(IOSCRN, " ++> Warning: Singular KCATO in line" + qio::fmt_i(ILINE, 3) + "; routine FOBLQ.");
        if (qio::server_mode(IOSCRN)) {
          qio::write_line(IOSCRN, "");
        } else {
          qio::write_line(IOSCRN, kIgnoreLine);
          qio::write_line(IOSCRN, "");
          abort_or_go_on(IOSCRN, KBD);
        }
      }
      // The probing pass ends here, as the fit below needs the KCATO it has just set.
      continue;
    }
    float sigcq = 0.0f, flin = 0.0f, fnlin = 0.0f;
    if (elasfl == 0) {
      // Solves dt = KCATO y + sigcq y^2 with y = e - dt / KELAS put into the linear term. For
      // KCATO = 100, KELAS = 300, e = 1 and dt = 90, y is 0.7 and the numerator 20, so sigcq is
      // about 40.8; 70 + 20 gives back 90.
      sigcq = (dt * (1.0f + KCATO / KELAS) - KCATO * e) / (ycat * ycat);
      flin = KCAT * ycat;
      fnlin = sigcq * ycat * ycat;
    } else {
      flin = dt;
    }
    // Compares the quadratic part with the linear part, which is formed from the caller's KCAT
    // rather than the probed KCATO. An elastic pass has no quadratic part.
    const float ratioq = fnlin / flin;
    if (pass == 2) {
      SIGCP = sigcq;
      YCATP = ycat;
    } else {
      SIGCM = sigcq;
      YCATM = ycat;
    }
    // Warns only when a negative quadratic term exceeds half the linear force and the tension
    // changes by more than half its mean. lstln2 is local, so a warning in the stretching pass
    // suppresses one in the slackening pass of the same call.
    if (lstln2 != ILINE && sigcq < 0.0f && std::fabs(ratioq) > 0.5f && std::fabs(dt / t0) > 0.5f &&
        r.SGFRST == 1) {
      lstln2 = ILINE;
      qio::write_line(IOSCRN, "");
      qio::write_line(IOSCRN, " ++> Warning: Singular SIGCQ in line" + qio::fmt_i(ILINE, 3) + "; routine FOBLQ.");
      r.SGFRST = ignore_query(IOSCRN, KBD);
    }
  }
}
