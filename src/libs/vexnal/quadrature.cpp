// QATR, SEIVE, SMPFAC.
#include "vexnal/quadrature.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "sysutl/stop.h"

void QATR(float XL, float XU, float EPS, int NDIM, vexnal::RealFn FCT, float& Y, int& IER, std::span<float> AUX) {
  if (!FCT) qio::internal_error("QATR: no integrand");
  const std::size_t rows = NDIM > 1 ? static_cast<std::size_t>(NDIM) : 1;
  if (AUX.size() < rows) {
    qio::internal_error("QATR: work storage of " + std::to_string(AUX.size()) + " elements for " +
                        std::to_string(NDIM) + " rows");
  }
  // AUX(i) counted from 1.
  auto aux = [&AUX](int i) -> float& { return AUX[static_cast<std::size_t>(i - 1)]; };
  // The integrand gets a private copy of the abscissa.
  auto f = [&FCT](float x) { return FCT(x); };

  const float f_lower = f(XL);
  const float f_upper = f(XU);
  aux(1) = 0.5f * (f_lower + f_upper);
  const float H = XU - XL;
  if (NDIM <= 1) {
    IER = 2;
    Y = H * aux(1);
    return;
  }
  if (H == 0.0f) {
    IER = 0;
    Y = 0.0f;
    return;
  }

  const float E = EPS / std::fabs(H);
  float delt2 = 0.0f;
  float p = 1.0f;
  std::uint64_t jj = 1;
  float hh = H;
  for (int i = 2; i <= NDIM; ++i) {
    const float y0 = aux(1);
    const float delt1 = delt2;
    const float hd = hh;
    hh = 0.5f * hh;
    p = 0.5f * p;
    float x = XL + hh;
    float sm = 0.0f;
    for (std::uint64_t j = 1; j <= jj; ++j) {
      sm = sm + f(x);
      x = x + hd;
    }
    aux(i) = 0.5f * aux(i - 1) + p * sm;
    // Romberg's extrapolation back up the table.
    float q = 1.0f;
    for (int j = 1; j <= i - 1; ++j) {
      const int ii = i - j;
      q = q + q;
      q = q + q;
      aux(ii) = aux(ii + 1) + (aux(ii + 1) - aux(ii)) / (q - 1.0f);
    }
    // A value that is not a number stays one in every later row, which would
    // then run to the last row and end with IER 2 and that value; end there
    // at once instead of doubling the evaluations up to NDIM rows.
    if (std::isnan(aux(1))) break;
    delt2 = std::fabs(y0 - aux(1));
    if (i >= 5) {
      if (delt2 <= E) {
        IER = 0;
        Y = H * aux(1);
        return;
      }
      if (delt2 >= delt1) {
        IER = 1;
        Y = H * y0;
        return;
      }
    }
    jj = jj + jj;
  }
  IER = 2;
  Y = H * aux(1);
}

void SEIVE(int IANG, int IMIN, int IMAX, float& FAC) {
  if (IANG == IMIN || IANG == IMAX) {
    FAC = 1.0f;
  } else if (((static_cast<unsigned>(IANG) - static_cast<unsigned>(IMIN)) & 1u) == 0) {
    FAC = 2.0f;
  } else {
    FAC = 4.0f;
  }
}

void SMPFAC(int IVAR, int NQP, float& FAC) {
  if ((static_cast<unsigned>(IVAR) & 1u) == 0) {
    FAC = 4.0f;
  } else if (IVAR == 1 || IVAR == NQP) {
    FAC = 1.0f;
  } else {
    FAC = 2.0f;
  }
}
