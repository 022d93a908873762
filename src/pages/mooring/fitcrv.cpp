// The compliance curve fit and its table editor.
#include <algorithm>
#include <string>
#include <string_view>

#include "pages/mooring/line_help.h"
#include "pages/mooring/polfit.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

// Sizes the arrays of FitContext and caps the count. ARAYIN lists at most 30 values, in two
// columns of 15, so a limit above that would leave entries unseen.
constexpr int kMaxPoints = 20;

// The points, count and weighting of the last fit, kept for the next call.
struct FitContext {
  int NPTS = 0;
  float X[kMaxPoints] = {};
  float Y[kMaxPoints] = {};
  float YP[kMaxPoints] = {};
  int MODE = 0;
  int NTERMS = 3;
  char answer = ' ';
};
FitContext g_fit;

}  // namespace

void reset_fitcrv() { g_fit = FitContext{}; }

// Fits elongation as a cubic in tension through the origin: dividing y = a1*x + a2*x**2 + a3*x**3
// by x leaves a three-term polynomial, so POLFIT gets YP = y/x against X. The point (0,0) is thus
// built in and must not be typed. A count of zero or below returns with A untouched.
void FITCRV(float* A, int EDUNIT, int KBD) {
  g_fit.NTERMS = 3;
  std::string count_prompt = "Enter number of data points (max ??, min 4; -1 to abort): ";
  count_prompt.replace(count_prompt.find("??"), 2, qio::fmt_i(kMaxPoints, 2));
  for (;;) {
    qio::write_line(EDUNIT, "");
    write_prompt(count_prompt, EDUNIT);
    int pagno = 0;
    READI(g_fit.NPTS, KBD, pagno);
    if (g_fit.NPTS <= 0) return;
    // Cut down before the arrays are filled, as they hold no more: 25 becomes 20, whereas 3 is
    // asked for again.
    if (g_fit.NPTS > kMaxPoints) {
      note_count(g_fit.NPTS, kMaxPoints, 4, kMaxPoints, "the number of data points");
      g_fit.NPTS = kMaxPoints;
    }
    if (g_fit.NPTS < 4) {
      qio::note_answer(" ++> \"" + std::to_string(g_fit.NPTS) + "\" was not taken: the number of data points runs from 4 to " +
                       std::to_string(kMaxPoints) + ".");
      continue;
    }
    int itemp = 0;
    ARAYIN(g_fit.NPTS, kMaxPoints, EDUNIT, KBD, g_fit.X, itemp, "NONZERO Tension values (a point at [0,0] is ASSUMED)");
    ARAYIN(g_fit.NPTS, kMaxPoints, EDUNIT, KBD, g_fit.Y, itemp,
           "NONZERO Elongation values (a point at [0,0] is ASSUMED)");
    bool zero = false;
    for (int i = 0; i < g_fit.NPTS; ++i) {
      // A zero tension would divide by zero in YP. Values start at zero in a fresh context, so a
      // point left out is caught too. The outer loop then starts again from the count, with the
      // typed values kept.
      if (g_fit.X[i] == 0.0f || g_fit.Y[i] == 0.0f) {
        qio::write_line(EDUNIT, "");
        qio::write_line(EDUNIT, " A tension or elongation of zero is not allowed;");
        qio::write_line(EDUNIT, " a point at (0,0) is ASSUMED! - reenter arrays");
        qio::write_line(EDUNIT, "");
        zero = true;
        break;
      }
      g_fit.YP[i] = g_fit.Y[i] / g_fit.X[i];
    }
    if (!zero) break;
  }
  for (;;) {
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, std::string(" Curve fit will be ") +
                                (g_fit.MODE == 0 ? "unweighted" : "weighted by 1/elongation") +
                                "; to CHANGE weighting method,");
    // In server mode the method is shown but not asked for, and MODE keeps its value from before.
    if (qio::server_mode(EDUNIT)) break;
    write_prompt("enter \"C\"; otherwise press <Return> to continue:", EDUNIT);
    READCP(g_fit.answer);
    if (g_fit.answer != 'C' && g_fit.answer != 'c') break;
    g_fit.MODE = g_fit.MODE == 0 ? -1 : 0;
  }
  POLFIT(g_fit.X, g_fit.YP, g_fit.NPTS, g_fit.NTERMS, g_fit.MODE, A);
}

// Edits the first NWP values of USRPSD in place, redrawing the list until 0 is answered; negative
// codes just redraw it.
void ARAYIN(int NWP, int /*NUMPRD*/, int EDUNIT, int KBD, float* USRPSD, int& ITEMP, std::string_view THENAM) {
  for (;;) {
    CLEAR(EDUNIT);
    qio::write_line(EDUNIT, std::string(" -->> Array input for ") + std::string(THENAM));
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, "");
    for (int i = 1; i <= std::min(NWP, 15); ++i) {
      // With 17 values, rows 1 and 2 also show 16 and 17, and the other rows hold one value.
      if (NWP > 15 && i + 15 <= NWP) {
        qio::fwrite(EDUNIT, "(1X,I2,')',F13.4,'  ',I2,')',F13.4)", {i, USRPSD[i - 1], i + 15, USRPSD[i + 14]});
      } else {
        qio::fwrite(EDUNIT, "(1X,I2,')',F13.4)", {i, USRPSD[i - 1]});
      }
    }
    int answer = 0, pagno = 0;
    ENTSEL(answer, EDUNIT, KBD, pagno);
    if (answer == kNavHelp) {
      NOHELP(EDUNIT, KBD, pagno);
      continue;
    }
    if (answer == 0) {
      ITEMP = 0;
      return;
    }
    if (answer < 0) continue;
    if (answer > NWP) {
      note_no_item(answer);
      continue;
    }
    int n = answer;
    // One choice starts a run: from number 3 the prompt moves on to 4, 5 and so on, up to the last
    // value or until CRREAD sets cr, which leaves that value as it was.
    while (n >= 1 && n <= NWP) {
      constexpr std::string_view text = "Enter new value for # ";
      WRTLNI(text, static_cast<int>(text.size()), n, EDUNIT);
      float value = 0.0f;
      bool cr = false;
      CRREAD(value, cr, KBD);
      if (cr) break;
      USRPSD[n - 1] = value;
      ++n;
    }
  }
}
