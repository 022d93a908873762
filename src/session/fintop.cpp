// The End of Session menu and its help, and the input echo written for a
// save.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "session/case_session.h"
#include "session/end_of_session.h"
#include "sysutl/answers.h"
#include "sysutl/directory_lock.h"
#include "sysutl/files.h"
#include "sysutl/platform.h"
#include "sysutl/report_check.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/items.h"

namespace {


// Pending choices, kept for the life of the process.
struct MenuState {
  int SAVEDATA = 0;     // save and exit chosen; resumed after the echo replay
  int USRHCP = 0;       // the running echo replay was asked for by item 5
  int KIVRADYN_GO = 0;  // chain chosen; resumed after the echo replay
  std::vector<std::string> echo_faults;  // the closing check's finding on the last echo written
  bool save_echo_taken = false;          // the echo of a save or an execute has been started
  std::string echo_in_writing;           // that echo's name until it is written and closed
  std::string save_echo;                 // that echo's name once written, and its identity
  std::string save_echo_identity;
  bool save_echo_is_users = false;       // that echo was written over the user's
  std::string user_echo_file;            // the file of item 5's echo, or of a save's kept in its place
  std::vector<std::string> unsaved;      // the lines of the last save not made
  std::vector<std::string> unsaved_why;  // those lines but the echo's, and the save's case file
  std::string unsaved_case;
};
MenuState g_menu;

// The file that stands at the echo's name ECHO (through a link) as its
// device and inode, which a write in place, or a note the user adds, leaves
// as they were; "" when none stands there.
std::string echo_file_at(const std::string& echo) {
  struct stat st {};
  if (::stat(echo.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The line that says that the input echo ECHO stands and does not show the
// case CASE_FILE holds, in columns.
std::vector<std::string> echo_not_of_the_case(const std::string& echo, std::string_view case_file) {
  return qio::lines_in_columns("     The input echo \"" + echo +
                               "\" shows the case that was not saved, not the case \"" + std::string(case_file) +
                               "\" holds.");
}

// The closing check of the input echo INDUMP, just written and closed: the
// fields that cannot show their values are named on UNIT, and the finding
// is kept for the editor's end (input_echo_faults).  An echo written afresh
// is judged afresh.
void judge_input_echo(std::string_view INDUMP, int unit) {
  const std::vector<const qio::FieldMark*> fields = qio::fields_of({qio::name_without_padding(INDUMP)});
  g_menu.echo_faults.clear();
  if (fields.empty()) return;
  g_menu.echo_faults = qio::field_fault_lines("the input echo", fields);
  qio::write_line(unit, "");
  for (const std::string& line : g_menu.echo_faults) qio::write_wrapped(unit, line);
}

// The input echo INDUMP that the echo replay has just written and closed:
// judged (judge_input_echo, on UNIT) and kept by its file as the user's
// when item 5 asked for it, else by name and identity as the echo of the
// save or execute that asked for it, which a save not made removes
// (save_not_made).  An echo of item 5 after a save not made shows the case
// not saved: the last words of that save say so.
void close_replayed_echo(std::string_view INDUMP, int unit) {
  judge_input_echo(INDUMP, unit);
  const std::string echo(qio::name_without_padding(INDUMP));
  g_menu.echo_in_writing.clear();
  if (g_menu.USRHCP == 0) {
    g_menu.save_echo = echo;
    g_menu.save_echo_identity = qio::file_identity(echo);
    return;
  }
  g_menu.user_echo_file = echo_file_at(echo);
  if (g_menu.unsaved.empty()) return;
  g_menu.unsaved = g_menu.unsaved_why;
  for (std::string& line : echo_not_of_the_case(echo, g_menu.unsaved_case))
    g_menu.unsaved.push_back(std::move(line));
}

void wave_report_unavailable() {
  qio::write_line(qio::kScreenUnit, "");
  qio::write_line(qio::kScreenUnit, " ++> The wave report is not available in this edition.");
  int lback = 0;
  PRSRET(qio::kScreenUnit, qio::kKeyboardUnit, lback);
}

void (*g_wave_report)() = wave_report_unavailable;

// Item 4 writes the checks' messages to "Diagnostics.qrpt", the transcript
// of a running analysis in the same directory: it takes the directory's
// lock first, and keeps it until the editor ends, so that neither program
// writes that file under the other.  (A save needs not this lock: it
// replaces each file whole by renaming a new one over it, or holds a
// hard-linked case file that it writes in place, whose load waits for it
// (qio::SaveLock); and a run reads the case only before its analysis
// starts.)  A lock that cannot be taken (its name
// stands for a directory, a link or a FIFO, say) would keep no run out:
// item 4 says so as it does for a lock held.  On a file system that keeps
// no locks at all, item 4 goes on unguarded and says so.
qio::DirectoryLock g_transcript_lock;

bool transcript_in_use() {
  switch (g_transcript_lock.take()) {
    case qio::DirectoryLock::State::Held:
      return false;
    case qio::DirectoryLock::State::Unguarded:
      qio::write_line(qio::kScreenUnit, "");
      qio::write_wrapped(qio::kScreenUnit,
                         " ++> Warning: the lock of this directory cannot be taken: " + g_transcript_lock.refusal() +
                             ". The file system keeps no locks: item 4 writes \"Diagnostics.qrpt\" "
                             "unguarded. Start no Quelda run in this directory meanwhile.");
      return false;
    case qio::DirectoryLock::State::Busy:
      qio::write_line(qio::kScreenUnit, "");
      qio::write_wrapped(qio::kScreenUnit,
                         " ++> Another Quelda program is working in this directory and writes its transcript "
                         "\"Diagnostics.qrpt\": choose item 3, or item 4 once that program has ended.");
      break;
    case qio::DirectoryLock::State::Unavailable:
      qio::write_line(qio::kScreenUnit, "");
      qio::write_wrapped(qio::kScreenUnit,
                         " ++> The lock of this directory cannot be taken: " + g_transcript_lock.refusal() +
                             ". Item 4 would write \"Diagnostics.qrpt\" unguarded: choose item 3, or item 4 " +
                             (g_transcript_lock.nothing_stands()
                                  ? "once this user can make files in this directory."
                                  : "once what stands in the lock file's place is removed."));
      break;
  }
  int lback = 0;
  PRSRET(qio::kScreenUnit, qio::kKeyboardUnit, lback);
  return true;
}

// The letter of a list editor's code (M, C, D, I, X).
char list_letter(int code) {
  switch (code) {
    case kNavM: return 'M';
    case kNavCopy: return 'C';
    case kNavDelete: return 'D';
    case kNavInsert: return 'I';
    default: return 'X';
  }
}

void show_menu(std::string_view PAGE, int CREATR, bool KivraDyne_OK) {
  CLEAR(qio::kScreenUnit);
  qio::screen_line(std::string(19, ' ') + "****  Page " + std::string(PAGE) + ": End of Session  ****");
  qio::screen_line("");
  qio::screen_line("");
  qio::screen_line(" 1) Exit to operating system and update data file");
  qio::screen_line(" 2) Exit to operating system WITHOUT updating data file");
  qio::screen_line("");
  qio::screen_line(" 3) Execute simulation in interactive mode");
  qio::screen_line(" 4) Execute simulation in silent mode");
  qio::screen_line("");
  qio::screen_line(" 5) Produce diskfile of input data");
  if (CREATR <= 6 || CREATR >= 10)
    qio::screen_line(" 6) Produce \"WAVEOUT\" file containing regular wave kinematics data");
  const char* body = CREATR == 10 ? "Barge" : CREATR == 13 ? "Tanker" : "Vessel";
  qio::screen_line("");
  qio::screen_line(std::string(" 7) Import ") + body + " and environment data from an external file");
  if (CREATR >= 7 && CREATR != 16) qio::screen_line(" 8) Import mooring system data from an external file");
  if (CREATR == 10 || CREATR == 13)
    qio::screen_line(std::string(" 9) Import ") + (CREATR == 10 ? "Tug" : "Buoy") + " data from an external file");
  if (KivraDyne_OK) {
    qio::screen_line("");
    qio::screen_line("10) Chain to KivraDyne");
  }
  qio::screen_line("");
  qio::screen_line("  (Press <RETURN> to review data)");
}

}  // namespace

void set_wave_report(void (*report)()) { g_wave_report = report ? report : wave_report_unavailable; }

const std::vector<std::string>& input_echo_faults() { return g_menu.echo_faults; }

bool take_save_echo_turn(std::string_view INDUMP) {
  if (std::exchange(g_menu.save_echo_taken, true)) return false;
  // The echo of item 5 that still stands, changed by the user or not, is
  // the user's: the save's echo takes its place, and a save not made keeps it.
  g_menu.save_echo_is_users = !g_menu.user_echo_file.empty() &&
                              echo_file_at(std::string(qio::name_without_padding(INDUMP))) == g_menu.user_echo_file;
  g_menu.echo_in_writing = qio::name_without_padding(INDUMP);
  return true;
}

bool save_echo_in_writing() { return !g_menu.echo_in_writing.empty(); }

void save_stopped_in_its_echo(std::string_view case_file) {
  const std::string echo = std::exchange(g_menu.echo_in_writing, std::string());
  if (echo.empty()) return;
  // The echo opened for the save (still connected, or lost at its close)
  // holds part of the case not saved; one that could not be opened was not
  // touched.
  const bool connected = qio::unit_file(1) == echo;
  if (connected) (void)qio::close_unit(1);
  if (connected || qio::write_lost(echo)) {
    g_menu.save_echo = echo;
    g_menu.save_echo_identity = qio::file_identity(echo);
  }
  save_not_made(qio::lines_in_columns("     The save stopped while its input echo \"" + echo +
                                      "\" was written: it was not made, and the case files are as they were."),
                case_file);
}

void forget_save_echo_turn() { g_menu.save_echo_taken = false; }

std::vector<std::string> save_not_made(std::vector<std::string> why, std::string_view case_file) {
  g_menu.unsaved_why = why;
  g_menu.unsaved_case = case_file;
  const std::string echo = std::exchange(g_menu.save_echo, std::string());
  if (!echo.empty()) {
    g_menu.save_echo_taken = false;
    // Only the file this session wrote for the save goes: a link, a file
    // written since, or one written over the user's echo, stays; the last
    // stands for the user's echo from now on.  An echo gone meanwhile (the
    // user removed it) is said nothing of.
    struct stat st {};
    const bool stands = !echo_file_at(echo).empty();
    const bool ours = stands && ::lstat(echo.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                      qio::file_identity(echo) == g_menu.save_echo_identity;
    const bool users = std::exchange(g_menu.save_echo_is_users, false);
    if (ours && users) g_menu.user_echo_file = echo_file_at(echo);
    const std::string removed = "     The input echo \"" + echo +
                                "\" showed the case that was not saved: it is removed.";
    const std::vector<std::string> said = !stands ? std::vector<std::string>()
                                          : ours && !users && ::unlink(echo.c_str()) == 0
                                              ? qio::lines_in_columns(removed)
                                              : echo_not_of_the_case(echo, case_file);
    why.insert(why.end(), said.begin(), said.end());
  }
  g_menu.unsaved = why;
  return why;
}

void save_made() {
  g_menu.save_echo.clear();
  g_menu.unsaved.clear();
  g_menu.unsaved_why.clear();
}

const std::vector<std::string>& unsaved_case_lines() { return g_menu.unsaved; }

void reset_end_of_session_menu() {
  g_menu = MenuState{};
  g_transcript_lock.release();
}

void FINTOP(std::string_view PAGE, int CREATR, int& LRETRN, std::string_view INDUMP, std::string_view EDPRG, int& IPAG,
            int& LCOPY, int& EDUNIT, int& UNTSAV, int& LBACK, int& WARNEM, int& FWARN, int CMPUTR,
            int WriteAuxDatFiles) {
  LRETRN = 0;
  const bool KivraDyne_OK = (CREATR == 12 || CREATR == 15) && WriteAuxDatFiles != 0;
  const bool no_findings = WARNEM == 0 && FWARN == 0;

  // The echo replay has printed every page and reached this page again:
  // close the echo file, restore the screen unit, resume the pending choice.
  if (no_findings && LCOPY != 0) {
    LCOPY = 0;
    const bool echo_written = EDUNIT == 1;
    if (echo_written) HCLOSE(1, INDUMP, EDPRG, qio::kScreenUnit);
    EDUNIT = UNTSAV;
    if (echo_written) close_replayed_echo(INDUMP, EDUNIT);
    if (g_menu.USRHCP != 0) {
      g_menu.USRHCP = 0;
    } else if (g_menu.KIVRADYN_GO != 0) {
      LRETRN = 999;
      LBACK = 101;
      return;
    } else if (g_menu.SAVEDATA != 0) {
      LRETRN = 1;
      LBACK = -2;
      return;
    } else {
      LRETRN = 1;
      LBACK = kNavExecute;
      return;
    }
  }

  // Reached through "E": the checks run at once, without the menu.
  if (no_findings && LBACK == kNavExecute) {
    LRETRN = 0;
    return;
  }

  for (;;) {
    show_menu(PAGE, CREATR, KivraDyne_OK);
    int ITEMP = 0;
    ENTSEL(ITEMP, qio::kScreenUnit, qio::kKeyboardUnit, IPAG);
    if (ITEMP == kNavHelp) {
      FINHLP(qio::kScreenUnit, qio::kKeyboardUnit, IPAG, KivraDyne_OK);
      continue;
    }
    switch (ITEMP) {
      case 1:
        g_menu.SAVEDATA = 1;
        LBACK = -2;
        LRETRN = 1;
        return;
      case 2:
        LBACK = 101;
        LRETRN = 1;
        return;
      case 3:
      case kNavExecute:
        LBACK = kNavExecute;
        LRETRN = FWARN != 0 ? 0 : (WARNEM != 0 ? 1 : 0);
        return;
      case 4:
        if (transcript_in_use()) continue;
        CLEAR(qio::kScreenUnit);
        EDUNIT = qio::kServerUnit;
        FWARN = 0;
        WARNEM = 0;
        ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, "Fintop", qio::kScreenUnit, CMPUTR);
        LBACK = kNavExecute;
        LRETRN = 0;
        return;
      case 5:
        LCOPY = 1;
        ZQOPEN(INDUMP, 1, 0, 0, 1, EDPRG, EDUNIT, CMPUTR);
        UNTSAV = EDUNIT;
        EDUNIT = 1;
        g_menu.USRHCP = 1;
        LBACK = kNavFirst;
        LRETRN = 1;
        return;
      case 6:
        if (CREATR <= 6 || CREATR >= 10) {
          g_wave_report();
          continue;
        }
        break;
      case 7:
        DATLOAD(1);
        continue;
      case 8:
        if (CREATR >= 7) {
          DATLOAD(2);
          continue;
        }
        break;
      case 9:
        if (CREATR == 10 || CREATR == 13) {
          DATLOAD(3);
          continue;
        }
        break;
      case 10:
        if (KivraDyne_OK) {
          g_menu.KIVRADYN_GO = 1;
          LBACK = kNavExecute;
          LRETRN = 999;
          return;
        }
        break;
      default:
        break;
    }
    // The letters of the list editors (M, C, D, I, X) are no choice here:
    // passed on, they would end the session and save the case unasked.
    if (ITEMP >= kNavExchange && ITEMP <= kNavM) {
      qio::note_answer(std::string(" ++> \"") + list_letter(ITEMP) +
                       "\" is no choice of this menu: nothing was saved; the menu is shown again.");
      continue;
    }
    if (ITEMP <= 0) {
      LBACK = ITEMP;
      LRETRN = 1;
      return;
    }
    // Any other number (one the menu does not show) shows the menu again.
    qio::note_answer(" ++> \"" + std::to_string(ITEMP) +
                     "\" is no choice of this menu: nothing was saved; the menu is shown again.");
  }
}

// ---------------------------------------------------------------- help

namespace {

void item_heading(int unit, std::string_view number) {
  qio::write_line(unit, "");
  qio::write_line(unit, " ++> Item Number  " + std::string(number));
}

void text(int unit, std::initializer_list<const char*> lines) {
  for (const char* s : lines) qio::write_line(unit, s);
}

void item_text(int unit, int item) {
  switch (item) {
    case 1:
      text(unit, {"     Saves the current *DAT data file and exits; the *BAK and LASTBAK",
                  "     backups are produced when needed.  Useful for saving partly",
                  "     finished data: no error checking is done.  Each use moves the files",
                  "     one step down the cascade *DAT -> *BAK -> LASTBAK -> deleted, so",
                  "     repeated use pushes your first data file off the end of it.  Work",
                  "     on a copy of important files."});
      break;
    case 2:
      text(unit, {"     Ends the program, after a warning, without writing the data: no",
                  "     *DAT, *BAK or LASTBAK file is updated."});
      break;
    case 3:
      text(unit, {"     Runs the final checks with their messages on the console, saves the",
                  "     case and ends the editor: the case is then ready for the analysis",
                  "     program quelda-run, run in this directory.  The same as the",
                  "     \"E\"xecute item of any page or of the opening screen."});
      break;
    case 4:
      text(unit, {"     The same with the messages of the checks sent to the text file",
                  "     \"Diagnostics.qrpt\" instead.  No question is asked: a fatal finding",
                  "     ends the editor without saving, so check such a case again with",
                  "     item 3."});
      break;
    case 5:
      text(unit, {"     Writes a text mirror of the editor screens.  It does not run the",
                  "     *DAT/*BAK/LASTBAK cascade: the only intermediate save without",
                  "     execution is item 1."});
      break;
    case 6:
      text(unit, {"     Writes the text file \"WAVEOUT.qrpt\" with tables of regular-wave",
                  "     properties (group and phase speeds, particle accelerations,",
                  "     velocities and amplitudes) at each wave period."});
      break;
    case 7:
      text(unit, {"     Imports the vessel and environmental data from any data file of the",
                  "     program family; useful for complex vessels such as",
                  "     semisubmersibles."});
      break;
    case 8:
      text(unit, {"     Imports a whole mooring system from any data file of the program",
                  "     family."});
      break;
    case 10:
      text(unit, {"     If the vessel, the moorings and the environment were not changed in",
                  "     this session, chains straight to KivraDyne, to study changes of the",
                  "     time-domain options without rebuilding the support files.  A change",
                  "     of the excursion disk diameter always needs a normal run first."});
      break;
    default:
      break;
  }
}

void import_notes(int unit) {
  text(unit, {"",
              "     The file should come from a program of the same version: update a",
              "     legacy file first with its own program.  You are asked for an",
              "     absolute or relative path in the notation of your operating system,",
              "     for example:",
              "          Unix:        ../cases/platform/TLPDAT",
              "          Windows:     ..\\cases\\platform\\TLPDAT",
              "          classic Mac: ::cases:platform:TLPDAT",
              "     The simpler way is a copy with a short name (for example \"ND\") in",
              "     the working directory."});
}

}  // namespace

void FINHLP(int IOSCRN, int KBD, int& LINE, bool KivraDyne_OK) {
  CLEAR(IOSCRN);
  qio::write_line(IOSCRN, std::string(17, ' ') + "****  End of Session Menu: Help  ****");
  if (LINE == 0) {
    auto screen = [&](std::initializer_list<int> items, bool notes) {
      for (int item : items) {
        item_heading(IOSCRN, std::to_string(item));
        item_text(IOSCRN, item);
      }
      if (notes) import_notes(IOSCRN);
      PRSRET(IOSCRN, KBD, LINE);
    };
    screen({1, 2}, false);
    CLEAR(IOSCRN);
    screen({3, 4}, false);
    CLEAR(IOSCRN);
    screen({5, 6}, false);
    CLEAR(IOSCRN);
    screen({7}, true);
    CLEAR(IOSCRN);
    screen({8}, true);
    if (KivraDyne_OK) {
      CLEAR(IOSCRN);
      screen({10}, false);
    }
    return;
  }
  std::string number = std::to_string(LINE);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  item_heading(IOSCRN, number);
  if (LINE >= 1 && LINE <= 6) {
    item_text(IOSCRN, LINE);
  } else if (LINE == 7 || LINE == 9) {
    item_text(IOSCRN, 7);
    import_notes(IOSCRN);
  } else if (LINE == 8) {
    item_text(IOSCRN, 8);
    import_notes(IOSCRN);
  } else if (LINE == 10 && KivraDyne_OK) {
    item_text(IOSCRN, 10);
  } else {
    qio::write_line(IOSCRN, " ++> Sorry, no help for this line...");
    qio::write_line(IOSCRN, "");
  }
  PRSRET(IOSCRN, KBD, LINE);
}
