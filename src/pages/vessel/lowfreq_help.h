// Help screens of the low-frequency coefficients page (page 10) and its
// sub-pages.  Each takes the screen unit, the keyboard unit and LINE: 0 shows
// every screen in turn, n the screen of item or choice n; LINE receives the
// answer to the last pause.
#pragma once

void LOWVHP(int IOSCRN, int KBD, int& LINE);  // items of page 10
void WNDFHP(int IOSCRN, int KBD, int& LINE);  // wind model choices
void CURFHP(int IOSCRN, int KBD, int& LINE);  // current model choices
void WAVFHP(int IOSCRN, int KBD, int& LINE);  // wave-drift model choices
void WBOWHP(int IOSCRN, int KBD, int& LINE);  // wind bow shapes
void OCIMHP(int IOSCRN, int KBD, int& LINE);  // current bow shapes, OCIMF '77 database
void NSMBHP(int IOSCRN, int KBD, int& LINE);  // current bow shapes, NSMB '91 database
