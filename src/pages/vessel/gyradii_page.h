// Editor page 8: gyradii, bilge radius and keel, speed through the water,
// trim and heel, and the switches of user vessel RAO tables.
#pragma once
#include <string_view>

struct BodyBlock;
struct TPCM;

// The page on body block V with the session words and case type of S.
void VESEL2(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S);
// Help: LINE 0 all five screens, else the paragraph of topic IDENT.
void V2HELP(int IOSCRN, int KBD, int& LINE, int IDENT);
