/*
 * Computes the wave forces of the disc buoy, in one of two modes chosen by NPASS2. At 0 the loop
 * runs over the motions, each at its own grid index and heading, and goes on from the force terms
 * to damping ratios and, under feedback, the moored responses that the characterization reads. At
 * other values it runs over the wave grid at the heading picked by IRAO and stops after the force
 * terms. Both modes use masses and frequencies from the shared work record, so the
 * characterization must have filled them first.
 */
#include "hulls/disc/disc_forces.h"

#include <cmath>
#include <complex>

#include "hulls/disc/disc_coefficients.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/members.h"
#include "vexnal/waves.h"

namespace {

using cf = std::complex<float>;

[[noreturn]] void bessel_failure(TPCM& t) {
  CLEAR(t.EDUNIT);
  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, " ++> BESSEL function error. Increase smallest period and retry");
  qio::write_line(t.EDUNIT, "");
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK); });
}

// J2(XP)/XP², with its limit 1/8 (and the next series term) near XP = 0.
float j2_over_square(float xp, float eps) {
  // XP is the distance of kR from pi/2, so it reaches 0 at kR = pi/2, where the direct quotient
  // would be 0/0.
  if (xp < 1e-3f) return 0.125f - xp * xp / 96.0f;
  float j2 = 0.0f;
  int ier = 0;
  BESJ(xp, 2, j2, eps, ier);
  return j2 / (xp * xp);
}

// Mooring terms of a horizontal mode (surge or sway) with the case's spring
// given as a stiffness or a natural period and its damping as a coefficient
// or a percentage of critical.
struct Horizontal {
  float stiffness;  // spring per unit displacement
  float damping;    // damping coefficient
};
Horizontal horizontal(int lprd, float k_or_period, int ldmp, float c_or_pct, float rhowtr, float sgmas) {
  // From a stiffness, w0 follows with the mass; from a period, the stiffness is worked back from
  // w0. A percentage becomes 2 * (pct / 100) * w0 * mass: 5 percent, w0 = 0.5 and a mass of 1000
  // give 50.
  const float w0 = lprd == 0 ? std::sqrt(k_or_period / (rhowtr * sgmas)) : kTwoPi / k_or_period;
  Horizontal m;
  m.stiffness = lprd == 0 ? k_or_period : rhowtr * sgmas * w0 * w0;
  m.damping = ldmp == 0 ? c_or_pct : 0.02f * c_or_pct * w0 * rhowtr * sgmas;
  return m;
}

}  // namespace

void DSKFRC(int& NPASS2) {
  TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const bool chr = NPASS2 == 0;
  const int ed = t.EDUNIT;
  const bool bug = t.NBUG == 1;

  // 1. Constants.
  const float clin = 0.1f;
  // Gravity divided by the virtual mass ratio; multiplied by k below, it turns the surge force
  // term into a drive per unit mass.
  const float gpsg = wc.G / (1.0f + h.CSG);
  const float gpsw = wc.G / (1.0f + h.CSW);
  // 2. Keel factors.
  float cquad = 1.5f, chquad = 1.0f;
  if (t.LKEEL() != 0) {
    const float e = t.DKEEL() > 0.0f ? t.RKEEL() / t.DKEEL() : 0.0f;
    const float e1 = 1.0f + e;
    cquad = 1.5f * (e1 * e1 * e1 * e1 * e1);
    chquad = e1 * e1;
  }
  // 3. Normalising factors.
  h.SCALE[2] = 0.001f * t.DWATR * t.AWP();
  h.SCALE[0] = h.EDRAFT * h.SCALE[2] / kDegPerRadRounded;
  h.SCALE[1] = h.SCALE[0];
  h.SCALE[3] = h.SCALE[0] * h.GMT;
  h.SCALE[4] = h.SCALE[0] * h.GML;
  h.SCALE[5] = h.SCALE[4];
  // 4. Still-water added mass of the ellipsoid.
  const float R = h.RADIUS, T = h.EDRAFT;
  h.DLRAT = T / R;
  const float rt2 = R * R / (T * T);
  float elpscf = 0.0f;
  int onewrn = 0;
  ELPCOF(rt2, 1.0f, 0, 1, elpscf, ed, qio::kKeyboardUnit, onewrn, 0);
  const float cs = COFCLC(1, elpscf, rt2, 1.0f);
  // 5-6. Added-mass centre, depth, bilge factor.
  const float sdeff_am = (T + 0.287f * R) / R;
  h.SDEPTH = t.DEPTH / R;
  // Without a bilge radius the factor is 1. A radius of 0.5 with R = 4 and VTCRR = 3 gives (1 -
  // 0.5 / 5) to the fifth power, about 0.59, which lowers the nonlinear part of the roll and pitch
  // damping.
  const float bg = 1.0f - t.BILGR() / std::sqrt(R * R + h.VTCRR * h.VTCRR);
  h.BLGFAC = bg * bg * bg * bg * bg;
  const float skeel = (t.DRAFT() - 2.7f) / R;

  // 7. Mode.
  const int nlist = chr ? (t.MORFBK() == 1 ? 6 : 3) : t.NWP;
  const float vfwd_saved = t.VFWD();
  float theta_heading = 0.0f;
  if (chr) {
    // Natural frequencies are characterized without forward speed, so encounter and wave frequency
    // coincide. The caller's speed is put back at the end.
    t.VFWD() = 0.0f;
  } else {
    theta_heading = h.RAOANG[wc.IRAO - 1] / kDegPerRadRounded;
  }
  const float vcomp =
      chr ? 0.0f : t.VFWD() * std::cos((h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / kDegPerRadRounded);
  if (bug) qio::fwrite(ed, "(1X,7E12.4)", {h.SCALE[0], h.SCALE[2], h.SCALE[3], h.SCALE[4], R, T, cs});

  for (int iwp = 1; iwp <= nlist; ++iwp) {
    // 8. Grid point and heading.
    float theta = theta_heading;
    if (chr) {
      const int jj[6] = {h.JR, h.JP, h.JH, h.JSG, h.JSW, h.JY};
      // Roll and sway take the sine of the heading, pitch and surge its cosine; these headings
      // give the motion under study a directional factor of about 1.
      const float th[6] = {kHalfPi, 0.0f, 0.0f, 0.0f, kHalfPi, 0.0f};
      h.IW = jj[iwp - 1];
      theta = th[iwp - 1];
    } else {
      h.IW = iwp;
    }
    // The tiny substitute keeps sint from being exactly 0, so roll and sway do not vanish entirely
    // at heading 0; cost is treated likewise.
    if (theta == 0.0f) theta = 1e-10f;
    const float sint = std::sin(theta);
    float cost = std::cos(theta);
    if (cost == 0.0f) cost = 1e-10f;
    // 10. Frequency parameters.
    INDXUP();
    const float k = h.rl(h.LWK), om = h.rl(h.LW);
    const float X = k * R;
    const float XP = std::fabs(X - kHalfPi);
    const float X1 = X * h.SDEPTH, X2 = X * h.SDRAFT, X2P = X * skeel, X2_AM = X * sdeff_am;
    // A speed component of 2 along the wave, with om = 1 and k = 0.1, lowers the encounter
    // frequency to 0.8.
    const float wenc = om - vcomp * k;
    if (bug) {
      qio::fwrite(ed, "(1X,I5,A,2I8)", {h.IW, " LW,LWK", h.LW, h.LWK});
      qio::fwrite(ed, "(A,A,/,1X,6E12.4)",
                  {" RLDUM(LW),RLDUM(LWK),WENC,VCOMP,XSCALE,", "EDRAFT", om, k, wenc, vcomp, h.XSCALE, T});
    }
    // 11. Depth factors.
    float df1, df1p, df2, df3, df1_am;
    // The general form divides by cosh(X1), which overflows single precision near 89. Past 60 the
    // code therefore uses the deep-water exponentials.
    if (X1 > 60.0f) {
      df1 = std::exp(-X2);
      df1p = std::exp(-X2P);
      // df2 and df3 are the integrals over the draft of the depth decay and of the decay times
      // height, made dimensionless with R. df3 comes out negative because the heights lie below
      // the waterline.
      df2 = (1.0f - df1) / X;
      df3 = ((1.0f + X2) * df1 - 1.0f) / (X * X);
      df1_am = std::exp(-X2_AM);
    } else {
      const float c1 = std::cosh(X1);
      const float arg = X1 - X2;
      const float sh = std::sinh(arg) / c1;
      df1 = std::cosh(arg) / c1;
      df1p = std::cosh(X1 - X2P) / c1;
      df2 = (std::tanh(X1) - sh) / X;
      df3 = (df1 + X2 * sh - 1.0f) / (X * X);
      df1_am = std::cosh(X1 - X2_AM) / c1;
    }
    // 12. Bessel values at kR.
    float j0 = 0.0f, j1 = 0.0f, j2 = 0.0f;
    int e0 = 0, e1 = 0, e2 = 0;
    BESJ(X, 0, j0, h.EPS, e0);
    BESJ(X, 1, j1, h.EPS, e1);
    BESJ(X, 2, j2, h.EPS, e2);
    if (e0 > 0 || e1 > 0 || e2 > 0) bessel_failure(t);
    // 13-14. Common terms.
    h.CSG = h.CSW = cs;
    // For long waves J1(X)/X tends to 1/2 and 8 J2(X)/X² to 1, so fhv and wpint both approach the
    // depth factor df1.
    const float dum1 = j1 / X;
    const float wpint = 8.0f * df1 * j2 / (X * X);
    const float fhv = 2.0f * df1 * dum1;
    const float fsg = 2.0f * df2 * dum1 / h.SDRAFT;
    // 15. Pitch and roll moment.  The correction term carries
    // J2(XP)/J2(X)·(X/XP)², taken through the finite ratio J2(XP)/XP² and
    // dropped where J2(kR) vanishes.
    const float tqsg = 8.0f * h.TQCNST * df3 * dum1;
    const float tqwp = h.TQCNST * wpint;
    // Moves the reference of the surge moment from the waterline to the centre at SWLCRP; the
    // result equals 8 * TQCNST * dum1 * (df3 - SWLCRP * df2).
    const float tqsgp = tqsg - 4.0f * h.SWLCRP * fsg * h.TQCNST * h.SDRAFT;
    const float pms = df1_am * PMASD(X) * h.PCONST + df1p * h.SKAMRL;
    const float pdp = PDMPD(X) * h.PCONST;
    const float wr = wenc / h.WP;
    const float tqcor1 =
        j2 != 0.0f ? (pms / h.PTCHI) * (wr * wr) * wpint * (j2_over_square(XP, h.EPS) / j2) * (X * X) : 0.0f;
    const float tqcor2 = cs * tqsgp;
    const cf mth(tqcor1 * pdp / pms, -tqwp - tqsgp + tqcor1 - tqcor2);
    // One moment serves both rotations: its cosine share goes to pitch with the sign reversed, its
    // sine share to roll.
    h.cx(h.LPT) = -mth * cost;
    h.cx(h.LRL) = mth * sint;
    // 16. Heave.
    const float hdp = HDMPD(X) * h.HCONST;
    const float hms = df1_am * HMASD(X) * h.HCONST + df1p * h.SKAMHV;
    const float hef = h.HVM1 + hms;
    const float wh = wenc / h.WH;
    // The added-mass correction grows with the square of encounter over natural frequency: at half
    // the natural frequency and hms / HVMAS = 0.4 it is 0.4 * 0.25 = 0.1 times 2 * dum1.
    const float hvcor = 2.0f * dum1 * (hms / h.HVMAS) * (wh * wh);
    h.cx(h.LHV) = cf(fhv - hvcor, hvcor * hdp / h.HVMAS);
    // 17. Surge and sway.
    const float sdp = SDMPD(X);
    const float fscor = j0 * cs * df2 / h.SDRAFT;
    const cf fh(3.0f * fscor * sdp / cs, fsg + fscor);
    h.cx(h.LSG) = fh * cost;
    h.cx(h.LSW) = fh * sint;
    // 18. Yaw.
    h.cx(h.LYA) = cf(1e-10f, 1e-10f);

    if (!chr) continue;

    // 20. Design wave at the mode frequency.
    const float xfreq[6] = {h.WR, h.WP, h.WH, h.WSG, h.WSW, h.WY};
    const float xf = xfreq[iwp - 1];
    float qq = 0.0f;
    WAVVEC(h.WCONST * xf, qq, ed);
    float wvamp;
    // qq is wave number times depth. The factor 2 on the slope agrees with HTSLOP, where the slope
    // belongs to half the height: with DURFAC = 0.9 and k = 0.05, a height of 4 gives amplitude
    // 3.6 and slope 0.18, and a given slope of 0.1 rad gives 0.18 as well.
    if (t.LSLPHT == 0) {
      wvamp = wc.DURFAC * t.SLPHT;
      h.RSLOPE = qq * wvamp / t.DEPTH;
    } else {
      h.RSLOPE = 2.0f * wc.DURFAC * t.SLPHT / kDegPerRadRounded;
      wvamp = h.RSLOPE * t.DEPTH / qq;
    }
    const float gfactr = wvamp * xf * xf / wc.G;
    // 21. Force amplitude.
    const int iw = h.IW;
    const float orbsp = wc.W[iw - 1] * wvamp;
    // By the dispersion relation w*w / (k*g) is tanh(k * depth), so vhor is the horizontal orbital
    // speed at the surface, which exceeds orbsp in shallow water.
    const float tnhfac = wc.W[iw - 1] * wc.W[iw - 1] / (wc.WVK[iw - 1] * wc.G);
    const float vhor = orbsp / tnhfac;
    const float hrzamp = vhor / h.WSG;
    const Horizontal sg = horizontal(t.LSGPRD(), t.SGK(), t.LSGDMP(), t.SGMDMP(), wc.RHOWTR, h.SGMAS);
    const Horizontal sw = horizontal(t.LSWPRD(), t.SWK(), t.LSWDMP(), t.SWMDMP(), wc.RHOWTR, h.SGMAS);
    // For roll, pitch and heave the amplitude is that of the normalised wave force. For surge and
    // sway it is the mooring force, whose spring and damping parts are 90 degrees apart.
    switch (iwp) {
      case 1: h.TQFAC = std::abs(h.cx(h.LRL)); break;
      case 2: h.TQFAC = std::abs(h.cx(h.LPT)); break;
      case 3: h.TQFAC = std::abs(h.cx(h.LHV)); break;
      case 4: h.TQFAC = std::abs(cf(cost * sg.stiffness * hrzamp, cost * sg.damping * vhor)); break;
      case 5: h.TQFAC = std::abs(cf(sint * sw.stiffness * hrzamp, sint * sw.damping * vhor)); break;
      default: h.TQFAC = std::abs(h.cx(h.LYA)); break;
    }
    // 22. Damping ratios.
    auto rotational = [&](float fac1) {
      // With no load the root is 1 and the bracket sums to 0.424 + 0.576 = 1, which leaves the
      // linear ratio 0.1 * fac1; wave slope and moment raise it from there.
      return clin * fac1 *
             (0.424f * std::sqrt(4.0f * cquad * h.RSLOPE * h.TQFAC * h.BLGFAC / (clin * clin * fac1) + 1.0f) + 0.576f);
    };
    auto horizontal_gamma = [&](float dmp) {
      const float gsglin = SDMPD(X) * h.HCONST / h.SGMAS;
      const float gsgmor = dmp / (h.SGMAS * wc.RHOWTR * xf);
      const float gsgdrg = 0.5f * t.XCURAR() * hrzamp / h.SGMAS;
      const float gamrat = (gsglin + gsgmor) / gsgdrg;
      // Positive root of x*x + gamrat*x - sqrt(1 + gsgmor) / gsgdrg = 0, where gamrat weighs the
      // linear damping against the drag.
      const float rsampf = 0.5f * (std::sqrt(gamrat * gamrat + 4.0f * std::sqrt(1.0f + gsgmor) / gsgdrg) - gamrat);
      return h.TQFAC / (hrzamp * wc.RHOWTR * h.SGMAS * xf * xf * std::sqrt(rsampf * rsampf + 1.0f));
    };
    switch (iwp) {
      case 1: h.GAMROL = rotational(h.RMAS1 / h.ROLI); break;
      case 2: h.GAMPIT = rotational(h.PMAS1 / h.PTCHI); break;
      case 3: {
        const float ftilde = 2.0f * h.TQFAC / (gfactr * chquad);
        const float dfactr = (R / wvamp) * 0.6366198f * HDMPD(X) / chquad;
        // The inner difference is the positive root of x*x + dfactr*x - ftilde = 0: dfactr = 3 and
        // ftilde = 4 give 2.5 - 1.5 = 1.
        h.GAMHEV = h.TQFAC / std::sqrt(std::sqrt(0.25f * dfactr * dfactr + ftilde) - 0.5f * dfactr);
        break;
      }
      case 4: h.GAMSRG = horizontal_gamma(sg.damping); break;
      case 5: h.GAMSWY = horizontal_gamma(sw.damping); break;
      default: break;
    }
    // 23. Debug.
    if (bug)
      qio::fwrite(ed, "(1X,I3,6E12.4)", {iwp, xf, qq, wvamp, h.RSLOPE, h.TQFAC, gfactr});
    // 24. Moored responses.
    if (t.MORFBK() == 0) continue;
    const float wenc2 = wenc * wenc;
    // Response of a single motion: the force term over w02 - wenc² + i g wenc, with g the damping
    // per unit mass. At w02 = wenc² only the damping term limits it.
    auto z = [&](cf n, float w02, float g) { return n / cf(w02 - wenc2, g * wenc); };
    // Inertia with the added part at this grid point, whereas h.PTCHI holds the value at the
    // iterated pitch frequency.
    const float aief = h.PTCH1 + pms + h.SKAMRL;
    switch (iwp) {
      case 1: {
        // The line spring is divided by the water density because RRMT and the inertia are carried
        // per unit density. A given period enters directly through WR.
        const float w02 = t.LRLPRD() == 0 ? (t.RLK() / wc.RHOWTR + h.RRMT) / aief : h.WR * h.WR;
        // The damping term is twice the ratio times WR: a given 5 percent makes 0.02 * 5 * WR =
        // 0.1 * WR. Otherwise the line damping, made dimensionless, is added to GAMROL.
        const float g = t.LRLDMP() == 0 ? (t.RLMDMP() / (h.WR * wc.RHOWTR * h.ROLI) + h.GAMROL) * h.WR
                                         : 0.02f * t.RLDAMP() * h.WR;
        h.CRLRAX = z(h.cx(h.LRL) * (k * h.RRMT / aief), w02, g);
        break;
      }
      case 2: {
        const float w02 = t.LPTPRD() == 0 ? (t.PTK() / wc.RHOWTR + h.PRMT) / aief : h.WP * h.WP;
        const float g = t.LPTDMP() == 0 ? (t.PTMDMP() / (h.WP * wc.RHOWTR * h.PTCHI) + h.GAMPIT) * h.WP
                                         : 0.02f * t.PTDAMP() * h.WP;
        h.CPTRAX = z(h.cx(h.LPT) * (k * h.PRMT / aief), w02, g);
        break;
      }
      case 3: {
        const float w02 = t.LHVPRD() == 0 ? (t.HVK() / wc.RHOWTR + h.HC) / hef : h.WH * h.WH;
        const float g = t.LHVDMP() == 0 ? (t.HVMDMP() / (wc.RHOWTR * h.WH * h.HVMAS) + h.GAMHEV) * h.WH
                                         : 0.02f * t.HVDAMP() * h.WH;
        h.CHVRAX = z(h.cx(h.LHV) * (h.HC / hef), w02, g);
        break;
      }
      case 4: {
        const float w02 = t.LSGPRD() == 0 ? t.SGK() / (wc.RHOWTR * h.SGMAS) : h.WSG * h.WSG;
        // GAMSRG already contains the line damping through gsgmor, so it is not added here as it
        // is for roll, pitch and heave.
        const float g = t.LSGDMP() == 0 ? h.GAMSRG * h.WSG : 0.02f * t.SGMDMP() * h.WSG;
        h.CSGRAX = z(h.cx(h.LSG) * (k * gpsg), w02, g);
        break;
      }
      case 5: {
        const float w02 = t.LSWPRD() == 0 ? t.SWK() / (wc.RHOWTR * h.SGMAS) : h.WSW * h.WSW;
        const float g = t.LSWDMP() == 0 ? h.GAMSWY * h.WSW : 0.02f * t.SWMDMP() * h.WSW;
        h.CSWRAX = z(h.cx(h.LSW) * (k * gpsw), w02, g);
        break;
      }
      default: h.CYWRAX = cf(0.0f, 0.0f); break;
    }
  }
  // The loop has no early return, so the caller's speed is restored whenever a characterization
  // call returns.
  if (chr) t.VFWD() = vfwd_saved;
}
