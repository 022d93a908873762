// The current force coefficients of every current model.
#pragma once
#include <cstdint>

// Dimensionless current coefficient of component IXYZ (1 x force, 2 y force,
// 3 yaw moment) at the attack angle CURANG (radians, the direction from which
// the current comes, counter-clockwise from the bow) by the model of field
// IXYZ of NIBPAK (the case's LCBARG): 1 the case table of LOWCOF, 2 the user
// file (named by CREATR and ISPM), 3 barge (projected area), 4 and 15 NSMB
// tanker, 5 extreme cylindrical bow, 6 OCIMF tanker, 7 cylinder.  LOADED is
// the draft-based load (DFTPCT), BOWTYP the bow factor (BOWCUR), HOVERD the
// depth over draft of SINES.  Loads: CURCOF x XCURAR x Cx, CURCOF x YCURAR x
// Cy, CURCOF x YCURAR x LWL x Cz.  Codes 3 to 7 and 15 read the harmonics:
// the caller calls TRIGLD(CURANG) just before.  A field naming no model, a
// case table of fewer than 2 (or more than 21) rows and a tanker model whose
// coefficient sets this edition lacks stop with a fatal message (status 1).
float CRNTCF(int IXYZ, std::int32_t NIBPAK, float LOADED, float BOWTYP, float HOVERD, float CURANG, float XCURAR,
             float YCURAR, float XCARM, float YCARM, float LWL, float BWL, int IOSCRN, int ISPM, int CREATR);
