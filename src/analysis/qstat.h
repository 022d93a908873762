// The decisions of the mean equilibrium driver that stand on their own: the
// search bound of the evaluated lines, the auxiliary-force magnitudes when the
// shape scalars are not prepared, the still-water stability test, whether the
// full-environment stage runs, the solver by case type, and the
// environmental totals turned into global axes.
#pragma once

// Which search solves an equilibrium of the case.
enum class EquilibriumSolver { SinglePoint, SixDof, Planar };

// SPMEQB for a single-point or turret mooring without the three-degree-of-
// freedom option; EQFND3 for a spar, or a tension-leg platform with LEGTLP 0;
// EQFIND otherwise.
EquilibriumSolver equilibrium_solver(int MS3DOF, bool LSPM, int SIMTYP, int LEGTLP);

// The largest horizontal excursion the separation tables of lines
// MINLN..MAXLN cover at the middle layer (row NUMTAB minus row 1); a single
// line gives its whole span from zero.  Excluded lines (LINEID above 1024)
// are skipped; a single excluded line is read at its type, LINEID AND 1023.
float equilibrium_offmax(int MINLN, int MAXLN);

// Magnitude and direction of one auxiliary force set from its components:
// an enabled set gets F = |(x, y)| and, when F is not 0, PHI = atan2(y, x)
// (else PHI keeps its value); a disabled set gets both 0.
void auxiliary_force(bool enabled, float X, float Y, float& F, float& PHI);

// The specified still-water configuration is unstable when a plan force
// exceeds FTOL, the yaw moment exceeds TQSCALE, or the yaw moment does not
// restore (DTZTMP < 0).
bool still_water_unstable(float FX, float FY, float TZ, float DTZTMP, float FTOL, float TQSCALE);

// The tolerances of the still-water test on a platform of scale SCALE
// (session/platform_scale.h, 1 at full size), whose forces are SCALE^3
// times those of the platform at full size: the plan force 0.5 force units,
// and the yaw moment half the waterline length LWL (half the draft when that
// is not positive) force units times length, each times SCALE^3.  A model
// at 1:50 of a full-size platform, whose forces are 8e-6 times its own,
// would pass 0.5 t on its 0.28 t displacement as balanced.
float force_tolerance(double SCALE);
float moment_tolerance(float LWL, float DRAFT, double SCALE);

// The full-environment stage runs with low-frequency analysis and the
// equilibrium computation on and at least one load present.
struct LoadSwitches {
  int LSWELL, LSWEL2, LRANDM, LCURNT, LWIND, AUXFRC, AXFC2, AXFC3, DPAFLG, DPRFLG;
};
bool full_environment_on(int LQUAS, int LRESET, const LoadSwitches& s);

// Vessel-axes totals (FXENV, FYENV) at heading VESANG into global axes.
void environment_totals_global(float FXENV, float FYENV, float VESANG, float& FXENVG, float& FYENVG);

// The mean equilibrium of the run: still water, then the full environment,
// with sections IIa and IIb of the equilibrium report.  Leaves the state in
// EQUILB, LOCAL2, LINCOM's working copies, OUTCOM's mean slot and PASCOM;
// VESAN0 and BVSAN0 of the case hold radians afterwards.
void QSTAT();

// What the driver calls outside its own sequence; tests bind recording
// doubles, an empty member takes the system's own routine.
struct QstatCalls {
  void (*characterize)() = nullptr;  // the vessel-characterization pass
  void (*shape)() = nullptr;         // shape scalars and auxiliary forces
  // The environmental totals (vessel axes, direction) and yaw moment at a heading.
  void (*environment)(float VESANG, float& FXENV, float& FYENV, float& VFCANG, float& TZENV) = nullptr;
  void (*solve)(EquilibriumSolver solver, bool ENVRON, float OFFMAX, bool DPON, bool GETSPRING) = nullptr;
  void (*report)(int which, int IEQTYP, int EQFAIL) = nullptr;  // after the page: 'A'..'D'
};
QstatCalls bind_qstat_calls(QstatCalls calls);
