// Help screens of the sea-state pages: the random-wave notes of the random
// sea and swell pages, the spectrum-type notes of their spectrum menus, and
// the regular-wave notes of the regular-wave page.  LINE 0 shows every note
// that applies, screen by screen; n the note of line n.  LINE receives the
// answer to the last pause.
#pragma once

// SWELL 0 for the random-sea page, 1 for the swell page; WAVTYP the spectrum
// code of the page (the first swell's on the swell page).
void RANHP1(int IOSCRN, int KBD, int& LINE, int CREATR, int SWELL, int WAVTYP);
void RANHP2(int IOSCRN, int KBD, int& LINE);
// IFLAG 2 adds the note on the mooring-extension amplitude.
void REGHLP(int IOSCRN, int KBD, int& LINE, int IFLAG);
