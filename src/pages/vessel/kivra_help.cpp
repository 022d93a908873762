/*
 * Writes the explanatory notes of the time-domain options page, either the one asked about or the
 * whole set with a pause after each. A note is found by a fixed identifier rather than by screen
 * number; related identifiers are first folded onto one shared note, and a switch then writes that
 * text. Screen numbers enter just in the headings, where the all-notes mode looks them up in the
 * table that the page fills while it draws. The page must therefore have been drawn with its
 * options before those headings mean anything.
 */
#include "pages/vessel/kivra_help.h"

#include <initializer_list>
#include <string>

#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {

using vhelp::text_after_blank;

// The identifier whose note stands for IDENT (notes shared by several items).
int note_of(int IDENT) {
  // Folds related identifiers onto one note, so 12, 15 and 16 show the squall and eddy text of 11.
  // An identifier not listed stands for itself, whether or not it has a note; kivra_note settles
  // that.
  switch (IDENT) {
    case 34: return 33;
    case 15: case 12: case 16: return 11;
    case 14: case 17: case 18: return 13;
    case 26: case 27: case 28: case 56: return 25;
    case 48: return 47;
    case 52: return 51;
    case 50: return 49;
    default: return IDENT;
  }
}

// Writes the note of identifier id; false when there is none.
bool kivra_note(int u, int id) {
  // Returns false without writing anything when the folded identifier has no case, which lets the
  // caller put the no-help line there instead. A new case also needs an entry in kKivraNoteOrder
  // if it is to appear in the all-notes mode.
  switch (note_of(id)) {
    case 1:
      text_after_blank(u, {"     This option creates a special sub-directory, \"td_aux\", in the working",
                           "     directory and fills it with the support files that the KivraDyne",
                           "     time-domain simulator needs.  Leave it off unless a simulator run is",
                           "     in view: it lengthens the run and produces much data, although the",
                           "     other outputs of the program are unchanged."});
      return true;
    case 2:
      text_after_blank(u, {"     This item will reset all the values on the current page to their ",
                           "     defaults; you will be given a chance to Abort this operation; failing to ",
                           "     do so will necessitate restoring any non-default settings lost by the ",
                           "     reset."});
      return true;
    // Zero is a request for an estimate, not a diameter, which is why the item on the page is
    // labelled "0 for default" and takes the entry without a range check.
    case 3:
      text_after_blank(u, {"     The universe of Kivradyne's support files (the mooring force and line",
                           "     damping maps) is built over a grid of vessel positions inside a disc",
                           "     around the quiescent mooring centroid; this item is the diameter of",
                           "     that disc.  Exactly 0 lets the program estimate it from the mooring",
                           "     and the environment.  Too small a disc makes the simulator fail or",
                           "     report out-of-bounds offsets; too large a disc coarsens the grid.",
                           "     The estimate changes with the environment and then forces the maps",
                           "     to be rebuilt, so for repeated runs a fixed worst-case diameter",
                           "     avoids rebuilding."});
      return true;
    case 4:
      text_after_blank(u, {"     The time step interval to use in the time-domain output stream can be ",
                           "     set to any value. There is usually not much point in specifying very ",
                           "     short output intervals. Obviously, the size of the time domain output ",
                           "     stream is inversely proportional to this value."});
      return true;
    // These numbers are those of the page's menu, while the stored code is one lower: choice 3,
    // the general case, is kept as 2, and the six values are then asked for in two rows of three.
    case 5:
      text_after_blank(u, {"     The initial conditions (mooring centroid position and vessel heading)",
                           "     of the simulation are one of three choices:",
                           "       1) stationary at the quiescent equilibrium;",
                           "       2) stationary at the mean position in the environment;",
                           "       3) general: six values, the centroid position Gx, Gy and the",
                           "          heading in degrees, and the velocities Vx, Vy and the yaw rate",
                           "          in degrees per second."});
      return true;
    case 6:
      text_after_blank(u, {"     It may become necessary to force rebuild *all* support data.",
                           "     Rebuilding every map lengthens the run; normally the program rebuilds",
                           "     only the maps whose inputs have changed.  \"Yes\" is the safest choice."});
      return true;
    case 31:
      text_after_blank(u, {"     This item will trigger a progress report stream to the console; may be ",
                           "     useful for troubleshooting and for anticipating execution completion in ",
                           "     advance."});
      return true;
    case 32:
      text_after_blank(u, {"     This item will trigger additional debugging/troubleshooting reports to ",
                           "     the console during execution."});
      return true;
    case 7:
      text_after_blank(u, {"     The random seeding of stochastic forces across runs can be chosen so",
                           "     that identical environments give identical force and motion histories",
                           "     in every run (\"Yes\"), or statistically similar but different",
                           "     histories (\"No\")."});
      return true;
    case 8:
      text_after_blank(u, {"     System damping from wave-frequency line motions often dominates the",
                           "     damping of the low-frequency motions; switching it off helps to",
                           "     understand the system."});
      return true;
    // Serves two items: the switch for extra damping and the follow-up that chooses between the
    // program's estimates and {Cx,Cy,Cz}. The text covers both sources because identifier 34 lands
    // here too.
    case 33:
      text_after_blank(u, {"     There are circumstances when system damping is too small; extra",
                           "     linear damping can then be applied: either the program's still-water",
                           "     estimates (a small floor level of damping, from measured still-water",
                           "     surge damping of tankers) or user values {Cx,Cy,Cz}, in force per",
                           "     unit velocity and moment per unit angular velocity.  Negative values",
                           "     make the motion grow without bound."});
      return true;
    case 35:
      text_after_blank(u, {"     Rather than using Marvane internal estimates of the zero-frequency",
                           "     virtual inertia, the user can supply the coefficients {Cmx,Cmy,Cmz}.",
                           "     They are always greater than 1: about 1.05, 1.90 and 1.60 for a loaded",
                           "     tanker.  From a diffraction program's zero-frequency added mass:",
                           "     Cmz = a66 / (drydock mass x yaw radius of gyration squared), and",
                           "     similarly for surge and sway.  The values used are reported in the",
                           "     headers of the simulator's output."});
      return true;
    case 9:
      text_after_blank(u, {"     The variability in both the wave drift and wave drag forces can be ",
                           "     quenched with this option, leaving only the *mean* forces and moments ",
                           "     due to wave reflection and wave absorption."});
      return true;
    // The page hides this item when LEGDRG is not zero and sets the switch itself; a single-item
    // request then gets no note, but the all-notes mode still shows it.
    case 10:
      text_after_blank(u, {"     For semisubmersibles, the computation of the variable wave drag of a",
                           "     vessel with many members is costly.  It may be switched off when it is",
                           "     small beside the wind, current and wave drift forces; the mean wave",
                           "     drag is not affected."});
      return true;
    // Written for wind and current together, as the squall switch, the eddy switch and both
    // background questions lead here.
    case 11:
      text_after_blank(u, {"     Wind squalls and current eddies comprise transient wind and current",
                           "     histories given in the user files \"Squall_Hist.txt\" and",
                           "     \"Eddy_Hist.txt\" in the working directory.  The file either includes",
                           "     the background wind (or current), the default, or is combined with it",
                           "     as an independent quantity.  File layout: a first record with the",
                           "     number of records, then records of time (seconds), heading (degrees)",
                           "     and speed (knots), separated by tabs, blanks or commas, ended by an",
                           "     empty line or by documentation lines.  A history shorter than the",
                           "     storm duration shortens the run to the length of the history."});
      return true;
    case 13:
      text_after_blank(u, {"     During development of Kivradyne, it was often convenient to be able to ",
                           "     assign a single time-independent heading to the squall wind, overriding ",
                           "     all headings provided in the Squall_Hist.txt file. This option ",
                           "     facilitates that capability."});
      return true;
    // Stored as the interpolation order, 1 for linear and 3 for cubic; the page toggles between
    // these two.
    case 19:
      text_after_blank(u, {"     This option toggles between the two available interpolation schemes:",
                           "     linear and cubic spline.  Cubic is the default and usually better, but",
                           "     slower, and it can overshoot (negative spectral values, a poor fit of",
                           "     catenary force-offset curves); check a design case with linear",
                           "     interpolation.  The outer ring of the mooring grid, between the",
                           "     excursion diameter and the next grid diameter, is the most prone to",
                           "     cubic artefacts; the simulator warns when a run enters it."});
      return true;
    // The override lives in the page's own hours value and in fullDuration, so the DURATN used as
    // the default is left as it was.
    case 20:
      text_after_blank(u, {"     The storm duration specified elsewhere in the editor (and used with the ",
                           "     nonlinear frequency-domain analysis) is also the default for any ",
                           "     time-domain follow-on. A different time-domain duration can be ",
                           "     independently specified here, if desired; doing so will not affect the ",
                           "     frequency-domain value."});
      return true;
    case 22:
      text_after_blank(u, {"     The Lines selected for dynamic evaluation on the mooring page are the",
                           "     default fairlead report list of the simulator.  A separate list",
                           "     may be given here without changing the mooring page's list."});
      return true;
    case 55:
      text_after_blank(u, {"     The industry-standard OCIMF coefficients give no moment from the yaw",
                           "     rate.  By default the simulator adds a closed-form square-law",
                           "     sway-yaw damping derived from the OCIMF coefficients, or the simpler",
                           "     legacy one, or (in the emulation mode) two user coefficients.  This",
                           "     item switches all added sway-yaw damping off."});
      return true;
    // Four more identifiers share this note: 26, 27, 28 and 56 belong to the items that appear
    // once the mode is on, and the text names each of them.
    case 25:
      text_after_blank(u, {"     Kivradyne has an emulation mode that approximates Orcaflex: its",
                           "     user-controlled sway-yaw damping, its current forces on slender",
                           "     members and its maneuvering loads.  The mode needs the two damping",
                           "     coefficients, the cross-flow principle reduction factor and the",
                           "     maneuvering-load choice.  A nonzero current yaw coefficient replaces",
                           "     the Munk moment term."});
      return true;
    // The page hides this item in the emulation mode, where set_damp_index gives 5 whatever the
    // legacy switch holds.
    case 29:
      text_after_blank(u, {"     Kivradyne implements by default a closed form square-law sway-yaw",
                           "     damping.  The legacy square-law sway-yaw damping of the",
                           "     frequency-domain programs is available as an option; it is ignored",
                           "     in the emulation mode."});
      return true;
    case 30:
      text_after_blank(u, {"     This option is provided to help control the volume of the",
                           "     simulator's four outputs: the runtime stream to the screen, the",
                           "     statistics file \"TD_Statistics.qrpt\", the motion and fairlead-load",
                           "     history \"TD_HistoryOut.qrpt\" and the wave-frequency line statistics",
                           "     history \"TD_WFlineStatsOut.qrpt\".  The last is computed at every",
                           "     time step, since the wave-frequency line loads depend on the",
                           "     low-frequency offset at that moment; wave-frequency and low-frequency",
                           "     offsets are only weakly correlated."});
      return true;
    case 45:
      text_after_blank(u, {"     This debugging option will produce several supplemental files from",
                           "     the simulator.  It should stay \"No\"; it is expected to be removed."});
      return true;
    case 46:
      text_after_blank(u, {"     Kivradyne's implementation of the governing equations of motion is the",
                           "     correct model (\"Yes\").  \"No\" makes the simulator use the equations",
                           "     of motion of other simulators, for comparison."});
      return true;
    // A factor of 1 keeps the default tolerance, and that is what the page puts in place of a zero
    // or negative factor read from the options file.
    case 47:
      text_after_blank(u, {"     The default starting tolerances used by the step solver are multiplied",
                           "     by these factors.  Change them only when the solver stops advancing;",
                           "     values outside 0.01 to 100 are unlikely to help."});
      return true;
    // Covers identifier 52 as well, hence "these two switches": no moorings and no equilibrium
    // search.
    case 51:
      text_after_blank(u, {"     Under normal circumstances, Kivradyne is started from an equilibrium",
                           "     of the moored vessel.  Some cases have none: an unmoored drifting",
                           "     vessel, or a turret-moored vessel under a stern thruster.  These two",
                           "     switches make the preparation skip the equilibrium search."});
      return true;
    case 53:
      text_after_blank(u, {"     The quasi-static mooring map can be laid out on a square {x,y} grid,",
                           "     which suits spread moorings, or on a circular {r,theta} grid, which",
                           "     suits turret and single-line moorings."});
      return true;
    // The page offers this item only while the equilibrium search is skipped.
    case 54:
      text_after_blank(u, {"     This is a temporary flag, implemented to support model testing of a ",
                           "     highly specialized system with little actual applicability: a vessel ",
                           "     spinning about a fixed pylon."});
      return true;
    // The runs multiply: 2 squall profiles, 3 initial conditions and 4 angle and factor records
    // give 2 x 3 x 4 = 24 cases. Nsq is the number entered at the follow-up item with identifier
    // 50, which the page keeps within 1 to 999.
    case 49:
      text_after_blank(u, {"     Kivradyne supports a comprehensive and highly automated batch mode:",
                           "     Nsq squall profiles in the user files \"1_Squall_Hist.txt\" ...",
                           "     \"Nsq_Squall_Hist.txt\", a list of {Angle,Factor} records in",
                           "     \"hdg_spd_list.txt\" (the angle is added to the heading, the speed is",
                           "     multiplied by the factor), and Ninit initial conditions",
                           "     {X, Vx, Y, Vy, Theta, ThetaDot} in \"inits.txt\".  The simulator runs",
                           "     Nsq x Ninit x NangSpd cases; the outputs go to the directory",
                           "     \"td_out\"."});
      return true;
    // Reached by identifier 0, which marks an item without help, and by numbers without a case
    // such as 21.
    default:
      return false;
  }
}

// Gives 0 for an identifier outside the table instead of reading past it. Negative values have to
// be turned away before the cast to size_t, which would make a huge index of -1.
int number_of(std::span<const std::int32_t> ItemNumber, int id) {
  return id >= 0 && id < static_cast<int>(ItemNumber.size()) ? ItemNumber[static_cast<std::size_t>(id)] : 0;
}

}  // namespace

// LINE chooses the mode before anything can change it and is then handed to PRSRET to take the
// answer. KivraOpts passes a local copy, so that answer does not touch IPAG.
void KIVRA_HLP(int IOSCRN, int KBD, std::int32_t& LINE, int IDENT, std::span<const std::int32_t> ItemNumber) {
  const int u = IOSCRN;
  CLEAR(u);
  const std::string title = std::string(21, ' ') + "****  Output Definition Notes  ****";
  qio::write_line(u, title);
  if (LINE != 0) {
    qio::write_line(u, "");
    // Item 7 prints as "7" and item 12 as "12"; the two-column form would put an extra blank
    // before the 7.
    qio::write_line(u, " ++> Item Number " + (LINE >= 0 && LINE < 10 ? qio::fmt_i(LINE, 1) : qio::fmt_i(LINE, 2)));
    // Numbers 1 and 2 choose their own notes. This matters because the page calls with IDENT 0 for
    // item 1 and IDENT 1 for item 2, and going by IDENT alone would show no help for the first and
    // note 1 for the second.
    const int id = LINE == 1 ? 1 : (LINE == 2 ? 2 : IDENT);
    if (!kivra_note(u, id)) vhelp::no_help_line(u);
    PRSRET(u, KBD, LINE);
    return;
  }
  bool first = true;
  // The order follows the item numbers on the page rather than the identifiers: 31 and 32 belong
  // to items 7 and 8 and so come before identifiers 7 and 8, which belong to items 9 and 10.
  for (int id : kKivraNoteOrder) {
    // The first note stays under the title; clearing there would wipe the title off before it is
    // read.
    if (!first) CLEAR(u);
    first = false;
    qio::write_line(u, "");
    qio::write_line(u, " ++> Item Number " + qio::fmt_i(number_of(ItemNumber, id), 2));
    // Notes 47 and 51 each explain two items, so a second heading follows with the number stored
    // under the next identifier: items 40 and 41 for 47, items 42 and 43 for 51.
    if (id == 47 || id == 51) {
      qio::write_line(u, "");
      qio::write_line(u, " ++> Item Number " + qio::fmt_i(number_of(ItemNumber, id + 1), 2));
    }
    // The result can be dropped here because each identifier in kKivraNoteOrder has a case.
    kivra_note(u, id);
    PRSRET(u, KBD, LINE);
  }
}
