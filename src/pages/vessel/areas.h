// Editor page 13: wind and current switches, effective drag areas and their
// centroids, force enhancement factors, and the adjustable factors of the
// built-in wave reflection (drift) and absorption (drag) models.
#pragma once
#include <cstdint>
#include <string_view>

struct BodyBlock;
struct TPCM;

// The page on body block V with the switches and session words of S
// (S.SIMTYP is the case type).  LBACK holds the navigation code.
void AREAS(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S);
// Help: LINE 0 every note on seven screens, else the note of item LINE.
void ARHLP(int IOSCRN, int KBD, std::int32_t& LINE);
// IFLAG 0 when the six reflection settings hold their defaults (BOWFAC,
// VWDFAC, WVFCX, WVFCY, WVFCM 1.0, STRNFC 1.25, compared exactly), else 1.
void SETFGS(float BOWFAC, float VWDFAC, float STRNFC, float WVFCX, float WVFCY, float WVFCM, int& IFLAG);
