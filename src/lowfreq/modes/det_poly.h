// The characteristic polynomial det A(s) of the coupled slow-drift equations.
#pragma once
#include <complex>
#include <span>

#include "lowfreq/modes/matrix_poly.h"

// DETCOFS(k) (k = 1..7, held in DETCOFS[k-1]) multiplies s^(7-k): the s^6
// coefficient det A(2) first, the constant det A(0) last.  Each coefficient
// is the plain sum of its signed triple products over the six permutations
// and the power triples (p1, p2, p3) with p1 + p2 + p3 = 6 - (k - 1), carried
// in double precision and rounded once.  Pure; no checks.
void DET_COF_3D(std::span<std::complex<float>, 7> DETCOFS, const CoefSet3D& AA);
