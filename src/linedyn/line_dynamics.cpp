// The catenary dynamics record lives in line_dynamics.h (one inline
// instance); this unit only makes sure the header compiles on its own.
#include "linedyn/line_dynamics.h"
