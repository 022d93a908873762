// Finite-difference mooring stiffness.
#include "linestatics/spring.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

namespace linestatics {
namespace {
// Stays null until the program binds a function; env_moment checks for that before calling.
YawMoment g_yaw = nullptr;
}
YawMoment bind_yaw_moment(YawMoment fn) {
  YawMoment old = g_yaw;
  g_yaw = fn;
  return old;
}
}  // namespace linestatics

namespace {

// The planar reaction at the position EQUILB holds.
void reaction(float& fx, float& fy, float& tz, int MINLN, int MAXLN, bool SPMFLG) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const EquilbRecord& e = equilb();
  // The vessel position comes from EQUILB rather than from arguments, so SPRING moves the vessel
  // by writing there before it calls this again.
  const float rves[2] = {e.XCGVAR, e.YCGVAR};
  float fz = 0, tx = 0, ty = 0;
  FMOOR(fx, fy, fz, tx, ty, tz, rves, e.VESANG, t.VESAN0(), e.TRTNGL, e.TRTNG0, L.HLOD, t.ANGDEP, t.ANGDEP,
        L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, L.RANC, L.RANC, t.RFLD, L.LINEID, MINLN, MAXLN,
        t.NUMTAB(), t.XSALM(), 0.0f, 0.0f, t.NBUG0, t.EDUNIT, 5, 0, t.XSALM(), SPMFLG);
}

float env_moment(float heading) {
  // Binding is the only access to the pointer, so it is read by swapping in null and at once
  // putting the old value back.
  const linestatics::YawMoment fn = linestatics::bind_yaw_moment(nullptr);
  linestatics::bind_yaw_moment(fn);
  if (fn == nullptr) qio::internal_error("SPRING: no environmental yaw moment bound");
  return fn(heading);
}

}  // namespace

void SPRING(float DELX, float DELY, float DELANG, float& DFXTMP, float& DFYTMP, float& DTZTMP, int MINLN, int MAXLN,
            bool ENVRON, bool SPMFLG) {
  EquilbRecord& e = equilb();
  const float x0 = e.XCGVAR, y0 = e.YCGVAR, psi0 = e.VESANG;
  // The output arguments hold the unmoved reaction until the differences below have been taken.
  reaction(DFXTMP, DFYTMP, DTZTMP, MINLN, MAXLN, SPMFLG);
  if (ENVRON) DTZTMP = DTZTMP + env_moment(psi0);
  const float c = std::cos(psi0), s = std::sin(psi0);
  // The step is turned from vessel to global axes: at psi0 = 90 degrees, DELX = 1 raises YCGVAR by
  // about 1 and leaves XCGVAR nearly unchanged.
  e.XCGVAR = x0 + DELX * c - DELY * s;
  e.YCGVAR = y0 + DELY * c + DELX * s;
  e.VESANG = psi0 + DELANG;
  float fx1 = 0, fy1 = 0, mz1 = 0;
  reaction(fx1, fy1, mz1, MINLN, MAXLN, SPMFLG);
  if (ENVRON) mz1 = mz1 + env_moment(psi0 + DELANG);
  const float dX = DFXTMP - fx1;
  const float dY = DFYTMP - fy1;
  DTZTMP = DTZTMP - mz1;
  // Saved values are put back because subtracting the steps could leave rounding errors.
  e.XCGVAR = x0;
  e.YCGVAR = y0;
  e.VESANG = psi0;
  // The inverse turn, still at psi0: at 90 degrees dY = 5 gives DFXTMP of about 5. The results are
  // differences, not divided by the steps.
  DFXTMP = dX * c + dY * s;
  DFYTMP = dY * c - dX * s;
}
