// The wind force coefficients of every wind model and the projected-area
// functions of box-like bodies.
#pragma once
#include <cstdint>

#include "envloads/harmonics.h"

// Dimensionless wind coefficient of component IXYZ (1 Cx, 2 Cy, 3 Cz) at the
// relative wind angle WNDANG (radians, the direction from which the wind
// comes, counter-clockwise from the bow) by the model of field IXYZ of the
// selector NIBPAK (the case's LWBARG): 1 the case table of LOWCOF, 2 the user
// file (named by CREATR and ISPM), 3 the projected area of a box-like body,
// 4 the built-in tanker tables interpolated on LOADED (percent), BOWTYP and
// SIZE, 5 a cylinder.  Loads: WNDCOF x XWNDAR x Cx, WNDCOF x YWNDAR x Cy,
// WNDCOF x YWNDAR x LWL x Cz.  Codes 3, 4 and 5 read the harmonics of SINES:
// the caller calls TRIGLD(WNDANG) just before.  A field naming no model, or a
// case table of fewer than 2 (or more than 21) rows, stops with a fatal
// message (status 1).  BWL is not read.
float WINDCF(int IXYZ, std::int32_t NIBPAK, float LOADED, float BOWTYP, float SIZE, float WNDANG, float XWNDAR,
             float YWNDAR, float XWARM, float YWARM, float LWL, float BWL, int IOSCRN, int ISPM, int CREATR);

// Projected area of a box-like body seen from ANGLE (radians): XAREA x cos a +
// YAREA x sin a for the angle a folded into [0, pi/2]; XAREA x cos a when
// YAREA is 0.
float APERP(float XAREA, float YAREA, float ANGLE);

// XAREA + (YAREA - XAREA) x sin^2(ANGLE).
float ELIPS_PROJ(float XAREA, float YAREA, float ANGLE);

// The six built-in tanker wind tables (large conventional / cylindrical bow,
// small; ballasted and loaded).
namespace envl::wind_tables {
extern const CoefTable CNVBAL, CNVLOD, CYLBAL, CYLLOD, SMLBAL, SMLLOD;
}
