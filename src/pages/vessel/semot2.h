// The "More output options" page of the semisubmersible family (RAO tables,
// square-law driving-force treatment, phantom weight, report destination,
// debug switch) and its help screens.  The sequencer of this edition does not
// show the page; SMO3HP, the notes on the three square-law treatments, also
// serves the square-law choice screen of output options page 21.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The page on the case record; LBACK holds the navigation code.
void SEMOT2(std::string_view PAGE);
// Item help of the page: LINE 0 all notes on four screens, else item LINE.
void SMO2HP(int IOSCRN, int KBD, std::int32_t& LINE);
// Notes on the square-law treatments: LINE 0 all three (one screen each), 1..3
// that treatment, anything else the no-help line.  LINE receives the answer to
// the last pause.
void SMO3HP(int IOSCRN, int KBD, std::int32_t& LINE);
// The square-law choice screen (help SMO3HP) on SQLFRC of the case record,
// and the output-device screen on IUNIT; output options page 21 shows both.
// A jump typed at either is left in t.LBACK for the page to follow.
struct TPCM;
void square_law_screen(int u, TPCM& t);
void device_screen(int u, TPCM& t);
// The report-destination line of item ITEM (with its empty line before it):
// console, disk on the logged drive or on drive C; nothing for the printer.
void device_line(int u, const TPCM& t, int item);
// The text of square-law treatment SQLFRC (0..2); " Index error" otherwise.
std::string SQLTYP(int SQLFRC);
