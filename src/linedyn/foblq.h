// Quasi-static line force of the tables under an excursion of the fairlead
// along the line's own (oblique) direction: the catenary stiffness of the
// tables and the quadratic catenary force law of the stretching and the
// slackening excursion.
#pragma once
#include <span>

#include "linestatics/line_lookup.h"

// See the line dynamics kernel for the use of the outputs: for a catenary
// excursion y the table tension change is KCATO y + SIGCP y^2 (stretching,
// y = YCATP) or KCATO y + SIGCM y^2 (slackening, y = YCATM); a zero YCATP or
// YCATM means that the excursion is taken up elastically.
void FOBLQ(int ILINE, int ITYP, float RANCQ, float EXTNSN, float KCAT, float KELAS, const LayerTable& ANCDST,
           const LayerTable& TOPANG, const LayerTable& TOPTEN, std::span<const float> TOTWT,
           std::span<const float> ANCHGT, std::span<const float> HLOAD, const float (*RFLD)[3], int MIDLYR,
           float DLAYER, int NLAYER, int NTAB, float ZSPAN, float XMCTR, float YMCTR, float ZMCTR, int IOSCRN,
           int KBD, float& RFORCE, float& FGZTMP, float& KSTATN, float FXCOMP, float FZCOMP, float& KCATO,
           float& SIGCP, float& SIGCM, float& YCATP, float& YCATM);
