// Character answers, page rules, blank lines, help fallback, and the abort
// questions and file-error report of the dialogue.
#pragma once
#include <string>
#include <span>
#include <string_view>

// One line from KBD; its first character (a blank for an empty line) goes to
// the first character of ANSWER (an empty ANSWER gets one character).
void READC(std::string& ANSWER, int KBD);
void READC(char& ANSWER, int KBD);

// As READC, from the console's standard input.
void READCP(std::string& ANSWER);
void READCP(char& ANSWER);

// Page rule of the printed editor pages: LCOPY += 1; odd: page break on IUNIT,
// even: three empty lines.
void TWOPG(int& LCOPY, int IUNIT);

// N empty lines on IUNIT (none for N <= 0).
void LINES(int IUNIT, int N);

// " ++> Sorry, no help for this page..." screen and a pause.  ITEM is not read.
void NOHELP(int IOSCRN, int KBD, int ITEM);

// Pause after five or more warnings; resets NWARN to 0 unless the answer is negative.
void WRNFUL(int& NWARN, int IOSCRN, int KBD);

// Abort question: LBACK -1 abort ("A"/"a" first on the console line), else 0.
// Server mode answers 0 silently.  KEYBD is not used (the console is read).
void ABORT0(int IOSCRN, int KEYBD, int& LBACK);

// As ABORT0, but server mode stops the program (status 1).
void SERV_ABORT(int IOSCRN, int KEYBD, int& LBACK);

// "End of file or related file error" report for file FILNM in routine MAINPG,
// a pause, then a stop with status 1.
[[noreturn]] void FILERR(std::string_view FILNM, std::string_view MAINPG, int IOSCRN, int KBD);

// The values of a record just read from file FILNM on unit UNIT must be
// finite numbers: otherwise " ++> A value that is not a number in FILNM, line
// N" (N the record's line in the file), a pause, then a stop with status 1.
void check_finite_record(std::string_view FILNM, int UNIT, std::span<const float> VALUES, int IOSCRN, int KBD);

// A record of file FILNM on unit UNIT that did not read.  BEYOND_RANGE (a
// value beyond the range of single precision): " ++> A value beyond the
// single-precision range in FILNM, line N" (N the record's line in the file),
// a pause, then a stop with status 1; otherwise FILERR.
[[noreturn]] void table_read_failed(std::string_view FILNM, int UNIT, bool BEYOND_RANGE, std::string_view MAINPG,
                                    int IOSCRN, int KBD);
