// The current force coefficients.
#include "envloads/current_coefficients.h"

#include <cmath>
#include <span>
#include <string>

#include "envloads/fatal.h"
#include "envloads/sines.h"
#include "envloads/tanker_current.h"
#include "envloads/user_tables.h"
#include "envloads/wind_coefficients.h"
#include "session/case_record.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/tables.h"

namespace {

const char* const kComponentName[3] = {"x force", "y force", "yaw moment"};

// The creator is tested first, then ISPM; a pair not listed falls through to the general file, as
// CREATR 13 with ISPM 1 does. The names are padded with blanks to 13 characters.
const char* user_current_file(int CREATR, int ISPM) {
  if (CREATR == 13) {
    if (ISPM == 2) return "BUOYCRNT.txt ";
    if (ISPM == 3) return "TANKCRNT.txt ";
  } else if (CREATR == 10) {
    if (ISPM == 2) return "TUGCRNT.txt  ";
    if (ISPM == 3) return "BARGCRNT.txt ";
  }
  return "CRNTCOFS.txt ";
}

// The table covers 0 to 180 degrees, so the other side is read by symmetry. An attack angle of 270
// degrees folds to -90, reads the table at 90, and turns the sign of Cy and Cz but not of Cx.
float case_table(int IXYZ, float CURANG, int IOSCRN) {
  const LOWCOF& w = lowcof();
  const int n = w.NUCRPT;
  if (n < 2 || n > 21) {
    envl::fatal(IOSCRN, "CRNTCF: the current coefficient table of LOWDAT holds " + std::to_string(n) +
                            " rows; it needs 2 to 21");
  }
  const float phi = ANGSYM(CURANG) * kDegPerRad;
  const float a = std::abs(phi);
  const float* column = IXYZ == 1 ? w.UCRCX : IXYZ == 2 ? w.UCRCY : w.UCRCZ;
  int IER = 0, MIN = 1;
  // The search comes first because the interpolation takes its place in the table from MIN.
  BSRCH(w.UCRANG, a, IER, MIN, n);
  float value = 0.0f;
  INTERP(w.UCRANG, std::span<const float>(column, 21), a, value, MIN);
  if (IXYZ != 1 && std::signbit(phi)) value = -value;
  return value;
}

}  // namespace

float CRNTCF(int IXYZ, std::int32_t NIBPAK, float LOADED, float BOWTYP, float HOVERD, float CURANG, float XCURAR,
             float YCURAR, float XCARM, float YCARM, float LWL, float BWL, int IOSCRN, int ISPM, int CREATR) {
  const int COFTYP = NIBVAL(NIBPAK, IXYZ, IOSCRN);
  // With other codes refused here, the default branch of the switch serves code 7 alone.
  const bool known = (COFTYP >= 1 && COFTYP <= 7) || COFTYP == 15;
  if (IXYZ < 1 || IXYZ > 3 || !known) {
    const std::string component = IXYZ >= 1 && IXYZ <= 3 ? kComponentName[IXYZ - 1] : "component";
    envl::fatal(IOSCRN, "CRNTCF: current force model code " + std::to_string(COFTYP) + " of the " + component +
                            " (" + std::to_string(IXYZ) + ") names no model");
  }
  const SinesRecord& s = SINES;
  switch (COFTYP) {
    case 4:
    case 5:
    case 6:
    case 15:
      if (!envl::tanker_current_complete(COFTYP)) envl::check_current_models(NIBPAK, IOSCRN);
      return envl::tanker_current(COFTYP, IXYZ, LOADED, BOWTYP, HOVERD, LWL, BWL);
    case 3: {
      // The caller multiplies by the reference area, so dividing by it leaves the load on the
      // projected area: with c 0.6, Ap 500 and XCURAR 200, Cx is -1.5, and -1.5 x 200 is -0.6 x
      // 500. A zero area skips the division; the load it multiplies is zero anyway.
      const float Ap = APERP(XCURAR, YCURAR, CURANG);
      const float c = s.C1, sn = s.S1;
      if (IXYZ == 1) return XCURAR == 0.0f ? -c : -c * Ap / XCURAR;
      if (IXYZ == 2) return YCURAR == 0.0f ? -sn : -sn * Ap / YCURAR;
      // The moment is scaled by YCURAR x LWL, hence the division by both.
      const float arm = XCARM * c - YCARM * sn;
      return YCURAR == 0.0f ? arm / LWL : arm * Ap / (YCURAR * LWL);
    }
    case 1:
      return case_table(IXYZ, CURANG, IOSCRN);
    case 2:
      return USRCRN(IXYZ, CURANG, IOSCRN, 5, user_current_file(CREATR, ISPM));
    default: {
      const float c = s.C1, sn = s.S1;
      if (IXYZ == 1) return -c;
      if (IXYZ == 2) return -sn;
      return (XCARM * c - YCARM * sn) / LWL;
    }
  }
}
