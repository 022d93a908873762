// Spectrum statistics: RMS, RMS rate, bandwidth and peak period.
#include "vessel/spcproces.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/psdpek.h"
#include "vessel/wave_psd.h"
#include "vexnal/constants.h"

namespace {


// The guard's question: the first non-blank character of an answer decides;
// empty or blank lines do not count.
char first_answer_character(int kbd) {
  for (;;) {
    const std::string line = qio::read_answer(kbd);
    const std::size_t at = line.find_first_not_of(" \t\r");
    if (at != std::string::npos) return line[at];
  }
}

}  // namespace

void SPCPROCES(std::span<const float> PSD, std::span<const float> W, float& RMS, float& RMSDOT, float& BNDWDTH,
               float& TPEAK) {
  float VAR = 0.0f, VARDOT = 0.0f;
  SMPINT(PSD, VAR, VARDOT);
  RMS = std::sqrt(VAR);
  RMSDOT = std::sqrt(VARDOT);

  float PSDPK = 0.0f;
  int IFIRST = 0, ILAST = 0, IHALFP = 0, IHALFM = 0;
  PSDPEK(PSD, W, PSDPK, TPEAK, IFIRST, ILAST, true, IHALFP, IHALFM);

  const int IDELTA = std::abs(IHALFM - IHALFP);
  if (IHALFP != 0 && IHALFM != 0 && IDELTA > 2) {
    BNDWDTH = std::fabs(W[static_cast<std::size_t>(IHALFM - 1)] - W[static_cast<std::size_t>(IHALFP - 1)]);
    float TESTIT = VAR / PSDPK;
    if (TESTIT < BNDWDTH) BNDWDTH = TESTIT;
    TESTIT = static_cast<float>(kTwoPi * std::sqrt(static_cast<double>(VAR) / VARDOT));
    if (TESTIT < TPEAK) TPEAK = TESTIT;
  } else if (IDELTA > 0) {
    // Half-power points close together, or only one of them on the grid.
    BNDWDTH = VAR / PSDPK;
  } else {
    BNDWDTH = 0.0f;
  }

  const float VARP = BNDWDTH * PSDPK;
  if (std::fabs(1.0f - VARP / VAR) > 1.0f) {
    const int EDUNIT = tpcm().EDUNIT;
    qio::write_line(EDUNIT, " ++> Variance overflow in SPCPROCES;");
    qio::write_line(EDUNIT, "     press \"q\" to quit or \"c\" to continue");
    if (!qio::server_mode(EDUNIT)) {
      const char CDUM = first_answer_character(qio::kKeyboardUnit);
      if (CDUM == 'Q' || CDUM == 'q') qio::stop_program(qio::kExitAbort);
    }
  }
  BNDWDTH = BNDWDTH / kTwoPi;
}
