// Editor page 7: the first body's hydrostatic particulars, its vessel type and
// the entry to the tanker estimator.
#pragma once
#include <string_view>

struct BodyBlock;
struct TPCM;

// The page on body block V.  The editor session words (LCOPY, EDUNIT, LBACK,
// NUNTS, IPAG) and the case-type code (SIMTYP, also called CREATR) are those
// of S; the keyboard is unit 5.  LBACK holds the navigation code on return.
void VESEL1(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S);

// Help of the page: LINE 0 all screens (HLPFLG 2 adds the vessel-type screen),
// else the paragraph of topic IDENT under item LINE.
void V1HLP(int IOSCRN, int KBD, int& LINE, int IDENT, int HLPFLG);
// Notes on the vessel-type menu.
void MRHP3B(int IOSCRN, int KBD, int& LINE, int CREATR);
