// The normal-mode analysis of the coupled slow-drift equations: frequencies,
// mode shapes and the naming of the modes as surge, sway and yaw.
#pragma once
#include <complex>
#include <span>

#include "lowfreq/modes/matrix_poly.h"
#include "lowfreq/modes/mode_shapes.h"

// Loads the coefficient set AA from T, expands det A(s) into DETCOFS_3D, finds
// its six roots CFREQS, cleans and orders them, takes a mode shape for each of
// the first three roots (in the exp(+i s tau) convention: where A at a root
// as found has no sound cofactor row and no null plane of two modes, the
// shape at that root refined, REFINE_ROOTS and SHAPE_AT_ROOT), names the modes
// and returns them in the order surge, sway, yaw: CFREQS(1..3), the columns of
// COMPs_VEC and of XYZ_EIGEN_AMPS.  CFREQS(4..6) hold the other roots.
//
//   DO_DAMP   false: undamped analysis (imaginary parts discarded)
//   SPREAD    true: spread-mooring identification; false: single-point
//   REQLIB    offset distance r0; Lct_m the yaw arm
//   EDUNIT    screen unit of the messages and queries (keyboard unit 5)
//
// A root-finder failure writes its report and asks SERV_ABORT; two equal mode
// indices (spread mooring) write the "Two" report and ask ABORT0; an abort
// answer stops the program, otherwise the analysis goes on with the values as
// they stand.
void EIGEN_MODE(bool DO_DAMP, bool SPREAD, float REQLIB, float Lct_m, const SlowDriftTerms& T, int EDUNIT,
                std::span<std::complex<float>, 7> DETCOFS_3D, std::span<std::complex<float>, 6> CFREQS,
                ModeAmplitudes& XYZ_EIGEN_AMPS, ModeShapes& COMPs_VEC, CoefSet3D& AA);

// The six roots of det A(s) refined in double precision from ROOTS (the
// roots as the single-precision root finder gives them) by the Aberth
// iteration on det A(s), evaluated from the coefficient set AA as a
// determinant (not from its expanded polynomial): each root's Newton step
// kept off the others, so that roots a few parts in a thousand apart, which
// the root finder gives to about a part in a thousand, converge to their own
// true roots.  Returns false when two roots of ROOTS are equal (a root two
// modes share), a step is not finite, the last of 100 sweeps still moves a
// root by more than a part in a million (a root two modes share settles only
// to about that), or a root moves more than 1% from where it was found.
bool REFINE_ROOTS(const CoefSet3D& AA, std::span<const std::complex<float>, 6> ROOTS,
                  std::complex<double> (&OUT)[6]);

// Cleans the six roots (damped: small positive imaginary and small real parts
// below 0.0005 become 0, with a non-oscillatory warning; undamped: imaginary
// parts become 0; growth warning for a remaining positive imaginary part) and
// orders them: positive real parts first (largest of the first three at the
// top), then zero real parts (least decay first), then the rest.  Each
// warning is given at most once per call, followed by ABORT0.
void SORT_FREQS(bool DO_DAMP, std::span<std::complex<float>, 6> CFREQS, int EDUNIT, int KBD);

// Moves C(N) to position 1 and shifts C(1..N-1) down by one place.
void GO_TO_TOP(std::span<std::complex<float>> C, int N);

// Exchanges two values.
void SWAP_C(std::complex<float>& C1, std::complex<float>& C2);
