// Report sections XI and XII (statistics mode: characteristic and storm-extreme
// line loads, and on request XII(b), the extreme-load ensemble scatter) or XIII
// and XIV (snapshot mode: the same tables about one quasi-static snapshot).
//
// For every line the mean tension is combined with a low-frequency and a
// wave-frequency variation by the peak-load rule ALGFLG (statistics mode), and
// bottom-end tensions become anchor loads by subtracting the seabed friction
// of the line tables at the fairlead tension.  Reads OUTCOM TMEAN, BMEAN,
// THDELP..BHDELM, TMIN0, BMIN0; writes LINCOM ITYP and FRICTN (scratch) and
// TPCM LBACK.  TQSVAR/BQSVAR are indexed [side][level][line] (statistics mode
// only); TLWSNP, BLWSNP and VESLOC are read in snapshot mode only.  Nothing is
// written when IOFLAG is false.  The storm-extreme maxima printed join the
// gathering of the report's tensions against the breaking strengths, when
// its owner has opened one (lstrength::open_extremes) and gives the warning.
// On the screen unit each printed pass pauses; an answer of -1 or less at the
// last pause repeats the whole report.
#pragma once
#include <string_view>

void PAGOUT(int IOUNIT, std::string_view LOWOFF, bool LSNAP, int ALGFLG, const float* TLWSNP, const float* BLWSNP,
            const float* VESLOC, const float (*TQSVAR)[6][150], const float (*BQSVAR)[6][150], bool IOFLAG);

// The centred algorithm title of the statistics tables for ALGFLG and ONETWO.
std::string_view pagout_title(int ALGFLG, int ONETWO);
