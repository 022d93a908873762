// Line loads at the element end points of the dynamically evaluated lines:
// the node load table in the spreadsheet summary and, with WRITE_NODE_MOTN,
// each line's section of the node file "Node_Motn.qrpt" (mean geometry, mean
// tangent angles, nodal position and motion tables).
#pragma once

// Writes the node load table of pass IALG (1 the case's rule, 2 rule 6, 3
// rule 1) on IOUNT2, tension columns times CFAC, and the node file sections
// on IOUNT3 when WRITE_NODE_MOTN is nonzero.  DZ_TENDN_FLEXQ: the tendon
// set-down under current of the pass (0 after the first pass).  Leaves the
// type of the last line tabulated in LINCOM's ITYP.
void NODEI(int SIGSEL, float CFAC, int IOUNT2, int IOUNT3, int IALG, float DZ_TENDN_FLEXQ, int WRITE_NODE_MOTN);
