#include "app/analysis_program.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/mrcore.h"
#include "app/span_attempts.h"
#include "app/user_table_checks.h"
#include "envloads/tanker_current.h"
#include "pages/vessel/member_coefs.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/identity.h"
#include "session/prerun_checks.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"

namespace {

constexpr int kServerRunMode = 3;

// The case of the working directory, loaded as the server run of the loader
// loads it.
void load_case_unattended() {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  SessionIdentity id = session_identity(t.SIMTYP);
  id.run_mode = kServerRunMode;
  CaseUpgradeHooks hooks;
  hooks.member_added_mass = MSCALC;
  t.LCOPY = 0;
  char ANSWER = ' ';
  int JMPLOC = 0;
  IOINIT(id, hooks, ANSWER, JMPLOC, session_copies());
  // A server run that the loader lets pass goes straight to execution.
  if (JMPLOC != 3000) qio::internal_error("the unattended load did not end in an execute request");
}

bool starts_with(const std::string& s, std::string_view head) { return s.compare(0, head.size(), head) == 0; }

// Whether LINE, past its leading blanks, starts with HEAD: a few messages
// carry no blank or two before their marker.
bool message_starts_with(const std::string& line, std::string_view head) {
  const std::size_t from = line.find_first_not_of(' ');
  return from != std::string::npos && line.compare(from, head.size(), head) == 0;
}

// The finding that stopped the run, as the transcript gives it: the first
// fatal finding (" ++> Fatal Warning: ..." or " ++> FATAL ...", whatever the
// blanks before the marker) or else the transcript's last message (" ++> " or
// " +=> "), with the indented line that continues it.  Empty when this run wrote no transcript or it holds none.
std::vector<std::string> stopping_finding() {
  const std::vector<std::string> written = qio::written_text_files();
  if (std::find(written.begin(), written.end(), qio::kDiagnosticsFile) == written.end()) return {};
  std::ifstream in(qio::kDiagnosticsFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  std::size_t at = lines.size();
  for (std::size_t k = 0; k < lines.size() && at == lines.size(); ++k)
    if (message_starts_with(lines[k], "++> Fatal Warning") || message_starts_with(lines[k], "++> FATAL")) at = k;
  for (std::size_t k = lines.size(); k > 0 && at == lines.size(); --k)
    if (message_starts_with(lines[k - 1], "++> ") || message_starts_with(lines[k - 1], "+=> ")) at = k - 1;
  if (at == lines.size()) return {};
  std::vector<std::string> finding{lines[at]};
  const bool continued = at + 1 < lines.size() && starts_with(lines[at + 1], "     ") &&
                         lines[at + 1].find_first_not_of(' ') != std::string::npos;
  if (continued) finding.push_back(lines[at + 1]);
  return finding;
}

}  // namespace

int run_analysis_program(const AnalysisPhases& phases) {
  install_analysis_phases(phases);
  const std::uint64_t said_before = qio::error_messages_written();
  qio::set_unattended(true);
  motion_file::hold_working_files();
  int status = qio::kExitNormal;
  try {
    load_case_unattended();
    const FinalPageNames names = tidy_for_final_page();
    int WARNEM = 0, FWARN = 0;
    PRERUN(WARNEM, FWARN, names.EDPRG, PrerunHooks{&CHKPAK});
    // A built-in tanker current model whose coefficient sets this edition
    // lacks is refused before the analysis starts.
    if (tpcm().LCURNT != 0) envl::check_current_models(tpcm().LCBARG(), tpcm().EDUNIT);
    // Every user table the case selects is read now, before any report.
    check_user_tables(tpcm());
    // The analysis, again over a wider span of the line tables while a
    // search carries a fairlead outside it.
    run_with_growing_span();
  } catch (const FreeFloatingPrepared&) {
    status = qio::kExitNormal;
  } catch (const qio::ProgramStop&) {
    status = qio::kExitError;
  } catch (const std::exception& e) {
    // A fault no phase reported: the transcript is still closed and kept.
    qio::write_line(qio::kStderrUnit, std::string(" +=> Internal error: ") + e.what());
    status = qio::kExitError;
  }
  // A transcript that could not be made is not pointed to: standard error
  // then holds the reason.
  const std::vector<std::string> written = qio::written_text_files();
  const bool transcript = std::find(written.begin(), written.end(), qio::kDiagnosticsFile) != written.end();
  status = qio::close_all_for_exit(status);
  if (status != qio::kExitNormal) {
    // The finding itself first, unless the run has already said why on
    // standard error.
    if (qio::error_messages_written() == said_before)
      for (const std::string& line : stopping_finding()) qio::write_line(qio::kStderrUnit, line);
    if (transcript) qio::write_line(qio::kStderrUnit, " ++> The analysis stopped; see \"Diagnostics.qrpt\".");
  }
  return status;
}
