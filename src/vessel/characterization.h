// The vessel characterization pass: the first step of every wave-frequency
// computation.
#pragma once

// Derives the sea-state constants of the run, lays out the work array, builds
// the RAO heading list (LOADN) and the frequency grid with its wave numbers,
// and hands over to the hull family of the vessel type (characterize, force
// call in characterization mode and, unless NEGSUM is 1, the title page and
// the summary pages of the vessel report).  May stop the run (a heading list
// or count beyond its capacity, the spreading integral, the hull family).
void VESL1();

// The RAO heading list: regular-wave headings, untied swells, tied swells by
// sea heading, then the sea headings or their spreading directions, each
// reduced to [0, 360) and shared within 0.05 degrees.  More than 498 headings
// stop the run before the list is overrun.
void LOADN();

// |cos X| to the power LOCALCS.COSEXP (0 when |cos X| <= 1E-10): the
// integrand of the spreading normalisation.
float COSPWR(float& X);
