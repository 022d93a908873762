// Two small vector helpers of the equilibrium searches.
//
// VECDIF: VECOUT(i) = VECIN1(i) - VECIN2(i); VECAVG: VECOUT(i) = (VECIN1(i) +
// VECIN2(i)) * 0.5; for i = 1..N in ascending order, nothing for N below 1.
// The output may be the same array as either input.  A span shorter than N is
// an internal error.
#pragma once
#include <span>

void VECDIF(std::span<float> VECOUT, std::span<const float> VECIN1, std::span<const float> VECIN2, int N);
void VECAVG(std::span<float> VECOUT, std::span<const float> VECIN1, std::span<const float> VECIN2, int N);
