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
#pragma once
#include <span>
#include <string_view>

void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY);
// The same; a jump typed at the list (J23) leaves it with LBACK set to the
// jump code and IPAG to the page named, for the page that opened the list to
// follow; any other way out leaves both as they were.
void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY, int& LBACK, int& IPAG);
