#include "session/program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/end_of_session.h"
#include "session/identity.h"
#include "session/sequencer.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

namespace {

// An echo that holds a field that cannot show its value is no normal end:
// standard error names the fields, and the editor ends with status 1 (what
// it was asked to save it has saved).
void end_on_echo_faults() {
  const std::vector<std::string>& faults = input_echo_faults();
  if (faults.empty()) return;
  for (const std::string& line : faults) qio::write_wrapped(qio::kStderrUnit, line);
  throw qio::ProgramStop{qio::kExitError};
}

// A session whose input ends after a save that was not made (the lock of
// the case given up) is no end of input alone: it ends on an error, with
// status 1, and standard error says that the case was not saved, and why.
void end_on_unsaved_case(int status) {
  const std::vector<std::string>& unsaved = unsaved_case_lines();
  if (status != qio::kExitEndOfInput || unsaved.empty()) return;
  for (const std::string& line : unsaved) qio::write_line(qio::kStderrUnit, line);
  throw qio::ProgramStop{qio::kExitError};
}

}  // namespace

void run_quelda_program(const EditorPages& pages) {
  tpcm().SIMTYP = 14;
  // The pages, and the echo that copies them, show every value whole.
  const qio::EveryFieldGrows every_field_grows;
  try {
    MOORED(pages);
  } catch (const qio::ProgramStop& stop) {
    if ((stop.status == qio::kExitError || stop.status == qio::kExitEndOfInput) && save_echo_in_writing())
      save_stopped_in_its_echo(qio::without_trailing_blanks(session_identity(tpcm().SIMTYP).DATFIL));
    if (stop.status == qio::kExitNormal) end_on_echo_faults();
    end_on_unsaved_case(stop.status);
    tell_editor_stop(stop.status);
    throw;
  }
  end_on_echo_faults();
}

void tell_editor_stop(int status) {
  if (status == qio::kExitAbort) {
    qio::write_line(qio::kStderrUnit, " ++> The session was ended by the user's abort.");
    return;
  }
  if (status != qio::kExitError) return;
  qio::StopFinding said = qio::stop_finding();
  if (said.told)
    said.finding.clear();
  else if (said.finding.empty())
    qio::write_line(qio::kStderrUnit, " ++> The editor stopped on an error that it did not name.");
  for (const std::string& line : said.finding) qio::write_line(qio::kStderrUnit, line);
  // A stop in a save: what became of the input echo written for it.
  for (const std::string& line : unsaved_case_lines())
    if (std::find(said.finding.begin(), said.finding.end(), line) == said.finding.end())
      qio::write_line(qio::kStderrUnit, line);
}
