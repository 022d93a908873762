#include "pages/mooring/morfin.h"

#include <string>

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
  bool replay_started = false;  // the echo replay of an execute or save has run
};
FinalPageState g_final;

}  // namespace

void reset_final_page() { g_final = FinalPageState{}; }

void MORFIN(std::string_view PAGE, bool& KIVRADYN_GO) {
  TPCM& t = tpcm();
  int WARNEM = 0;
  int FWARN = 0;
  KIVRADYN_GO = false;

  // Tidy the case record.
  std::string INDUMP, EDPRG;
  switch (t.SIMTYP) {
    case 15:
      INDUMP = "SPMIN.qrpt";
      EDPRG = "Brevmar";
      t.LSPM() = 1;
      break;
    case 14:
      INDUMP = "TLPIN.qrpt";
      EDPRG = "Quelmar";
      t.LSPM() = 0;
      break;
    case 12:
      INDUMP = "MOORIN.qrpt";
      EDPRG = "Olvamare";
      t.LSPM() = 0;
      t.XSALM() = 0.0f;
      break;
    case 17:
      INDUMP = "SPARIN.qrpt";
      EDPRG = "Fenmarel";
      t.LSPM() = 0;
      t.XSALM() = 0.0f;
      break;
    default:
      INDUMP = "WHOIN.qrpt";
      EDPRG = "WhoAmI?";
      break;
  }
  t.LGAP = 0;
  if (t.COSEXP == 0.0f) t.ALLRAO = 0;
  if (t.PRNRAO == 0) t.ALLRAO = 0;
  t.LSWLOK = 0;
  if (t.LRANDM != 0)
    t.WAVHDG[0] = t.SEAHDG[0];
  else if (t.LSWELL != 0)
    t.WAVHDG[0] = t.SWLHDG;
  if (t.WNDTYP == 3) t.WNDDEN = 0.0f;
  if (t.CURTYP == 0) t.CURDEN = 0.0f;
  if (t.LQUAS() == 0) t.LDYN() = 0;

  // The menu, with the checks after each execute request.
  for (;;) {
    FINTOP(PAGE, t.SIMTYP, g_final.LRETRN, INDUMP, EDPRG, t.IPAG, t.LCOPY, t.EDUNIT, g_final.UNTSAV, t.LBACK,
           WARNEM, FWARN, t.CMPUTR, t.WriteAuxDatFiles());
    if (g_final.LRETRN == 1) break;
    if (g_final.LRETRN == 999) {
      KIVRADYN_GO = true;
      break;
    }
    WARNEM = 0;
    FWARN = 0;
    VESWRN(WARNEM, FWARN);
    LINWRN(WARNEM, FWARN);
    HARDWIRE();
    if (t.WriteAuxDatFiles() == 1) t.EXLOUT = 0;
    if (qio::server_mode(t.EDUNIT)) {
      t.NBUG = 0;
      t.NBUG0 = 0;
      t.IUNIT = 1;
      if (FWARN != 0) {
        HCLOSE(qio::kServerUnit, qio::kDiagnosticsFile, EDPRG, qio::kScreenUnit);
        qio::stop_program(qio::kExitError);
      }
      break;
    }
    if (WARNEM == 0 && FWARN == 0) break;
    if ((WARNEM + FWARN) % 7 != 0) {
      int answer = 0;
      PRSRET(t.EDUNIT, qio::kKeyboardUnit, answer);
      CLEAR(t.EDUNIT);
    }
  }

  // The first execute or save of the run prints every page into the echo file.
  if ((t.LBACK == kNavExecute || t.LBACK == -2) && !g_final.replay_started) {
    g_final.replay_started = true;
    ZQOPEN(INDUMP, 1, 0, 0, 1, EDPRG, t.EDUNIT, t.CMPUTR);
    t.LCOPY = 1;
    t.LBACK = kNavFirst;
    g_final.UNTSAV = t.EDUNIT;
    t.EDUNIT = 1;
  }
}
