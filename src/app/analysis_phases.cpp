/*
 * Connects the routines of the separate libraries to the places that call them. The phase table is
 * returned by value for the caller to install, while the bind functions register routines directly
 * with the libraries that need them. Where a routine's arguments differ from the table's, a small
 * lambda converts them. The bindings have to be made before the analysis reaches the code that
 * uses them.
 */
#include "app/analysis_phases.h"

#include "envloads/drift_force.h"
#include "envloads/load_hooks.h"
#include "envloads/net_force.h"
#include "analysis/eqfind.h"
#include "analysis/qstat.h"
#include "envloads/shape_scalars.h"
#include "export/snpout.h"
#include "export/spreadsheet/wrtxcl.h"
#include "hulls/disc/disc_family.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/ship/ship_family.h"
#include "lfreport/quasot.h"
#include "linedyn/dynlin.h"
#include "linedyn/lindrv.h"
#include "linedyn/ranlin.h"
#include "linestatics/spring.h"
#include "linestatics/statics_stage.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/source_arrays.h"
#include "lowfreq/driver/free_floating_vessel.h"
#include "lowfreq/driver/qdynam.h"
#include "lowfreq/driver/closing_phases.h"
#include "vessel/psdpek.h"
#include "lowfreq/psd/response_psd.h"
#include "vessel/spcproces.h"
#include "vessel/auxprp.h"
#include "vessel/characterization.h"
#include "vessel/rao_refresh.h"
#include "vessel/relrao.h"
#include "timedomain/env_export.h"
#include "timedomain/kivra_deck.h"
#include "timedomain/moor_export.h"

// Every phase of the run, each with its routine: missing_phases() of this
// table is empty.
AnalysisPhases builtin_analysis_phases() {
  // Routines whose signature fits the table entry are assigned as they are; the lambdas below
  // adapt the rest.
  AnalysisPhases phases;
  phases.MRSTAT = MRSTAT;
  phases.QSTAT = QSTAT;
  phases.VESL1 = VESL1;
  phases.COFLD = COFLD;
  phases.GRPSPD = GRPSPD;
  phases.QUASOT = QUASOT;
  // Only the pointers from data() are passed on, so the routine does not receive the array
  // lengths.
  phases.LINDRV = [](LineValues RANCHR, LineValues ZANCHR) { LINDRV(RANCHR.data(), ZANCHR.data()); };
  phases.AUXPRP = [](LineValues RANCHR, LineValues ANGDPR, LineValues ZANCHR, int VESDAT, VesselPosition VESLOC) {
    // The table carries switches as int; comparing with 0 makes any nonzero value true.
    AUXPRP(RANCHR.data(), ANGDPR.data(), ZANCHR.data(), VESDAT != 0, VESLOC.data());
  };
  phases.DYNLIN = [](LineValues RANCPT, LineValues ZANCPT, LineValues ANGDPT, int NETFLG, std::string_view LOWOFF,
                      int IOUNIT, VesselPosition VESLOC, int LFINDEX) {
    DYNLIN(RANCPT.data(), ZANCPT.data(), ANGDPT.data(), NETFLG, LOWOFF, IOUNIT, VESLOC.data(), LFINDEX);
  };
  phases.RANLIN = [](LineValues RANCPT, LineValues ZANCPT, int IOUNIT, std::string_view LOWOFF, VesselPosition VESLOC,
                      int LRANPT, int LFINDEX) {
    // LRANPT is the switch here, while LFINDEX stays a number. IOUNIT comes before LOWOFF, the
    // reverse of the DYNLIN order.
    RANLIN(RANCPT.data(), ZANCPT.data(), IOUNIT, LOWOFF, VESLOC.data(), LRANPT != 0, LFINDEX);
  };
  phases.QDYNAM = QDYNAM;
  phases.InitVesselAndWaves = InitVesselAndWaves;
  phases.WRITE_KIVRA_VESL_DATA = WRITE_KIVRA_VESL_DATA;
  phases.RELRAOUP = [](float RELDEG, float TNKANG, int ITYPFLG, int DOSPEC, int FORCE_NEW_RAO) {
    RELRAOUP(RELDEG, TNKANG, ITYPFLG, DOSPEC != 0, FORCE_NEW_RAO != 0);
  };
  phases.snapshot_sequence = run_snapshots;
  phases.WRTXCL = WRTXCL;
  phases.WRITE_KIVRA_DATA = WRITE_KIVRA_DATA;
  // All four arguments are references, so whatever the routine stores in them reaches the caller
  // of the table entry.
  phases.WRITE_KIVRA_ENV_DATA = [](int& waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs) {
    WRITE_KIVRA_ENV_DATA(waveEnvironID, nAgnSpecSecs, mapMakeSecs, linDampSecs);
  };
  // Unlike the environment export above, this entry takes waveEnvironID by value: it is input
  // only, and the three section counters are still passed by reference.
  phases.WRITE_KIVRA_MOOR_DATA = [](int waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs) {
    WRITE_KIVRA_MOOR_DATA(waveEnvironID, nAgnSpecSecs, mapMakeSecs, linDampSecs);
  };
  return phases;
}

void bind_builtin_hull_families() {
  hulls::bind_ship_family();
  bind_semi_hull_family();
  hulls::bind_disc_family();
}

void bind_builtin_lowfreq_phases() {
  // The slow-drift phases join here as they are built (slowdrift::bind_phase,
  // slowdrift::bind_line_drag); an unbound one stops the run by its name.
  using slowdrift::BoundPhase;
  // QDYNAM itself is reached through the phase table; these five are the parts it looks up by
  // BoundPhase, so each key must be paired with its own routine.
  slowdrift::bind_phase(BoundPhase::DampedModes, &slowdrift_closing::damped_modes_and_spectra);
  slowdrift::bind_phase(BoundPhase::ModeResults, &slowdrift_closing::mode_results);
  slowdrift::bind_phase(BoundPhase::HandOff, &slowdrift_closing::periods_and_handoff);
  slowdrift::bind_phase(BoundPhase::PeakFactors, &slowdrift_closing::peak_factors);
  slowdrift::bind_phase(BoundPhase::Excursions, &slowdrift_closing::extreme_excursions);
  lowfreq::bind_spectra_projection(&GET_ENV_F_ARRAYS, &XY_SIG_ROT2);
}

void bind_builtin_vessel_hooks() {
  // LINDRV is bound directly here, without the lambda that the phase table needs.
  auxprp::bind_line_driver(&LINDRV);
  vessel_relrao::bind_spectrum_statistics(&SPCPROCES);
}

// The total mean environmental force of the planar equilibrium searches,
// vessel axes, with the vessel motions refreshed at every call.
static void net_environment_force(float& FXENVT, float& FYENVT, float TNKANG) {
  // These only fill NETFOR's other arguments, and what it leaves in them is dropped on return. The
  // two totals go straight into the caller's FXENVT and FYENVT.
  float p[16] = {};
  float dir = 0.0f;
  NETFOR(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
         FXENVT, FYENVT, dir, TNKANG, true);
}

void bind_builtin_envload_hooks() {
  envl::bind_spectrum_peak(&PSDPEK);
  // TORQUE is bound twice, here for the mooring stiffness and below for the equilibrium searches;
  // a replacement has to go into both or the two would use different yaw moments.
  linestatics::bind_yaw_moment(&TORQUE);
  // The members are filled by position: force, yaw moment, then COFLD.
  eqenv::bind({&net_environment_force, &TORQUE, &COFLD});
}
