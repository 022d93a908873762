/*
 * Runs the editor page for the wind and current areas, centroids and force factors of one body
 * block, together with its help. AREAS draws the page, reads an answer and acts on it, looping
 * until a navigation answer or the print pass ends it. The table kItems ties an item number to its
 * label, field and unit, and both display and editing go through it. What is visible depends on a
 * State built at entry, which shown also applies to typed numbers so that hidden items are
 * refused. ARHLP picks the notes by the same item numbers.
 */
#include "pages/vessel/areas.h"

#include <string>

#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

// Exact comparison is enough because 1.0 and 1.25 have exact float values and the reset in AREAS
// writes the same literals. The test and that reset must change together: a reset that left STRNFC
// at 1.0 would give IFLAG 1 here, and item 20 would come up switched on at the next visit.
void SETFGS(float BOWFAC, float VWDFAC, float STRNFC, float WVFCX, float WVFCY, float WVFCM, int& IFLAG) {
  const bool defaults = BOWFAC == 1.0f && VWDFAC == 1.0f && STRNFC == 1.25f && WVFCX == 1.0f && WVFCY == 1.0f &&
                        WVFCM == 1.0f;
  IFLAG = defaults ? 0 : 1;
}

namespace {


// Decides what value_line prints after the number: Area gives " square" and the length label,
// Length gives the label alone, and None gives nothing.
enum class Unit { Area, Length, None };

// The value member is a pointer to member, so one static table serves whichever BodyBlock is
// passed in. The expression V.*it.value reads the field for display and also hands it to ENTERF to
// be changed in place.
struct Item {
  int number;
  const char* label;
  float BodyBlock::*value;
  Unit unit;
  bool tight = false;  // dots directly after the label
};

// Items 1, 11, 20 and 30 are absent because they are switches that AREAS handles itself.
// show_group and the factor loops dereference find_item without a test, so 2 to 8, 12 to 18, 21 to
// 26 and 31 to 34 must all stay in the table.
const Item kItems[] = {
    {2, "Head-on effective drag area", &BodyBlock::XWNDAR, Unit::Area},
    {3, "Head-on drag area centroid (y, from CG)", &BodyBlock::XWARM, Unit::Length},
    {4, "Head-on drag area centroid (z, from Keel)", &BodyBlock::ZXWARM, Unit::Length},
    {5, "Beam-on effective drag area", &BodyBlock::YWNDAR, Unit::Area},
    {6, "Beam-on drag area centroid (x, from CG)", &BodyBlock::YWARM, Unit::Length},
    {7, "Beam-on drag area centroid (z, from Keel)", &BodyBlock::ZYWARM, Unit::Length},
    {8, "Wind force enhancement factor", &BodyBlock::WNDFAC, Unit::None},
    {12, "Head-on effective drag area", &BodyBlock::XCURAR, Unit::Area},
    {13, "Head-on drag area centroid (y, from CG)", &BodyBlock::XCARM, Unit::Length},
    {14, "Head-on drag area centroid (z, from Keel)", &BodyBlock::ZXCARM, Unit::Length},
    {15, "Beam-on effective drag area", &BodyBlock::YCURAR, Unit::Area},
    {16, "Beam-on drag area centroid (x, from CG)", &BodyBlock::YCARM, Unit::Length},
    {17, "Beam-on drag area centroid (z, from Keel)", &BodyBlock::ZYCARM, Unit::Length},
    {18, "Current force enhancement factor", &BodyBlock::CURFAC, Unit::None},
    {21, "Bow shape factor", &BodyBlock::BOWFAC, Unit::None},
    {22, "Stern shape factor", &BodyBlock::STRNFC, Unit::None},
    {23, "Wave reflection HEAD-ON enhancement factor", &BodyBlock::WVFCX, Unit::None},
    {24, "Wave reflection BEAM-ON enhancement factor", &BodyBlock::WVFCY, Unit::None},
    {25, "Wave reflection MOMENT enhancement factor", &BodyBlock::WVFCM, Unit::None, true},
    {26, "Variable wave reflection enhancement factor", &BodyBlock::VWDFAC, Unit::None},
    {31, "Wave absorption HEAD-ON enhancement factor", &BodyBlock::WVDGCX, Unit::None},
    {32, "Wave absorption BEAM-ON enhancement factor", &BodyBlock::WVDGCY, Unit::None},
    {33, "Wave absorption MOMENT enhancement factor", &BodyBlock::WVDGCM, Unit::None, true},
    {34, "Variable wave absorption enhancement factor", &BodyBlock::VWDRGFC, Unit::None},
};

// Returns null for a number outside the table. shown relies on that to refuse such a number, and
// callers that dereference the result must pass a number known to be listed.
const Item* find_item(int n) {
  for (const Item& it : kItems) {
    if (it.number == n) return &it;
  }
  return nullptr;
}

// Lives for one visit to the page. SHOFAC and SHODRG change with items 20 and 30, while the three
// flags rest on model words and a case type that this page does not edit, so they are worked out
// once.
struct State {
  int SHOFAC = 0;
  int SHODRG = 0;
  bool LWNBRG = false;
  bool LCRBRG = false;
  bool z_items = false;  // case types 14 and 17
};

// Gates the numbers a user may edit. It has to agree with what show_group and the factor loops
// print, or the page would list an item and then refuse its number.
bool shown(const State& st, int n) {
  switch (n) {
    case 3: case 6: return st.LWNBRG;
    case 13: case 16: return st.LCRBRG;
    case 4: case 7: case 14: case 17: return st.z_items;
    default: break;
  }
  if (n >= 21 && n <= 26) return st.SHOFAC == 1;
  if (n >= 31 && n <= 34) return st.SHODRG == 1;
  // The remaining numbers need only be in the table: 2, 5, 8, 12, 15 and 18 pass, while 9, 19 or
  // 40 find no entry and are refused.
  return find_item(n) != nullptr;
}

// Dots fill the line to column 53 so that the values line up behind them. Item 2 has five
// characters of number, a 27-character label and a blank, 33 in all, so 20 dots follow; the
// longest labels, at 43 characters, still get four.
void value_line(int u, const Item& it, const BodyBlock& V, int NUNTS) {
  const std::string label = it.label;
  std::string s = " " + qio::fmt_i(it.number, 2) + ") " + label + (it.tight ? "" : " ");
  // The subtraction is unsigned, so text longer than 53 characters would wrap to a huge count.
  // With its trailing blank, a label may have at most 47 characters.
  s += std::string(53 - s.size(), '.');
  s += qio::fmt_f(V.*it.value, 11, 2);
  // NUNTS selects the length label by offset, and no blank is added here between the number and
  // the first seven characters of that label.
  const std::string length = UNITP(7 + NUNTS).substr(0, 7);
  if (it.unit == Unit::Area) s += " square" + length;
  if (it.unit == Unit::Length) s += length;
  qio::write_line(u, s);
}

// The word packs three model codes of four bits, field 1 in the lowest bits. For 0x530 the fields
// are 0, 3 and 5, so a search for 3 or 5 succeeds at the second field. Bits above the twelfth are
// not looked at.
bool any_model(std::int32_t word, int a, int b) {
  for (int f = 1; f <= 3; ++f) {
    const int code = (word >> (4 * (f - 1))) & 15;
    if (code == a || code == b) return true;
  }
  return false;
}

// The counterpart of SETFGS for the absorption factors. It sets the switch at entry and later
// tells whether closing item 30 would discard anything.
bool absorption_defaults(const BodyBlock& V) {
  return V.WVDGCX == 1.0f && V.WVDGCY == 1.0f && V.WVDGCM == 1.0f && V.VWDRGFC == 1.0f;
}

std::string switch_word(int flag) { return qio::fmt_a(YESNO(flag), 5); }

// Draws seven consecutive items, 2 to 8 for wind or 12 to 18 for current. The two groups have the
// same layout, so positions relative to first are enough to find the z centroids.
void show_group(int u, const State& st, const BodyBlock& V, int NUNTS, int first) {
  for (int n = first; n <= first + 6; ++n) {
    const Item& it = *find_item(n);
    if (n - first == 2 || n - first == 5) {  // items 4 / 7 and 14 / 17
      if (st.z_items) {
        value_line(u, it, V, NUNTS);
        qio::write_line(u, "");
      } else {
        // A hidden z centroid still leaves one blank line, which keeps the head-on, beam-on and
        // factor blocks apart. The other hidden items, such as 3 and 6, leave no gap.
        qio::write_line(u, " ");
      }
      continue;
    }
    if (shown(st, n)) value_line(u, it, V, NUNTS);
  }
}

}  // namespace

void AREAS(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S) {
  State st;
  // The switches are derived from the values and not read from the record. A user who opens item
  // 20, changes nothing and leaves will therefore find it closed on return.
  st.SHODRG = absorption_defaults(V) ? 0 : 1;
  SETFGS(V.BOWFAC, V.VWDFAC, V.STRNFC, V.WVFCX, V.WVFCY, V.WVFCM, st.SHOFAC);
  // Code 3 or 5 in any field of LWBARG brings in items 3 and 6; for the current items 13 and 16
  // the codes looked for in LCBARG are 3 and 7.
  st.LWNBRG = any_model(V.LWBARG, 3, 5);
  st.LCRBRG = any_model(V.LCBARG, 3, 7);
  st.z_items = tendon_case(S.SIMTYP);
  for (;;) {
    const int u = S.EDUNIT;
    if (S.LCOPY == 0) CLEAR(u);
    qio::write_line(u, " ****  Page " + std::string(PAGE) + ": " + std::string(TUGBAR) + " Environmental " +
                           "Area, Moment and Enhancement Data  ****");
    qio::write_line(u, "");
    qio::write_line(u, "  1) Simulate <<Wind>>? " + switch_word(S.LWIND));
    qio::write_line(u, "");
    show_group(u, st, V, S.NUNTS, 2);
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, " 11) Simulate <<Current>>? " + switch_word(S.LCURNT));
    qio::write_line(u, "");
    show_group(u, st, V, S.NUNTS, 12);
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, " 20) Micromanage wave reflection (aka \"drift\") settings?     " + switch_word(st.SHOFAC));
    qio::write_line(u, "");
    // The same condition as in shown for 21 to 26. If one of them changes, the other must follow.
    if (st.SHOFAC == 1) {
      for (int n = 21; n <= 26; ++n) value_line(u, *find_item(n), V, S.NUNTS);
    }
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, " 30) Micromanage wave absorption (aka \"drag\") settings?      " + switch_word(st.SHODRG));
    qio::write_line(u, "");
    if (st.SHODRG == 1) {
      for (int n = 31; n <= 34; ++n) value_line(u, *find_item(n), V, S.NUNTS);
    }
    // A print pass writes the page once without clearing or prompting. LBACK is set to 0 so that
    // the caller does not act on an answer left from an earlier page.
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, u, qio::kKeyboardUnit, S.IPAG);
    const int n = S.LBACK;
    // Help is tested before the general n <= 0 exit so that asking for it cannot leave the page.
    // IPAG then carries the item asked about, or 0 for all notes.
    if (n == kNavHelp) {
      ARHLP(u, qio::kKeyboardUnit, S.IPAG);
      continue;
    }
    // The navigation code stays in S.LBACK for the caller to follow.
    if (n <= 0) return;
    if (n == 1) {
      TOGGLE2(S.LWIND, S.IBATCH, u, qio::kKeyboardUnit);
    } else if (n == 11) {
      TOGGLE2(S.LCURNT, S.IBATCH, u, qio::kKeyboardUnit);
    } else if (n == 20 || n == 30) {
      // The reference lets both switches share the toggle and warning code; the resets further
      // down differ by n.
      int& sw = n == 20 ? st.SHOFAC : st.SHODRG;
      int fgs = 0;
      // The defaults are checked afresh because the factors may have been edited since entry, when
      // SHOFAC was set.
      SETFGS(V.BOWFAC, V.VWDFAC, V.STRNFC, V.WVFCX, V.WVFCY, V.WVFCM, fgs);
      const bool at_defaults = n == 20 ? fgs == 0 : absorption_defaults(V);
      // Opening a switch, or closing one whose factors still hold their defaults, loses nothing,
      // so no confirmation is asked.
      if (sw == 0 || at_defaults) {
        TOGGLE2(sw, S.IBATCH, u, qio::kKeyboardUnit);
      } else {
        qio::write_line(u, "");
        qio::write_line(u, std::string(" >>> Warning: Completing this request will reset all wave ") +
                               (n == 20 ? "reflection" : "absorption"));
        qio::write_line(u, "              parameters to their default values.");
        ABORT0(u, qio::kKeyboardUnit, S.LBACK);
        // An answer of -1 from ABORT0 means the user declined. Going round the loop here leaves
        // both the switch and the factors as they were.
        if (S.LBACK == -1) continue;
        TOGGLE2(sw, S.IBATCH, u, qio::kKeyboardUnit);
        if (n == 20) {
          // Hidden factors must hold their defaults, since the next visit derives the switch from
          // them. A WVFCX left at 1.3 would turn item 20 on again.
          V.BOWFAC = 1.0f;
          V.STRNFC = 1.25f;
          V.VWDFAC = 1.0f;
          V.WVFCX = 1.0f;
          V.WVFCY = 1.0f;
          V.WVFCM = 1.0f;
        } else {
          V.WVDGCX = 1.0f;
          V.WVDGCY = 1.0f;
          V.WVDGCM = 1.0f;
          V.VWDRGFC = 1.0f;
        }
      }
    } else if (shown(st, n)) {
      // The pointer cannot be null here: each number that shown accepts is in kItems. The line is
      // repeated so that the old value stands just above the entry prompt.
      const Item& it = *find_item(n);
      value_line(u, it, V, S.NUNTS);
      ENTERF(V.*it.value, u, qio::kKeyboardUnit);
    } else {
      note_no_item(n);
    }
  }
}

namespace {

// Serves items 2 to 7 with one text, which also tells why the centroid items are wanted for some
// vessels only.
void wind_areas(int u) {
  vhelp::text(u, {"     The effective wind drag areas are the net above-water areas of the",
                  "     vessel projected onto vertical planes (head-on and beam-on).  For",
                  "     tankers the OCIMF wind coefficients account for off-centre area",
                  "     centroids and other above-water asymmetries.  For barges the lateral",
                  "     (x, y) area centroids, in the vessel coordinate system, must also be",
                  "     given for the wind moments.  For vessels such as caisson spars the",
                  "     vertical (z) centroid must be given for the overturning moments."});
}
void wind_factor(int u) {
  vhelp::text(u, {"     The wind force enhancement factor is an average drag coefficient: a",
                  "     constant multiplier on the magnitude of all wind forces and moments.",
                  "     It is normally about 1."});
}
// Gives a rule the user has to apply by hand, as the page computes no areas. With a draft of 20, a
// beam of 50 and a length of 300, item 12 would be 1000 and item 15 would be 6000 to match the
// OCIMF loads.
void current_areas(int u) {
  vhelp::text(u, {"     The effective current drag areas are the net below-water areas of the",
                  "     vessel projected onto vertical planes; the centroids are given as for",
                  "     the wind areas.  The OCIMF current loads use beam, length and draft",
                  "     instead of areas: to reproduce them, the head-on current area must",
                  "     equal draft times beam and the beam-on area draft times length."});
}
void current_factor(int u) {
  vhelp::text(u, {"     The current force enhancement factor is an average drag coefficient:",
                  "     a constant multiplier on the magnitude of all current forces and",
                  "     moments.  It is normally about 1."});
}
void reflection_switch(int u) {
  vhelp::text(u, {"     This switch gives access to adjustable parameters of the built-in",
                  "     wave reflection (drift) force models",
                  "     for all Marvane tanker-type vessels.",
                  "     Not every coefficient applies to every drift model: the bow shape",
                  "     factor is ignored for spars, semisubmersibles and buoys."});
}
void bow_factor(int u) {
  vhelp::text(u, {"     The bow shape factor is used for wave reflection moments and for the",
                  "     head-on reflection forces of ship-shaped vessels.  1.0 corresponds",
                  "     roughly to a conventional VLCC bow; smaller values mean sharper bows",
                  "     and larger values blunter bows.  The normal range is 0.5 to 2.0,",
                  "     with an extreme upper bound of 2.78.  Head-on reflection forces are",
                  "     proportional to this factor: 2.0 (an extremely blunt barge bow)",
                  "     roughly doubles them."});
}
// The 1.25 quoted here is the default that SETFGS tests and AREAS restores, so a new default has
// to be changed in all three places.
void stern_factor(int u) {
  vhelp::text(u, {"     The stern shape factor is the analogue of the bow shape factor for",
                  "     stern-on reflection forces and moments.  1.25 corresponds roughly to",
                  "     a conventional VLCC stern.  The normal range is 1.0 to 2.0, with an",
                  "     extreme upper bound of 2.78; for an extremely blunt stern it might",
                  "     be raised to 2.0, for example."});
}
// Shared by items 23 to 25. The default of 1.0 in the text must agree with SETFGS.
void enhancement_factors(int u) {
  vhelp::text(u, {"     For ship-shaped vessels these factors govern how the regular-wave",
                  "     reflection coefficients decline with increasing wave period.  They",
                  "     have little effect for short-period seas (spectral peak about 7 or 8",
                  "     seconds) and a marked effect for seas rich in long-period waves.",
                  "     Raising them above the default 1.0 raises the long-period",
                  "     coefficients; values above 1.5 or below 0.5 should never be needed.",
                  "     The slow-drift simulator Nodwell can be used to explore the",
                  "     sensitivity.  For vessels that are not ship-shaped they are plain",
                  "     constant multipliers at all wave periods."});
}
void variable_factor(int u) {
  vhelp::text(u, {"     The variable wave reflection enhancement factor adjusts the strength",
                  "     of the slowly varying reflection force oscillations independently,",
                  "     for example to match wave-basin tests whose wave-group spectra",
                  "     differ from theory.  The default is 1.0.  It multiplies all",
                  "     low-frequency reflection forcing functions (surge, sway and yaw).",
                  "     For linear mooring systems the low-frequency variance is multiplied",
                  "     by the same factor; for nonlinear ones the change also depends on",
                  "     the mooring system and the mean environment."});
}
void absorption_switch(int u) {
  vhelp::text(u, {"     This switch gives access to parameters of the built-in Marvane wave",
                  "     absorption (drag) force model, a higher-order square-law wave effect",
                  "     that can be an important low-frequency forcing mechanism."});
}
// Shared by items 31 to 34, whose default of 1 is the value absorption_defaults tests for.
void absorption_factors(int u) {
  vhelp::text(u, {"     These factors are simple multipliers, analogous to the reflection",
                  "     enhancement factors, on the built-in absorption-based force and",
                  "     moment estimates.  The default is 1; values outside 0.5 to 2.0 are",
                  "     not likely to be physically meaningful."});
}

}  // namespace

// Clears the screen and writes the heading for both forms of help, then either walks through all
// notes or picks one by item number.
void ARHLP(int IOSCRN, int KBD_, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 18, "****  Vessel Environmental Load Notes  ****");
  if (LINE == 0) {
    framed_line(u, " ++> Item Numbers 2 -> 7");
    wind_areas(u);
    framed_line(u, " ++> Item Number  8");
    wind_factor(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Numbers 12 -> 17");
    current_areas(u);
    framed_line(u, " ++> Item Number  18");
    current_factor(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  20");
    reflection_switch(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  21");
    bow_factor(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  22");
    stern_factor(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Numbers 23-25");
    enhancement_factors(u);
    pause_and_clear(u, KBD_, LINE);
    // The last four notes are short enough to share a screen, so no pause stands between items 26,
    // 30 and 31 to 34.
    framed_line(u, " ++> Item Number  26");
    variable_factor(u);
    framed_line(u, " ++> Item Number  30");
    absorption_switch(u);
    framed_line(u, " ++> Item Numbers 31-34");
    absorption_factors(u);
    // The final pause does not clear, because AREAS clears the screen itself when it draws the
    // page again.
    PRSRET(u, KBD_, LINE);
    return;
  }
  const int n = LINE;
  using Note = void (*)(int);
  // The tests run in order and lean on the ones before them: n <= 17 is reached only from 12
  // upward, so 14 gives current_areas. Item 30 must come before n <= 34, or the switch would get
  // the text of its factors. Items 1 and 9 to 11 pass a null note on to one_item_note.
  Note note = nullptr;
  if (n == 1) note = nullptr;
  else if (n <= 7) note = wind_areas;
  else if (n == 8) note = wind_factor;
  else if (n <= 11) note = nullptr;
  else if (n <= 17) note = current_areas;
  else if (n == 18) note = current_factor;
  else if (n == 20) note = reflection_switch;
  else if (n == 21) note = bow_factor;
  else if (n == 22) note = stern_factor;
  else if (n >= 23 && n <= 25) note = enhancement_factors;
  else if (n == 26) note = variable_factor;
  else if (n == 30) note = absorption_switch;
  else if (n <= 34) note = absorption_factors;
  vhelp::one_item_note(u, KBD_, LINE, note);
}
