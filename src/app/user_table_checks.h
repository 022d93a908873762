// The user tables of a case, read before the analysis starts.
//
// The analysis reads a user table at its first look-up, which may come after
// the line statics and the equilibrium have written their reports.  The
// analysis program reads every table the case selects first, with the
// readers the analysis uses (the same findings, a stop with status 1), so
// that a missing or damaged table stops the run before any report.  The
// tables stay held for the run, as the first look-up would have left them;
// the current profile is read again by the analysis.
#pragma once
#include <string>
#include <vector>

#include "session/case_record.h"

// The file names of the tables the case selects, in the order they are read:
// "LINE_STRAIN_DB.txt" when a line type takes an element's elasticity from
// the stress-strain database (not when the run only prepares the support
// files of a free-floating vessel: no line statics); "WAVSPEC.txt" for a sea or swell of the user spectrum;
// "CRNTPROF.txt" for the user current profile; "USERRAOS.txt" (the user RAO
// table; a two-body case names its bodies' tables) for user vessel RAOs;
// "WINDSPEC.txt" and "CRNTSPEC.txt" for the user gust spectra;
// "WINDCOFS.txt", "CRNTCOFS.txt" and the drift coefficient file for a force
// component of a user file model.  The user RAO table only with the
// slow-drift analysis or the line-only run of line load RAOs, or, when the
// run only prepares a free-floating vessel, with a sea or swell on; the wave
// spectrum, the gust spectra and the coefficient files each only with its
// environment on (waves, wind, current), and only with the slow-drift
// analysis on: without it the analysis makes no spectrum and the mean
// equilibrium takes no environmental load, so it never looks them up.
std::vector<std::string> user_tables_of_case(const TPCM& t);

// Reads each of them; a user wave spectrum, a user RAO table and the drift
// coefficient file must also span the circular frequencies of the case's
// period grid (the drift file only when no current correction shifts the
// frequencies it is read at: the look-up judges those).
void check_user_tables(const TPCM& t);
