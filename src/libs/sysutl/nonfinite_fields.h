// The record writer's own account of the values that are not finite it
// writes.  A number field that holds NaN or an infinity is written "NaN",
// "Infinity" or "Inf" (signed); the field counts here when it is formatted
// (fmt_fields.cpp), and the unit writer (field_marks.cpp) takes the count off
// as written lines show those spellings, noting the place in the file of
// each.  So the end-of-run check judges the numbers the program wrote, never
// the case's own texts (a title "NaN Shan basin TLP" is no number).
#pragma once

namespace qio::detail {

// Non-finite number fields formatted and not yet seen in a written line.
inline constinit long unshown_nonfinite_fields = 0;

}  // namespace qio::detail
