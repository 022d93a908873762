#include <string>

#include "sysutl/failure.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

void ABORT0(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  LBACK = qio::server_mode(IOSCRN) ? 0 : qio::ask_abort(IOSCRN);
}

void SERV_ABORT(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  if (qio::server_mode(IOSCRN)) qio::stop_program(qio::kExitError);
  LBACK = qio::ask_abort(IOSCRN);
}

void FILERR(std::string_view FILNM, std::string_view MAINPG, int IOSCRN, int KBD) {
  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, std::string(" ++> End of file or related file error in routine ") + std::string(MAINPG));
  qio::write_line(IOSCRN, std::string("     file name ") + std::string(FILNM));
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}
