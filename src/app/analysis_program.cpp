#include "app/analysis_program.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "analysis/mrcore.h"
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

}  // namespace

int run_analysis_program(const AnalysisPhases& phases) {
  install_analysis_phases(phases);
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
    MRCORE();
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
  if (status != qio::kExitNormal && transcript)
    qio::write_line(qio::kStderrUnit, " ++> The analysis stopped; see \"Diagnostics.qrpt\".");
  return status;
}
