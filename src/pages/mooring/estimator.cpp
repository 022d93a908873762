// The line-property estimator dialogue and its help pages.
#include <string>
#include <string_view>

#include "pages/mooring/line_catalogue.h"
#include "pages/mooring/line_help.h"
#include "pages/vessel/help_text.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/items.h"

namespace {

// The choices of the last estimate, kept from call to call.
struct EstimatorContext {
  // Set only after line_kind_offered has accepted the number.
  int kind = 0;        // catalogue choice
  // Put back to air at the start of each weight estimate, so an earlier choice of water does not
  // carry over.
  int medium = 1;      // 1 air, 2 freshwater, 3 seawater
  // Filled through ENTSEL and then passed to the help pages as the item wanted, where 0 means all
  // items.
  int IPAGE = 0;       // page word of the estimator's own prompts
  // Converted from OD when the units are metric.
  float diameter = 0;  // inches
  // The BC2 value of the chosen line kind.
  float exponent = 0;
  // Handed to the breaking-strength estimate, which runs for strength and compliance requests; the
  // weight requests leave the earlier value standing.
  float strength = 0;  // kips
};
// One instance serves every call, so two estimates must not run at the same time.
EstimatorContext g_est;

// Flags 0 and 3, the submerged and dry weights, share the last heading.
void heading(int unit, int iflag) {
  if (iflag == 2) {
    vhelp::text(unit, {" ***  Help for breaking strengths  ***", ""});
  } else if (iflag == 1) {
    vhelp::text(unit, {" ***  Help for line compliance coefficients  ***", ""});
  } else {
    vhelp::text(unit, {" ***  Help for line weight/length  ***", ""});
  }
}

// The numbering has gaps at 5, 9 and 10 between the groups. The numbers printed here are what the
// user types, so they must agree with line_kind_offered and with the cases of source_note.
void catalogue(int unit) {
  vhelp::text(unit, {"", "        >>> Chain Types <<<", ""});
  for (int k = 1; k <= 4; ++k) qio::write_line(unit, line_kind_label(k));
  vhelp::text(unit, {"", "        >>> Wire Rope Types <<<", ""});
  for (int k = 6; k <= 8; ++k) qio::write_line(unit, line_kind_label(k));
  vhelp::text(unit, {"", "        >>> Synthetic Rope Types <<<", ""});
  for (int k = 11; k <= 16; ++k) qio::write_line(unit, line_kind_label(k));
  vhelp::text(unit, {"", ""});
}

void help_title(int unit) {
  CLEAR(unit);
  qio::write_line(unit, std::string(18, ' ') + "****  Material Properties Help Notes  ****");
}

void item_heading(int unit, std::string_view label) {
  qio::write_line(unit, "");
  qio::write_line(unit, std::string(" ++> Item Number  ") + std::string(label));
}

void numbered_heading(int unit, int line) {
  qio::write_line(unit, "");
  qio::fwrite(unit, "(A,I2)", {" ++> Item Number  ", line});
}

// Any item other than 1 gets the database note, so callers must pass 1 or 2; HHLP1 checks this
// first.
void method_note(int unit, int item) {
  if (item == 1) {
    vhelp::text_after_blank(unit, {"     The three coefficients are fitted to your own array of (tension,",
                                   "     elongation) points.  Tensions are in kips or metric tons, elongations",
                                   "     a decimal fraction (an elongation of 10% is entered as 0.1).  The",
                                   "     point (0,0) is included automatically, so no zero values of",
                                   "     tension or elongation are accepted."});
  } else {
    vhelp::text_after_blank(unit, {"     The coefficients come from the built-in database: chain, wire rope",
                                   "     and kevlar follow Hooke's law with a single nonzero coefficient;",
                                   "     the other synthetic ropes have three distinct coefficients."});
  }
}

void medium_note(int unit) {
  vhelp::text_after_blank(unit, {"     The weight per unit length is estimated from the built-in database",
                                 "     for the indicated medium and the specified line type and diameter."});
}

// k is a catalogue number. The default case serves 14 to 16 but would also take a gap such as 5,
// so a number typed by the user has to pass line_kind_offered first, as in HHLP3.
void source_note(int unit, int k) {
  switch (k) {
    case 1:
      vhelp::text_after_blank(unit, {"     Oil Rig Quality chain data compiled from various sources by",
                                     "     Marvane, circa 1975."});
      break;
    case 2:
      vhelp::text_after_blank(unit, {"     Oil Rig Quality chain data from the Ramnas catalog, circa 1994."});
      break;
    case 3:
      vhelp::text_after_blank(unit, {"     Studless Grade RQ4 chain from the 1993 Vicinay Cadenas, S.A. catalog."});
      break;
    case 4:
      vhelp::text_after_blank(unit, {"     \"Inextensible\" chain has no tension-associated elongation; it serves",
                                     "     to compare with data that neglect material elasticity."});
      break;
    case 6:
      vhelp::text_after_blank(unit, {"     Oil Rig Quality wire rope data compiled from various sources."});
      break;
    case 7:
      vhelp::text_after_blank(unit, {"     Brydon data for \"blocked, unsheathed\" spiral strand wire rope,",
                                     "     the model before 1995."});
      break;
    case 8:
      vhelp::text_after_blank(unit, {"     Brydon data for \"blocked, unsheathed\" spiral strand wire rope,",
                                     "     the 1995 revision."});
      break;
    case 11:
      vhelp::text_after_blank(unit, {"     Samson Kevlar stranded rope with a Dacron protective sheath;",
                                     "     Samson data for wet rope (ca 1983)."});
      break;
    case 12:
      vhelp::text_after_blank(unit, {"     Samson data for wet rope (ca 1983)."});
      break;
    case 13:
      vhelp::text_after_blank(unit, {"     Samson Nystron rope, a nylon-polyester composite with a Dacron",
                                     "     sheath; Samson data for wet rope (ca 1983)."});
      break;
    default:
      vhelp::text_after_blank(unit, {"     Vermeire data, ca 1985."});
      break;
  }
}

}  // namespace

// Drops the last choices and the page word, so the next dialogue starts as in a fresh run.
void reset_help() { g_est = EstimatorContext{}; }

void HHLP1(int IOSCRN, int KBD, int& LINE) {
  help_title(IOSCRN);
  if (LINE == 0) {
    item_heading(IOSCRN, "1");
    method_note(IOSCRN, 1);
    item_heading(IOSCRN, "2");
    method_note(IOSCRN, 2);
  } else {
    numbered_heading(IOSCRN, LINE);
    if (LINE == 1 || LINE == 2) {
      method_note(IOSCRN, LINE);
    } else {
      vhelp::no_help_line(IOSCRN);
    }
  }
  PRSRET(IOSCRN, KBD, LINE);
}

void HHLP2(int IOSCRN, int KBD, int& LINE) {
  help_title(IOSCRN);
  if (LINE == 0) {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " ++> Item Numbers 1 -> 3");
    medium_note(IOSCRN);
  } else {
    numbered_heading(IOSCRN, LINE);
    // The three media share one note, so numbers from 4 up are the ones without help.
    if (LINE < 4) {
      medium_note(IOSCRN);
    } else {
      vhelp::no_help_line(IOSCRN);
    }
  }
  PRSRET(IOSCRN, KBD, LINE);
}

void HHLP3(int IOSCRN, int KBD, int& LINE) {
  help_title(IOSCRN);
  if (LINE == 0) {
    // The rows are used from the second screen on. The first screen counts 1 to 4 instead, because
    // there are four chain kinds and a row holds three.
    const int screens[4][3] = {{1, 2, 3}, {6, 7, 8}, {11, 12, 13}, {14, 15, 16}};
    for (int s = 0; s < 4; ++s) {
      if (s == 0) {
        // rows 1 to 4 share the first screen
        for (int k = 1; k <= 4; ++k) {
          item_heading(IOSCRN, std::to_string(k));
          source_note(IOSCRN, k);
        }
      } else {
        // Not done for the first screen, where it would wipe the title that help_title has just
        // written.
        CLEAR(IOSCRN);
        for (int k : screens[s]) {
          item_heading(IOSCRN, std::to_string(k));
          source_note(IOSCRN, k);
        }
      }
      // The loop runs on s alone, so what PRSRET leaves in LINE does not cut the remaining screens
      // short.
      PRSRET(IOSCRN, KBD, LINE);
    }
    return;
  }
  numbered_heading(IOSCRN, LINE);
  if (line_kind_offered(LINE)) {
    source_note(IOSCRN, LINE);
  } else {
    vhelp::no_help_line(IOSCRN);
  }
  PRSRET(IOSCRN, KBD, LINE);
}

// Runs in three steps: a first question that depends on IFLAG, the choice of a line kind from the
// catalogue, and the estimate. IFLAG 0 gives the submerged weight, 1 the compliance, 2 the
// breaking strength and 3 the dry weight. The result goes to WLNGTH; leaving at a prompt returns
// before WLNGTH or ALPHA is touched.
void HELP(float& WLNGTH, float* ALPHA, int NUNTS, float OD, int IFLAG, int EDUNIT, int KBD) {
  if (IFLAG == 0 || IFLAG == 3) {
    g_est.medium = 1;
    for (;;) {
      CLEAR(EDUNIT);
      heading(EDUNIT, IFLAG);
      // The dry weight needs no medium, so the question is skipped and the medium stays at air.
      if (IFLAG == 3) break;
      vhelp::text(EDUNIT, {"",
                           "  >>> Select submergence medium:",
                           "",
                           " 1) Air",
                           " 2) Freshwater",
                           " 3) Seawater",
                           "",
                           ""});
      int answer = 0;
      ENTSEL(answer, EDUNIT, KBD, g_est.IPAGE);
      // After help the menu is drawn again and the question repeated; no choice has been stored
      // yet.
      if (answer == kNavHelp) {
        HHLP2(EDUNIT, KBD, g_est.IPAGE);
        continue;
      }
      if (answer <= 0) return;
      if (answer >= 4) {
        note_no_choice(answer);
        continue;
      }
      g_est.medium = answer;
      break;
    }
    CLEAR(EDUNIT);
    heading(EDUNIT, IFLAG);
    catalogue(EDUNIT);
  } else if (IFLAG == 1) {
    for (;;) {
      CLEAR(EDUNIT);
      heading(EDUNIT, IFLAG);
      vhelp::text(EDUNIT, {"",
                           " 1) User-specified stress/strain curve",
                           " 2) Built-in compliance coefficients",
                           "",
                           ""});
      int answer = 0;
      ENTSEL(answer, EDUNIT, KBD, g_est.IPAGE);
      if (answer == kNavHelp) {
        HHLP1(EDUNIT, KBD, g_est.IPAGE);
        continue;
      }
      if (answer <= 0) return;
      if (answer == 1) {
        // A user curve needs no line kind: the fit works on ALPHA directly, and WLNGTH keeps the
        // caller's value.
        FITCRV(ALPHA, EDUNIT, KBD);
        return;
      }
      // Leaves the loop before the refusal below, so only unknown numbers are reported.
      if (answer == 2) break;
      note_no_choice(answer);
    }
    CLEAR(EDUNIT);
    heading(EDUNIT, IFLAG);
    catalogue(EDUNIT);
  } else {
    CLEAR(EDUNIT);
    heading(EDUNIT, IFLAG);
    catalogue(EDUNIT);
  }
  for (;;) {
    int answer = 0;
    ENTSEL(answer, EDUNIT, KBD, g_est.IPAGE);
    if (answer == kNavHelp) {
      HHLP3(EDUNIT, KBD, g_est.IPAGE);
    } else if (answer <= 0) {
      // Leaving here keeps the line kind of the previous estimate in g_est.
      return;
    } else if (line_kind_offered(answer)) {
      g_est.kind = answer;
      break;
    } else {
      note_no_choice(answer);
    }
    // Reached only after help or a refused number, since the other two branches leave the loop;
    // the catalogue has to be back on screen for the next try.
    CLEAR(EDUNIT);
    heading(EDUNIT, IFLAG);
    catalogue(EDUNIT);
  }
  const int k = g_est.kind;
  // Metric OD is in millimetres: 76.2 gives 3 inches. The estimates below get the unconverted OD
  // together with NUNTS, so the conversion must not be applied to OD itself.
  g_est.diameter = NUNTS == 1 ? OD / 25.4f : OD;
  g_est.exponent = line_kind(k).BC2;
  switch (IFLAG) {
    case 0:
      WLNGTH = estimate_submerged_weight(k, g_est.medium, OD, NUNTS);
      break;
    case 3:
      WLNGTH = estimate_dry_weight(k, OD, NUNTS);
      break;
    case 2:
      WLNGTH = estimate_breaking_strength(k, OD, NUNTS, g_est.strength);
      break;
    default:
      WLNGTH = estimate_compliance(k, OD, NUNTS, ALPHA);
      // The compliance request also runs the strength estimate with g_est.strength. Its return
      // value is left unused because WLNGTH already holds the compliance result.
      estimate_breaking_strength(k, OD, NUNTS, g_est.strength);
      break;
  }
}
