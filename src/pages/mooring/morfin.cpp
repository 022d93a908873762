#include "pages/mooring/morfin.h"

#include <string>

#include "pages/vessel/member_coefs.h"
#include "session/case_record.h"
#include "session/end_of_session.h"
#include "session/prerun_checks.h"
#include "sysutl/answers.h"
#include "sysutl/files.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

struct FinalPageState {
  int LRETRN = 0;
  int UNTSAV = 0;
};
FinalPageState g_final;

}  // namespace

void reset_final_page() {
  g_final = FinalPageState{};
  forget_save_echo_turn();
}

namespace {

// The checks of an execute request found something: the menu comes back and
// the case stays unsaved until the user chooses again.
void not_saved_note(int unit, int WARNEM, int FWARN) {
  auto count = [](int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  qio::write_line(unit, "");
  if (FWARN != 0)
    qio::write_wrapped(unit, " ++> The case was not saved (" + count(FWARN, "fatal warning") +
                                 "): it cannot be executed until it is mended; item 1 saves it as it stands.");
  else
    qio::write_wrapped(unit, " ++> The case was not saved (" + count(WARNEM, "warning") +
                                 "): choose item 3 again to save and execute it as it stands, or mend it first.");
}

}  // namespace

void MORFIN(std::string_view PAGE, bool& KIVRADYN_GO) {
  TPCM& t = tpcm();
  int WARNEM = 0;
  int FWARN = 0;
  KIVRADYN_GO = false;

  // Tidy the case record.
  const FinalPageNames names = tidy_for_final_page();
  const std::string& INDUMP = names.INDUMP;
  const std::string& EDPRG = names.EDPRG;

  // The menu, with the checks after each execute request.
  for (;;) {
    FINTOP(PAGE, t.SIMTYP, g_final.LRETRN, INDUMP, EDPRG, t.IPAG, t.LCOPY, t.EDUNIT, g_final.UNTSAV, t.LBACK,
           WARNEM, FWARN, t.CMPUTR, t.WriteAuxDatFiles());
    if (g_final.LRETRN == 1) break;
    if (g_final.LRETRN == 999) {
      KIVRADYN_GO = true;
      break;
    }
    PRERUN(WARNEM, FWARN, EDPRG, PrerunHooks{&CHKPAK});
    if (qio::server_mode(t.EDUNIT)) break;  // warnings alone do not stop a server run
    if (WARNEM == 0 && FWARN == 0) break;
    not_saved_note(t.EDUNIT, WARNEM, FWARN);
    if ((WARNEM + FWARN) % 7 != 0) {
      int answer = 0;
      pause_and_clear(t.EDUNIT, qio::kKeyboardUnit, answer);
    }
  }

  // The first execute or save of the run (or the first after a save not
  // made) prints every page into the echo file.
  if ((t.LBACK == kNavExecute || t.LBACK == -2) && take_save_echo_turn(INDUMP)) {
    ZQOPEN(INDUMP, 1, 0, 0, 1, EDPRG, t.EDUNIT, t.CMPUTR);
    t.LCOPY = 1;
    t.LBACK = kNavFirst;
    g_final.UNTSAV = t.EDUNIT;
    t.EDUNIT = 1;
  }
}
