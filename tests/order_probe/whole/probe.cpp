// The order dependence in a program run whole.
#include "../order_probe.h"

namespace {

QUELDA_ORDER_PROBE(Whole)

}  // namespace
