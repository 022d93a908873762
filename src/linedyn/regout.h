// Report sections VII (line endpoint motions and loads) and VIII (dynamic and
// static fairlead loads) of one end of one line, from ENDCOM.
//
// LTGBG 1: the fairlead end (section VII, then section VIII when LODWAV is
// on); 0: the anchor end.  VESANQ (radians) and WVDIRQ (degrees) give the
// forward-speed component along the waves; WVDIRQ is printed.  On the screen
// every page ends with the pause, which leaves the answer in TPCM LBACK.  In
// endpoint-excitation mode the case's forward speed VFWD is set to 0.
#pragma once
#include <string>
#include <string_view>

void REGOUT(const float* RANCPT, int LTGBG, int ILIN, std::string_view LOWOFF, int IOUNIT, bool LVERT, float VESANQ,
            float WVDIRQ);

// True when the case asks for line load RAO tables at either end (LODINR or
// LANCLN): otherwise REGOUT and NETRAO write nothing, whatever PRNRAO says.
bool line_rao_tables_wanted();

// The peaks of the line load RAO tables (the fairlead's of sections VII and
// VIII, the anchor's of section VII) that REGOUT writes are judged against
// the breaking strengths of the sublines at their ends (lstrength):
// forget_load_rao_peaks() begins a report; warn_load_rao_peaks(WHERE) writes
// the warning of the lines whose printed peaks are at or past them in
// report WHERE, and forgets them.  The run goes on, its reports unchanged.
void forget_load_rao_peaks();
void warn_load_rao_peaks(const std::string& where);
