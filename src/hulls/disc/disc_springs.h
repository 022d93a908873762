// Wave-frequency springs and damping that the mooring lines give to the disc
// buoy: every active line is moved with the buoy's harmonic motion, its
// dynamic top tension comes from the line dynamics, and tension plus change
// of line direction give a complex force and moment on the buoy; per motion,
// the in-phase part per unit amplitude is the spring and the quadrature part
// per unit velocity the damping, each line counted in absolute value.
#pragma once
#include <complex>

// Amplitudes: surge, sway, heave (length); roll, pitch, yaw (radians), at
// WFREQ (rad/s).  RANCQ(1..150): fairlead-to-anchor distance of each line at
// the mean position.  The line derivatives of LINDRV must be in CATCOM.  All
// outputs are zeroed at entry; an amplitude of exactly 0 adds nothing to its
// own outputs.  Leaves the state of the last line evaluated in LINCOM and its
// excursions CAFLD, CABOT in CATCOM.
void DYNSPR(float XOFF, float YOFF, float ZOFF, float XTOFF, float YTOFF, float ZTOFF, float WFREQ,
            const float* RANCQ, float& XSPR, float& YSPR, float& ZSPR, float& XTSPR, float& YTSPR, float& ZTSPR,
            float& XDMP, float& YDMP, float& ZDMP, float& XTDMP, float& YTDMP, float& ZTDMP,
            std::complex<float>& CFNETX, std::complex<float>& CFNETY, std::complex<float>& CFNETZ,
            std::complex<float>& CTNETX, std::complex<float>& CTNETY, std::complex<float>& CTNETZ);

namespace hulls {
// The line-dynamics call of DYNSPR: line ILIN at WFREQ with the excursions
// CAFLD, CABOT already in CATCOM; returns the complex dynamic top tension.
using DiscLineTension = std::complex<float> (*)(int ILIN, float WFREQ, float DIAMFC, float TFAC,
                                                const float* RANCQ);
// The default: DYNCOD with node results and warnings off.
std::complex<float> disc_line_tension_dyncod(int ILIN, float WFREQ, float DIAMFC, float TFAC, const float* RANCQ);
// Installs F (nullptr: the default) and returns what was installed before.
DiscLineTension set_disc_line_tension(DiscLineTension f);
}  // namespace hulls
