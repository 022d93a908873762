// The help menu of the line-type page and its notes.
#include <string>
#include <string_view>

#include "linestatics/tendon.h"
#include "pages/mooring/line_help.h"
#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

// Shared by the full walk and the single-item help. The default branch holds the text of item 5,
// so callers have to rule out other numbers first, as MTLHLP does with its range test.
void entry_note(int unit, int item) {
  qio::write_line(unit, "");
  switch (item) {
    case 1:
      vhelp::text(unit, {"     Estimates the weight per unit length in air, seawater or freshwater",
                         "     for the given diameter and line type."});
      break;
    case 2:
      vhelp::text(unit, {"     Estimates the breaking strength for the given diameter and line type."});
      break;
    case 3:
      vhelp::text(unit, {"     Estimates the compliance coefficients for the given diameter and line",
                         "     type, either from the built-in compliance database or from your own",
                         "     tension versus elongation curve."});
      break;
    case 4:
      vhelp::text(unit, {"     Estimates the dry weight per unit length (the weight in air)."});
      break;
    default:
      vhelp::text(unit, {"     For taut-wire or tension-leg calculations: computes the length of the",
                         "     fairlead-attached subline that gives the requested pretension of the",
                         "     current line type.  The line is taken as perfectly vertical, with a",
                         "     local strain that depends on the height through its self-weight.",
                         "     All weights and elastic coefficients of the type's sublines must be",
                         "     entered first."});
      break;
  }
}

void numbered_note(int unit, int item) {
  qio::write_line(unit, "");
  qio::write_line(unit, " ++> Item Number  " + std::to_string(item));
  entry_note(unit, item);
}

}  // namespace

void reset_line_help() {
  reset_help();
  reset_fitcrv();
}

void MTLHLP(int IOSCRN, int KBD_, int& LINE, int CREATR) {
  CLEAR(IOSCRN);
  qio::write_line(IOSCRN, std::string(18, ' ') + "****  Material Properties Help Notes  ****");
  if (LINE == 0) {
    numbered_note(IOSCRN, 1);
    numbered_note(IOSCRN, 2);
    pause_and_clear(IOSCRN, KBD_, LINE);
    numbered_note(IOSCRN, 3);
    numbered_note(IOSCRN, 4);
    if (CREATR != 7) {
      pause_and_clear(IOSCRN, KBD_, LINE);
      numbered_note(IOSCRN, 5);
    }
    PRSRET(IOSCRN, KBD_, LINE);
    return;
  }
  qio::write_line(IOSCRN, "");
  qio::fwrite(IOSCRN, "(A,I2)", {" ++> Item Number  ", LINE});
  if ((LINE >= 1 && LINE <= 4) || (LINE == 5 && CREATR != 7)) {
    entry_note(IOSCRN, LINE);
  } else {
    vhelp::no_help_line(IOSCRN);
  }
  PRSRET(IOSCRN, KBD_, LINE);
}

// Runs the menu in a loop, so several properties can be estimated in one visit. HELP gets the
// caller's own WETWT, DRYWT, TBRK and ALPHA to fill, and LBACK of the case record carries the last
// answer out.
void HELPUS(float DIAM, float& WETWT, float& DRYWT, float& TBRK, float* ALPHA, int ITYP) {
  TPCM& t = tpcm();
  const int u = t.EDUNIT;
  for (;;) {
    CLEAR(u);
    vhelp::text(u, {"", " ****  Simulation Help Facility  ****", ""});
    // The negated test refuses a NaN diameter along with zero and negative ones.
    if (!(DIAM > 0.0f)) {
      vhelp::text(u, {"", " ++> Subline diameter must be input to obtain help."});
      PRSRET(u, qio::kKeyboardUnit, t.LBACK);
      return;
    }
    vhelp::text(u, {"  1) HELP with submerged weight per unit length...", "  2) HELP with breaking strength...",
                    "  3) HELP with compliance coefficients...", "  4) HELP with dry weight per unit length..."});
    if (t.SIMTYP != 7) qio::write_line(u, "  5) Fairlead subline length for specified tautwire tension...");
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int answer = t.LBACK;
    // The highest number passed follows the lines shown: 5, or 4 when SIMTYP is 7 and the fifth
    // line is left out. The help callback takes IPAG as its item, and 0 there brings up the notes
    // of the whole menu.
    const MenuStep step =
        menu_step(answer, t.SIMTYP != 7 ? 5 : 4, t.LBACK, [&] { MTLHLP(u, qio::kKeyboardUnit, t.IPAG, t.SIMTYP); });
    if (step == MenuStep::again) continue;
    // A blank or a letter leaves the facility (a jump then leaves the page,
    // with the code left in LBACK).
    if (step == MenuStep::leave || answer <= 0) return;
    // Stands in as the first argument of HELP for the compliance choice, whose result belongs in
    // ALPHA, so that no weight or strength of the caller is touched.
    float scratch = 0.0f;
    switch (answer) {
      case 1:
        // The code after DIAM follows HELP's own numbering, not the menu's: menu items 1, 2, 3 and
        // 4 go with codes 0, 2, 1 and 3.
        HELP(WETWT, ALPHA, t.NUNTS, DIAM, 0, u, qio::kKeyboardUnit);
        break;
      case 2:
        HELP(TBRK, ALPHA, t.NUNTS, DIAM, 2, u, qio::kKeyboardUnit);
        break;
      case 3:
        HELP(scratch, ALPHA, t.NUNTS, DIAM, 1, u, qio::kKeyboardUnit);
        break;
      case 4:
        HELP(DRYWT, ALPHA, t.NUNTS, DIAM, 3, u, qio::kKeyboardUnit);
        break;
      case 5: {
        if (t.SIMTYP == 7) break;
        CLEAR(u);
        vhelp::text(u, {"", "", " ++> The requested computation REQUIRES the following data:", "",
                        "     1. Submerged weights for ALL sublines of this type",
                        "     2. Elastic coefficients for ALL sublines of this type",
                        "     3. Fairlead heights for fairleads of this type",
                        "     4. Line pretensions for lines of this type", "     5. Anchor depth for this line type",
                        "     6. Line numbers corresponding to lines of this type", "",
                        " The calculation will fail if any data is missing or incorrect."});
        int abort = 0;
        ABORT0(u, qio::kKeyboardUnit, abort);
        // TENDNDP runs if abort is still 0 after the list of needed data has been shown; otherwise
        // the menu comes back with nothing computed.
        if (abort == 0) TENDNDP(ITYP);
        break;
      }
      default:
        break;
    }
  }
}
