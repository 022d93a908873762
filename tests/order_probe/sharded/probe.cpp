// The order dependence in a shard and in the rest beside it, and a test of
// its own.
#include "../order_probe.h"

namespace {

QUELDA_ORDER_PROBE(Order)
QUELDA_ORDER_PROBE(Rest)

TEST(Alone, PassesInAnyOrder) { SUCCEED(); }

}  // namespace
