// Session end: change detection, the warnings before changes are thrown away,
// saving through the backup cascade, and the endings by run mode.
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "session/case_file.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "sysutl/directory_lock.h"
#include "sysutl/save_file.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/version.h"

namespace {

void default_launcher(std::string_view command) {
  qio::write_line(qio::kScreenUnit, " ++> KivraDyne cannot be started from this editor; start \"" +
                                        std::string(qio::without_trailing_blanks(command)) + "\" yourself.");
}

void (*g_launcher)(std::string_view) = default_launcher;

bool abort_answer(int unit) {
  int a = 0;
  ABORT0(unit, qio::kKeyboardUnit, a);
  return a == -1;
}

// The coefficient file and the second backups, beside the case file and its
// first backup that the session's identity names.
constexpr const char* kLowFile = "LOWDAT";
constexpr const char* kLowBackup = "LOWBAK";
constexpr const char* kLowSecondBackup = "LASTLOW";
constexpr const char* kSecondBackup = "LASTBAK";

// How long a save waits for another save of the directory: a save takes a
// fraction of a second, so one that holds the directory for a minute has
// stalled (a network file system that stopped answering, a program stopped
// in the middle of its save).
constexpr std::chrono::seconds kSaveWait{60};
std::chrono::seconds g_save_wait = kSaveWait;

// The directories of the case's files, where its saves take their lock:
// the working directory, and those of the files that the case file and the
// coefficient file name through their links.
std::vector<std::string> case_directories(const SessionIdentity& id) {
  std::vector<std::string> dirs{"."};
  for (const std::string& file : {std::string(qio::without_trailing_blanks(id.DATFIL)), std::string(kLowFile)})
    if (std::string dir = qio::save_directory(file); !dir.empty()) dirs.push_back(std::move(dir));
  return dirs;
}

// The units where the user reads what holds up a save and that it was not
// made: the screen unit, and in a silent execution, whose screen unit is
// the transcript "Diagnostics.qrpt", the console too, where the user
// answers the pause that follows.  (Only the editor saves: an unattended
// run, whose screen unit is the transcript too, never comes here.)
std::vector<int> units_the_user_reads(int EDUNIT) {
  if (qio::server_mode(EDUNIT)) return {EDUNIT, qio::kScreenUnit};
  return {EDUNIT};
}

// LINES on each of UNITS, each line wrapped at 80 columns.
void write_lines_on(const std::vector<int>& units, const std::vector<std::string>& lines) {
  for (int unit : units) {
    for (const std::string& line : lines) qio::write_wrapped(unit, line);
    qio::flush_unit(unit);
  }
}

// Takes the lock of the case's saves for this one, waiting for another save
// under way (which the user is told of).  false when that save has not
// ended within the wait: this one is then not made, which
// lines_of_a_save_held_up say.  Where no lock can be had, the save goes on,
// and says that it is unguarded.
bool lock_the_saves(qio::SaveLock& lock, int EDUNIT) {
  qio::SaveLock::State state = lock.take();
  if (state == qio::SaveLock::State::Busy) {
    write_lines_on(units_the_user_reads(EDUNIT),
                   {"", " >>> Another save is under way in this directory: this one waits for it."});
    state = lock.wait(g_save_wait);
  }
  switch (state) {
    case qio::SaveLock::State::Held:
      return true;
    case qio::SaveLock::State::Unguarded:
      write_lines_on(units_the_user_reads(EDUNIT),
                     {"",
                      " ++> Warning: the saves of this directory cannot be locked:", "     " + lock.refusal() + ".",
                      "     A save of another editor here at the same moment could replace this one."});
      return true;
    case qio::SaveLock::State::Busy:
      break;
  }
  return false;
}

// What a save held up too long by another says.
std::vector<std::string> lines_of_a_save_held_up() {
  const long long seconds = g_save_wait.count();
  return {" ++> Another save has held this directory for " + std::to_string(seconds) +
              (seconds == 1 ? " second" : " seconds") + ": this save",
          "     was not made, and the case files are as they were.  Choose item 1, 3 or 4",
          "     of the End of Session page again once that save has ended."};
}

// The save of the changed images, each through its backup cascade, when no
// file of the cascades is read-only.  A stop on the way (a file that cannot
// be written) says on standard error, after its finding, what became of the
// input echo written for the save (tell_editor_stop).
void save_images(const SessionIdentity& id, int EDUNIT, bool low_changed, bool case_changed, SessionCopies& copies) {
  try {
    if (low_changed) refuse_read_only(EDUNIT, id.EDPRG, kLowFile, copies.IERR0, kLowBackup, kLowSecondBackup);
    if (case_changed) refuse_read_only(EDUNIT, id.EDPRG, id.DATFIL, copies.IERR1, id.BAKFIL, kSecondBackup);
    if (low_changed)
      BACKIT(EDUNIT, id.EDPRG, id.CMPUTQ, kLowcofWords, lowcof().words(), word_view_of(copies.ILOBUF), kLowFile,
             copies.IERR0, kLowBackup, kLowSecondBackup);
    if (case_changed)
      BACKIT(EDUNIT, id.EDPRG, id.CMPUTQ, kCaseImageWords, image(tpcm()), word_view_of(copies.IOBUF), id.DATFIL,
             copies.IERR1, id.BAKFIL, kSecondBackup);
  } catch (const qio::ProgramStop&) {
    save_not_made({}, qio::without_trailing_blanks(id.DATFIL));  // the stop's last words give them
    throw;
  }
}

}  // namespace

std::vector<std::string> saved_files(const SessionIdentity& id) {
  return {std::string(qio::without_trailing_blanks(id.DATFIL)),
          std::string(qio::without_trailing_blanks(id.BAKFIL)),
          kSecondBackup,
          kLowFile,
          kLowBackup,
          kLowSecondBackup};
}

std::vector<std::string> case_files_written_in_place(const SessionIdentity& id) {
  std::vector<std::string> files;
  for (const std::string& file : {std::string(qio::without_trailing_blanks(id.DATFIL)), std::string(kLowFile)})
    if (std::string in_place = qio::file_written_in_place(file); !in_place.empty())
      files.push_back(std::move(in_place));
  return files;
}

std::chrono::seconds save_wait() { return g_save_wait; }

void set_save_wait(std::chrono::seconds bound) { g_save_wait = bound.count() > 0 ? bound : kSaveWait; }

void set_simulator_launcher(void (*launcher)(std::string_view command)) {
  g_launcher = launcher ? launcher : default_launcher;
}

void CHAIN_KIVRA(int CMPUTQ) {
  const std::string command_DOS = "cmd /c KivraDyne    ";
  const std::string command_OSX = "KivraDyne           ";
  if (CMPUTQ == 5) {
    g_launcher(command_DOS);
  } else if (CMPUTQ == 21) {
    g_launcher(command_OSX);
  } else {
    qio::write_line(qio::kScreenUnit, " ++> Undefined OS type! Aborting out of CHAIN_KIVRA");
    qio::stop_program(qio::kExitError);
  }
}

void FINISH(const SessionIdentity& id, int IOSCRN, int EDUNIT, bool KIVRADYN_GO, int& JMPLOC, SessionCopies& copies) {
  TPCM& t = tpcm();
  LOWCOF& low = lowcof();
  const std::string datfil(qio::without_trailing_blanks(id.DATFIL));
  const std::string lowfil = kLowFile;

  // 1.-2. Normalisations before the comparison.
  JMPLOC = 0;
  const int lbackp = t.LBACK;
  t.LBACK = 0;
  const int srcdtq = t.SRCDAT;
  t.SRCDAT = id.run_mode;
  t.IPAG = 0;

  // 3. Change detection.
  const bool case_changed = !image(t).equals(word_view_of(copies.IOBUF));
  const bool low_changed = id.CREATQ > 10 && !low.words().equals(word_view_of(copies.ILOBUF));

  // 4. Leave without saving.
  if (lbackp == 101) {
    if (case_changed || low_changed) {
      CLEAR(EDUNIT);
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, std::string(24, ' ') + ">>> WARNING <<<");
      qio::write_line(EDUNIT, "");
      if (KIVRADYN_GO) {
        qio::write_line(EDUNIT, " Changes to " + datfil + ", or " + lowfil +
                                    ", or the Kivradyne excursion disk diameter");
        qio::write_line(EDUNIT, " were detected during this editing session.");
        qio::write_line(EDUNIT, "");
        qio::write_line(EDUNIT, " Chaining to KivraDyne is a VERY bad idea without first rebuilding your support");
        qio::write_line(EDUNIT, " files with a normal \"Execute\" (i.e., without chaining directly to Kivradyne).");
        qio::write_line(EDUNIT, "");
        qio::write_wrapped(EDUNIT,
                           " If you wish to Abort this bad decision and review your options, enter \"A\" below.");
        qio::write_line(EDUNIT, "");
        qio::write_line(EDUNIT, " If you choose *not* to Abort, the SPMDAT, etc., changes you made will be lost,");
        qio::write_line(EDUNIT, " and your simulation output will likely be seriously compromised.");
        if (abort_answer(EDUNIT)) {
          JMPLOC = 1;
          return;
        }
        qio::write_line(qio::kScreenUnit, " ");
        qio::write_line(qio::kScreenUnit, "  >>> Chaining to Kivradyne");
        CHAIN_KIVRA(id.CMPUTQ);
        qio::stop_program(qio::kExitNormal);
      }
      qio::write_line(EDUNIT, " This action will result in the loss of data changes to " + datfil + " or " + lowfil);
      qio::write_line(EDUNIT, " made during this editing session. If you wish to \"Abort\" this");
      qio::write_line(EDUNIT, " decision and reinspect your data, enter \"A\" below.");
      if (abort_answer(EDUNIT)) {
        JMPLOC = 1;
        return;
      }
      qio::stop_program(qio::kExitNormal);
    }
    if (KIVRADYN_GO) CHAIN_KIVRA(id.CMPUTQ);
    qio::stop_program(qio::kExitNormal);
  }

  // 5. Every other code saves the changed images, in a directory rid first
  // of the unfinished files of saves that were killed; the lines that say so
  // come now, or after the submission message, which clears the screen (or,
  // should the save not be made, before the pause that says so).  They tell
  // of the user's files, as the save's own lines do: a silent execution
  // says them on the console too.
  const std::vector<std::string> removed = remove_unfinished_saves(saved_files(id));
  auto tell_removed = [&] {
    if (removed.empty()) return;
    std::vector<std::string> said{""};
    said.insert(said.end(), removed.begin(), removed.end());
    write_lines_on(units_the_user_reads(EDUNIT), said);
  };
  const bool clearing_ending = lbackp == -1983 && id.run_mode == 2;
  if (!clearing_ending) tell_removed();
  if (low_changed || case_changed) {
    // One save of the case at a time: each moves the generations of the
    // backups down by the case it replaces, which a second save under way
    // at once would take for its own.
    qio::SaveLock lock(case_directories(id), case_files_written_in_place(id));
    if (!lock_the_saves(lock, EDUNIT)) {
      if (clearing_ending) tell_removed();
      std::vector<std::string> said = save_not_made(lines_of_a_save_held_up(), datfil);
      said.insert(said.begin(), "");
      const std::vector<int> units = units_the_user_reads(EDUNIT);
      write_lines_on(units, said);
      int a = 0;
      PRSRET(units.back(), qio::kKeyboardUnit, a);  // on the console in a silent execution
      JMPLOC = 1;
      return;
    }
    // A termination request during the save waits until every file of it
    // is in place: the coefficient tables and the case they belong to, each
    // with its backups, are saved together or not at all.
    const qio::TerminationHeld held;
    save_images(id, EDUNIT, low_changed, case_changed, copies);
  }
  save_made();

  // 6.-7. Endings.
  if (lbackp != -1983) qio::stop_program(qio::kExitNormal);
  if (id.run_mode == 2) {
    CLEAR(IOSCRN);
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, std::string(19, ' ') + ">>> Marvane Editor Software <<<");
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, std::string(10, ' ') + "This data file passed preliminary error checks;");
    qio::write_line(IOSCRN, std::string(13, ' ') + "it is ready for submission to the server.");
    qio::write_line(IOSCRN, std::string(13, ' ') + "Run quelda-run in this directory to analyse it.");
    tell_removed();
    qio::write_line(IOSCRN, "");
    int a = 0;
    PRSRET(IOSCRN, qio::kKeyboardUnit, a);
    qio::stop_program(qio::kExitNormal);
  }
  if (id.run_mode == 5 && srcdtq == 2) {
    CLEAR(IOSCRN);
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " >>> NOTE: Files prepared using Marvane Web Editor software require extensive");
    qio::write_line(IOSCRN, "           pre-run processing when executed on network-based simulations.");
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, "           Please wait; processing will begin shortly...");
    int secs = 60, nloop = 0;
    ZQDELAY(secs, nloop);
  }
}
