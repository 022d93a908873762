// The vertical span of the line tables, grown when a run needs more: the
// layers of the tables cover the fairlead heights of page 4's span (item 7,
// "Vertical span of the layers"), and a mooring evaluation that carries a
// fairlead outside them reads an extrapolation.  The analysis program lets
// the span grow: the first such evaluation of a search then ends the
// attempt (SpanLeft), and the program analyses the case again, from the line
// statics on, with the tables over a wider span.  Elsewhere (the editor, the
// tests of the evaluations) the evaluation warns as it always did, and the
// warning names the editor item.
#pragma once

#include <string>
#include <vector>

namespace lspan {

// Page 4's item of the vertical span, as the messages name it.
inline constexpr const char* kSpanItem = "page 4, item 7 (Vertical span of the layers)";

// Thrown by a mooring evaluation, when the span may grow, at a fairlead
// carried outside the span: the span must grow by at least `growth` (> 1)
// to hold that fairlead.  A search it passes through may add the cause
// (lines of a finding, say loads beyond what the lines can hold), which the
// run states when it will not grow the span further.
struct SpanLeft {
  float growth;
  std::vector<std::string> cause = {};
};

// Whether a fairlead outside the span ends the attempt (off at the start).
void allow_growth(bool on) noexcept;
bool growth_allowed() noexcept;

// The factor by which the layers [ZBOT, ZTOP] (ZBOT <= 0 <= ZTOP, the
// nominal fairlead at 0) must be stretched to hold the offset z; 0 when no
// stretch can (no layer on that side of the nominal fairlead).
float growth_to_hold(float z, float ZBOT, float ZTOP) noexcept;

// A fairlead at offset z has left [ZBOT, ZTOP] and is to be warned about:
// throws SpanLeft when the span may grow and a stretch can hold it; returns
// otherwise (the caller warns).
void leave_span(float z, float ZBOT, float ZTOP);

// The line that closes the span warning: where the span is set.
void span_item_line(int unit);

// The warning, on IOSCRN, of fairlead number LINE carried outside the span
// by the pose of a mooring evaluation: a rotation of ROTVAL_DEG degrees
// about the direction (A1, A2, A3), a vertical translation ZVES, or both;
// span_item_line closes it.  The vertical amount is written with two
// decimals in ZVES_WIDTH columns: 8 by the single-precision reaction
// (FMOOR2), 6 by the double-precision one (FMRDP2).  Real is the reaction's
// type, float or double.
template <class Real>
void span_warning(int IOSCRN, Real ROTVAL_DEG, Real ZVES, Real A1, Real A2, Real A3, int LINE, int ZVES_WIDTH);

}  // namespace lspan
