// Report section X: the wave-frequency motion and load statistical summary of
// one mooring line, from the line-end results ENDCOM that the calling pass has
// just filled (level SIGSEL and level 3 of the load arrays).
//
// One page per call, starting with its own page break.  On the screen unit
// (IOUNIT = EDUNIT) the page ends with the pause, whose answer is left in
// TPCM LBACK; on any other unit LBACK is not touched.  VESLOC (Gx, Gy, yaw in
// radians) is printed only in snapshot mode (LSNAP).
#pragma once
#include <string>
#include <string_view>

void RANOT(int ILINE, int IOUNIT, std::string_view LOWOFF, bool LSNAP, const float* VESLOC, int SIGSEL);

// The spectrum name of a spectrum code (sea or swell); a code without a name
// gives "Unknown".
std::string spectrum_type_name(int code);
