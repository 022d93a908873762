// Test support: one entry of a mode's result group.
#pragma once
#include "lowfreq/driver/square_law.h"

namespace lftest {

// Entry S (1-based) of the result group of mode MODE.
inline float& result_at(int mode, int s) { return slowdrift::mode_stuff(mode)[s - 1]; }

}  // namespace lftest
