// The working state of the case loader (IOINIT, session/case_session.h),
// shared by its files: the session's start, the case file read, a new case
// and the finishing stores (loader.cpp); the checks of the case image read
// and of the coefficient file (loader_checks.cpp); and the loader's messages,
// with the damaged-file advice and the version warnings (loader_messages.cpp).
#pragma once
#include <string>

#include "session/case_record.h"
#include "session/case_session.h"
#include "sysutl/units.h"

namespace loader_detail {

inline constexpr int kWarningsUnit = 21;
inline constexpr const char* kWarningsFile = "DATUPWRN.qrpt";
inline constexpr const char* kCaller = "IoInit";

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

// Messages go to the message unit and, when asked, to the warnings file.
struct Messages {
  int loclun;
  bool to_file;
  void operator()(const std::string& s) const {
    qio::write_line(loclun, s);
    if (to_file && qio::is_open(kWarningsUnit)) qio::write_line(kWarningsUnit, s);
  }
};

// The heading of the loader's warnings on the file read.
void header(const Messages& m);

// V right-aligned in W columns, stars where it does not fit.
std::string iw(long v, int w);

// Stops the program on an error.
[[noreturn]] void stop_error();

// The abort question: "A" ends the program as the user's abort.
void abort_question(int loclun, bool server_stops);

// An unattended run that refuses a case file says what it analyses and what
// the file is, after the loader's own words.
void refused_case_note(int loclun, int file_code, int creatq);

// One line after the loader's own words on a damaged case file: what the
// file is and what to do.  Its backup, when there is one, holds the case as
// it stood before its last save.  In the editor an "A" answer to the
// question that follows ends the session (STOPPING: the editor stops on
// its own); an unattended run has stopped, and the line joins its last
// words on standard error.
void damaged_file_advice(const LoadState& s, Damage kind, bool stopping = false);

// 14. The warnings on a file of another size, byte order, creator or version.
void version_warnings(LoadState& s, float verno, float versn_delta);

// 9.-14. Checks of the case image read: size, creator, version, byte order
// and counts, with their warnings.
void read_case_image(LoadState& s);

// 15. Coefficient file missing while wind or current forces use it.
void check_coefficient_file(LoadState& s);

}  // namespace loader_detail
