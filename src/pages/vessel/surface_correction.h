// Surface-proximity correction of the added mass of a horizontal hull member:
// a two-parameter conformal map fitted to the member's equivalent elliptic
// section, and the correction factor from three power series in its parameter.
#pragma once

// Context record of the map's root-finder function: filled by the caller
// before SRFCOR.
struct TEMPCM_Record {
  float DCNTR;  // 4 x depth of the section's centre below the waterline / section dimension on Mx
  float BOVRA;  // aspect ratio: section dimension on Mx / dimension on My
};
extern TEMPCM_Record TEMPCM;

// The map's coefficient C1 that puts the section's centre at the centre-draft
// parameter h, for map parameter D (D2 = D*D).
float C1FUN(float D, float D2, float h);
// Width and thickness of the mapped section.
float WIDE(float C1, float D2);
float THICK(float C1, float D2);
// Residual of the aspect ratio for map parameter D (reads TEMPCM).
float BAFUN(float& D);
// SUM = sum over n >= 1 of n Q^(n MVAL) (1+s)/(1-s), s = |Q^n| with the sign of
// PLSMIN, until a term is at most EPS (IER 0) or MAXITR terms (IER 1); ERVAL
// is the last term.
void DUMSUM(float& SUM, float Q, int MVAL, float EPS, int MAXITR, int& IER, float& ERVAL, float PLSMIN);

// The factor MASFAC by which the deep-water added mass across the section (and
// the added moment about My) of member ICYL is multiplied.  Messages on
// IOSCRN (41: server mode).  May raise TEMPCM.DCNTR to its limit.  Returns
// false, with MASFAC untouched, when the map cannot be found or when the user
// answers "A" after an invalid map; the caller then keeps the deep-water
// coefficients.  The editor and the pre-run checks reach it, so it never stops
// the program (an unsaved case would be lost).
bool SRFCOR(float& MASFAC, int ICYL, int IOSCRN, bool& WRNFLG);
