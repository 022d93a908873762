// The finite-difference planar stiffness of the mooring: SPRING moves the
// vessel by one surge, sway and yaw step and returns the drop of the mooring
// force (vessel axes at the present heading) and of the yaw moment, current
// minus moved, optionally with the environmental yaw moment.
#pragma once

namespace linestatics {
// The environmental yaw moment at a heading (radians): TORQUE of the
// environmental loads, which lie beside this library and are bound by the
// program.
using YawMoment = float (*)(float TNKANG);
// Binds FN and returns what was bound before.
YawMoment bind_yaw_moment(YawMoment fn);
}  // namespace linestatics

// DELX, DELY steps along the vessel axes, DELANG the yaw step (radians);
// lines MINLN..MAXLN; ENVRON adds the bound environmental yaw moment at both
// headings (an unbound one is an internal error); SPMFLG: the fairleads sit
// on the turret.  Works on XCGVAR, YCGVAR, VESANG of EQUILB and puts them
// back bit for bit.
void SPRING(float DELX, float DELY, float DELANG, float& DFXTMP, float& DFYTMP, float& DTZTMP, int MINLN, int MAXLN,
            bool ENVRON, bool SPMFLG);
