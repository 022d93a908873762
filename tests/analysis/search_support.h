// Test support of the analysis tests: the records a six-degree equilibrium
// search reads and leaves, and the loads of the lines at a pose as the
// search evaluates them.
#pragma once
#include <array>

#include "analysis/equilibrium.h"
#include "analysis/imposed_load.h"
#include "analysis/six_dof.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction6.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"

namespace qtest {

// The records of a search back to the values a run starts from.
inline void reset_search_records() {
  reset_case_record();
  reset_line_tables();
  reset_motion_stats();
  reset_equilibrium();
  reset_imposed_load_state();
  reset_catenary_dynamics();
  reset_line_loads();
  reset_six_dof_state();
  reset_local2();
}

// The loads of lines 1 to NLINES on the platform at the pose X (its
// motions from the mean, in the order of the search's state vector), from
// the line tables: the global force FG and moment TG, and the pitch and roll
// they were taken at.  The lines' separations and fairlead heights are left
// in LINCOM (RANCP, ZANCP).  IEQSET as the search passes it (2: the mean).
struct PoseLoads {
  float fg[3];
  float tg[3];
  float pit;
  float rol;
};
inline PoseLoads loads_at(const std::array<float, 6>& x, int nlines, int ieqset) {
  PoseLoads p{};
  LincomRecord& L = LINCOM;
  const TPCM& c = tpcm();
  float rves[2] = {}, zves = 0.0f, vesp = 0.0f, rotdir[3] = {}, rotval = 0.0f, rotmod = 0.0f;
  VARUPD(x, rves, zves, vesp, 0.0f, rotdir, rotval, rotmod);
  std::array<float, 150> s{};
  std::array<float, 9> rotvo{}, zrotl{}, epsrot{}, trimhl{}, asmcor{};
  const std::array<float, 6> eps{};
  float fv[3], tv[3], erg = 0.0f, yw = 0.0f;
  int ioflag = 0, spnerr = 0;
  FMOOR2(p.pit, p.rol, yw, p.fg[0], p.fg[1], p.fg[2], p.tg[0], p.tg[1], p.tg[2], fv[0], fv[1], fv[2], tv[0], tv[1],
         tv[2], erg, rves, vesp, 0.0f, L.HLOD, c.ANGDEP, L.ANGDPP, zves, rotdir, rotval, rotmod, L.MIDLYR, L.DLAYER,
         c.NLAYER, c.ZSPAN, 0, epsrot, trimhl, false, eps, asmcor, L.ANCDST, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG,
         ioflag, spnerr, L.TT_SPLINE_DERIV, L.ZDIST_ARR, s, s, s, s, s, s, s, s, s, L.RANC, L.RANCP, L.ZANCP, c.RFLD,
         L.LINEID, 1, nlines, c.NUMTAB(), 0.0f, 0.0f, c.VKG(), L.TOTWT, c.ANCHGT, rotvo, zrotl, 0.0f, 0.0f, c.VKG(),
         0, 6, 5, ieqset, c.XSALM(), false, c.TDRAFT(), c.TENDON_FLG);
  return p;
}

}  // namespace qtest
