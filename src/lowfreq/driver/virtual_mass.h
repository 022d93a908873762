// Still-water added-mass coefficients of the hull for the slow-drift modes.
#pragma once

struct AddedMassRatios {
  float DLRAT = 0, BLRAT = 0, DBRAT = 0;  // 2 DRAFT / LWL, BWL / LWL, 2 DRAFT / BWL
};

// Ship or disc buoy (VESTYP 1 or 4): the equivalent-ellipsoid coefficients
// 1 + SGSWMS of the hull's proportions (a disc buoy's yaw coefficient is 1),
// and the proportions are returned in `ratios`; member hulls (SEMI_LIKE)
// keep the coefficients of their characterization; any other hull gets 1 in
// surge and sway and keeps its yaw coefficient.  Returns true when the
// proportions were formed.
bool still_water_added_mass(int VESTYP, bool SEMI_LIKE, float DRAFT, float LWL, float BWL, int EDUNIT, float& CMSRG,
                            float& CMSWY, float& CMYAW, AddedMassRatios& ratios);
