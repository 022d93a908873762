/*
 * Asks whether to go on after an error, or reports a file access failure and stops. ask_abort
 * leaves the server mode test to its caller, while ABORT3 makes it first and hands the choice back
 * through LBACK. An answer ABORT3 cannot place ends in stop_after_pause with the error status, as
 * each ACERR report does.
 */
#include "sysutl/failure.h"

#include <string>

#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {
constexpr std::string_view kAbortPrompt = "Enter \"A\" to abort or Press <RETURN> to continue: ";
constexpr const char* kBell = "\a";
}  // namespace

namespace qio {
int ask_abort(int ioscrn) {
  write_line(ioscrn, kBell);
  WRTLIN(kAbortPrompt, 50, ioscrn);
  const std::string ans = read_answer(kKeyboardUnit);
  // Only the first character counts: "abc" aborts, while an empty line or one starting with a
  // blank continues.
  const char c = ans.empty() ? ' ' : ans[0];
  return (c == 'A' || c == 'a') ? -1 : 0;
}
}  // namespace qio

void ABORT3(int IOSCRN, int KEYBD, int& LBACK, int EXTRA) {
  if (qio::server_mode(IOSCRN)) {
    qio::note_unattended_stop(IOSCRN);
    qio::stop_program(qio::kExitError);
  }
  qio::write_line(IOSCRN, kBell);
  WRTLIN(kAbortPrompt, 50, IOSCRN);
  std::string ans = qio::read_answer(KEYBD).substr(0, 12);
  // Padding makes an empty line and a line of blanks the same answer, continue.
  ans.resize(12, ' ');
  if (ans.find_first_not_of(' ') == std::string::npos) {
    LBACK = 0;
    return;
  }
  std::string first;
  qio::ListReader text_reader(ans);
  if (text_reader.next_text(first) && !first.empty() && (first[0] == 'A' || first[0] == 'a')) {
    LBACK = -1;
    return;
  }
  std::int32_t choice = 0;
  // A fresh reader starts again at the beginning of the answer, since the text attempt has already
  // read from the other one.
  qio::ListReader int_reader(ans);
  // EXTRA > 0 keeps the default 0 from matching: a typed 0 is then unrecognized, not a choice.
  if (int_reader.next_int(choice) && (choice == 99 || (EXTRA > 0 && choice == EXTRA))) {
    LBACK = choice;
    return;
  }
  qio::write_line(qio::kScreenUnit, "  ");
  qio::write_line(qio::kScreenUnit, "  >>> Unrecognized option in ABORT3: " + ans);
  qio::write_line(qio::kScreenUnit, "      Press <Return> to continue");
  qio::stop_after_pause(qio::kExitError, [&] { qio::read_answer(KEYBD); });
}

void ACERR(std::string_view WHERE, std::string_view WHO, int IOSCRN, int ERR, std::string_view ADVICE) {
  qio::write_line(IOSCRN, "");
  qio::write_wrapped(IOSCRN, std::string(" ++> File not found or file access error in ") + std::string(WHERE));
  qio::write_wrapped(IOSCRN, std::string("     File name: ") + std::string(WHO));
  if (ERR != 0) qio::write_wrapped(IOSCRN, "     Reason: " + qio::system_reason(ERR));
  if (!ADVICE.empty()) qio::write_wrapped(IOSCRN, "     " + std::string(ADVICE));
  qio::write_line(IOSCRN, "");
  // Standard error as the screen: a run without its transcript, no one to ask.
  const bool pause = !qio::server_mode(IOSCRN) && IOSCRN != qio::kStderrUnit;
  if (pause) WRTLIN("Press <RETURN> to continue: ", 28, IOSCRN);
  qio::stop_after_pause(qio::kExitError, [&] {
    if (pause) qio::read_answer(qio::kKeyboardUnit);
  });
}
