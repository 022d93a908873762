// The motion statistics record lives in motion_stats.h (one inline instance);
// this unit only makes sure the header compiles on its own.
#include "vessel/motion_stats.h"
