// The element end-point loads report (sections XI and XII at the nodes): for
// every evaluated line, one row per node from the fairlead (node 1) to the
// anchor (node NELEM+1) with the mean, maximum and minimum tension reduced by
// the seabed friction, and the low- and wave-frequency contributions, at the
// characteristic level (one or two sigma by ONETWO) and the storm extreme.
//
// Node tensions come from re-solving each printed line's catenary at its
// mean state and at the low-frequency states OUTCOM holds (NODE_EVAL); the
// wave-frequency node contributions from OUTCOM's THDELPI/THDELMI.  Lines not
// in IDYNEV are not printed nor evaluated; an excluded line prints rows of
// zeros without a solve.  Friction is read in the middle table layer MIDLYR.
// Nothing is written when IOFLAG is false.  On the screen each printed level
// ends with a pause; a negative answer at the last one shows it all again.
// RANCPT, LOWOFF, TLWSNP, BLWSNP, VESLOC and BQSVAR are not used.
#pragma once
#include <string_view>

void NODEOUT(const float* RANCPT, int IOUNIT, std::string_view LOWOFF, int ALGFLG, const float* TLWSNP,
             const float* BLWSNP, const float* VESLOC, const float (&TQSVAR)[2][6][150],
             const float (&BQSVAR)[2][6][150], bool IOFLAG, int LFINDEX, const float (&TUGACC)[6][6][150],
             const float (&BRGACC)[6][6][150]);
