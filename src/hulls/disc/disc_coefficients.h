// Added-mass and damping curve fits of the disc buoy (a floating vertical
// circular cylinder of small draft), functions of Y = kR (R the equivalent
// radius).  Callers scale them: added mass R³·coefficient, added inertia
// R⁵·coefficient (per unit water density), damping additionally times the
// frequency of the motion.  The roll members are the pitch members; sway uses
// the surge damping.  Single precision throughout.
#pragma once

float SMASD(float Y);  // surge added mass, the constant 0.15 (no caller)
float SDMPD(float Y);  // surge (and sway) damping
float PMASD(float Y);  // pitch added inertia
float PDMPD(float Y);  // pitch damping
float RMASD(float Y);  // roll added inertia (as PMASD)
float RDMPD(float Y);  // roll damping (as PDMPD)
float HMASD(float Y);  // heave added mass
float HDMPD(float Y);  // heave damping
