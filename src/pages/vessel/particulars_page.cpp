/*
 * Shows the hydrostatic values of one body as a numbered page and lets the user change them until
 * a navigation answer ends the loop. A table ties ten of the items to their body fields, units and
 * help topics, so drawing, editing and help share one numbering. Item 11 opens the vessel-type
 * menu and item 12 the tanker page, and both can be hidden. Answers travel through the session
 * words LBACK, which holds an item number or navigation code, and IPAG, which holds the item that
 * help was asked for.
 */
#include "pages/vessel/particulars_page.h"

#include <string>

#include "pages/vessel/damping_page.h"
#include "pages/vessel/help_text.h"
#include "pages/vessel/page_lines.h"
#include "pages/vessel/tanker_page.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

constexpr const char* kRealWide = "(A57,F11.2,1X,A6)";
constexpr const char* kText = "(A57,A)";

struct RealItem {
  const char* label;
  float BodyBlock::*member;
  // The English code; S.NUNTS is added when the line is written, so 19 gives ft^2 and 19 + 1 gives
  // m^2.
  int unit;  // base unit code
  // Topic number for help_paragraph, which differs from the item number from item 6 on: item 6 has
  // topic 15 and items 7 to 10 have topics 6 to 9.
  int topic;
};
// The order is the item order on the page: VESEL1 finds an item at LINUM - 1. The size 10 also
// stands in its tests for items 11 and 12, so a new row means changing those too.
const RealItem kParticularItems[10] = {
    {"Vessel displacement", &BodyBlock::DISPL, 0, 1},
    {"Transverse metacentric height (KMT)", &BodyBlock::VKMT, 7, 2},
    {"Longitudinal metacentric height (KML)", &BodyBlock::VKML, 7, 3},
    {"Vertical center of buoyancy (VKB)", &BodyBlock::VKB, 7, 4},
    {"Vertical center of gravity (VKG)", &BodyBlock::VKG, 7, 5},
    {"LCG-to-Midships distance", &BodyBlock::CG_to_Midship, 7, 15},
    {"Vessel water plane area", &BodyBlock::AWP, 19, 6},
    {"Length of vessel at waterline", &BodyBlock::LWL, 7, 7},
    {"Beam of vessel at waterline", &BodyBlock::BWL, 7, 8},
    {"Mean vessel draft", &BodyBlock::DRAFT, 7, 9},
};

// Codes outside 1 to 6 give " Undefined!" instead of reading past the table. The result is padded
// to 26 characters.
std::string type_name(int VESTYP) {
  static const char* const kNames[6] = {" Ship/barge/tanker",  " Floating Jack-up ",   " Semisubmersible",
                                        " Disc-shaped vessel", " Tension Leg Platform", " Caisson Spar"};
  std::string s = (VESTYP >= 1 && VESTYP <= 6) ? kNames[VESTYP - 1] : " Undefined!";
  s.resize(26, ' ');
  return s;
}

// Case types that show item 11. Type 12 shows it, while 14 and 17 do not although they lie above
// 10. VESEL1 uses this test both to draw the item and to accept its number, so the two cannot
// disagree.
bool type_item_shown(int CREATR) { return CREATR == 3 || (CREATR >= 10 && CREATR != 14 && CREATR != 17); }

const char* const kTypeEntries[6] = {" 1) Displacement hull (ship/barge/tanker)",
                                     " 2) Floating Jack-up",
                                     " 3) Semisubmersible",
                                     " 4) Disc-shaped vessel (CALM buoy, arctic drillship)",
                                     " 5) Tension Leg Platform",
                                     " 6) Caisson Spar"};

// Asks for the vessel type until the user picks one or leaves. VESTYP and SEMI_LIKE are stored
// together because the second is derived from the first.
void type_menu(BodyBlock& V, TPCM& S) {
  for (;;) {
    const int u = S.EDUNIT;
    CLEAR(u);
    vhelp::put(u, "");
    vhelp::put(u, "");
    vhelp::put(u, " +++   Vessel type for wave-frequency dynamics simulation  +++");
    vhelp::put(u, "");
    if (S.SIMTYP == 3) {
      // The short list keeps the numbers of the full one, so 5 means a Tension Leg Platform in
      // both and the answer needs no translation.
      for (int k : {3, 5, 6}) vhelp::put(u, kTypeEntries[k - 1]);
      V.SEMI_LIKE = 1;
    } else {
      for (const char* e : kTypeEntries) vhelp::put(u, e);
    }
    vhelp::put(u, "");
    vhelp::put(u, "");
    int ITMP = 0;
    ENTSEL(ITMP, u, qio::kKeyboardUnit, S.IPAG);
    const MenuStep step = menu_step(ITMP, 6, S.LBACK, [&] { MRHP3B(u, qio::kKeyboardUnit, S.IPAG, S.SIMTYP); });
    if (step == MenuStep::again) continue;
    // A jump leaves the page for the page it names (VESEL1 follows it).
    if (step == MenuStep::leave || ITMP <= 0) return;
    V.VESTYP = ITMP;
    // Types 3, 5 and 6 count as semisubmersible-like; choosing 1, 2 or 4 clears the flag again.
    V.SEMI_LIKE = (ITMP == 3 || ITMP == 5 || ITMP == 6) ? 1 : 0;
    return;
  }
}

}  // namespace

// Each pass redraws the page from V and S, so an edit shows at once. LINUM counts items while
// drawing and then holds the chosen item.
void VESEL1(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S) {
  int HLPFLG = 0;
  for (;;) {
    const int u = S.EDUNIT;
    PAGHDR(PAGE, TUGBAR, " Hydrostatic Characteristics", 74, u, S.LCOPY);
    int LINUM = 1;
    S.LBACK = 0;
    for (const RealItem& it : kParticularItems)
      OUTCFU(LINUM, it.label, V.*it.member, kRealWide, it.unit + S.NUNTS, u, LINLEN);
    if (type_item_shown(S.SIMTYP)) {
      vhelp::put(u, "");
      OUTCC0(LINUM, "Vessel type for simulation", type_name(V.VESTYP), kText, u, LINLEN);
    } else {
      // A hidden item still uses up its number, so the tanker entry stays item 12 when item 11 is
      // not drawn.
      LINUM += 1;
    }
    if (V.VESTYP == 1) {
      vhelp::put(u, "");
      OUTTXT(LINUM, "Help for Tanker-Type Physical Characteristics", u);
    } else {
      LINUM += 1;
    }
    // A nonzero LCOPY means the page is written once with no item prompt; LBACK is 0 on return.
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, u, qio::kKeyboardUnit, S.IPAG);
    if (S.LBACK == kNavHelp) {
      // IPAG 0 asks for help on the whole page, and HLPFLG 2 adds the vessel-type screen to it.
      if (S.IPAG == 0) {
        HLPFLG = (S.SIMTYP >= 10 && S.SIMTYP != 17) ? 2 : 1;
        V1HLP(u, qio::kKeyboardUnit, S.IPAG, 0, HLPFLG);
        continue;
      }
      // After drawing, LINUM is 13 whether or not items were hidden, so help numbers 1 to 12 pass
      // and others redraw the page without a message.
      if (S.IPAG < 0 || S.IPAG >= LINUM) continue;
      LINUM = S.IPAG;
    } else {
      LINUM = S.LBACK;
      // Help was handled above, so an answer of 0 or less leaves the page with its code still in
      // LBACK for the caller.
      if (LINUM <= 0) return;
    }
    // The chosen item; a number the page does not show is no item.
    if (LINUM > 12 || (LINUM == 11 && !type_item_shown(S.SIMTYP)) || (LINUM == 12 && V.VESTYP != 1)) {
      // Help for a hidden item redraws silently; choosing one is reported.
      if (S.LBACK != kNavHelp) note_no_item(LINUM);
      continue;
    }
    if (S.LBACK == kNavHelp) {
      // Items 11 and 12 lie outside the table and use topics 10 and 11.
      const int topic = LINUM <= 10 ? kParticularItems[LINUM - 1].topic : (LINUM == 11 ? 10 : 11);
      V1HLP(u, qio::kKeyboardUnit, LINUM, topic, HLPFLG);
      continue;
    }
    if (LINUM <= 10) {
      const RealItem& it = kParticularItems[LINUM - 1];
      // OUTCFU adds 1 to its number, so a copy is passed and LINUM keeps naming the chosen item.
      int n = LINUM;
      OUTCFU(n, it.label, V.*it.member, kRealWide, it.unit + S.NUNTS, u, LINLEN);
      ENTERF(V.*it.member, u, qio::kKeyboardUnit);
    } else if (LINUM == 11) {
      type_menu(V, S);
      // A jump made inside the menu has to leave this page as well; otherwise the loop redraws it
      // with the new type.
      if (S.LBACK == kNavJump) return;
    } else {
      TANKER(PAGE, TUGBAR, V, S);
    }
  }
}

namespace {

// Writes one topic without clearing or pausing, so V1HLP can put several on a screen. Topics 2 and
// 3 share a text, as do 7 and 8; an unknown topic gets the apology.
void help_paragraph(int u, int IDENT) {
  using vhelp::text;
  switch (IDENT) {
    case 1:
      text(u, {"     The vessel displacement comprises the total simulated vessel weight."});
      break;
    case 2:
    case 3:
      text(u, {"     The metacentric heights (KM, GM), the vertical centers of gravity and",
               "     buoyancy (VKG, VKB) and the waterplane moment of inertia IWP are related",
               "     by  GM = KM - VKG  and  GM = IWP/(displacement volume) - (VKG - VKB).",
               "     For a rectangular waterplane of width B and length L, IWP is L*B^3/12",
               "     (transverse) and B*L^3/12 (longitudinal); for a circular waterplane of",
               "     radius R, IWP = pi*R^4/4."});
      break;
    case 4:
      text(u, {"     VKB should come from the vessel's hydrostatics; for displacement-hulled",
               "     offshore vessels it is generally 1.0 to 1.2 times draft/2."});
      break;
    case 5:
      text(u, {"     VKG should include free-surface corrections."});
      break;
    case 15:
      text(u, {"     The longitudinal CG-to-midships distance (midships is usually the Lpp/2",
               "     point) is used with OCIMF-type moment coefficients.  It is positive for",
               "     the center of gravity aft of midships."});
      break;
    case 6:
      text(u, {"     The waterplane area may come from (a) calculation or estimation, (b) beam",
               "     times length times a published waterplane coefficient at the draft, or",
               "     (c) a hydrostatic immersion curve value at the draft (for example tons",
               "     per foot) divided by the water density used for the curve."});
      break;
    case 7:
    case 8:
      text(u, {"     Vessel length and beam are total waterline lengths projected on the",
               "     appropriate vertical plane; for semisubmersibles, the sum of the columns'",
               "     waterlines, ignoring blanketing."});
      break;
    case 9:
      text(u, {"     The draft is the mean draft in the simulated condition, that is the draft",
               "     realised at the same displacement with zero trim and heel."});
      break;
    case 10:
      text(u, {"     The vessel type selects the wave-frequency simulation of the vessel.",
               "     The options are seen on this item's sub-page."});
      break;
    case 11:
      text(u, {"     A built-in database of nominal crude-oil tanker characteristics gives",
               "     starting estimates for displacement hulls.  Values for one tanker size",
               "     can differ from the mean by as much as 20%.  The estimates suit block",
               "     coefficients above about .75."});
      break;
    default:
      text(u, {" ++> Sorry, no help for this item ...", ""});
      break;
  }
}

}  // namespace

void V1HLP(int IOSCRN, int KBD_, int& LINE, int IDENT, int HLPFLG) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::star_title(u, "Vessel Definition Notes", 20);
  vhelp::put(u, "");
  // A nonzero LINE gives one paragraph under that item number. IDENT picks the text, LINE just the
  // heading.
  if (LINE != 0) {
    ITEMNO(u, LINE);
    help_paragraph(u, IDENT);
    PRSRET(u, KBD_, LINE);
    return;
  }
  // The full help calls a shared text once, so topics 3 and 8 do not appear here. Each pause
  // clears the screen before the next group.
  help_paragraph(u, 1);
  vhelp::put(u, "");
  help_paragraph(u, 2);
  pause_and_clear(u, qio::kKeyboardUnit, LINE);
  help_paragraph(u, 4);
  help_paragraph(u, 5);
  vhelp::put(u, "");
  help_paragraph(u, 15);
  pause_and_clear(u, qio::kKeyboardUnit, LINE);
  help_paragraph(u, 6);
  vhelp::put(u, "");
  help_paragraph(u, 7);
  pause_and_clear(u, qio::kKeyboardUnit, LINE);
  help_paragraph(u, 9);
  // Without the type screen, the tanker paragraph follows the draft paragraph on the same screen.
  if (HLPFLG == 2) {
    pause_and_clear(u, qio::kKeyboardUnit, LINE);
    help_paragraph(u, 10);
  }
  vhelp::put(u, "");
  help_paragraph(u, 11);
  PRSRET(u, KBD_, LINE);
}

void MRHP3B(int IOSCRN, int KBD_, int& LINE, int /*CREATR*/) {
  static const char* const kPrograms[4] = {"Wyndrel", "Ruvenal", "Istrova", "Zorvath"};
  const int u = IOSCRN;
  auto entry = [&](int k) {
    vhelp::put(u, "     This item causes the simulation to search for the " + std::string(kPrograms[k - 1]));
    vhelp::put(u, "     program to evaluate wave-frequency vessel motion response.");
  };
  CLEAR(u);
  vhelp::at_column(u, 18, "****  Vessel Definition Notes  ****");
  if (LINE == 0) {
    for (int k = 1; k <= 4; ++k) {
      vhelp::put(u, "");
      vhelp::put(u, " ++> Item Number  " + qio::fmt_i(k, 1));
      entry(k);
    }
  } else {
    vhelp::put(u, "");
    vhelp::put(u, " ++> Item Number  " + qio::fmt_i(LINE, 2));
    // Keeps k - 1 inside the four-name table; menu entries 5 and 6 get the apology.
    if (LINE >= 1 && LINE <= 4) {
      entry(LINE);
    } else {
      vhelp::put(u, " ++> Sorry, no help for this line...");
      vhelp::put(u, "");
    }
  }
  PRSRET(u, KBD_, LINE);
}
