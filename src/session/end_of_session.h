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

// The input echo of the first save or execute of a session (MORFIN starts
// it): true, once, when it is to be written; again once the save it was
// written for was not made (save_not_made), and after
// forget_save_echo_turn (a new final page).  INDUMP: the echo's file name;
// when the file item 5 wrote its echo in still stands there (a note the user
// added to it or not), the save's echo takes the place of the user's.
bool take_save_echo_turn(std::string_view INDUMP);
void forget_save_echo_turn();

// A save not made (FINISH: the lock given up, a read-only or unwritable case
// file), whose case file CASE_FILE ("TLPDAT") still holds the case it held:
// the input echo written for it, which shows the case not saved, is removed
// (unless it is no plain file, has changed since it was written, or took
// the place of the echo item 5 wrote, when a line says that it does not
// show the case CASE_FILE holds; of an echo gone meanwhile, nothing is
// said).  Returns the lines WHY and the line that says what became of the
// echo, and keeps them for the editor's last words (unsaved_case_lines)
// until a save is made; an echo that item 5 writes meanwhile turns that line
// into the one for an echo kept.
std::vector<std::string> save_not_made(std::vector<std::string> why, std::string_view case_file);
// The editor stopped (an error, the end of its input) while the input echo
// of a save or execute was being written (a full disk, say): the save was
// not made.  Its lines (save_not_made) say so, and the echo, written in
// part, goes as a save not made's does.  Nothing at any other stop.
// save_echo_in_writing: whether that echo is being written now.
void save_stopped_in_its_echo(std::string_view case_file);
bool save_echo_in_writing();
// A save made: nothing is left unsaved, and the echo stands.
void save_made();
// The lines of the last save not made since none was made: a session that
// ends at the end of its input with them ends with status 1, and gives them
// on standard error, as a stop on an error gives them after its finding.
const std::vector<std::string>& unsaved_case_lines();

// Forgets the menu's pending choices, the echo's finding and the save's
// echo and lines (a new session in the same process).
void reset_end_of_session_menu();
