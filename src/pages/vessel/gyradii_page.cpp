/*
 * Shows a numbered page of fourteen vessel items, reads the user's answer and edits the body block
 * in place until a navigation code ends the page. One table drives the drawing, the help and the
 * editing, and the same visibility test is asked when an item is drawn and when its number is
 * typed. The entry routine leaves its outcome in LBACK, with IPAG holding the item a help request
 * is about. Help text is picked by a topic number of its own, apart from the item number.
 */
#include "pages/vessel/gyradii_page.h"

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

// Speed factor: knots to feet or meters per second.
float knot(int NUNTS) { return NUNTS == 1 ? 0.514f : 1.687f; }

// Either real or flag points at the edited member, and a non-null flag selects the yes/no path.
// Speed has neither, since it is stored in length units per second but shown in knots, so code
// that uses real must deal with item 9 first.
struct GyradiusItem {
  const char* label;
  float BodyBlock::*real;       // real items
  std::int32_t BodyBlock::*flag;  // yes/no items
  int unit;                     // base unit code, or 21 (blank), -1 for yes/no
  int topic;
};
// The position in the table fixes the screen number: item n is entry n - 1. Topics run
// differently: item 10 asks for topic 14 and item 11 for topic 10.
const GyradiusItem kGyradiusItems[14] = {
    {"Pitch Gyradius", &BodyBlock::PGYR, nullptr, 7, 1},
    {"Roll Gyradius", &BodyBlock::RGYR, nullptr, 7, 2},
    {"Yaw Gyradius", &BodyBlock::YGYR, nullptr, 7, 3},
    {"Bilge radius at maximum beam station", &BodyBlock::BILGR, nullptr, 7, 4},
    {"Is there a bilge keel", nullptr, &BodyBlock::LKEEL, -1, 5},
    {"Bilge keel length", &BodyBlock::TKEEL, nullptr, 7, 6},
    {"Bilge keel width", &BodyBlock::RKEEL, nullptr, 7, 7},
    {"Inboard keel-to-vessel centerline distance", &BodyBlock::DKEEL, nullptr, 7, 8},
    {"Vessel speed (knots)", nullptr, nullptr, 21, 9},
    {"Global direction of vessel motion (degrees)", &BodyBlock::VGLDIR, nullptr, 21, 14},
    {"Trim angle (deg; bow down positive)", &BodyBlock::TRIMDG, nullptr, 21, 10},
    {"Heel angle (deg; starboard down positive)", &BodyBlock::HEELDG, nullptr, 21, 11},
    {"Utilize user-supplied vessel RAO data", nullptr, &BodyBlock::AUXVSH, -1, 12},
    {"User RAOs in Deck-Vertical Coordinate System?", nullptr, &BodyBlock::DECKUP, -1, 13},
};

// Decides from the current values, so an edit can reveal or hide items on the next pass: a nonzero
// speed brings up item 10, a bilge keel items 6 to 8. Item 14 needs user RAOs together with a trim
// or heel that is not zero. The CREATR argument receives SIMTYP from the page.
bool gyradius_shown(int n, const BodyBlock& V, int CREATR) {
  switch (n) {
    case 6:
    case 7:
    case 8:
      return V.LKEEL != 0;
    case 10:
      return V.VFWD != 0.0f;
    case 11:
    case 12:
      return CREATR != 16;
    case 13:
      return CREATR != 8;
    case 14:
      return V.AUXVSH != 0 && (V.TRIMDG != 0.0f || V.HEELDG != 0.0f);
    default:
      return true;
  }
}

// Writes item n's line with number LINUM (which advances).
void item_line(int& LINUM, int n, BodyBlock& V, const TPCM& S) {
  const GyradiusItem& it = kGyradiusItems[n - 1];
  const int u = S.EDUNIT;
  if (it.flag != nullptr) {
    OUTCC0(LINUM, it.label, YESNO(V.*it.flag), kYesNo, u, LINLEN);
  } else {
    // Item 9 must be tested first because its real pointer is null. With NUNTS 1, a stored 5.14
    // shows as 5.14 / 0.514 = 10 knots.
    const float value = (n == 9) ? V.VFWD / knot(S.NUNTS) : V.*it.real;
    // A base code of 7 becomes 8 when NUNTS is 1, while 21 is passed on unchanged, so the knots
    // and degrees items show no unit.
    const int code = it.unit == 21 ? 21 : it.unit + S.NUNTS;
    OUTCFU(LINUM, it.label, value, kReal, code, u, LINLEN);
  }
}

}  // namespace

void VESEL2(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S) {
  for (;;) {
    const int u = S.EDUNIT;
    PAGHDR(PAGE, TUGBAR, " Gyradii and Bilge Specifications", 74, u, S.LCOPY);
    int LINUM = 1;
    S.LBACK = 0;
    for (int n = 1; n <= 14; ++n) {
      // Tested before visibility, so the gap above item 11 is written even when that item is
      // hidden; the gap above item 13 comes after the test and goes with its item.
      if (n == 4 || n == 9 || n == 11) vhelp::put(u, "");
      if (!gyradius_shown(n, V, S.SIMTYP)) {
        // A hidden item still uses up its number, so without a bilge keel the speed stays item 9
        // instead of moving to 6.
        LINUM += 1;
        continue;
      }
      if (n == 13) vhelp::put(u, "");
      item_line(LINUM, n, V, S);
    }
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, u, qio::kKeyboardUnit, S.IPAG);
    if (S.LBACK == kNavHelp) {
      if (S.IPAG == 0) {
        V2HELP(u, qio::kKeyboardUnit, S.IPAG, 0);
        continue;
      }
      // LINUM has run past the last item by now and serves as the upper bound of a help request.
      if (S.IPAG < 0 || S.IPAG >= LINUM) continue;
      LINUM = S.IPAG;
    } else {
      LINUM = S.LBACK;
      if (LINUM <= 0) return;
    }
    // A number the page does not show is no item.
    if (LINUM > 14 || !gyradius_shown(LINUM, V, S.SIMTYP)) {
      // A help request for a hidden item redraws the page without the note.
      if (S.LBACK != kNavHelp) note_no_item(LINUM);
      continue;
    }
    const GyradiusItem& it = kGyradiusItems[LINUM - 1];
    if (S.LBACK == kNavHelp) {
      V2HELP(u, qio::kKeyboardUnit, LINUM, it.topic);
      continue;
    }
    if (it.flag != nullptr) {
      TOGGLE2(V.*it.flag, S.IBATCH, u, qio::kKeyboardUnit);
      continue;
    }
    // A copy goes to item_line, which advances its argument; LINUM is still needed to choose the
    // edit below.
    int n = LINUM;
    item_line(n, LINUM, V, S);
    if (LINUM == 9) {
      float VFWDP = V.VFWD / knot(S.NUNTS);
      const float before = VFWDP;
      ENTERF(VFWDP, u, qio::kKeyboardUnit);
      // Storing just a changed answer keeps the saved speed bit for bit when the user accepts it
      // as it stands; dividing and multiplying by the factor again could shift its last digits.
      if (VFWDP != before) V.VFWD = VFWDP * knot(S.NUNTS);
    } else {
      ENTERF(V.*it.real, u, qio::kKeyboardUnit);
    }
  }
}

namespace {

void paragraph(int u, int IDENT) {
  using vhelp::text;
  switch (IDENT) {
    case 1:
      text(u, {"     Pitch gyradii of slender displacement hulls are usually 0.24 to 0.30",
               "     times the vessel length."});
      break;
    case 2:
      text(u, {"     Roll gyradii of conventional displacement hulls are 0.28 to 0.40 times",
               "     the beam, mostly 0.32 to 0.36 times the beam; loaded wing tanks or deep",
               "     hulls are near the upper limits."});
      break;
    case 3:
      text(u, {"     Yaw gyradii are comparable to, and slightly larger than, pitch gyradii;",
               "     approximately \"Yaw gyradius = SQRT(Pg^2 + Rg^2)\", with Pg and Rg the",
               "     pitch and roll gyradii."});
      break;
    case 5:
      text(u, {"     The bilge radius and the presence of a bilge keel determine the",
               "     square-law roll damping.  With a bilge keel the bilge radius is not used."});
      break;
    case 6:
      text(u, {"     The bilge keel length must be given (for Zorvath, normally the vessel",
               "     circumference)."});
      break;
    case 7:
      text(u, {"     The average bilge keel width, from the attach line to the outboard edge."});
      break;
    case 8:
      text(u, {"     The average plan-view distance from the vessel centerline (or the axis",
               "     of symmetry for Zorvath) to the bilge keel attach line."});
      break;
    case 9:
      text(u, {"     Mean motion relative to the fluid changes the encounter period of waves",
               "     of a given length.  With a large negative forward speed the encounter",
               "     period can belong to two wavelengths, which makes irregular-wave spectra",
               "     (defined in a vessel-fixed frame) ambiguous.  Use this option with",
               "     caution; it is best for studying the effect of forward speed on RAOs."});
      break;
    case 14:
      text(u, {"     The direction of motion is given in the right-handed global system;",
               "     0 degrees is a forward speed condition.  Motion in the 90 degree",
               "     direction equates to a \"current\" with a 270 degree \"heading\"."});
      break;
    case 10:
    case 11:
      text(u, {"     Trim and heel are in degrees, positive by the right-hand rule about the",
               "     pitch (Vy) and roll (Vx) axes.  Responses in all six degrees of freedom",
               "     are reported in an earth-relative system with the vertical perpendicular",
               "     to the waterplane, regardless of trim and heel.  The corrections are",
               "     correct in the small-angle limit (heel and trim below 10 degrees)."});
      break;
    case 12:
      text(u, {"     User RAOs come from a formatted input file of complex dimensionless RAOs",
               "     about the center of gravity for all six degrees of freedom, over a",
               "     two-dimensional array of circular wave frequencies and wave headings",
               "     (angular RAOs in degrees per degree of wave slope); they are interpolated",
               "     for other frequencies and headings.  At most 121 frequencies and 145",
               "     attack angles in the [0,360] circle."});
      break;
    case 13:
      text(u, {"     For user RAOs with nonzero trim or heel, choose between \"Deck Vertical\"",
               "     (heave and yaw axis perpendicular to the deck) and \"Earth Vertical\"",
               "     (perpendicular to the water surface)."});
      break;
    default:
      text(u, {" ++> Sorry, no help for this item...", ""});
      break;
  }
}

}  // namespace

// The mode is settled by LINE before the first pause, since PRSRET is handed the same variable.
void V2HELP(int IOSCRN, int KBD_, int& LINE, int IDENT) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::star_title(u, "Vessel Definition Notes", 21);
  vhelp::put(u, "");
  if (LINE != 0) {
    ITEMNO(u, LINE);
    paragraph(u, IDENT);
    PRSRET(u, KBD_, LINE);
    return;
  }
  // Each row is one screen of topics and 0 fills the unused places. Topic 10 also stands for 11,
  // because trim and heel share a paragraph.
  const int screens[5][4] = {{1, 2, 3, 0}, {5, 6, 7, 8}, {9, 14, 0, 0}, {10, 0, 0, 0}, {12, 13, 0, 0}};
  for (int s = 0; s < 5; ++s) {
    if (s > 0) CLEAR(u);
    for (int topic : screens[s]) {
      if (topic == 0) continue;
      vhelp::put(u, "");
      paragraph(u, topic);
    }
    PRSRET(u, KBD_, LINE);
  }
}
