// Motion RAOs of the ship's equivalent box from the stored wave forces: one
// single-degree-of-freedom oscillator per degree of freedom at the encounter
// frequency, converting the six response arrays in place.  Valid once per
// force pass.
#pragma once

void SHPRAO();
