// Drag dissipation integrals of one catenary element under a low-frequency
// unit excursion (L) and the wave-frequency excursion amplitude (H) of its
// ends: E = integral |dL|^2 |dH| ds and C = 4/3 integral |dH|^3 ds over the
// element's arc length, dL and dH the normal displacements of its points.
#pragma once

#include <complex>

#include "linedyn/node_motion.h"

// The element point-motion routine of the line dynamics
// (element_sensitivities' argument list), passed in so that tests can stand
// in for it.
using ElementMotionFn = void (*)(double DQF, double DQB, int NQP, int IELEM, int BOTFLG, PointSensitivities* PTS);

// End excursions of an element: its upper end relative to its lower end
// (dxfld, dzfld) and its lower end (dxbot, dzbot).
struct ElementEndMotion {
  std::complex<float> dxfld, dzfld, dxbot, dzbot;
};

// The integrals of NLOW low-frequency excursions LOW[0..NLOW-1] under the
// one wave-frequency excursion HIGH, the element's points evaluated once:
// DISSIP[k] of LOW[k] (each bit for bit as alone), DISSP2 of HIGH.
// Simpson's rule over the tangent q from DQB to DQF with NQP (odd, at most
// kMaxElementPoints) points; ds = TX dq.  An element lying on the seabed
// (IELEM >= BOTELM of LINCOM, BOTELM not 0, and DQF <= DSLOPE) or with
// DQF = DQB gives zeros and false, CATCOM untouched.  Otherwise writes the
// top-node derivatives DXFDP .. DZFDT and their Jacobian JACOBY (1e-20 for an
// exact 0) in CATCOM; POINT_MOTION gives the top-node derivatives and the
// motions of the element's points.
bool ELMDMP(double TX, double DQF, double DQB, int NQP, int NLOW, const ElementEndMotion* LOW,
            const ElementEndMotion& HIGH, float* DISSIP, float& DISSP2, int IELEM, int BOTFLG,
            ElementMotionFn POINT_MOTION);

// Simpson points of an element of the low-frequency line drag: the tangent
// change across it times 10, truncated, made odd (an even count gets one
// more), limited to 5..19.
int line_drag_points(double DQTOP, double DQBOT);
