// The damping-and-excitation phase of the slow-drift analysis: for every
// source of slow-drift damping (still water, wind, current, the drift and
// drag of the sea and of both swells, the three auxiliary forces, the
// mooring lines moved at wave frequency) the linearised damping of each mode,
// its damping factor, and for the exciting sources the excitation variance
// and force spectral densities.
//
// Reads the case record, EQUILB (mean state, mode frequencies and masses),
// WAVCOM, PASCOM, HIMEM, SIMCOM, LINCOM and the slow-drift analysis context
// (offset-frame masses, single-point arm, model variants, knots conversion);
// writes EQUILB's per-mode damping factors, variances, multipliers and attack
// angles, the case words WNDDEN .. CURDNZ (densities at the mode
// frequencies) and the context's damping table, coefficients, response
// constants, mean pairs, densities and mean-load coefficients.
#pragma once
#include <span>

// The line damping routine of one mode (LDAMP's arguments): horizontal
// anchor distances and plan directions (degrees) of the lines, the mode,
// the damping coefficient out (thousandths of the damping unit), the hawser
// share out, the frame switch, the export unit and the export switch.
using LineDampingFn = void (*)(std::span<const float> RANCPQ, std::span<const float> ANGDPPQ, int IMOTN,
                               float& GAMCOF, float& HAMCOF, bool L_ROT, int IOUNITQ, int EXPORT_WF_LOADS);

// The phase, once per analysis, after the vessel-motion pass at the mean
// heading.  Totals GAMTOT .. GMTOT5 are reset and summed over the sources;
// the variances are not yet divided by them.  The wind and current levels
// entered on their pages are taken into the context the first time
// (LEVELS_KEPT) and every density is evaluated from them.
void source_damping_phase();

// The line damping routine the phase calls (LDAMP unless a test replaces
// it); nullptr restores LDAMP.
void set_line_damping(LineDampingFn fn);
