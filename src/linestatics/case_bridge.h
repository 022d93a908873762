// The line solvers read the case members they need through the accessors of
// line_case.h.  While those accessors keep storage of their own, the statics
// stage hands the case record's values to them (and takes back what the
// solvers change); once they address the case record itself these calls do
// nothing.
#pragma once

namespace lstage {

// Copies every case-record member the solvers read into the solvers' view.
void share_case_with_solvers();
// Copies the compliance coefficients of line type ityp into the solvers' view.
void share_alpha(int ityp);
// Copies them back from the solvers' view into the case record (after a
// routine of the solvers refitted them).
void take_alpha(int ityp);
// Copies LBACK back from the solvers' view.
void take_lback();

}  // namespace lstage

namespace lstage {
// Copies the debug level NBUG into the solvers' view.
void share_nbug();
}  // namespace lstage
