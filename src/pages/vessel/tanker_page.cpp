/*
 * Runs an interactive page that edits a working set of tanker values and copies chosen ones into
 * the body block. TANKER fills the working set from the block on the first entry, then loops:
 * estimate with ESTIM8 if flagged, draw the page, and act on the code ENTEST returns in LBACK.
 * Letters link the screen, the working set and the block through two matching switch tables. The
 * working set lives in g_tanker_run, so estimates that were not copied are still there at the next
 * visit.
 */
#include "pages/vessel/tanker_page.h"

#include <string>

#include "pages/vessel/help_text.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {

constexpr int kReplaceAll = -1977;

// Shared by every visit to the page; reset_tanker_run restores FRSTIM, so the next entry reads the
// body block again.
TankerRun g_tanker_run;

// Deadweight factor: case force unit to long tons.
float dwt_factor(int NUNTS) { return NUNTS == 1 ? 0.9842f : 0.44642857f; }

// Pads only; a longer string is returned whole, which would push the right-hand column out of
// line.
std::string tanker_pad(std::string s, std::size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}

// One letter of the working set: its value and its case member.
float* working(TankerValues& W, char letter) {
  switch (letter) {
    case 'A': return &W.DISPL;
    case 'B': return &W.DSPPCT;
    case 'C': return &W.LWL;
    case 'D': return &W.BWL;
    case 'E': return &W.DRAFT;
    case 'F': return &W.RGYR;
    case 'G': return &W.PGYR;
    case 'H': return &W.YGYR;
    case 'I': return &W.AWP;
    case 'J': return &W.XCURAR;
    case 'K': return &W.YCURAR;
    case 'L': return &W.LOADED;
    case 'M': return &W.DFTPCT;
    case 'N': return &W.VKMT;
    case 'O': return &W.VKML;
    case 'P': return &W.VKB;
    case 'Q': return &W.VKG;
    case 'R': return &W.BILGR;
    case 'S': return &W.DWTONS;
    case 'T': return &W.XWNDAR;
    case 'U': return &W.YWNDAR;
    default: return nullptr;
  }
}
float* member(BodyBlock& V, char letter) {
  switch (letter) {
    case 'A': return &V.DISPL;
    case 'B': return &V.DSPPCT;
    case 'C': return &V.LWL;
    case 'D': return &V.BWL;
    case 'E': return &V.DRAFT;
    case 'F': return &V.RGYR;
    case 'G': return &V.PGYR;
    case 'H': return &V.YGYR;
    case 'I': return &V.AWP;
    case 'J': return &V.XCURAR;
    case 'K': return &V.YCURAR;
    case 'L': return &V.LOADED;
    case 'M': return &V.DFTPCT;
    case 'N': return &V.VKMT;
    case 'O': return &V.VKML;
    case 'P': return &V.VKB;
    case 'Q': return &V.VKG;
    case 'R': return &V.BILGR;
    case 'S': return &V.DWTONS;
    case 'T': return &V.XWNDAR;
    case 'U': return &V.YWNDAR;
    default: return nullptr;
  }
}

void replace(BodyBlock& V, char letter, int NUNTS) {
  float* w = working(g_tanker_run.W, letter);
  float* m = member(V, letter);
  // Testing w alone is enough because both tables return null for the same letters. ENTEST lets V
  // to Y through, and they are dropped here.
  if (w == nullptr) return;  // V, W, X, Y
  // Deadweight is the one value held in long tons in the working set, so it alone is converted
  // back to the case force unit.
  if (letter == 'S')
    *m = *w / dwt_factor(NUNTS);
  else
    *m = *w;
}

void write_screen(const TankerValues& W, int u, int NUNTS) {
  using qio::fmt_f;
  // The labels are six characters wide, which keeps the line the same length in either system; the
  // last one shows for a NUNTS other than 0 or 1.
  const std::string CMPSPC = NUNTS == 1 ? "M.Tons" : (NUNTS == 0 ? "Kips  " : "Whoops");
  // Pads the left text to 42 characters so that the right-hand column starts at the same place on
  // each line.
  auto two = [&](std::string left, const std::string& right) {
    qio::write_line(u, tanker_pad(std::move(left), 42) + right);
  };
  qio::write_line(u, "");
  qio::write_line(u, tanker_pad(" >>> Independent variables for", 35) + "1. Deadweight (DWT).... " +
                         fmt_f(W.DWTONS, 8, 0) + " Long Tons");
  qio::write_line(u, tanker_pad("     tanker property estimates:", 35) + "2. Simulation Draft ... " +
                         fmt_f(W.DRAFT, 7, 2) + " " + UNITP(7 + NUNTS));
  qio::write_line(u, "");
  two("A. Vessel Displacement   " + fmt_f(W.DISPL, 9, 0) + " " + CMPSPC,
      "L. Freeboard-based load..." + fmt_f(W.LOADED, 8, 1) + "%");
  two("B. Displacement-based load" + fmt_f(W.DSPPCT, 9, 1) + "%",
      "M. Draft-based load......." + fmt_f(W.DFTPCT, 8, 1) + "%");
  qio::write_line(u, "");
  two("C. Length (LPP) .........." + fmt_f(W.LWL, 9, 2), "N. Transverse KM ........." + fmt_f(W.VKMT, 9, 2));
  two("D. Beam .................." + fmt_f(W.BWL, 9, 2), "O. Longitudinal KM ......." + fmt_f(W.VKML, 9, 2));
  two("E. Draft ................." + fmt_f(W.DRAFT, 9, 2), "P. VKB ..................." + fmt_f(W.VKB, 9, 2));
  two("F. Roll Gyradius.........." + fmt_f(W.RGYR, 9, 2), "Q. VKG ..................." + fmt_f(W.VKG, 9, 2));
  two("G. Pitch Gyradius ........" + fmt_f(W.PGYR, 9, 2), "R. Bilge radius .........." + fmt_f(W.BILGR, 9, 2));
  qio::write_line(u, "H. Yaw Gyradius .........." + fmt_f(W.YGYR, 9, 2));
  qio::write_line(u, "");
  two("I. Water Plane Area ...... " + fmt_f(W.AWP, 9, 0), "S. Deadweight (DWT) ...... " + fmt_f(W.DWTONS, 9, 0));
  two("J. Head-on Current Area .. " + fmt_f(W.XCURAR, 9, 0), "T. Head-on Wind Area ..... " + fmt_f(W.XWNDAR, 9, 0));
  two("K. Beam-on Current Area .. " + fmt_f(W.YCURAR, 9, 0), "U. Beam-on Wind Area ..... " + fmt_f(W.YWNDAR, 9, 0));
}

}  // namespace

void reset_tanker_run() { g_tanker_run = TankerRun{}; }

void TANKER(std::string_view /*PAGE*/, std::string_view /*TUGBAR*/, BodyBlock& V, TPCM& S) {
  TankerValues& W = g_tanker_run.W;
  // Only the first entry reads the body block. Later visits keep the working set, even if the
  // block has been changed in between.
  if (g_tanker_run.FRSTIM) {
    W.DWTONS = V.DWTONS * dwt_factor(S.NUNTS);
    W.LOADED = V.LOADED;
    W.DISPL = V.DISPL;
    W.DRAFT = V.DRAFT;
    W.DFTPCT = V.DFTPCT;
    W.DSPPCT = V.DSPPCT;
    W.VKMT = V.VKMT;
    W.VKML = V.VKML;
    W.VKB = V.VKB;
    W.VKG = V.VKG;
    W.LWL = V.LWL;
    W.BWL = V.BWL;
    W.PGYR = V.PGYR;
    W.RGYR = V.RGYR;
    W.YGYR = V.YGYR;
    W.BILGR = V.BILGR;
    W.AWP = V.AWP;
    W.XWNDAR = V.XWNDAR;
    W.YWNDAR = V.YWNDAR;
    W.XCURAR = V.XCURAR;
    W.YCURAR = V.YCURAR;
    g_tanker_run.FRSTIM = false;
  }
  // Without a positive deadweight and draft no estimate is made on entry, and the page shows the
  // working set as it stands.
  g_tanker_run.REFRSH = W.DWTONS > 0.0f && W.DRAFT > 0.0f;
  const int u = S.EDUNIT;
  for (;;) {
    // An abort in ESTIM8 leaves -1 in LBACK, but ENTEST sets LBACK afresh before it is tested
    // below. The page is therefore shown again with the former values and nothing is copied.
    if (g_tanker_run.REFRSH) ESTIM8(W, u, qio::kKeyboardUnit, S.LBACK, S.NUNTS);
    // Cleared after each pass so that help or a redisplay does not run the estimate, and its
    // messages, again.
    g_tanker_run.REFRSH = false;
    CLEAR(u);
    write_screen(W, u, S.NUNTS);
    ENTEST(S.LBACK, u, qio::kKeyboardUnit, g_tanker_run.CHARAY);
    if (S.LBACK == kNavHelp) {
      TNKHLP(u, qio::kKeyboardUnit, S.IPAG);
    } else if (S.LBACK == 1) {
      g_tanker_run.REFRSH = true;
      qio::write_line(u, "");
      qio::write_line(u, "1. Deadweight ............... " + qio::fmt_f(W.DWTONS, 7, 0) + " Long Tons");
      // The new value goes straight into the working set; the estimate itself runs at the top of
      // the next pass, as it does after a new draft.
      ENTERF(W.DWTONS, u, qio::kKeyboardUnit);
    } else if (S.LBACK == 2) {
      g_tanker_run.REFRSH = true;
      qio::write_line(u, "");
      qio::write_line(u, "2. Simulation Draft ......... " + qio::fmt_f(W.DRAFT, 6, 2) + " " + UNITP(7 + S.NUNTS));
      ENTERF(W.DRAFT, u, qio::kKeyboardUnit);
    } else if (S.LBACK > 0) {
      g_tanker_run.REFRSH = true;
    } else if (S.LBACK == kNavRedisplay) {
      // an answer that is not a number: the page again
    } else if (S.LBACK == -1) {
      // A repeated letter does no harm, since each copy starts from the unchanged working set. An
      // empty CHARAY copies nothing.
      for (char letter : g_tanker_run.CHARAY) replace(V, letter, S.NUNTS);
      return;
    } else if (S.LBACK == kReplaceAll) {
      for (char letter = 'A'; letter <= 'U'; ++letter) replace(V, letter, S.NUNTS);
      return;
    } else {
      return;
    }
  }
}

// The first character picks the branch, and LBACK is set on every path. CHARAY is written only by
// the letter branch, so after other answers it still holds the earlier letters.
void ENTEST(int& LBACK, int IOSCRN, int KBD_, std::string& CHARAY) {
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " >>> Change items 1 or 2 for new estimates or input letter(s) (\"ACD...\")");
  qio::write_line(IOSCRN, "     to select individual replacements (or \"Z\" to replace all);");
  WRTLIN("    \"?\" for help, <Return> to continue WITHOUT replacement: ", 60, IOSCRN);
  const std::string line = qio::read_answer(KBD_);
  std::string answer = line;
  if (answer.size() > 20) answer.resize(20);
  // The padding guarantees a first character: an empty line becomes blanks and goes to the number
  // branch, where it counts as Return.
  answer.resize(40, ' ');
  // The characters that count, past which what is typed is said not read.
  auto read_whole_in = [&line](std::size_t width) {
    // Trailing blanks past the width are not reported, only other characters.
    if (line.size() > width && line.find_first_not_of(' ', width) != std::string::npos)
      note_not_read_whole(line, width);
  };
  const char first = answer[0];
  // Only a leading Z replaces all; later in an answer it is skipped, so "AZ" selects just A.
  if (first == 'Z' || first == 'z') {
    LBACK = kReplaceAll;
    read_whole_in(20);
    return;
  }
  if (first == '1' || first == '2' || first == ' ') {
    std::string digits;
    // Blanks among the first six characters are dropped, so "1 2" reads as 12 and not as item 1.
    for (char ch : answer.substr(0, 6))
      if (ch != ' ') digits += ch;
    bool number = !digits.empty() && digits.size() <= 6;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A sign counts only in front of at least one more character. It can get here only after a
      // leading blank, as in " +2", which is item 2.
      const bool sign = i == 0 && (digits[i] == '+' || digits[i] == '-') && digits.size() > 1;
      if (!sign && !qio::is_digit(digits[i])) number = false;
    }
    // Six leading blanks are enough to count as Return; whatever follows them is reported as not
    // read.
    if (digits.empty()) {
      LBACK = 0;  // <Return>: on without replacement
      read_whole_in(6);
      return;
    }
    if (!number) {
      LBACK = kNavRedisplay;  // the page again
      note_not_taken(line, "not an item number (1 or 2) nor letters of the values");
      return;
    }
    // Items 1 and 2 ask for a new deadweight or draft; a larger number
    // estimates again from those the page shows, and says so.
    LBACK = std::stoi(digits);
    if (LBACK > 2)
      qio::note_answer(" ++> " + quoted_answer(line) +
                       " is no item of the page: the values are estimated again from items 1 and 2.");
    else
      read_whole_in(6);
    return;
  }
  if (first == '?') {
    LBACK = kNavHelp;
    return;
  }
  std::string letters;
  // Everything but A to Y is skipped, so separators need no parsing: "a,g,q" gives "AGQ". The
  // order typed and any repeats are kept.
  for (char ch : answer) {
    if ((ch >= 'A' && ch <= 'Y') || (ch >= 'a' && ch <= 'y')) {
      int ierr = 0;
      UPCASE(ch, ierr);
      letters += ch;
    }
  }
  // An answer without a letter replaces nothing and leaves the page, as
  // Return does; the note says why.
  CHARAY = letters;
  LBACK = -1;
  if (letters.empty())
    note_not_taken(line, "no letter of a value; nothing is replaced");
  else
    read_whole_in(20);
}

// The example in the text relies on the letter tables, where A, G and Q are DISPL, PGYR and VKG;
// reassigning letters means changing it too.
void TNKHLP(int IOSCRN, int KBD_, int& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::put(u, "");
  vhelp::text(u, {"     A built-in database of average tanker characteristics gives an",
                  "     internally consistent set of vessel properties for a given deadweight,",
                  "     always in long tons, and simulation draft, in the units of the case.",
                  "     Change item 1 or 2 for a new estimate.",
                  "     Review the estimates before placing them in the data file.",
                  "",
                  "     To place one value into the data file, type its letter.  \"Z\" places",
                  "     all of the values.  A subset is a string of letters typed with or",
                  "     without delimiters; for example, either",
                  "          AGQ      or      A,G,Q",
                  "     places the displacement, the pitch gyradius and VKG.",
                  "     Letters without a value are ignored.",
                  "     <Return> alone leaves this page with no changes.",
                  "     The values placed are shown on the vessel pages.",
                  "     Values not placed stay here for the next visit.",
                  "",
                  "     Note that variations of 15% or more in physical properties are not",
                  "     uncommon between tankers of the same deadweight.",
                  "     The maximum displacement here is the deadweight (or cargo capacity)",
                  "     plus the lightship weight.",
                  "     Use the estimates as starting values only."});
  PRSRET(u, KBD_, LINE);
}
