// Harmonics of one angle and the Fourier coefficient series read against them.
#pragma once

// An 11 x 3 coefficient table: column 1 (x force) a cosine set a0..a10,
// columns 2 and 3 (y force, yaw moment) sine sets b1..b10 in rows 1..10.
// Stored column by column: T[column - 1][row - 1].
using CoefTable = float[3][11];

// Fills S1..S10 and C1..C10 of SINES for THETA (radians) by the double-angle
// and sum recurrences from one sine and one cosine, each step rounded to
// single precision.
void TRIGLD(float THETA);

// a0 + sum a_n cos(n theta), n = 1..10, cosines from SINES.
float CCOF(const float* A);

// sum b_n sin(n theta), n = 1..10, sines from SINES.
float SCOF(const float* A);

// The series of column IXYZ (CCOF for 1, SCOF otherwise) of LOARR, moved
// linearly towards that of HIARR as MIDVAL goes from LOSIDE to HISIDE; the
// series of LOARR alone when HISIDE equals LOSIDE.  Extrapolates.
float INTRPA(float MIDVAL, float LOSIDE, float HISIDE, const CoefTable& LOARR, const CoefTable& HIARR, int IXYZ);

// The same with plain values.
float INTRPB(float MIDVAL, float LOSIDE, float HISIDE, float LOARR, float HIARR);

// The series of column IXYZ of one table (CCOF for 1, SCOF otherwise).
float series(const CoefTable& T, int IXYZ);
