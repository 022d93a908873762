// The mooring half of the time-domain data set: the excursion diameter, the
// reuse of stored map sets, the force and line damping maps and the
// environment record.
#pragma once

// The excursion diameter of the maps (XSPAN = YSPAN): the case's setting, or
// an estimate from the storm excursions and the line tables.  The margin of
// line type k is taken at the first line of that type; a type without lines
// takes no part.
float excursion_diameter();

// A stored map set is kept when the key of this run's inputs is the one
// stored beside it (map_key.h), every file of the set has the size and
// digest stored with the key, its header matches (the set of the line
// damping maps: the fingerprint and the diameter; the force maps: the
// diameter) and no rebuild is forced; otherwise it is built afresh, and the
// key is stored once both sets are complete.
// waveEnvironID: the fingerprint of the environment export (in);
// mapMakeSecs, linDampSecs: seconds of the map builds (out, untouched when a
// set is reused).
void WRITE_KIVRA_MOOR_DATA(int waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs);
