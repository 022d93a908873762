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

// Writes "LINEANG" on unit 10 (opened, written and closed here): the passes
// 1 + NA*LSPRED + LSWELL + LSWEL2, each NLIN then (TMPANG, ANGLE) per line.
// VESANQ is the vessel heading (radians, global).
void write_lineang(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, float VESANQ);

}  // namespace auxprp

// RANCHR, ANGDPR, ZANCHR: per line (150) fairlead-anchor distance, plan
// departure angle (degrees, global) and vertical offset; VESDAT false runs
// without the vessel report; VESLOC(3) holds the vessel heading (radians).
void AUXPRP(const float* RANCHR, const float* ANGDPR, const float* ZANCHR, bool VESDAT, const float* VESLOC);
