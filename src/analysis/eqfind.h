// The three-degree-of-freedom (surge, sway, heading) mean equilibrium search
// EQFIND, and the binding through which the planar searches reach the mean
// environmental loads (the net force and yaw moment of the environmental
// loads, which lie beside this library and are bound by the program).
#pragma once

namespace eqenv {
// Total mean environmental force on the vessel at heading TNKANG (radians),
// vessel axes, the vessel motions refreshed for that heading.
using NetForce = void (*)(float& FXENVT, float& FYENVT, float TNKANG);
// Environmental yaw moment at heading TNKANG (argument by value).
using YawMoment = float (*)(float TNKANG);
// Refresh of the wind and current pressure constants before a heading scan.
using PressureRefresh = void (*)();
struct Environment {
  NetForce force = nullptr;
  YawMoment moment = nullptr;
  PressureRefresh refresh = nullptr;  // optional
};
// Binds ENV and returns what was bound before.  Asking for the environment
// while nothing is bound is an internal error.
Environment bind(Environment env);
Environment bound();
}  // namespace eqenv

// Newton search of the plan equilibrium of lines LOCAL2 MINLN..MAXLN, with
// the environmental loads when ENVRON; OFFMAX the offset scale (single-line
// start and step limit); DPON is accepted and does not change the search.
// Leaves XCGVAR, YCGVAR, VESANG (within (-pi, pi]), ZCGVAR (case type 14
// only), TRTNGL (turret cases) in EQUILB and the last Jacobian in LOCAL;
// FXENV, FYENV, TZENV are cleared.  Failures ask on EDUNIT (server mode,
// unit 41, stops instead) and may stop the program.
void EQFIND(bool ENVRON, float OFFMAX, bool DPON);
