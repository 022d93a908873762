// Editor page 9: heave, pitch and roll damping and natural periods, computed
// or specified, and for disc-shaped vessels the mooring feedback and static
// force switches.
#pragma once
#include <string_view>

struct BodyBlock;
struct TPCM;

// The page on body block V with the session words and case type of S.
void VESEL3(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S);
// Help: LINE 0 all notes (HLPFLG 2 adds the two disc-vessel notes), else the
// note group IDENT (1 damping, 2 periods, 3 feedback, 4 static force).
void V3HLP(int IOSCRN, int KBD, int& LINE, int IDENT, int HLPFLG);
// A blank line and " ++> Item Number " with LINE.
void ITEMNO(int IOSCRN, int LINE);
