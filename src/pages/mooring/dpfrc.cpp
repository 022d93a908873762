// Editor page 11b: dynamic heading control.
#include <string>
#include <string_view>

#include "pages/mooring/aux_pages.h"
#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"

namespace {

// The labels of items 2, 3 and 5 are shared by the page and its edit prompts, so both show the
// same text.
constexpr std::string_view kItem2 = " 2) Global DP Heading Target ................. ";
constexpr std::string_view kItem3 = " 3) DP-imposed Yaw Damping ................... ";
constexpr std::string_view kItem5 = " 5) DP Torsional Spring Constant ............. ";

// Works on a copy of the bit: TOGGLE2 changes the int, and the flag word gets the answer only
// through BITSET.
void toggle_bit(std::int32_t& word, int bit, const TPCM& t) {
  int value = BITVAL(word, bit);
  TOGGLE2(value, t.IBATCH, t.EDUNIT, qio::kKeyboardUnit);
  BITSET(word, bit, value, t.EDUNIT);
}

}  // namespace

// Both labels are padded to 16 characters. The motion number is ignored, and a NUNTS other than 1
// gives the English label.
void SPRUNIT(int /*IMOTN*/, int NUNTS, std::string& SPRUNT) {
  SPRUNT = NUNTS == 1 ? " m.ton*m./radian" : " ft*kip/radian  ";
}

// One note serves all items of the page; LINE only changes the heading and decides whether the
// note applies.
void DYNFHP(int EDUNIT, int KBD_, int LINE) {
  CLEAR(EDUNIT);
  qio::write_line(EDUNIT, std::string(17, ' ') + "****  Vessel Environmental Load Notes  ****");
  qio::write_line(EDUNIT, "");
  // Numbers 6 to 10 and those above 19 fall outside both ranges and get the no-help line.
  const bool has_note = LINE == 0 || (LINE >= 1 && LINE <= 5) || (LINE >= 11 && LINE <= 19);
  if (LINE == 0) {
    qio::write_line(EDUNIT, " ++> Item Number  1 -> 5, 11 ->19");
  } else {
    qio::fwrite(EDUNIT, "(A,I2)", {" ++> Item Number  ", LINE});
  }
  if (has_note) {
    qio::write_line(EDUNIT, "");
    for (std::string_view s : {
             "     To emulate thrusters for dynamic heading and/or position control,",
             "     give the target heading and position and the desired linear",
             "     damping coefficients.  The simulation assumes that the thrusters",
             "     can deliver whatever force the requested control needs in the",
             "     specified environment.  The thrust actually needed can be",
             "     estimated afterwards from the thruster force and moment data in",
             "     the output.",
         })
      qio::write_line(EDUNIT, s);
  } else {
    vhelp::no_help_line(EDUNIT);
  }
  // The answer to the closing prompt goes into a local and is dropped, so help cannot change the
  // caller's navigation code.
  int lback = 0;
  PRSRET(EDUNIT, KBD_, lback);
}

// Every pass redraws the page from the case record, takes one answer and applies it, so an edit
// shows on the next pass. The loop ends in print mode or on a navigation code of zero or less
// other than help.
void DPFRC(std::string_view PAGE) {
  TPCM& t = tpcm();
  std::string spring;
  for (;;) {
    const int u = t.EDUNIT;
    SPRUNIT(3, t.NUNTS, spring);
    // The screen is cleared only for interactive use; print mode adds the page to what the unit
    // already holds.
    if (t.LCOPY == 0) CLEAR(u);
    qio::fwrite(u, "(T4,A,A,A,A)", {"****  Page ", PAGE, ": Dynamic Positioning Controls  ", "****"});
    qio::write_line(u, "");
    // Both switches are read before the answer is taken. The item checks below use these copies,
    // so they accept exactly the conditional items that this pass displayed.
    const int heading = BITVAL(t.DPAFLG(), 1);
    const int estimate = BITVAL(t.DPAFLG(), 2);
    qio::write_line(u, "");
    qio::fwrite(u, "(1X,A,A5)", {" 1) Simulate Dynamic Heading Control:          ", YESNO(heading)});
    if (heading == 1) {
      qio::write_line(u, "");
      qio::fwrite(u, "(1X,A,F11.2,A)", {kItem2, t.DPANG(), " deg"});
      qio::fwrite(u, "(1X,A,F11.2,A)", {kItem3, t.DPADMP(), " percent"});
      qio::fwrite(u, "(1X,A,A5)", {" 4) Use simulation DP torsion spring estimate  ", YESNO(estimate)});
      if (estimate == 0) qio::fwrite(u, "(1X,A,F11.2,A)", {kItem5, t.DPASPR(), spring});
    }
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, u);
      t.LBACK = 0;
      return;
    }
    // The answer is read straight into LBACK, so a navigation code is already in place for the
    // caller when the function returns.
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int answer = t.LBACK;
    // Help is picked out before the next test, which would leave the page on any code of zero or
    // less.
    if (answer == kNavHelp) {
      DYNFHP(u, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    if (answer <= 0) return;
    // Items 1 and 11 are taken whatever the state of the heading control; the others depend on it.
    if (answer == 1) {
      toggle_bit(t.DPAFLG(), 1, t);
    } else if (answer == 11) {
      toggle_bit(t.DPRFLG(), 1, t);
    } else if (heading != 1 || answer > 5 || (answer == 5 && estimate != 0)) {
      // Items 2 to 5 show with the heading control on, 5 without the estimate.
      note_no_item(answer);
    } else {
      if (answer == 2) {
        qio::write_line(u, "");
        qio::fwrite(u, "(1X,A,F11.2,A)", {kItem2, t.DPANG(), " deg"});
        ENTERF(t.DPANG(), u, qio::kKeyboardUnit);
      } else if (answer == 3) {
        qio::fwrite(u, "(1X,A,F11.2,A)", {kItem3, t.DPADMP(), " percent"});
        ENTERF(t.DPADMP(), u, qio::kKeyboardUnit);
      } else if (answer == 4) {
        // Switching the estimate on hides item 5 from the next pass, but DPASPR keeps its value
        // and reappears when the estimate is switched off.
        toggle_bit(t.DPAFLG(), 2, t);
      } else if (answer == 5 && estimate == 0) {
        qio::fwrite(u, "(1X,A,F11.2,A)", {kItem5, t.DPASPR(), spring});
        ENTERF(t.DPASPR(), u, qio::kKeyboardUnit);
      }
    }
  }
}
