#include "app/analysis_phases.h"

#include "linestatics/statics_stage.h"

// Each phase joins the program here when it is built; the lines still
// missing are listed by missing_phases().
AnalysisPhases builtin_analysis_phases() {
  AnalysisPhases phases;
  phases.MRSTAT = MRSTAT;
  return phases;
}
