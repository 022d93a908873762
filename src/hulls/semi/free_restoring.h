// The restoring of the hull's free modes (roll, pitch, heave) before their
// natural frequencies are formed.
//
// The restoring of a mode is the hull's hydrostatic term plus the tendons'
// (a tension-leg platform):
//   pitch  g GML DELTA + PTENDN,   GML = KML - KG of the effective hull,
//   roll   g GMT DELTA + RTENDN,   GMT = KMT - KG of the effective hull,
//   heave  g AWP + HTENDN,
// all in the hull's work units (HIMEM); divided by 1000 g / DWATR they are in
// force x length per radian (force per length for heave) of the case.  The
// tendons' terms come from the line tables at zero horizontal tension: a
// tendon taut there adds its axial stiffness at its fairlead's arm and its
// pull below the centre of gravity; a tendon that, without horizontal
// tension, lies partly on the sea floor adds only its hanging weight.
#pragma once
#include "session/case_record.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"

// For each mode whose natural period the case does not give (LRLPRD,
// LPTPRD, LHVPRD 0), at any state but a trial of the mean-equilibrium search
// (vessel_run search_trial: a draft it tries on its way, whose restoring is
// no property of the platform found):
// - a negative restoring (or one that is not a number) leaves the platform
//   without an upright equilibrium: a fatal finding on the screen unit
//   EDUNIT naming the mode, its restoring, the hull's and the tendons'
//   shares with the items that set them (page 7 items 2, 3, 5 and 7) and
//   every line type that gives only its hanging weight (page 5A item 4);
//   the run stops after the last mode is reported;
// - a restoring of exactly 0 leaves the mode without a natural period: a
//   warning, once per run, that the period is infinite and what the report
//   shows for it ("*******"); the analysis goes on.
void check_free_restoring(const TPCM& t, const HimemRecord& h, const PascomRecord& pc);

