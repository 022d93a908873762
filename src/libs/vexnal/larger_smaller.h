// The larger and the smaller of two 4-byte reals as the analysis compares
// them: the first when it is strictly larger (smaller), else the second.  Of
// two equal values, and against a NaN first value, the second is taken
// (std::max and std::min keep the first).
#pragma once

inline float larger_of(float a, float b) { return a > b ? a : b; }
inline float smaller_of(float a, float b) { return a < b ? a : b; }
