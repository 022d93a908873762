// The phase table of the analysis program: every phase routine of this
// program, filled beside quelda-run's main; no entry is left empty.
#pragma once
#include "analysis/phase_table.h"

AnalysisPhases builtin_analysis_phases();

// Binds the hull families linked into this program into the hull-model
// table of the vessel motions: the ship family and the semi-like family
// (member hulls and tension-leg platforms).
void bind_builtin_hull_families();

// Binds what the vessel motions reach in libraries above them: the mean line
// state of the preparation pass (LINDRV) and the spectrum statistics of the
// relative motions (SPCPROCES).
void bind_builtin_vessel_hooks();

// Binds what the environmental loads and the mooring stiffness reach above
// or beside them: the spectrum peak search (PSDPEK) and the environmental
// yaw moment (TORQUE).
void bind_builtin_envload_hooks();

// Binds the phases of the slow-drift analysis QDYNAM that other routines of
// the low-frequency dynamics supply, and its square-law line drag; with them
// what the response spectra reach in the low-frequency report (the mean
// force directions by source and the sigma projection of the spectra table).
void bind_builtin_lowfreq_phases();
