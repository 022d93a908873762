// Node states of a line for the element end-point loads report.
//
// NODE_EVAL re-solves the elastic catenary of line type LINCOM.ITYP for the
// fairlead vertical offset DELTAZP and horizontal tension HMEANP, from the
// first guess TOPT1 of the top tangent, and returns the tangent NODE_T and
// tension NODE_LOAD (H times the node secant) at nodes 1..NELEM+1 (fairlead to
// anchor); entries past NELEM+1 are untouched.  TOPT1 comes back as a quarter
// of the solved top tangent: reload it before the next call.  A horizontal
// tension that is not positive is evaluated at the near-vertical floor; a
// first guess of magnitude below 1E-3 starts from 1E-3 with its sign.
// RANCPT is not used.  The solver's working members of LINCOM (DELTAZ, DPHLD,
// SCLWT, BETA, TMPTAN, SECARR, ...) keep the solution.
//
// FRICT_UPD spreads the total seabed friction FRICT_ANC over the nodes: the
// anchor node NELEM+1 gets it whole, each node above the remainder after the
// elements below it have taken FRICT_COF times their weight SLEN*WETWT, and
// 0 once it is used up.  Entry 1 and entries past NELEM+1 are untouched.
#pragma once

void NODE_EVAL(float RANCPT, float DELTAZP, float HMEANP, float& TOPT1, float* NODE_T, float* NODE_LOAD);
void FRICT_UPD(float* FRICR_ARR, int NELEM, float FRICT_ANC, const float* SLEN, const float* WETWT, float FRICT_COF);
