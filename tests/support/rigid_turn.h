// The turn of a rigid body by its rotation vector (axis times angle,
// radians): the exponential of the vector's cross matrix, summed as a power
// series in double precision, apart from the closed forms the program uses.
#pragma once
#include <array>

namespace qtest {

using Turn = std::array<std::array<double, 3>, 3>;

inline Turn turn_by_series(const std::array<double, 3>& g) {
  const double K[3][3] = {{0, -g[2], g[1]}, {g[2], 0, -g[0]}, {-g[1], g[0], 0}};
  Turn E{}, P{};
  for (int i = 0; i < 3; ++i) E[i][i] = P[i][i] = 1.0;
  for (int m = 1; m < 30; ++m) {
    Turn N{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) N[i][j] += P[i][k] * K[k][j] / m;
    P = N;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) E[i][j] += N[i][j];
  }
  return E;
}

inline std::array<double, 3> turned(const Turn& R, const std::array<double, 3>& v) {
  std::array<double, 3> r{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) r[i] += R[i][k] * v[k];
  return r;
}

}  // namespace qtest
