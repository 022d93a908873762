// Helpers shared by the offset-table printer and its summary table bodies.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "analysis/offset_tables.h"

namespace offtab {

// Unit texts of one call: force(5), length(2), angle(3), energy(9), and the
// offset column label (8), offset unit text (4) and per-line offset unit (3).
struct Labels {
  std::string force, length, angle, energy;
  std::string offcol, offunit, perline;
};

Labels labels(int TABTYP);
// A REAL printed in an integer field: truncated toward zero (held inside the
// integer range so that a huge value prints as asterisks).
int trunc_int(float v);
// The flag column of row r: ">" on a row that left the line tables.
std::string flag(int r, const OffsetTableArgs& A);
void title_line(int u, std::string_view title);
// Overflow warnings, the screen pause and the convergence-failure note.
void closing(int u, std::span<const float> OFF, const OffsetTableArgs& A, int NROW);

void summary_body(std::span<const float> OFF, const float (*ARRAY)[150], int IDENT, const OffsetTableArgs& A, int NROW,
                  const Labels& lab);

}  // namespace offtab
