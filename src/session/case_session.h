// Loading, checking, upgrading, importing and saving the case of an editor
// session: the start page, the loader, the version upgrade, the import of data
// groups and the session end.
//
// The identity of the case type (program and file names, version, creator
// and computer codes, run mode) and the member added-mass routine of the
// vessel pages reach these routines through the small interfaces below; the
// page sequencer fills them once per run.
#pragma once
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/case_record.h"

// Identity of the session, as the identity routine of the case type supplies it.
struct SessionIdentity {
  int run_mode = 0;     // 2 interactive, 3 unattended server run, 5 network pre-processing
  std::string NAME;     // program name (8 characters on the start page)
  std::string EDPRG;    // editor name: caller name in file-error reports
  std::string DATFIL;   // case file
  std::string BAKFIL;   // its first backup
  float VERNQ = 0.0f;   // program version
  int CREATQ = 0;       // creator code (case type)
  int IYEARQ = 0;       // year
  int CMPUTQ = 0;       // computer code
  // Whether the session keeps the case image as read, to tell at its end
  // whether the case changed (the editor); the analysis program, which
  // never saves, keeps none.
  bool keeps_change_copy = true;
};

// Routines of other subsystems that the loader calls: the member added-mass
// computation of the vessel pages (MSCALC), which the upgrade calls (unset,
// an upgrade that has to recompute a member stops as an internal error), and
// what the unattended program says first in its transcript, called with the
// transcript's unit once the loader has opened it and written its title,
// before the case is read (unset, nothing).
struct CaseUpgradeHooks {
  void (*member_added_mass)(int ICYL, bool& WRNFLG) = nullptr;
  void (*transcript_opened)(int unit) = nullptr;
};

// The session's copies of the two images as read (change detection and first
// backups; the case image only where the identity keeps it), and the load
// statuses of the two files (0 read as expected, 1 no file, 4 another word
// count).  Static storage.
struct SessionCopies {
  std::int32_t IOBUF[kCaseImageWords];
  std::int32_t ILOBUF[680];
  int IERR0;
  int IERR1;
};
SessionCopies& session_copies();
void reset_session_copies();

// ---- start page ----
// Start page: banner, rule and, when LCOPY is 0, the start menu; ANSWER is the
// chosen letter M, C, E or B (upper case).  End of input at the menu ends the
// program with status 2.
void TITLE(int CREATR, std::string_view NAME, float VER, int IOSCRN, int KBD, char& ANSWER, int LCOPY);

// ---- loader ----
// Opens the session: start page, "LOWDAT" into LOWCOF and the case file into
// TPCM, checks, repairs, upgrades or a new case, and the finishing stores.
// JMPLOC: 0 editor pages (ANSWER M or C), 200 echo replay, 3000 final page.
void IOINIT(const SessionIdentity& id, const CaseUpgradeHooks& hooks, char& ANSWER, int& JMPLOC,
            SessionCopies& copies);

// Version upgrade of the mooring family's case image (in TPCM).  ISRVFG: 1
// when a change note was counted, else 0.  Notes go to EDUNIT and to unit 21
// when it is open.
void MORUPD(float APPVR, int& ISRVFG, const CaseUpgradeHooks& hooks);

// The upgrade routine of a case type that this program does not serve.
[[noreturn]] void inoperative_upgrade();

// Counts of the case record and of the coefficient table that serve as bounds
// of later loops and indices.  Returns the texts of the counts that are out of
// range (empty when all are sound).
std::string damaged_counts(const TPCM& t, const LOWCOF& c);
// Limits every count that damaged_counts names to its range.
void limit_counts(TPCM& t, LOWCOF& c);

// ---- import ----
// Replaces data group DAT_TYP (1 vessel and environment, 2 mooring, 3 second
// body) of the case by the same words of another case file named by the user.
void DATLOAD(int DAT_TYP);

// ---- session end ----
// Starts the time-domain simulator; the launcher is injectable (tests, and
// editions that can start programs).  The default reports that the simulator
// has to be started by hand.
void CHAIN_KIVRA(int CMPUTQ);
void set_simulator_launcher(void (*launcher)(std::string_view command));

// Ends the session with the ending code in TPCM's LBACK: 101 leave without
// saving, -2 save and exit, -1983 execute, anything else saves and stops.
// EDUNIT: the screen unit saved by the sequencer (warnings, questions and file
// errors); IOSCRN: unit of the run-mode endings.  JMPLOC: 1 show the final
// page again, 0 the session is over (when it returns at all).  A save waits
// for another save of the case under way (qio::SaveLock, on the directories
// of the case's files and the files written in place); one that has not
// ended within a minute leaves this save unmade, which FINISH says
// (save_not_made), and the final page is shown again.  A file of the save
// that is read-only stops it before any file changes (refuse_read_only).
void FINISH(const SessionIdentity& id, int IOSCRN, int EDUNIT, bool KIVRADYN_GO, int& JMPLOC, SessionCopies& copies);
// The files a save of the session writes, as the session names them: the
// case file, its two backups, the coefficient file "LOWDAT" and its two.
std::vector<std::string> saved_files(const SessionIdentity& id);
// The case file and the coefficient file that a save writes over in place
// (files of several names, qio::file_written_in_place), as their symbolic
// links name them: the saves and the loads of the case lock them with the
// directories (qio::SaveLock), so that none reads them half written.
std::vector<std::string> case_files_written_in_place(const SessionIdentity& id);
// How long a save or a load waits for a save of the case under way: a
// minute (set_save_wait for tests).
std::chrono::seconds save_wait();
// Tests: how long a save waits for another save of the directory (a
// minute; zero puts that back).
void set_save_wait(std::chrono::seconds bound);
