// The rows of the line tables: the horizontal loads they are built at (HLOD,
// from page 2 items 3-5), and how far a reading between two of them lets a
// line's horizontal tension err.
//
// A lookup reads the horizontal load at a separation straight between the two
// rows that bracket it (line_lookup.h), so it errs by the bend of the line's
// separation X(H) over that interval.  A catenary's X(H) bends hard at small
// loads, and the rows double their load up to a twentieth or so of the
// largest one: at those rows a chain of a shallow spread reads its
// still-water tension several percent high.  The bend is estimated from the
// tables' own rows (the cubic through four rows in the square root of the
// load against the straight reading); docs/design/row-error.md gives the
// derivation and how it compares with exact catenaries.
//
// Units: loads in the case's force unit, separations in its length unit;
// errors are fractions (0.01 is 1 %).
#pragma once
#include "session/table_rows.h"  // RowSpacing, row_spacing, row_load

namespace lc {

// The reading of one line at its horizontal tension between two rows.
struct RowReading {
  bool judged = false;  // the bend shows in the rows about the pair (error and bend set)
  int row = 0;          // the lower row of the pair read (1-based; row 1 is no load); 0: none
  float rate = 0.0f;    // dX/dH at the load (length per force unit): of the bend, else of the pair's chord
  float error = 0.0f;   // the load read less the line's own at the separation, in the case's force unit
  // The line's bend at the load: |X_HH| / (X_H H).  Between rows D apart a
  // reading errs by at most bend D^2 / 8 of the load.
  float bend = 0.0f;
  // Whether X(H) bends down there (a catenary's does), so that a reading
  // between two rows errs high; a reading errs low where it bends up.
  bool high = true;
};

// The reading of the tables of line type ITYP (1..150) at the horizontal
// load H (force units) between layer LAYER (1-based) and the next, blended by
// FRACTION (0: layer LAYER alone), as the lookups blend them.  No pair
// beyond the last row or where the separations do not grow with the load;
// not judged below the first row after no load (the secant from no load
// reads it) nor in tables of fewer than five rows.
RowReading row_reading_error(int ITYP, float H, int LAYER, float FRACTION);

// The largest error, as a fraction of H, of a reading between rows D apart at
// the load H of a line of bend BEND.
inline double row_error_at(double BEND, double D) { return BEND * D * D / 8.0; }

}  // namespace lc
