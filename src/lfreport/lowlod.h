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
  float FAIRLEAD_Y[3][150][2] = {};  // legacy single point: per level and line
};

// Runs the three levels.  When FILE is given it receives the envelope groups
// (the caller writes it when the data set is asked for).
void LOWLOD_QUIET(LowlodResult& r, EnvelopeFile* FILE);
