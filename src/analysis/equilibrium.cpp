// The equilibrium record lives in equilibrium.h (one inline instance); this
// unit only makes sure the header compiles on its own.
#include "analysis/equilibrium.h"
