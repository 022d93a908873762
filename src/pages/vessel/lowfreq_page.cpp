/*
 * Runs the interactive page that chooses how the wind, current and wave-drift coefficients of a
 * vessel are modelled. LOWVES loops: it prints the page, reads an item number, refuses items that
 * do not apply, edits the caller's records in place and then runs closing steps that may open a
 * coefficient table editor. Each family has one selector holding a separate model code for Cx, Cy
 * and Cz, and the flags that show or hide items are worked out again before each display. S.LBACK
 * carries the selected item or exit code between the steps; a nonzero S.LCOPY prints the page
 * without asking for an item.
 */
#include "pages/vessel/lowfreq_page.h"

#include <cstdint>
#include <span>
#include <string>

#include "pages/vessel/coefficient_table.h"
#include "pages/vessel/help_text.h"
#include "pages/vessel/lowfreq_help.h"
#include "session/coefficient_table_rule.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {


// Position gives meaning: entry c - 1 labels model code c, the value kept in the selector.
// Inserting a label in the middle would shift the stored codes and break tests on fixed codes,
// such as 4 and 6 for current.
const char* const TNKWND[5] = {"User-Specified LOWDAT", "User-Specified WINDCOFS.txt", "Barge (Marvane)",
                               "OCIMF Tanker '77 (extended)", "Cylindrical Vessel"};
const char* const TNKCUR[7] = {"User-Specified LOWDAT",        "User-Specified CRNTCOFS.txt", "Barge (Marvane)",
                               "NSMB Tanker '91",              "Extreme Cylindrical Bow '91", "OCIMF Tanker '77",
                               "Cylindrical Vessel"};
const char* const TNKWAV[7] = {"User-Specified DRFTCOFS.txt", "Tanker (Legacy)", "Semi (Legacy)",
                               "Buoy or round ship",          "Caisson Spar",    "Tanker (2001)",
                               "Semi/TLP (2001)"};
// Length of each label table above, indexed by family - 1. It bounds both the menu and the lookup
// in model_label, so it must change together with the tables.
constexpr int kChoices[3] = {5, 7, 7};
const char* const kFamily[3] = {"Wind", "Current", "Wave"};

// Page state rebuilt before each display.
struct Flags {
  // Value 1 means that one model serves Cx, Cy and Cz of the family, which then shows a single
  // item. Items 1, 11 and 21 toggle these three.
  std::int32_t SWNFM = 0, SCRFM = 0, SWVFM = 0;
  std::int32_t WNDUSR = 0, CURUSR = 0, WAVUSR = 0, LCTNKR = 0, LWTNKR = 0, LWNBRG = 0, LCRBRG = 0;
};

// Exact comparison works because the bow menu stores exactly 0 or 1. A factor above 1 matches no
// case and gets the last text; a negative one would read as interpolated.
std::string bow_text(float factor, bool wind) {
  if (factor == 0.0f) return qio::left_field(wind ? "Conventional" : "Conventional (w/bulb)", 24);
  if (factor == 1.0f) return qio::left_field(wind ? "Cylindrical          " : "Cylindrical (no bulb)", 24);
  if (factor < 1.0f) return qio::left_field("Interpolated", 24);
  return qio::left_field("Whoops!", 24);
}
// Decides whether items 8 and 18 exist. Entering a factor of 0 or 1 there makes the item
// disappear; choice 3 of the bow menu brings it back.
bool interpolated(float factor) { return factor != 0.0f && factor < 1.0f; }

// Working state of one call of LOWVES. V, C and S refer to the caller's records, so an edit takes
// effect at once and leaving the page does not undo it.
struct Visit {
  BodyBlock& V;
  LOWCOF& C;
  TPCM& S;
  Flags f;
  int u() const { return S.EDUNIT; }
  // Model code of one component: k is 1 for Cx, 2 for Cy and 3 for Cz.
  int field(std::int32_t sel, int k) const { return NIBVAL(sel, k, S.EDUNIT); }
  bool any_wave(std::initializer_list<int> codes) const {
    for (int c : codes)
      if (ONEON(V.LWVCOF, c, S.EDUNIT)) return true;
    return false;
  }
  void tnkrid() {
    TNKRID(V.LWBARG, f.SWNFM, f.WNDUSR, V.LCBARG, f.SCRFM, f.CURUSR, V.LWVCOF, f.SWVFM, f.WAVUSR, f.LCTNKR, f.LWTNKR,
           f.LWNBRG, f.LCRBRG, S.EDUNIT);
  }
  void item(int n, const std::string& text) { qio::write_line(u(), " " + qio::fmt_i(n, 2) + ") " + text); }
  std::string real(float x) const { return qio::fmt_f(x, 11, 2); }

  // Item numbers are base + k, so base 11 gives 12, 13 and 14. In uniform mode only base + 1 is
  // printed, with the code of field 1 standing for all three components.
  void family_items(int base, int family, std::int32_t sel, std::int32_t uniform) {
    if (uniform == 1) {
      const char* text = family == 1 ? "Wind force model ............................ "
                                     : (family == 2 ? "Current force model ......................... "
                                                    : "Wave force model ............................ ");
      item(base + 1, std::string(text) + model_label(family, field(sel, 1)));
    } else {
      static const char* const kTexts[3] = {"Head-on Coefficients (Cx) ................... ",
                                            "Beam-on Coefficients (Cy) ................... ",
                                            "Moment Coefficients  (Cz) ................... "};
      for (int k = 1; k <= 3; ++k) item(base + k, std::string(kTexts[k - 1]) + model_label(family, field(sel, k)));
    }
  }

  void line7() { item(7, "Freeboard-Based Load ........................" + real(V.LOADED) + " Percent"); }
  void line8() { item(8, "Bow Interpolation Factor ...................." + real(V.BOWWND)); }
  void line17() { item(17, "Draft-Based Load ............................" + real(V.DFTPCT) + " Percent"); }
  void line18() { item(18, "Bow Interpolation Factor ...................." + real(V.BOWCUR)); }
  void line27() { item(27, "Head-on shadowing & geometry factor ........." + real(V.XSHDOW)); }
  void line28() { item(28, "Beam-on shadowing & geometry factor ........." + real(V.YSHDOW)); }
  void line31() {
    item(31, "Vessel Deadweight ..........................." + real(V.DWTONS) + UNITP(0 + S.NUNTS));
  }

  void display(const std::string& PAGE, const std::string& TUGBAR) {
    const int un = u();
    if (S.LCOPY == 0) CLEAR(un);
    qio::write_line(un, "   ****  Page " + PAGE + ": " + TUGBAR + " Low-Frequency " + "Dynamics Characteristics  ****");
    // Has to come before the first test of a flag below, since an edit or toggle in the previous
    // round may have changed the selectors or switches.
    tnkrid();
    const std::string wbow = bow_text(V.BOWWND, true);
    const std::string cbow = bow_text(V.BOWCUR, false);
    qio::write_line(un, "");
    item(1, "Toggle independent <<Wind>> Cx, Cy, Cz");
    family_items(1, 1, V.LWBARG, f.SWNFM);
    if (f.WNDUSR == 1) item(5, "Specify wind force coefficients");
    if (f.LWTNKR == 1) {
      qio::write_line(un, "");
      item(6, "Above-Water Bow Shape ....................... " + wbow);
      line7();
      if (interpolated(V.BOWWND)) line8();
    }
    qio::write_line(un, "");
    item(11, "Toggle independent <<Current>> Cx, Cy, Cz");
    family_items(11, 2, V.LCBARG, f.SCRFM);
    if (f.CURUSR == 1) item(15, "Specify current force coefficients");
    if (f.LCTNKR != 0) {
      qio::write_line(un, "");
      item(16, "Below-Water Bow Shape ....................... " + cbow);
      if (f.LCTNKR == 2) line17();
      if (interpolated(V.BOWCUR)) line18();
      const int f1 = field(V.LCBARG, 1);
      // The 40% curve counts only below full load: by linear interpolation between 40 and 100, a
      // load of 70 gives it the weight (100 - 70) / 60 = 0.5, and 100 gives it 0. Code 15 is model
      // 4 with the mean curve on.
      if (V.DFTPCT != 100.0f && (f1 == 15 || f1 == 4))
        item(19, "Use NSMB \"Mean\" curve for 40% load condition: " + std::string(f1 == 15 ? "Yes" : "No"));
    }
    qio::write_line(un, "");
    item(21, "Toggle independent <<Wave>> Cx, Cy, Cz");
    family_items(21, 3, V.LWVCOF, f.SWVFM);
    if (f.WAVUSR == 1) {
      qio::write_line(un, " ");
      item(26, "Apply current correction to drift forces?     " + std::string(YESNO(V.CURCOR)));
    }
    const bool cyl = any_wave({3, 5, 7});
    // Code 3 brings up the shadowing factors by itself; codes 5 and 7 need the legacy coefficient
    // switch as well.
    if (cyl && (any_wave({3}) || S.LEG_CYL_DFC == 1)) {
      qio::write_line(un, " ");
      line27();
      line28();
    }
    if (cyl) {
      qio::write_line(un, "");
      item(29, "Use legacy cylinder DFCs ....................       " + std::string(YESNO(S.LEG_CYL_DFC)));
    }
    if (f.LWTNKR == 1) {
      qio::write_line(un, "");
      line31();
    }
  }

  // Item numbers are fixed while the display hides those that do not apply, so a hidden number can
  // still be typed. A change to a condition in display usually needs its counterpart here. Items
  // 27 and 28 are accepted whatever the wave model, and 19 makes its own test when it is carried
  // out.
  bool refused(int n) const {
    switch (n) {
      case 3:
      case 4:
        return f.SWNFM == 1;
      case 13:
      case 14:
        return f.SCRFM == 1;
      case 23:
      case 24:
        return f.SWVFM == 1;
      case 5:
        return f.WNDUSR != 1;
      case 15:
        return f.CURUSR != 1;
      case 6:
      case 7:
      case 31:
        return f.LWTNKR == 0;
      case 8:
        return f.LWTNKR == 0 || !interpolated(V.BOWWND);
      case 16:
        return f.LCTNKR == 0;
      case 17:
        return f.LCTNKR != 2;
      case 18:
        return f.LCTNKR == 0 || !interpolated(V.BOWCUR);
      case 26:
        return f.WAVUSR != 1;
      case 29:
        return !any_wave({5, 7});
      case 1: case 2: case 11: case 12: case 19: case 21: case 22: case 27: case 28:
        return false;
      default:
        return true;  // 9, 10, 20, 25, 30 and above 31
    }
  }

  // Model selection of field k of family fam; returns the code that ends the
  // visit (negative), LBACK 5 / 15 for a table editor, or 0 for the page again.
  int model_menu(int item_no, int fam, int k) {
    std::int32_t& sel = fam == 1 ? V.LWBARG : (fam == 2 ? V.LCBARG : V.LWVCOF);
    const std::int32_t uniform = fam == 1 ? f.SWNFM : (fam == 2 ? f.SCRFM : f.SWVFM);
    static const char* const kComp[3] = {" Cx", " Cy", " Cz"};
    std::string name = kFamily[fam - 1];
    // With a uniform family the heading is just "Wind"; otherwise the component is added, so item
    // 3 gives "Wind Cy".
    if (!(uniform == 1 && (item_no == 2 || item_no == 12 || item_no == 22))) name += kComp[k - 1];
    const int count = kChoices[fam - 1];
    for (;;) {
      const int un = u();
      CLEAR(un);
      qio::write_line(un, "");
      qio::write_line(un, " +++  " + name + " Model Selection  +++");
      qio::write_line(un, "");
      qio::write_line(un, "");
      for (int c = 1; c <= count; ++c) qio::write_line(un, " " + qio::fmt_i(c, 1) + ") " + model_label(fam, c));
      int answer = 0;
      ENTSEL(answer, un, qio::kKeyboardUnit, S.IPAG);
      const auto help = [&] {
        if (fam == 1) WNDFHP(un, qio::kKeyboardUnit, S.IPAG);
        if (fam == 2) CURFHP(un, qio::kKeyboardUnit, S.IPAG);
        if (fam == 3) WAVFHP(un, qio::kKeyboardUnit, S.IPAG);
      };
      const MenuStep step = menu_step(answer, count, S.LBACK, help, MenuRedisplay::again);
      if (step == MenuStep::again) continue;
      // A jump ends the visit (LBACK holds it) for the page it names, as any
      // other letter does, returned as read.
      if (step == MenuStep::leave) return kNavJump;
      if (answer == 0) return 0;
      if (answer < 0) return answer;
      // Read before the selector is overwritten, because the editor opens only on a change to
      // choice 1. Choosing 1 again returns to the page; items 5 and 15 reach the editor in that
      // case.
      const int old = field(sel, k);
      // Writes field k alone, even for a uniform family. The selector and the uniform switch then
      // go to TNKRID together before the page is shown again.
      NIBSET(sel, k, answer, un);
      if (fam == 1 && answer == 1 && old != 1) return 5;
      // This 15 is the page item of the current table editor, not the model code 15 that item 19
      // stores.
      if (fam == 2 && answer == 1 && old != 1) return 15;
      return 0;
    }
  }

  // Bow type of the wind (6) or current (16); true when a choice was made.
  bool bow_menu(int item_no) {
    float& factor = item_no == 6 ? V.BOWWND : V.BOWCUR;
    for (;;) {
      const int un = u();
      CLEAR(un);
      qio::write_line(un, "");
      qio::write_line(un, std::string("+++  ") + (item_no == 6 ? "Wind" : "Current") +
                              "-Related Bow Type Selection  +++");
      qio::write_line(un, "");
      vhelp::text(un, {" 1) Conventional (with bulb)", " 2) Cylindrical (no bulb)", " 3) Interpolated (on 1 & 2)", ""});
      int answer = 0;
      ENTSEL(answer, un, qio::kKeyboardUnit, S.IPAG);
      const auto help = [&] {
        if (item_no == 6) {
          WBOWHP(un, qio::kKeyboardUnit, S.IPAG);
        } else {
          const int f1 = field(V.LCBARG, 1);
          // Cx decides first: with code 6 there, the OCIMF screens appear even if Cy or Cz uses
          // model 4. Code 15 needs its own test because it differs from 4.
          if (f1 == 6)
            OCIMHP(un, qio::kKeyboardUnit, S.IPAG);
          else if (ONEON(V.LCBARG, 4, un) || f1 == 15)
            NSMBHP(un, qio::kKeyboardUnit, S.IPAG);
          else
            OCIMHP(un, qio::kKeyboardUnit, S.IPAG);
        }
      };
      const MenuStep step = menu_step(answer, 3, S.LBACK, help, MenuRedisplay::again);
      if (step == MenuStep::again) continue;
      // A jump leaves the page for the page it names (LOWVES follows it).
      if (step == MenuStep::leave || answer <= 0) return false;
      if (answer == 1) factor = 0.0f;
      else if (answer == 2) factor = 1.0f;
      else factor = 0.5f;
      return true;
    }
  }

  // Pulls an entry to the nearest limit: 120 becomes 100 and -5 becomes 0.
  void clamp_percent(float& x) {
    if (x > 100.0f) x = 100.0f;
    if (x < 0.0f) x = 0.0f;
  }

  // Shows the current value, then reads into a copy. An entry outside 0 to 1 is dropped and the
  // old factor stays, unlike the percentages, which are clamped.
  void bow_factor(float& factor, void (Visit::*line)()) {
    (this->*line)();
    float work = factor;
    ENTERF(work, u(), qio::kKeyboardUnit);
    if (work > 1.0f || work < 0.0f) return;
    factor = work;
  }

  // Runs the table editor of the wind (true) or current table until it leaves;
  // returns false when the page ends (LBACK holds the code).  The editor
  // leaves a table the analysis cannot read only when the entry is aborted
  // on such a table: a model choice that opened the editor (`chosen`, the
  // selector as it stood before it) is then undone.
  bool table_loop(bool wind, const std::int32_t* chosen) {
    std::int32_t& sel = wind ? V.LWBARG : V.LCBARG;
    const CoefTable table = wind ? CoefTable{{C.UWNANG, C.UWNCX, C.UWNCY, C.UWNCZ}}
                                 : CoefTable{{C.UCRANG, C.UCRCX, C.UCRCY, C.UCRCZ}};
    std::int32_t& rows = wind ? C.NUWNPT : C.NUCRPT;
    for (;;) {
      // Reset in each round, so an answer from the previous round cannot be taken for a new one. A
      // positive result runs the editor again.
      int ITEMP = 0;
      COFUPD(wind ? "<<Wind Force>> Coefficient Specification" : "<<Current Force>> Coefficient Specification", sel,
             table, rows, 1, S.EDUNIT, qio::kKeyboardUnit, ITEMP, S.LCOPY, S.IPAG);
      // Tested before ITEMP: in copy mode one call of the editor is enough, and the undo below is
      // skipped.
      if (S.LCOPY != 0) return true;
      if (ITEMP == 0) {
        const std::span<const float, 21> coefs[3] = {table.col[1], table.col[2], table.col[3]};
        // A null pointer means the editor was opened by item 5 or 15 or for a copy. No model
        // choice was made then, so there is nothing to undo.
        if (chosen != nullptr && coefficient_table_fault(table.col[0], coefs, rows, sel, 1, S.EDUNIT).unreadable())
          sel = *chosen;
        return true;
      }
      if (ITEMP < 0) {
        S.LBACK = ITEMP;
        return false;
      }
    }
  }
};

}  // namespace

// Family must be 1 to 3, as it indexes kChoices unchecked. The code is checked: family 1 with code
// 6 gives the error text, since wind has five models. The result is set in a field of 29
// characters.
std::string model_label(int family, int code) {
  // Both forms of the NSMB model share one label; without this, 15 would fall outside the seven
  // current models.
  if (family == 2 && code == 15) code = 4;
  const char* text = " Index error";
  if (code >= 1 && code <= kChoices[family - 1])
    text = family == 1 ? TNKWND[code - 1] : (family == 2 ? TNKCUR[code - 1] : TNKWAV[code - 1]);
  return qio::left_field(text, 29);
}

// Returns when the reader leaves with a code of 0 or below, which S.LBACK then holds, or after a
// copy. Other edits come back round to a fresh display.
void LOWVES(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, LOWCOF& C, TPCM& S) {
  Visit vis{V, C, S, {}};
  const std::string page(PAGE), body(TUGBAR);
  // Called once, ahead of the loop, because items 1, 11 and 21 change these switches during the
  // visit.
  INITFM(V.LWBARG, vis.f.SWNFM, V.LCBARG, vis.f.SCRFM, V.LWVCOF, vis.f.SWVFM, S.EDUNIT);
  for (;;) {
    // The selector of the family whose model choice opens its table editor,
    // as it stood before the choice.
    std::int32_t before_choice = 0;
    bool chosen = false;
    vis.display(page, body);
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, S.EDUNIT);
      // Removes a 5 or 15 left from before, so that the user-table flags alone decide which tables
      // follow the page.
      S.LBACK = 0;
    } else {
      ENTSEL(S.LBACK, S.EDUNIT, qio::kKeyboardUnit, S.IPAG);
      // Help and redisplay are tested ahead of the exit on zero or negative codes, so neither can
      // end the page.
      if (S.LBACK == kNavHelp) {
        LOWVHP(S.EDUNIT, qio::kKeyboardUnit, S.IPAG);
        continue;
      }
      if (S.LBACK == kNavRedisplay) continue;
      if (S.LBACK <= 0) return;
      const int n = S.LBACK;
      if (vis.refused(n)) {
        note_no_item(n);
        continue;
      }
      bool closing = true;
      switch (n) {
        case 1: TOGGLE2(vis.f.SWNFM, S.IBATCH, S.EDUNIT, qio::kKeyboardUnit); break;
        case 11: TOGGLE2(vis.f.SCRFM, S.IBATCH, S.EDUNIT, qio::kKeyboardUnit); break;
        case 21: TOGGLE2(vis.f.SWVFM, S.IBATCH, S.EDUNIT, qio::kKeyboardUnit); break;
        case 2: case 3: case 4: case 12: case 13: case 14: case 22: case 23: case 24: {
          // Splits the item number into family and component: 23 gives 23 / 10 + 1 = 3 (wave) and
          // 23 % 10 - 1 = 2 (Cy).
          const int fam = n / 10 + 1;
          // For a wave item the saved value goes unused, as model_menu returns no editor code for
          // family 3 and chosen stays false.
          before_choice = fam == 1 ? V.LWBARG : V.LCBARG;
          const int code = vis.model_menu(n, fam, n % 10 - 1);
          if (code < 0) {
            S.LBACK = code;
            return;
          }
          if (code == 0) closing = false;
          chosen = code > 0;
          // An editor code replaces the item number, which makes the closing steps open that table
          // as if item 5 or 15 had been entered.
          S.LBACK = code == 0 ? n : code;
          break;
        }
        case 6:
        case 16:
          closing = vis.bow_menu(n);
          // bow_menu returns false both for a jump and for no choice; LBACK tells them apart,
          // having held 6 or 16 before the call.
          if (S.LBACK == kNavJump) return;
          break;
        case 7:
          vis.line7();
          ENTERF(V.LOADED, S.EDUNIT, qio::kKeyboardUnit);
          vis.clamp_percent(V.LOADED);
          break;
        case 17:
          vis.line17();
          ENTERF(V.DFTPCT, S.EDUNIT, qio::kKeyboardUnit);
          vis.clamp_percent(V.DFTPCT);
          break;
        case 8: vis.bow_factor(V.BOWWND, &Visit::line8); break;
        case 18: vis.bow_factor(V.BOWCUR, &Visit::line18); break;
        case 19:
          // Changes Cx alone, between 4 and 15. With another Cx code or another value of the flag,
          // the entry does nothing and the page comes back.
          if (vis.f.LCTNKR == 2) {
            const int f1 = vis.field(V.LCBARG, 1);
            if (f1 == 4) NIBSET(V.LCBARG, 1, 15, S.EDUNIT);
            else if (f1 == 15) NIBSET(V.LCBARG, 1, 4, S.EDUNIT);
          }
          break;
        case 26: TOGGLE2(V.CURCOR, S.IBATCH, S.EDUNIT, qio::kKeyboardUnit); break;
        case 27: vis.line27(); ENTERF(V.XSHDOW, S.EDUNIT, qio::kKeyboardUnit); break;
        case 28: vis.line28(); ENTERF(V.YSHDOW, S.EDUNIT, qio::kKeyboardUnit); break;
        case 29: TOGGLE2(S.LEG_CYL_DFC, S.IBATCH, S.EDUNIT, qio::kKeyboardUnit); break;
        case 31:
          vis.line31();
          ENTERF(V.DWTONS, S.EDUNIT, qio::kKeyboardUnit);
          if (V.DWTONS < 0.0f) V.DWTONS = 0.0f;
          break;
        default: break;  // 5, 15: the table editors of the closing steps
      }
      if (!closing) continue;
    }
    // Closing steps.
    vis.tnkrid();
    if (S.LBACK == 5 || (S.LCOPY != 0 && vis.f.WNDUSR == 1)) {
      if (!vis.table_loop(true, chosen ? &before_choice : nullptr)) return;
    }
    // Repeated because the wind editor may have put back the earlier wind selector, which is one
    // of TNKRID's inputs.
    vis.tnkrid();
    if (S.LBACK == 15 || (S.LCOPY != 0 && vis.f.CURUSR == 1)) {
      if (!vis.table_loop(false, chosen ? &before_choice : nullptr)) return;
    }
    // Tested after both tables, so a copy includes them. LCOPY is also handed to the editor, so a
    // value set there ends the visit in the same way.
    if (S.LCOPY != 0) {
      S.LBACK = 0;
      return;
    }
  }
}
