/*
 * Keeps the run's single phase table in a function-local static, built empty on first use, so it
 * can be installed or read at any point of the program.
 */
#include "analysis/phase_table.h"

#include <string>

#include "session/case_record.h"
#include "sysutl/units.h"

namespace {

AnalysisPhases& installed() {
  static AnalysisPhases table;
  return table;
}

}  // namespace

void phase_not_built(std::string_view name) {
  qio::write_line(tpcm().EDUNIT, " ++> FATAL error: " + std::string(name) + " is not yet in this build");
  qio::stop_program(qio::kExitError);
}

std::vector<std::string> missing_phases(const AnalysisPhases& phases) {
  std::vector<std::string> names;
  phases.for_each_entry([&](const auto& entry) {
    if (!entry.built()) names.emplace_back(entry.name());
  });
  return names;
}

// Assigns a copy: entries filled later in the caller's object do not reach the run.
void install_analysis_phases(const AnalysisPhases& phases) { installed() = phases; }

const AnalysisPhases& analysis_phases() { return installed(); }
