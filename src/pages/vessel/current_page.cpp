/*
 * Edits the current speed, heading, depth variation and spectrum in the shared case record. CURENT
 * draws the page through CurrentPage and dispatches the answer; a sub-page either returns to the
 * page at once or sets LBACK so that the closing steps after the switch continue with the profile.
 * CRNTIN edits the five-row legacy profile and keeps the user there until the table passes two
 * checks or is aborted. For spectral type 3 the density is derived, so it must be recomputed
 * whenever the speed or the RMS fraction changes. The help methods sit at the end.
 */
#include "pages/vessel/current_page.h"

#include <string>
#include <vector>

#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/coords.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {


// An index outside 0 to 3 gives a visible error text instead of reading past the array. The width
// of 30 pads each name without cutting any, the longest being 26 characters.
std::string depth_name(int LCSTCR) {
  static const char* const kNames[4] = {" 1/7 power law", " No variation", " User-Specified (legacy)",
                                        " User-Specified (CRNTPROF)"};
  std::string s = (LCSTCR >= 0 && LCSTCR <= 3) ? kNames[LCSTCR] : " Index error";
  s.resize(30, ' ');
  return s;
}

std::string one_digit(int n) { return qio::fmt_i(n, 1); }

// Holds a reference to the case record, so the sub-pages change the case directly and there is
// nothing to copy back. The line methods are used twice: in the full page, and again just above an
// entry prompt to show the value about to be replaced.
struct CurrentPage {
  TPCM& t;
  int FRESLM;
  float DENFAC;
  std::string SPXUNT;
  int u() const { return t.EDUNIT; }
  void put(const std::string& s) { qio::write_line(u(), s); }

  void line1() { put("  1) Current speed .............................." + qio::fmt_f(t.CURSPD, 11, 2) + " knots"); }
  void line2() { put("  2) Current heading  ..........................." + qio::fmt_f(t.CURHDG, 11, 2) + " degrees"); }
  void line4() {
    put("  4) Number of points in current profile (Max " + one_digit(5) + ") " + std::string(9, ' ') +
        one_digit(t.NCURNT));
  }
  void density_line() {
    put("     Current speed spectral density ............." + qio::fmt_e(t.CURDEN, 10, 3, 2) + SPXUNT);
  }
  void line7() { put("  7) Fractional RMS current variation ..........." + qio::fmt_f(t.RMS_CRNT, 12, 3)); }
  // Follows the (Vrms)^2/dW form given in spectrum note 4, with Vrms = CURSPD * RMS_CRNT and the
  // constants folded into DENFAC. For 2 knots, a fraction of 0.1 and NUNTS 1, DENFAC is 0.2644 /
  // 0.1257 = 2.103 and the density is 0.04 * 2.103 = 0.084. Call it for CURTYP 3 only: for type 1
  // CURDEN is the user's own entry and would be overwritten.
  void derive() { t.CURDEN = (t.CURSPD * t.RMS_CRNT) * (t.CURSPD * t.RMS_CRNT) * DENFAC; }
  // Case type 14 uses the fraction with any spectrum except the steady one, type 0; other cases
  // use it with type 3 alone.
  bool item7_shown() const { return (t.SIMTYP == 14 && t.CURTYP != 0) || t.CURTYP == 3; }

  void screen(std::string_view PAGE) {
    put(std::string(17, ' ') + "****  Page " + std::string(PAGE) + ": Current Conditions  ****");
    put("");
    put("");
    put("");
    line1();
    line2();
    put("  3) Current variation with depth ..............." + depth_name(t.LCSTCR));
    if (t.LCSTCR == 2) {
      line4();
      put("  5) Specify current variation with depth");
    }
    if (FRESLM == 0) {
      put("");
      // CURTYP counts from 0 and CURPRT from 1, hence the added one; the sub-page menu uses the
      // same offset.
      put("  6) Current spectral type ......................" + CURPRT(t.CURTYP + 1));
      if (t.CURTYP == 1 || t.CURTYP == 3) density_line();
      if (item7_shown()) {
        put("");
        line7();
      }
    }
  }

  // Depth-variation sub-page; false: back to the main page at once.
  bool depth_subpage(int& saved) {
    for (;;) {
      CLEAR(u());
      // Remembers the variation in force before the choice, so that aborting the profile editor,
      // which may open directly from here, can put it back.
      saved = t.LCSTCR;
      put("");
      put(" +++ Current Profile Specification Options +++");
      put("");
      // Menu numbers run one ahead of LCSTCR: choice 3 stores 2, the legacy profile.
      for (int k = 1; k <= 4; ++k) put(" " + one_digit(k) + ") " + depth_name(k - 1));
      put("");
      int answer = 0;
      ENTSEL(answer, u(), qio::kKeyboardUnit, t.IPAG);
      const MenuStep step = menu_step(answer, 4, t.LBACK, [&] { CURHLP4(u(), qio::kKeyboardUnit, t.IPAG); });
      if (step == MenuStep::again) continue;
      // A jump leaves the page for the page it names (CURENT follows it).
      if (step == MenuStep::leave) return false;
      // A blank answer stands for the present setting. With LCSTCR 1 it becomes 2, which stores 1
      // again and returns to the main page.
      if (answer == 0) answer = t.LCSTCR + 1;
      else if (answer < 0) continue;
      const int old = t.LCSTCR;
      t.LCSTCR = answer - 1;
      // Newly choosing the legacy profile leads straight on to its data. LBACK is set as if the
      // user had typed item 4 when the count is not within 1 to 5, or item 5 when it is: a count
      // of 0 asks for the count, a count of 4 opens the editor. Choosing it again while it is in
      // force just returns.
      if (answer == 3 && old != 2) {
        if (t.NCURNT <= 0 || t.NCURNT > 5) {
          t.LBACK = 4;
          put("");
          put("");
        } else {
          t.LBACK = 5;
        }
        return true;
      }
      return false;
    }
  }

  // Spectral-type sub-page; false: back to the main page at once.
  bool spectrum_subpage() {
    for (;;) {
      CLEAR(u());
      put(" -- Current Spectral Type --");
      put("");
      put("");
      for (int i = 1; i <= 4; ++i) put(" " + one_digit(i) + ") " + CURPRT(i));
      int answer = 0;
      ENTSEL(answer, u(), qio::kKeyboardUnit, t.IPAG);
      const MenuStep step = menu_step(answer, 4, t.LBACK, [&] { CURHLP2(u(), qio::kKeyboardUnit, t.IPAG); });
      if (step == MenuStep::again) continue;
      // A blank answer keeps the present spectrum and its values.
      if (step == MenuStep::leave || answer <= 0) return false;
      t.CURTYP = answer - 1;
      // Type 1 takes the density itself, while type 3 takes the RMS fraction and derives the
      // density from it. Types 0 and 2 need no number here.
      if (t.CURTYP == 1) {
        density_line();
        ENTERF(t.CURDEN, u(), qio::kKeyboardUnit);
      } else if (t.CURTYP == 3) {
        line7();
        ENTERF(t.RMS_CRNT, u(), qio::kKeyboardUnit);
        derive();
      }
      return true;
    }
  }
};

}  // namespace

void CURENT(int FRESLM, std::string_view PAGE) {
  TPCM& t = tpcm();
  // The factor depends on the unit system because the speed is held in knots, while the density is
  // shown in meters^2/sec or feet^2/sec.
  const float V2FAC = t.NUNTS == 1 ? 0.2644f : 2.846f;
  CurrentPage p{t, FRESLM, V2FAC / 0.1257f, t.NUNTS == 1 ? " meters^2/sec" : " feet^2/sec"};
  p.SPXUNT.resize(18, ' ');
  int saved = t.LCSTCR;
  for (;;) {
    if (t.LCOPY == 0) CLEAR(t.EDUNIT);
    // Refreshed on each pass, so an abort undoes a choice made in the same pass only. Once the
    // page has been shown again with the legacy profile, aborting the editor keeps that profile.
    saved = t.LCSTCR;
    p.screen(PAGE);
    // The print pass does not return here. It goes on to the closing steps, so that a legacy
    // profile gets its own table printed after the page.
    if (t.LCOPY != 0) {
      t.LBACK = 0;
      TWOPG(t.LCOPY, t.EDUNIT);
    } else {
      ENTSEL(t.LBACK, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
      if (t.LBACK == kNavHelp) {
        CURHLP1(t.EDUNIT, qio::kKeyboardUnit, t.IPAG, t.SIMTYP);
        continue;
      }
      if (t.LBACK <= 0) return;
      switch (t.LBACK) {
        case 1:
          p.line1();
          ENTERF(t.CURSPD, t.EDUNIT, qio::kKeyboardUnit);
          // The speed enters the derived density squared, so doubling it makes CURDEN four times
          // as large.
          if (t.CURTYP == 3) p.derive();
          break;
        case 2:
          p.line2();
          ENTERF(t.CURHDG, t.EDUNIT, qio::kKeyboardUnit);
          break;
        case 3:
          // False skips the closing steps, which would otherwise act on an old LBACK. True falls
          // through to them with LBACK 4 or 5 set by the sub-page.
          if (!p.depth_subpage(saved)) {
            // A jump has to leave CURENT so that the caller can follow it to the page held in
            // IPAG.
            if (t.LBACK == kNavJump) return;
            continue;
          }
          break;
        case 4:
        case 5:
          // The profile's items, shown with the legacy profile only (the
          // closing steps below edit them).
          if (t.LCSTCR != 2) note_no_item(t.LBACK);
          // With the legacy profile in force nothing is done here, and the closing steps pick up
          // LBACK 4 or 5. Otherwise the note is the whole effect, as both steps require LCSTCR 2.
          break;
        case 6:
          if (FRESLM != 0) {
            note_no_item(t.LBACK);
            continue;
          }
          if (!p.spectrum_subpage()) {
            if (t.LBACK == kNavJump) return;
            continue;
          }
          break;
        case 7:
          if (p.item7_shown()) {
            p.line7();
            ENTERF(t.RMS_CRNT, t.EDUNIT, qio::kKeyboardUnit);
            // For the other spectra that show this item in case type 14, the density does not
            // depend on the fraction and is left alone.
            if (t.CURTYP == 3) p.derive();
          } else {
            note_no_item(t.LBACK);
          }
          break;
        default:
          note_no_item(t.LBACK);
          break;
      }
    }
    // Closing step.
    if (t.LCSTCR == 2 && (t.LBACK == 5 || t.LCOPY != 0)) {
      int result = 0;
      CRNTIN("Current Speed Profile Specification", t.DPTHI, t.VELI, t.DEPTH, t.NCURNT, t.EDUNIT, qio::kKeyboardUnit,
             result, t.LCOPY, t.IPAG);
      if (t.LCOPY != 0) return;
      // The value -1 is what Abort entry returns. A user who came from the power law through the
      // sub-page gets the power law back, not an unwanted legacy profile.
      if (result == -1) t.LCSTCR = saved;
      // A jump typed at the profile editor leaves the page for the page it names.
      if (result == kNavJump) {
        t.LBACK = kNavJump;
        return;
      }
      continue;
    }
    if (t.LCSTCR == 2 && t.LBACK == 4) {
      p.line4();
      ENTER_COUNT(t.NCURNT, 0, 5, "the number of points", t.EDUNIT, qio::kKeyboardUnit);
      continue;
    }
    // Ends the print pass when there is no legacy profile to print; in normal editing the loop
    // goes round and draws the page again.
    if (t.LCOPY != 0) return;
  }
}

// Edits the caller's arrays in place and keeps a copy for Abort entry. ITEMP returns -1 after an
// abort, 0 after a print pass, and otherwise the leaving answer.
void CRNTIN(std::string_view CTYPE, std::span<float, 5> DPTHI, std::span<float, 5> VELI, float DEPTH, int& NROW,
            int IOSCRN, int KBD_, int& ITEMP, int& LCOPY, int& IPAG) {
  MAXCHK(NROW, 5);  // the table holds five points
  const int saved_count = NROW;
  float saved_depth[5], saved_speed[5];
  for (int k = 0; k < 5; ++k) {
    saved_depth[k] = DPTHI[static_cast<std::size_t>(k)];
    saved_speed[k] = VELI[static_cast<std::size_t>(k)];
  }
  // The prompt's page word: the page of a jump, the item of "?n".
  int& page_word = IPAG;
  int row = 0;  // the row typed at the last eliminate or insert prompt
  // These two accessors take row numbers from 1, as printed on the page, so the code below can use
  // typed numbers directly.
  auto D = [&](int k) -> float& { return DPTHI[static_cast<std::size_t>(k - 1)]; };
  auto S = [&](int k) -> float& { return VELI[static_cast<std::size_t>(k - 1)]; };
  for (;;) {
    const int u = IOSCRN;
    if (LCOPY == 0) CLEAR(u);
    qio::write_line(u, " ++> Enter " + std::string(CTYPE));
    qio::write_line(u, "");
    qio::write_line(u, "        Depth Below    Current");
    qio::write_line(u, "          Surface       Speed");
    qio::write_line(u, "            (x)        (y, kts)");
    qio::write_line(u, "");
    for (int k = 1; k <= NROW; ++k)
      qio::write_line(u, " " + qio::fmt_i(k, 2) + ") " + qio::fmt_f(D(k), 12, 2) + qio::fmt_f(S(k), 12, 2));
    qio::write_line(u, "");
    // The commands are numbered after the rows and move with the count: with three rows they are 4
    // to 7, and with an empty table 1 to 4. The tests below must therefore use the same NROW that
    // was displayed.
    qio::write_line(u, " " + qio::fmt_i(NROW + 1, 2) + ") Change the number of points in current profile");
    qio::write_line(u, " " + qio::fmt_i(NROW + 2, 2) + ") Eliminate a row and collapse array");
    qio::write_line(u, " " + qio::fmt_i(NROW + 3, 2) + ") Insert a null row and expand array");
    qio::write_line(u, " " + qio::fmt_i(NROW + 4, 2) + ") Abort entry");
    if (LCOPY != 0) {
      TWOPG(LCOPY, u);
      ITEMP = 0;
      return;
    }
    ENTSEL(ITEMP, u, KBD_, page_word);
    const int n = ITEMP;
    if (n == kNavHelp) {
      CURHLP3(u, KBD_, page_word);
    } else if (n > NROW + 4) {
      note_no_item(n);
    } else if (n == NROW + 1) {
      ENTER_COUNT(NROW, 0, 5, "the number of points", u, KBD_);
    } else if (n == NROW + 2 || n == NROW + 3) {
      const bool eliminate = n == NROW + 2;
      WRTLIN(eliminate ? "Enter row to eliminate: " : "Enter row to nullify/insert: ", 0, u);
      int scratch = 0;
      READI(row, KBD_, scratch);
      // A row outside the table changes nothing, and the page is simply shown again.
      if (row >= 1 && row <= NROW) {
        if (eliminate) {
          // Works upward so that each row is copied before it is overwritten. Row 5 keeps its old
          // contents, and NROW is unchanged, so the count is adjusted through its own item.
          for (int k = row; k <= 4; ++k) {
            D(k) = D(k + 1);
            S(k) = S(k + 1);
          }
        } else {
          // Works downward for the same reason; going up would spread one row over all those below
          // it. Inserting at 2 into depths 10, 20, 30 gives 10, 0, 20, 30. With the count still 3,
          // the 30 sits in row 4 until the count is raised, and whatever row 5 held is lost.
          for (int k = 5; k >= row + 1; --k) {
            D(k) = D(k - 1);
            S(k) = S(k - 1);
          }
          D(row) = 0.0f;
          S(row) = 0.0f;
        }
      }
    } else if (n == NROW + 4) {
      NROW = saved_count;
      for (int k = 1; k <= saved_count; ++k) {
        D(k) = saved_depth[k - 1];
        S(k) = saved_speed[k - 1];
      }
      ITEMP = -1;
      return;
    } else if (n <= 0) {
      if (NROW == 0) return;  // an empty table has nothing to check
      // The last row must lie exactly at DEPTH or have zero speed. With a depth of 1000, a last
      // row of 800 at 0.5 knots is held back, while 800 at 0 or 1000 at 0.5 passes.
      if (D(NROW) != DEPTH && S(NROW) != 0.0f) {
        qio::write_line(u, "");
        vhelp::text(u, {" ++> WARNING: If current-associated mooring loads are required,",
                        "              the last row of data above must represent either",
                        "              the current at the bottom or a zero current value",
                        "              in the last row"});
        int ignored = 0;
        PRSRET(u, KBD_, ignored);
      } else if (D(1) == 0.0f) {
        qio::write_line(u, "");
        qio::write_line(u, " ++> WARNING: A surface point at depth 0.00 is implicit. You must");
        qio::write_line(u, "              therefore eliminate the surface point in this array.");
        int ignored = 0;
        PRSRET(u, KBD_, ignored);
      } else {
        return;
      }
    } else {
      // Typing a row number starts there and runs on to the last row in use, until ENTCRD sets cr.
      // With four rows, answering 2 offers rows 2, 3 and 4.
      for (int k = n; k <= NROW; ++k) {
        bool cr = false;
        // Fills the third coordinate of ENTCRD, which is told to take two.
        float z = 0.0f;
        ENTCRD(k, D(k), S(k), z, 2, u, KBD_, cr);
        if (cr) break;
      }
    }
  }
}

namespace {

void help_frame(int u, int col, std::string_view title) {
  CLEAR(u);
  vhelp::at_column(u, col, title);
}

// Adapts a plain note function to the callable that numbered_notes expects, passing extra along
// with each item number. The inner lists of screens hold the items that share a screen.
void help(int u, int KBD_, int& LINE, const std::vector<std::vector<int>>& screens,
          void (*note)(int u, int n, int extra), int extra, int max_item) {
  vhelp::numbered_notes(u, KBD_, LINE, screens, max_item, [&](int n) { note(u, n, extra); });
}

// Items 1 to 6 have fixed texts and the default case is item 7. CREATR receives the case type from
// CURENT and matters for that last note alone.
void item_note(int u, int n, int CREATR) {
  using vhelp::text;
  switch (n) {
    case 1:
      text(u, {"     The current speed entered here is the surface current."});
      break;
    case 2:
      text(u, {"     Current heading: right-handed earth-fixed system, z up, zero along +x,",
               "     angles counter-clockwise (90 degrees along +y).  The heading is the",
               "     direction towards which the current flows: 180 degrees flows towards",
               "     -x, 90 degrees from right to left.  At vessel heading 0 the global and",
               "     vessel systems coincide.",
               "                  +y (90)",
               "                   |",
               "                   |",
               "        (180) -----+-----> +x (0)",
               "                   |"});
      break;
    case 3:
      text(u, {"     The one-seventh power law gives the speed at depth H below the surface",
               "     in water of total depth D as",
               "          Speed = (Surface Current)*{1 - H/D}^(1/7).",
               "     \"No variation\" keeps speed and direction constant with depth.  The",
               "     in-case (\"legacy\") profile is entered on a sub-page of this page.  For",
               "     the power law and the user profiles the current loads on the vessel use",
               "     a current averaged over the vessel draft instead of the surface current."});
      break;
    case 4:
      text(u, {"     Shown only with the in-case profile: the number of points in the water",
               "     column."});
      break;
    case 5:
      text(u, {"     Shown only with the in-case profile: the sub-page for the profile."});
      break;
    case 6:
      text(u, {"     Several current speed spectra describe the variation of the current in",
               "     time; details are on the sub-page of this item."});
      break;
    default:
      text(u, {"     The fractional RMS fluctuation (RMS/mean) is required by the",
               "     band-limited white spectrum."});
      // Case type 14 is also the one for which item7_shown offers the item without the white
      // spectrum, so the note explains that second use here.
      if (CREATR == 14) {
        qio::write_line(u, "");
        qio::write_line(u, " ++> Item Number  7");
        text(u, {"     For a tension-leg platform the value makes a minor adjustment to the",
                 "     low-frequency tendon and riser loads in a fluctuating current; zero",
                 "     removes it.  It is taken as invariant over the water column."});
      }
      break;
  }
}

// The unnamed third parameter is there to match the signature that help calls. Notes are numbered
// like the sub-page menu, so note 1 belongs to LCSTCR 0.
void depth_note(int u, int n, int) {
  using vhelp::text;
  switch (n) {
    case 1:
      // As an example, a surface current of 2 knots in 1000 of water gives 2 * 0.5^(1/7), about
      // 1.81 knots, at a depth of 500, and zero at the bottom.
      text(u, {"     One-seventh power law: the speed at depth H below the surface in water",
               "     of total depth D is",
               "          Speed = (Surface Current)*{1 - H/D}^(1/7)."});
      break;
    case 2:
      text(u, {"     No variation: speed and direction are constant with depth."});
      break;
    case 3:
      text(u, {"     The in-case (\"legacy\") profile is entered on a sub-page of the current",
               "     page.  The current loads on the vessel use a current averaged over the",
               "     vessel draft."});
      break;
    default:
      text(u, {"     \"CRNTPROF.txt\": a text file of [depth, speed in knots, direction in",
               "     degrees] records below the surface, mainly for current loads on slender",
               "     members (tendons, mooring lines, risers); hull current loads use the",
               "     speed variation of the file but keep the surface direction down to the",
               "     hull draft.  The first line holds the number of records, at most 101.",
               "     Directions are environmental headings counter-clockwise (a current",
               "     running westward has heading 90 degrees).  Records are ordered",
               "     monotonically by depth, without the surface point (depth 0), which is",
               "     given on the page; speeds are non-negative; items are separated by any",
               "     standard value separator (comma or tab); at least one empty line ends",
               "     the file; line ends are those of the host system.  Example:",
               "          10",
               "          10.0, 2.0, 90.0",
               "          20.0, 1.9, 90.0",
               "          ...",
               "          300.0, 0.0, 90.0",
               "     Any description may follow the data."});
      break;
  }
}

// Note numbers are CURTYP plus one, in step with the spectral-type menu.
void spectrum_note(int u, int n, int) {
  using vhelp::text;
  switch (n) {
    case 1:
      text(u, {"     Steady current: no time variation, no low-frequency oscillation of the",
               "     vessel."});
      break;
    case 2:
      text(u, {"     Legacy point spectrum: one value of the current speed spectrum at the",
               "     surge natural frequency of the moor, for a spectrum on the band 0 to",
               "     infinity, in speed^2 per rad/s with speed in the case's units."});
      break;
    case 3:
      text(u, {"     \"CRNTSPEC.txt\" user spectrum: first line the number of pairs, then one",
               "     (circular frequency in rad/s, spectral value) pair per line, at most",
               "     1000 pairs; values in (ft/s)^2 or (m/s)^2 per rad/s.  A span of 0.0005",
               "     to 0.5 rad/s covers modal periods of 10 to 10,000 s; frequencies outside",
               "     the span are warned about and extrapolated linearly from the end values.",
               "     Pairs are ordered monotonically in frequency, ascending or descending,",
               "     with comma or tab separators; at least one empty line ends the file.",
               "     The area under the spectrum over 0 to infinity equals the variance of",
               "     the speed; values given per hertz are to be divided by 2 pi."});
      break;
    default:
      // The fraction described here is RMS_CRNT, and the formula is the one derive applies. At 2
      // knots, a fraction of 0.1 means an RMS fluctuation of 0.2 knots.
      text(u, {"     Band-limited white spectrum: one parameter, the fractional RMS of the",
               "     band-limited speed fluctuation over the band of low-frequency vessel",
               "     motions (periods of about one minute to one hour), typically 0.05 to",
               "     0.15.  The spectrum is \"So = [(Vrms)^2]/(dW)\" with the bandwidth dW",
               "     taken as 0.02 Hz; it is invariant over the water column."});
      break;
  }
}

}  // namespace

// Spreads seven items over five screens; 7 is also the highest item number handed to
// numbered_notes, so both must grow if the page gains an item.
void CURHLP1(int IOSCRN, int KBD_, int& LINE, int CREATR) {
  help_frame(IOSCRN, 22, "****  Current Definition Notes  ****");
  help(IOSCRN, KBD_, LINE, {{1}, {2}, {3}, {4, 5}, {6, 7}}, item_note, CREATR, 7);
}

void CURHLP4(int IOSCRN, int KBD_, int& LINE) {
  help_frame(IOSCRN, 18, "****  Current Depth Variation Notes  ****");
  help(IOSCRN, KBD_, LINE, {{1, 2}, {3}, {4}}, depth_note, 0, 4);
}

void CURHLP2(int IOSCRN, int KBD_, int& LINE) {
  help_frame(IOSCRN, 22, "****  Current Spectrum Help  ****");
  help(IOSCRN, KBD_, LINE, {{1, 2}, {3}, {4}}, spectrum_note, 0, 4);
}

// Shows the same text whatever LINE holds, since the rows of the profile have no notes of their
// own. Its rules on the last row and the surface point are those that CRNTIN enforces on leaving,
// so text and checks should change together.
void CURHLP3(int IOSCRN, int KBD_, int& LINE) {
  help_frame(IOSCRN, 22, "****  Current Profile Notes  ****");
  qio::write_line(IOSCRN, "");
  vhelp::text(IOSCRN,
              {"     The profile serves (1) to determine an average current acting on the",
               "     submerged part of the vessel and, if requested, (2) to estimate current",
               "     loads on subsurface mooring structures.  The speed varies linearly",
               "     between the given levels.  Depths are positive, zero at the surface,",
               "     increasing monotonically down the table.  The implicit surface point",
               "     (the surface current at depth 0) must not appear as the first point.",
               "     For current-associated mooring loads the last row should be either the",
               "     full water depth (with the bottom current, if any) or a level below the",
               "     surface with zero current."});
  PRSRET(IOSCRN, KBD_, LINE);
}
