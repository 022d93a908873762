// The final page's tidy-up and one pass of the pre-run checks, shared by the
// final page of the editor and the analysis program.
#include <cmath>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "sysutl/files.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

FinalPageNames tidy_for_final_page() {
  TPCM& t = tpcm();
  FinalPageNames n;
  switch (t.SIMTYP) {
    case 15:
      n = {"SPMIN.qrpt", "Brevmar"};
      t.LSPM() = 1;
      break;
    case 14:
      n = {"TLPIN.qrpt", "Quelmar"};
      t.LSPM() = 0;
      break;
    case 12:
      n = {"MOORIN.qrpt", "Olvamare"};
      t.LSPM() = 0;
      t.XSALM() = 0.0f;
      break;
    case 17:
      n = {"SPARIN.qrpt", "Fenmarel"};
      t.LSPM() = 0;
      t.XSALM() = 0.0f;
      break;
    default:
      n = {"WHOIN.qrpt", "WhoAmI?"};
      break;
  }
  t.LGAP = 0;
  // A wind or current slower than a millionth of a knot is still air or
  // water: it runs as 0 (a speed of 1e-30 squares to nothing in single
  // precision and leaves the low-frequency modes without their drag).
  for (float* speed : {&t.WNDSPD, &t.CURSPD})
    if (std::fabs(*speed) < 1.0e-6f) *speed = 0.0f;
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
  return n;
}

void PRERUN(int& WARNEM, int& FWARN, std::string_view EDPRG, const PrerunHooks& hooks) {
  TPCM& t = tpcm();
  WARNEM = 0;
  FWARN = 0;
  RNGCHK(WARNEM, FWARN);
  // The other checks read the same words as counts and bounds.
  if (FWARN == 0) {
    VESWRN(WARNEM, FWARN, hooks);  // clears the screen first
    LINWRN(WARNEM, FWARN);
    ROADCHK(WARNEM, FWARN);
    SEACHK(WARNEM, FWARN);
    HARDWIRE();
  }
  if (t.WriteAuxDatFiles() == 1) t.EXLOUT = 0;
  if (qio::server_mode(t.EDUNIT)) {
    t.NBUG = 0;
    t.NBUG0 = 0;
    t.IUNIT = 1;
    if (FWARN != 0) {
      HCLOSE(qio::kServerUnit, qio::kDiagnosticsFile, EDPRG, qio::kScreenUnit);
      qio::stop_program(qio::kExitError);
    }
  }
}
