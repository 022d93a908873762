/*
 * Draws six computed-or-specified switches with their values and two mooring switches, reads a
 * selection and edits the body block, repeating until the user leaves or one printed copy is
 * written. A table of member pointers drives drawing, selection and editing alike, so item numbers
 * follow from table positions. Two predicates decide, for drawing and for selection, whether the
 * mooring switches exist in the current case. Help is called from the same loop, which hands it
 * the item number and the note group.
 */
#include "pages/vessel/damping_page.h"

#include "pages/vessel/help_text.h"
#include "pages/vessel/page_lines.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

struct Pair {
  const char* switch_label;
  const char* value_label;
  std::int32_t BodyBlock::*flag;
  float BodyBlock::*value;
};
// Row p owns item 2p+1, the switch, and item 2p+2, the value, so the order here fixes the numbers
// on the page. Rows 0 to 2 are dampings and rows 3 to 5 periods; the blank line after row 2 and
// the choice of help group rely on that split.
const Pair kPairs[6] = {
    {"Heave damping is", "Heave damping (percent of critical)", &BodyBlock::LHVDMP, &BodyBlock::HVDAMP},
    {"Pitch damping is", "Pitch damping (percent of critical)", &BodyBlock::LPTDMP, &BodyBlock::PTDAMP},
    {"Roll damping is", "Roll damping (percent of critical)", &BodyBlock::LRLDMP, &BodyBlock::RLDAMP},
    {"Heave period is", "Heave period (sec)", &BodyBlock::LHVPRD, &BodyBlock::HEVPRD},
    {"Pitch period is", "Pitch period (sec)", &BodyBlock::LPTPRD, &BodyBlock::PITPRD},
    {"Roll period is", "Roll period (sec)", &BodyBlock::LRLPRD, &BodyBlock::ROLPRD},
};

// Case type 16 loses only the feedback switch, so with VESTYP 4 it shows item 14 without item 13.
bool feedback_shown(const BodyBlock& V, int CREATR) { return CREATR >= 10 && V.VESTYP == 4 && CREATR != 16; }
bool static_shown(const BodyBlock& V, int CREATR) { return CREATR >= 10 && V.VESTYP == 4; }

}  // namespace

void VESEL3(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S) {
  for (;;) {
    const int u = S.EDUNIT;
    PAGHDR(PAGE, TUGBAR, " Period and Damping Specifications", 74, u, S.LCOPY);
    const int HLPFLG = (S.SIMTYP == 13 || V.VESTYP == 4) ? 2 : 1;
    int LINUM = 1;
    S.LBACK = 0;
    for (int p = 0; p < 6; ++p) {
      const Pair& pr = kPairs[p];
      OUTCC0(LINUM, pr.switch_label, computed_or_specified(V.*pr.flag), kSwitch, u, LINLEN);
      if (V.*pr.flag != 0) {
        OUTCF0(LINUM, pr.value_label, V.*pr.value, kValue, u, LINLEN);
        if (p != 5) vhelp::put(u, "");
      } else {
        // A hidden value still uses up its number. With heave damping computed, item 2 is absent
        // and the pitch damping switch is still item 3.
        LINUM += 1;
        if (p == 2) vhelp::put(u, "");
      }
    }
    if (feedback_shown(V, S.SIMTYP)) {
      vhelp::put(u, "");
      OUTCC0(LINUM, "Feedback mooring forces to wave-frequency motions? ", YESNO(V.MORFBK), kYesNo, u, LINLEN);
    } else {
      LINUM += 1;
    }
    if (static_shown(V, S.SIMTYP)) {
      vhelp::put(u, "");
      OUTCC0(LINUM, "Output static wave force vs mooring force analysis? ", YESNO(V.CATFBK), kYesNo, u, LINLEN);
    } else {
      LINUM += 1;
    }
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, u, qio::kKeyboardUnit, S.IPAG);
    int chosen;
    if (S.LBACK == kNavHelp) {
      if (S.IPAG == 0) {
        V3HLP(u, qio::kKeyboardUnit, S.IPAG, 0, HLPFLG);
        continue;
      }
      // Help on a number outside the page redraws it without a message. The upper bound is the
      // count that drawing left in LINUM.
      if (S.IPAG < 0 || S.IPAG >= LINUM) continue;
      chosen = S.IPAG;
    } else {
      chosen = S.LBACK;
    }
    LINUM = chosen;
    // A number the page does not show is no item.
    const auto no_item = [&] {
      if (S.LBACK != kNavHelp) note_no_item(chosen);
    };
    // An LBACK of zero or less leaves the page, with the code still in LBACK for the caller; a
    // number above 14 is reported and the page redrawn.
    if (chosen < 1 || chosen > 14) {
      if (S.LBACK <= 0) return;
      no_item();
      continue;
    }
    const bool value_item = chosen <= 12 && chosen % 2 == 0;
    // Item 7 gives (7 - 1) / 2 = 3, the heave period row, and item 8 gives 3 as well. Items 13 and
    // 14 would give 6, past the table, so they are bound to row 0, which is not read for them.
    const Pair& pr = kPairs[(chosen - 1) / 2 < 6 ? (chosen - 1) / 2 : 0];
    // A number whose line was not drawn is refused, so a value can be edited only while its switch
    // is nonzero.
    if ((value_item && V.*pr.flag == 0) || (chosen == 13 && !feedback_shown(V, S.SIMTYP)) ||
        (chosen == 14 && !static_shown(V, S.SIMTYP))) {
      no_item();
      continue;
    }
    if (S.LBACK == kNavHelp) {
      const int group = chosen <= 6 ? 1 : (chosen <= 12 ? 2 : (chosen == 13 ? 3 : 4));
      V3HLP(u, qio::kKeyboardUnit, LINUM, group, HLPFLG);
      continue;
    }
    if (chosen == 13) {
      TOGGLE2(V.MORFBK, S.IBATCH, u, qio::kKeyboardUnit);
    } else if (chosen == 14) {
      TOGGLE2(V.CATFBK, S.IBATCH, u, qio::kKeyboardUnit);
    } else if (!value_item) {
      TOGGLE3(V.*pr.flag, S.IBATCH, u, qio::kKeyboardUnit, "Specified", "Computed");
      // A switch set to a specified value asks for that value at once. Setting it back to computed
      // leaves the stored number alone, and it shows again when the switch is next turned on.
      if (V.*pr.flag != 0) {
        int n = chosen;
        OUTCF0(n, pr.value_label, V.*pr.value, kValue, u, LINLEN);
        ENTERF(V.*pr.value, u, qio::kKeyboardUnit);
      }
    } else {
      int n = chosen;
      OUTCF0(n, pr.value_label, V.*pr.value, kValue, u, LINLEN);
      ENTERF(V.*pr.value, u, qio::kKeyboardUnit);
    }
  }
}

void ITEMNO(int IOSCRN, int LINE) {
  vhelp::put(IOSCRN, "");
  vhelp::put(IOSCRN, " ++> Item Number " + vhelp::short_number(LINE));
}

namespace {

void note(int u, int IDENT) {
  using vhelp::text;
  vhelp::put(u, "");
  switch (IDENT) {
    case 1:
      text(u, {"     Pitch, roll and heave damping are computed internally unless specified",
               "     by the user in percent of critical.  Specified values become simple",
               "     linear damping coefficients that do not depend on the wave conditions,",
               "     whereas the internal estimates give an \"equivalent linear damping\"",
               "     coefficient that depends on the wave conditions: larger waves give",
               "     larger coefficients."});
      break;
    case 2:
      text(u, {"     Pitch, roll and heave periods are normally computed internally; they",
               "     can be specified by the user in special circumstances."});
      break;
    case 3:
      text(u, {"     Mooring loads are normally insignificant beside the wave loads for the",
               "     wave-frequency motions and can be ignored.  The motions of very small",
               "     vessels (such as the CALM buoy of a CALM-tanker system) may however be",
               "     sensitive to the relatively large mooring loads: for small vessels and",
               "     stiff moorings the surge, sway and yaw natural periods in the moor may",
               "     move into the period band of the first-order wave forces.  This switch",
               "     evaluates the wave-frequency motions with or without the mooring-system",
               "     feedback."});
      break;
    // Group 4 ends here, as does any IDENT not listed above.
    default:
      text(u, {"     An unsupported and undocumented debugging option that should normally",
               "     be switched off: it can cause considerable execution delays, runtime",
               "     warnings and execution failures.  It produces an \"OFFSETS\" output file",
               "     that gives, by purely static force and moment balance, the six-degree-",
               "     of-freedom equilibrium position and orientation of the vessel and",
               "     mooring system under the first-order wave forces and moments, one row",
               "     for each 10-degree phase step of the wave field."});
      break;
  }
}

}  // namespace

void V3HLP(int IOSCRN, int KBD_, int& LINE, int IDENT, int HLPFLG) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::star_title(u, "Vessel Definition Notes", 21);
  vhelp::put(u, "");
  if (LINE != 0) {
    ITEMNO(u, LINE);
    note(u, IDENT);
    PRSRET(u, KBD_, LINE);
    return;
  }
  note(u, 1);
  note(u, 2);
  if (HLPFLG == 2) {
    pause_and_clear(u, KBD_, LINE);
    note(u, 3);
    pause_and_clear(u, KBD_, LINE);
    note(u, 4);
  }
  PRSRET(u, KBD_, LINE);
}
