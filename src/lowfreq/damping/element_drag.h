// Drag dissipation integrals of one catenary element under a low-frequency
// unit excursion (L) and the wave-frequency excursion amplitude (H) of its
// ends: E = integral |dL|^2 |dH| ds and C = 4/3 integral |dH|^3 ds over the
// element's arc length, dL and dH the normal displacements of its points.
#pragma once

#include <complex>

// The point-motion routine of the line dynamics (CATMOT's argument list),
// passed in so that this library does not link the line dynamics.
using CatmotFn = void (*)(float& DADXF, float& DADZF, float& DSDXF, float& DSDZF, double& DXDP, double& DXDT,
                          double& DZDP, double& DZDT, float& DXDSI, float& DZDSI, float QP, double DQB, double DQF,
                          int IELEM, int BOTFLG);

// Simpson's rule over the tangent q from DQB to DQF with NQP (odd) points;
// ds = TX dq.  An element lying on the seabed (IELEM >= BOTELM of LINCOM,
// BOTELM not 0, and DQF <= DSLOPE) or with DQF = DQB gives zeros.  Writes the
// top-node derivatives DXFDP .. DZFDT and their Jacobian JACOBY (1e-20 for an
// exact 0) in CATCOM, which POINT_MOTION reads for the element's points.
void ELMDMP(double TX, double DQF, double DQB, float& DISSIP, float& DISSP2, int NQP, std::complex<float> DXFLDL,
            std::complex<float> DZFLDL, std::complex<float> DXBOTL, std::complex<float> DZBOTL,
            std::complex<float> DXFLDH, std::complex<float> DZFLDH, std::complex<float> DXBOTH,
            std::complex<float> DZBOTH, int IELEM, int BOTFLG, CatmotFn POINT_MOTION);

// Simpson points of an element of the low-frequency line drag: the tangent
// change across it times 10, truncated, made odd (an even count gets one
// more), limited to 5..19.
int line_drag_points(double DQTOP, double DQBOT);
