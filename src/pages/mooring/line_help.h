// The line-property help of the line-type page: the help menu HELPUS with its
// notes MTLHLP, the estimator HELP from the built-in catalogue with its help
// pages HHLP1..HHLP3, and the compliance curve fit FITCRV with its table
// editor ARAYIN.  Prompts go to the console; screens to the screen unit.
#pragma once
#include <string_view>

// The help menu for one element: DIAM is read; WETWT, DRYWT, TBRK and ALPHA
// (3 values) may be overwritten by an estimate; option 5 solves the length of
// element 1 of type ITYP.  Uses LBACK, IPAG, EDUNIT, NUNTS and SIMTYP of the
// case record.
void HELPUS(float DIAM, float& WETWT, float& DRYWT, float& TBRK, float* ALPHA, int ITYP);
// Notes of the help menu: LINE 0 all, n the note of entry n; LINE receives
// the number typed at the closing pause.
void MTLHLP(int IOSCRN, int KBD, int& LINE, int CREATR);

// The estimator: IFLAG 0 submerged weight, 1 compliance coefficients, 2
// breaking strength, 3 dry weight, written into WLNGTH (or ALPHA) only when
// the user completes a choice.
void HELP(float& WLNGTH, float* ALPHA, int NUNTS, float OD, int IFLAG, int EDUNIT, int KBD);
void HHLP1(int IOSCRN, int KBD, int& LINE);
void HHLP2(int IOSCRN, int KBD, int& LINE);
void HHLP3(int IOSCRN, int KBD, int& LINE);

// The compliance curve fit: points, count and weighting persist from call to
// call; A (3 values) is replaced only when a fit is made.
void FITCRV(float* A, int EDUNIT, int KBD);
// Full-screen editor of USRPSD(1..NWP) titled THENAM; ITEMP is 0 on return.
void ARAYIN(int NWP, int NUMPRD, int EDUNIT, int KBD, float* USRPSD, int& ITEMP, std::string_view THENAM);

// Forgets the choices of the estimator, the points of the curve fit, or both.
void reset_help();
void reset_fitcrv();
void reset_line_help();
