// The range warning of a user table read outside its frequencies or
// headings (docs/user-tables.md): the table's own two lines, then what the
// look-up needs and what the table spans, in frequencies given to the
// decimals that tell them apart.
#pragma once
#include <string>
#include <vector>

// An empty line and LINES on IOSCRN; in server mode "     The run stops
// here: it asks nothing, so it does not extrapolate."; then
// stop_unattended_or_ask_abort: server mode stops (status 1), an abort
// answer ends the program (status 3), any other answer goes on and
// extrapolates.
void table_range_warning(const std::vector<std::string>& LINES, int IOSCRN, int KBD);

// The decimals with which a range warning gives the circular frequencies A
// and B side by side: four, or up to seven where four would show them alike
// though they differ (a table that ends at 1.2566 rad/s against the 1.25664
// of a 5 s period).
int frequency_decimals(float A, float B);

// The circular frequency W (rad/s) with DECIMALS decimals, no blanks
// ("0.3142"); one beyond any sea's (1E6 and more) in powers of ten.
std::string frequency_text(float W, int DECIMALS = 4);
