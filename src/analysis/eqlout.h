// One page of the equilibrium report (section IIa, still water, or IIb, full
// environment) and the mean line evaluation that goes with it.
#pragma once
#include <span>

// RANC, ZANC, ANGDEP: the line geometry of the state reported (separations,
// fairlead offsets, plan angles in degrees); fairleads, total weights, the
// moment centre RMCTR and the line tables come from the case and LINCOM.
// FXNET..FZNET net mooring force (global), TXNET..TZNET moment about the
// moment centre (vessel axes); XERR, YERR, ZERR displacement (global);
// ANGERR heading change, FINANG heading, TRTERR turret turn, TRTANG turret
// angle (radians); PITOFF, ROLOFF offsets (radians).  IEQTYP 0 specified
// still water, 1 computed still water, 2 full environment; EQFAIL 1 when the
// still-water search ran.  GETNODE: node states into OUTCOM; LPRINT: print the
// page on IUNIT (otherwise nothing is written there).  The vertical top
// tension sums NET_TNDN_FRC and TEND_F_RZ of PASCOM are refreshed unless this
// is the page before a still-water search.  MRWRNS of the case carries the
// once-only range warning.  VESANG of EQUILB is restored after the probes.
void EQLOUT(std::span<const float> RANC, std::span<const float> ZANC, std::span<const float> ANGDEP, float FXNET,
            float FYNET, float FZNET, float TXNET, float TYNET, float TZNET, float XERR, float YERR, float ZERR,
            float ANGERR, float FINANG, float TRTERR, float TRTANG, float PITOFF, float ROLOFF, int MINLN,
            int MAXLN, int IEQTYP, int EQFAIL, int GETNODE, int LPRINT);

// Clears the run-long flags of EQLOUT (tests; each run starts clean).
void reset_eqlout_flags() noexcept;
