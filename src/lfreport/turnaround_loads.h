// Loads at the turnaround points of the excursion envelope: the vessel's
// six-degree-of-freedom state at a point (XVECUPD), the snapshot load table
// in vessel axes (LOADVF), the trim and heel rotation, and the plane
// rotation matrices.  Matrices are stored by columns (element (i, j) at
// [(j-1)*n + (i-1)]).
#pragma once

// Vessel-to-global plane rotation for a heading ANG (radians) and its transpose.
void V_G_ROTMAT(float* VES_TO_GLB_MAT, const float& GLB_TO_VES_ANG);
void G_V_ROTMAT(float* GLB_TO_VES_MAT, const float& GLB_TO_VES_ANG);

// Trim and heel rotation ROTVES (3 x 3) from angles in degrees; the identity
// when both are zero.
void trim_heel_rotation(float* ROTVES, float TRIMDG, float HEELDG);

// Stores the loads of one turnaround point (force and moment, global axes)
// into column k of the 6 x 13 snapshot table, turned into vessel axes.
void LOADVF(float* ARRAY, const float* ROTVES, const float& VESANG, const int& LFINDEX, const int& XYINDEX,
            const int& PMINDEX, const float& F1, const float& F2, const float& F3, const float& F4, const float& F5,
            const float& F6);

void XVECUPD(float* RVESQ, float* XVECQ, float& ZLEVL, float* ROTDRQ, float& ROTVLQ, float& ROTMDQ);

namespace lfreport {
// Where XVECUPD starts the re-solve at the turnaround point RVESQ (global x
// and y in the case's length unit, heading in radians): the pose X as
// EQFND3's XVEC (lengths, then a rotation vector in radians), its heave on
// the set-down curve through the mean and its rotation the mean's turned by
// the rates per offset; and D, the point's departure from the mean in the
// axes of the low-frequency modes (x, y, heave: length; roll, pitch: radians
// about those axes; yaw: radians), which sets the loads that hold it there.
void turnaround_start(const float* RVESQ, float* X, float* D);
// The load F that holds a tension-leg platform at the departure D of
// turnaround_start (EQFND3's F_INIT0: forces, then moments, global), and
// the effective low-frequency it rests on (EquilbRecord's WLF_EFF).
float turnaround_load(const float* D, float* F);
// The starts of the re-solves at the n turnaround points (each as XVECUPD's
// RVESQ, under the loads of turnaround_load), checked against the line
// tables' vertical span before any of them runs (check_six_dof_start): a
// start that asks a wider span ends the attempt at once, rather than after
// the searches before it.  A tension-leg platform's searches by EQFND3 only.
void check_turnaround_starts(const float* const* points, int n);

// The six-degree-of-freedom equilibrium search that XVECUPD runs for the
// tension-leg platform: environmental loads included, start state X, applied
// load F, result in XVECQ.  It is EQFND3 of the equilibrium driver; tests
// bind a search of their own (binding nullptr puts EQFND3 back).
using SixDofSearch = void (*)(const float* X, const float* F, float* XVECQ);
SixDofSearch bind_six_dof_search(SixDofSearch search);  // returns the one bound before
SixDofSearch bound_six_dof_search();
}  // namespace lfreport
