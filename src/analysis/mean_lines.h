// The mean state of each mooring line at an equilibrium (MENSET), stored in
// the mean level (4) of the line-load record OUTCOM for the reports and the
// later phases, and the node states of one solved line (NODE_EVAL2).
#pragma once
#include <span>
#include <string>
#include <vector>

#include "linestatics/layer_error.h"
#include "linestatics/load_growth.h"

// A line whose fairlead-anchor separation is at or below this (in the case's
// length unit) hangs vertically: the mean line states read it off no table.
inline constexpr float kVerticalSep = 0.05f;

// Lines MINLN..MAXLN at the horizontal fairlead-anchor separations RANC and
// fairlead offsets ZANC (per line): TMEAN, BMEAN (anchor-end tension before
// seabed friction), TOP_HINGAY_MEAN, H_MEAN(., 4, 1..2), TOPANG_MEAN(., 4,
// 1..2) and DZTOTL(., 4, 1..2) of OUTCOM (DZTOTL(., 4, 1) is read as the
// vertical span unless the case solves the span itself); with GETNODE non-zero
// and a positive horizontal tension also the node tensions, tangents and
// positions at (node, line, 4, 1).  A separation of 0.05 or less is a
// vertical line: H 0, anchor tension |top tension - total weight|.  Table
// range warnings and the non-monotonic-table question may stop the run.
void MENSET(std::span<const float> RANC, std::span<const float> ZANC, int MINLN, int MAXLN, int GETNODE);

// Solves line type ITYPQ as the elastic multi-element catenary at horizontal
// tension RFORCE and vertical span DELTAZP (top angle TOPANQ from the tables
// as the starting bracket; LAYER for the stress-strain refit).  Node n = 1
// (fairlead) .. NELEM+1 (anchor): NODE_T tangent, NODE_LOAD tension H
// secant, NODE_X / NODE_Z horizontal and vertical position from the anchor,
// NODE_Y the lateral offset growing to Y_FAIRLEAD at the fairlead.  Returns
// the solved top angle, top and anchor-end tensions, the vertical force on
// the fairlead (-H times the top tangent) and the bottom angle.  Entries
// beyond NELEM+1 are untouched.  ILINQ is not read.
void NODE_EVAL2(int ITYPQ, int ILINQ, float DELTAZP, float RFORCE, float& TOPANQ, int LAYER, float& TTTMP,
                float& BTTMP, float& FGZTMP, float& BTANGQ, float Y_FAIRLEAD, std::span<float> NODE_T,
                std::span<float> NODE_LOAD, std::span<float> NODE_X, std::span<float> NODE_Y,
                std::span<float> NODE_Z);

// The lines MINLN..MAXLN whose mean horizontal tension, as MENSET left it
// (H_MEAN of the mean level), lies past the last row of the line tables
// (HLOD(NUMTAB)): they were read by extrapolation.  In a run that grows the
// tables' load range (lload::growth_allowed) any such line throws
// lload::LoadsLeft instead.
std::vector<lload::LinePast> lines_past_tables(int MINLN, int MAXLN);

// The lines past their tables as report rows, three to a row, each
// " line   4:   204.83 m.ton" (FORCE the force label), separated by commas,
// END after the last.
std::vector<std::string> lines_past_text(const std::vector<lload::LinePast>& lines, const std::string& force,
                                         const std::string& end);

// The body of a warning of horizontal tensions PAST the last row of the
// tables, LAST (force units, FORCE their label): the lines and their
// tensions (lines_past_text), then page 2 item 3 with its present load and
// the load that holds them, or that page 2 admits none.
std::vector<std::string> past_tables_text(const std::vector<lload::LinePast>& past, float last,
                                          const std::string& force);

// After a mean equilibrium's report: lines past their tables (PAST, from
// lines_past_tables) get the warning that names them, their tensions and the
// largest table load that would hold them, on the screen and, with LPRINT,
// in the report (unit IUNIT); with none past, a run whose tables were grown
// (lload::case_load) notes it in the report once.
void report_table_range(const std::vector<lload::LinePast>& past, bool LPRINT);

// The first interval of the line tables, from no load (row 1) to the first
// row (HLOD(2), which the smallest horizontal load HMIN of page 2 item 4
// sets), is read as a straight line: the stiffness of a line whose mean
// horizontal tension lies in it is the secant from no load.  Where the
// tables' rows bend away from that secant, the first row is too far out to
// give the line's stiffness: a tendon's grows with its stretch, so a first
// row of tens of tonnes stiffens its secant by tens of percent.
// first_row_bend gives, per line type at the middle layer, how far the slope
// of the next interval (row 2 to 3) differs from the secant, relative to it;
// first_row_error the largest error of the secant against the line's own
// stiffness within the first interval that this bend implies for a line
// whose force grows as a u + b u^3 with the offset u (a tendon; a hanging
// chain bends more), given the spacing of the rows: a bend of 3 percent is
// an error of 1 percent where row 3 doubles row 2, but of 3 percent where
// the rows are evenly spaced.  Both NaN for a type without lines or a table
// whose separations do not grow.
inline constexpr float kFirstRowError = 0.01f;
float first_row_bend(int ITYP);
float first_row_error(int ITYP);

// The lines MINLN..MAXLN left in the analysis whose mean horizontal tension,
// as MENSET left it, lies below the first row of a table that bends away
// from its secant there (first_row_error above kFirstRowError), when the
// case's HMIN has put that row beyond the stage's own start
// (own_table_start, session/table_rows.h): a table setting that moves the physics.  At the
// stage's own start the rows are the finest the tables are built with, and
// nothing is said.
std::vector<lload::LinePast> lines_below_first_row(int MINLN, int MAXLN);

// After a mean equilibrium's report: lines below a coarse first row (BELOW,
// from lines_below_first_row) get the warning that names them, their
// tensions, the first row and HMIN (page 2 item 4), on the screen and, with
// LPRINT, in the report (unit IUNIT).
void report_first_row(const std::vector<lload::LinePast>& below, bool LPRINT);

// The vertical layers of the line tables against the lines they tabulate
// (linestatics/layer_error.h): at a mean equilibrium, on the road that reads
// a line between two layers (the six-degree-of-freedom search, whose mean
// line states MENSET solves on the layers), the lines MINLN..MAXLN left in
// the analysis and read off the tables (a separation RANC above 0.05) at
// their fairlead offsets ZANC and the horizontal tensions MENSET left, with
// their fairleads moving DZDX in height per unit of the offset along it over
// a travel TRAVEL in height (the set-down slope and the heave of the
// search's pull along the offset; 0 where no pull has, both 0 where either
// is not finite).  `lines` holds those whose
// reading (the offset) or whose stiffness along the offset (`spring`,
// lc::spring_error) errs by more than kLayerError.  Of every line judged,
// the largest errors anywhere between its two layers, from which the
// spacing that holds every line under kLayerError follows: `worst` the
// separation's, `worst_rate` the rate's along the rows, `worst_tilt` |DZDX|
// times the rate's with the height; `spacing` the layers' spacing DLAYER;
// `reach` the largest offset of a fairlead of the lines in the analysis from
// its nominal height, which the layers' span must hold.
inline constexpr float kLayerError = 0.01f;
struct LayerReading {
  int line = 0;
  lc::LayerBlend blend;
};
struct CoarseLayers {
  std::vector<LayerReading> lines;
  float spring = 0.0f;
  float worst = 0.0f;
  float worst_rate = 0.0f;
  float worst_tilt = 0.0f;
  float spacing = 0.0f;
  float below = 0.0f;
  float above = 0.0f;
};
CoarseLayers lines_between_coarse_layers(std::span<const float> RANC, std::span<const float> ZANC, int MINLN,
                                         int MAXLN, float DZDX, float TRAVEL);

// The spacing of the layers that holds both errors of every line judged
// under kLayerError (lc::spacing_for_error of the worst parts), rounded down
// to a thousandth of the length unit as the warning prints it; the layers'
// spacing when neither is above kLayerError.
float advised_layer_spacing(const CoarseLayers& coarse);

// The layers page 4 is advised to give (items 6 and 7): `count` layers over
// `span`, no more than advised_layer_spacing apart, whose layers reach as
// far below and above the nominal fairleads as the run's layers did (the
// span the run built, grown where a fairlead left it: every height the run
// read lies within it); where page 4 admits no count that close over that
// span, the most layers it admits at that spacing, when they still reach
// this mean's fairleads (`below` and `above`).  The advice rests on the
// layers the run built and this mean alone, as the reports do: a run of the
// case saved with the grown span gives the same.  `reachable` false when not
// even that holds: `count` and `span` are then the most layers page 4 admits
// over those heights.  The
// span is rounded down to the hundredth of the length unit (up, when not
// reachable), so that it can be typed as printed.
struct LayerAdvice {
  int count = 0;
  float span = 0.0f;
  bool reachable = true;
};
LayerAdvice advised_layers(const CoarseLayers& coarse);

// After a mean equilibrium's report: lines read between layers too far
// apart (COARSE, from lines_between_coarse_layers) get the warning that
// gives the layers as the run built them (their count, span and spacing),
// the largest error of the offset and, past kLayerError, of the stiffness
// along it, each with its line, the count and span of layers that hold them
// under kLayerError (advised_layers; where page 4 admits none, the closest
// it admits there instead) and page 4's items 6 and 7, on the screen and,
// with LPRINT, in the report (unit IUNIT).
void report_coarse_layers(const CoarseLayers& coarse, bool LPRINT);

// Clears the run-long flags of MENSET (tests; each run starts clean).
void reset_menset_flags() noexcept;
