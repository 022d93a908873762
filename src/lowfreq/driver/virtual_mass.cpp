/*
 * Forms the hull proportions and takes all three coefficients from SGSWMS for VESTYP 1 and 4; for
 * other types it sets at most surge and sway and leaves the yaw coefficient and r unchanged.
 */
#include "lowfreq/driver/virtual_mass.h"

#include "hulls/ship/ship_coefficients.h"

bool still_water_added_mass(int VESTYP, bool SEMI_LIKE, float DRAFT, float LWL, float BWL, int EDUNIT, float& CMSRG,
                            float& CMSWY, float& CMYAW, AddedMassRatios& r) {
  if (VESTYP == 1 || VESTYP == 4) {
    r.DLRAT = 2.0f * DRAFT / LWL;
    r.BLRAT = BWL / LWL;
    r.DBRAT = 2.0f * DRAFT / BWL;
    CMSRG = 1.0f + SGSWMS(r.DLRAT, r.BLRAT, 1, EDUNIT);
    CMSWY = 1.0f + SGSWMS(r.DBRAT, 1.0f / r.BLRAT, 1, EDUNIT);
    CMYAW = 1.0f + SGSWMS(1.0f / r.DBRAT, 1.0f / r.DLRAT, 2, EDUNIT);
    if (VESTYP == 4) CMYAW = 1.0f;
    return true;
  }
  if (!SEMI_LIKE) {
    CMSRG = 1.0f;
    CMSWY = 1.0f;
  }
  return false;
}
