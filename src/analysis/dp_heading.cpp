// The dynamic-positioning heading loop and position check.
#include "analysis/dp_heading.h"

#include <array>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/quadrature.h"

namespace {

// The abort question after a message; server mode and "A" stop.
void ask_or_stop(int EDUNIT) {
  if (qio::server_mode(EDUNIT)) {
    qio::note_unattended_stop(EDUNIT);
    qio::stop_program(qio::kExitError);
  }
  int lback = 0;
  ABORT0(EDUNIT, qio::kKeyboardUnit, lback);
  if (lback == -1) qio::stop_program(qio::kExitAbort);
}

// What a missed target means in the case's items (page 11b): the target
// (item 2) as given, how far from it the solved heading lies, and the spring
// that could not turn the vessel to it - the user's (item 5) or the
// simulation's estimate (item 4), as doubled so far.  Within 80 columns,
// the spring's value on one line with its unit.
void name_the_target(int EDUNIT, float DPRAD, bool automatic) {
  const TPCM& t = tpcm();
  const float off = ANGSYM(DPRAD - equilb().VESANG) * kDegPerRad;
  const std::string unit = t.NUNTS == 1 ? " m.ton*m./radian" : " ft*kip/radian";
  const std::string spring = qio::without_leading_blanks(qio::fmt_e(t.DPASPR(), 14, 3)) + unit;
  qio::write_line(EDUNIT, "     The global DP heading target (DPANG, page 11b item 2), " +
                              qio::without_leading_blanks(qio::fmt_f(t.DPANG(), 14, 2)) + " deg, is");
  qio::write_line(EDUNIT, "     not reached: the solved heading lies " +
                              qio::without_leading_blanks(qio::fmt_f(std::fabs(off), 14, 2)) +
                              " deg from it with the");
  if (automatic) {
    qio::write_line(EDUNIT, "     simulation's torsional spring estimate (page 11b item 4) doubled to");
    qio::write_line(EDUNIT, "     " + spring + " (DPASPR).");
    // The estimate is the environment's own yaw stiffness at the target:
    // where it has none, doubling it leaves it 0.
    if (t.DPASPR() == 0.0f) {
      qio::write_line(EDUNIT, "     The environment has no yaw stiffness at the target to size it from:");
      qio::write_line(EDUNIT, "     set item 4 to \"No\" and give the spring (item 5).");
    }
  } else {
    qio::write_line(EDUNIT, "     DP torsional spring constant (DPASPR, page 11b item 5) of");
    qio::write_line(EDUNIT, "     " + spring + ".");
  }
}

}  // namespace

void DP_HEADING(vexnal::FnRef<void()> RESOLVE, vexnal::FnRef<float(float&)> TQ, int& TOTTRY) {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  const int EDUNIT = t.EDUNIT;
  if (BITVAL(t.DPAFLG(), 1) == 1) {
    float DPRAD = t.DPANG() / kDegPerRad;
    const bool automatic = BITVAL(t.DPAFLG(), 2) == 1;
    if (automatic) {
      t.DPASPR() = 0.0f;
      t.DPMOM() = 0.0f;
      float DPERG = 0.0f;
      int ier = 0;
      std::array<float, 80> aux{};
      QATR(REDRAD_SYM(E.VESANG), REDRAD_SYM(DPRAD), 100.0f, 80, TQ, DPERG, ier, aux);
      if (ier != 0) {
        qio::fwrite(EDUNIT, "(' IER = ',I5,' in DPERG calc')", {ier});
        qio::write_line(EDUNIT, " Unable to find DP Equilibrium");
        pause_and_stop(EDUNIT);
      }
      if (DPERG > 0.00001f) {
        qio::write_line(EDUNIT, " DPERG > 0 in qstat; contact Marvane");
        pause_and_stop(EDUNIT);
      }
      float step = DPRAD + 0.1f;
      t.DPASPR() = std::fabs(10.0f * (TQ(step) - TQ(DPRAD)));
    }
    t.DPMOM() = -TQ(DPRAD);
    int DPTRYS = 0;
    for (;;) {
      RESOLVE();
      if (std::fabs(ANGSYM(DPRAD - E.VESANG)) <= 0.01f) break;
      if (automatic) {
        if (DPTRYS >= 50) {
          qio::fwrite(EDUNIT, "(' ++> Unable to achieve DP target angle in ',I2,' attempts.')", {TOTTRY});
          name_the_target(EDUNIT, DPRAD, true);
          ask_or_stop(EDUNIT);
          DPTRYS = 0;
        } else {
          ++DPTRYS;
        }
        ++TOTTRY;
      } else {
        qio::fwrite(EDUNIT, "(' ++> Unable to achieve DP target angle with spring value ',E10.2)", {t.DPASPR()});
        // An unattended run cannot continue: it is not invited to.
        if (!qio::server_mode(EDUNIT)) qio::write_line(EDUNIT, "     <Continue> to double value and try again...");
        name_the_target(EDUNIT, DPRAD, false);
        ask_or_stop(EDUNIT);
      }
      t.DPASPR() = 2.0f * t.DPASPR();
    }
  }
  if (BITVAL(t.DPRFLG(), 1) == 1 &&
      (std::fabs(E.XCGVAR - t.DPXPNT()) > 0.1f || std::fabs(E.YCGVAR - t.DPYPNT()) > 0.1f)) {
    qio::write_line(EDUNIT, " ++> DPRPNT not equal to RVES in DP routine; contact Marvane");
    ask_or_stop(EDUNIT);
  }
}
