// The vessel-shape scalars and the pressure constants of the force models.
#pragma once

// Preparation of the force models before any environmental load is
// evaluated: the yaw arm, the tanker size factor SIZE (from the deadweight in
// thousands of long tons: 0 up to 80, 1 from 140), the Munk factor MUNKFAC1,
// WSCALE, HOVERD of SINES, BEAMCF and BOWCF of WAVCOM, the bow and stern
// half-angles and length ratios of the drift models, the magnitudes and
// directions of the auxiliary and dynamic-positioning forces; then COFLD.
void CFPREP();

// The wind and current pressure constants WNDCOF and CURCOF of SINES from the
// wind and current switches, speeds and factors (the current speed averaged
// over the draft by AVGCUR over CURPROF); 0 for a switched-off source.
void COFLD();
