// The one-column list editor: an editor sub-page on a list of 4-byte reals.
//
// Rows 1..NUPDAT of UPDAT are shown under HEADER (up to 40 lines of up to four
// columns) and can be retyped from any row on; five whole-list actions work on
// all MAXDAT elements: fill by a starting value and an increment, delete a row
// and collapse, insert a zero row and expand, add a constant, add a constant
// modulo 360.  The length NUPDAT never changes.  The call returns when the
// selection is 0 or below (blank, B, F, L, S, E, Jn, ...); the answer is not
// passed back, save a jump to the second form.  With LCOPY > 0 (print mode) the list is printed once, TWOPG
// advances LCOPY, and the call returns without reading.
//
// UPDAT must hold at least MAXDAT (>= 1) and NUPDAT elements; otherwise the
// call stops through qio::internal_error.  A list longer than 160 rows cannot
// be shown: " ++> Array overflow in AUTORP", a pause, and a stop with status 1.
//
// An answer at the selection prompt that leaves the list and is none of the
// ways out a user types on purpose (a blank answer, a page letter): "0", a
// number that is no whole number ("0.8"), a word ("abc"), says so above the
// next prompt, which is the caller's:
// ' ++> "0.8" left the Cy list: only 1 to 24 work on it.' (the rows, then
// the five actions).
#pragma once
#include <span>
#include <string_view>

// What a list holds, for its prompts: NAME ("Cy") is named on a line above
// the selection prompt and by the note of an answer that left the list;
// the row-entry prompt names it too, with the value of AT for the row (the
// attack angle of a coefficient), when given, and its UNIT.
struct ListName {
  std::string_view name;
  std::span<const float> at = {};
  std::string_view unit = {};
};

void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY);
// The same for a list its caller names.
void AUTORP(std::string_view HEADER, const ListName& NAME, std::span<float> UPDAT, int NUPDAT, int MAXDAT,
            int IOSCRN, int KBD, int& LCOPY);
// The same; a jump typed at the list (J23) leaves it with LBACK set to the
// jump code and IPAG to the page named, for the page that opened the list to
// follow; any other way out leaves both as they were.
void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY, int& LBACK, int& IPAG);
