// Editor page 18 (the random sea) and page 19 (the background swell: two
// swell systems drawn and edited by one block routine).
#pragma once
#include <cstdint>
#include <string_view>

struct TPCM;

// Page 18, on the case record.  LBACK holds the navigation code on return.
void MORRAN(std::string_view PAGE);

// The members of one swell system.
struct SwellBlock {
  std::int32_t& LSWELL;  // switch (1 on)
  std::int32_t& SWLTYP;  // spectrum code
  float& SWELHT;         // significant height
  float& SWELPD;         // peak period
  float& SWLHDG;         // heading
  float& JONPL;          // JONSWAP sigma a
  float& JONPG;          // JONSWAP sigma b
  float& JONGAM;         // JONSWAP gamma
  float& SWLWID;         // bandwidth of the default swell spectrum
};

// Page 19 on the swell members of S.
void SWELL2(std::string_view PAGE, TPCM& S);

// One swell block: MODE 0 draws it (item numbers offset by IOFSET), MODE 1
// acts on the selection in LBACK (false: the block shows no such item, and
// nothing is done; a jump typed at the swell types is left in LBACK).  HS,
// TP: the working height and period of the Alpha calculator.
bool SWEL_BLOK(int IOFSET, int MODE, SwellBlock& B, TPCM& S, float& HS, float& TP);

// The JONSWAP "Alpha" calculator: asks a significant height and a peak period
// and shows (Hs/4)^2 (2 pi/Tp)^4 / (A g^2) with A the area of the JONSWAP
// shape (PL, PG, GAMMA); g by NUNTS.  Stores nothing.
void jonswap_alpha(float PL, float PG, float GAMMA, int NUNTS, float& HS, float& TP, int IOSCRN, int KBD);
