/*
 * Linearises the mooring about the mean position for one harmonic motion of the buoy. For each
 * line DYNSPR interpolates the static state, projects the fairlead motion on the line, obtains a
 * dynamic tension through a replaceable function pointer and adds the resulting force and moment
 * to the totals. The tension function gets much of its input through LINCOM and CATCOM, so those
 * fields must be filled for the current line before the call.
 */
#include "hulls/disc/disc_springs.h"

#include <cmath>
#include <complex>

#include "analysis/equilibrium.h"
#include "linedyn/dyncod.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/catenary.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"
#include "vexnal/vecpac.h"

namespace {

using cf = std::complex<float>;

// Shared by all DYNSPR calls and never null, because the setter replaces a null argument by the
// default.
hulls::DiscLineTension g_tension = &hulls::disc_line_tension_dyncod;

// Spring and damping of one motion from its force or moment component C.
void accumulate(float a, cf c, float w, float& spr, float& dmp, cf& net) {
  // Leaving here avoids a division by zero and also keeps the component out of the net sum.
  // Otherwise c = 6 + 4i with a = 2 and w = 0.5 adds 3 to the spring and 4 to the damping. Springs
  // add in absolute value while net keeps signs, so opposed lines can cancel in net only.
  if (a == 0.0f) return;
  spr += std::fabs(c.real() / a);
  dmp += std::fabs(c.imag() / (a * w));
  net += c;
}

}  // namespace

namespace hulls {

// Only the top tension ctopfp is passed on. The node arrays hold one entry more than the 25
// elements DYNSPR admits.
cf disc_line_tension_dyncod(int ILIN, float WFREQ, float DIAMFC, float TFAC, const float* RANCQ) {
  double tx = 0.0;
  bool skip = false;
  cf cycatp, cycatm, cyelap, cyelam, ctopfp, cbotfp, ctopfm, cbotfm;
  float stopfp = 0.0f, stopfm = 0.0f, xcatp = 0.0f;
  cf nodes1[26], nodes2[26], nodes3[26], nodes4[26];
  DYNCOD(ILIN, tx, skip, WFREQ, DIAMFC, TFAC, cycatp, cycatm, cyelap, cyelam, ctopfp, cbotfp, ctopfm, cbotfm, stopfp,
         stopfm, RANCQ, nodes1, nodes2, nodes3, nodes4, 0, xcatp, false);
  return ctopfp;
}

// The returned pointer can be passed back later to restore the former function.
DiscLineTension set_disc_line_tension(DiscLineTension f) {
  DiscLineTension old = g_tension;
  g_tension = f ? f : &disc_line_tension_dyncod;
  return old;
}

}  // namespace hulls

// Each line's force results from all six amplitudes acting together, but every component is then
// divided by the amplitude of its own axis. The springs and dampings therefore belong to the
// particular combination of motions passed in.
void DYNSPR(float XOFF, float YOFF, float ZOFF, float XTOFF, float YTOFF, float ZTOFF, float WFREQ,
            const float* RANCQ, float& XSPR, float& YSPR, float& ZSPR, float& XTSPR, float& YTSPR, float& ZTSPR,
            float& XDMP, float& YDMP, float& ZDMP, float& XTDMP, float& YTDMP, float& ZTDMP, cf& CFNETX, cf& CFNETY,
            cf& CFNETZ, cf& CTNETX, cf& CTNETY, cf& CTNETZ) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  CatcomRecord& K = catcom();
  const float g = wavcom().G;
  XSPR = YSPR = ZSPR = XTSPR = YTSPR = ZTSPR = 0.0f;
  XDMP = YDMP = ZDMP = XTDMP = YTDMP = ZTDMP = 0.0f;
  CFNETX = CFNETY = CFNETZ = CTNETX = CTNETY = CTNETZ = cf(0.0f, 0.0f);

  const float diamfc = c.NUNTS != 1 ? 0.0833f : 0.001f;
  const float psi = c.SIMTYP == 13 ? equilb().BUYNGL : equilb().VESANG;
  const float omega[3] = {XTOFF, YTOFF, ZTOFF};
  const int nlin = c.NLIN;
  if (nlin < 0 || nlin > 150) qio::internal_error("DYNSPR: line count outside 0..150");

  for (int i = 1; i <= nlin; ++i) {
    if (L.LINEID[i - 1] > 1024) continue;
    const float r = RANCQ[i - 1];
    // 1. Line state from the tables at the mean anchor distance.
    const int ityp = L.LINEID[i - 1] & 1023;
    qio::check_index(ityp, 150, "DYNSPR line type");
    const int t = ityp - 1;
    L.ITYP = ityp;
    const int n = c.NELEM[t];
    if (n < 0 || n > 25) qio::internal_error("DYNSPR: element count outside 0..25");
    const auto sep = lc::layer_column(L.SEPVES, ityp, L.MIDLYR);
    int ier = 0, mn = 1;
    // One search locates r in the separation column; the interpolations below reuse its position
    // mn.
    BSRCH(sep, r, ier, mn, c.NUMTAB());
    auto at_r = [&](std::span<const float> y) {
      float v = 0.0f;
      INTERP(sep, y, r, v, mn);
      return v;
    };
    auto interp = [&](const LayerTable& tab) { return at_r(lc::layer_column(tab, ityp, L.MIDLYR)); };
    const float theta = interp(L.TOPANG) + kHalfPi;
    L.HMEAN = at_r(std::span<const float>(L.HLOD, 90));
    L.TPTEN0 = interp(L.TOPTEN);
    const float tb = std::tan(interp(L.BOTANG));
    // Tension from its horizontal part, H / cos(angle): H = 30 with a tangent of 0.75 gives 37.5.
    L.BTTEN0 = L.HMEAN * std::sqrt(1.0f + tb * tb);
    L.FRICTN = interp(L.FFRICT);

    // 2-3. Plan angle and fairlead excursion.
    const float phi = ANGSYM(L.ANGDPP[i - 1] / kDegPerRadRounded - psi);
    // Heights are taken relative to the draft, so a fairlead at that level has no vertical arm.
    const float p[3] = {c.RFLD[i - 1][0], c.RFLD[i - 1][1], c.RFLD[i - 1][2] - c.DRAFT()};
    // Translation plus the small-rotation term omega x p: a YTOFF of 0.1 with p[2] = -5 moves the
    // fairlead by -0.5 in x.
    const float d[3] = {XOFF + p[2] * YTOFF - p[1] * ZTOFF, YOFF + p[0] * ZTOFF - p[2] * XTOFF,
                        ZOFF + p[1] * XTOFF - p[0] * YTOFF};

    // 4-5. Directions and the excursion along the line.
    float u[3], up[3];
    RCTNGL(theta, phi, u);
    const float thetap = std::atan(K.DTFDZF[i - 1] / K.DTFDXF[i - 1]) + kHalfPi;
    RCTNGL(thetap, phi, up);
    // Movement toward the anchor counts as negative. TENSRF chooses between the line's own
    // direction and the one given by the tension derivatives. The value is real and so sets the
    // phase reference; the anchor end is held still.
    K.CAFLD = cf(-(c.TENSRF == 0 ? DOTP(d, u) : DOTP(d, up)), 0.0f);
    K.CABOT = cf(0.0f, 0.0f);

    // 6. Tension-dependent line data.
    const float tfac = L.HMEAN / g;
    L.DPHLD = L.HMEAN;
    // Weight and stretch data are prepared at two loads; a DPHLD of 100 with a DHFRAC of 0.05
    // gives the second as 105.
    L.DPHLD2 = (1.0 + L.DHFRAC) * L.DPHLD;
    if (L.NEED_STRAIN_FILE && c.STRESS_STRAIN_FILE[t] != 0) LOAD_ALPHAS(L.DPHLD, L.MIDLYR);
    SCLWLD(L.SCLWTP, c.WETWT[t], L.DPHLD2, n);
    BETALD(c.ALPHA[t], L.BETAP, L.DPHLD2, n);
    SCLWLD(L.SCLWT, c.WETWT[t], L.DPHLD, n);
    BETALD(c.ALPHA[t], L.BETA, L.DPHLD, n);

    // 7. Touchdown element.
    L.BOTELM = 0;
    if (c.ANCTYP[t] != 0) {
      const float lb = interp(L.BOTLEN);
      if (lb > 0.0f) {
        float botwgt = 0.0f, unstrl = 0.0f;
        int botelm = 0;
        TUCHDN(lb, c.WETWT[t], c.SLEN[t], L.BETA, n, L.DSLOPE, botwgt, botelm, unstrl);
        L.BOTELM = botelm;
      }
    }

    // 8. Dynamic top tension.
    const cf ct = g_tension(i, WFREQ, diamfc, tfac, RANCQ);

    // 9. Change of line direction.
    const float ct_ = std::cos(theta), st = std::sin(theta);
    const float cp = std::cos(phi), sp = std::sin(phi);
    const float hvec[3] = {-cp, -sp, 0.0f};
    const float q = DOTP(hvec, d);
    const float zunit[3] = {0.0f, 0.0f, 1.0f};
    float nv[3];
    XPROD(u, zunit, nv);
    // Sideways motion over the horizontal distance; dividing by VMOD(nv) makes the normal a unit
    // vector. At phi = 0 and r = 100, a y motion of 2 gives -0.02 rad.
    const float dphi = DOTP(nv, d) / (r * VMOD(nv));
    const float dT = K.DTFDXF[i - 1] * q + K.DTFDZF[i - 1] * d[2];
    const float dH = (q - K.DXSDZF[i - 1][0] * d[2]) / K.DXSDH[i - 1][0];
    const float dV = K.DTZFDH[i - 1] * dH + K.DTZFDZ[i - 1] * d[2];
    const float t0 = static_cast<float>(L.TPTEN0);
    // Solved from H = T sin(theta), which divides by the cosine. For a nearly horizontal line,
    // with a cosine of at most 0.02 in size, V = T cos(theta) is used instead.
    const float dtheta =
        std::fabs(ct_) > 0.02f ? (dH - dT * st) / (ct_ * t0) : (dT * ct_ - dV) / (st * t0);
    float uxo[3];
    // u x omega removes the buoy's own rotation, giving the direction change as seen in axes
    // turning with the buoy.
    XPROD(u, omega, uxo);
    const float du[3] = {ct_ * cp * dtheta - st * sp * dphi + uxo[0], ct_ * sp * dtheta + st * cp * dphi + uxo[1],
                         -st * dtheta + uxo[2]};

    // 10. Force and moment on the buoy.
    cf f[3], m[3];
    // The static tension acting through the direction change is purely in phase; damping enters
    // only through the imaginary part of ct.
    for (int k = 0; k < 3; ++k) f[k] = cf(t0 * du[k], 0.0f) + ct * u[k];
    CXPROD(p, f, m);

    // 11. Accumulation.
    accumulate(XOFF, f[0], WFREQ, XSPR, XDMP, CFNETX);
    accumulate(XTOFF, m[0], WFREQ, XTSPR, XTDMP, CTNETX);
    accumulate(YOFF, f[1], WFREQ, YSPR, YDMP, CFNETY);
    accumulate(YTOFF, m[1], WFREQ, YTSPR, YTDMP, CTNETY);
    accumulate(ZOFF, f[2], WFREQ, ZSPR, ZDMP, CFNETZ);
    accumulate(ZTOFF, m[2], WFREQ, ZTSPR, ZTDMP, CTNETZ);
  }
}
