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
// TEXT on a line of its own between two empty lines.
void framed_line(int IUNIT, std::string_view TEXT);

// " ++> Sorry, no help for this page..." screen and a pause.  ITEM is not read.
void NOHELP(int IOSCRN, int KBD, int ITEM);

// Pause after five or more warnings; resets NWARN to 0 unless the answer is negative.
void WRNFUL(int& NWARN, int IOSCRN, int KBD);

// Abort question: LBACK -1 abort ("A"/"a" first on the console line), else 0.
// Server mode answers 0 silently.  KEYBD is not used (the console is read).
void ABORT0(int IOSCRN, int KEYBD, int& LBACK);
// The abort question: "A" ends the program as the user's abort (status 3),
// any other answer goes on.
void abort_or_go_on(int IOSCRN, int KEYBD);
// As abort_or_go_on where an unattended run cannot go on: in server mode the
// stop (status 1) after its note on IOSCRN.
void stop_unattended_or_ask_abort(int IOSCRN, int KEYBD);
// The last line of a recovery menu, "    enter "A" to Abort the simulation: ",
// on IOSCRN, and the first character of the answer in capitals; "A" ends the
// program as the user's abort (status 3).
char menu_choice_or_abort(int IOSCRN);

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
// of file FILNM on unit UNIT (qio::read_table_row: blank lines skipped, the
// values asked for opening the row, what follows them not read) and stops on
// a row that does not read, after a finding on IOSCRN that names the file and
// the row's line N:
//   " ++> A value that is not a number in FILNM, line N: "TOKEN""  (text, NaN
//        or an infinity; NaN and the infinities without the token),
//   " ++> A value beyond the single-precision range in FILNM, line N",
//   " ++> A row of K values in FILNM, line N, where the table needs M" (fewer
//        values than asked for; with "; a decimal comma?" a row whose
//        numbers, one written with a decimal comma, give it its values, K
//        counting every value the commas make),
//   " ++> A row missing in FILNM, line N: the file ends before the table
//        does" (N the line after the last that holds more than blanks),
// then a pause and a stop with status 1.  FILNM is quoted without its
// trailing blanks.  MAINPG is not used.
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

// The largest spectral density a user table holds: 1E6 (length^2 s/rad for a
// sea, (length/s)^2 s/rad for a gust), taken over just 0.01 rad/s, is a sea
// of significant height 400 m or ft, or a gust of 100 m/s or ft/s standard
// deviation: none comes near (the densest seas, the narrowest swells, hold
// some 2E4 ft^2 s/rad at their peak, the strongest winds some 6E4 (ft/s)^2
// s/rad), and the analysis's products of densities and coefficients stay
// within single precision with room to spare.
inline constexpr float kMostTableDensity = 1.0e6f;
// The largest coefficient (in magnitude) of a wind, current or drift
// coefficient table: a force coefficient is of order 1 (a bluff body's about
// 2), and so is a drift coefficient (nondimensional: the drift force over
// the water's weight density, a length and the squared wave amplitude); 1E6
// keeps the loads, their squares and their spectra within single precision.
inline constexpr float kMostTableCoefficient = 1.0e6f;

enum class TableSpectrum { Waves, Gusts };

// A spectral density of the row just read: not negative (" ++> A negative
// spectral density in FILNM, line N"), not beyond kMostTableDensity (" ++> A
// spectral density beyond 1E6 in FILNM, line N: " and why, for a sea or for
// a gust spectrum); otherwise a pause and a stop with status 1.
void check_density(std::string_view FILNM, int UNIT, float DENSITY, TableSpectrum KIND, int IOSCRN, int KBD);

// The coefficients of the row just read lie within kMostTableCoefficient;
// otherwise " ++> A coefficient beyond 1E6 in FILNM, line N: no hull's force
// or drift coefficient comes near it", a pause and a stop with status 1.
void check_coefficients(std::string_view FILNM, int UNIT, std::span<const float> VALUES, int IOSCRN, int KBD);

// The ordered column of a table (frequencies, headings or angles): X, of the
// row just read, follows COLUMN[0..K-1] (the values of the rows before) in
// strictly increasing or strictly decreasing order, as the first two set;
// a frequency is not negative.  Otherwise " ++> A frequency out of order in
// FILNM, line N: frequencies must strictly increase or decrease" (a heading,
// an angle alike) or " ++> A negative frequency in FILNM, line N:
// frequencies run from zero up", a pause and a stop with status 1.
enum class TableColumn { Frequency, Heading, Angle };
void check_table_column(std::string_view FILNM, int UNIT, TableColumn KIND, const float* COLUMN, int K, float X,
                        int IOSCRN, int KBD);

// A later heading's frequency X of the row just read is the first heading's
// FIRST; otherwise " ++> A frequency unlike the first heading's in FILNM,
// line N: every heading lists the same frequencies", a pause and a stop.
void check_same_frequency(std::string_view FILNM, int UNIT, float FIRST, float X, int IOSCRN, int KBD);
