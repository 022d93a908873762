// Editor page 11: auxiliary force/moment sets.
#include <string>
#include <string_view>

#include "pages/mooring/aux_pages.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {


struct Labels {
  std::string force, length;
  std::string_view fspec, mspec, fdamp, mdamp;
};

Labels labels(int nunts) {
  const bool metric = nunts == 1;
  return {UNITP(metric ? 1 : 0),
          UNITP(metric ? 8 : 7),
          metric ? " (m.ton)^2/(rad/s)" : " (kips)^2/(rad/s)",
          metric ? " (m.ton*m)^2/(rad/s)" : " (ft*kip)^2/(rad/s)",
          metric ? " m.ton/(m/s)" : " kips/(ft/s)",
          metric ? " m.ton-meter/(rad/s)" : " kip-ft/(rad/s)"};
}

// The moment unit label, 13 characters.
std::string_view moment_label(int nunts) { return nunts == 1 ? " m.ton-meters" : " k. ft-lbs   "; }

// Indexed by the item number within a set. Slots 0 and 1 stay empty because item 1, the on/off
// switch, is written by switch_line; the texts start at the bracket because item_line prints the
// number in front.
constexpr std::string_view kText[15] = {
    "",
    "",
    ") Coordinate system of applied force ....... ",
    ") Force applied to ......................... ",
    ") Mean X force component ................... ",
    ") Mean Y force component ................... ",
    ") Mean applied Z moment (force couple) value ",
    ") Spectral value of force at resonance ..... ",
    ") Spectral value of Z moment at yaw resonance",
    ") Force-related damping at resonance ....... ",
    ") Moment-related damping at yaw resonance    ",
    ") Peak Factor Multiplier ................... ",
    ") Applied force X-coordinate (from c.g.) ... ",
    ") Applied force Y-coordinate (from c.g.) ... ",
    ") Applied force Z-coordinate (from keel) ... ",
};

// Prints one item with its current value. k picks the label and the field, while n is just the
// number shown: k = 4 with ofs 20 prints as item 24.
void item_line(int k, int ofs, const ForceSet& s, std::string_view momunt, int u, int nunts) {
  const Labels l = labels(nunts);
  const int n = ofs + k;
  switch (k) {
    case 2:
      qio::fwrite(u, "(1X,I2,A,A)", {n, kText[k], s.CRDSYS == 1 ? "   <<vessel>>" : "   <<global>>"});
      break;
    case 3:
      // Here 1 stands for the moorings, whereas in CRDSYS 1 stands for the vessel, so the word
      // "vessel" goes with opposite values in the two items.
      qio::fwrite(u, "(1X,I2,A,A)", {n, kText[k], s.LVMR == 1 ? "   <<moorings>>" : "   <<vessel>>"});
      break;
    case 4:
      qio::fwrite(u, "(1X,I2,A,F11.2,A16)", {n, kText[k], s.XVFRC, l.force});
      break;
    case 5:
      qio::fwrite(u, "(1X,I2,A,F11.2,A16)", {n, kText[k], s.YVFRC, l.force});
      break;
    case 6:
      qio::fwrite(u, "(1X,I2,A,E11.3,A13)", {n, kText[k], s.VESMOM, momunt});
      break;
    case 7:
      qio::fwrite(u, "(1X,I2,A,E11.3,A)", {n, kText[k], s.SPECF, l.fspec});
      break;
    case 8:
      qio::fwrite(u, "(1X,I2,A,E11.3,A)", {n, kText[k], s.SPECM, l.mspec});
      break;
    case 9:
      qio::fwrite(u, "(1X,I2,A,F11.2,A)", {n, kText[k], s.FEXDP, l.fdamp});
      break;
    case 10:
      qio::fwrite(u, "(1X,I2,A,F11.2,A)", {n, kText[k], s.MEXDP, l.mdamp});
      break;
    case 11:
      if (s.PKFCM > 0.0f) {
        qio::fwrite(u, "(1X,I2,A,F11.2)", {n, kText[k], s.PKFCM});
      } else {
        // A factor of zero or below means the Rayleigh default. The 11 blanks fill the width of
        // F11.2, so the word starts in the column where other items have their unit.
        qio::fwrite(u, "(1X,I2,A,11X,A)", {n, kText[k], " Rayleigh"});
      }
      break;
    case 12:
      qio::fwrite(u, "(1X,I2,A,F11.2,A16)", {n, kText[k], s.XVLOC, l.length});
      break;
    case 13:
      qio::fwrite(u, "(1X,I2,A,F11.2,A16)", {n, kText[k], s.YVLOC, l.length});
      break;
    case 14:
      qio::fwrite(u, "(1X,I2,A,F11.2,A16)", {n, kText[k], s.ZVLOC, l.length});
      break;
    default:
      break;
  }
}

// Gives the address of the number behind items 4 to 14. It can be written through although the set
// is const, because the members of ForceSet are references into the case record. The toggles,
// items 2 and 3, give nullptr, so FRCBLOK deals with them before it dereferences the result.
float* value_of(int k, const ForceSet& s) {
  switch (k) {
    case 4: return &s.XVFRC;
    case 5: return &s.YVFRC;
    case 6: return &s.VESMOM;
    case 7: return &s.SPECF;
    case 8: return &s.SPECM;
    case 9: return &s.FEXDP;
    case 10: return &s.MEXDP;
    case 11: return &s.PKFCM;
    case 12: return &s.XVLOC;
    case 13: return &s.YVLOC;
    case 14: return &s.ZVLOC;
    default: return nullptr;
  }
}

void switch_line(int u, std::string_view text, int sw) { qio::fwrite(u, "(1X,A,A5)", {text, YESNO(sw)}); }

// The initialisers go by position, so their order has to follow the members of ForceSet; swapping
// two of the same type would still compile and make the page edit the wrong value. The moment
// damping of this set lives in RTPCM8, where the other sets have MEXDP2 and MEXDP3.
ForceSet set1(TPCM& t) {
  return {t.AUXFRC(), t.CRDSYS(), t.LVMR1(), t.XVFRC(), t.YVFRC(), t.VESMOM(), t.SPECF1(), t.SPECM1(),
          t.XVLOC(),  t.YVLOC(),  t.ZVLOC(), t.FEXDP1(), t.RTPCM8(), t.PKFCM1()};
}
ForceSet set2(TPCM& t) {
  return {t.AXFC2(),  t.CRDS2(),  t.LVMR2(),  t.XVFRC2(), t.YVFRC2(), t.VESMO2(), t.SPECF2(), t.SPECM2(),
          t.XVLOC2(), t.YVLOC2(), t.ZVLOC2(), t.FEXDP2(), t.MEXDP2(), t.PKFCM2()};
}
ForceSet set3(TPCM& t) {
  return {t.AXFC3(),  t.CRDS3(),  t.LVMR3(),  t.XVFRC3(), t.YVFRC3(), t.VESMO3(), t.SPECF3(), t.SPECM3(),
          t.XVLOC3(), t.YVLOC3(), t.ZVLOC3(), t.FEXDP3(), t.MEXDP3(), t.PKFCM3()};
}

}  // namespace

// Serves one force set in two ways: IEDIT 0 prints its items, another value acts on the answer
// LBACK. A false result means the set has no such item at present, which EXTFRC2 reports.
bool FRCBLOK(int IOFSET, int IEDIT, int LBACK, const ForceSet& set, std::string_view MOMUNT, int EDUNIT, int NUNTS,
             int CREATR, int KBD_, int IBATCH) {
  if (IEDIT == 0) {
    qio::write_line(EDUNIT, "");
    for (int k = 2; k <= 11; ++k) item_line(k, IOFSET, set, MOMUNT, EDUNIT, NUNTS);
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, "    <<Vessel>>-System Coordinates of Applied Force:");
    qio::write_line(EDUNIT, "");
    item_line(12, IOFSET, set, MOMUNT, EDUNIT, NUNTS);
    item_line(13, IOFSET, set, MOMUNT, EDUNIT, NUNTS);
    // Item 14 depends on tendon_case here and in the edit branch below; the two tests have to
    // agree, or an item not listed could be edited.
    if (tendon_case(CREATR)) item_line(14, IOFSET, set, MOMUNT, EDUNIT, NUNTS);
    return true;
  }
  // Answer 27 with IOFSET 20 becomes item 7, the spectral force. Item 1 is handled ahead of the
  // AUXFRC test because the switch has to work while the set is still off.
  const int k = LBACK - IOFSET;
  if (k == 1) {
    TOGGLE2(set.AUXFRC, IBATCH, EDUNIT, KBD_);
    return true;
  }
  if (set.AUXFRC != 1 || k < 2 || k > 14) return false;
  if (k == 2) {
    TOGGLE3(set.CRDSYS, IBATCH, EDUNIT, KBD_, "Vessel", "Global");
  } else if (k == 3) {
    TOGGLE3(set.LVMR, IBATCH, EDUNIT, KBD_, "Moorings", "Vessel");
  } else if (k <= 13 || tendon_case(CREATR)) {
    item_line(k, IOFSET, set, MOMUNT, EDUNIT, NUNTS);
    ENTERF(*value_of(k, set), EDUNIT, KBD_);
  } else {
    return false;
  }
  return true;
}

void EXTFRC2(std::string_view PAGE) {
  TPCM& t = tpcm();
  // Built once before the loop: the sets hold references, so an edit made in one pass shows in the
  // next without rebuilding them.
  const ForceSet sets[3] = {set1(t), set2(t), set3(t)};
  for (;;) {
    const int u = t.EDUNIT;
    const std::string_view momunt = moment_label(t.NUNTS);
    if (t.LCOPY == 0) CLEAR(u);
    qio::fwrite(u, "(T4,A,A,A,A)", {"****  Page ", PAGE, ": External Force/Moment ", "Specifications  ****"});
    qio::write_line(u, "");
    qio::write_line(u, "");
    switch_line(u, " 1) ++> Simulate auxiliary force/moment on vessel:  ", t.AUXFRC());
    if (t.AUXFRC() == 1) {
      FRCBLOK(0, 0, 0, sets[0], momunt, u, t.NUNTS, t.SIMTYP, qio::kKeyboardUnit, t.IBATCH);
      qio::write_line(u, "");
      switch_line(u, "21) ++> Simulate SECOND auxiliary force/moment on vessel:  ", t.AXFC2());
      if (t.AXFC2() == 1) {
        FRCBLOK(20, 0, 0, sets[1], momunt, u, t.NUNTS, t.SIMTYP, qio::kKeyboardUnit, t.IBATCH);
        qio::write_line(u, "");
        switch_line(u, "41) ++> Simulate THIRD  auxiliary force/moment on vessel:  ", t.AXFC3());
        if (t.AXFC3() == 1) FRCBLOK(40, 0, 0, sets[2], momunt, u, t.NUNTS, t.SIMTYP, qio::kKeyboardUnit, t.IBATCH);
      } else {
        t.AXFC3() = 0;
      }
    } else {
      // Turning a set off also turns off the sets after it, so that a later one is not left on
      // while hidden. The switches are cleared but the forces and positions stay.
      t.AXFC2() = 0;
      t.AXFC3() = 0;
    }
    // With LCOPY set the page is written once, without clearing the screen first, and returns with
    // LBACK 0 and no prompt.
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, u);
      t.LBACK = 0;
      return;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int answer = t.LBACK;
    if (answer == kNavHelp) {
      EXTFHP2(u, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    if (answer < 1) return;
    // The second set shows with the first on, the third with the second.
    const int set = (answer - 1) / 20;
    // A set counts as shown when its switch line is, so 21 is taken with the second set still off
    // and toggles it, while 24 is then refused by FRCBLOK.
    const bool set_shown = set == 0 || (set == 1 && t.AUXFRC() == 1) || (set == 2 && t.AUXFRC() == 1 && t.AXFC2() == 1);
    // The range and set_shown tests come first and short-circuit, which keeps sets[set] within its
    // three entries.
    if (answer > 60 || !set_shown ||
        !FRCBLOK(20 * set, 1, answer, sets[set], momunt, u, t.NUNTS, t.SIMTYP, qio::kKeyboardUnit, t.IBATCH))
      note_no_item(answer);
  }
}
