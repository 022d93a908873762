// Report text shared by the report writers: the title page and the dotted
// report line.
#pragma once
#include <string>
#include <string_view>

// Writes the 58-line title page on IUNIT (the caller starts the page): the
// library banner, "Volume" and the creator code, the title (first LEN1
// characters of CLIN1), the program name (first LEN2 characters of CLIN2) with
// the version text for VERNO, the capacity line chosen by CREATR, the first 72
// characters of the identification lines IDENT1 and IDENT2 (blank-padded), and
// the time stamp "Executed at hh:mm on m/d/yy" from the clock.
void TITLPG(int CREATR, std::string_view CLIN1, int LEN1, std::string_view CLIN2, int LEN2, float VERNO,
            std::string_view IDENT1, std::string_view IDENT2, int IUNIT);

// A label function: a 4-byte integer code to a 16-character text (UNITS, UNITP).
using UnitLabelFn = std::string (*)(int);

// Writes one dotted report line of 75 characters on IUNIT: 10 blanks, the
// first LEN characters of STRNG, a blank, 37 - LEN dots, VAL as F10.2, a blank
// and the 16-character label UNITS(NUNT).
void ONELIN(std::string_view STRNG, int LEN, float VAL, UnitLabelFn UNITS, int NUNT, int IUNIT);
