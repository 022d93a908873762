// Layered line-table search and interpolation, 4-byte and 8-byte families.
#include "vexnal/linetab.h"

#include <string>

#include "sysutl/stop.h"

namespace {

using vexnal::kLayerRows;

// The span must reach `needed` elements.
template <class T>
void check_reach(const char* routine, std::span<const T> s, long needed) {
  // The size is compared as signed long, the type of the reach asked for. This check comes before
  // the indexing because a span's own operator[] is not required to check its range.
  if (static_cast<long>(s.size()) < needed) {
    qio::internal_error(std::string(routine) + ": table of " + std::to_string(s.size()) + " elements, " +
                        std::to_string(needed) + " needed");
  }
}

// Blend of element i (from 0) of the lower-layer column, in the family's width.
template <class T>
inline T blend(std::span<const T> w, int i, T dellay) {
  // With 10 in the lower layer, 20 in the upper and DELLAY 0.25 this gives 7.5 + 5 = 12.5. T(1)
  // keeps the 4-byte family in 4-byte arithmetic.
  return (T(1) - dellay) * w[i] + w[i + kLayerRows] * dellay;
}

// Sets the range code and finds the bracket by bisection, for a column that rises or falls
// steadily. A value outside the column still gets a bracket, the pair at the nearer end, so the
// caller can extrapolate from it.
template <class T>
void search(const char* routine, std::span<const T> W, T DELLAY, T WP, int& IER, int& MIN, int NWP) {
  if (NWP < 1 || NWP > kLayerRows) qio::internal_error(std::string(routine) + ": " + std::to_string(NWP) + " rows");
  check_reach(routine, W, kLayerRows + NWP);
  // Testing against both ends makes the code independent of direction: with ends 100 and 20, 120
  // gives 2, 10 gives 1 and 60 gives 0.
  const T w1 = W[0], wn = W[NWP - 1];
  if (WP > w1 && WP > wn) {
    IER = 2;
  } else if (WP < w1 && WP < wn) {
    IER = 1;
  } else {
    IER = 0;
  }
  const T b1 = blend(W, 0, DELLAY);
  const T bn = blend(W, NWP - 1, DELLAY);
  // Equal end values count as ascending.
  const bool descending = b1 - bn > T(0);
  // lo and hi are row numbers from 1, hence the t - 1 below. From two rows up MIN ends between 1
  // and NWP - 1; a single row gives 1.
  int lo = 1;
  int hi = NWP;
  do {
    const int t = (lo + hi) / 2;
    const bool below = blend(W, t - 1, DELLAY) < WP;
    // For blended rows 10, 20, 30, 40 and WP 25, row 2 moves lo to 2, row 3 moves hi to 3, and MIN
    // is 2. A WP equal to an inner row takes the pair ending there when ascending, the pair
    // starting there when descending.
    if (descending == below) {
      hi = t;
    } else {
      lo = t;
    }
  } while (hi - lo > 1);
  MIN = lo;
}

// Which columns are layered.
enum class Layered { Both, Abscissae, Ordinates };

template <class T>
void interpolate(const char* routine, Layered which, std::span<const T> X, std::span<const T> Y, T XVAL, T& YVAL,
                 int MIN, T DELLAY) {
  // The limit is the layer's 90 rows, since the column's own row count is not passed in.
  if (MIN < 1 || MIN + 1 > kLayerRows) {
    qio::internal_error(std::string(routine) + ": pair " + std::to_string(MIN) + " outside the rows");
  }
  const bool x_layered = which != Layered::Ordinates;
  const bool y_layered = which != Layered::Abscissae;
  // For MIN = 5 a layered column must hold 96 elements, a plain one 6.
  check_reach(routine, X, (x_layered ? kLayerRows : 0) + MIN + 1);
  check_reach(routine, Y, (y_layered ? kLayerRows : 0) + MIN + 1);
  // The two abscissae must differ, as their difference is the divisor. Abscissae 10 and 20 with
  // ordinates 100 and 140 give 40 * 2 / 10 + 100 = 108 at XVAL 12.
  const T xmin = x_layered ? blend(X, MIN - 1, DELLAY) : X[MIN - 1];
  const T xmax = x_layered ? blend(X, MIN, DELLAY) : X[MIN];
  const T ymin = y_layered ? blend(Y, MIN - 1, DELLAY) : Y[MIN - 1];
  const T ymax = y_layered ? blend(Y, MIN, DELLAY) : Y[MIN];
  // Product first, then the division, then the sum.
  YVAL = (ymax - ymin) * (XVAL - xmin) / (xmax - xmin) + ymin;
}

}  // namespace

float MIDLAY(std::span<const float> ANCLY, float DELLAY) {
  check_reach("MIDLAY", ANCLY, kLayerRows + 1);
  return blend(ANCLY, 0, DELLAY);
}

double MDLYDP(std::span<const double> ANCLY, double DELLAY) {
  check_reach("MDLYDP", ANCLY, kLayerRows + 1);
  return blend(ANCLY, 0, DELLAY);
}

void BSRCHQ(std::span<const float> W, float DELLAY, float WP, int& IER, int& MIN, int NWP) {
  search("BSRCHQ", W, DELLAY, WP, IER, MIN, NWP);
}

void BSRCDP(std::span<const double> W, double DELLAY, double WP, int& IER, int& MIN, int NWP) {
  search("BSRCDP", W, DELLAY, WP, IER, MIN, NWP);
}

// Pass the DELLAY used in the search that gave MIN; another fraction blends other abscissae, and
// the pair may no longer enclose XVAL.
void INTRPQ(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY) {
  interpolate("INTRPQ", Layered::Both, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}

void INTRPR(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY) {
  interpolate("INTRPR", Layered::Abscissae, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}

void INTRPS(std::span<const float> XARRAY, std::span<const float> YARRAY, float XVAL, float& YVAL, int MIN,
            float DELLAY) {
  interpolate("INTRPS", Layered::Ordinates, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}

void INTDPQ(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY) {
  interpolate("INTDPQ", Layered::Both, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}

void INTDPR(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY) {
  interpolate("INTDPR", Layered::Abscissae, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}

void INTDPS(std::span<const double> XARRAY, std::span<const double> YARRAY, double XVAL, double& YVAL, int MIN,
            double DELLAY) {
  interpolate("INTDPS", Layered::Ordinates, XARRAY, YARRAY, XVAL, YVAL, MIN, DELLAY);
}
