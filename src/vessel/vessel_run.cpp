/*
 * Keeps the run's context behind a pointer, made on first use.
 */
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

bool& search_trial() {
  static bool trial = false;
  return trial;
}

void reset() {
  // Frees the old context, so references from context() must not outlive a reset.
  holder() = std::make_unique<Context>();
  search_trial() = false;
}

}  // namespace vessel_run
