// Depth integrators of the current drag on one mooring line whose mean shape
// has just been solved (the line state in LINCOM: ITYP, TMPTAN, SCLWT, BETA,
// SECARR, BOTELM, DSLOPE, HMEAN), over the current profile CURPROF with the
// surface values CURSPD, CURHDG of the case record.
//
// Three layers, in a uniform-direction form and a depth-varying-direction
// form (suffix 2, global x and y components):
//   element drag      V2INTEG / V2INTEG2 (catenary element), VRTDRG / VRTDRG2
//                     (vertical element): the raw integral of U|Un| along the
//                     element, optionally only below a level;
//   line drag         FXINTEG / FXYINTEG2: the cumulative raw drag F(z) of the
//                     whole line below the level z, each element multiplied
//                     by V2FAC Cd D;
//   end-share sums    TOPBOTFIX, TOPBOTFIXV (and the 2 forms): weighted
//                     integrals of F over one element (how the drag divides
//                     between the line's two ends) and the current flex
//                     integrals.
// Heights z are measured up from the still water (negative in the water);
// depths d = -z.  U is the signed current speed in knots (square law U|U|),
// headings in degrees.  "Raw" means without the factor 1/2 water density.
// Every integral is the composite Simpson rule on NQP (odd, >= 3) equally
// spaced points; skipped points contribute nothing.
//
// For a vertical line the level is taken at most at the line's top and at the
// water surface, so a level at or above the top gives the whole wetted length.
//
// Degenerate elements contribute zero: equal end slopes (a grounded or a
// weightless element), and the slope-weighted cross integrand of a
// horizontal point takes its limit.  A vertical element's local tension is
// kept at least 1e-6 (force units) in the end-share weights 1/T^2.
#pragma once
#include <span>

// Speed (knots) and heading (degrees) of the current at the depth d below the
// surface: linear from the surface values to the first profile point, then
// along the profile, extrapolated beyond its deepest point (a negative
// extrapolated speed is taken as 0).
void current_at_depth(float d, float& U, float& ALPHA);

float VRTDRG(float ZELMBOT, float ZELMTOP, int NQP, int IELEM);
void VRTDRG2(float& FXLNTMP, float& FYLNTMP, float ZELMBOT, float ZELMTOP, float PHITMP, int NQP, int IELEM);
float V2INTEG(double DQF, double DQB, float ZELMTOP, float ZVAR, float SINFC2, int NQP, int IELEM);
void V2INTEG2(float& FXLNTMP, float& FYLNTMP, double DQF, double DQB, float ZELMTOP, float ZVAR, float PHITMP,
              int NQP, int IELEM);
float FXINTEG(float ZVAR, float ZLINTOP, float SINFC2, int ILIN, int NQP, bool LVRTLIN, float VRTANG, float DIAMFC,
              float V2FAC);
void FXYINTEG2(float& FXSUM, float& FYSUM, float ZVAR, float ZLINTOP, std::span<const float> ANGDPQ, float SINFC2,
               int ILIN, int NQP, bool LVRTLIN, float VRTANG, float DIAMFC, float V2FAC);

// The end-share and flex sums of one element.
struct DragShareSums {
  float XNUMR8 = 0, YNUMR8 = 0, XDENOM = 0, YDENOM = 0;
  float DTZS_INT[3] = {0, 0, 0};   // DTZS_INT1..DTZS_INT3
  float DZS_INT[5] = {0, 0, 0, 0, 0};  // DZS_INT1..DZS_INT5
  DragShareSums& operator+=(const DragShareSums& o);
};

void TOPBOTFIX(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
               bool LVRTLIN, float VRTANG, double DQF, double DQB, float ZELMTOP, float ZLINTOP, bool GET_CRNT_FLEX);
void TOPBOTFIX2(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                bool LVRTLIN, float VRTANG, std::span<const float> ANGDPQ, double DQF, double DQB, float ZELMTOP,
                float ZLINTOP, bool GET_CRNT_FLEX);
void TOPBOTFIXV(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                bool LVRTLIN, float VRTANG, float ZELMTOP, float ZELMBOT, float ZLINTOP, float BOTTENI, float WETWT,
                bool GET_CRNT_FLEX);
void TOPBOTFIXV2(DragShareSums& out, int NQP, int ILIN, float DIAMFC, float V2FAC, float SINFC2, int IELEM,
                 bool LVRTLIN, float VRTANG, std::span<const float> ANGDPQ, float ZELMTOP, float ZELMBOT,
                 float ZLINTOP, float BOTTENI, float WETWT, bool GET_CRNT_FLEX);
