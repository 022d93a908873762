#include "vessel/vessel_run.h"

#include <memory>

namespace vessel_run {

namespace {
std::unique_ptr<Context>& holder() {
  static std::unique_ptr<Context> c = std::make_unique<Context>();
  return c;
}
}  // namespace

Context& context() { return *holder(); }

void reset() { holder() = std::make_unique<Context>(); }

}  // namespace vessel_run
