// The point-motion step of the regular-wave pass: motions of the
// motion-report points (the fairleads in a line-dynamics run), their pages,
// statistics and attachment-point motion-file records.
#pragma once

// NNN points (at most 149; more stop the run before anything is written),
// RRR(3, NNN) their vessel-frame coordinates.  The kind is LFRFLG (2
// accelerations, 3 velocities, 4 displacements) and the statistics go to the
// table at LOCSIG.  Reads "LINEANG" (unit 12) and the first body's file
// (IUNX) as the body code asks; writes unit 13.  A negative answer at the
// page pause shows the pages kept so far again, without a second read, record
// or statistics.  The hinge-angle pass runs in the displacement call.
void ACCOUT(int NNN, const float (*RRR)[3]);

// Page header of the point-motion pages of points IMIN..IMAX (HINGE_PASS 1:
// the hinge-angle page).
void ACC_HEADER(const float (*RRR)[3], int IMIN, int IMAX, int HINGE_PASS);
