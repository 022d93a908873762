/*
 * Shows and edits the site data of the shared case record: two identification lines, the unit
 * system, water depth and water density. STATIC redraws the page after each edit and gives units
 * and density to sub-pages, which report a jump through LBACK. Depth and density are plain numbers
 * whose meaning depends on NUNTS (0 English, 1 metric), so whatever changes the unit system must
 * deal with the stored density as well. The help texts are arrays of lines written by one
 * template, and the conversion warning serves both as help and as the notice before a full
 * conversion.
 */
#include "pages/vessel/site_page.h"

#include <string>

#include "pages/vessel/help_text.h"
#include "pages/vessel/units_conversion.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {

// Both densities are in English units and are multiplied by the factor for a metric case: 64
// becomes about 1025.18 and 62.44 about 1000.20.
constexpr float kSeawater = 64.0f;
constexpr float kFreshwater = 62.44f;
constexpr float kDensityFactor = 16.0185f;

using vhelp::put;

// An identification line is 72 characters, held as 18 groups of four. The groups carry no
// terminator, hence the explicit length in append. The last two of the 20 groups are neither shown
// here nor written by edit_id_line.
std::string id_line(const char (&cid)[20][4]) {
  std::string s;
  for (int g = 0; g < 18; ++g) s.append(cid[g], 4);
  return s;
}

// Unit labels lie in pairs, English first, so adding NUNTS to the first index picks the right one:
// 7 or 8 for depth, 11 or 12 for density.
std::string depth_line(const TPCM& t) {
  return " 4) Site water depth: " + std::string(5, ' ') + qio::fmt_f(t.DEPTH, 10, 2) + UNITP(7 + t.NUNTS);
}
std::string density_line(const TPCM& t) {
  return " 5) Water density: " + std::string(8, ' ') + qio::fmt_f(t.DWATR, 10, 2) + UNITP(11 + t.NUNTS);
}

void write_page(const TPCM& t) {
  const int u = t.EDUNIT;
  put(u, std::string(19, ' ') + " ****  Page 1: Site conditions  ****");
  put(u, "");
  put(u, "");
  put(u, "");
  put(u, "     Two-line Identification for this simulation:");
  put(u, "");
  put(u, " 1) [" + id_line(t.CID1) + "]");
  put(u, " 2) [" + id_line(t.CID2) + "]");
  put(u, " ");
  if (t.NUNTS == 0) put(u, " 3) Units of measure: English");
  if (t.NUNTS == 1) put(u, " 3) Units of measure: Metric");
  put(u, "");
  put(u, depth_line(t));
  put(u, density_line(t));
}

// Cutting and padding to 72 come before the blank test, so an empty answer, one of spaces, or one
// with text only past column 72 all keep the old line. It follows that a line can be replaced here
// but not blanked.
void edit_id_line(TPCM& t, char (&cid)[20][4], const char* prompt_text, const std::string& shown) {
  put(t.EDUNIT, shown);
  WRTLIN(prompt_text, 4, t.EDUNIT);
  std::string answer = qio::read_answer(qio::kKeyboardUnit);
  if (answer.size() > 72) answer.resize(72);
  answer.resize(72, ' ');
  if (answer.find_first_not_of(' ') == std::string::npos) return;
  // Character 4g + c of the answer goes to place c of group g: index 50 lands in group 12, place
  // 2. The padding guarantees that all 72 positions exist.
  for (int g = 0; g < 18; ++g)
    for (int c = 0; c < 4; ++c) cid[g][c] = answer[static_cast<std::size_t>(4 * g + c)];
}

// The text of the conversion warning (without its title).
const char* const kConversionWarning[] = {
    "     This option should be exercised with care.",
    "     Several things to consider:",
    "",
    "     1) Executing this option twice will not, in general, reproduce the",
    "        starting data file exactly, because of floating-point rounding;",
    "        the two files will give slightly different output.",
    "",
    "     2) This option may compromise data file transfers between",
    "        simulations.  Conversions of an existing file should be carried",
    "        out in the originating simulation: for example, convert in",
    "        \"Olvaria\" (English) and use the converted \"MOORDAT\" file as",
    "        input to \"Wyndrel\" (metric).",
    "",
    "     3) User-supplied dimensional data, such as the \"WINDSPEC.txt\" and",
    "        \"CRNTSPEC.txt\" files, must be converted by hand.",
};

// The toggle works on a copy, so the menu can name the system being changed to while the record
// still holds the present one. Leaving by help, a jump or an answer of 0 thus changes no units.
void units_subpage(TPCM& t) {
  for (;;) {
    CLEAR(t.EDUNIT);
    int target = t.NUNTS;
    TOGGLE(target);
    const std::string name = (target == 1) ? "metric " : "English";
    const int u = t.EDUNIT;
    put(u, "");
    put(u, "      >>> Units Conversion Options <<<");
    put(u, "");
    put(u, " 1) Convert only water density and unit labels to " + name + " units");
    put(u, " 2) Convert ALL data values and units labels to " + name + " units");
    int answer = 0;
    ENTSEL(answer, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    const MenuStep step = menu_step(answer, 2, t.LBACK, [&] { CNVHLP(t.EDUNIT, qio::kKeyboardUnit, t.IPAG); });
    if (step == MenuStep::again) continue;
    // A jump leaves the page for the page it names.
    if (step == MenuStep::leave) return;
    if (answer == 1) {
      // NUNTS is flipped first, and the tests below look at the new value: after a change to
      // metric the density is multiplied, after a change to English divided. Other numbers stay
      // put, so a depth of 300 feet then reads as 300 meters.
      TOGGLE(t.NUNTS);
      if (t.NUNTS == 1) t.DWATR = t.DWATR * kDensityFactor;
      if (t.NUNTS == 0) t.DWATR = t.DWATR / kDensityFactor;
      return;
    }
    if (answer == 2) {
      CLEAR(u);
      put(u, "");
      put(u, "");
      put(u, std::string(16, ' ') + ">>> Warning <<<");
      put(u, "");
      for (const char* line : kConversionWarning) put(u, line);
      // These two settings mark cases that read spectra from the user's own files, which the
      // conversion of the record does not reach.
      if (t.CURTYP == 2 || t.WNDTYP == 6) {
        put(u, "");
        put(u, "");
        put(u, "     >>> NOTE:");
        put(u, "");
        put(u, "     This data set calls for dimensional user-supplied wind or current");
        put(u, "     spectral data (\"WINDSPEC.txt\" or \"CRNTSPEC.txt\"), which you must");
        put(u, "     convert separately to complete the units conversion.");
      }
      // The question comes before any value is touched, so an answer of -1 returns with the data
      // as they were. After a conversion LBACK is zeroed, so STATIC does not see a code left over
      // from the question.
      ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
      if (t.LBACK == -1) return;
      convert_whole_case();
      t.LBACK = 0;
    }
    return;
  }
}

// Choices 1 and 2 start from the English constants and convert when the case is metric. Choice 3
// takes the number as typed, in the units named on the menu, so no factor is applied to it. An
// answer of 0 keeps the present density.
void density_subpage(TPCM& t) {
  for (;;) {
    CLEAR(t.EDUNIT);
    const int u = t.EDUNIT;
    put(u, " -- Water density --");
    put(u, "");
    put(u, " 1) Seawater");
    put(u, " 2) Freshwater");
    put(u, " 3) User-specified fluid density in" + UNITP(11 + t.NUNTS));
    int answer = 0;
    ENTSEL(answer, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    const MenuStep step = menu_step(answer, 3, t.LBACK, [&] { NOHELP(t.EDUNIT, qio::kKeyboardUnit, t.IPAG); });
    if (step == MenuStep::again) continue;
    if (step == MenuStep::leave) return;
    if (answer == 1 || answer == 2) {
      t.DWATR = (answer == 1) ? kSeawater : kFreshwater;
      if (t.NUNTS == 1) t.DWATR = t.DWATR * kDensityFactor;
    } else if (answer == 3) {
      put(u, density_line(t));
      ENTERF(t.DWATR, t.EDUNIT, qio::kKeyboardUnit);
    }
    return;
  }
}

const char* const kUnitsNote[] = {
    "     This item allows simulation in English units (feet, inches, kips) or",
    "     metric units (meters, millimeters, metric tons), the units most",
    "     commonly used in offshore practice.  The metric unit of force is the",
    "     metric ton (the weight of 1000 kilograms), not the kiloNewton.",
    "     Choosing this item leads to a sub-page of units conversion options.",
    "     Speed units are always input and reported in knots, whatever the",
    "     \"Units of measure\" toggle.",
};
const char* const kDensityNote[] = {
    "     Changing the water density changes nothing else in the data file:",
    "     for example, neither the draft of a vessel of given displacement nor",
    "     the weight in water of an underwater line segment.  Such adjustments",
    "     must be made by hand for a consistent set of hydrostatic parameters.",
};
const char* const kLabelsNote[] = {
    "     With the single exception of the water density, this option affects",
    "     only the displayed dimensional units.  It is of use mainly while a",
    "     data file is first created, and it is reversible: two invocations",
    "     return the file to its former state.  An existing file is converted",
    "     with the other option.",
};

// The array length is deduced from the argument, so lines can be added to a text without keeping a
// count anywhere.
template <std::size_t N>
void note(int u, const char* const (&lines)[N]) {
  for (const char* l : lines) put(u, l);
}

}  // namespace

// The order of the tests matters: a copy returns before any question, help is caught before the
// range checks, numbers above 5 get a notice and a redraw, and zero or negative codes return with
// LBACK intact for the caller. Only 1 to 5 reach the switch.
void STATIC() {
  TPCM& t = tpcm();
  for (;;) {
    if (t.LCOPY == 0) CLEAR(t.EDUNIT);
    write_page(t);
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, t.EDUNIT);
      t.LBACK = 0;
      return;
    }
    ENTSEL(t.LBACK, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      STATHLP(t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    if (t.LBACK > 5) {
      note_no_item(t.LBACK);
      continue;
    }
    if (t.LBACK <= 0) return;
    switch (t.LBACK) {
      case 1:
        edit_id_line(t, t.CID1, "1) :", " 1) [" + id_line(t.CID1) + "]");
        break;
      case 2:
        edit_id_line(t, t.CID2, "2) :", " 2) [" + id_line(t.CID2) + "]");
        break;
      case 3:
        units_subpage(t);
        break;
      case 4:
        put(t.EDUNIT, depth_line(t));
        ENTERF(t.DEPTH, t.EDUNIT, qio::kKeyboardUnit);
        break;
      case 5:
        density_subpage(t);
        break;
    }
    // A jump typed at a sub-page leaves the page too.
    if (t.LBACK == kNavJump) return;
  }
}

// The heading and the choice of note must both come before PRSRET, which receives LINE for the
// answer. Items 1 and 2, and negative numbers, share the units note with item 3, while 4 and those
// above 5 get the no-help line.
void STATHLP(int IOSCRN, int KBD_, int& LINE) {
  CLEAR(IOSCRN);
  put(IOSCRN, std::string(21, ' ') + "****  Site Definition Notes  ****");
  if (LINE == 0) {
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  3");
    note(IOSCRN, kUnitsNote);
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  5");
    note(IOSCRN, kDensityNote);
  } else {
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  " + qio::fmt_i(LINE, 2));
    if (LINE <= 3)
      note(IOSCRN, kUnitsNote);
    else if (LINE == 5)
      note(IOSCRN, kDensityNote);
    else
      vhelp::no_help_line(IOSCRN);
  }
  PRSRET(IOSCRN, KBD_, LINE);
}

// Built like STATHLP, with LINE read first and handed to the pause last. Any nonzero number up to
// 1 gives the labels note, 2 gives the same text as the warning screen, and higher numbers have no
// note.
void CNVHLP(int IOSCRN, int KBD_, int& LINE) {
  CLEAR(IOSCRN);
  put(IOSCRN, std::string(21, ' ') + "****  Units Conversion Notes  ****");
  if (LINE == 0) {
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  1");
    note(IOSCRN, kLabelsNote);
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  2");
    note(IOSCRN, kConversionWarning);
  } else {
    put(IOSCRN, "");
    put(IOSCRN, " ++> Item Number  " + qio::fmt_i(LINE, 2));
    if (LINE <= 1)
      note(IOSCRN, kLabelsNote);
    else if (LINE == 2)
      note(IOSCRN, kConversionWarning);
    else
      vhelp::no_help_line(IOSCRN);
  }
  PRSRET(IOSCRN, KBD_, LINE);
}
