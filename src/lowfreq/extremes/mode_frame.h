// Turning the planar geometry of the case into the normal-mode frame (angle
// MODE_ROT_ANG of EQUILB) for the energy-function evaluations, and back.
//
// Turned: the fairleads RFLD(1:2, 1..NLIN); for a member hull (SEMI_LIKE) the
// member end points RCYLB, RCYLT (1:2, 1..NCYL) with their axis codes MEMDIR
// recomputed; each auxiliary force set given in global axes (set switch and
// coordinate switch both non-zero) with its force vector and point of
// application.  Headings VESANG (EQUILB) and VESAN0 (TPCM) gain the angle;
// the directions PHIFEX, PHIFX2, PHIFX3 of the turned force sets lose it.
#pragma once

// Sets ROTSPR of EQUILB from MODE_ROT_ANG and turns everything forward.
void ROT_NM();

// Turns everything back with the transpose of the ROTSPR that ROT_NM set.
void RE_ROT_NM();
