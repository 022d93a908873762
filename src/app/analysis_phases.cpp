#include "app/analysis_phases.h"

#include "envloads/drift_force.h"
#include "envloads/shape_scalars.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/ship/ship_family.h"
#include "linedyn/lindrv.h"
#include "linestatics/statics_stage.h"
#include "vessel/characterization.h"

// Each phase joins the program here when it is built; the lines still
// missing are listed by missing_phases().
AnalysisPhases builtin_analysis_phases() {
  AnalysisPhases phases;
  phases.MRSTAT = MRSTAT;
  phases.VESL1 = VESL1;
  phases.COFLD = COFLD;
  phases.GRPSPD = GRPSPD;
  phases.LINDRV = [](LineValues RANCHR, LineValues ZANCHR) { LINDRV(RANCHR.data(), ZANCHR.data()); };
  return phases;
}

void bind_builtin_hull_families() {
  hulls::bind_ship_family();
  bind_semi_hull_family();
}
