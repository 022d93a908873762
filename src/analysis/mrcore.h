// The analysis driver MRCORE: runs every analysis phase of the loaded case in
// order (set-up, line statics, mean equilibrium, free-vessel motions,
// low-frequency dynamics and report, line dynamics at the low-frequency
// offsets, snapshots and the spreadsheet summary, timings), with the two
// special runs of the time-domain preparation (free-floating vessel,
// no-equilibrium substitution) and the line-only run.
//
// MRCORE takes no arguments: it works on the case record and the coefficient
// table as the loader leaves them, with EDUNIT 6 (console) or 41 (server
// mode, "Diagnostics.qrpt" open on unit 41), and calls the later phases
// through the installed phase table (analysis/phase_table.h).  It changes
// case-record members as work storage and never saves the case.  Before its
// closing message it flushes every report and stops (status 1) on a lost
// write or on the first report line holding a value that is not finite.
#pragma once
#include <string>

#include "sysutl/stop.h"

// Thrown (status 0) when the free-floating preparation has written the
// time-domain data set: the run ends there as planned.
struct FreeFloatingPrepared : qio::ProgramStop {
  FreeFloatingPrepared() : qio::ProgramStop{qio::kExitNormal} {}
};

void MRCORE();

// Program name of the closing message for case type SIMTYP.
std::string analysis_program_name(int SIMTYP);
