// The mean line state of every mooring line at one vessel position, with its
// node sensitivities and end-tension derivatives (CATCOM) and the rate of
// change of the fairlead angle along the line (LINCOM.DPHIF_DAF).
#pragma once

// RANCHR(1..150): horizontal anchor-fairlead separation of each line;
// ZANCHR(1..150): fairlead height offset (read for tension-leg platforms and
// spars only).  Excluded lines are skipped and keep their earlier values.  A
// line without horizontal tension at that separation (a vertical line, a
// tendon at zero offset) is evaluated at the near-vertical floor.
void LINDRV(const float* RANCHR, const float* ZANCHR);
