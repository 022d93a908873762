// The End of Session menu of the editor (page 23) and its help.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Shows the menu (or resumes the choice pending after an echo replay) and
// returns the answer's codes: LBACK the navigation code for the sequencer
// (-2 save and exit, 101 leave without saving, -1983 execute, -1980 start of
// an echo replay, 0 review the data, or the code read), LRETRN 0 run the
// pre-run checks and call again, 1 return to the sequencer, 999 chain to the
// time-domain simulator.  All menu output goes to the console, answers come
// from the keyboard.
void FINTOP(std::string_view PAGE, int CREATR, int& LRETRN, std::string_view INDUMP, std::string_view EDPRG, int& IPAG,
            int& LCOPY, int& EDUNIT, int& UNTSAV, int& LBACK, int& WARNEM, int& FWARN, int CMPUTR,
            int WriteAuxDatFiles);

// Help of the menu: LINE 0 the whole help, otherwise the help of item LINE.
// LINE receives the answers of the pauses.
void FINHLP(int IOSCRN, int KBD, int& LINE, bool KivraDyne_OK);

// The wave report of item 6 ("WAVEOUT.qrpt").  Until the report routine is in
// the program, item 6 says that the report is not available.
void set_wave_report(void (*report)());

// The closing check's finding on the input echo last written ("TLPIN.qrpt"):
// a head line and a line for each field that cannot show its value; empty
// when every field shows its value.  The editor ends with status 1 on it.
const std::vector<std::string>& input_echo_faults();

// Forgets the menu's pending choices and the echo's finding (a new session
// in the same process).
void reset_end_of_session_menu();
