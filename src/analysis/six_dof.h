// The six-degree-of-freedom mean equilibrium of a tension-leg platform or a
// spar (EQFND3), with its load ramp, its recovery menu and the pull tests that
// measure the mooring springs at the equilibrium.
//
// XVEC(6): x and y translation of the vessel reference point (global axes),
// heave (positive up; the draft change is minus it), then the x, y, z
// components of the rotation vector (radians, global axes); the heading is
// VESAN0 + XVEC(6).  Loads: force x, y, z then moment x, y, z.
//
// The balance: mooring reaction (lines MINLN..MAXLN, moments about (0, 0,
// VKG)) with the hydrostatic restoring (heel and trim about the hull's own
// axes, analysis/hull_restoring.h), plus the applied load (the external
// load F_INIT0 in global axes, and with ENVRON the mean environmental loads
// and the heeling moments of the auxiliary forces), minus the reference
// mooring load FMOR0, equals zero.  Newton steps with a Jacobian of forward
// differences, but for its heave column, a central difference (forward where
// the probe below the pose leaves the line tables' vertical span); a first
// call of a tension-leg platform or spar (INITFLAG false) ramps the
// environment over three load steps.  A search that converges on a state the
// platform cannot rest in (tilted past where its keel leaves the water, or
// giving way against a push) has failed.  A tension-leg platform's search
// from a start its caller gives (INITFLAG true) balances the start's heave
// first where it lies far off, and its heave and tilts together where its
// first pass finds them far off.  A failed search of a tension-leg
// platform runs once more from its start with its steps guarded, unless its
// findings name a cause no search gets past (docs/design/six-dof-search.md);
// failures then show the recovery menu on EDUNIT (server mode: a stop with
// status 1; "A" stops with status 3).
//
// INITFLAG false also runs the final block: XVECTK, FXVECTK, FZMREQ,
// DELTA_DRAFT, the mean line geometry, GSTF66 by STIFFY, and for the spar
// the tendon restoring of PASCOM.  GETSPRING runs the pull tests (springs
// GSPARSPRING/SPARSPRING and the set-down curve from pulls of 10 t and 1000 t m,
// each cut where its motion would be large against the platform;
// the rotation and the first tendon's stretch per offset from two more
// re-solves under pulls of plus and minus 2 % of the mean top tensions).
#pragma once
#include <span>

// What the search keeps for the whole run: the finite-difference steps (the
// user may edit them in the recovery menu) and the reference mooring load of
// the last call with INITFLAG false.  The search evaluates the lines
// MINLN..MAXLN of LOCAL2.
struct SixDofState {
  // The steps in the case's units (three lengths, then three angles in
  // radians).  A run starts from the steps in metres; its first search
  // takes them into the case's units (EPS_IN_CASE_UNITS).
  float EPS[6];
  bool EPS_IN_CASE_UNITS;
  float FMOR0[6];
  // Newton passes of the two pulled searches of the last spring pass, and
  // how many of them started on the fitted cubic (pulled_radius below).
  int PULL_PASSES;
  int PULL_CUBIC;
  // The heave the pull along the offset brought in the last spring pass
  // (the case's length unit; 0 before any): the travel of the fairleads in
  // height over which that pull measured the spring along the offset.
  float PULL_HEAVE;
  // Newton passes of the last call, all its searches together, and the
  // Jacobian of its last pass (column by column: DFMAT[j * 6 + i] is the
  // rate of reaction i per unit of pose component j).
  int PASSES;
  float DFMAT[36];
  // The loads of the six pull tests of the last spring pass (force units,
  // then force times length; global axes, along and across the mean offset,
  // up, about the axes of the mean tilt and about the vertical).
  float PULLS[6];
  // What the search solves, as its findings name it after "The equilibrium
  // position search" (" of a slow-drift turnaround point ..."); empty for
  // the mean equilibrium.  Set by a caller through SearchSubject.
  const char* SUBJECT;
};

SixDofState& six_dof_state() noexcept;
// Back to the values a run starts from.
void reset_six_dof_state() noexcept;

// Names what the searches solve while it lives (SixDofState::SUBJECT), and
// puts back the name before it, also when a stop unwinds past it.
class SearchSubject {
 public:
  explicit SearchSubject(const char* subject) noexcept;
  ~SearchSubject();
  SearchSubject(const SearchSubject&) = delete;
  SearchSubject& operator=(const SearchSubject&) = delete;

 private:
  const char* before_;
};

// The direction of a plan or rotation offset (x, y) of the mean, global and
// relative to the heading VESANG; a zero offset takes the vessel x axis.
struct PullAxes {
  float R, GOFANG, VOFANG, COSGLB, SINGLB, COSVOF, SINVOF;
};
PullAxes pull_axes(float x, float y, float VESANG);

// Where the search under a pull of sign x PULL along the mean offset starts
// its plan radius s: where a restoring force odd in the offset, a s + b s^3
// along the offset axis, that carries the mean's horizontal load H0 with the
// spring K0 (> 0) at the mean radius R0, carries H0 + sign PULL; slope is
// its rate there.  The cubic (cubic true) when the mean lies beyond 5 % of
// the water depth DEPTH, H0 > 0, the spring is stiffer than the secant
// H0 / R0 and the fit's a > 0; else the spring alone: R0 + sign PULL / K0.
struct PulledRadius {
  double s, slope;
  bool cubic;
};
PulledRadius pulled_radius(double R0, double H0, double K0, float sign, float PULL, float DEPTH);

void EQFND3(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0, bool INITFLAG,
            std::span<float> XVEC, float& PITOFF, float& ROLOFF, float& YAWOFF, bool GETSPRING, bool NEW_CRNT_LOAD);

// The start of a search from the pose X_INIT0 under the load F_INIT0
// (INITFLAG true; XVEC's components: lengths in the case's unit, radians)
// made ready as that search makes it ready, and nothing more: in a run
// whose line tables may grow (lspan::growth_allowed), a start that carries a
// fairlead below the tables' vertical span once its heave is balanced (as
// the search balances it before its first pass) ends the attempt
// (lspan::SpanLeft, with the cause the search would give), so that a caller
// with several searches to run learns it before running any.  Elsewhere,
// and on tables with no layer below the nominal fairlead, it does nothing.
void check_six_dof_start(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0);
