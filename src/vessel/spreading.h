// Directional spreading of a random sea: the weights of its spreading
// directions.
//
// A spread sea of sector ANGSEC (degrees) about its mean heading is carried
// by NA + 1 directions, direction IANG (1..NA+1) at the offset
// -ANGSEC/2 + (IANG - 1) * DADEG from the mean heading (DADEG = ANGSEC/NA;
// a sector above 360 degrees is carried round the full turn, from -180 on
// with DADEG = 360/NA).  Its energy share is the
// Simpson integral of the spreading function
//
//   D(theta) = |cos(theta * 180 / ANGSEC)|^COSEXP     (theta in radians)
//
// over the direction's strip: the Simpson factor (1, 4, 2, ..., 4, 1) times
// D at IDEL * DA, IDEL = IANG - 1 - NA2, times the normalising factor ANGNRM.
// The last direction (IDEL = NA2) has no weight: in a full circle it is the
// first direction again.
//
// ANGNRM is the reciprocal of the sum of the unnormalised weights, so the
// weights of a sea add up to 1 (within single-precision round-off) for every
// exponent, sector and wedge count: a sea spread over its directions carries
// exactly the energy of the long-crested sea.  (The continuous integral of D
// over the sector, (ANGSEC/180) * FACTRI(COSEXP), agrees with the Simpson sum
// only when the wedges resolve D: with cos^10 over 12 wedges the two differ by
// a few per cent.)
//
// Inputs: the case record's NA, ANGSEC and COSEXP and WAVCOM's NA2, DA and
// ANGNRM, as the characterization pass (VESL1) leaves them.
#pragma once

// Unnormalised weight of spreading direction IANG (1..NA+1): Simpson factor
// times D; 0 for the last direction.  Dimensionless.
float spreading_shape(int IANG);

// Normalising factor of the weights: 1 / (sum of spreading_shape over
// 1..NA+1).  Needs NA >= 1 and DA, NA2 set.
float spreading_norm();

// Energy share of spreading direction IANG: ANGNRM * spreading_shape(IANG).
float spreading_weight(int IANG);

// Energy share of a heading of a spread sea from its offset DELTA (radians,
// any multiple of 2 pi) from the mean sea heading: the weight of the
// spreading direction nearest to it, the offset taken modulo 2 pi from the
// first direction -min(ANGSEC, 360)/2 on.  A heading outside the sector (no direction
// within half a step) has no share.  Headings of one full-circle sector's
// ends are one heading and take the first direction's weight, as the
// direction list holds them once.
float spreading_weight_of_heading(float DELTA);
