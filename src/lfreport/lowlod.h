// The extreme-excursion envelope of the low-frequency report, quiet form:
// every computation and stored result of the level loop (extremes, factors,
// turnaround points, bounding box and headings in OUTCOM, low-frequency roll
// and pitch in EQUILB, the envelope data file groups), without any page,
// pause or buoy response.  Run when the low-frequency pages are off but the
// line dynamics need the excursions.
#pragma once

#include "lfreport/envelope_file.h"

struct LowlodResult {
  EnvelopeSetup setup;
  LevelExtremes level[3];
  float ROTVES[9] = {};
};

// Runs the three levels.  When FILE is given it receives the envelope groups
// (the caller writes it when the data set is asked for).  The legacy
// single-point path is not available here and stops as an internal error.
void LOWLOD_QUIET(LowlodResult& r, EnvelopeFile* FILE);
