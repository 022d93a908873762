/*
 * Shows and edits six buoy motion settings, each a switch and the value it uncovers. VESEL4 draws
 * the page, reads an item number and edits that setting through the caller's references, then
 * draws again so that the change shows. Odd items are switches and even items their values, and
 * this fixed numbering ties the screen, the edits and the help together. V4HLP explains one item
 * or, for item 0, the whole page.
 */
#include "pages/vessel/vesel4.h"

#include <string>

#include "pages/vessel/help_text.h"
#include "pages/vessel/page_lines.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

// Index p means the same setting in both label tables and in flags and values, so all four must
// keep one order: surge, sway and yaw damping, then the three periods.
constexpr const char* kSwitchLabels[6] = {"Surge damping is", "Sway damping is", "Yaw damping is",
                                          "Surge period is",  "Sway period is",  "Yaw period is"};
constexpr const char* kValueLabels[6] = {"Surge damping (percent of critical)", "Sway damping (percent of critical)",
                                         "Yaw damping (percent of critical)",   "Surge period (sec)",
                                         "Sway period (sec)",                   "Yaw period (sec)"};

}  // namespace

// NUNTS goes unread because percentages and seconds are the same in both unit systems.
void VESEL4(std::string_view PAGE, std::string_view TUGBAR, std::int32_t& LSGDMP, std::int32_t& LSWDMP,
            std::int32_t& LYWDMP, std::int32_t& LSGPRD, std::int32_t& LSWPRD, std::int32_t& LYWPRD, float& SGMDMP,
            float& SWMDMP, float& YWMDMP, float& SGPRD, float& SWPRD, float& YWPRD, int /*CREATR*/,
            std::int32_t& LCOPY, int EDUNIT, int KBD, std::int32_t& LBACK, int /*NUNTS*/, std::int32_t& IPAG,
            int IBATCH) {
  std::int32_t* flags[6] = {&LSGDMP, &LSWDMP, &LYWDMP, &LSGPRD, &LSWPRD, &LYWPRD};
  float* values[6] = {&SGMDMP, &SWMDMP, &YWMDMP, &SGPRD, &SWPRD, &YWPRD};
  const int u = EDUNIT;
  bool draw = true;
  for (;;) {
    if (draw) {
      PAGHDR(PAGE, TUGBAR, " Dynamics Specifications", 74, u, LCOPY);
      int LINUM = 1;
      LBACK = 0;
      for (int p = 0; p < 6; ++p) {
        OUTCC0(LINUM, kSwitchLabels[p], computed_or_specified(*flags[p]), kSwitch, u, LINLEN);
        if (*flags[p] != 0) {
          OUTCF0(LINUM, kValueLabels[p], *values[p], kValue, u, LINLEN);
          if (p != 5) vhelp::put(u, "");
        } else {
          // A hidden value still uses up its number, so the items below never shift: sway damping
          // is item 3 even while surge damping is computed and item 2 is absent.
          LINUM += 1;
          if (p == 2) vhelp::put(u, "");
        }
      }
      // With LCOPY set the page is printed once and left before any question is asked.
      if (LCOPY != 0) {
        TWOPG(LCOPY, u);
        LBACK = 0;
        return;
      }
    }
    draw = true;
    ENTSEL(LBACK, u, KBD, IPAG);
    if (LBACK == kNavHelp) {
      if (IPAG == 0) {
        V4HLP(u, KBD, IPAG, 0);
      } else if (IPAG >= 1 && IPAG <= 12) {
        // Items 7 and 8 both give p = 3, the surge period. Help for 8 appears only while that
        // value is on the screen; otherwise the page is just drawn again.
        const int p = (IPAG - 1) / 2;
        const bool shown = IPAG % 2 == 1 || *flags[p] != 0;
        if (shown) V4HLP(u, KBD, IPAG, p < 3 ? 1 : 2);
      }
      continue;
    }
    if (LBACK == 13) {
      // 13, one past the last item, asks again without drawing the page anew.
      draw = false;
      continue;
    }
    if (LBACK <= 0) return;
    // A value shows only when it is specified.
    if (LBACK >= 14 || (LBACK % 2 == 0 && *flags[(LBACK - 1) / 2] == 0)) {
      note_no_item(LBACK);
      continue;
    }
    const int p = (LBACK - 1) / 2;
    int n = LBACK;
    if (LBACK % 2 == 1) {
      TOGGLE2(*flags[p], IBATCH, u, KBD);
      // Once switched to computed, there is no value to ask for. Switched to specified, control
      // runs on to the entry below, so the user gives the value at once.
      if (*flags[p] == 0) continue;
    }
    OUTCF0(n, kValueLabels[p], *values[p], kValue, u, LINLEN);
    ENTERF(*values[p], u, KBD);
  }
}

namespace {

void damping_paragraph(int u) {
  vhelp::text(u, {"     Wave-frequency surge, sway and yaw damping of buoy motions induced by",
                  "     the mooring system is computed internally unless the user specifies",
                  "     it here, in percent of critical damping.  This damping is distinct",
                  "     from the damping of the low-frequency motions of the tanker-buoy",
                  "     system, which also has components from the mooring system.",
                  "     User-supplied values become simple linear damping coefficients that",
                  "     do not depend on the wave conditions.  The internal estimates are",
                  "     \"equivalent linear damping\" coefficients that do depend on the",
                  "     wave conditions: larger waves give larger coefficients.",
                  "     Specify values only when better information than the internal",
                  "     estimate is at hand, for instance from model tests of the buoy",
                  "     in its moorings."});
}

void periods_paragraph(int u) {
  vhelp::text(u, {"     Wave-frequency surge, sway and yaw natural periods of buoy motions",
                  "     induced by the hawser and the mooring system are computed internally",
                  "     unless the user specifies them here, in seconds.  Because of the",
                  "     relatively small inertia of the buoy they normally fall within the",
                  "     band of naturally occurring wave periods, whereas the surge, sway",
                  "     and yaw natural periods of the tanker-buoy system normally fall far",
                  "     outside that band.  The wave-frequency motions of the buoy can",
                  "     therefore be sensitive to these periods; specify them only with",
                  "     good reason."});
}

}  // namespace

void V4HLP(int IOSCRN, int KBD, std::int32_t& LINE, int TOPIC) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::star_title(u, "Vessel Definition Notes", 21);
  vhelp::put(u, "");
  // LINE must be read before PRSRET, which puts the answer to the pause in it.
  if (LINE == 0) {
    vhelp::put(u, "");
    damping_paragraph(u);
    vhelp::put(u, "");
    periods_paragraph(u);
  } else {
    vhelp::put(u, "");
    vhelp::put(u, " ++> Item Number " + std::to_string(LINE));
    vhelp::put(u, "");
    if (TOPIC == 1) damping_paragraph(u);
    else periods_paragraph(u);
  }
  PRSRET(u, KBD, LINE);
}
