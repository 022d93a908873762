#include "app/analysis_program.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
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

namespace fs = std::filesystem;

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

// The transcript's lines, trailing blanks and line ends removed; empty when
// this run wrote no transcript.
std::vector<std::string> transcript_lines() {
  const std::vector<std::string> written = qio::written_text_files();
  if (std::find(written.begin(), written.end(), qio::kDiagnosticsFile) == written.end()) return {};
  std::ifstream in(qio::kDiagnosticsFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The message at line AT with every indented line that continues it.
std::vector<std::string> message_at(const std::vector<std::string>& lines, std::size_t at) {
  std::vector<std::string> message{lines[at]};
  for (std::size_t k = at + 1;
       k < lines.size() && starts_with(lines[k], "     ") && lines[k].find_first_not_of(' ') != std::string::npos; ++k)
    message.push_back(lines[k]);
  return message;
}

// The finding that stopped the run, as the transcript gives it: the first
// fatal finding (" ++> Fatal Warning: ..." or " ++> FATAL ...", whatever the
// blanks before the marker) or else the transcript's last message (" ++> ",
// " +=> ", or " ###>>> " as the tendon displacement check writes it), with
// the indented lines that continue it, and the notes written
// to explain the stop.  Empty when this run wrote no transcript or it holds none.
std::vector<std::string> stopping_finding() {
  const std::vector<std::string> lines = transcript_lines();
  std::size_t at = lines.size();
  for (std::size_t k = 0; k < lines.size() && at == lines.size(); ++k)
    if (message_starts_with(lines[k], "++> Fatal Warning") || message_starts_with(lines[k], "++> FATAL")) at = k;
  for (std::size_t k = lines.size(); k > 0 && at == lines.size(); --k)
    if (message_starts_with(lines[k - 1], "++> ") || message_starts_with(lines[k - 1], "+=> ") ||
        message_starts_with(lines[k - 1], "###>>> "))
      at = k - 1;
  if (at == lines.size()) return {};
  std::vector<std::string> finding = message_at(lines, at);
  for (std::string note : qio::stop_notes()) {
    while (!note.empty() && note.back() == ' ') note.pop_back();
    if (std::find(finding.begin(), finding.end(), note) == finding.end()) finding.push_back(note);
  }
  return finding;
}

// The loader's caution on a case file of another version that the run
// analyses: " ++> Version mismatch: Data (version ...) POSTDATES simulation
// (version ...)" (or "predates", for an older case the upgrade left as it
// was), whose cautions follow an empty line.
bool is_version_caution(const std::string& line) { return message_starts_with(line, "++> Version mismatch:"); }

// Whether LINE opens a warning of the transcript: " ++> Warning: ...", or
// the capitals some passes use (" ++> WARNING: ...", " ++> WARNING <++"),
// or the version caution.
bool is_warning(const std::string& line) {
  return message_starts_with(line, "++> Warning") || message_starts_with(line, "++> WARNING") ||
         is_version_caution(line);
}

// The warning at line AT with its continuation lines; the version caution's
// continue past the one empty line that the loader writes before them.
std::vector<std::string> warning_at(const std::vector<std::string>& lines, std::size_t at) {
  std::vector<std::string> message = message_at(lines, at);
  const std::size_t next = at + message.size();
  if (is_version_caution(lines[at]) && next + 1 < lines.size() && lines[next].empty() &&
      starts_with(lines[next + 1], "     ")) {
    const std::vector<std::string> more = message_at(lines, next + 1);
    message.insert(message.end(), more.begin(), more.end());
  }
  return message;
}

// A run that ended normally with warnings in its transcript says so on
// standard error: how many, and the first with its continuation lines.
void tell_warnings() {
  const std::vector<std::string> lines = transcript_lines();
  std::size_t count = 0, first = lines.size();
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (is_warning(lines[k])) {
      if (count++ == 0) first = k;
    }
  if (count == 0) return;
  qio::write_line(qio::kStderrUnit, " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds " +
                                        std::to_string(count) + (count == 1 ? " warning:" : " warnings, the first:"));
  for (const std::string& line : warning_at(lines, first)) qio::write_line(qio::kStderrUnit, line);
}

// The reports, plot files and working files of this program, which a run in
// the directory of an earlier one removes before it analyses: a report this
// run does not write would otherwise stand beside its own as if it were
// one.  The editor's files (the case file and its backups, the input echo,
// the coefficient file, the wave report, the upgrade notes) and the user's
// tables are not among them, nor the motion files of the two-body and
// yoked cases ("YOKEMOT", "TUGSTERN", "BUOYMOTN", "BARGEBOW", "TANKBOW",
// "RELMOT"), which a tension-leg case (body code 6, "FAIRMOT") never writes
// and another program of the family may keep in the same directory.
constexpr const char* kOwnOutputs[] = {
    "TLPOUT.qrpt",  "STATPLT.plt",  "MEANOUT.qrpt",   "SEMISUM.qrpt",    "SEMIRAO.qrpt", "SEMIRAN.qrpt",
    "SEMIRAO.plt",  "LF_SpecDat.qrpt", "LOWOUT.qrpt", "OFFSETS.qrpt",    "DYNOUT.qrpt",  "RANOUT.qrpt",
    "SNAPOUT.qrpt", "XCLDAT.qrpt",  "Node_Motn.qrpt", "Hinge_Motn.qrpt", "FAIRMOT",      "LINEANG"};
constexpr const char* kDataSetDirectory = "td_aux";
constexpr const char* kDataSetMarker = "td_aux/auxDirFlag";

// Removes one earlier output when it is a plain file (a link or a directory
// of that name is the user's doing and stays), naming it in the transcript.
void remove_earlier(const fs::path& path, int unit) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return;
  if (fs::remove(path, ec))
    qio::write_line(unit, " >>> Removed \"" + path.generic_string() + "\", left by an earlier run.");
  else
    qio::write_line(unit, " ++> Warning: \"" + path.generic_string() + "\", left by an earlier run, could not be removed: " +
                              qio::system_reason(ec.value()));
}

void remove_earlier_outputs(int unit) {
  for (const char* name : kOwnOutputs) remove_earlier(name, unit);
  // Of the time-domain data set only the unfinished files of a stopped run
  // (".kvsm.tmp"), and only in the directory this program made (its marker
  // inside).  Its ".kvsm" files stay: the mooring export reuses the force
  // and line-damping maps of an earlier run whose headers match the case
  // (building them is the costly part), and a run that writes no data set
  // leaves the one there as it stands.
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(kDataSetDirectory, ec)) ||
      !fs::is_regular_file(fs::symlink_status(kDataSetMarker, ec)))
    return;
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(kDataSetDirectory, ec)) {
    const std::string name = e.path().filename().string();
    const auto ends = [&name](std::string_view tail) {
      return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends(".kvsm.tmp")) files.push_back(fs::path(kDataSetDirectory) / e.path().filename());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) remove_earlier(f, unit);
}

// The upgrade-notes file of the loader, opened for every load that meets an
// older or foreign case file: left empty, it says nothing and goes.
void drop_empty_upgrade_notes() {
  constexpr const char* kUpgradeNotes = "DATUPWRN.qrpt";
  const std::vector<std::string> written = qio::written_text_files();
  if (std::find(written.begin(), written.end(), kUpgradeNotes) == written.end()) return;
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(kUpgradeNotes, ec)) && fs::file_size(kUpgradeNotes, ec) == 0 && !ec)
    fs::remove(kUpgradeNotes, ec);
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
    remove_earlier_outputs(tpcm().EDUNIT);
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
  drop_empty_upgrade_notes();
  // A transcript some write of which was lost is no place to send the reader.
  const bool whole_transcript = transcript && !qio::write_lost(qio::kDiagnosticsFile);
  if (status != qio::kExitNormal) {
    // The finding itself first, unless the run has already said why on
    // standard error.
    if (qio::error_messages_written() == said_before)
      for (const std::string& line : stopping_finding()) qio::write_line(qio::kStderrUnit, line);
    if (whole_transcript) qio::write_line(qio::kStderrUnit, " ++> The analysis stopped; see \"Diagnostics.qrpt\".");
  } else {
    tell_warnings();
  }
  return status;
}
