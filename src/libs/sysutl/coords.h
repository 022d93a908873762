// Integer-list and coordinate answers of the table editors.
#pragma once
#include <span>

// Reads up to N integers (at most 50) in free format from the first 69
// characters of one line into IARRAY (values not supplied keep their contents;
// a value that does not read ends the reading, and a value past the N asked
// for is not stored: each leaves a note for the next prompt, as CRREAL does).
// CR is true for a blank line.  N above 50: error lines and the abort question
// first; abort stops the program (status 3), continue reads 50.  IARRAY must
// hold min(N, 50) elements.
void READNI(std::span<int> IARRAY, int N, int KBD, int IOSCRN, bool& CR);

// Prompts " Enter new data for #nnn (x,y): " (NPER 2) or "(x,y,z): " (NPER 3)
// on the console, in server mode too, and reads up to NPER reals with CRREAL
// (U3 keeps its contents for NPER 2).  The note on the answer before comes
// first (show_answer_note with IOSCRN).
void ENTCRD(int INDEX, float& U1, float& U2, float& U3, int NPER, int IOSCRN, int KBD, bool& CR);
