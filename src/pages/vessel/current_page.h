// Editor page 15, current conditions: surface speed and heading, variation
// with depth (with the in-case profile editor), and the current spectrum.
#pragma once
#include <span>
#include <string_view>

// The page, on the case record.  FRESLM nonzero hides the spectral items
// (the sequencer passes 0).  LBACK holds the navigation code on return.
void CURENT(int FRESLM, std::string_view PAGE);

void CURHLP1(int IOSCRN, int KBD, int& LINE, int CREATR);  // items of the page
void CURHLP4(int IOSCRN, int KBD, int& LINE);              // depth-variation choices
void CURHLP2(int IOSCRN, int KBD, int& LINE);              // spectral types

// The profile editor of up to five (depth, speed) points.  ITEMP: 0 after the
// print pass, -1 after "Abort entry" (count and rows as on entry), otherwise
// the answer of 0 or less with which the user left (the page of a jump in
// IPAG).  A number that is no item shows the editor again with a note.
void CRNTIN(std::string_view CTYPE, std::span<float, 5> DPTHI, std::span<float, 5> VELI, float DEPTH, int& NROW,
            int IOSCRN, int KBD, int& ITEMP, int& LCOPY, int& IPAG);
void CURHLP3(int IOSCRN, int KBD, int& LINE);
