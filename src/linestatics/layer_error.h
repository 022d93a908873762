// How far the vertical layers of the line tables let a line's loads err.
//
// A lookup between two layers blends their separations at each row linearly
// in the fairlead height (line_lookup.h); a taut line's separation at a load
// is far from straight in the height, so layers too far apart misread the
// offset and the springs the search measures.  These routines estimate the
// blend's errors from the tables' own second differences across the layers,
// for the warning that names the spacing that holds them under a limit.  The
// derivation and the figures measured on the bundled platform are in
// docs/design/layer-error.md.
//
// Units: H in the case's force unit, heights and separations in its length
// unit; errors are fractions (0.01 is 1 %).
#pragma once

namespace lc {

// The layer blend of one line at one state.
struct LayerBlend {
  bool judged = false;   // tables of three or more layers, and a separation to judge against
  bool outside = false;  // the height lies beyond the layers' span: the tables are extrapolated
  int layer = 0;         // the lower layer of the pair read (ILAYER)
  float fraction = 0;    // the height above it, in layer spacings (DELLAY)
  float error = 0;       // relative error of the separation read at the state (of the offset it gives)
  // The largest relative error of the blend between the two layers (at
  // d = 1/2), with the curvature the layers would show finely spaced: the
  // second difference over one spacing extrapolated, with the one over two,
  // to no spacing (Richardson), where both can be taken and that is larger.
  // Coarse layers understate the curvature where it changes fast (their
  // stencil reaches where the tendon leans), and the spacing that holds the
  // error under a limit follows from this (spacing_for_error).
  float worst = 0;
  // The rates (signed: the blend's less the line's).  row_rate: the relative
  // error of the rate along the rows, dX/dH, at the state; height_rate: the
  // error of the rate with the height, dX/dz, at the state (a length per
  // length).  worst_row_rate and worst_height_rate: their sizes at their
  // largest between the two layers (at d = 1/2 and at a layer), with the
  // curvature of fine layers, as `worst`.
  // slope and rate: the line's own rates with the height, dX/dz, and along
  // the rows, dX/dH (the line's compliance), at the state.
  float row_rate = 0;
  float height_rate = 0;
  float slope = 0;
  float rate = 0;
  float worst_row_rate = 0;
  float worst_height_rate = 0;
};

// The blend of the tables of line type ITYP (1..150) at the horizontal load
// H and the fairlead offset DZ above its nominal height, as LOADUP reads
// them (along the rows straight between the bracketing pair, beyond them
// along the end pair).  Not judged with fewer than three layers, no layer
// spacing, or no separation or compliance at the load.
LayerBlend layer_blend_error(int ITYP, float H, float DZ);

// The error of the rate with the height, dX/dz, of the tables of line type
// ITYP at the horizontal load H that a pull measures when it carries the
// fairlead from the offset DZ to DZ + TRAVEL: the mean of height_rate along
// the travel (the pull's spring is the secant of the tables over it, and the
// rate jumps where the travel crosses a layer); height_rate at DZ when
// TRAVEL is 0.
float height_rate_along(int ITYP, float H, float DZ, float TRAVEL);

// The relative error (signed: the tables' less the line's, over the line's)
// of the spring that the line's blend B gives a pull moving its fairlead
// DZDX in height per unit of its separation (a tendon platform's set-down
// slope; 0 for a pull across the line), TILT the error of the rate with the
// height along the pull (height_rate_along): -(row_rate (1 - DZDX slope) +
// DZDX TILT).  The lines' pull on the platform per unit offset is H_X (1 -
// DZDX X_z), H_X = 1 / X_H: its rate along the rows errs as the compliance
// does, less what the rate with the height gives back, and the rate with the
// height adds its own error times the set-down.
float spring_error(const LayerBlend& B, float DZDX, float TILT);

// The layer spacing that holds the blend's error under LIMIT wherever a
// height falls between two layers, given its largest error at the spacing
// DLAYER in two parts that grow as the square of the spacing (WORST: the
// separation's, the rate along the rows) and as the spacing (WORST_FIRST:
// the rate with the height).  DLAYER when their sum is not above LIMIT.
float spacing_for_error(float DLAYER, float worst, float worst_first, float limit);

}  // namespace lc
