#include "hulls/semi/semi_run.h"

namespace semi_run {

namespace {
Context& holder() {
  static Context c;
  return c;
}
}  // namespace

Context& context() { return holder(); }
void reset() { holder() = Context{}; }

}  // namespace semi_run
