// Standard deviations of a line quantity estimated from its values at a few
// tabulated response levels.
//
// LINE_LOWVAR: low-frequency sigma of a line quantity from an offset-level
// table shaped like OUTCOM's TQSRAN, (line, level, side) declared [2][6][150]:
// the mean of the larger one-sigma deviation and half the larger two-sigma
// deviation about MENVAL; LF2SIG is the larger two-sigma deviation.
// LINE_LOWVARI: the same for node IELEM of a node table shaped like TMEANI.
// GET_HFSIG: wave-frequency sigma of a quantity that goes as a power of a
// Gaussian motion, from its value Y1 at the one-sigma motion and Y2 at
// INPUT_RATIO times that motion (root mean square of Y1 |x/sigma|^beta).
// When the Gamma function fails, or the exponent or the result is not a
// finite number, it writes " ++> Nonzero Gamma IER in XWRTXCL" on EDUNIT,
// pauses (keyboard KBD; no pause in server mode) and returns HFSIG 0.
#pragma once

void LINE_LOWVAR(const float (&TQSRAN)[2][6][150], int ILIN, float MENVAL, float& LFSIG, float& LF2SIG);
void LINE_LOWVARI(const float (&TMEANI)[2][6][150][26], int IELEM, int ILIN, float MENVAL, float& LFSIG,
                  float& LF2SIG);
void GET_HFSIG(float Y1, float Y2, float& HFSIG, float INPUT_RATIO, int EDUNIT, int KBD);
