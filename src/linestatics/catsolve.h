// The catenary solver: the shape of one mooring line of line type ITYP as an
// elastic multi-element catenary for the horizontal tension DPHLD and the
// height DELTAZ of the fairlead above the anchor, lying on the seabed where
// its tangent reaches the seabed slope.  The unknown is the fairlead tangent.
//
// Calling protocol (every caller, in this order):
//   1. set LINCOM.ITYP, DELTAZ and DPHLD;
//   2. for a line type with tabulated elements, LOAD_ALPHAS (strain.h);
//   3. SCLWLD(LINCOM.SCLWT, WETWT column, DPHLD, NELEM) and
//      BETALD(ALPHA column, LINCOM.BETA, DPHLD, NELEM);
//   4. ITER8P(TOPT1, TOPT2) with a bracket of fairlead tangents in two
//      variables of the caller's own (they need not enclose the root);
//   5. read LINCOM.TMPTAN, SECARR (tension at node i = DPHLD * SECARR(i)) and
//      BOTLN (stretched grounded length); spans by XDIST, touchdown by TUCHDN.
//
// The water-level rule (case switch WLFLAG) keeps the first buoyant element,
// counted from the fairlead, from floating above the still-water level; the
// pull-down correction (PULLDN) lowers the required height by the hydrostatic
// sinkage caused by the change of the lines' vertical pull.
#pragma once

// Solves the current line (with the water-level rule).  On return the bracket
// holds (root/4, root) on the paths that search with the caller's bracket.
void ITER8P(float& TOPT1, float& TOPT2);

// The catenary search proper (callers outside the solver use ITER8P).
void ITER8(float& TOPT1, float& TOPT2, int ITYP, int NBUG, int EDUNIT);

// Water-level residual at the trial scaled weight of element KELEM: a complete
// solve, then the depth of the element's mid-height below the still water.
float WLERR(float& TMPWT);

namespace lc {
// Refines the current line's solution from the fairlead tangent Q by secant
// steps on the height residual to the resolution of the tangent (stiff lines
// need it for the differences of perturbed solutions); leaves the node arrays
// and BOTLN at the best tangent found.
void polish_solution(float Q);

// Largest number of bracket widenings of one catenary search; the next one
// ends the search with the iteration-overflow report.
inline constexpr int kMaxWidenings = 60;
}  // namespace lc
