/*
 * Adds one to NWRN, pausing first when WARNEM and FWARN, both positive, sum to a multiple of
 * WRNLIM.
 */
#include "session/prerun_checks.h"
#include "sysutl/screen.h"

void WRNINC(int& NWRN, int& WARNEM, int& FWARN, int EDUNIT, int KBD, int WRNLIM) {
  if (FWARN > 0 && WARNEM > 0 && WRNLIM > 0 && (WARNEM + FWARN) % WRNLIM == 0) {
    int answer = 0;
    pause_and_clear(EDUNIT, KBD, answer);
  }
  NWRN += 1;
}
