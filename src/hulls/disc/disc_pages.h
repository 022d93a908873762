// The two summary pages of the disc buoy that open its vessel summary report
// ("DISCSUM.qrpt" on disk): page I, the physical characteristics, and page
// II, the natural periods and quasi-linear damping, unmoored or as modified by
// the mooring.  Both write on IUNIT; on the screen they pause after the page
// and show it again while the answer is negative.
#pragma once

void DSKSUM();
void DSKOUT();
