// Drag-linearised dynamic catenary stretching.
#include "linedyn/catstr.h"

#include <cmath>

#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/magnitude.h"
#include "vexnal/rootfind.h"

// Splits a line's extension into a sag part and a stretch part. CATSTR settles the zero, very
// stiff and very soft cases first, then finds a linear split in closed form. With NLCAT set it
// goes on to search for the ratio XCAT with NULTMP and replaces the linear results. NULTMP gets
// its coefficients through the shared tmpcm2 record, so they must be stored before the search
// starts.
float NULTMP(float& X) {
  const Tmpcm2Record& t = tmpcm2();
  const float b = t.BETACP + t.DELCOF * X;
  return 1.0f - X * X * (b * b + t.GMCOEF * X * X);
}

void CATSTR(float WFREQ, std::complex<float> CXTEND, float SIGCAT, float PARITQ, float CATMASQ, float CQUAD,
            std::complex<float>& CYCAT, std::complex<float>& CYELAS, float KRAT, float KELAS, float& CQCNST,
            float& XCAT, int IOSCRN, int KBD, bool NLCAT, int CREATR, int ILINE) {
  const float axtend = magnitude(CXTEND);
  CYCAT = {0.0f, 0.0f};
  CYELAS = {0.0f, 0.0f};
  XCAT = 0.0f;
  // CQCNST is left as the caller had it on this return.
  if (axtend == 0.0f) return;
  // 0.848826 is 8 / (3 pi), the usual factor for a linear damper that dissipates as much per cycle
  // as square-law drag in sinusoidal motion.
  const float lin = CREATR == 17 ? 1.2f : 0.848826f;
  CQCNST = lin * axtend * WFREQ * CQUAD;
  if (KRAT > 1.0e5f) {
    CYELAS = CXTEND;
    return;
  }
  if (KRAT < 1.0e-20f) {
    CYCAT = CXTEND;
    XCAT = 1.0f;
    return;
  }
  Tmpcm2Record& t = tmpcm2();
  const float betacp = (KRAT + 1.0f) - WFREQ * WFREQ * CATMASQ / KELAS;
  const float gcoef = CQCNST * WFREQ / KELAS;
  t.BETACP = betacp;
  t.GMCOEF = gcoef * gcoef;
  t.DELCOF = std::fabs(SIGCAT * axtend / KELAS);

  float phic = 0.0f;
  if (betacp == 0.0f) {
    // Resonance of the catenary exactly: the limit of the closed form as the
    // dynamic stiffness goes to zero.
    if (gcoef > 0.0f) {
      XCAT = 1.0f / std::sqrt(gcoef);
      phic = -kHalfPi;
    } else {
      // No drag either: no finite split exists, as a failed root search.
      qio::write_line(IOSCRN, "");
      qio::write_line(IOSCRN, " ++> Error return (IER = " + qio::fmt_i(2, 1) + "; Line #" + qio::fmt_i(ILINE, 3) +
                                  "; Period = " + qio::fmt_f(kTwoPi / WFREQ, 6, 2) +
                                  ") from RTMI in CATSTR... ");
      qio::write_line(IOSCRN, "");
      int lback = 0;
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
    }
  } else {
    const float testarg = gcoef / (betacp * betacp);
    float arg;
    // For small ratios the root formula below would subtract nearly equal numbers, and its value
    // tends to testarg anyway.
    if (testarg < 0.01f) {
      arg = testarg;
    } else {
      const float b2 = betacp * betacp;
      // arg is the tangent of the phase angle and solves arg^2 (1 + arg^2) = testarg^2. With
      // betacp = 1 and gcoef = 1 it is 0.786, and XCAT is then 0.786 too.
      arg = std::sqrt((std::sqrt(1.0f + 4.0f * gcoef * gcoef / (b2 * b2)) - 1.0f) * 0.5f);
    }
    arg = betacp >= 0.0f ? std::fabs(arg) : -std::fabs(arg);
    phic = -std::atan(arg);
    // With hardly any drag, arg / gcoef could become 0 / 0, so the undamped limit 1 / |betacp| is
    // used.
    XCAT = testarg >= 1.0e-15f ? std::fabs(betacp * arg / gcoef) : std::fabs(1.0f / betacp);
  }
  const std::complex<float> rot(std::cos(phic), std::sin(phic));
  CYCAT = XCAT * CXTEND * rot;
  const float ccwke = XCAT * gcoef;
  CYELAS = CYCAT * std::complex<float>(betacp - 1.0f, ccwke);
  if (!NLCAT) return;

  float x = 0.0f;
  float f = 0.0f;
  int ier = 0;
  // The residual is 1 at X = 0; a ratio above 1.5 lies outside the searched range.
  RTMI1(x, f, NULTMP, 0.0f, 1.5f, 1.0e-4f, 0.001f, 100, ier);
  if (ier != 0) {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " ++> Error return (IER = " + qio::fmt_i(ier, 1) + "; Line #" + qio::fmt_i(ILINE, 3) +
                                "; Period = " + qio::fmt_f(kTwoPi / WFREQ, 6, 2) + ") from RTMI in CATSTR... ");
    qio::write_line(IOSCRN, "");
    int lback = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
  }
  XCAT = x;
  const float s = WFREQ * (CQCNST * XCAT) * XCAT / KELAS;
  // s is the sine of the phase angle; asin would give NaN beyond 1 in magnitude, so the angle is
  // held at a quarter turn there.
  phic = std::fabs(s) <= 1.0f ? -std::asin(s) : -std::copysign(kHalfPi, s);
  CYCAT = XCAT * CXTEND * std::complex<float>(std::cos(phic), std::sin(phic));
  CYELAS = CYCAT * std::complex<float>(KRAT + PARITQ * SIGCAT * axtend * XCAT / KELAS, ccwke);
}
