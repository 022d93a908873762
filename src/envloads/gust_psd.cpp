// Wind and current gust spectra.
#include "envloads/gust_psd.h"

#include <cmath>
#include <string>

#include "envloads/fatal.h"
#include "envloads/user_tables.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace {


// Gives the spectral density of the wind or current speed at one frequency. WNDSPC converts the
// mean speed from knots and picks the reference lengths of the unit system before it branches on
// the spectrum type; CURSPC uses its inputs as they come. Types backed by a file go to the user
// table functions. A wrong unit system or API parameter ends in quit, which reads an answer only
// when the screen unit is not 41.
[[noreturn]] void quit(int IOSCRN, const char* text) {
  qio::lwrite(IOSCRN, {text});
  qio::stop_after_pause(qio::kExitError, [&] {
    if (IOSCRN != 41) {
      char answer = ' ';
      READCP(answer);
    }
  });
}

}  // namespace

float WNDSPC(float W0, float VEL, float WNDDEN, int NUNTS, int WNDTYP, float APIPRM, float WSPEC_HGT,
             float& V_ADJ_RAT, int IOSCRN) {
  float VELP = 0.0f, LENPRM = 0.0f, ZREF = 0.0f;
  if (NUNTS == 0) {
    VELP = VEL * 1.6867f;
    LENPRM = 626.67f;
    ZREF = 32.81f;
  } else if (NUNTS == 1) {
    VELP = VEL * 0.5139f;
    LENPRM = 191.0f;
    ZREF = 10.0f;
  } else {
    quit(IOSCRN, " >>! NUNTS error in WNDSPC, <RETURN> to quit");
  }
  V_ADJ_RAT = 1.0f;
  switch (WNDTYP) {
    case 1: {
      if (VELP == 0.0f) return 0.0f;
      const float X = W0 * LENPRM / VELP;
      return 0.02f * VELP * LENPRM * X / std::pow(1.0f + X * X, 1.333333f);
    }
    case 2:
      return WNDDEN;
    case 3:
      return 0.0f;
    case 4: {
      if (APIPRM <= 0.0f) quit(IOSCRN, " >>! API parameter error in WNDSPC, <RETURN> to quit");
      if (VELP == 0.0f) return 0.0f;
      const float WP = APIPRM * VELP * kTwoPi / ZREF;
      return 0.02676f * VELP * VELP / (WP * std::pow(1.0f + 1.5f * W0 / WP, 1.66667f));
    }
    case 5: {
      const float zr = NUNTS == 0 ? WSPEC_HGT / 32.81f : WSPEC_HGT * 0.1f;
      const float u = VEL * 0.05139f;
      const float C = 0.0573f * std::sqrt(1.0f + 1.5f * u);
      // At the relative height zc the term 1 + C ln(zr) becomes zero, so the factor is computed
      // only from 1 percent above it. At the reference height zr is 1, the logarithm 0 and the
      // factor 1.
      const float zc = std::exp(-1.0f / C);
      if (zr > 1.01f * zc) {
        const float r = 1.0f / (1.0f + C * std::log(zr));
        V_ADJ_RAT = r * r;
      } else {
        V_ADJ_RAT = 0.0f;
      }
      if (u == 0.0f) return 0.0f;
      const float f = (W0 / kTwoPi) * 172.0f * std::pow(zr, 0.6666667f) / std::pow(u, 0.75f);
      float density = (320.0f / kTwoPi) * u * u * std::pow(zr, 0.45f) / std::pow(1.0f + std::pow(f, 0.468f), 3.5612535f);
      // The formula works in metres per second for both unit systems; 10.764 turns its square
      // metres into square feet.
      if (NUNTS == 0) density = density * 10.764f;
      return density;
    }
    case 6:
      return UWNDSPEC(W0, IOSCRN, "WINDSPEC.txt");
    default:
      envl::fatal(IOSCRN, "WNDSPC: wind spectrum type " + std::to_string(WNDTYP) + " names no spectrum");
  }
}

float CURSPC(float W0, float CURDEN, int CURTYP, int IOSCRN) {
  switch (CURTYP) {
    case 0:
      return 0.0f;
    case 1:
      return CURDEN;
    case 3:
      return W0 <= 0.1257f ? CURDEN : 0.0f;
    default:
      return UCURSPEC(W0, IOSCRN, "CRNTSPEC.txt");
  }
}
