#include <cmath>
#include <string>

#include "sysutl/failure.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

void ABORT0(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  LBACK = qio::server_mode(IOSCRN) ? 0 : qio::ask_abort(IOSCRN);
  qio::note_unattended_answer(IOSCRN, "\"continue\"");
}

void SERV_ABORT(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  if (qio::server_mode(IOSCRN)) {
    qio::note_unattended_stop(IOSCRN);
    qio::stop_program(qio::kExitError);
  }
  LBACK = qio::ask_abort(IOSCRN);
}

void FILERR(std::string_view FILNM, std::string_view MAINPG, int IOSCRN, int KBD) {
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, std::string(" ++> End of file or related file error in routine ") + std::string(MAINPG));
  qio::write_line(IOSCRN, std::string("     file name ") + std::string(FILNM));
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}

namespace {

// The stop on a value of record line of file FILNM (unit UNIT): " ++> A value
// WHAT in FILNM, line N", a pause, status 1.
[[noreturn]] void bad_table_value(std::string_view FILNM, int UNIT, std::string_view what, int IOSCRN, int KBD) {
  std::string name(FILNM);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const int line = qio::lines_read(UNIT);
  qio::close_unit(UNIT);
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " ++> A value " + std::string(what) + " in " + name + ", line " + std::to_string(line));
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}

}  // namespace

void check_finite_record(std::string_view FILNM, int UNIT, std::span<const float> VALUES, int IOSCRN, int KBD) {
  for (float v : VALUES)
    if (!std::isfinite(v)) bad_table_value(FILNM, UNIT, "that is not a number", IOSCRN, KBD);
}

void table_read_failed(std::string_view FILNM, int UNIT, bool BEYOND_RANGE, std::string_view MAINPG, int IOSCRN,
                       int KBD) {
  if (BEYOND_RANGE) bad_table_value(FILNM, UNIT, "beyond the single-precision range", IOSCRN, KBD);
  FILERR(FILNM, MAINPG, IOSCRN, KBD);
}
