// The mean drag of the current on the mooring lines MINLN..MAXLN at their
// present positions, reduced to what the vessel feels.
//
// Each included line (LINEID <= 1024) is re-solved at its separation RANCQ
// (and fairlead offset ZANCQ for spars and tension-leg platforms without
// legs) from the line tables, its drag integrated over the current profile
// (drag_integrals.h), and the drag split between its two ends.  Outputs: the
// fairlead share of each line FCLTOTQ with its in-plane and cross-plane
// magnitudes FCLPARQ and FCLPRPQ, the sum FCURNTQ of the shares with its
// direction CURFANG_LNS (radians), their moments about the heights of the
// centre of gravity (XYCRMGQ) and of the moment centre (XYCRMBQ); TCURNTQ is
// always 0.  With GET_CRNT_FLEXQ, the current flex terms DZ_CRNT_FLEXQ and
// DTZ_CRNT_FLEXQ of each line type, from its first line in the range.
// SPRDCRNT tells whether the profile heading varies with depth.
//
// Forces in the case's force unit, speeds in knots.  The line state of LINCOM
// is left describing the last line processed.  A separation outside the
// table asks whether to abort (an abort stops the program, status 3).  A line
// with no wetted suspended point passes no drag to its fairlead; a line
// without horizontal tension is treated as a vertical line.
#pragma once
#include <span>

void LINDRG(int MINLN, int MAXLN, std::span<const float> RANCQ, std::span<const float> ZANCQ,
            std::span<const float> ANGDPQ, float& FCURNTQ, float& CURFANG_LNS, float& TCURNTQ, float& XYCRMGQ,
            float& XYCRMBQ, std::span<float> FCLTOTQ, std::span<float> FCLPARQ, std::span<float> FCLPRPQ,
            bool GET_CRNT_FLEXQ, std::span<float> DZ_CRNT_FLEXQ, std::span<float> DTZ_CRNT_FLEXQ, bool& SPRDCRNT);

namespace lc {
// Number of Simpson points of the drag integrals for the current profile and
// the water depth (odd, at least 51, at most 1001).
int drag_points(float DEPTH);
}  // namespace lc
