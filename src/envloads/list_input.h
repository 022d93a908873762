// The list-directed reads of the user tables of the environmental loads.
#pragma once
#include "sysutl/list_input.h"

namespace envl {
using qio::read_count;
using qio::read_reals;
}  // namespace envl
