/*
 * Works out one level for a vessel swinging about a single mooring point. Yaw is turned into surge
 * and sway through the yaw arm, the combined surge is corrected with the energy table, and GLOB_XY
 * turns the result into the points in OUTCOM. The fairlead offsets are read from those points, so
 * they come last. The excursion factors all stay at 1 on this path.
 */
#include "lfreport/legacy_single_point.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/nlncor.h"
#include "lfreport/envelope_corners.h"
#include "lfreport/envelope_extremes.h"
#include "lfreport/lowlod_state.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "lowfreq/energy.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "vexnal/constants.h"

namespace {

// The surge correction with the single-point energy table about the mean offset radius.
float correct_surge(float X) {
  const EquilbRecord& e = equilb();
  const ErgcomRecord& g = ergcom();
  const TPCM& t = tpcm();
  // Starts at X, but the result is returned for an excursion of 0 as well, with no zero test as on
  // the other paths.
  float out = X;
  int mn = 0;
  const float fenv = e.FTOT[e.ISTAB > 0 && e.ISTAB <= 30 ? e.ISTAB - 1 : 0];
  NLNCOR(std::span<const float>(g.PENFUN, 90), g.EQBSRG, std::span<const float>(e.OFFSET, 90), X, out, g.SPRNGX,
         fenv, g.REQLIB, t.NUMTAB(), mn, true, t.EDUNIT);
  return out;
}

}  // namespace

void legacy_single_point_level(int L, const EnvelopeSetup& s, LevelExtremes& x, float (*FAIRLEAD_Y)[2]) {
  const EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  OutcomRecord& o = outcom();
  const float* s1 = e.SGSTUF;
  const float* s2 = e.SWSTUF;
  const float* s3 = e.YWSTUF;
  const float vartot = s1[kRms], evrhi = s3[kRms];
  float yawmvp = 0.0f, yawsvp = 0.0f;
  x = LevelExtremes{};
  if (L == 3) {
    // The side element carries the sign: with side 1, an RMS of 2 and factors 3.5 and 3, SRG is 7
    // and SRGMIN is -6. A side of -1 turns both round.
    const float a1 = s1[kSide] * vartot, a3 = s3[kSide] * evrhi;
    x.SRG = a1 * s1[kPk];
    x.SRGMIN = -a1 * s1[kPq];
    x.YAW = a3 * s3[kPk];
    x.SGMVP = a1 * s1[kPkM];
    x.SGMVM = -a1 * s1[kPqM];
    x.SGSVP = a1 * s1[kPkS];
    x.SGSVM = -a1 * s1[kPqS];
    yawmvp = a3 * s3[kPkM];
    yawsvp = a3 * s3[kPkS];
  } else {
    x.SRG = static_cast<float>(L) * vartot;
    x.SRGMIN = -x.SRG;
    x.YAW = static_cast<float>(L) * evrhi;
  }
  const float a = std::fabs(e.YAWARM), d = e.GOFANG - e.VESANG;
  const float yawcor = 2.0f;
  float srglin, srgmiq;
  if (L == 3) {
    const float yawtmp = yawcor * std::fabs(x.YAW * a * std::sin(d));
    // Dividing by the yaw peak factor takes the peak back out of x.YAW. With yaw 0.3, arm 50 and
    // sine 0.2, yawtmp is 6; a factor of 3 gives a shift of 2, which widens both sides. The
    // variants divide the same yawtmp by their own factors.
    const float shift = lfreport::quotient(yawtmp, s3[kPk], "FHIPK");
    srglin = x.SRG + shift;
    srgmiq = x.SRGMIN - shift;
    const float shm = lfreport::quotient(yawtmp, s3[kPkM], "FHIPKM");
    x.SGMVP = correct_surge(x.SGMVP + shm);
    x.SGMVM = correct_surge(x.SGMVM - shm);
    const float shs = lfreport::quotient(yawtmp, s3[kPkS], "FHIPKS");
    x.SGSVP = correct_surge(x.SGSVP + shs);
    x.SGSVM = correct_surge(x.SGSVM - shs);
    x.SWMVP = std::fabs(yawmvp * a * std::cos(d));
    x.SWMVM = -x.SWMVP;
    x.SWSVP = std::fabs(yawsvp * a * std::cos(d));
    x.SWSVM = -x.SWSVP;
  } else {
    const float sw = x.YAW * a * std::sin(d);
    // Surge and swing combine as a root sum of squares, so 3 and 4 give 5. The sign is lost, and
    // the minus side is simply the mirror.
    srglin = std::sqrt(x.SRG * x.SRG + sw * sw);
    srgmiq = -srglin;
  }
  // Must read x.YAW before the next line clears it; from here on yaw is carried by surge and sway.
  x.SWY = std::fabs(x.YAW * a * std::cos(d));
  x.YAW = 0.0f;
  x.SRG = correct_surge(srglin);
  x.SWYMIN = -x.SWY;
  x.YAWMNQ = 0.0f;
  x.SRGMIN = correct_surge(srgmiq);

  // The storm level uses the peak factors, the others the level number itself, so level 2 doubles
  // the RMS.
  const float lofac = L == 3 ? s2[kPk] : static_cast<float>(L);
  const float hifac = L == 3 ? s3[kPk] : static_cast<float>(L);
  const float loswyw = lfreport::quotient(s.SIGYLO[0] * lofac, e.NETARM, "NETARM");
  const float lsysig = e.NETARM != 0.0f ? s.SIGYLO[0] / e.NETARM : 0.0f;  // one warning above
  const int l = L - 1, peak = 3, elipsm = t.ELIPSM;
  GLOB_XY(e.YAWARM, e.VESANG, e.XCGVAR, e.YCGVAR, L, peak, elipsm, x.SRG, x.SRGMIN, s.SIGMTN[0], loswyw, lsysig,
          s.SIGYHI[0] * hifac, s.SIGYHI[0], yawcor, o.BXMAX[l], o.BYMAX[l], o.BXMIN[l], o.BYMIN[l], o.GXMAXQ[l],
          o.GYMAXQ[l], o.GXMINQ[l], o.GYMINQ[l], o.YAWMAX[l], o.YAWMIN[l], true);
  for (int i = 0; i < t.NLIN && i < 150; ++i) {
    const float tt = LINCOM.ANGDPP[i] / kDegPerRadRounded;
    // Combines the offset from the mean position with the line's plan angle: at 90 degrees an
    // offset of (4, 1) gives about 4. Entries past NLIN are left as they were.
    FAIRLEAD_Y[i][0] = (o.GXMAXQ[l][0] - e.XCGVAR) * std::sin(tt) + (o.GXMAXQ[l][1] - e.YCGVAR) * std::cos(tt);
    FAIRLEAD_Y[i][1] = (o.GXMINQ[l][0] - e.XCGVAR) * std::sin(tt) + (o.GXMINQ[l][1] - e.YCGVAR) * std::cos(tt);
  }
}
