/*
 * Prints the help screens of the sea-state pages. The three public functions choose which notes to
 * show, and small local functions hold the wording, so the tour of all notes and the request for a
 * single one print the same text. A LINE of zero selects the tour, with a pause between screens;
 * another value selects the note of that item, or a short apology when the item has none. LINE is
 * passed on to the pauses as well, so a caller cannot count on finding its request there
 * afterwards.
 */
#include "pages/vessel/sea_help.h"

#include <initializer_list>
#include <string>

#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/variance_share.h"

namespace {

using vhelp::text;

// The head of a note: an empty line, the item line, an empty line.
void head(int u, const std::string& label) {
  // The label is text, not a number, because one note can cover a run of items such as "8-10" or
  // "3 -> 6". Single-item callers format LINE to two places before the call.
  qio::write_line(u, "");
  qio::write_line(u, " ++> Item Number  " + label);
  qio::write_line(u, "");
}
void sea_title(int u, const char* t) {
  CLEAR(u);
  vhelp::at_column(u, 19, t);
}

void note2(int u) {
  // The category numbers in this text are neither menu entries nor WAVTYP codes. TMA, for example,
  // is category 6 here, entry 11 in the spectrum menu and code 10 in WAVTYP.
  text(u, {"     The built-in spectra fall into seven categories:",
           "     (1) one parameter: Pierson-Moskowitz (significant height only);",
           "     (2) two parameters: Bretschneider and selected two-parameter JONSWAP",
           "         forms (height and peak period);",
           "     (3) a 3-parameter swell spectrum;",
           "     (4) generalized 5-parameter JONSWAP;",
           "     (5) generalized multi-parameter Ochi-Hubble;",
           "     (6) generalized 6-parameter TMA shallow-water;",
           "     (7) custom spectra with a value at each period of the wave period array."});
}
void note3(int u) {
  // With the lock on, a stored angle of 30 degrees and waves heading 90 give a swell heading of
  // 120; with it off, the same 30 is the heading itself.
  text(u, {"     The swell heading is either one fixed global value for all",
           "     irregular-wave directions, or locked as a relative angle, which is added",
           "     to each irregular-wave direction to give the swell direction for that",
           "     request."});
}
void angle_note(int u, const char* ninety) {
  text(u, {"     Angle convention: right-handed earth-fixed system, z up; zero along +x,",
           "     angles counter-clockwise, 90 degrees along +y.  A heading is the",
           "     direction towards which the waves travel, so 180-degree waves travel"});
  // The phrase in ninety is spliced into the middle of a sentence, so it must bring its own
  // leading comma and no full stop. The length then depends on the caller, which is why this part
  // is wrapped at run time while the rest is preset lines.
  qio::write_wrapped(u, std::string("     towards -x") + ninety +
                            ".  With vessel heading 0 the global and vessel systems coincide.");
  // The sketch puts +x to the right and +y up, while reg6 draws the same right-handed system
  // turned by a quarter, with x up and y to the left. Headings mean the same in both.
  text(u, {"                  +y (90 deg waves)", "                   ^", "                   |",
           "     (180 deg) <---+---> +x (0 deg)", "                   |"});
}
void note_jonswap(int u) {
  text(u, {"     The general JONSWAP (and TMA) spectrum needs \"Sigma a\" (width below the",
           "     peak frequency, also written Sigma <), \"Sigma b\" (above the peak,",
           "     Sigma >) and \"Gamma\".  With the significant height and peak period",
           "     these define the five-parameter JONSWAP spectrum of the 1974 paper that",
           "     introduced it."});
}
void note_width(int u) {
  // For a peak at 0.6 rad/s and a width of 0.1 the band is 2 * 0.1 * 0.6 = 0.12 rad/s, so 68% of
  // the energy lies between 0.54 and 0.66 rad/s.
  text(u, {"     The dimensionless width parameter applies only to the Gaussian swell",
           "     spectrum: twice the product of width and peak frequency is the band,",
           "     centred on the peak, that holds 68% of the spectral energy.  A typical",
           "     value for ocean swell from moderately distant storms is 1/10."});
}
void note_ochi(int u) {
  // Covers the component count, heights, periods and Lambda values at once, so RANHP1 gives this
  // same note for each of items 5 to 8 when WAVTYP is 9.
  text(u, {"     The Ochi-Hubble spectrum needs, for each component, a significant",
           "     height, a peak (modal) period and a \"Lambda\" parameter; up to 4",
           "     components."});
}
void note11(int u) {
  text(u, {"     The JONSWAP paper's fifth parameter \"Alpha\" (the Phillips parameter) is",
           "     replaced here by the significant wave height.  This item computes Alpha",
           "     for the current peak parameters and a given height and peak period."});
}
void note20(int u) {
  text(u, {"     The long-crested model matches wave basins, which cannot produce",
           "     azimuthally spread (\"crossed\") seas."});
}
void note21(int u) {
  // With Ac = 180 and p = 2, the direction 45 degrees off the main one gets cos(pi*45/180)^2 = 0.5
  // of the central value, and the edge at 90 degrees gets zero. A larger p narrows the
  // distribution without changing the sector.
  text(u, {"     The spreading index is the power p of the cos^p distribution:",
           "        Sd(w,A) = S(w)*K*[cos(pi*A/Ac)]^p   for -Ac/2 < A < +Ac/2",
           "        Sd(w,A) = 0                         for abs(A) > Ac/2",
           "     S is the direction-independent spectrum, K a normalisation constant, A",
           "     the azimuth from the direction of maximum seas, Ac the sector size",
           "     (positive, otherwise unrestricted)."});
}
void note180(int u) {
  // The empty first string separates this text from the note above it, as it has no head of its
  // own and follows note21 or note22 directly.
  text(u, {"", "     Ac of 180 degrees has been usual (energy from half the circle, none at",
           "     and beyond 90 degrees off the main direction); any positive value is",
           "     allowed, and above 360 energy comes from all directions."});
}
void note22(int u) {
  text(u, {"     The sector size Ac in degrees encloses all approaching wave energy; it",
           "     must be positive."});
}
void note23(int u) {
  text(u, {"     The sector is split into the given number of angular wedges for the",
           "     integration over angles; the number must be even, which the page",
           "     enforces."});
}

}  // namespace

// Both pages pass SIMTYP as CREATR and their IPAG as LINE. WAVTYP decides what items 5 to 11 mean,
// so it must be the type currently on the page.
void RANHP1(int IOSCRN, int KBD, int& LINE, int CREATR, int SWELL, int WAVTYP) {
  const int u = IOSCRN;
  // Note 3 concerns locking the swell to the waves, so it needs the swell page and a CREATR below
  // 10, the same limit that page tests before it offers the lock.
  const bool show3 = CREATR < 10 && SWELL == 1;
  sea_title(u, "****  Random Wave Definition Notes  ****");
  if (LINE == 0) {
    head(u, "2");
    note2(u);
    pause_and_clear(u, KBD, LINE);
    if (show3) {
      head(u, "3");
      note3(u);
      pause_and_clear(u, KBD, LINE);
    }
    head(u, "4");
    angle_note(u, ", 90-degree waves from right to left");
    // The outer test names the same three cases as the branches inside, so the pause comes only
    // when a note follows it. A new type with its own note must be added in both places, or its
    // note would be skipped here.
    if (reads_peak_shape(WAVTYP) || WAVTYP == 0 || WAVTYP == 9) {
      pause_and_clear(u, KBD, LINE);
      if (reads_peak_shape(WAVTYP)) {
        head(u, "8-10");
        note_jonswap(u);
      } else if (WAVTYP == 0) {
        head(u, "8");
        note_width(u);
      } else {
        head(u, "8");
        note_ochi(u);
      }
    }
    if (reads_peak_shape(WAVTYP)) {
      pause_and_clear(u, KBD, LINE);
      head(u, "11");
      note11(u);
    }
    // Spreading belongs to the random-sea page, so the swell page's tour ends before this block.
    // Notes 22 and 23 share the last screen, and note180 is left out under 22 because it has just
    // been shown under 21.
    if (SWELL == 0) {
      pause_and_clear(u, KBD, LINE);
      head(u, "20");
      note20(u);
      pause_and_clear(u, KBD, LINE);
      head(u, "21");
      note21(u);
      note180(u);
      pause_and_clear(u, KBD, LINE);
      head(u, "22");
      note22(u);
      head(u, "23");
      note23(u);
    }
    // Each earlier pause comes before a further note, so the tour does not end on an empty screen.
    // Returning here keeps the pause answer now in LINE from being taken for an item number below.
    PRSRET(u, KBD, LINE);
    return;
  }
  const int n = LINE;
  head(u, qio::fmt_i(n, 2));
  bool shown = true;
  // The order of the tests settles what item 8 means: the Ochi-Hubble note for type 9, the width
  // note for type 0, the JONSWAP note for the peak-shape types. An item without a note for the
  // current type reaches the last branch, which clears shown.
  if (n == 2) note2(u);
  else if (n == 3 && show3) note3(u);
  else if (n == 4) angle_note(u, ", 90-degree waves from right to left");
  else if (n >= 5 && n <= 7 && WAVTYP == 9) note_ochi(u);
  else if (n == 8 && WAVTYP == 9) note_ochi(u);
  else if (n == 8 && WAVTYP == 0) note_width(u);
  else if (n >= 8 && n <= 10 && reads_peak_shape(WAVTYP)) note_jonswap(u);
  else if (n == 11 && reads_peak_shape(WAVTYP)) note11(u);
  else if (SWELL == 0 && n == 20) note20(u);
  else if (SWELL == 0 && n == 21) {
    note21(u);
    note180(u);
  } else if (SWELL == 0 && n == 22) {
    // Asked for alone, item 22 brings the remark on usual sector sizes with it, since the reader
    // may not have seen item 21.
    note22(u);
    note180(u);
  } else if (SWELL == 0 && n == 23) note23(u);
  else shown = false;
  if (!shown) {
    qio::write_line(u, " ++> Sorry, no help for this line...");
    qio::write_line(u, "");
  }
  PRSRET(u, KBD, LINE);
}

namespace {

void sea_spectrum_note(int u, int choice) {
  // The choice is the menu number, one more than the WAVTYP code stored for it: choice 10
  // describes Ochi-Hubble, stored as 9. The default branch treats any other value as JONSWAP, so
  // callers must keep choice within 1 to 11.
  switch (choice) {
    case 1:
      text(u, {"     The default swell spectrum is a Gaussian exponential function of",
               "     frequency with its maximum at the peak period.  By symmetry its peak,",
               "     significant and average periods are equal, as befits narrow-banded",
               "     swell."});
      break;
    case 2:
      text(u, {"     Pierson-Moskowitz: a single-parameter spectrum of a fully developed wind",
               "     sea; only the significant height is needed."});
      break;
    case 7:
      text(u, {"     Bretschneider: two parameters (significant height and peak period), the",
               "     same analytical form as Pierson-Moskowitz, with a somewhat greater",
               "     bandwidth than the JONSWAP forms.  Equivalent to the two-parameter ISSC",
               "     spectrum, except that the peak period, not the mean period, is given."});
      break;
    case 8:
      text(u, {"     The \"WAVSPEC.txt\" file: a text file prepared apart from the case file.",
               "     First line: the number of (frequency, spectral value) pairs; then one",
               "     pair per line, at most 1000 pairs.  Circular frequencies in",
               "     radians/second; spectral values in ft^2*sec/radian (English) or",
               "     m^2*sec/radian (metric).  The frequency span must cover the frequencies",
               "     of the end periods of the regular wave period array, but the frequencies",
               "     need not match that array.  Frequencies monotonic, ascending or",
               "     descending; the two values separated by a standard separator (typically",
               "     comma or tab); the file ends with at least one empty line."});
      break;
    case 9:
      text(u, {"     Legacy custom spectrum: spectral energy, in the same units, at each",
               "     period of the regular wave period array, entered in the editor.  There",
               "     is one such array, reachable from both the swell and the irregular-wave",
               "     pages, so swell and waves that both use it share it."});
      break;
    case 10:
      text(u, {"     Ochi-Hubble: a sum of 3-parameter sub-spectra {SWH, TP, LAMBDA}, 3*N",
               "     parameters for N sub-spectra, at most 4 sub-spectra (Ochi and Hubble,",
               "     six-parameter wave spectra, 1976 conference paper).  Multi-peaked",
               "     spectra are not advised in these spectral simulations: model the most",
               "     important component as one single-peaked spectrum (as \"swell\" or",
               "     \"random wave\") and lump the rest into a second.  Ochi-Hubble is",
               "     restricted to the random-wave type."});
      break;
    case 11:
      text(u, {"     TMA: the shallow-water form of the general JONSWAP spectrum, identical",
               "     to it in deep water.  It needs the general JONSWAP parameters and the",
               "     water depth (entered on another page); defined in the 1984 technical",
               "     report that introduced it."});
      break;
    default:  // 3 to 6
      text(u, {"     JONSWAP, five parameters.  Fixed forms: \"Mean\" (Q = 3.3, Pa = .07,",
               "     Pb = .09), \"Sharp\" (Q = 4.2, Pa = .05, Pb = .07), \"Squat\" (Q = 7.0,",
               "     Pa = .68, Pb = .123), and the general form with Q, Pa, Pb user-specified.",
               "     Q is gamma; Pa and Pb (also P< and P>, Sigma< and Sigma>) are the sigmas",
               "     below and above the peak.  Fixing {Pa, Pb, Q} leaves a two-parameter",
               "     spectrum described by significant height and peak period; Alpha then",
               "     follows."});
      break;
  }
}

void variance_note(int u) {
  // A density of 6.2832 per Hertz becomes 1 per rad/s. The area stays the same, because the
  // frequency axis grows by the factor that the density loses.
  text(u, {"", "     Every user spectrum must have an area over angular frequencies",
           "     (0, infinity) equal to the variance of the sea surface elevation; values",
           "     given per Hertz must be divided by 2*pi = 6.2832."});
}

}  // namespace

void RANHP2(int IOSCRN, int KBD, int& LINE) {
  const int u = IOSCRN;
  sea_title(u, "****  Random Wave Definition Notes  ****");
  if (LINE == 0) {
    head(u, "1");
    sea_spectrum_note(u, 1);
    head(u, "2");
    sea_spectrum_note(u, 2);
    pause_and_clear(u, KBD, LINE);
    // Menu entries 3 to 6 share one text, so a single call with 3 stands for the whole group.
    head(u, "3 -> 6");
    sea_spectrum_note(u, 3);
    pause_and_clear(u, KBD, LINE);
    head(u, "7");
    sea_spectrum_note(u, 7);
    pause_and_clear(u, KBD, LINE);
    head(u, "8");
    sea_spectrum_note(u, 8);
    variance_note(u);
    pause_and_clear(u, KBD, LINE);
    head(u, "9");
    sea_spectrum_note(u, 9);
    variance_note(u);
    pause_and_clear(u, KBD, LINE);
    head(u, "10");
    sea_spectrum_note(u, 10);
    pause_and_clear(u, KBD, LINE);
    head(u, "11");
    sea_spectrum_note(u, 11);
    PRSRET(u, KBD, LINE);
    return;
  }
  head(u, qio::fmt_i(LINE, 2));
  if (LINE >= 1 && LINE <= 11) {
    sea_spectrum_note(u, LINE);
    if (LINE == 8 || LINE == 9) variance_note(u);
  } else {
    qio::write_line(u, " ++> Sorry, no help for this line...");
    qio::write_line(u, "");
  }
  PRSRET(u, KBD, LINE);
}

namespace {

void reg2(int u) {
  text(u, {"     The regular wave period array specified here is used for computation of",
           "     RAOs and for spectral integrations required to characterize motion and",
           "     load response to random seas.  The array should span all wave periods at",
           "     which substantial irregular wave or swell energy exists.  Whenever",
           "     irregular wave computations are to be done, the wave periods MUST be",
           "     equally spaced; use the \"auto repeat\" feature to assure equal spacing."});
}
void reg34(int u, int IFLAG) {
  // In numbers, a significant height of 4 gives a recommended regular height of 4/SQRT[2] = 2.83,
  // so an amplitude of 1.41 and an RMS of 1.41/SQRT[2] = 1.0, which is the quarter of 4 that the
  // spectrum has.
  text(u, {"     Regular wave RAOs are computed at each period of the array with either",
           "     a uniform wave height or a uniform wave slope, chosen by a toggle.  The",
           "     height (or slope) should reflect the irregular waves of greatest",
           "     engineering interest, because of nonlinear hydrodynamic damping and weak",
           "     square-law driving forces.",
           "",
           "     The favoured compromise matches the RMS of the constant-height regular",
           "     wave of amplitude A (RMS = A/SQRT[2]) to the RMS of the chosen spectrum",
           "     (about a quarter of the significant wave height SWH).  For a constant",
           "     slope it takes the slope of that same wave at the target spectral peak",
           "     period Tp, so that the two schemes give the same regular wave, and the",
           "     same RAOs, at Tp only.",
           "",
           "     Caveat: the equivalent linear damping reported differs between the two",
           "     schemes and always reflects the specified input amplitude; the",
           "     statistical responses should be insensitive to the choice when the",
           "     recommendation is followed.",
           "",
           "     In summary, our recommendation: For constant regular wave *height*, use",
           "     a value of SWH/SQRT[2]; For constant regular wave *slope*, use the slope",
           "     of a wave whose height, *at the spectral peak period Tp*, is",
           "     SWH/SQRT[2].  In Istrova, Wyndrel or Zorvath, where several spectra can",
           "     be given per run, use a height or slope consistent with the most",
           "     important irregular-wave spectrum of the set.  For a single wind sea",
           "     combined with a swell, use engineering judgement, usually basing the",
           "     height or slope on the spectrum most likely to govern the design."});
  if (IFLAG == 2)
    text(u, {"", "     Note: If a \"mooring extension\" option is in effect, the amplitude of the",
             "     extensions must be specified here."});
}
// The global heading convention, with the x axis up the screen and the y axis
// to the left.
void reg6(int u) {
  text(u, {"     Angles are defined in a right-handed, earth-fixed global coordinate",
           "     system with z upwards.  Angle zero lies along +x and angles increase",
           "     counter-clockwise, so that 90 degrees lies along +y.  A heading is the",
           "     direction towards which the waves travel: 180-degree waves progress",
           "     towards -x and 90-degree waves towards +y.  With a vessel heading of",
           "     zero the global coordinate system coincides with the vessel system.",
           "     In the sketch the x axis points up the screen and the y axis points",
           "     to the left.",
           "",
           "                         x",
           "                         ^",
           "                         |",
           "                         |",
           "             y <---------+",
           "",
           "     <------ 90-degree heading         |  180-degree heading",
           "                                       v"});
}

}  // namespace

void REGHLP(int IOSCRN, int KBD, int& LINE, int IFLAG) {
  const int u = IOSCRN;
  sea_title(u, "****  Regular Wave Definition Notes  ****");
  if (LINE == 0) {
    head(u, "2");
    reg2(u);
    pause_and_clear(u, KBD, LINE);
    // The head is written out here because head() has a fixed singular "Item Number"; the spacing
    // copies it by hand and must follow any change there.
    qio::write_line(u, "");
    qio::write_line(u, " ++> Item Numbers 3 -> 4");
    qio::write_line(u, "");
    reg34(u, IFLAG);
    pause_and_clear(u, KBD, LINE);
    head(u, "6");
    reg6(u);
    PRSRET(u, KBD, LINE);
    return;
  }
  head(u, qio::fmt_i(LINE, 2));
  // Items 3 and 4 get one joint note, since the choice between height and slope and the value
  // itself depend on each other. Item 5 has no note and ends in the apology, as does any number
  // above 6.
  if (LINE == 2) reg2(u);
  else if (LINE == 3 || LINE == 4) reg34(u, IFLAG);
  else if (LINE == 6) reg6(u);
  else {
    qio::write_line(u, " ++> Sorry, no help for this line...");
    qio::write_line(u, "");
  }
  PRSRET(u, KBD, LINE);
}
