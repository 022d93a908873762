// The spreadsheet summary of a finished analysis run.
#pragma once

// Writes the tab-separated summary "XCLDAT.qrpt" (unit 21 when the case's
// reports go to disk, else the report unit): the header, then one pass per
// reported peak-load rule (the case's rule, rule 6 and, unless the case's
// rule is 1, rule 1) with its banner, column heads and the rows of the vessel
// motions, vessel forces, fairlead loads (or node loads), relative motions
// and accelerations.  For case types other than 14 it also writes the node
// file "Node_Motn.qrpt" and the hinge file "Hinge_Motn.qrpt" when the case
// asks for them.  Reads the shared records the run has left.
void WRTXCL();
