// Vector and complex algebra on 3-vectors.
//
// A real 3-vector is three 4-byte reals x, y, z (a double 3-vector three 8-byte
// reals); a complex value is std::complex<float> (real part first); a complex
// 3-vector is three complex values in a row.  Vectors are passed as pointers to
// their first component and must hold three components (DETERM with N = 2 reads
// two and does not read Z).  Arithmetic is in 4-byte reals (8-byte in DDOTP),
// every stored result rounded to its type.  Nothing here fails or reports.
//
// Polar angles, radians: THETA from +z (0 along +z, pi along -z), PHI the
// azimuth in the x-y plane from +x towards +y.
#pragma once
#include <complex>

// R1 . R2, summed x, y, z in order.
float DOTP(const float* R1, const float* R2);
double DDOTP(const double* R1, const double* R2);
// Sum of CX(i) * RX(i), no conjugation.
std::complex<float> CXDOTP(const std::complex<float>* CX, const float* RX);
// R3 := R1 x R2.  R3 may share storage with an input.
void XPROD(const float* R1, const float* R2, float* R3);
// COUT := RX x CX (real first factor).  COUT may share storage with CX.
void CXPROD(const float* RX, const std::complex<float>* CX, std::complex<float>* COUT);
// re**2 + im**2 (inline: the kernels take it in their loops).
inline float ABS2(std::complex<float> C) { return C.real() * C.real() + C.imag() * C.imag(); }
// Clips the real part of C to |OVFLO| in magnitude, keeping its sign (strict
// test: a real part equal to OVFLO in magnitude stays).  The imaginary part is
// never changed.
void CEXLIM(std::complex<float>& C, float OVFLO);

// The vector package.
// Length sqrt(x**2 + y**2 + z**2).
float VMOD(const float* RIN);
// Length sqrt(|c1|**2 + |c2|**2 + |c3|**2).
float CVMOD(const std::complex<float>* RIN);
// RUNIT := RIN / length, each component clipped to [-1, 1]; (1, 0, 0) for a
// zero vector.  RUNIT may be RIN.
void UNITIZ(const float* RIN, float* RUNIT);
// RUNIT := RIN / length; the zero vector for a zero vector.  RUNIT may be RIN.
void CUNITIZ(const std::complex<float>* RIN, std::complex<float>* RUNIT);
// Unit vector of the polar angles.
void RCTNGL(float THETA, float PHI, float* RUNIT);
// Length and polar angles of RVECT (THETA and PHI 0 where undefined; the -x
// direction gives PHI = +pi).
void POLAR(const float* RVECT, float& RMOD, float& THETA, float& PHI);

// Distance between two points and the axis the segment runs along: 1, 2, 3 for
// x, y, z (direction cosine above 0.98), 4 for none (and coincident points).
void VECLEN(const float* VEC1, const float* VEC2, float& ALNGTH, int& IDIR);
// Determinant of the matrix whose rows are X, Y, Z (N = 3) or of the 2x2 matrix
// of the first two components of X and Y (N = 2; Z is not read).  Any other N
// is a programming fault (qio::internal_error).
float DETERM(const float* X, const float* Y, const float* Z, int N);
