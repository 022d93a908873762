// Why the lines left in a tension-leg mooring, when some are excluded from
// the analysis as broken (page 3 item 10), hold the platform nowhere: the
// equilibrium search asks once it has failed (a singular system, no
// convergence, a fairlead carried beyond the line tables' span).
#pragma once

#include <string>
#include <vector>

namespace lstage {

// Case type 14 with lines excluded (nothing is said otherwise), each line left
// taken at its case fairlead and its separation from its anchor:
// - when every line left runs vertically down (a tendon, its anchor within a
//   hundredth of the water depth of its fairlead in plan) and their fairleads
//   leave the centre of gravity outside their outline in plan, the finding
//   names them and gives the least distance of their pull from it;
// - when every line left reaches out to a distant anchor and their pulls
//   along the departure angles all lie within one half-turn, the finding
//   names them and gives the arc of their pulls.
// True with the finding's lines (a blank line first and last) appended to
// `finding`; false, `finding` untouched, when neither holds.
bool lines_left_short(std::vector<std::string>& finding);

// Whether line LINE (1-based) runs vertically down to its anchor: at the
// separation of the stored configuration (LINCOM RANC) its anchor lies
// within a hundredth of the water depth of its fairlead in plan.  Other
// lines pull from anchors out along their departure angles.
bool runs_vertically(int LINE);

// The length of line type TYPE (1-based) that lies on the sea floor when the
// line carries no horizontal load (row 1 of its tables at the middle layer),
// in the case's length unit: 0 for a line no longer than the way down to its
// anchor.
float grounded_at_rest(int type);

// Whether line LINE (1-based) is named a tendon in the findings and
// warnings: hanging with no horizontal load, none of it lies on the sea
// floor (grounded_at_rest within a hundredth of the water depth), as a
// tendon no longer than the way down to its anchor hangs.  A line longer
// than that (a catenary, a taut leg, an over-long tendon, part of which lies
// on the sea floor at rest) is named a line, wherever its anchor lies.
bool called_tendon(int LINE);

// The words of a finding: "lines 3 and 4", "lines 1, 2, 3, 10, 11 and 12",
// "line 7".
std::string line_list(const std::vector<int>& lines);

// The words of a finding that names lines LINES, tendons (called_tendon)
// first: "Tendons 1 and 2", "Lines 5, 6 and 7", "Tendons 1 and 2 and lines 5
// and 6"; "" for none.
std::string tendons_and_lines(const std::vector<int>& lines);

// The lines of a finding on lines that hang slack, appended to `out`: for
// each line type of LINES, once, its length, the part of it on the sea floor
// at zero horizontal load (row 1 of its tables at the middle layer) and the
// item that sets the length: "    Line type a is 1129.00 m long, 709.01 m of
// it on the sea floor at zero horizontal tension (subline lengths: page 5A
// item 4)."
void slack_type_lengths(std::vector<std::string>& out, const std::vector<int>& lines);

}  // namespace lstage
