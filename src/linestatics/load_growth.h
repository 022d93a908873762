// The load range of the line tables, grown when a run needs more: the rows
// of the tables run from no load to about the largest horizontal load of
// page 2 (item 3, TLOAD), and a line whose mean horizontal tension lies
// beyond the last row is read by extrapolation of the last interval (plainly
// wrong for a catenary, whose tension grows ever faster with the offset).
// The analysis program lets the load range grow: a mean equilibrium that
// carries a line past its table's last row then ends the attempt
// (LoadsLeft), and the program analyses the case again, from the line
// statics on, with tables to a larger load.  Elsewhere, or when the run
// grows the range no further, the mean report warns and names the lines.
// Loads are in the case's force unit (t metric, kips English).
#pragma once

#include <vector>

namespace lload {

// Page 2's item of the largest table load, as the messages name it.
inline constexpr const char* kLoadItem = "page 2, item 3 (Largest horizontal load of line tables)";

// The headroom the grown tables leave above the largest mean tension.
inline constexpr float kHeadroom = 1.25f;

// One line whose mean horizontal tension H lies past the last table row.
struct LinePast {
  int line;
  float H;
};

// Thrown at a mean equilibrium, when the range may grow, with the lines past
// their tables and the load of the tables' last row.
struct LoadsLeft {
  float last_row;
  std::vector<LinePast> lines;
};

// Whether a mean tension past the tables ends the attempt (off at the start).
void allow_growth(bool on) noexcept;
bool growth_allowed() noexcept;

// The largest horizontal load of the case (page 2) when the run has grown
// its tables beyond it; 0 when the run uses the case's own.
void set_case_load(float tload) noexcept;
float case_load() noexcept;

// The largest mean tension of `lines` (0 for none).
float largest(const std::vector<LinePast>& lines) noexcept;

// The largest table load page 2 admits, 1e5 t, in the case's force unit
// (NUNTS 1 metric: t; else kips).
float most_table_load(int NUNTS) noexcept;

// The table load the run grows to from `tload` when the tables' last row
// `last_row` falls short of the mean tension `needed`: grown_load, or the
// largest load page 2 admits when that lies beyond it; 0 when the tables
// can grow no further.
float next_table_load(float tload, float last_row, float needed, int NUNTS) noexcept;

// The largest table load that gives tables whose last row holds kHeadroom
// times `needed`, when a largest load of `tload` gave the last row
// `last_row` (the rows scale with it), rounded up to hundredths; 0 when no
// finite such load exists.
float grown_load(float tload, float last_row, float needed) noexcept;

}  // namespace lload
