// Motion RAOs of the disc buoy for one wave heading: each degree of freedom
// an uncoupled oscillator at the encounter frequency, the yaw response zero,
// and under mooring feedback the surge response scaled down to the offset of
// equal restoring energy.
#pragma once

// Turns, in place, the excitation that the force step left for IW = 1..NWP
// into complex motion amplitudes per unit wave amplitude; leaves IW at
// NWP + 1 (1 when NWP <= 0).  Call once per fresh force step.
void DSKRAO();
