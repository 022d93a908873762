// The two bodies of a hawser case (SIMTYP 13 or 8 with IARCO 1) solved one
// after the other by the mean equilibrium: pass 1 the tanker on its hawser
// (the buoy a fixed anchor), pass 2 the buoy on its legs with the tanker's
// mean environmental force as its auxiliary force 1; and the tow (SIMTYP 10)
// that shares the bookkeeping of the two positions.
#pragma once

// What the driver keeps across the passes.
struct TwoBodyState {
  float ANGSAV;  // saved hawser (tow: line 1) departure angle, degrees
  int AUXSAV;    // the buoy's own auxiliary force 1 switch
  int CRDSAV;    // and its axes code
  bool TWO_PASS; // set by pass 1: the case is solved in two passes (decided
                 // on the tanker's block, whatever the buoy's block holds)
};

// True for the case types solved in two passes.
bool two_pass_case();

// Configuration of pass 1 or 2 (line range, hawser angle and fairlead, body
// exchange, the tanker's pull FXENVG, FYENVG (global axes) on the buoy).
void two_body_pass(int pass, TwoBodyState& s, float FXENVG, float FYENVG);

// The tow's hawser end for a pass (SIMTYP 10).
void tow_setup(TwoBodyState& s);

// Bookkeeping at the end of a pass's full-environment stage.
void two_body_bookkeeping(int pass, const TwoBodyState& s);

// After the last pass: the bodies back in place, the vessel at the tanker's
// solution, the hawser span and the bodies' centre separation.
void two_body_restore(const TwoBodyState& s);
