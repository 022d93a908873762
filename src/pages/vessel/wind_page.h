// Editor page 14, wind conditions: mean wind speed and heading and the wind
// speed spectrum with its parameter.
#pragma once
#include <string_view>

// The page, on the case record.  LBACK holds the navigation code on return.
void WIND(std::string_view PAGE);
void WNDHP1(int IOSCRN, int KBD, int& LINE);  // items of the page
void WNDHP2(int IOSCRN, int KBD, int& LINE);  // spectral types
