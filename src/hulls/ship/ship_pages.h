// The ship family's summary pages on the report unit IUNIT: page I, the
// physical characteristics with the dynamically similar box (SHPSUM), and
// page II, the unmoored vessel motion characteristics (SHPOUT).  Each ends
// with the pause on the screen; an answer of -1 or below writes it again.
#pragma once

void SHPSUM();
void SHPOUT();
