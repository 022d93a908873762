// How far the vertical layers of the line tables let a line's loads err.
//
// The tables hold each line type at NLAYER fairlead heights DLAYER apart
// (line_lookup.h).  A lookup at a height between two layers blends the two
// layers' separations at each row (one horizontal load) linearly and reads
// the horizontal load off the blended column, so the reading errs by the
// error of the linear blend of X(z): the separation at which the line
// carries a given horizontal load H, as a function of the fairlead height z.
// For a taut line that function is far from straight.  A tendon of length L,
// axial stiffness EA and stretch s (T L / EA when vertical), its fairlead
// raised by z, carries H where X^3 / (2 L) + (s + z) X = H L^2 / EA: X falls
// as 1 / (s + z) while the stretch holds the tendon up, and grows as the
// root of -(s + z) once it must lean to reach.  Layers a stretch apart
// cannot follow that.  (At a given separation the load is nearly straight in
// z, a tendon's tension growing with its stretch; the blend of separations,
// not of loads, is what errs.)
//
// The linear blend of f between layers k and k+1 at the fraction d misses
// f by d (1 - d) / 2 f'' DLAYER^2 to leading order, and f'' DLAYER^2 is the
// second difference f(k-1) - 2 f(k) + f(k+1) of the tables' own layers.  The
// larger of the second differences at the two layers that bracket the height
// stands for f'' over the interval, whose curvature changes fast; beyond the
// span (d < 0 or d > 1) the same term is the error of the extrapolation from
// the end pair, which understates it there.  The load the tables read at a
// given separation errs by more than its separation does, by the line's
// elasticity X H_X / H (H_X = dH/dX; 1.4 on the bundled tendons), but a
// platform on tendons keeps their tension in its heave's balance (the
// tension is read across the layers by a spline, to far smaller errors): the
// loads the environment asks of the lines are carried at separations off by
// the blend's error, and the offset errs by their mean in the weights H_X,
// for tendons anchored below their fairleads by the same fraction.  Against
// layers 1 cm apart, the bundled platform's mean offset errs by 0.84 % on
// layers 0.11 m apart, 1.06 % on layers 0.12 m apart and 4.2 % on layers
// 0.3 m apart, which this estimate gives as 0.93, 1.14 and 4.6 %; on layers
// 0.6 m apart 7.4 % for 5.9 %.
//
// The springs the search measures by pulling the platform a little way are
// the tables' rates, and the blend errs in those otherwise.  The rate along
// the rows, X_H = dX/dH at a height (the line's compliance there), is
// blended as the separation is and errs by its own second difference across
// the layers, d (1 - d) / 2 of it.  The rate with the height, X_z = dX/dz at
// a load, is the chord's slope between the two layers, the line's own at the
// middle of the pair only: at d it errs by (1/2 - d) f'' DLAYER, first order
// in the spacing, its sign that of the fairlead's side of the middle.  A
// pull that carries the platform dx along its offset carries the fairleads
// by dz = s dx in height (a tendon platform's set-down, s some -x / L), and
// the lines' pull per unit of it is H_X (1 - s X_z); the tension the spline
// reads off each line's load follows the load's error into the heave's
// balance in the same proportion, so that the spring errs by the lines'
// mean, in the weights H_X, of -(dX_H / X_H (1 - s X_z) + s dX_z).  The
// pull's spring is a secant over its travel: dX_z is the chord's error
// averaged along the travel in height, which may cross a layer.  On the
// bundled platform (s = -0.019, 1 - s X_z = 0.6) the spring along the offset
// errs, against layers 1 cm apart, by -0.8 % on layers 0.06 m apart (the
// fairleads above the middle of their pair), +1.8 % on layers 0.08 m apart,
// +3.4 % on layers 0.09 m apart and +3.1 % on layers 0.12 m apart, its
// slow-drift surge period by half of that, short, while the offset errs by
// less than 1 %; this estimate gives -1.1, +1.9, +3.6 and +2.7 %.  On layers
// 0.1 m apart the chord's slope gives two thirds of the spring's error and
// the compliance one third; on layers 0.15 m apart and more the layers no
// longer show the compliance's curvature, which peaks near the nominal
// height, and the estimate of the spring understates it (+1.8 % for +2.9 %
// at 0.15 m, none past 1 % for +2.7 % at 0.2 m): there the warning is the
// offset's, and the spacing it advises holds both.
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
