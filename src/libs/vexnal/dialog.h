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
// even: three empty lines.  With LCOPY 0 (the interactive editor) nothing:
// it never switches the print mode on.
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

// The rows of the user tables (docs/user-tables.md).  Each reads the next row
// of file FILNM on unit UNIT (qio::read_table_row: blank lines skipped, exactly
// as many values as asked for) and stops on a row that does not read, after
// a finding on IOSCRN that names the file and the row's line N:
//   " ++> A value that is not a number in FILNM, line N: "TOKEN""  (text, NaN
//        or an infinity; NaN and the infinities without the token),
//   " ++> A value beyond the single-precision range in FILNM, line N",
//   " ++> A row of K values in FILNM, line N, where the table needs M" (with
//        "; a decimal comma?" when the row holds a comma between two digits),
// then a pause and a stop with status 1.  The end of the file before the row
// is FILERR (routine MAINPG).  FILNM is quoted without its trailing blanks.
void read_table_row(std::string_view FILNM, int UNIT, std::span<float> VALUES, std::string_view MAINPG, int IOSCRN,
                    int KBD);

// A row of counts: whole numbers, written "60" or "60.0"; one that is not
// (60.5) stops with " ++> A count that is not a whole number in FILNM, line N".
void read_table_counts(std::string_view FILNM, int UNIT, std::span<int> COUNTS, std::string_view MAINPG, int IOSCRN,
                       int KBD);

// The row just read from file FILNM on unit UNIT breaks an order of its
// table: " ++> WHAT in FILNM, line N: WHY" (N the row's line), a pause, then
// a stop with status 1.
[[noreturn]] void table_row_refused(std::string_view FILNM, int UNIT, std::string_view WHAT, std::string_view WHY,
                                    int IOSCRN, int KBD);

// A spectral density of the row just read must not be negative: otherwise
// " ++> A negative spectral density in FILNM, line N", a pause and a stop
// with status 1.
void check_density(std::string_view FILNM, int UNIT, float DENSITY, int IOSCRN, int KBD);
