// Characterization of the disc buoy (vessel type 4): the equivalent vertical
// cylinder, the keel-skirt masses, and the fixed-point iteration of the six
// natural frequencies with, under mooring feedback, the wave-frequency
// springs and damping of the lines and the surge restoring-energy table.
#pragma once

// The whole characterization; inputs and results through the case record,
// the wave grid, the work array and the line tables.  An inconsistent DRAFT,
// VKG, VKB (no real equivalent draft) stops the run with status 1; a pass
// loop that does not settle asks, after 3 x 201 passes with feedback or 200
// without, whether to accept the current values (99), go on (Return) or abort.
void DSKCHR();

// Design wave at the frequency W (rad/s): the height WHGT and the slope
// amplitude WSLOPE (radians) at the site depth, for a given height
// (LSLPHT != 1, SLPHT the height) or a given maximum slope (LSLPHT = 1, SLPHT
// in degrees).
void HTSLOP(float DEPTH, float G, int LSLPHT, float SLPHT, float W, float& WHGT, float& WSLOPE);

// Relaxation step of the iteration: each current value becomes the mean of
// itself and its saved value, and the saved value then equals it.
void AVGUPD(float& WH, float& WHSAV, float& WP, float& WPSAV, float& WR, float& WRSAV, float& WY, float& WYSAV,
            float& WSG, float& WSGSAV, float& WSW, float& WSWSAV, float& HVMDMP, float& DHVSAV, float& PTMDMP,
            float& DPTSAV, float& RLMDMP, float& DRLSAV, float& SGMDMP, float& DSGSAV, float& SWMDMP, float& DSWSAV,
            float& YWMDMP, float& DYWSAV);

namespace hulls {
// The force step and the line-derivative solver that DSKCHR calls (DSKFRC
// and LINDRV by default); tests install their own.
struct DiscChrCalls {
  void (*forces)(int& pass) = nullptr;
  void (*lindrv)(const float* RANCHR, const float* ZANCHR) = nullptr;
};
// Installs CALLS (a null member: the default) and returns what was installed.
DiscChrCalls set_disc_chr_calls(DiscChrCalls calls);
}  // namespace hulls
