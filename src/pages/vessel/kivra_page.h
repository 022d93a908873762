// Editor page 22, "Time-Domain Options": the options of the KivraDyne
// time-domain simulator (the option set KIVRACOM, kept in the options file
// "KIVRADAT") and the case-record switches the time-domain export reads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TPCM;

// The page on the case record S.  VERNO and VINC: the program's version and
// its increment (written into the options-file header); RUNMODE 3 (the
// unattended server run) stops when the options file is missing.  Returns
// with LBACK <= 0; the options file is rewritten when the page is left while
// item 1 is on.
void KivraOpts(std::string_view PAGE, TPCM& S, float VERNO, int VINC, int RUNMODE);

// State of the page kept for the whole program run.
struct KivraPageRun {
  bool FRSTIM = true;                         // the options file not yet handled
  std::string KIVRA_IO = "KIVRADAT";          // options-file name
  float fullDurationHrs = 0.0f;               // item 26
  std::int32_t linePicks[150] = {};           // fairlead report selection
  std::int32_t defaultPics[150] = {};         // default selection as read
  std::int32_t ItemNumber[101] = {};          // on-screen number by help identifier
};
KivraPageRun& kivra_page_run();
// The page state as at program start (tests).
void reset_kivra_page();
