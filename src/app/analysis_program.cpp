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
#include "session/case_file.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/identity.h"
#include "session/prerun_checks.h"
#include "sysutl/directory_lock.h"
#include "sysutl/stop.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "sysutl/warnings_once.h"
#include "timedomain/map_key.h"
#include "timedomain/td_common.h"
#include "vessel/motion_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kServerRunMode = 3;

void tell_earlier_reports_first(int unit);

// The case of the working directory, loaded as the server run of the loader
// loads it.
void load_case_unattended() {
  TPCM& t = tpcm();
  t.SIMTYP = 14;
  SessionIdentity id = session_identity(t.SIMTYP);
  id.run_mode = kServerRunMode;
  id.keeps_change_copy = false;
  CaseUpgradeHooks hooks;
  hooks.member_added_mass = MSCALC;
  hooks.transcript_opened = tell_earlier_reports_first;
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
// to explain the stop.  When the transcript holds more fatal findings than
// the first (a case of defaults has several), a last line gives their count
// and sends the reader there for the rest.  Empty when this run wrote no
// transcript or it holds none.
std::vector<std::string> stopping_finding() {
  const std::vector<std::string> lines = transcript_lines();
  std::size_t at = lines.size(), fatal = 0;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (message_starts_with(lines[k], "++> Fatal Warning") || message_starts_with(lines[k], "++> FATAL")) {
      if (fatal++ == 0) at = k;
    }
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
  if (fatal > 1)
    for (std::string& line : qio::lines_in_columns("     The first of " + std::to_string(fatal) +
                                                   " fatal findings; \"Diagnostics.qrpt\" gives the other " +
                                                   std::to_string(fatal - 1) + "."))
      finding.push_back(std::move(line));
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

// The banner form of a warning, " ++> WARNING <++", whose text follows an
// empty line: " Possible discrepancy in vessel displacement:" and the line
// of its values, for each item, with an empty line after each.
bool is_banner(const std::string& line) { return message_starts_with(line, "++> WARNING <++"); }

// Whether LINE opens a message or a note of its own (" ++> ", " >>> ",
// " --> ", " +=> ", " ###>>> ", whatever the blanks before the marker).
bool opens_message(const std::string& line) {
  for (std::string_view marker : {"++>", ">>>", "-->", "+=>", "###>>>"})
    if (message_starts_with(line, marker)) return true;
  return false;
}

// The warning at line AT with its continuation lines; the version caution's
// continue past the one empty line that the loader writes before them, and
// a banner's text is the lines after it up to the next message or note, its
// empty lines left out.
std::vector<std::string> warning_at(const std::vector<std::string>& lines, std::size_t at) {
  if (is_banner(lines[at])) {
    std::vector<std::string> message{lines[at]};
    for (std::size_t k = at + 1; k < lines.size() && !opens_message(lines[k]); ++k)
      if (!lines[k].empty()) message.push_back(lines[k]);
    return message;
  }
  std::vector<std::string> message = message_at(lines, at);
  const std::size_t next = at + message.size();
  if (is_version_caution(lines[at]) && next + 1 < lines.size() && lines[next].empty() &&
      starts_with(lines[next + 1], "     ")) {
    const std::vector<std::string> more = message_at(lines, next + 1);
    message.insert(message.end(), more.begin(), more.end());
  }
  return message;
}

// Whether the warning at line AT of the transcript is one of an attempt the
// run abandoned that the last attempt did not give (qio::abandoned_warnings):
// it holds for no report.
bool abandoned_at(const std::vector<std::string>& lines, std::size_t at) {
  for (const qio::TranscriptWarning& w : qio::abandoned_warnings()) {
    if (w.line != static_cast<long>(at) + 1) continue;
    const std::vector<std::string> message = message_at(lines, at);
    if (message.size() != w.lines.size()) return false;
    for (std::size_t i = 0; i < message.size(); ++i) {
      std::string written = w.lines[i];
      while (!written.empty() && written.back() == ' ') written.pop_back();
      if (written != message[i]) return false;
    }
    return true;
  }
  return false;
}

// A run that ended normally with warnings in its transcript says so on
// standard error: how many, and the first with its continuation lines.  The
// warnings of abandoned attempts that the last did not give are not counted.
void tell_warnings() {
  const std::vector<std::string> lines = transcript_lines();
  std::size_t count = 0, first = lines.size();
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (is_warning(lines[k]) && !abandoned_at(lines, k)) {
      if (count++ == 0) first = k;
    }
  if (count == 0) return;
  qio::write_wrapped(qio::kStderrUnit, " >>> The analysis ended normally; \"Diagnostics.qrpt\" holds " +
                                           std::to_string(count) + (count == 1 ? " warning:" : " warnings, first:"));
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
// A termination request noted before stops the run first, so that no file
// goes without its line.
void remove_earlier(const fs::path& path, int unit) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return;
  qio::check_stop_request();
  if (fs::remove(path, ec))
    qio::write_line(unit, " >>> Removed \"" + path.generic_string() + "\", left by an earlier run.");
  else
    qio::write_line(unit, " ++> Warning: \"" + path.generic_string() + "\", left by an earlier run, could not be removed: " +
                              qio::system_reason(ec.value()));
}

// Whether "td_aux" is the directory this program made: a directory (not a
// link) with the marker inside.  Only there are files of the data set
// removed.
bool own_data_set_directory() {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(kDataSetDirectory, ec)) &&
         fs::is_regular_file(fs::symlink_status(kDataSetMarker, ec));
}

bool is_plain_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool is_map_file(std::string_view name) {
  for (const char* m : td::map_files())
    if (name == m) return true;
  return name == td::kMapKeyFile;
}

// Removes the files of the data set in "td_aux" that `which` selects,
// quietly; returns how many went.
template <class Which>
int remove_data_set_files(Which which) {
  int removed = 0;
  std::error_code ec;
  auto drop = [&](std::string_view name) {
    const fs::path f = fs::path(kDataSetDirectory) / std::string(name);
    if (which(name) && is_plain_file(f) && fs::remove(f, ec)) ++removed;
  };
  for (const char* name : td::data_set_files()) drop(name);
  drop(td::kMapKeyFile);
  return removed;
}

void remove_earlier_outputs(int unit, bool data_set_asked) {
  for (const char* name : kOwnOutputs) remove_earlier(name, unit);
  // Of the time-domain data set, the unfinished files of a stopped run
  // (".kvsm.tmp"), and only in the directory this program made (its marker
  // inside).
  if (!own_data_set_directory()) return;
  qio::check_stop_request();
  std::error_code ec;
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
  // A case that asks for the data set has it written afresh: every file of
  // an earlier run goes, so that none that this run does not write (the
  // spectra of a wave system now off, say) stands in the set as if it were
  // this run's.  The two map sets stay, with the key of the inputs they were
  // made from: the mooring export keeps them only while that key is this
  // run's.  A case that asks for none leaves the set as it stands.
  if (!data_set_asked) {
    int earlier = 0;
    for (const char* name : td::data_set_files())
      if (is_plain_file(fs::path(kDataSetDirectory) / name)) ++earlier;
    if (earlier > 0) {
      qio::write_line(unit, " >>> \"td_aux\" holds the time-domain support files of an earlier run; this case");
      qio::write_line(unit, "     asks for none, and they stay as they are.");
    }
    return;
  }
  const int removed = remove_data_set_files([](std::string_view name) { return !is_map_file(name); });
  if (removed > 0) {
    qio::write_line(unit, " >>> Removed " + std::to_string(removed) +
                              " time-domain support files of an earlier run from \"td_aux\";");
    qio::write_line(unit, "     its mooring maps are kept only while their inputs are unchanged.");
  }
}

// After a run whose case asked for the data set, in the directory this
// program had made before: maps that this run did not build or keep (a
// free-floating vessel's set has none, a case without the slow-drift
// analysis writes none) are an earlier run's, and go with their key.
void remove_maps_of_earlier_run() {
  if (td::maps_of_this_run()) return;
  remove_data_set_files([](std::string_view name) { return is_map_file(name); });
}

// The reports of this program that stand in the directory: after a stop
// before the run cleared them, an earlier run's.
std::vector<std::string> earlier_reports() {
  std::vector<std::string> present;
  for (const char* name : kOwnOutputs)
    if (is_plain_file(name)) present.push_back(name);
  if (own_data_set_directory())
    for (const char* name : td::data_set_files())
      if (is_plain_file(fs::path(kDataSetDirectory) / name)) {
        present.push_back(std::string(kDataSetDirectory) + "/");
        break;
      }
  return present;
}

// Says, in the transcript when it is open and on standard error, that the
// reports in the directory are an earlier run's: this run stopped before it
// could clear them.
void tell_earlier_reports(const std::vector<std::string>& names, int unit) {
  if (names.empty()) return;
  std::vector<std::string> lines{" >>> The reports in this directory are an earlier run's (this run wrote none):"};
  std::string row = "    ";
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string item = " \"" + names[k] + "\"" + (k + 1 < names.size() ? "," : "");
    if (row.size() + item.size() > 78 && row.size() > 4) {
      lines.push_back(row);
      row = "    ";
    }
    row += item;
  }
  lines.push_back(row);
  for (const std::string& line : lines) qio::write_line(unit, line);
}

// Why this run goes on without the directory's lock (empty: it holds it).
std::string g_unguarded;

// Says that the run goes on without the lock of its directory, which a file
// system without locks cannot give: no other program can be kept out.
void tell_unguarded(int unit) {
  qio::write_wrapped(unit, " ++> Warning: the lock of this directory cannot be taken: " + g_unguarded +
                               ". The file system keeps no locks: this run goes on unguarded.  Start no other "
                               "Quelda program in this directory until it ends.");
}

// The transcript's first words after its title, before the case is read:
// a run without the directory's lock says so; and until the loaded case
// lets the run clear them, the reports in the directory are an earlier
// run's, and the transcript says so at once, so that a run killed before
// that leaves a transcript that names them as a run stopped there does.
// The unfinished files of the editor's saves that were killed go now, before
// the case is read: a directory whose first save was killed holds no case,
// and the run that stops for want of one still clears them.
void tell_earlier_reports_first(int unit) {
  if (!g_unguarded.empty()) tell_unguarded(unit);
  tell_earlier_reports(earlier_reports(), unit);
  qio::check_stop_request();
  for (const std::string& said : remove_unfinished_saves(saved_files(session_identity(tpcm().SIMTYP))))
    qio::write_line(unit, said);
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
  // One program at a time in a working directory: a second run would
  // overwrite the reports, working files and support files of the first
  // while it writes and reads them.  Found held, the run changes nothing.
  // A lock that cannot be taken (its name stands for a directory, a link or
  // a FIFO, or the file cannot be made or locked) keeps no one out: the run
  // changes nothing either.  A file system that keeps no locks at all could
  // never keep anyone out, and refusing there would stop every run: the run
  // goes on and says so, on standard error now and in its transcript.
  qio::DirectoryLock lock;
  g_unguarded.clear();
  switch (lock.take()) {
    case qio::DirectoryLock::State::Held:
      break;
    case qio::DirectoryLock::State::Unguarded:
      g_unguarded = lock.refusal();
      tell_unguarded(qio::kStderrUnit);
      break;
    case qio::DirectoryLock::State::Busy:
      qio::write_wrapped(qio::kStderrUnit,
                         std::string(" ++> Another Quelda program is working in this directory (it holds \"") +
                             qio::kDirectoryLockFile +
                             "\"): this run stops and changes nothing.  Run quelda-run again once that program has "
                             "ended, or run this case in a directory of its own.");
      return qio::kExitError;
    case qio::DirectoryLock::State::Unavailable:
      qio::write_wrapped(qio::kStderrUnit,
                         " ++> The lock of this directory cannot be taken: " + lock.refusal() +
                             ". This run stops and changes nothing, as it could not keep another program out.  " +
                             (lock.nothing_stands()
                                  ? "Nothing stands in the lock file's place, but no file can be made there: run "
                                    "this case in a directory where this user can make files."
                                  : "Remove what stands in the lock file's place (the lock is an empty file that "
                                    "Quelda programs make and remove), or run this case in a directory of its "
                                    "own."));
      return qio::kExitError;
  }
  install_analysis_phases(phases);
  const std::uint64_t said_before = qio::error_messages_written();
  qio::set_unattended(true);
  // What the run makes is a function of the program and the files it reads:
  // the key of the mooring maps a later run may keep (the data set's own
  // files are no inputs).
  qio::keep_input_digests(true, tdrec::aux_path(""));
  td::reset_map_record();
  motion_file::hold_working_files();
  int status = qio::kExitNormal;
  bool cleared = false, data_set_asked = false, data_set_ours = false;
  try {
    load_case_unattended();
    data_set_asked = tpcm().WriteAuxDatFiles() != 0;
    data_set_ours = own_data_set_directory();
    remove_earlier_outputs(tpcm().EDUNIT, data_set_asked);
    cleared = true;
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
  // A stop before the run had cleared the earlier run's reports (before the
  // case was loaded, or a request noted by then): the reports beside the
  // transcript are that run's, as the transcript has said from its start,
  // and standard error says so after the finding.
  const std::vector<std::string> earlier = cleared ? std::vector<std::string>{} : earlier_reports();
  // A transcript that could not be made is not pointed to: standard error
  // then holds the reason.
  const std::vector<std::string> written = qio::written_text_files();
  const bool transcript = std::find(written.begin(), written.end(), qio::kDiagnosticsFile) != written.end();
  status = qio::close_all_for_exit(status);
  drop_empty_upgrade_notes();
  if (status == qio::kExitNormal && data_set_asked && data_set_ours) remove_maps_of_earlier_run();
  // A transcript some write of which was lost is no place to send the reader.
  const bool whole_transcript = transcript && !qio::write_lost(qio::kDiagnosticsFile);
  if (status != qio::kExitNormal) {
    // The finding itself first, unless the run has already said why on
    // standard error.
    if (qio::error_messages_written() == said_before)
      for (const std::string& line : stopping_finding()) qio::write_line(qio::kStderrUnit, line);
    tell_earlier_reports(earlier, qio::kStderrUnit);
    if (whole_transcript) qio::write_line(qio::kStderrUnit, " ++> The analysis stopped; see \"Diagnostics.qrpt\".");
  } else {
    tell_warnings();
  }
  return status;
}
