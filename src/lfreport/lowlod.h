// The extreme-excursion envelope of the low-frequency report, LOWLOD: over
// the three excursion levels (one sigma, two sigma, storm extreme) the mode
// extremes, factors, turnaround points, bounding box and headings (OUTCOM),
// low-frequency roll and pitch (EQUILB), the mooring loads at the turnaround
// points (snapshot table LFVARR, snapshot geometry in LINCOM), the line loads
// at the excursion extremes (REXTRM, TQSRAN, ... per line, level and side),
// report section VIa per printed level, then the mean net load and report
// section VIb, and the envelope data file.
#pragma once

#include "lfreport/envelope_file.h"

struct LowlodResult {
  EnvelopeSetup setup;
  LevelExtremes level[3];
  float ROTVES[9] = {};
  // Transverse fairlead offset per slot (1..3 levels, 5 and 6 the storm
  // variants), line and side.
  float FAIRLEAD_Y[6][150][2] = {};
};

// The report form, called by the report driver after section V when the
// low-frequency output is on: pages on the report unit IUNIT, pauses on the
// screen (a back answer at a section VIa pause runs the level loop again
// from level 1; at the section VIb pause the closing steps and section VIb
// run again), the optional buoy responses, and, when the time-domain data
// set is asked for, the envelope data file on unit 124 (opened and closed by
// the driver, which marks it open in the report context), written once when
// the level loop has ended for good.  Every form reads the legacy and
// mooring flags and the typical level from the report context
// (lfreport/report_context.h).
void LOWLOD();

// The quiet form, for line dynamics when the low-frequency pages are off:
// every computation and stored result of LOWLOD without any page, pause,
// envelope record or buoy response.  When FILE is given it receives the
// envelope groups all the same (the caller decides whether to write them).
void LOWLOD_QUIET(LowlodResult& r, EnvelopeFile* FILE);
// The quiet form keeping only what it stores in the shared records.
void LOWLOD_QUIET();

// The envelope data file unit.
inline constexpr int kEnvelopeUnit = 124;
