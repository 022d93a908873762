// Editor page 5, the line types and their elements (sublines), with its
// copy, delete, insert and exchange commands, the type-answer reader and the
// line-definition notes.
#pragma once
#include <string>
#include <string_view>

// The page: walks every element of every line type, one screen each, and
// leaves the navigation code in LBACK of the case record.  In print mode
// every element screen is written into the echo unit and LBACK is 0.
void ONELEG(std::string_view PAGE);

// The commands of the page on element e of type t: C copy (-1986), D delete
// (-1987), I insert (-1988), X exchange (-1989).
void line_command(int code, int t, int e);

// Reads the first three characters of an answer.  Blank: CR true, NUMVAL 0,
// AVAL unchanged.  A digit first: the three characters as an integer (blanks
// ignored); 1..998 in NUMVAL, else NUMVAL 0; unreadable: CR true; AVAL blank.
// Anything else: CR false, NUMVAL 0, AVAL its first character (case kept).
// An answer not taken as typed (unreadable, a number outside 1..998, or
// characters past the three) leaves the readers' note for the next prompt.
void READ_TYPE(bool& CR, char& AVAL, int& NUMVAL, int KBD);

// The note for the next prompt on a type answer (the number or letter TYPED)
// that names no line type of the NTYP the case has: " ++> There is no line
// type 5 (the types run from 1 to 2)" and OUTCOME (": the type is
// unchanged"), then a full stop.
void no_such_line_type(const std::string& typed, int ntyp, std::string_view outcome);

// Notes of page 5: LINE 0 all, n the note of item n; LINE receives the
// number typed at the last pause.
void LINHLP(int IOSCRN, int KBD, int& LINE, int CREATR);
