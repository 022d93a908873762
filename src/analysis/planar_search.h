// Pieces shared by the planar equilibrium searches (EQFIND, SPMEQB); not for
// other callers.
#pragma once
#include <initializer_list>

#include "vexnal/constants.h"

namespace eqsearch {

inline constexpr int kKeyboard = 5;

struct Loads {
  float fx = 0, fy = 0, mz = 0;
};

// Mooring loads of lines MINLN..MAXLN at (x, y, heading): force in global
// axes, yaw moment about (XSALM, 0, 0); SPM: the fairleads sit on the turret.
Loads mooring(float x, float y, float heading, int MINLN, int MAXLN, bool spm);
// Environmental loads at a heading (zero unless ENVRON): the bound net force
// plus the line current drag when LINE_DRAG, turned into global axes, and the
// bound yaw moment.
Loads environment(bool envron, bool line_drag, float heading);
// The fatal-condition message, a pause and a stop (status 1).
[[noreturn]] void fatal_unknown(int edunit);
// A debug trace: LABEL, then the values six to a line (E12.4).
void trace_values(int edunit, const char* label, std::initializer_list<float> values);
// Turns TRTNGL of EQUILB to the stable zero of the turret torque within
// +-pi/2 (a second try half a turn on); STOP_ON_CODE: a root-finder failure
// stops the run.  Two unstable roots are fatal.
bool free_turret_angle(int edunit, bool stop_on_code);
// Plan radius at which the single line (type HAWSTP) holds FORCE.
float single_line_radius(float force);
// Current drag on lines MINLN..MAXLN into LINCOM (FCURNT_LNS, CURF_ANG_LINS).
void line_current_drag(int MINLN, int MAXLN);

}  // namespace eqsearch
