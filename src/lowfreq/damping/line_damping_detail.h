// The mean line solution that both kinds of line damping of the slow-drift
// modes build for a line (line_damping.h: QDAMP, LDAMP), shared by their files
// (line_drag_damping.cpp, line_damping.cpp) and made in line_solution.cpp.
#pragma once

namespace line_damping_detail {

// Row of the line tables below the anchor distance R of line type ITYP at the
// middle layer, kept inside 1..89 so that the pair MINI, MINI+1 exists.
int table_row(int ityp, float R);

// The line's catenary at the horizontal tension HMEAN (already floored at the
// near-vertical limit) with the fairlead-tangent bracket TOPT1, TOPT2, and its
// touchdown element: the current line state of LINCOM.
void solve_line(int l, int ityp, float HMEAN, float TOPT1, float TOPT2, bool iterate, int mini);

// The mean horizontal tension of the line tables of type ITYP at the anchor
// distance R (table row MINI).
float mean_tension_of_table(int ityp, float R, int mini);

// The case's heading for the line plan angles: the buoy heading plus the
// offset direction in the CALM buoy case.
float plan_heading(float VESANGQ);

}  // namespace line_damping_detail
