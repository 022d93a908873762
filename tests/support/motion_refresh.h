// Test support: a motion refresh that keeps the motions already in place.
#pragma once

namespace qtest {

inline void no_refresh(float&, float, int, bool, bool) {}

}  // namespace qtest
