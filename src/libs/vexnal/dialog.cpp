#include "vexnal/dialog.h"

#include <limits>

#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {
char first_char(const std::string& line) { return line.empty() ? ' ' : line[0]; }
}  // namespace

void READC(std::string& ANSWER, int KBD) {
  const char c = first_char(qio::read_answer(KBD));
  if (ANSWER.empty()) ANSWER.resize(1);
  ANSWER[0] = c;
}

void READC(char& ANSWER, int KBD) { ANSWER = first_char(qio::read_answer(KBD)); }

void READCP(std::string& ANSWER) { READC(ANSWER, qio::kKeyboardUnit); }

void READCP(char& ANSWER) { READC(ANSWER, qio::kKeyboardUnit); }

void TWOPG(int& LCOPY, int IUNIT) {
  // Only the final page and the End of Session menu switch the print mode
  // on (and open the echo file): a page that calls this while the editor
  // is interactive must not start a print pass, which would print every
  // page and then save the case unasked.
  if (LCOPY == 0) return;
  // The count only alternates; at the top of the integer range it goes on
  // from 2, which keeps the alternation and the print mode.
  LCOPY = LCOPY == std::numeric_limits<int>::max() ? 2 : LCOPY + 1;
  if (LCOPY % 2 != 0) {
    PAGE(IUNIT, qio::kScreenUnit, 1, qio::kPrinterUnit);
  } else {
    LINES(IUNIT, 3);
  }
}

void LINES(int IUNIT, int N) {
  for (int i = 0; i < N; ++i) qio::write_line(IUNIT, "");
}

void framed_line(int IUNIT, std::string_view TEXT) {
  qio::write_line(IUNIT, "");
  qio::write_line(IUNIT, TEXT);
  qio::write_line(IUNIT, "");
}

void NOHELP(int IOSCRN, int KBD, int /*ITEM*/) {
  CLEAR(IOSCRN);
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " ++> Sorry, no help for this page...");
  qio::write_line(IOSCRN, "");
  int lback = 0;
  PRSRET(IOSCRN, KBD, lback);
}

void WRNFUL(int& NWARN, int IOSCRN, int KBD) {
  if (NWARN < 5) return;
  int lback = 0;
  PRSRET(IOSCRN, KBD, lback);
  if (lback >= 0) {
    CLEAR(IOSCRN);
    NWARN = 0;
  }
}
