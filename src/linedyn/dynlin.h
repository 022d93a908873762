// The regular-wave line dynamics driver: at one vessel position, every line
// that is not excluded in regular waves of every period and heading of the
// attachment-point motion files: end motions, dynamic end tensions (the line
// load RAOs, ENDCOM), their spectra and RMS values in the heading's sea
// (OUTCOM TPRMSP..BTRATM), the net wave-frequency loads of all lines on the
// vessel (pass 2, when NETFLG is not 0), the hinge and catenary-angle
// statistics (DOHINGE) and report sections VII to IX on IOUNIT.
//
// RANCPT, ZANCPT, ANGDPT (1..150): horizontal anchor distance, vertical span
// change and plan angle (degrees) of each line at the position; VESLOC(3) the
// vessel heading in radians; LFINDEX the low-frequency level (1..4) under
// which the hinge results are filed; LOWOFF names the position in the reports.
//
// The motion files are read through their record reader; a short or broken
// file stops the run (FILERR, "DYNLINE").  A line without horizontal tension
// is evaluated at the near-vertical floor (run_context.h).
#pragma once
#include <string_view>

void DYNLIN(const float* RANCPT, const float* ZANCPT, const float* ANGDPT, int NETFLG, std::string_view LOWOFF,
            int IOUNIT, const float* VESLOC, int LFINDEX);
