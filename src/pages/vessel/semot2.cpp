/*
 * Draws a menu page of output switches from the shared case record, takes one selection per pass
 * and changes the record in place, until a selection that is neither help nor 1 to 10 ends the
 * loop. Two sub-screens, for the square-law treatment and the output device, take a single choice
 * each and use LBACK for a jump. IPAG goes to ENTSEL and then to the help routines, where it picks
 * the note to show. With LCOPY set the page is written once and nothing is asked.
 */
#include "pages/vessel/semot2.h"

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

const std::string kDots16(16, '.');

// Labels arrive with dots of their own that fill them to one length, so the fixed run added here
// puts the answers in one column. A new label has to be padded to match.
void switch_line(int u, const char* text, int value) {
  qio::write_line(u, std::string(text) + kDots16 + " " + std::string(YESNO(value)));
}

// Written on the page and again just before the value is entered, so both show the same number and
// unit. The unit label follows NUNTS and is cut to 12 characters; a shorter label passes through
// substr unchanged.
void phantom_line(int u, const TPCM& t) {
  qio::write_line(u, "  7) Phantom weight value ..................." + std::string(9, '.') + " " +
                         qio::fmt_f(t.TLP_TENSION, 9, 2) + UNITP(t.NUNTS).substr(0, 12));
}

}  // namespace

// SQLFRC is stored as 0..2 while the menu counts 1..3, so the code shifts by one in both
// directions. The range is forced before the question is asked, so the record is corrected even
// when the user then picks nothing: a stored 7 becomes 2 and a stored -4 becomes 0.
void square_law_screen(int u, TPCM& t) {
  // A treatment outside the table (an old or damaged case file) is brought
  // to the nearest one as soon as the item is selected.
  if (t.SQLFRC < 0) t.SQLFRC = 0;
  if (t.SQLFRC > 2) t.SQLFRC = 2;
  for (;;) {
    CLEAR(u);
    qio::write_line(u, "");
    qio::write_line(u, " +++ Square-Law Driving Force Treatment Options +++");
    qio::write_line(u, "");
    for (int n = 1; n <= 3; ++n) {
      qio::write_line(u, " " + qio::fmt_i(n, 1) + ") " + SQLTYP(n - 1));
      qio::write_line(u, "");
    }
    int answer = 0;
    ENTSEL(answer, u, qio::kKeyboardUnit, t.IPAG);
    // The help call is handed over as a lambda, so menu_step decides whether to run it. Its result
    // has three uses here: again redraws the choices, leave returns without touching SQLFRC, and
    // anything else falls through to the assignment.
    const MenuStep step = menu_step(
        answer, 3, t.LBACK, [&] { SMO3HP(u, qio::kKeyboardUnit, t.IPAG); }, MenuRedisplay::again);
    if (step == MenuStep::again) continue;
    // A jump leaves the page for the page it names (see device_screen).
    if (step == MenuStep::leave) return;
    // Choice 3 stores 2, the code SQLTYP describes as resonant damping plus forces on the fixed
    // vessel. An answer of 0 keeps the present treatment.
    if (answer > 0) t.SQLFRC = answer - 1;
    return;
  }
}

// Each branch writes its own empty line, so a destination that matches none of them adds nothing
// at all to the page, not even a gap. IDRIVE counts only when IUNIT is 1: 0 is the logged drive
// and any positive value is reported as drive C.
void device_line(int u, const TPCM& t, int item) {
  const std::string head = " " + qio::fmt_i(item, 2) + ") Output goes to ";
  if (t.IUNIT == 6) {
    qio::write_line(u, "");
    qio::write_line(u, head + "Console");
  } else if (t.IUNIT == 1 && t.IDRIVE == 0) {
    qio::write_line(u, "");
    qio::write_line(u, head + "Disk, on logged drive");
  } else if (t.IUNIT == 1 && t.IDRIVE > 0) {
    qio::write_line(u, "");
    qio::write_line(u, head + "Disk, on drive C");
  }
}

// Same shape as square_law_screen: one choice, then return, with 0 leaving IUNIT as it was. Help
// here is the general NOHELP, as the two choices have no notes of their own.
void device_screen(int u, TPCM& t) {
  for (;;) {
    CLEAR(u);
    vhelp::text(u, {"", " >>> Output Device Selection: <<<", "", " 1) Console", " 2) Disc", "", ""});
    int answer = 0;
    ENTSEL(answer, u, qio::kKeyboardUnit, t.IPAG);
    const MenuStep step = menu_step(answer, 2, t.LBACK, [&] { NOHELP(u, qio::kKeyboardUnit, t.IPAG); });
    if (step == MenuStep::again) continue;
    // A jump leaves the page: LBACK takes it (IPAG holds the page), and the
    // page that opened the screen leaves for it.
    if (step == MenuStep::leave) return;
    // The console choice takes the unit the editor itself is writing to. Neither choice changes
    // IDRIVE, so after choosing the disc device_line still goes by the drive already in the
    // record.
    if (answer == 1) t.IUNIT = t.EDUNIT;
    if (answer == 2) t.IUNIT = 1;
    return;
  }
}

// The texts follow the stored code, not the menu number, so callers counting from 1 must subtract
// one. The default text can appear on the page for a damaged record, until square_law_screen
// brings the code back into range.
std::string SQLTYP(int SQLFRC) {
  switch (SQLFRC) {
    case 0: return "<<Resonant damping ONLY, no square-law driving forces>>";
    case 1: return "<<Full square-law driving force calculation at all wave periods>>";
    case 2: return "<<Resonant damping PLUS square-law driving forces on fixed vessel>>";
    default: return " Index error";
  }
}

// Every pass rebuilds the page from the record, so a changed switch shows at once and no handler
// has to repaint anything. Conditional lines appear or vanish the same way: turning on item 6
// brings up the line of item 7 on the next pass.
void SEMOT2(std::string_view PAGE) {
  TPCM& t = tpcm();
  for (;;) {
    const int u = t.EDUNIT;
    // A copy must not wipe the screen, since its page is written as part of continuous output.
    if (t.LCOPY == 0) CLEAR(u);
    vhelp::at_column(u, 18, " ****  Page " + std::string(PAGE) + ": More output options  ****");
    qio::write_line(u, "");
    qio::write_line(u, "");
    switch_line(u, "  1) Output force/torque RAOs ..................", t.LFORCE);
    switch_line(u, "  2) Output motion RAOs ........................", t.LMOTN());
    // Spread-angle output has a meaning only with wave spreading in the case, so the line depends
    // on LSPRED. The later items keep their numbers when it is absent.
    if (t.LSPRED != 0) switch_line(u, "  3) Output RAOs for all spread sea angles .... ", t.ALLRAO);
    qio::write_line(u, "");
    qio::write_line(u, "  4) Square-law driving force treatment:");
    qio::write_line(u, "");
    qio::write_line(u, "     " + SQLTYP(t.SQLFRC));
    qio::write_line(u, "");
    switch_line(u, "  5) Utilize ONLY square law driving forces ....", t.DRAG_ONLY);
    switch_line(u, "  6) Simulate TLP mooring (\"phantom weight\") ...", t.LPHANTOM_WGHT);
    if (t.LPHANTOM_WGHT != 0) phantom_line(u, t);
    device_line(u, t, 9);
    qio::write_line(u, t.NBUG0 != 0 ? " 10) Debug option is on" : " 10) Debug option is off");
    // The copy path has to return before ENTSEL, or the copy would stop to wait for a selection.
    // LBACK is zeroed so that the caller does not act on a code left from an earlier page.
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, u);
      t.LBACK = 0;
      return;
    }
    ENTSEL(t.LBACK, u, qio::kKeyboardUnit, t.IPAG);
    const int a = t.LBACK;
    // Help is tested ahead of the range check, so its code cannot be mistaken for a request to
    // leave the page.
    if (a == kNavHelp) {
      SMO2HP(u, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    // LBACK keeps the entered value on this return, and that is how the caller learns where to go
    // next. Number 8 has no item but lies within the range, so it reaches the default case and
    // merely redraws the page.
    if (a == 0 || a > 10 || a < 0) return;
    switch (a) {
      case 1: TOGGLE2(t.LFORCE, t.IBATCH, u, qio::kKeyboardUnit); break;
      case 2: TOGGLE2(t.LMOTN(), t.IBATCH, u, qio::kKeyboardUnit); break;
      case 3: TOGGLE2(t.ALLRAO, t.IBATCH, u, qio::kKeyboardUnit); break;
      case 4: square_law_screen(u, t); break;
      case 5: TOGGLE2(t.DRAG_ONLY, t.IBATCH, u, qio::kKeyboardUnit); break;
      case 6: TOGGLE2(t.LPHANTOM_WGHT, t.IBATCH, u, qio::kKeyboardUnit); break;
      case 7:
        // The present value is shown first, then ENTERF works directly on the record field.
        phantom_line(u, t);
        ENTERF(t.TLP_TENSION, u, qio::kKeyboardUnit);
        break;
      case 9: device_screen(u, t); break;
      case 10: TOGGLE3(t.NBUG0, t.IBATCH, u, qio::kKeyboardUnit, "On", "Off"); break;
      default: break;
    }
  }
}

namespace {

// The six notes share one signature so that SMO2HP can either call them in sequence or choose one
// through a pointer. Each text thus exists once for both ways of asking.
void note_a(int u) {
  vhelp::text(u, {"     The output of motions and of loads can each be included or left out,",
                  "     as desired."});
}
void note_b(int u) {
  vhelp::text(u, {"     When azimuthal spreading of wave energy has been specified, the RAO",
                  "     data for the intermediate angles on either side of the direction of",
                  "     maximum seas can be included in or left out of the output."});
}
void note_c(int u) {
  vhelp::text(u, {"     The program offers several treatments of the square-law hydrodynamic",
                  "     driving and damping forces on submerged members; the item's sub-page",
                  "     gives the details."});
}
void note_d(int u) {
  vhelp::text(u, {"     The wave driving force on a submerged member has three components,",
                  "     classed by their phase against the water particle acceleration that",
                  "     would exist at the member's place without it: a \"reactive\" component",
                  "     in phase, a \"restorative\" component 180 degrees out of phase and a",
                  "     \"dissipative\" component 90 degrees out of phase.  For",
                  "     semisubmersibles the dissipative part is dominated by square-law drag",
                  "     in most situations.  This switch isolates the vessel-wide dissipative",
                  "     contributions to the net vessel driving forces.  It is a specialised",
                  "     feature, used mainly by Marvane to debug the square-law driving-force",
                  "     model."});
}
void note_e(int u) {
  vhelp::text(u, {"     The phantom weight lets Istrova give RAOs of a moored structure",
                  "     without a model of its moorings, risers, wind or current, for example",
                  "     to cover more wave conditions than a comprehensive Quelda, Fenrath or",
                  "     Olvaria simulation runs in one execution.  It is NO substitute for a",
                  "     complete comprehensive simulation.  The recipe:",
                  "     - pick an environment of the comprehensive run whose mean offset",
                  "       state suits;",
                  "     - make the input match the physical characteristics summary",
                  "       (section I) of its vessel summary report \"SEMISUM.qrpt\":",
                  "       displacement, draft, KB, KG, gyradii, and the natural periods,",
                  "       entered as fixed values;",
                  "     - make the phantom weight equal, sign aside, to the net mean vertical",
                  "       mooring/riser load (\"VFz+\") in its spreadsheet summary",
                  "       \"XCLDAT.qrpt\"; it is normally positive, though it need not be;",
                  "     - the mean trim and heel, and the forward-speed setting of the",
                  "       comprehensive run, may also be copied."});
}
void note_f(int u) {
  vhelp::text(u, {"     With the debug option on, a stream of debugging information goes to",
                  "     the screen during execution, for support discussions with Marvane."});
}

}  // namespace

// LINE is both input and output: it selects the notes on entry and is then passed to the pauses.
// The choice between all notes and one note is therefore made once, before the first pause, and
// the sequence does not consult LINE again.
void SMO2HP(int IOSCRN, int KBD_, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 22, "****  Output Definition Notes  ****");
  if (LINE == 0) {
    framed_line(u, " ++> Item Numbers 1, 2");
    note_a(u);
    framed_line(u, " ++> Item Number  3");
    note_b(u);
    framed_line(u, " ++> Item Number  4");
    note_c(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  5");
    note_d(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  6,7");
    note_e(u);
    pause_and_clear(u, KBD_, LINE);
    framed_line(u, " ++> Item Number  10");
    note_f(u);
    PRSRET(u, KBD_, LINE);
    return;
  }
  // Tests run upward, so the first one also takes negative numbers and gives them the note of
  // items 1 and 2. Numbers 8, 9 and those above 10 leave the pointer null, which hands
  // one_item_note no text for the item.
  void (*note)(int) = nullptr;
  if (LINE <= 2) note = note_a;
  else if (LINE == 3) note = note_b;
  else if (LINE == 4) note = note_c;
  else if (LINE == 5) note = note_d;
  else if (LINE == 6 || LINE == 7) note = note_e;
  else if (LINE == 10) note = note_f;
  vhelp::one_item_note(u, KBD_, LINE, note);
}

namespace {

// Here k is the menu number, one above the stored code: k = 2 describes SQLFRC 1. Any number other
// than 1 or 2 gets the third text, so callers must limit k to 1..3 themselves.
void treatment_note(int u, int k) {
  qio::write_line(u, "");
  if (k == 1) {
    vhelp::text(u, {"     Resonant damping only: square-law wave forces on submerged members",
                    "     are ignored altogether.  Damping near the vessel's resonance periods",
                    "     comes from an approximate nonlinear procedure that yields",
                    "     quasi-linear damping coefficients, applied at all wave periods; their",
                    "     effect is negligible except very near resonance, the motions being",
                    "     lightly damped.  Fixed linear damping levels may be given instead.",
                    "     The quick turnaround suits preliminary checks of new data files and",
                    "     quick looks."});
  } else if (k == 2) {
    vhelp::text(u, {"     Full square-law calculation: the most comprehensive and formally",
                    "     exact treatment of wave excitation and hydrodynamic damping.",
                    "     Square-law forces act on all submerged members with a fully",
                    "     nonlinear response calculation, iterative at each wave period and",
                    "     possibly slow.  The quasi-linear damping coefficients in the output",
                    "     then only characterise the height of the RAOs near resonance, since",
                    "     the RAOs depend on the input wave amplitudes.  Where the user has",
                    "     given linear damping as well (useful for tension-leg platforms), the",
                    "     linear and square-law contributions are added."});
  } else {
    vhelp::text(u, {"     Resonant damping plus square-law driving forces on the fixed vessel:",
                    "     square-law wave forces are approximated at each regular wave period",
                    "     without iteration, the vessel being held fixed in space for",
                    "     computing those forces only.  The resonance damping comes from the",
                    "     approximate procedure as one quasi-linear coefficient applied at all",
                    "     periods.  Execution is much faster, the square-law driving effects",
                    "     survive semi-quantitatively and the response near resonance stays",
                    "     accurate; under normal circumstances the results are comparable to",
                    "     those of the full calculation."});
  }
}

}  // namespace

void SMO3HP(int IOSCRN, int KBD_, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 22, "****  Output Definition Notes  ****");
  if (LINE == 0) {
    // The loop runs on k and not on LINE, because PRSRET receives LINE at each pause. An answer
    // given after the first treatment therefore does not skip the other two.
    for (int k = 1; k <= 3; ++k) {
      // The first treatment shares its screen with the title written above, so clearing starts
      // with the second.
      if (k > 1) CLEAR(u);
      qio::write_line(u, "");
      qio::write_line(u, " ++> Item Number  " + qio::fmt_i(k, 1));
      treatment_note(u, k);
      PRSRET(u, KBD_, LINE);
    }
    return;
  }
  qio::write_line(u, "");
  qio::write_line(u, " ++> Item Number  " + qio::fmt_i(LINE, 2));
  // The range test is needed because treatment_note would show the third treatment for a number
  // such as 5.
  if (LINE >= 1 && LINE <= 3) treatment_note(u, LINE);
  else vhelp::no_help_line(u);
  PRSRET(u, KBD_, LINE);
}
