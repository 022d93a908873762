/*
 * Keeps the family's run-long flags in one function-local static, which reset() replaces with a
 * default-built record.
 */
#include "hulls/semi/semi_run.h"

#include "hulls/semi/semi_hull.h"

namespace semi_run {

namespace {
Context& holder() {
  static Context c;
  return c;
}
}  // namespace

Context& context() { return holder(); }
void reset() {
  holder() = Context{};
  forget_kept_sums();
}

}  // namespace semi_run
