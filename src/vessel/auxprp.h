// The wave-frequency preparation pass: one vessel-motion run at one vessel
// position for the line-dynamics and snapshot phases, with the line-angle
// file "LINEANG" that hands the line directions to that run.
#pragma once

namespace auxprp {

// The mean line state at a vessel position (the line-dynamics library
// provides it; the program binds it here, tests bind a fake).  An unbound
// driver stops the pass as an internal error.
using LineDriver = void (*)(const float* RANCHR, const float* ZANCHR);
// Binds FN and returns what was bound before.
LineDriver bind_line_driver(LineDriver fn);

// Number of passes of "LINEANG": one for each entry the RAO heading list of
// a vessel pass at one heading can hold, so that the point-motion step,
// which reads a pass per heading, never runs out: the regular-wave heading
// (the sea's or the swell's), one per swell, and with a spread sea one per
// spreading direction, NA + 1 of them (NA 0 runs as 6).  The spreading
// direction on the mean heading may take an entry of its own: the list
// matches headings without wrapping round 360, so a mean heading just below
// 360 and the same direction reduced to 0 are two entries.  Every pass holds
// the same values, and passes beyond the list are not read.
int lineang_pass_count();

// Writes "LINEANG" on unit 10 (opened, written and closed here):
// lineang_pass_count() passes, each NLIN then (TMPANG, ANGLE) per line.
// VESANQ is the vessel heading (radians, global).
void write_lineang(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, float VESANQ);

}  // namespace auxprp

// RANCHR, ANGDPR, ZANCHR: per line (150) fairlead-anchor distance, plan
// departure angle (degrees, global) and vertical offset; VESDAT false runs
// without the vessel report; VESLOC(3) holds the vessel heading (radians).
void AUXPRP(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, bool VESDAT, const float* VESLOC);
