// Node motions of a mooring line in earth or line axes, and their extremes by
// the peak-load rule of a summary pass.
#pragma once

// One motion component (IMODE 1 x, 2 y, 3 z) in the axes that NODE_MOT_PERP
// selects (0 earth axes: x horizontal and z vertical in the line's plane;
// otherwise line axes: x along the mean tangent, z normal to it in the
// plane).  SINPQ, COSPQ: sine and cosine of the mean line angle at the node
// (positive downwards).  With LF_INPUT the inputs are LF displacements in
// earth axes and keep their signs; otherwise they are WF amplitudes in line
// axes (x along the tangent, z normal) and come back as magnitudes.  The y
// component passes through unchanged.
float NODE_MOT_ROT(float SINPQ, float COSPQ, float X_MOT, float Y_MOT, float Z_MOT, int IMODE, int NODE_MOT_PERP,
                   bool LF_INPUT);

// Extremes of motion component IMODE of node IELEM of line ILIN by the rule
// of pass IALG (1 the case's rule LBOUND, 2 rule 6, any other pass rule 1):
// LF excursions from the node's mean (level IMEAN, side 1) on both sides, WF
// extreme amplitude and net extremes.  Node tables (node, line, LF level,
// side) are declared [2][6][150][26], the WF motion tables (node, line, LF
// level, WF level) [6][6][150][26].  For pass 1 with a rule outside 0..4 the
// outputs keep their values.
void GET_NODE_MOTS(int IMODE, const float (&NODE_X)[2][6][150][26], const float (&NODE_Y)[2][6][150][26],
                   const float (&NODE_Z)[2][6][150][26], int IALG, int LBOUND, float COSPQ, float SINPQ,
                   const float (&NODE_HF_TG_MOT)[6][6][150][26], const float (&NODE_HF_ADA_MOT)[6][6][150][26],
                   int IELEM, int ILIN, int SIGSEL, int IMEAN, float& LFMAX_Q, float& LFMIN_Q, float& HFMAX_Q,
                   float& NETMAX_Q, float& NETMIN_Q, int NODE_MOT_PERP);
