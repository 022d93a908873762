// Hull-member coefficients of semisubmersible-like vessels: the geometry check
// of one member, its default drag coefficients and its added-mass and
// added-moment coefficients (with the optional free-surface correction).
// All work on the members of the case record and write their messages on the
// screen unit EDUNIT.
#pragma once

// Checks member ICYL against the draft and its own dimensions, refreshes its
// axis code and, when its added mass is computed, recomputes it (MSCALC).
// WARNEM / FWARN: 1 when a warning / fatal warning was written for the member;
// WRNFLG: something was written (here or by MSCALC); PRCFLG: set when the
// member rises through the waterline or its geometry is fatally wrong, never
// cleared.  A member number above NCYL does nothing.
void CHKPAK(int ICYL, int& WARNEM, int& FWARN, bool& WRNFLG, bool& PRCFLG);

// Default drag and drag-moment coefficients of member ICYL.
void DGCALC(int ICYL);

// Added-mass (CYLCM) and added-moment (CYLCMI) coefficients of member ICYL
// (1..50) from its dimensions, profile, end terminations and position against
// the waterline; MASCMP 2 adds the surface-proximity correction.  Missing or
// invalid member data reset MASCMP to 0 and leave the coefficients as they
// were.  WRNFLG: set or cleared as messages are written.
void MSCALC(int ICYL, bool& WRNFLG);
