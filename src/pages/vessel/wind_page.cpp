/*
 * Runs the wind page of the editor, where wind speed, heading and spectral type are shown and
 * changed in the case record. WIND draws the page, reads a choice and edits, over and over, until
 * a navigation code ends it. WindPage holds the record by reference, so an entry is seen at the
 * next drawing. Choosing a type opens a sub-page that goes on to ask for the type's parameter,
 * where it has one. Both help entries hand their own note function to one shared routine.
 */
#include "pages/vessel/wind_page.h"

#include <string>
#include <vector>

#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {


// The line functions serve both the full screen and the prompt before an entry, so the user sees
// the present value in the same form.
struct WindPage {
  TPCM& t;
  int u() const { return t.EDUNIT; }
  void put(const std::string& s) { qio::write_line(u(), s); }
  void line1() { put("  1) Wind speed ................................." + qio::fmt_f(t.WNDSPD, 11, 2) + " knots"); }
  void line2() {
    put("  2) Wind heading ..............................." + qio::fmt_f(t.WNDHDG, 11, 2) + " degrees");
    put("");
  }
  void density_line() {
    // The unit text is metric for NUNTS 1 and feet for any other value. Only the label depends on
    // it; the number is printed as stored.
    put("     Wind speed spectral density ................" + qio::fmt_e(t.WNDDEN, 11, 3, 2) +
        (t.NUNTS == 1 ? " meters^2/sec" : " feet^2/sec"));
  }
  void api_line() { put("     A.P.I. wind spectrum parameter ............." + qio::fmt_f(t.APIPRM, 14, 5)); }
  // Returns the line without its unit, because the screen adds one and the sub-page prints it bare
  // as a prompt.
  std::string npd_line() {
    return "     N.P.D. Spectral Evaluation Height .........." + qio::fmt_f(t.WSPEC_HGT, 11, 2);
  }
  void screen(std::string_view PAGE) {
    put(std::string(19, ' ') + "****  Page " + std::string(PAGE) + ": Wind Conditions  ****");
    put("");
    put("");
    put("");
    line1();
    line2();
    put("  3) Wind spectral type ......................... " + WNDPRT(t.WNDTYP));
    if (t.WNDTYP == 2) {
      density_line();
      put("");
    } else if (t.WNDTYP == 4) {
      api_line();
      put("");
    } else if (t.WNDTYP == 5) {
      put(npd_line() + UNITP(7 + t.NUNTS));
      put("");
    }
  }
  // Asks for the type, then for its parameter. A jump or an answer of zero or less returns with
  // WNDTYP unchanged.
  void type_subpage() {
    for (;;) {
      CLEAR(u());
      put(" -- Wind type --");
      put("");
      put("");
      // The 6 here, the limit given to menu_step and the last note of WNDHP2 must agree, or a
      // listed type could not be chosen or explained.
      for (int i = 1; i <= 6; ++i) put(" " + qio::fmt_i(i, 1) + ") " + WNDPRT(i));
      int answer = 0;
      ENTSEL(answer, u(), qio::kKeyboardUnit, t.IPAG);
      const MenuStep step = menu_step(answer, 6, t.LBACK, [&] { WNDHP2(u(), qio::kKeyboardUnit, t.IPAG); });
      if (step == MenuStep::again) continue;
      // A jump leaves the page for the page it names (WIND follows it).
      if (step == MenuStep::leave || answer <= 0) return;
      // The type is stored before its parameter is asked for, so the choice stands whatever the
      // entry yields. Types 1, 3 and 6 return with no further question.
      t.WNDTYP = answer;
      if (answer == 2) {
        density_line();
        ENTERF(t.WNDDEN, u(), qio::kKeyboardUnit);
      } else if (answer == 4) {
        api_line();
        ENTERF(t.APIPRM, u(), qio::kKeyboardUnit);
      } else if (answer == 5) {
        put(npd_line());
        ENTERF(t.WSPEC_HGT, u(), qio::kKeyboardUnit);
      }
      return;
    }
  }
};

// Each inner list of screens names the notes shown together. A note function needs the output unit
// as well, so the lambda supplies u and leaves only the note number open.
void show_help(int u, int KBD_, int& LINE, const std::vector<std::vector<int>>& screens, int max_item,
               void (*note)(int, int)) {
  CLEAR(u);
  vhelp::at_column(u, 24, "****  Wind Definition Notes  ****");
  vhelp::numbered_notes(u, KBD_, LINE, screens, max_item, [&](int n) { note(u, n); });
}

void item_note(int u, int n) {
  using vhelp::text;
  if (n == 1) {
    text(u, {"     The wind speed is normally a long-term average measured 10 m above the",
             "     sea surface; the A.P.I. and N.P.D. spectra call for a one-hour average,",
             "     which is to be entered here.  The mean wind forces of the reports derive",
             "     from this speed with the vessel's windage areas and enhancement",
             "     coefficients of the environmental-area page (page 13)."});
  } else if (n == 2) {
    text(u, {"     Wind heading: right-handed earth-fixed system, z up, zero along +x,",
             "     angles counter-clockwise (90 degrees along +y).  The heading is the",
             "     direction towards which the wind blows: 180 degrees blows towards -x,",
             "     90 degrees from right to left.  At vessel heading 0 the global and",
             "     vessel systems coincide.",
             "                  +y (90)",
             "                   |",
             "                   |",
             "        (180) -----+-----> +x (0)",
             "                   |"});
  } else {
    text(u, {"     The spectral type describes the gustiness of the wind (its variation in",
             "     time); the types are explained on the sub-page of this item."});
  }
}

void type_note(int u, int n) {
  using vhelp::text;
  switch (n) {
    case 1:
      text(u, {"     Davenport: characterised by the mean wind speed and a surface roughness",
               "     preset for the sea, so only the mean speed at the 10 m level remains."});
      break;
    case 2:
      text(u, {"     Legacy point spectrum: one value of the wind speed spectrum at the surge",
               "     natural frequency of the moor, for a spectrum on the band 0 to infinity,",
               "     in speed^2 per rad/s with speed in the case's units."});
      break;
    case 3:
      text(u, {"     Steady wind: no time variation, hence no low-frequency oscillation."});
      break;
    case 4:
      text(u, {"     A.P.I.: value at 10 m above the sea; one dimensionless parameter \"A\"",
               "     besides the one-hour average speed at the 10 m reference level; \"A\" is",
               "     normally between 0.01 and 0.1, default 0.025."});
      break;
    case 5:
      text(u, {"     N.P.D.: one-hour mean speed at a 10 m reference height; spectral values",
               "     are computed at a user-chosen evaluation level (default 10 m).  A level",
               "     other than 10 m changes the magnitude of the wind-force fluctuations but",
               "     not the mean wind force, which depends only on speed, areas and",
               "     enhancement factors."});
      break;
    // Type 6 lands here, the highest number WNDHP2 lets through.
    default:
      text(u, {"     \"WINDSPEC.txt\" user spectrum: first line the number of pairs, then one",
               "     (circular frequency in rad/s, spectral value) pair per line, at most",
               "     1000 pairs; values in (ft/s)^2 or (m/s)^2 per rad/s.  A span of 0.0005",
               "     to 0.5 rad/s covers modal periods of 10 to 10,000 s; frequencies outside",
               "     the span are warned about and extrapolated linearly from the end values.",
               "     Pairs are ordered monotonically in frequency, ascending or descending,",
               "     with any standard value separator (comma or tab); at least one empty",
               "     line ends the file.  The area under the spectrum over 0 to infinity",
               "     equals the variance of the speed; values given per hertz are to be",
               "     divided by 2 pi."});
      break;
  }
}

}  // namespace

void WIND(std::string_view PAGE) {
  TPCM& t = tpcm();
  WindPage p{t};
  for (;;) {
    // With LCOPY set the screen is not cleared, and the page is written once without asking for
    // anything.
    if (t.LCOPY == 0) CLEAR(t.EDUNIT);
    p.screen(PAGE);
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, t.EDUNIT);
      return;
    }
    ENTSEL(t.LBACK, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      WNDHP1(t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    // A code of zero or less stays in LBACK for the caller to act on. Help was handled above, so
    // it does not end the page.
    if (t.LBACK <= 0) return;
    switch (t.LBACK) {
      case 1:
        p.line1();
        ENTERF(t.WNDSPD, t.EDUNIT, qio::kKeyboardUnit);
        break;
      case 2:
        p.line2();
        ENTERF(t.WNDHDG, t.EDUNIT, qio::kKeyboardUnit);
        break;
      case 3:
        p.type_subpage();
        // LBACK was 3 when the sub-page opened, so a jump code found here was set there and must
        // reach the caller. Without this test the loop would draw the page again and ask for a new
        // choice over it.
        if (t.LBACK == kNavJump) return;
        break;
      case 4:
        // Item 4 is the parameter line below item 3, which the screen prints without a number. It
        // can be edited here without choosing the type again.
        if (t.WNDTYP == 4) {
          p.api_line();
          ENTERF(t.APIPRM, t.EDUNIT, qio::kKeyboardUnit);
        } else if (t.WNDTYP == 2) {
          p.density_line();
          ENTERF(t.WNDDEN, t.EDUNIT, qio::kKeyboardUnit);
        } else {
          note_no_item(t.LBACK);
        }
        break;
      default:
        note_no_item(t.LBACK);
        break;
    }
  }
}

void WNDHP1(int IOSCRN, int KBD_, int& LINE) { show_help(IOSCRN, KBD_, LINE, {{1}, {2}, {3}}, 3, item_note); }
void WNDHP2(int IOSCRN, int KBD_, int& LINE) {
  // Four screens: types 1 and 2 share the first, 3 and 4 the second, while 5 and 6 each have their
  // own.
  show_help(IOSCRN, KBD_, LINE, {{1, 2}, {3, 4}, {5}, {6}}, 6, type_note);
}
