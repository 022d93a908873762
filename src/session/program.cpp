#include "session/program.h"

#include <string>

#include "session/case_record.h"
#include "session/sequencer.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

void run_quelda_program(const EditorPages& pages) {
  tpcm().SIMTYP = 14;
  try {
    MOORED(pages);
  } catch (const qio::ProgramStop& stop) {
    tell_editor_stop(stop.status);
    throw;
  }
}

void tell_editor_stop(int status) {
  if (status == qio::kExitAbort) {
    qio::write_line(qio::kStderrUnit, " ++> The session was ended by the user's abort.");
    return;
  }
  if (status != qio::kExitError) return;
  const qio::StopFinding said = qio::stop_finding();
  if (said.told) return;
  if (said.finding.empty()) {
    qio::write_line(qio::kStderrUnit, " ++> The editor stopped on an error that it did not name.");
    return;
  }
  for (const std::string& line : said.finding) qio::write_line(qio::kStderrUnit, line);
}
