// Damping of the slow-drift modes by the mooring lines:
//   QDAMP  square-law drag of the lines moved slowly by the mode, with the
//          lines' added inertia;
//   LDAMP  linear damping induced by the lines' wave-frequency motion, from
//          the attachment-point motion files of the vessel-motion pass.
//
// Both rebuild each line's mean catenary at the vessel position given by the
// anchor distances RANCPQ and plan directions ANGDPPQ (degrees, global) and
// need the node sensitivities of the line dynamics (LINDRV) at that position.
// A vertical line (tendon straight above its anchor) is evaluated at the
// near-vertical limit of the line dynamics: its horizontal tension is
// floored, never dropped, and its anchor distance, where divided by, is the
// span of the catenary at that floored tension.
#pragma once
#include <span>

// Square-law line drag of mode IMOTN (1 surge, 2 sway, 3 yaw).  DISSIP: the
// dissipation coefficient D summed over the lines (0.375 D is the square-law
// damping coefficient); MASS_L, MASS_T, MASS_OOP: longitudinal, in-plane and
// out-of-plane inertia of the last line handled (0 for an excluded one;
// MASS_OOP 0 unless DO_OOP); SYS_VIRTUAL_INERTIA: the three summed over the
// lines.  VESANGQ: heading, radians (the CALM buoy case uses its buoy
// heading plus the offset direction).  L_ROT: surge and sway along vessel
// axes turned by BOW_ANC_CTR_ANG.  No allocation.
void QDAMP(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, int IMOTN, float& DISSIP, float VESANGQ,
           bool L_ROT, float& MASS_L, float& MASS_T, float& MASS_OOP, float& SYS_VIRTUAL_INERTIA, bool DO_OOP);

// QDAMP of modes 1, 2 and 3 (surge, sway, yaw) in one pass over the lines,
// each line solved once: DISSIP[m-1] and SYS_VIRTUAL_INERTIA[m-1] as QDAMP of
// mode m gives them when line_solutions_repeatable.
void QDAMP_MODES(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, float (&DISSIP)[3], float VESANGQ,
                 bool L_ROT, float (&SYS_VIRTUAL_INERTIA)[3], bool DO_OOP);

// The members of the line state that LINDRV sets and QDAMP's line solutions
// overwrite: LINCOM ITYP, HMEAN, DPHLD, DPHLD2, DELTAZ, SCLWT, SCLWTP, BETA,
// BETAP, TMPTAN, SECARR, BOTLN and KELEM, and LOCITR.  QDAMP writes besides
// only LINCOM BOTELM and the element-integration scalars of CATCOM, which
// LINDRV leaves alone, and the strain coefficients of a type with a
// stress-strain file.
struct LineSolveState {
  int ITYP, KELEM;
  float HMEAN, DELTAZ, TOPT1C, TOPT2C;
  double DPHLD, DPHLD2, BOTLN;
  double SCLWT[25], SCLWTP[25];
  double BETA[25][3], BETAP[25][3];
  double TMPTAN[26], SECARR[26];
};
void save_line_solve_state(LineSolveState& s);
void restore_line_solve_state(const LineSolveState& s);
// Whether the line solutions of LINDRV and QDAMP depend only on their
// arguments and on case data neither writes: not with a stress-strain file
// (each solution reloads the strain coefficients the next one starts from)
// nor under the interactive debug trace (each call asks for the debug
// level).  Then the state saved after a LINDRV, put back after QDAMP, is the
// state a second LINDRV at the same anchors would leave, and QDAMP_MODES
// gives the results of QDAMP of each mode.
bool line_solutions_repeatable();

// The amplitude factor of a line's wave-frequency damping: the ratio
// I(1.5, D) / I(1, D) of the statistical damping integrals (DMPINT) at
// D = DELTMP^2, DELTMP the wave-frequency extension over its drag-limited
// size; at or below DELTMP 1e-10 the ratio's small-motion limit
// Gamma(5/2) / sqrt(2) DELTMP.  Stops or asks as DMPINT does (IOSCRN).
float line_amplitude_factor(float DELTMP, int IOSCRN);

// Linear line damping of mode IMOTN (1 surge, 2 sway, 3 yaw, 4 roll,
// 5 pitch) induced by the wave-frequency motion of the line ends: GAMCOF
// summed over the lines (HAMCOF: the hawser line type of a CALM buoy case).
// With neither random seas nor swell: 0 and no file opened.  Reads the
// motion files from their first word (unit 10, and 11 and 12 in a two-body
// hawser case); a short or unreadable file stops through FILERR naming the
// file and "LDAMP".  EXPORT_WF_LOADS non-zero: the top-tension amplitudes at
// one sigma, two sigma and the storm extreme per line; 1 also writes one
// record per line on IOUNITQ.
void LDAMP(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, int IMOTN, float& GAMCOF, float& HAMCOF,
           bool L_ROT, int IOUNITQ, int EXPORT_WF_LOADS);

// Whether LDAMP_MODES may serve the three modes in one pass: the line
// solutions repeatable, no debug trace, and the near-vertical floor positive
// (so that the fairlead-load export finds each solved line at or above it).
bool line_damping_modes_repeatable();

// LDAMP of modes 1, 2 and 3 (surge, sway, yaw) with the fairlead load records
// of mode 1 (EXPORT_WF_LOADS 1) on IOUNITQ: GAMCOF[m-1] of mode m, HAMCOF
// that of mode 3, the records, messages and the state left behind as the
// three calls give them.  When line_damping_modes_repeatable, in one pass
// over the lines (motion file read once, each line solved once); otherwise
// the three calls.
void LDAMP_MODES(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, float (&GAMCOF)[3], float& HAMCOF,
                 bool L_ROT, int IOUNITQ);

// The record of line LINE on the fairlead load map: its mean top tension and
// the three top-tension amplitudes, " I4" then four "  E12.5" fields.
void write_line_load(int unit, int line, double tension, float a, float b, float c);

// The steepest rise of a line from its lowest point (where it leaves the sea
// floor, or the bottom of its sag) within one element, as the rise of the
// tangent of the line angle along that element, at which the line damping of
// the slow-drift modes still has a meaning: 25, the line within 2.3 degrees
// of the vertical there.  A line that slack hangs nearly straight down by its
// own weight and, moved with the platform, swings about the point where it
// leaves the sea floor: no point of it moves across its length more than the
// fairlead, and the square-law dissipation of the line (QDAMP, per unit
// fairlead motion) is at most that of the whole suspended length moving with
// the fairlead, a quarter of it when the line swings about its foot.  The
// damping's element integrals spread the fairlead motion over the element by
// the catenary's sensitivities, and as the element's rise grows (its
// horizontal tension falls) the normal motion they give it near its foot
// grows without bound.  Measured on tendons (0.8 m, 0.145 t/m) and chains
// (120 mm, 0.28 t/m) of 420 m hanging depth alike, as a share of the whole
// line moving with the fairlead: square-law 0.31-0.35 up to a rise of 19,
// 0.40 at 25, 0.48 at 31, 0.71 at 40, 1.4 at 52, 9.6 at 84, 2,000 at 316 and
// 4e9 at the near-vertical floor of the horizontal tension; the damping
// induced by wave-frequency motion (LDAMP, against the whole line moving at
// the fairlead's wave-frequency velocity) 0.17-0.19, 0.24, 0.33, 0.70, 1.9,
// 16, 2,000 and 3e6.  More integration points than the element's 19 bring the
// rise of 84 from 9.6 to 3.2 only: the growth is the model's, not its
// quadrature's.  It follows the element's rise, not the line's slope at the
// fairlead: at a fairlead tangent of 70 a tendon of one subline has 4.4 of
// the whole-line value, the same tendon in two equal sublines (the lower
// rising 20.7) 0.47.
inline constexpr double kSteepestRise = 25.0;

// Whether line LINE (1-based, not excluded) hangs slack at the state of the
// line dynamics (CATCOM TANARR, which LINDRV leaves at the position it
// solves and the line damping integrates): some element of the line whose
// lower end lies in the bend where the line leaves its lowest point (its
// tangent there at most one above the sea floor's, DSLOPE, or above level)
// rises by more than kSteepestRise along it.  A taut tendon rises steeply
// along its whole length and has no such bend; a line at the near-vertical
// floor of the horizontal tension rises by some thousands.  A tangent that
// is not a number names no line slack.  The line damping of the slow-drift
// modes (QDAMP, LDAMP) leaves such a line out, at the mean position and at
// each position of the time-domain maps: its damping and added inertia, as
// the element integrals give them, grow without bound.  Leaving the damping
// out errs towards larger motions; the added inertia enters only the
// time-domain hand-off and maps, where leaving it out shortens the periods a
// little (docs/running.md).
bool hangs_slack(int LINE);

// The lines that hang slack (hangs_slack): their numbers, from 1, go to
// LINES in order; the count is returned.
int slack_lines(std::span<int, 150> LINES);

// Simpson points of an element of the wave-frequency line damping: the
// tangent change across it times 100, truncated, made odd, limited to 5..19.
int line_damping_points(double DQTOP, double DQBOT);
