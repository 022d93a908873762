// The dynamic-positioning stage of the full-environment equilibrium: the
// constant yaw moment DPMOM and the angular spring DPASPR that hold the vessel
// at the target heading DPANG (bit 1 of DPAFLG; bit 2 sizes the spring from
// the yaw stiffness of the environment at the target), re-solved and the
// spring doubled until the heading is within 0.01 rad of the target; then
// the check of a position target (bit 1 of DPRFLG).
//
// RESOLVE re-solves the full-environment equilibrium (the driver's solver
// rule); TQ is the yaw moment at a heading (TORQUE, which adds DPMOM and
// DPASPR).  TOTTRY counts the automatic doublings of the run.  A missed
// target asks whether to abort (server mode: a stop, status 1; "A": status 3).
#pragma once
#include "vexnal/fnref.h"

void DP_HEADING(vexnal::FnRef<void()> RESOLVE, vexnal::FnRef<float(float&)> TQ, int& TOTTRY);
