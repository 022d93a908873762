// The analysis of a case whose fairleads leave the vertical span of its line
// tables: the run analyses the case again, from the line statics on, with
// the tables over a wider span, until the tables hold every fairlead that a
// search carries; a case that needs more than the program grants stops with
// the finding that names page 4's span item and the span it needs.
#pragma once
#include <string>

// Runs MRCORE on the case in memory (loaded and checked): the attempts over
// growing spans, each from the case as loaded.
void run_with_growing_span();

// The span a fairlead needs: the present span stretched by the growth the
// fairlead asks with a quarter in hand, at least doubled, rounded up to
// whole centimetres or hundredths of a foot, so that it can be typed on
// page 4 as printed.
float needed_span(float span, float growth);

// The span of the next attempt: the present span doubled, or, for a growth
// beyond what doubling holds with a quarter in hand (1.6), doubled times the
// square of the growth over 1.6; where that passes `most` (the widest span
// the run grants), `most`, or the growth with a quarter in hand when that
// passes it too (the run then stops).  Rounded as needed_span rounds.
float next_span(float span, float growth, float most);

// The fatal finding's last line, after the span of the tables: the span
// the fairlead needs ("a span of at least 1234.00 m is needed."), WIDER in
// the case's length unit UNIT (" m"), or, when the span it asks overflows
// the numbers, that no span the tables can take holds it.
std::string span_needed_text(float wider, const std::string& unit);
