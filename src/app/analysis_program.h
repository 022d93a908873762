// The analysis program quelda-run.
//
// In a working directory holding the case file "TLPDAT" (and the files it
// names) it loads the case unattended, as the server run of the editor's
// loader does (run mode 3: the transcript "Diagnostics.qrpt" on unit 41,
// EDUNIT 41, a stop on any problem of the case file), tidies and checks the
// case as the final page does before an execution (a fatal finding stops, as
// does a current on a built-in tanker model whose coefficient sets this
// edition lacks), reads every user table the case selects
// (check_user_tables: a missing or damaged table stops the run before any
// report), and runs the analysis driver MRCORE with the given phase table.  It never
// writes the case file, its backups or the input-echo file, and never reads
// an answer (qio::set_unattended): without its transcript it says why on
// standard error.
//
// Returns the exit status: 0 when MRCORE returns or the free-floating
// preparation ends as planned, 1 on every other stop, after a line on
// standard error that names "Diagnostics.qrpt" (a report whose last write
// fails at the close makes a normal end status 1 too).  Every unit is closed
// on return.
#pragma once
#include "analysis/phase_table.h"

int run_analysis_program(const AnalysisPhases& phases);
