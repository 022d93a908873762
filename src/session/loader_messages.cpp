// The case loader's messages (session/loader_detail.h): the notes of an
// unattended run that refuses a case file or stops on an upgraded one, the
// heading and the abort question, the advice on a damaged case file, and the
// version warnings with the notes on a file of another creator or of an
// older version and its upgrade.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "session/case_file.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/loader_detail.h"
#include "sysutl/files.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace loader_detail {

namespace {

std::string f52(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%5.2f", static_cast<double>(v));
  std::string s(b);
  return s.size() > 5 ? std::string(5, '*') : s;
}

// The version message of a case file older than the program.
std::string predates(float verno, float vernq) {
  return " ++> Version mismatch: Data (version " + f52(verno) + ") predates simulation (version " +
         f52(std::fabs(vernq)) + ")";
}

// An unattended run that stops on a case of an earlier version (or of the
// old 50-line layout) that the upgrade changed says why last, so that the
// reason heads standard error: the version message again, and what to do.
void upgraded_case_note(int loclun, float verno, float versn_delta, float vernq) {
  if (versn_delta > 0.001f) {
    qio::write_line(loclun, "");
    qio::write_line(loclun, predates(verno, vernq));
  }
  qio::write_stop_note(loclun,
                       "     The case was upgraded (the changes are listed in \"Diagnostics.qrpt\"), and an "
                       "unattended run does not analyse an upgraded case: open it in the editor (\"M\"), "
                       "inspect each page and save it.");
}

// Notes on a file of another creator.
void creator_notes(LoadState& s, bool differs) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  const int CREATQ = s.CREATQ;
  const CaseUpgradeHooks& hooks = s.hooks;
  int& ftlsrv = s.ftlsrv;
  const int file_code = s.file_code;
  const int loclun = s.loclun;
  const Messages msg{loclun, !s.server};
  const std::string styp = case_type_name(file_code);
  msg("");
  msg(" ++> Input Data File Creator was " + styp);
  if (differs) {
    msg("     Before importing this data file, you MUST first update it");
    msg("     with version " + f52(std::fabs(id.VERNQ)) + " of " + styp + " on the originating computer platform.");
    // A creator of no known type: the file holds no case.
    if (styp == case_type_name(0)) damaged_file_advice(s, Damage::NoCase, true);
    pause_and_stop(loclun);
  }
  if (CREATQ == 16) {
    if (file_code == 14) {
      msg("");
      msg("     Note: Due to missing tendon information, imports into Nodwell from Quelda");
      msg("           cannot presently model the correct wave response required for");
      msg("           evaluation of wave reflection and absorption coefficients. The");
      msg("           resulting errors are usually small, but not necessarily negligible.");
    }
  } else if (CREATQ == 8) {
    // no import work for this case type
  } else if (CREATQ >= 10 && file_code < 10) {
    if (t.NUMTAB() == 0) MRINIT("C", CREATQ);
  }
  msg("");
  msg("     Although a reasonable effort has been made to achieve cross-compatibility");
  msg("     between data files of different simulations, this cannot be guaranteed.");
  msg("     Carefully inspect each editor screen before proceeding...");
  msg(" ");
  if (file_code == 12 && CREATQ == 15) MORUPD(id.VERNQ, ftlsrv, hooks);
  if (file_code == 9 && CREATQ == 16) inoperative_upgrade();
  if (CREATQ == 17) t.VESTYP() = 6;
}

// Notes on a file of an older version, and its upgrade.
void older_version_notes(LoadState& s, float verno, float versn_delta) {
  const SessionIdentity& id = s.id;
  const CaseUpgradeHooks& hooks = s.hooks;
  int& ftlsrv = s.ftlsrv;
  const int CREATQ = s.CREATQ;
  const int loclun = s.loclun;
  const bool server = s.server;
  const Messages screen_only{loclun, false};
  const Messages msg{loclun, !server};
  const std::string version = predates(verno, id.VERNQ);
  const bool older = versn_delta > 0.001f;
  if (older) {
    screen_only("");
    screen_only(version);
  }
  if (server) screen_only("     PLEASE update your data file editor to the current version...");
  auto forward = [](const Messages& m) {
    m("");
    m("     Although a reasonable effort has been made to insure forward");
    m("     compatibility of data files, this cannot be guaranteed.");
  };
  forward(screen_only);
  if (!server) {
    auto to_file = [&](const std::string& text) {
      if (qio::is_open(kWarningsUnit)) qio::write_line(kWarningsUnit, text);
    };
    if (older) {
      to_file("");
      to_file(version);
    }
    to_file("");
    to_file("     Although a reasonable effort has been made to insure forward");
    to_file("     compatibility of data files, this cannot be guaranteed.");
    msg("     Carefully inspect each editor screen before proceeding...");
    to_file(" ");
  }
  screen_only(" ");
  switch (CREATQ) {
    case 12:
    case 14:
    case 15:
    case 17:
      MORUPD(id.VERNQ, ftlsrv, hooks);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
    case 16:
      inoperative_upgrade();
    default:
      msg("");
      msg(" ++> Unknown file type...");
      pause_and_stop(loclun);
  }
}


}  // namespace

// An unattended run that refuses a case file says what it analyses and what
// the file is, after the loader's own words.
void refused_case_note(int loclun, int file_code, int creatq) {
  std::string name = file_code >= 1 && file_code <= 17 && file_code != 9 ? case_type_name(file_code) : "";
  name.erase(name.find_last_not_of(' ') + 1);
  std::string what;
  if (file_code == creatq)
    what = "this file claims that type but is damaged.";
  else if (!name.empty())
    what = "this file holds a case of type " + std::to_string(file_code) + " (" + name + ").";
  else
    what = "this file is no case file of any type (its case-type word reads " + std::to_string(file_code) + ").";
  qio::write_stop_note(loclun, "     quelda-run analyses tension-leg cases (case type 14); " + what);
}

std::string iw(long v, int w) {
  char b[64];
  std::snprintf(b, sizeof b, "%*ld", w, v);
  std::string s(b);
  return static_cast<int>(s.size()) > w ? std::string(static_cast<std::size_t>(w), '*') : s;
}

void header(const Messages& m) {
  m("");
  m("");
  m(std::string(18, ' ') + " >>> Input File Characteristics <<< ");
}

[[noreturn]] void stop_error() { qio::stop_program(qio::kExitError); }

// The abort question: "A" ends the program as the user's abort.
void abort_question(int loclun, bool server_stops) {
  int answer = 0;
  if (server_stops)
    SERV_ABORT(loclun, qio::kKeyboardUnit, answer);
  else
    ABORT0(loclun, qio::kKeyboardUnit, answer);
  if (answer == -1) qio::stop_program(qio::kExitAbort);
}

// One line after the loader's own words on a damaged case file: what the
// file is and what to do.  Its backup, when there is one, holds the case as
// it stood before its last save.  In the editor an "A" answer to the
// question that follows ends the session (STOPPING: the editor stops on
// its own); an unattended run has stopped, and the line joins its last
// words on standard error.
void damaged_file_advice(const LoadState& s, Damage kind, bool stopping) {
  const std::string file = "\"" + std::string(qio::without_trailing_blanks(s.id.DATFIL)) + "\"";
  const std::string backup(qio::without_trailing_blanks(s.id.BAKFIL));
  // A backup as a save takes one: no link or special file under its name.
  const bool has_backup = !backup.empty() && is_own_plain_file(backup);
  const std::string restore = "copy its backup \"" + backup + "\" over it";
  std::string what;
  switch (kind) {
    case Damage::NoCase: {
      const int code = s.file_code;
      what = code >= 1 && code <= 17
                 ? file + " is damaged (its version word is not a number)"
                 : file + " is no case file (its case-type word reads " + std::to_string(code) + ")";
      break;
    }
    case Damage::Short:
      what = file + " is cut short";
      break;
    case Damage::Long:
      what = file + " holds more than a case";
      break;
  }
  std::string todo;
  if (s.server) {
    // What a file of no case is, the run has said (refused_case_note).
    if (kind == Damage::NoCase)
      qio::write_stop_note(s.loclun, has_backup ? "     Copy its backup \"" + backup + "\" over " + file +
                                                      ", or prepare the case again with the editor \"quelda\"."
                                                : "     Prepare the case again with the editor \"quelda\".");
    else
      qio::write_stop_note(s.loclun, "     " + what + ": " + (has_backup ? restore + ", or " : std::string()) +
                                         "open it in the editor (\"M\"), check every page and save it.");
    return;
  }
  const std::string then = stopping ? "" : "answer \"A\" and ";
  if (kind == Damage::NoCase)
    todo = then + (has_backup ? restore : "create the case anew (\"C\")");
  else
    todo = (has_backup ? "answer \"A\" and " + restore + ", or " : std::string()) + "go on and check every page";
  qio::write_wrapped(s.loclun, "     " + what + ": " + todo + ".");
}

namespace {

// 14a. A case file of another size than the case image: said unless a
// version of this program before 4.9 wrote it (another layout), and a short
// one padded with zeros.
void size_warning(LoadState& s, float verno) {
  TPCM& t = tpcm();
  const int NTOGOQ = kCaseImageWords;
  const int ntogo1 = s.ntogo1;
  const Messages msg{s.loclun, !s.server};
  if (s.file_code != s.CREATQ || verno >= 4.9f) {
    msg("");
    msg(std::string(" ++> Input Data File ") + (ntogo1 > NTOGOQ ? "larger" : "smaller") + " than expected:");
    msg("     Expected " + iw(NTOGOQ, 6) + " I*4s, found " + iw(ntogo1, 6) + " I*4s... CAUTION!");
    damaged_file_advice(s, ntogo1 > NTOGOQ ? Damage::Long : Damage::Short);
  }
  if (ntogo1 < NTOGOQ) {  // a short file is padded with zeros
    const int from = std::max(ntogo1, 0) + 1;
    image(t).sub(from, NTOGOQ - from + 1).clear();
    if (s.id.keeps_change_copy)
      std::memset(s.copies.IOBUF + (from - 1), 0,
                  sizeof(std::int32_t) * static_cast<std::size_t>(NTOGOQ - from + 1));
  }
}

// 14b. A file of the other byte order: the computer that wrote it, and
// with another version the caution of importing between architectures.
void byte_order_warning(const LoadState& s, bool differs) {
  const Messages msg{s.loclun, !s.server};
  msg("");
  msg(std::string(" ++> File was produced on a ") + (tpcm().CMPUTR > 4 ? "Intel" : "Macintosh PPC") + " computer.");
  if (!differs) return;
  msg("     Importing datafiles between chip architectures can be problematic;");
  msg("     proceed with caution; carefully inspect all data screens after import.");
  if (!s.server) abort_question(s.loclun, false);
}

// 14c. The notes on the creator or the version: another creator's file, an
// older version (or the old layout), a later version, another version
// increment.
void version_notes(LoadState& s, float verno, float versn_delta, bool differs) {
  const TPCM& t = tpcm();
  const Messages msg{s.loclun, !s.server};
  if (s.file_code != s.CREATQ) {
    creator_notes(s, differs);
  } else if (versn_delta > 0.001f || t.DAT_ID == 49) {
    older_version_notes(s, verno, versn_delta);
  } else if (versn_delta < -0.001f) {
    msg("");
    msg(" ++> Version mismatch: Data (version " + f52(verno) + ") POSTDATES simulation (version " +
        f52(std::fabs(s.id.VERNQ)) + ")");
    msg("");
    msg("     Data files are NOT generally backwards-compatible!");
    msg("     Carefully inspect each editor screen before proceeding...");
  } else if (t.IVERS_SUFX != 0) {
    msg("");
    msg(" ++> Version increment mismatch: ");
    msg("     DATfile  version  increment  = " + iw(t.IVERS_SUFX, 2));
    msg("     Simulation version increment = " + iw(0, 2));
  }
}

// 14d. The end of the warnings: the editor asks whether to go on; an
// unattended run says why it refuses or stops on the case and stops, or
// takes the case as this program's.
void end_of_warnings(LoadState& s, float verno, float versn_delta) {
  if (!s.server) {
    abort_question(s.loclun, false);
    if (s.ANSWER == 'E') s.ANSWER = 'M';
    return;
  }
  const bool refused = s.file_code != s.CREATQ, damaged = s.copies.IERR1 == 4;
  if (refused)
    refused_case_note(s.loclun, s.file_code, s.CREATQ);
  else if (!damaged && s.ftlsrv != 0)
    upgraded_case_note(s.loclun, verno, versn_delta, s.id.VERNQ);
  if (damaged || s.ftlsrv != 0 || refused) stop_error();
  TPCM& t = tpcm();
  t.CMPUTR = s.id.CMPUTQ;
  t.VERNO = s.id.VERNQ;
}

}  // namespace

// 14. Warnings.
void version_warnings(LoadState& s, float verno, float versn_delta) {
  TPCM& t = tpcm();
  const bool differs = std::fabs(versn_delta) > 0.001f;
  if (!(s.copies.IERR1 == 4 || differs || s.file_code != s.CREATQ || t.DP_FLAG == 1 || (s.ichswp && !s.server) ||
        (t.IVERS_SUFX != 0 && !s.server)))
    return;
  ZQOPEN(kWarningsFile, 1, 0, t.IDRIVE, kWarningsUnit, kCaller, t.EDUNIT, s.id.CMPUTQ);
  s.wrnfil_open = true;
  CLEAR(s.loclun);
  const Messages msg{s.loclun, !s.server};
  header(msg);
  if (t.DP_FLAG == 1) {
    msg("");
    msg(" ++> Fatal Warning: The precision specification of the loaded");
    msg("     DAT_file and the executable are not the same!");
    pause_and_stop(s.loclun);
  }
  if (s.copies.IERR1 == 4) size_warning(s, verno);
  if (s.ichswp) byte_order_warning(s, differs);
  version_notes(s, verno, versn_delta, differs);
  end_of_warnings(s, verno, versn_delta);
}

}  // namespace loader_detail
