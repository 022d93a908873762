/*
 * Places the envelope in global coordinates. envelope_setup gathers the per-source arrays and the
 * rotation angle; level_turnaround_points then scales and rotates them with the factors of one
 * level, adds the mean position and stores the results in OUTCOM. Headings are settled before the
 * corners are formed, and vertical set-down comes last because it depends on the finished points.
 */
#include "lfreport/envelope_points.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "lfreport/envelope_axes.h"
#include "lfreport/envelope_corners.h"
#include "lfreport/source_arrays.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "sysutl/fmt.h"
#include "vessel/wave_grid.h"
#include "session/case_record.h"
#include "vexnal/constants.h"

void envelope_setup(bool LEGACY, EnvelopeSetup& s) {
  const EquilbRecord& e = equilb();
  s.XNM_TO_XGLOB_ANG = LEGACY ? -e.VESANG : -(e.GOFANG + kPi);
  // Slot order of the sources against the elements of a per-mode group.
  const int el[13] = {13, 14, 15, 16, 17, 18, 19, 30, 31, 32, -1, 43, 44};
  // Slot 0 takes element 13, the mode's total RMS; slot 10 has no element and is filled with 0.
  // The arrays are filled before GET_ENV_F_ARRAYS, which is handed them.
  for (int i = 0; i < 13; ++i) {
    s.SIGMTN[i] = el[i] < 0 ? 0.0f : e.SGSTUF[el[i]];
    s.SIGYLO[i] = el[i] < 0 ? 0.0f : e.SWSTUF[el[i]];
    s.SIGYHI[i] = el[i] < 0 ? 0.0f : e.YWSTUF[el[i]];
  }
  GET_ENV_F_ARRAYS(s.F_MAG, s.PHIF_V, s.PHIF_NM, s.SIGMTN, s.SIGYLO, s.SIGYHI);
}

// L must be 1 to 3, since L - 1 indexes the OUTCOM arrays. On type 14 a second call with the same
// x would add the yaw pull again.
void level_turnaround_points(int L, bool LEGACY, const EnvelopeSetup& s, LevelExtremes& x) {
  const EquilbRecord& e = equilb();
  const TPCM& t = tpcm();
  OutcomRecord& o = outcom();
  const int l = L - 1;
  const bool sinks = tendon_case(t.SIMTYP);
  float gx[3], gy[3], parity = 0.0f;
  float xp[4], yp[4], px[3], mx[3];

  XY_SIG_ROT2(gx[0], gy[0], gx[1], gy[1], gx[2], gy[2], parity, s.XNM_TO_XGLOB_ANG, s.SIGMTN, s.SIGYLO, s.PHIF_NM,
              false, x.SRG_RMS_NLFAC, x.SWY_RMS_NLFAC, true);
  px[0] = e.XCGVAR + gx[0];
  px[1] = e.YCGVAR + gy[0];
  // Plus-side points take the even places of xp and yp and minus-side points the odd ones. They
  // are saved now because the second XY_SIG_ROT2 call reuses gx and gy.
  xp[0] = px[0];
  yp[0] = px[1];
  xp[2] = e.XCGVAR + gx[1];
  yp[2] = e.YCGVAR + gy[1];

  // Turns a pure mode excursion back to global axes, hence the minus sign on the angle. The result
  // is an offset with the mean position left out, unlike px and mx; the fourth element is written
  // only for cases that sink.
  auto global_offset = [&](float a, float b, float* out) {
    ROT2D(a, b, -s.XNM_TO_XGLOB_ANG);
    out[0] = a;
    out[1] = b;
    out[2] = e.VESANG;
    if (sinks) out[3] = ZPULLDOWN(std::span<const float>(out, 2), e.DZDRPUL2, e.DZDRPUL4);
  };
  global_offset(x.SRG, 0.0f, o.GRMAX[l]);
  global_offset(x.SRGMIN, 0.0f, o.GRMIN[l]);
  global_offset(0.0f, x.SWY, o.GPMAX[l]);
  global_offset(0.0f, x.SWYMIN, o.GPMIN[l]);

  XY_SIG_ROT2(gx[0], gy[0], gx[1], gy[1], gx[2], gy[2], parity, s.XNM_TO_XGLOB_ANG, s.SIGMTN, s.SIGYLO, s.PHIF_NM,
              false, x.SRGMIN_RMS_NLFAC, x.SWYMIN_RMS_NLFAC, false);
  mx[0] = e.XCGVAR + gx[0];
  mx[1] = e.YCGVAR + gy[0];
  xp[1] = mx[0];
  yp[1] = mx[1];
  xp[3] = e.XCGVAR + gx[1];
  yp[3] = e.YCGVAR + gy[1];

  px[2] = e.VESANG + x.YAW;
  mx[2] = e.VESANG + x.YAWMNQ;
  if (t.SIMTYP == 14) {
    const float mean[2] = {e.XCGVAR, e.YCGVAR};
    px[2] += ANGLEPULL(std::span<const float>(px, 2), std::span<const float>(mean, 2), e.DX6DXPUL, e.DX6DYPUL);
    mx[2] += ANGLEPULL(std::span<const float>(mx, 2), std::span<const float>(mean, 2), e.DX6DXPUL, e.DX6DYPUL);
    // The pull is folded back into x.YAW so that GET_CORNERS below sees it: a mean heading of 1.0,
    // yaw of 0.1 and pull of 0.02 give px[2] = 1.12 and x.YAW = 0.12.
    x.YAW = px[2] - e.VESANG;
    x.YAWMNQ = mx[2] - e.VESANG;
  }
  o.YAWMAX[l] = px[2];
  o.YAWMIN[l] = mx[2];
  const int four = 4;
  GET_CORNERS(e.VESANG, x.YAW, xp, yp, four, o.BXMAX[l], o.BYMAX[l], o.BXMIN[l], o.BYMIN[l], o.GXMAXQ[l], o.GYMAXQ[l],
              o.GXMINQ[l], o.GYMINQ[l]);
  // Replaces x, y and heading of the four points passed to GET_CORNERS with the two whole corners,
  // each used once in the x pair and once in the y pair. On a tie the minus corner goes first.
  if (LEGACY) {
    auto put = [](float* d, const float* v) {
      for (int k = 0; k < 3; ++k) d[k] = v[k];
    };
    // The x pair: the corner with the smaller global x goes first.
    const bool xfirst = px[0] < mx[0];
    put(o.GXMAXQ[l], xfirst ? px : mx);
    put(o.GXMINQ[l], xfirst ? mx : px);
    const bool yfirst = px[1] < mx[1];
    put(o.GYMAXQ[l], yfirst ? px : mx);
    put(o.GYMINQ[l], yfirst ? mx : px);
  }
  // Needs the final x, y and heading, so it follows the legacy replacement. A platform with legs
  // takes the mooring reaction even if it also counts as a sinking case.
  if (tlp_with_legs(t)) {
    for (float* p : {o.GXMAXQ[l], o.GXMINQ[l], o.GYMAXQ[l], o.GYMINQ[l]}) p[3] = legacy_tlp_set_down(p);
  } else if (sinks) {
    for (float* p : {o.GXMAXQ[l], o.GXMINQ[l], o.GYMAXQ[l], o.GYMINQ[l]})
      p[3] = ZPULLDOWN(std::span<const float>(p, 2), e.DZDRPUL2, e.DZDRPUL4);
  }
}

float legacy_tlp_set_down(const float* p) {
  const EquilbRecord& e = equilb();
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  // The reaction writes plan angles and separations at the point; they go to
  // scratch copies so that the case's line angles and anchor radii stay.
  float angles[150], radii[150];
  for (int i = 0; i < 150; ++i) {
    angles[i] = t.ANGDEP[i];
    radii[i] = L.RANC[i];
  }
  float fx = 0, fy = 0, fz = 0, tx = 0, ty = 0, tz = 0;
  FMOOR(fx, fy, fz, tx, ty, tz, std::span<const float>(p, 2), p[2], t.VESAN0(), e.TRTNGL, e.TRTNG0, L.HLOD, t.ANGDEP,
        angles, L.SEPVES, L.TOPTEN, L.BOTLEN, L.TOPANG, L.BOTANG, L.MIDLYR, L.RANC, radii, t.RFLD, L.LINEID, 1,
        t.NLINE[0], t.NUMTAB(), t.RMCTRG, t.YMCTR, t.ZMCTR, t.NBUG0, t.EDUNIT, 5, 0, t.XSALM(), t.LSPM() != 0);
  const float divisor = t.AWP() * wavcom().DWATRP();
  if (divisor == 0.0f) {
    qio::fwrite(t.EDUNIT, "(A,A)", {" ++> Warning: ", "AWP*DWATRP is zero; the set-down is taken as 0."});
    return 0.0f;
  }
  // With fz 1200, FZMREQ 1000 and a divisor of 50 the set-down is 4.
  return (fz - e.FZMREQ) / divisor;
}
