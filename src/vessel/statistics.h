// The irregular-wave statistics pass of one RAO heading.
#pragma once

// Adds the spectral moments of the responses of the current heading pass
// (IRAO; kind LFRFLG; for point tables LBASEX, NCOL, IREP) in every sea state
// this heading serves into the statistics table at LOCSIG, and builds the sea
// spectra (once per characterization pass) and the swell spectra.
void STAT1();
