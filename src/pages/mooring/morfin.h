// The final page of the editor (page 23): the End of Session menu with the
// pre-run checks, and the start of the echo replay that prints every page
// into the input-echo file.
#pragma once
#include <string_view>

// Tidies the case record, runs the End of Session menu (and, for an execute
// request, the pre-run checks VESWRN, LINWRN and HARDWIRE) and returns with
// LBACK holding the user's choice: 0 review the data, a navigation code,
// -1983 execute, -2 save and exit, 101 leave without saving.  The first
// execute or save of a run starts the echo replay instead: the input-echo
// file is opened on unit 1, LCOPY 1, LBACK -1980 and the screen unit 1.
// KIVRADYN_GO: the user chose to chain to the time-domain simulator.  In
// server mode a pass with fatal warnings closes "Diagnostics.qrpt" and stops
// the program (status 1).
void MORFIN(std::string_view PAGE, bool& KIVRADYN_GO);

// Forgets the page's state kept between calls (a new session in the same
// process): the saved screen unit, the menu's return code and whether the
// echo replay has run.
void reset_final_page();
