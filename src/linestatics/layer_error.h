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
// the end pair, which understates it there.  At a given load the relative
// error of the separation is, to first order, the relative error of the load
// at the separation, and so of the mean offset that load holds (the height
// of a platform on tendons is set by their tension, which the tables read
// across the layers by a spline, to far smaller errors).  Against layers
// 1 cm apart, the bundled platform's mean offset errs by 0.84 % on layers
// 0.11 m apart, 1.06 % on layers 0.12 m apart and 4.2 % on layers 0.3 m
// apart, which this estimate gives as 0.93, 1.14 and 4.6 %; on layers 0.6 m
// apart 7.4 % for 5.9 %.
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
  float error = 0;       // relative error of the separation, and so of the load, read at the state
  // The largest relative error of the blend between the two layers (at
  // d = 1/2), with the curvature the layers would show finely spaced: the
  // second difference over one spacing extrapolated, with the one over two,
  // to no spacing (Richardson), where both can be taken and that is larger.
  // Coarse layers understate the curvature where it changes fast (their
  // stencil reaches where the tendon leans), and the spacing that holds the
  // error under a limit follows from this (spacing_for_error).
  float worst = 0;
};

// The blend of the tables of line type ITYP (1..150) at the horizontal load
// H and the fairlead offset DZ above its nominal height, as LOADUP reads
// them (along the rows straight between the bracketing pair, beyond them
// along the end pair).  Not judged with fewer than three layers, no layer
// spacing, or no separation at the load.
LayerBlend layer_blend_error(int ITYP, float H, float DZ);

// The layer spacing that holds the blend's error under LIMIT wherever a
// height falls between two layers, given its largest error WORST at the
// spacing DLAYER: the error grows as the square of the spacing.  DLAYER when
// WORST is not above LIMIT.
float spacing_for_error(float DLAYER, float worst, float limit);

}  // namespace lc
