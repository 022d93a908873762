#include "vessel/jackup.h"

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

// The console lines, the wait and the stop shared by the five calls.  The
// lines go to the console itself; in server mode nobody can answer: the
// finding goes to the transcript and the run stops without reading.
[[noreturn]] void inoperative() {
  // Unattended, the finding goes to the transcript, with no prompt.
  if (qio::server_mode(tpcm().EDUNIT)) {
    qio::write_line(tpcm().EDUNIT, " ++> You are in an inoperative vessel utility file!");
    qio::stop_program(qio::kExitError);
  }
  qio::write_line(qio::kScreenUnit, " ++> You are in an inoperative vessel utility file!");
  qio::write_line(qio::kScreenUnit, "     Press <Return> to quit");
  (void)qio::read_answer(qio::kKeyboardUnit);
  qio::stop_program(qio::kExitError);
}

}  // namespace

void JCKCHR() { inoperative(); }
void JCKFRC(int&) { inoperative(); }
void JCKRAO() { inoperative(); }
void JCKSUM() { inoperative(); }
void JCKOUT() { inoperative(); }
