// Search and interpolation in the layered line tables.
//
// A layered table holds 90 rows per layer, column by column, so the element of
// row i in layer L+1 lies 90 elements after row i in layer L.  The routines get
// the lower layer's column (a span starting at row 1 of layer L that reaches at
// least into layer L+1) and a blend fraction DELLAY: 0 gives the lower layer, 1
// the upper, other values extrapolate linearly from the two.  The upper layer's
// element is always read, also for DELLAY = 0.  A plain column (the horizontal
// load column HLOD) is an ordinary table and is never blended.
//
// 4-byte family: MIDLAY, BSRCHQ, INTRPQ, INTRPR, INTRPS.
// 8-byte family: MDLYDP, BSRCDP, INTDPQ, INTDPR, INTDPS, identical in 8-byte reals.
//
// Rows and bracket indices count from 1; the bracket MIN names rows MIN, MIN+1.
// A row count outside 1..90, a bracket outside the rows, or a span too short for
// the rows it must reach (the upper layer included) stops through
// qio::internal_error.  The searches write nothing; the interpolations do not
// check the range and extrapolate along the line of the pair.
#pragma once
#include <span>

namespace vexnal {
inline constexpr int kLayerRows = 90;  // rows per layer: the stride between layers
}

// Blend of one element with the same row of the next layer: the span starts at
// the lower layer's element and must hold at least 91 elements.
float MIDLAY(std::span<const float> ANCLY, float DELLAY);
double MDLYDP(std::span<const double> ANCLY, double DELLAY);

// Bracket of WP in the blended column of NWP rows.  The range code comes from
// the lower layer's own end values (0 between them, 1 below both, 2 above both);
// the direction and the bracket from the blended values, as BSRCH.
void BSRCHQ(std::span<const float> W, float DELLAY, float WP, int& IER, int& MIN, int NWP);
void BSRCDP(std::span<const double> W, double DELLAY, double WP, int& IER, int& MIN, int NWP);

// YVAL at XVAL on the pair MIN, MIN+1:
//   INTRPQ/INTDPQ  abscissae and ordinates both layered (blended)
//   INTRPR/INTDPR  abscissae layered, ordinates a plain column
//   INTRPS/INTDPS  abscissae a plain column, ordinates layered
void INTRPQ(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY);
void INTRPR(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY);
void INTRPS(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY);
void INTDPQ(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY);
void INTDPR(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY);
void INTDPS(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY);
