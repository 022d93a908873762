// Editor page 16: what drives the wave-frequency excitation, an imposed line
// (or SALM) extension or regular waves (ISURGE), and page 17: the regular-wave
// periods, height or slope and heading, or the extension amplitude.
#pragma once
#include <cstdint>
#include <string_view>

// Page 16 on the case record; LBACK holds the navigation code.
void EXTEND(std::string_view PAGE);
// Help of page 16: LINE 0 or 1 the three screens, else the no-help line.
// HLPFLG 0 SALM texts, 11 line texts for a tow (attachment "tugboat"), else
// line texts for a vessel.
void EXTHLP(int IOSCRN, int KBD, std::int32_t& LINE, int HLPFLG);

// Page 17 on the case record; LBACK holds the navigation code.
void MORREG(std::string_view PAGE);
