// Timed wait and the version texts.
#pragma once
#include <string>

// Waits SECDLY seconds (clamped to 86400 in the caller's variable; 0 or less
// returns at once).  NLOOP: the number of waits made on the clock (0 or 1).
void ZQDELAY(int& SECDLY, int& NLOOP);

// Throwaway arithmetic (kept for callers that burn time): ARCCOS(N-1 / cos N).
void CHEWIT(int N);

// Arc cosine in single precision (1.5707964 for exactly 0).
float ARCCOS(float Y);

// "Version: " + |VERNO| as F4.2 + ".0" + "0" + beta mark (blank, or "b" when
// VERNO <= 0): 17 characters.
std::string VERSION_STRING(float VERNO);

// |VERNO| as F4.2, then ".0" and the suffix in I1 (suffix below 10) or "." and
// I2, then the beta mark, left-justified in 17 characters.
std::string VERSION_STRING2(float VERNO, int IVERS_SUFX);
