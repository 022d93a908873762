/*
 * Runs two linked editor pages on the shared case record: one toggles the wave-frequency
 * excitation between an imposed extension and regular waves, the other edits the periods,
 * amplitude and heading that go with it. The toggle is stored in ISURGE, which the second page
 * reads to choose its title, labels and the items it offers. Both pages redraw after each edit
 * until a navigation code ends them, and with LCOPY set they write themselves once and return
 * without asking anything. The help of the first page is built here as well.
 */
#include "pages/vessel/extend.h"

#include <algorithm>
#include <span>
#include <string>

#include "pages/vessel/help_text.h"
#include "pages/vessel/sea_help.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/autorp.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {


std::string label_word(int simtyp) { return simtyp == 11 ? "Salm" : "Line"; }

}  // namespace

void EXTEND(std::string_view PAGE) {
  TPCM& t = tpcm();
  const std::string word = label_word(t.SIMTYP);
  // Case type 11 gives 0, type 10 gives 11 and the rest give 1. EXTHLP takes 0 for the Salm texts,
  // 11 for a line attached to a tugboat and other values for one attached to a vessel, so an
  // HLPFLG of 11 does not mean case type 11.
  const int HLPFLG = t.SIMTYP == 11 ? 0 : (t.SIMTYP == 10 ? 11 : 1);
  for (;;) {
    const int u = t.EDUNIT;
    if (t.LCOPY == 0) CLEAR(u);
    vhelp::at_column(u, 3, "****  Page " + std::string(PAGE) + ": " + word + " Extension " +
                               "/ Regular wave characteristics  ****");
    vhelp::put(u, "");
    vhelp::put(u, "");
    // Only the values 1 and 0 have a line; with any other value item 1 is not drawn, though it can
    // still be chosen and toggled.
    if (t.ISURGE() == 1) {
      vhelp::put(u, " 1) " + word + " extension characteristics follow");
    } else if (t.ISURGE() == 0) {
      vhelp::put(u, " 1) Regular wave characteristics follow");
    }
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, u);
      return;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    // Help has to be tested first, because the tests after it read LBACK as an item: above 1 is
    // unknown, 1 toggles, and 0 or less leaves the page.
    if (t.LBACK == kNavHelp) {
      EXTHLP(u, qio::kKeyboardUnit, t.IPAG, HLPFLG);
      continue;
    }
    if (t.LBACK > 1) {
      note_no_item(t.LBACK);
      continue;
    }
    if (t.LBACK != 1) return;
    // MORREG reads the same ISURGE, so this choice also decides its title, the label of its item 4
    // and whether its items 3 and 6 can be used.
    TOGGLE3(t.ISURGE(), t.IBATCH, u, qio::kKeyboardUnit, "Extension", "Wave");
  }
}

namespace {

void salm_extension(int u) {
  vhelp::text(u, {"     - In the \"SALM extension\" option, a fixed-amplitude lateral motion is",
                  "     imposed at the endpoint of the SALM, at the periods given on the",
                  "     regular-wave page, simultaneously in two orthogonal horizontal",
                  "     directions:",
                  "       (a) along the equilibrium axis of the yoke, in plan view, and",
                  "       (b) at right angles to it.",
                  "     This isolates the hydrodynamic added mass and damping and the inertia",
                  "     of the SALM accelerations from direct wave action and from the",
                  "     wave-induced motions of the vessel.",
                  "",
                  "     Irregular waves, if specified, serve only to establish the vessel's",
                  "     equilibrium position and its low-frequency response.  No",
                  "     wave-frequency wave forces on the SALM or on the vessel are",
                  "     computed, and no spectral analysis can be done with this option,",
                  "     since \"this would require RAOs based on wave excitation.\"",
                  "",
                  "     Use the regular-wave option for the wave-frequency response of the",
                  "     SALM to waves."});
}

void salm_waves(int u) {
  vhelp::text(u, {"     - In the case this Page is toggled to \"regular waves\", all",
                  "     wave-frequency effects are taken into account, including the wave",
                  "     forces on the SALM and on the vessel.  The vessel forces produce",
                  "     motions of the SALM endpoint whose amplitudes and phases depend on",
                  "     the characteristics of the vessel and on its orientation.  That",
                  "     orientation is taken from the mean position predicted by the",
                  "     low-frequency analysis.  See also the documentation of the",
                  "     mean position predictions in the",
                  "     Low-Frequency Module of GRETvan."});
}

void line_extension(int u, const std::string& attach) {
  vhelp::text(u, {"     - In the \"Line extension\" option, a fixed-amplitude motion,"});
  vhelp::put(u, "     tangential to the line and independent of frequency,");
  vhelp::put(u, "     at the " + attach + " attachment is imposed, at periods ");
  vhelp::text(u, {"     given on the regular-wave page.  This contrasts with the regular-wave",
                  "     option, in which the fairlead motions depend on frequency.",
                  "",
                  "     Irregular waves, if specified, serve only to establish the",
                  "     equilibrium positions and the low-frequency response.  No",
                  "     wave-frequency wave forces are computed, and no spectral analysis",
                  "     can be done with this option, since that would require RAOs based",
                  "     on wave excitation.",
                  "     The extension amplitude is entered on the regular-wave page.",
                  "     Use the regular-wave option for spectral line-load statistics."});
}

void line_waves(int u) {
  vhelp::text(u, {"     - In the case this Page is toggled to \"regular waves\", wave forces",
                  "     on the system produce fairlead motions that depend on frequency.",
                  "     Their amplitude and phase depend on the characteristics of the",
                  "     vessel and on its orientation, which is taken from the mean",
                  "     position predictions of the low-frequency module.  See the",
                  "     documentation of the low-frequency module",
                  "     of Olvaria."});
}

}  // namespace

void EXTHLP(int IOSCRN, int KBD_, std::int32_t& LINE, int HLPFLG) {
  const int u = IOSCRN;
  const std::string word = HLPFLG == 0 ? "Salm" : "Line";
  // The blank after vessel makes both words 7 characters long, so the line that holds them has the
  // same length either way.
  const std::string attach = HLPFLG == 11 ? "tugboat" : "vessel ";
  CLEAR(u);
  vhelp::at_column(u, 19, "****  " + word + " Extension Help  ****");
  // The page has a single item, so 0 and 1 lead to the same three screens; other numbers get the
  // no-help line and one pause.
  if (LINE != 0 && LINE != 1) {
    vhelp::no_help_line(u);
    PRSRET(u, KBD_, LINE);
    return;
  }
  vhelp::put(u, "");
  vhelp::put(u, " ++> Item Number  1");
  vhelp::put(u, "");
  vhelp::put(u, "     This Page permits toggling between \"" + word + " extension\" ");
  vhelp::put(u, "     and \"regular waves\" as the driving mechanism for ");
  vhelp::put(u, "     wave-frequency system excitations.");
  PRSRET(u, KBD_, LINE);
  // Screen 0 explains the extension and screen 1 the regular waves. The loop does not test LINE,
  // so both are shown whatever PRSRET does with it.
  for (int screen = 0; screen < 2; ++screen) {
    CLEAR(u);
    vhelp::at_column(u, 14, "****  " + word + " Extension Help (continued)  ****");
    vhelp::put(u, "");
    if (HLPFLG == 0) {
      screen == 0 ? salm_extension(u) : salm_waves(u);
    } else {
      screen == 0 ? line_extension(u, attach) : line_waves(u);
    }
    PRSRET(u, KBD_, LINE);
  }
}

namespace {

// Serves as a page line and as the prompt before the count is entered. The limit of 100 is
// repeated where periods are listed, counted and edited, and all of these have to agree with the
// size of T.
void item1_line(int u, const TPCM& t) {
  vhelp::put(u, " 1) Number of different periods (Max " + qio::fmt_i(100, 3) + "): " + qio::fmt_i(t.NWP, 3));
}

// SLPHT holds the extension amplitude, the wave height or the wave slope; only the label and unit
// change. A stored 5.00 is still 5.00 after item 3 goes from height to slope.
void item4_line(int u, const TPCM& t, const std::string& word) {
  if (t.ISURGE() != 0) {
    vhelp::put(u, " 4) " + word + " extension amplitude:" + qio::fmt_f(t.SLPHT, 11, 2) + UNITP(7 + t.NUNTS));
  } else {
    const bool slope = t.LSLPHT == 1;
    vhelp::put(u, " 4) Wave" + std::string(slope ? " slope " : " height") + " ............................." +
                      qio::fmt_f(t.SLPHT, 11, 2) + (slope ? UNITP(2) : UNITP(7 + t.NUNTS)));
  }
  vhelp::put(u, "");
}

void item6_line(int u, const TPCM& t) {
  vhelp::put(u, " 6) Wave heading ............................" + qio::fmt_f(t.WAVHDG[0], 11, 2) + " degrees");
}

// One test governs both drawing item 6 and accepting it, so the number is refused exactly when its
// line is absent.
bool heading_shown(const TPCM& t) { return t.ISURGE() == 0 && t.LRANDM == 0 && t.LSWELL == 0; }

}  // namespace

void MORREG(std::string_view PAGE) {
  TPCM& t = tpcm();
  const std::string word = label_word(t.SIMTYP);
  for (;;) {
    const int u = t.EDUNIT;
    if (t.LCOPY == 0) CLEAR(u);
    if (t.ISURGE() != 0) {
      vhelp::at_column(u, 13, "****  Page " + std::string(PAGE) + ": " + word + " Extension " + "Characteristics  ****");
    } else {
      vhelp::at_column(u, 14, "****  Page " + std::string(PAGE) + ": Regular Wave Characteristics  ****");
    }
    vhelp::put(u, "");
    vhelp::put(u, "");
    item1_line(u, t);
    if (t.NWP != 0) {
      vhelp::put(u, " 2) Periods (seconds) --");
      // A count outside 0 to 100 lists the table's 100 entries instead, which keeps the loop
      // within T.
      const int n = (t.NWP >= 0 && t.NWP <= 100) ? t.NWP : 100;
      std::string row;
      for (int i = 0; i < n; ++i) {
        row += qio::fmt_f(t.T[i], 13, 2);
        // A row is written after every sixth period and after the last one: 8 periods are flushed
        // at i = 5 and i = 7, giving rows of 6 and 2.
        if (i % 6 == 5 || i == n - 1) {
          vhelp::put(u, " " + row);
          row.clear();
        }
      }
    }
    vhelp::put(u, " ");
    if (t.ISURGE() == 0) {
      vhelp::put(u, " 3) Use constant wave height or wave slope: " + std::string(t.LSLPHT == 1 ? " slope " : " height"));
    } else {
      // Drawing the page in extension mode, printed copies included, clears the slope choice in
      // the record, so a later return to regular waves starts with a height.
      t.LSLPHT = 0;
    }
    item4_line(u, t, word);
    if (heading_shown(t)) item6_line(u, t);
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, u);
      return;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      REGHLP(u, qio::kKeyboardUnit, t.IPAG, 2);
      continue;
    }
    if (t.LBACK <= 0) return;
    switch (t.LBACK) {
      case 1:
        item1_line(u, t);
        ENTER_COUNT(t.NWP, 0, 100, "the number of periods", u, qio::kKeyboardUnit);
        break;
      case 2: {
        // A count stored beyond the table (a file this page did not write) is
        // edited over the table's 100 entries.
        const int n = std::clamp<int>(t.NWP, 0, 100);
        // AUTORP gets a local copy, stored back afterwards so that a change to it is kept. NWP is
        // not passed and n is constant, so the number of periods changes only through item 1.
        int lcopy = t.LCOPY;
        AUTORP("  -- Table of periods (seconds) --", std::span<float>(t.T, 100), n, 100, u, qio::kKeyboardUnit,
               lcopy, t.LBACK, t.IPAG);
        t.LCOPY = lcopy;
        break;
      }
      case 3:
        // In extension mode item 3 is not drawn and its flag is held at 0, so the number is
        // refused.
        if (t.ISURGE() != 0) {
          note_no_item(t.LBACK);
          break;
        }
        TOGGLE3(t.LSLPHT, t.IBATCH, u, qio::kKeyboardUnit, "Slope", "Height");
        break;
      case 4:
        item4_line(u, t, word);
        ENTERF(t.SLPHT, u, qio::kKeyboardUnit);
        break;
      case 6:
        if (heading_shown(t)) {
          item6_line(u, t);
          ENTERF(t.WAVHDG[0], u, qio::kKeyboardUnit);
        } else {
          note_no_item(t.LBACK);
        }
        break;
      // There is no item 5, so it is reported here together with numbers above 6.
      default:
        note_no_item(t.LBACK);
        break;
    }
    // A jump typed at the table of periods leaves the page too.
    if (t.LBACK == kNavJump) return;
  }
}
