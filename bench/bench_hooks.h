// A motion refresh that leaves the vessel where it stands: the benchmarks
// that bind one time a routine at a fixed pose.
#pragma once

namespace bench_hooks {

inline void no_refresh(float&, float, int, bool, bool) {}

}  // namespace bench_hooks
