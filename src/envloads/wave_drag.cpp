// Drag dispatcher and the drag of ship-like hulls.
#include "envloads/wave_drag.h"

#include <cmath>
#include <string>

#include "envloads/current_coefficients.h"
#include "envloads/drift_force.h"
#include "envloads/drift_model.h"
#include "envloads/drift_user.h"
#include "envloads/harmonics.h"
#include "envloads/member_drag_stats.h"
#include "envloads/sines.h"
#include "session/case_record.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/wave_grid.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"

// Computes two force figures for one component: FOUTD from the drag coefficient and a spectrum
// weighted by a motion table, FOUTR from the spectrum weighted by drift coefficients. DRAGF sends
// semi-like vessels to DRAGF_SEMI and the others to DRAGF_SHIP. The latter integrates both
// weighted spectra over the wave grid and, when LVARST is not zero, replaces the two results by
// ones built on the GET_GVAR figure.
void DRAGF(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD, float& FOUTR,
           int IWAVID) {
  if (tpcm().SEMI_LIKE() != 0) {
    // Scratch cross spectra, cleared on the way in and dropped on return.
    envl::CrossSpectra a{}, b{}, c{}, d{};
    DRAGF_SEMI(LVARST, LCOMP, RELANG, PSD, WC, FOUTD, FOUTR, IWAVID, a, b, c, d, true);
  } else {
    DRAGF_SHIP(LVARST, LCOMP, RELANG, PSD, WC, FOUTD, FOUTR, IWAVID);
  }
}

void DRAGF_SHIP(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD,
                float& FOUTR, int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const PascomRecord& pc = pascom();
  const int DRFTYP = NIBVAL(t.LWVCOF(), LCOMP, t.EDUNIT);
  int DOUSER = 0;
  std::string USERDAT = "Not Defined  ";
  if (DRFTYP == 1) {
    DOUSER = 1;
    USERDAT = DRIFT_FILE_NAME(t.SIMTYP, t.ISPM);
  }
  // IWAVID - 1 picks the row of the motion tables below.
  if (IWAVID < 1 || IWAVID > 3) {
    qio::write_line(qio::kScreenUnit, " =+> Invalid IWAVID in dragf");
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, 5, tpcm().LBACK); });
  }
  // Drag coefficient: the current coefficient at the wave angle.
  const std::int32_t selector = t.VESTYP() == 1 ? t.LCBARG() : 1911;
  TRIGLD(RELANG);
  float CDEFF = t.CURFAC() * CRNTCF(LCOMP, selector, t.DFTPCT(), t.BOWCUR(), SINES.HOVERD, RELANG, t.XCURAR(),
                                    t.YCURAR(), t.XCARM(), t.YCARM(), t.LWL(), t.BWL(), t.EDUNIT, t.ISPM, t.SIMTYP);
  // Keeps only the sign of the coefficient: -0.37 becomes -1.
  if (t.VESTYP() == 4) CDEFF = std::copysign(1.0f, CDEFF);

  // The third component takes length squared, one length more than a force, as a moment needs.
  const float LENSCAL = LCOMP == 1 ? t.BWL() : (LCOMP == 2 ? t.LWL() : t.LWL() * t.LWL());
  const float A_CONST = 0.0005f * t.DWATR * LENSCAL / wc.G;
  const float FDCNST = A_CONST * CDEFF;
  const float FRCNST = 0.001f * t.DWATR * LENSCAL;
  const float VWD_XFAC = std::sqrt(t.VWDFAC() * t.VWDRGFC());
  int FRSTIM = 1;
  envl::DriftSweep sweep;

  const int nwp = t.NWP;
  // NWP must not exceed 100, the length of these arrays.
  float S_DGPSD[100] = {}, MDFPSD[100] = {};
  const float* Rtab = LCOMP == 1 ? pc.RLRAO2[IWAVID - 1] : (LCOMP == 2 ? pc.FDRGLAT[IWAVID - 1] : pc.MDRGLAT[IWAVID - 1]);
  for (int i = 1; i <= nwp; ++i) {
    // The power 2/3 is undone by the power 1.5 applied to the integral: a table eight times larger
    // gives weights 4 times larger and, as 4^1.5 = 8, a FOUTD eight times larger.
    S_DGPSD[i - 1] = PSD[i - 1] * std::pow(Rtab[i - 1], 0.66667f);
    // The sweep record and FRSTIM live outside the loop, so DRFTC can carry its state from one
    // frequency to the next.
    const float C = DRFTC(sweep, LCOMP, i, DOUSER, DRFTYP, USERDAT, RELANG, FRSTIM, "DRAGF ", IWAVID);
    MDFPSD[i - 1] = PSD[i - 1] * C;
  }
  const float VARWV = envl::grid_integral(PSD.data(), nwp);
  const float VAR_S_REL = envl::grid_integral(S_DGPSD, nwp);
  const float VAR_P = envl::grid_integral(MDFPSD, nwp);
  FOUTR = FRCNST * VAR_P;
  // A power of 1.5 that keeps the sign: 4 gives 8 and -4 gives -8.
  FOUTD = 1.5958f * A_CONST * CDEFF * VAR_S_REL * std::sqrt(std::fabs(VAR_S_REL));
  // A zero spectrum leaves both figures 0 and is skipped here, which avoids dividing by VARWV
  // squared.
  if (LVARST != 0 && !(FOUTD == 0.0f && FOUTR == 0.0f)) {
    float GVARW = 0, gd = 0, v1 = 0, v2 = 0;
    GET_GVAR(WC, std::span<const float>(wc.W, 100), nwp, PSD, GVARW, gd, v1, v2);
    const float Q = GVARW / (VARWV * VARWV);
    FOUTD = t.VWDRGFC() * 11.46f * FDCNST * FDCNST * Q * VAR_S_REL * VAR_S_REL * VAR_S_REL;
    const float X = std::fabs(VWD_XFAC * 9.575f * FDCNST * FRCNST * Q * VAR_P * std::pow(VAR_S_REL, 1.5f));
    // The comparison also turns a NaN into 0.
    FOUTR = X > 0.0f ? X : 0.0f;
  }
}
