// Report sections VII (line endpoint motions and loads) and VIII (dynamic and
// static fairlead loads) of one end of one line, from ENDCOM.
//
// LTGBG 1: the fairlead end (section VII, then section VIII when LODWAV is
// on); 0: the anchor end.  VESANQ (radians) and WVDIRQ (degrees) give the
// forward-speed component along the waves; WVDIRQ is printed.  On the screen
// every page ends with the pause, which leaves the answer in TPCM LBACK.  In
// endpoint-excitation mode the case's forward speed VFWD is set to 0.
#pragma once
#include <string_view>

void REGOUT(const float* RANCPT, int LTGBG, int ILIN, std::string_view LOWOFF, int IOUNIT, bool LVERT, float VESANQ,
            float WVDIRQ);

// True when the case asks for line load RAO tables at either end (LODINR or
// LANCLN): otherwise REGOUT and NETRAO write nothing, whatever PRNRAO says.
bool line_rao_tables_wanted();
