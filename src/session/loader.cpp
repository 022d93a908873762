// The case loader: start page, coefficient table and case file, the checks of
// size, creator, version and byte order, text repair, upgrade, count checks,
// a new case, and the finishing stores.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "session/case_file.h"
#include "session/case_session.h"
#include "sysutl/failure.h"
#include "sysutl/files.h"
#include "sysutl/platform.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "sysutl/zero_record.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"

namespace {

constexpr int kWarningsUnit = 21;
constexpr const char* kWarningsFile = "DATUPWRN.qrpt";
constexpr const char* kCaller = "IoInit";
constexpr std::string_view kNoCaseAdvice =
    "There is no case in this directory: prepare one with the editor \"quelda\", or run where the case is.";
// The same in the editor, whose start menu creates one.
constexpr std::string_view kNoCaseEditorAdvice =
    "There is no case in this directory: answer \"C\" to create one, or start quelda where the case is.";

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

std::string f52(float v);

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
  qio::write_stop_note(loclun, "     The case was upgraded (the changes are listed in \"Diagnostics.qrpt\"), and an");
  qio::write_stop_note(loclun, "     unattended run does not analyse an upgraded case: open it in the editor (\"M\"),");
  qio::write_stop_note(loclun, "     inspect each page and save it.");
}

std::string f52(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%5.2f", static_cast<double>(v));
  std::string s(b);
  return s.size() > 5 ? std::string(5, '*') : s;
}
std::string iw(long v, int w) {
  char b[64];
  std::snprintf(b, sizeof b, "%*ld", w, v);
  std::string s(b);
  return static_cast<int>(s.size()) > w ? std::string(static_cast<std::size_t>(w), '*') : s;
}

// Messages go to the message unit and, when asked, to the warnings file.
struct Messages {
  int loclun;
  bool to_file;
  void operator()(const std::string& s) const {
    qio::write_line(loclun, s);
    if (to_file && qio::is_open(kWarningsUnit)) qio::write_line(kWarningsUnit, s);
  }
};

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

// Text repair of an image written by the other byte-order family: each text
// word has its four characters reversed.
void repair_text(TPCM& t, int file_code, bool old_layout, int loclun) {
  CHSWAP(std::span<char>(&t.CID1[0][0], 80), 80, loclun, qio::kKeyboardUnit);
  CHSWAP(std::span<char>(&t.CID2[0][0], 80), 80, loclun, qio::kKeyboardUnit);
  switch (file_code) {
    case 7: case 8: case 10: case 12: case 13: case 14: case 15: case 17: break;
    default: return;
  }
  if (!old_layout) {
    for (auto& type : t.SCOMP)
      for (auto& name : type) CHSWAP(std::span<char>(name, 8), 8, loclun, qio::kKeyboardUnit);
    return;
  }
  // A 50-line image keeps its element names at their old places: 10 names of
  // 2 words for each of 50 line types from word 6,881.
  qrec::WordView names = image(t).sub(6881, 1000);
  for (int w = 1; w <= 1000; ++w) {
    std::uint32_t v = static_cast<std::uint32_t>(names.word(w));
    v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    names.set_word(w, static_cast<std::int32_t>(v));
  }
}

// A count and its range; `fix` is the value a count out of range is limited to.
struct CountCheck {
  std::string name;
  long value;
  long lo, hi;
};

template <class F>
void for_each_count(const TPCM& t, const LOWCOF& c, F&& f) {
  f(CountCheck{"NWP", t.NWP, 0, 100});
  f(CountCheck{"NSEAHT", t.NSEAHT, 0, 6});
  f(CountCheck{"NSEAHG", t.NSEAHG, 0, 40});
  f(CountCheck{"NCURNT", t.NCURNT, 0, 5});
  f(CountCheck{"IVESL", t.IVESL(), 0, 149});
  f(CountCheck{"IBUOY", t.IBUOY(), 0, 149});
  f(CountCheck{"NCYL", t.NCYL, 0, 50});
  f(CountCheck{"NTYP", t.NTYP, 0, 150});
  f(CountCheck{"NLIN", t.NLIN, 0, 150});
  f(CountCheck{"NDYNEV", t.NDYNEV, 0, 150});
  f(CountCheck{"HAWSTP", t.HAWSTP, 0, 150});
  f(CountCheck{"HAWSLN", t.HAWSLN, 0, 150});
  const int ntyp = std::clamp<int>(t.NTYP, 0, 150);
  for (int k = 1; k <= ntyp; ++k) {
    f(CountCheck{"NLINE(" + std::to_string(k) + ")", t.NLINE[k - 1], 0, 151});
    f(CountCheck{"NELEM(" + std::to_string(k) + ")", t.NELEM[k - 1], 0, 25});
    const int nl = std::clamp<int>(t.NLINE[k - 1], 0, 151);
    for (int j = 1; j <= nl; ++j)
      f(CountCheck{"LINTYP(" + std::to_string(j) + "," + std::to_string(k) + ")", t.LINTYP[k - 1][j - 1], 0, 150});
  }
  const int ndyn = std::clamp<int>(t.NDYNEV, 0, 150);
  for (int j = 1; j <= ndyn; ++j) f(CountCheck{"IDYNEV(" + std::to_string(j) + ")", t.IDYNEV[j - 1], 0, 150});
  f(CountCheck{"NUWNPT", c.NUWNPT, 0, 21});
  f(CountCheck{"NUCRPT", c.NUCRPT, 0, 21});
  f(CountCheck{"NUWVPT", c.NUWVPT, 0, 21});
  f(CountCheck{"NUQQPT", c.NUQQPT, 0, 21});
  f(CountCheck{"BUWNPT", c.BUWNPT, 0, 21});
  f(CountCheck{"BUCRPT", c.BUCRPT, 0, 21});
  f(CountCheck{"BUWVPT", c.BUWVPT, 0, 21});
  f(CountCheck{"BUQQPT", c.BUQQPT, 0, 21});
}

}  // namespace

SessionCopies& session_copies() {
  static SessionCopies copies{};
  return copies;
}

void reset_session_copies() { std::memset(&session_copies(), 0, sizeof(SessionCopies)); }

std::string damaged_counts(const TPCM& t, const LOWCOF& c) {
  std::string out;
  for_each_count(t, c, [&](const CountCheck& k) {
    if (k.value < k.lo || k.value > k.hi) {
      if (!out.empty()) out += ", ";
      out += k.name + " = " + std::to_string(k.value);
    }
  });
  return out;
}

void limit_counts(TPCM& t, LOWCOF& c) {
  auto lim = [](std::int32_t& v, int lo, int hi) { v = std::clamp<std::int32_t>(v, lo, hi); };
  lim(t.NWP, 0, 100);
  lim(t.NSEAHT, 0, 6);
  lim(t.NSEAHG, 0, 40);
  lim(t.NCURNT, 0, 5);
  lim(t.IVESL(), 0, 149);
  lim(t.IBUOY(), 0, 149);
  lim(t.NCYL, 0, 50);
  lim(t.NTYP, 0, 150);
  lim(t.NLIN, 0, 150);
  lim(t.NDYNEV, 0, 150);
  lim(t.HAWSTP, 0, 150);
  lim(t.HAWSLN, 0, 150);
  for (int k = 0; k < t.NTYP; ++k) {
    lim(t.NLINE[k], 0, 151);
    lim(t.NELEM[k], 0, 25);
    for (int j = 0; j < t.NLINE[k]; ++j) lim(t.LINTYP[k][j], 0, 150);
  }
  for (int j = 0; j < t.NDYNEV; ++j) lim(t.IDYNEV[j], 0, 150);
  for (std::int32_t* n : {&c.NUWNPT, &c.NUCRPT, &c.NUWVPT, &c.NUQQPT, &c.BUWNPT, &c.BUCRPT, &c.BUWVPT, &c.BUQQPT})
    lim(*n, 0, 21);
}

namespace {

// The loader's shared state: the session, the answer and what the steps
// learn about the file.
struct LoadState {
  const SessionIdentity& id;
  const CaseUpgradeHooks& hooks;
  char& ANSWER;
  SessionCopies& copies;
  int CREATQ = 0;
  bool server = false;
  int loclun = 0;
  int ntogo1 = kCaseImageWords;
  int file_code = 0;  // the case type the file was written as
  int ftlsrv = 0, ichswp = 0, ibatch_loc = 0;
  bool wrnfil_open = false;
  int case_open_error = 0;  // the system's reason when the case file could not be opened
};

// What is wrong with a case file the loader refuses or pads, for the line
// that says what to do with it.
enum class Damage { NoCase, Short, Long };

// One line after the loader's own words on a damaged case file: what the
// file is and what to do.  Its backup, when there is one, holds the case as
// it stood before its last save.  In the editor an "A" answer to the
// question that follows ends the session (STOPPING: the editor stops on
// its own); an unattended run has stopped, and the line joins its last
// words on standard error.
void damaged_file_advice(const LoadState& s, Damage kind, bool stopping = false) {
  const std::string file = "\"" + std::string(qio::without_trailing_blanks(s.id.DATFIL)) + "\"";
  const std::string backup(qio::without_trailing_blanks(s.id.BAKFIL));
  std::error_code ec;
  const bool has_backup = !backup.empty() && std::filesystem::is_regular_file(backup, ec);
  const std::string restore = "copy its backup \"" + backup + "\" over it";
  std::string what;
  switch (kind) {
    case Damage::NoCase: {
      const int code = s.file_code;
      what = code >= 1 && code <= 17 ? file + " is damaged (its version word is not a number)"
                                     : file + " is no case file (its case-type word reads " + std::to_string(code) + ")";
      break;
    }
    case Damage::Short: what = file + " is cut short"; break;
    case Damage::Long: what = file + " holds more than a case"; break;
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
  qio::write_line(s.loclun, "     " + what + ": " + todo + ".");
}

// 1.-2. Start page.
void start_page(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  char& ANSWER = s.ANSWER;
  const int CREATQ = s.CREATQ;
  const bool server = s.server;
  int& ibatch_loc = s.ibatch_loc;
  if (server) {
    if (t.LCOPY == 0) {
      // Without its transcript the run says why on standard error and stops.
      ZQOPEN(qio::kDiagnosticsFile, 1, 0, 0, qio::kServerUnit, kCaller, qio::kStderrUnit, id.CMPUTQ);
      TITLE(CREATQ, id.NAME, id.VERNQ, qio::kServerUnit, qio::kKeyboardUnit, ANSWER, 1);
      if (s.hooks.transcript_opened) s.hooks.transcript_opened(qio::kServerUnit);
    } else {
      TITLE(CREATQ, id.NAME, id.VERNQ, t.EDUNIT, qio::kKeyboardUnit, ANSWER, 1);
    }
    ANSWER = 'E';
  } else {
    if (t.LCOPY == 0) t.EDUNIT = qio::kScreenUnit;
    TITLE(CREATQ, id.NAME, id.VERNQ, t.EDUNIT, qio::kKeyboardUnit, ANSWER, t.LCOPY);
    if (t.LCOPY == 0 && ANSWER == 'B') {
      ibatch_loc = 1;
      ANSWER = 'M';
    }
  }
}

// 3. Echo replay: a transcript being replayed goes straight to its pages.
bool echo_replay() {
  TPCM& t = tpcm();
  if (t.LCOPY == 0) return false;
  TWOPG(t.LCOPY, t.EDUNIT);
  return true;
}

// 4. Coefficient file (a new case keeps the table found on disk).
void read_coefficients(LoadState& s) {
  const SessionIdentity& id = s.id;
  SessionCopies& copies = s.copies;
  LOWCOF& low = lowcof();
  int& IERR0 = copies.IERR0;
  if (s.CREATQ < 10) return;
  qrec::WordView lw = low.words();
  lw.clear();  // a short or missing file leaves zeros
  int n = kLowcofWords;
  DISKIO(1, n, "LOWDAT", 1, IERR0, lw.bytes(), id.CMPUTQ);
  std::memcpy(copies.ILOBUF, lw.bytes().data(), sizeof copies.ILOBUF);
}

// 5.-7. Case file (read for every answer), its version word and the screen
// unit and run-mode word.
void read_case_file(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  DISKIO(1, s.ntogo1, id.DATFIL, 1, s.copies.IERR1, image(t).bytes(), id.CMPUTQ);
  if (s.copies.IERR1 == 1) s.case_open_error = qio::last_open_error();

  // 6. Older writers kept the version only as the bit pattern of IVERSN.
  if (t.VERNO == 0.0f) VRCVRT(t.IVERSN, t.VERNO);

  // 7. Screen unit and run-mode word.
  if (s.server) {
    t.EDUNIT = qio::kServerUnit;
    s.loclun = qio::kServerUnit;
    t.RUNMOD = 3;
  } else {
    t.EDUNIT = qio::kScreenUnit;
    s.loclun = qio::kScreenUnit;
    if (t.RUNMOD == 3) t.RUNMOD = id.run_mode;
  }
}

// 9.-10. Size and creator, and the damaged-file report. Returns whether the
// version word is damaged.
bool check_size_and_creator(LoadState& s) {
  const TPCM& t = tpcm();
  char& ANSWER = s.ANSWER;
  int& ftlsrv = s.ftlsrv;
  const int CREATQ = s.CREATQ;
  const int loclun = s.loclun;
  const bool server = s.server;
  const int file_code = s.file_code;
  const int expected = expected_image_words(file_code);
  if (file_code < 1 || file_code > 17) {
    ftlsrv = -1;
  } else if (expected != 0 && t.NTOGO != expected) {
    const bool own = file_code == CREATQ || file_code == 7 || file_code == 8 || file_code == 11;
    if (t.NTOGO > expected)
      ftlsrv = own ? 1 : 3;
    else
      ftlsrv = own ? 2 : 4;
  }
  // A version word that is not a number passes no version test truly: the
  // file is damaged.  Going on, the case is taken as of this version (no
  // upgrade) and shown page by page.
  const bool bad_version = !std::isfinite(t.VERNO);
  if (bad_version) ftlsrv = -1;
  // 10. Damaged-file report.
  if (ftlsrv == -1) {
    DATCRPT(loclun, server ? 3 : 4);
    if (server) refused_case_note(loclun, file_code, CREATQ);
    damaged_file_advice(s, Damage::NoCase);
    abort_question(loclun, true);
    if (bad_version && ANSWER == 'E') ANSWER = 'M';
  } else if (ftlsrv > 0 && server) {
    DATCRPT(loclun, 1);
    refused_case_note(loclun, file_code, CREATQ);
    abort_question(loclun, true);
  } else if (ftlsrv == 1) {
    DATCRPT(loclun, 2);
    abort_question(loclun, true);
  }
  return bad_version;
}

// 12. Copy for change detection: the image as read, with screen unit 0
// and the session words as the session starts them (below), so that
// what the file held there counts as no change.
void keep_change_copy(SessionCopies& copies) {
  TPCM& t = tpcm();
  const int edunit = t.EDUNIT, lback = t.LBACK, ipag = t.IPAG, lcopy = t.LCOPY;
  t.EDUNIT = 0;
  t.LBACK = t.IPAG = t.LCOPY = 0;
  // Most of the image is zero in most cases: its zero pages stay unwritten.
  qio::copy_record(copies.IOBUF, image(t).bytes().data(), sizeof copies.IOBUF);
  t.EDUNIT = edunit;
  t.LBACK = lback;
  t.IPAG = ipag;
  t.LCOPY = lcopy;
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
    case 12: case 14: case 15: case 17: MORUPD(id.VERNQ, ftlsrv, hooks); break;
    case 1: case 2: case 3: case 4: case 7: case 8: case 10: case 11: case 13: case 16:
      inoperative_upgrade();
    default:
      msg("");
      msg(" ++> Unknown file type...");
      pause_and_stop(loclun);
  }
}

// 14. Warnings.
void version_warnings(LoadState& s, float verno, float versn_delta) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  SessionCopies& copies = s.copies;
  char& ANSWER = s.ANSWER;
  const int CREATQ = s.CREATQ;
  const int NTOGOQ = kCaseImageWords;
  const int IERR1 = copies.IERR1;
  const int ntogo1 = s.ntogo1;
  const int ichswp = s.ichswp;
  const int& ftlsrv = s.ftlsrv;
  const int loclun = s.loclun;
  const bool server = s.server;
  const int file_code = s.file_code;
  const Messages msg{loclun, !server};
  const bool differs = std::fabs(versn_delta) > 0.001f;
  if (IERR1 == 4 || differs || file_code != CREATQ || t.DP_FLAG == 1 || (ichswp && !server) ||
      (t.IVERS_SUFX != 0 && !server)) {
    ZQOPEN(kWarningsFile, 1, 0, t.IDRIVE, kWarningsUnit, kCaller, t.EDUNIT, id.CMPUTQ);
    s.wrnfil_open = true;
    CLEAR(loclun);
    header(msg);
    if (t.DP_FLAG == 1) {
      msg("");
      msg(" ++> Fatal Warning: The precision specification of the loaded");
      msg("     DAT_file and the executable are not the same!");
      pause_and_stop(loclun);
    }
    if (IERR1 == 4) {
      if (file_code != CREATQ || verno >= 4.9f) {
        msg("");
        msg(std::string(" ++> Input Data File ") + (ntogo1 > NTOGOQ ? "larger" : "smaller") + " than expected:");
        msg("     Expected " + iw(NTOGOQ, 6) + " I*4s, found " + iw(ntogo1, 6) + " I*4s... CAUTION!");
        damaged_file_advice(s, ntogo1 > NTOGOQ ? Damage::Long : Damage::Short);
      }
      if (ntogo1 < NTOGOQ) {  // a short file is padded with zeros
        const int from = std::max(ntogo1, 0) + 1;
        image(t).sub(from, NTOGOQ - from + 1).clear();
        std::memset(copies.IOBUF + (from - 1), 0, sizeof(std::int32_t) * static_cast<std::size_t>(NTOGOQ - from + 1));
      }
    }
    if (ichswp) {
      msg("");
      msg(std::string(" ++> File was produced on a ") + (t.CMPUTR > 4 ? "Intel" : "Macintosh PPC") + " computer.");
      if (differs) {
        msg("     Importing datafiles between chip architectures can be problematic;");
        msg("     proceed with caution; carefully inspect all data screens after import.");
        if (!server) abort_question(loclun, false);
      }
    }
    if (file_code != CREATQ) {
      creator_notes(s, differs);
    } else if (versn_delta > 0.001f || t.DAT_ID == 49) {
      older_version_notes(s, verno, versn_delta);
    } else if (versn_delta < -0.001f) {
      msg("");
      msg(" ++> Version mismatch: Data (version " + f52(verno) + ") POSTDATES simulation (version " +
          f52(std::fabs(id.VERNQ)) + ")");
      msg("");
      msg("     Data files are NOT generally backwards-compatible!");
      msg("     Carefully inspect each editor screen before proceeding...");
    } else if (t.IVERS_SUFX != 0) {
      msg("");
      msg(" ++> Version increment mismatch: ");
      msg("     DATfile  version  increment  = " + iw(t.IVERS_SUFX, 2));
      msg("     Simulation version increment = " + iw(0, 2));
    }
    // End of the block.
    if (!server) {
      abort_question(loclun, false);
      if (ANSWER == 'E') ANSWER = 'M';
    } else {
      if (file_code != CREATQ) refused_case_note(loclun, file_code, CREATQ);
      else if (IERR1 != 4 && ftlsrv != 0) upgraded_case_note(loclun, verno, versn_delta, id.VERNQ);
      if (IERR1 == 4 || ftlsrv != 0 || file_code != CREATQ) stop_error();
      t.CMPUTR = id.CMPUTQ;
      t.VERNO = id.VERNQ;
    }
  }
}

// Every count that later serves as a bound must lie in its range.
void check_counts(LoadState& s) {
  TPCM& t = tpcm();
  LOWCOF& low = lowcof();
  const int loclun = s.loclun;
  const std::string bad = damaged_counts(t, low);
  if (!bad.empty()) {
    DATCRPT(loclun, s.server ? 3 : 4);
    qio::write_line(loclun, " ++> Counts out of range: " + bad);
    abort_question(loclun, true);
    limit_counts(t, low);
    if (s.ANSWER == 'E') s.ANSWER = 'M';
  }
}

// A file cut short before its version word holds no creator, version or
// writer that could be judged (the zeros it is padded with would read as a
// file of version 0.00 from another computer): a server run reports the
// size, as for any short file, and stops.
void stop_if_cut_before_version(const LoadState& s) {
  constexpr int kVersionWord = static_cast<int>(offsetof(TPCM, VERNO) / 4) + 1;
  if (s.copies.IERR1 != 4 || s.ntogo1 >= kVersionWord) return;
  const Messages msg{s.loclun, false};
  CLEAR(s.loclun);
  header(msg);
  msg("");
  msg(" ++> Input Data File smaller than expected:");
  msg("     Expected " + iw(kCaseImageWords, 6) + " I*4s, found " + iw(std::max(s.ntogo1, 0), 6) +
      " I*4s... CAUTION!");
  damaged_file_advice(s, Damage::Short);
  stop_error();
}

// 9.-14. Checks of the case image read: size, creator, version, byte order
// and counts, with their warnings.
void read_case_image(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  s.file_code = t.SIMTYP;
  const int file_code = s.file_code;
  if (s.server) stop_if_cut_before_version(s);
  const bool bad_version = check_size_and_creator(s);
  keep_change_copy(s.copies);
  if (bad_version) t.VERNO = id.VERNQ;
  // 13. Byte-order family and text repair, on the layout the file has.
  const float verno = std::fabs(t.VERNO);
  const float versn_delta = std::fabs(id.VERNQ) - verno;
  const bool old_layout = t.DAT_ID == 49 || verno < 6.00999f;
  s.ichswp = big_endian_family(id.CMPUTQ) != big_endian_family(t.CMPUTR) ? 1 : 0;
  if (s.ichswp) repair_text(t, file_code, old_layout, s.loclun);
  version_warnings(s, verno, versn_delta);
  check_counts(s);
}

// 15. Coefficient file missing while wind or current forces use it.
void check_coefficient_file(LoadState& s) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  const int CREATQ = s.CREATQ;
  const int loclun = s.loclun;
  const bool server = s.server;
  const Messages msg{loclun, !server};
  if (s.copies.IERR0 != 1 || CREATQ < 10) return;
  std::int32_t swnfm = 0, scrfm = 0, swvfm = 0;
  std::int32_t wndusr = 0, curusr = 0, wavusr = 0, lctnkr = 0, lwtnkr = 0, lwnbrg = 0, lcrbrg = 0;
  INITFM(t.LWBARG(), swnfm, t.LCBARG(), scrfm, t.LWVCOF(), swvfm, loclun);
  TNKRID(t.LWBARG(), swnfm, wndusr, t.LCBARG(), scrfm, curusr, t.LWVCOF(), swvfm, wavusr, lctnkr, lwtnkr, lwnbrg,
         lcrbrg, loclun);
  if (wndusr == 1 || curusr == 1) {
    CLEAR(loclun);
    if (!server && !s.wrnfil_open) {
      ZQOPEN(kWarningsFile, 1, 0, t.IDRIVE, kWarningsUnit, kCaller, t.EDUNIT, id.CMPUTQ);
      s.wrnfil_open = true;
    }
    header(msg);
    msg("");
    msg(" ++> LOWDAT file not found. User-specified environmental coefficients ");
    msg("     will be missing.");
    abort_question(loclun, true);
    s.ANSWER = 'M';
    auto replace = [&](std::int32_t& word, int from, int to) {
      for (int f = 1; f <= 3; ++f)
        if (NIBVAL(word, f, loclun) == from) NIBSET(word, f, to, loclun);
    };
    replace(t.LWBARG(), 1, 4);
    replace(t.LCBARG(), 1, 6);
    replace(t.LWVCOF(), 1, 2);
    if (CREATQ == 10 || CREATQ == 13) {
      replace(t.BLWBRG(), 1, 3);
      replace(t.BLCBRG(), 1, 3);
      replace(t.BWVCOF(), 1, CREATQ == 10 ? 2 : 4);
    }
  }
}

// 17. New case.
void new_case_defaults(int CREATQ) {
  TPCM& t = tpcm();
  image(t).clear();
  for (auto& m : t.MOTION) m = 1;
  qrec::set_text(t.CID1, "");
  qrec::set_text(t.CID2, "");
  t.IVERS_SUFX = 0;
  t.IUNIT = 1;
  t.WAVTYP = t.WNDTYP = t.NDIR = 1;
  t.IVESL() = 1;
  t.LFORCE = t.LODRAO = 1;
  t.ROLTYP() = 1;
  t.NSEAHG = t.NSEAHT = 1;
  t.LDYN() = t.LQUAS() = 1;
  t.VESTYP() = 1;
  t.NCURNT = t.N_OCHI_COMP = 2;
  t.NA = 6;
  t.NWP = 30;
  t.NEGSUM = t.LRANDM = t.LSWELL = t.LSWEL2 = t.PRNRAO = 0;
  t.DWATR = 64.0f;
  auto body_factors = [](BodyBlock& b) {
    for (float* f : {&b.BOWFAC, &b.VWDFAC, &b.WVFCX, &b.WVFCY, &b.WVFCM, &b.WVDGCX, &b.WVDGCY, &b.WVDGCM,
                     &b.VWDRGFC, &b.XCURNTDN, &b.XCURNTUP, &b.YCURNTDN, &b.YCURNTUP, &b.WNDFAC, &b.CURFAC,
                     &b.XSHDOW, &b.YSHDOW})
      *f = 1.0f;
  };
  body_factors(t.body1);
  t.DURATN = 1.0f;
  t.STRNFC() = 1.25f;
  t.COSEXP = 2.0f;
  t.SWLWID = t.WAVWID = 0.1f;
  t.ANGSEC = 180.0f;
  t.LOADED() = t.DFTPCT() = 100.0f;
  t.LCBARG() = t.LWBARG() = t.LWVCOF() = 273;
  for (int k = 0; k < 100; ++k) t.T[k] = (k == 0) ? 5.0f : t.T[k - 1] + 0.5f;
  switch (CREATQ) {
    case 10: case 13:
      t.BRLTYP() = 1;
      body_factors(t.body2);
      t.BLCBRG() = 1092;
      t.BLWBRG() = 546;
      t.BLODED() = t.BDFTPC() = 100.0f;
      t.BWVCOF() = CREATQ == 13 ? 1092 : 273;
      t.BVSTYP() = CREATQ == 13 ? 4 : 1;
      t.IARCO() = CREATQ == 13 ? 1 : 0;
      break;
    case 2: t.VESTYP() = 2; break;
    case 3: case 14: t.VESTYP() = 3; t.LWVCOF() = 546; break;
    case 4: t.VESTYP() = 4; t.LWVCOF() = 1092; break;
    case 17: t.VESTYP() = 3; t.LWVCOF() = 819; break;
    default: break;
  }
}

// 18. Finishing stores (answers M, B and C).
void finishing_stores(const LoadState& s, bool new_case) {
  TPCM& t = tpcm();
  const SessionIdentity& id = s.id;
  const int CREATQ = s.CREATQ;
  const int NTOGOQ = kCaseImageWords;
  t.VERNO = id.VERNQ;
  t.IYEAR = id.IYEARQ;
  t.SIMTYP = CREATQ;
  t.EDUNIT = qio::kScreenUnit;
  t.IBATCH = s.ibatch_loc;
  t.SRCDAT = new_case ? id.run_mode : t.RUNMOD;
  t.RUNMOD = id.run_mode;
  t.CMPUTR = id.CMPUTQ;
  t.NTOGO = NTOGOQ;
  if (t.LGAP < 0 || t.LGAP > 2 || CREATQ >= 10) t.LGAP = 0;
  if (CREATQ < 10) {
    t.MORFBK() = 0;
    t.CATFBK() = 0;
    t.BMRFBK() = 0;
    t.BCTFBK() = 0;
  }
  if (t.IUNIT != 1 && t.IUNIT != t.EDUNIT && t.IUNIT != 99) t.IUNIT = 1;
}

}  // namespace

void IOINIT(const SessionIdentity& id, const CaseUpgradeHooks& hooks, char& ANSWER, int& JMPLOC,
            SessionCopies& copies) {
  TPCM& t = tpcm();
  LoadState s{id, hooks, ANSWER, copies, id.CREATQ, id.run_mode == 3};

  // 1.-2. Start page.
  JMPLOC = 0;
  start_page(s);

  // 3. Echo replay.
  if (echo_replay()) {
    JMPLOC = 200;
    return;
  }

  // 4. Coefficient file.
  read_coefficients(s);

  // 5.-7. Case file.
  read_case_file(s);

  const bool new_case = ANSWER == 'C';
  // 8. No case file.  Where there is none, the editor and the unattended
  // run each say what to do.
  if (copies.IERR1 == 1 && !new_case)
    ACERR(id.EDPRG, id.DATFIL, s.loclun, s.case_open_error,
          s.case_open_error != ENOENT ? std::string_view{} : s.server ? kNoCaseAdvice : kNoCaseEditorAdvice);

  if (!new_case) {
    // 9.-14. Checks of the image and their warnings.
    read_case_image(s);

    // 15. Coefficient file missing.
    check_coefficient_file(s);
    // The upgrade has written its notes: the warnings file is complete.
    if (s.wrnfil_open) HCLOSE(kWarningsUnit, kWarningsFile, kCaller, s.loclun);

    // The words that steer the echo replay and the page walk belong to the
    // session, not to the case: whatever the file held there (a saved print
    // pass, a page counter, words moved in by the upgrade or an image read out
    // of step) the session starts as a new one does.  Only the user's Execute
    // or Save then runs the checks and writes the case.
    t.LBACK = 0;
    t.IPAG = 0;
    t.LCOPY = 0;

    // 16. Execute.
    if (ANSWER == 'E') {
      t.LBACK = -1983;
      JMPLOC = 3000;
      return;
    }
  } else {
    // 17. New case.
    new_case_defaults(id.CREATQ);
  }

  // 18. Finishing stores.
  finishing_stores(s, new_case);
  JMPLOC = 0;
}
