// Mode shapes of the coupled slow-drift equations and the naming of the modes
// as surge, sway and yaw.
//
// A mode shape is a complex 3-vector (r, p, yaw) of Hermitian length 1.  The
// mode matrix holds one shape per column: column k is COMPs_VEC[k-1], its
// component i COMPs_VEC[k-1][i-1] (the layout of COMPs_VEC in EQUILB).
// XYZ_EIGEN_AMPS likewise: column k = XYZ_EIGEN_AMPS[k-1] = (x, y, yaw).
#pragma once
#include <complex>

#include "lowfreq/modes/matrix_poly.h"

using ModeShapes = std::complex<float>[3][3];
using ModeAmplitudes = float[3][3];

// Signed cofactor (IROW, JCOL) of the matrix A; an index other than 1 or 2
// counts as 3.
std::complex<float> COFAC_COMP(const CMatrix3& A, int IROW, int JCOL);

// A unit null vector of the singular matrix A: the cofactor row with the
// largest sum of moduli (the first of equal rows; row 3 when every sum is 0),
// scaled to unit length (a zero row stays zero).  A largest sum below 0.001
// writes the questionable-eigenvector message on EDUNIT and asks ABORT0; an
// abort answer stops the program.
void EIGENVEC(std::complex<float> (&CVEC)[3], const CMatrix3& A, int EDUNIT, int KBD);

// Whether EIGENVEC finds A's cofactor rows questionable (the largest sum of
// cofactor moduli of a row below 0.001), the case of its message.
bool COFACTOR_ROW_QUESTIONABLE(const CMatrix3& A);

// The unit null vector of A(W), W a root of det A(s) refined in double
// precision (REFINE_ROOTS): the cofactor row of the largest sum of moduli of
// A(W), evaluated in double precision from the coefficient set AA and scaled
// to unit length, when that row names the null direction to 1% (A's second
// singular value at least 100 times its smallest).  Returns false, CVEC
// untouched, when it does not (a root two modes share) or A(W) is not finite.
bool SHAPE_AT_ROOT(std::complex<float> (&CVEC)[3], const CoefSet3D& AA, std::complex<double> W);

// The mode shape at a root that two modes share (nearly or exactly), as for
// a platform that is alike along x and y: there A has rank one to the root
// finder's precision (a double root comes back split by a few parts in a
// thousand), its cofactors are small and EIGENVEC's row is questionable (its
// sum below 0.001).  Any vector of A's null plane is then a shape; this one
// is the first candidate that, taken off A's largest row, orthogonal to the
// shapes TAKEN[0..NTAKEN-1] that lie in the same plane (those of the same
// root) and scaled to unit length, is not (nearly) zero and is a null vector
// of A to 5% of its largest element.  The candidates: EIGENVEC's cofactor
// row when it carries a direction (its sum at least 0.001 of the square of
// A's largest element), then the unit vectors e_PREFER (1..3) and the next
// ones.  Returns false, CVEC untouched, when EIGENVEC's row is sound or no
// such vector exists.
bool DEGENERATE_EIGENVEC(std::complex<float> (&CVEC)[3], const CMatrix3& A, int PREFER,
                         const std::complex<float> (*TAKEN)[3], int NTAKEN);

// Spread mooring: the mode (1..3) in which coordinate IDOF has the strictly
// largest modulus (ties go to the later mode).
int SPRD_SURG(const ModeShapes& COMPs_VEC, int IDOF);
// Single-point mooring: the mode with the strictly largest radial modulus.
int SPM_SURG(const ModeShapes& COMPs_VEC);
// Single-point mooring: sway and yaw modes from the phases of the p and yaw
// components of the mode after the surge mode.  The three indices differ.
void SPM_SW_YW(const ModeShapes& COMPs_VEC, int iSrg, int& iSwy, int& iYaw);
// The index N steps after I in the cycle 1, 2, 3.
int PERMUTE(int I, int N);
// Columns reordered to (iSrg, iSwy, iYaw); equal indices duplicate a column.
void SORT_CVEC(ModeShapes& C1, int iSrg, int iSwy, int iYaw);
// Vessel-axis make-up of each mode: the moduli of the surge, sway (of the
// centre of gravity) and yaw components, scaled to Euclidean length 1.  A
// zero mode shape gives zero amplitudes.
void XYZ_EIGEN(const ModeShapes& EIGEN_V, std::complex<float> Lcts, std::complex<float> cosT, std::complex<float> sinT,
               ModeAmplitudes& XYZ_EIGEN_AMPS);
