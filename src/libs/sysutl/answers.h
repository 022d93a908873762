// Answer readers of the console dialogue.  Each call consumes exactly one line
// of input from the keyboard unit; end of input ends the program (status 2).
//
// An answer that is not taken as typed keeps the value (or gives 0) as each
// reader says, and leaves one line that says why for the next prompt
// (qio::note_answer): ' ++> "abc" was not taken: not a whole number.',
// ' ++> "Q" was read as 0: ...', ' ++> "1234567" was not read whole: only
// its first 6 characters count.'
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qio {
class ListReader;
}

// Navigation codes returned by READI for the navigation letters.
inline constexpr int kNavHelp = -1978;       // "?"  help (with "?n" help on item n)
inline constexpr int kNavRedisplay = -1979;  // H    redisplay the page
inline constexpr int kNavFirst = -1980;      // F    first page
inline constexpr int kNavLast = -1981;       // L    last page
inline constexpr int kNavSkip = -1982;       // S    skip ahead a page
inline constexpr int kNavExecute = -1983;    // E    execute the program
inline constexpr int kNavJump = -1984;       // J    jump to page n
inline constexpr int kNavM = -1985;          // M    (no action of its own)
inline constexpr int kNavCopy = -1986;       // C    copy
inline constexpr int kNavDelete = -1987;     // D    delete
inline constexpr int kNavInsert = -1988;     // I    insert
inline constexpr int kNavExchange = -1989;   // X    exchange
inline constexpr int kNavBack = -1;          // B    back a page (same as the typed number -1)
inline constexpr int kNavBang = -2013;       // "!"  returned as read

// Reads an integer answer or a navigation letter (first 6 characters of the
// line).  A blank line leaves NUM and PAGNO unchanged; PAGNO receives the
// number in characters 2 to 6.
void READI(int& NUM, int KBD, int& PAGNO);

// Reads one real from the first 12 characters of the line.  CR is true when no
// value was taken (blank or unreadable line); X is then unchanged.
void CRREAD(float& X, bool& CR, int KBD);

// Reads up to three reals in free format from the first 63 characters of the
// line; values not supplied keep their contents.  CR is true for a blank line.
// A value that does not read, an infinity or a NaN among them, ends the
// reading: the values before it are stored, the others keep their contents.
// ASKED (1 to 3) is the number of values the prompt asks for: X1 to X<ASKED>
// are read, and a value typed after them is not stored ('"1 2 3 4" was not
// taken from "4" on: only three values are asked for.').
void CRREAL(float& X1, float& X2, float& X3, bool& CR, int KBD, int ASKED = 3);

// After a list answer's ASKED values have been read from READER: when the
// line LINE holds one more, the note that it was not taken, and true.
bool note_values_beyond(std::string_view line, qio::ListReader& reader, int asked);

// An answer line as the notes quote it: in double quotes, without its
// trailing blanks, and cut to its first 40 characters and "..." when longer,
// its control characters made visible (visible_text).
std::string quoted_answer(std::string_view line);

// TEXT with each control character (codes 0 to 31 and 127) written so that it
// shows: a tab as "<TAB>", any other as "<0x" and its code in two hexadecimal
// digits and ">" (an escape "<0x1B>").  Every other character stays.
std::string visible_text(std::string_view text);

// The notes of the readers, for readers of their own: ' ++> "LINE" was not
// taken: WHY.' and ' ++> "LINE" was not read whole: only its first WIDTH
// characters count.'
void note_not_taken(std::string_view line, std::string_view why);
void note_not_read_whole(std::string_view line, std::size_t width);

// Folds one character to upper case (every code above "Z" moves down by 32).
// IERR: 0 a letter A..Z, 2 a blank, 1 anything else.
void UPCASE(char& CHAR1, int& IERR);
