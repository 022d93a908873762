// The coordinate table editor: an editor sub-page on a table of N points, one
// row (x, y, z) of 4-byte reals per point.
//
// CORDIN shows the table under " ++> Enter " and CTYPE, lets the user retype
// rows from any row on and, in a table of two rows or more, apply the table
// operations N+1..N+9 (copy a row to a range, copy-paste a range, delete and
// insert rows, translate, rotate about z, fill by incremental rotations of one
// row or of a group, revert to the table as it was on entry).  It returns when
// the answer is 0 or negative, leaving that answer in ITEMP for the caller's
// navigation (IPAG holds the n of Jn).  With LCOPY > 0 (print mode) the page is
// printed once, TWOPG advances LCOPY, and ITEMP is 0.  The row count never
// changes.  Operations read their source rows from the table as the page last
// showed it.
//
// R must hold at least 3*N reals and N must be at least 1; otherwise the call
// stops through qio::internal_error.  Tables of more than 150 rows warn on
// entry (interactive), refuse the rotations, and revert rows 1..150 only.
#pragma once
#include <span>
#include <string_view>

void CORDIN(std::string_view CTYPE, std::span<float> R, int N, int IOSCRN, int KBD, int& ITEMP, int& LCOPY,
            int& IPAG);

// Help screen of the editor: LINE 0 shows the texts of all nine operations on
// two screens; LINE = HLPFLG + k (k = 1..9) the text of operation k; any other
// LINE the no-help message.
void CRDHLP(int IOSCRN, int KBD, int LINE, int HLPFLG);

// The 2 x 2 rotation matrix, column by column, for ANGLE in degrees:
// ROT(1,1) = ROT(2,2) = cos a, ROT(1,2) = sin a, ROT(2,1) = -sin a.
void LODROT(double ANGLE, double ROT[4]);

// IERR := 0 when 1 <= I <= N; otherwise the row identification message, a
// pause, and IERR := 1.
void INDXCHK(int I, int N, int& IERR, int IOSCRN, int KBD);

// " >>> Row identification error..." after an empty line, then a pause.
void INDXERR(int IOSCRN, int KBD);
