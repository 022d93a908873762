// The regular-wave RAO pass: heading by heading the vessel's wave forces and
// motion RAOs, their pages and statistics, the point motions and the
// attachment-point motion file.
#pragma once
#include <complex>

// The trim-heel rotation matrix from TRIMDG and HEELDG (degrees), stored as
// HIMEM's ROTVES: R(i, j) is R[j-1][i-1].
void build_rotves(float TRIMDG, float HEELDG, float (&R)[3][3]);

// Replaces the triples (surge, sway, heave) and (roll, pitch, yaw) of every
// grid frequency by ROTVES times them (back: ROTVES transposed times them).
void rotate_response_triples(bool back);

// The pass itself; VESL1 has run on the same case.
void VESL2();
