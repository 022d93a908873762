/*
 * Finds the natural frequencies of the disc buoy by repeated substitution and leaves them, with
 * masses and restoring terms, in the shared records. DSKCHR replaces the hull by an equivalent
 * cylinder, then loops: added masses at the current frequencies give new frequencies, and under
 * mooring feedback the force step supplies the responses whose amplitudes set the line damping.
 * HTSLOP turns the design wave into height and slope, and AVGUPD relaxes a loop that is slow to
 * settle. With feedback on, a surge energy table follows the loop. The force step and line solver
 * are called through a replaceable global pair.
 */
#include "hulls/disc/disc_characterization.h"

#include <cmath>
#include <complex>
#include <span>

#include "hulls/disc/disc_coefficients.h"
#include "hulls/disc/disc_forces.h"
#include "hulls/disc/disc_springs.h"
#include "linedyn/lindrv.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/lookups.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/blocks.h"
#include "vexnal/constants.h"
#include "vexnal/members.h"
#include "vexnal/waves.h"

namespace {

using cf = std::complex<float>;
constexpr float kErrPrd = 0.01f;
constexpr float kErrDmp = 0.05f;
constexpr int kPassRun = 200;   // passes of one run before a restart or the query
constexpr int kEnergyPoints = 90;

// Null members stand for the default routines. They are tested at each call, so a replacement
// takes effect at once.
hulls::DiscChrCalls g_calls{};

void forces(int& pass) { (g_calls.forces ? g_calls.forces : &DSKFRC)(pass); }
void lindrv(const float* r, const float* z) { (g_calls.lindrv ? g_calls.lindrv : &LINDRV)(r, z); }

// Exchanges the first- and second-body blocks (a two-body case puts the buoy
// first for the line solver).
void swap_bodies(TPCM& t) {
  // The blocks are exchanged in place as raw 4-byte words, so a second call restores both; DSKCHR
  // brackets the line solver with such a pair.
  auto* b1 = reinterpret_cast<unsigned char*>(&t.body1);
  auto* b2 = reinterpret_cast<unsigned char*>(&t.body2);
  const std::size_t n = 4 * static_cast<std::size_t>(kBodyExchangeWords);
  SWPCOM(kBodyExchangeWords, std::span<unsigned char>(b1, n), std::span<unsigned char>(b2, n));
}

// One DYNSPR call with amplitude A in slot S (0..5: surge, sway, heave, roll,
// pitch, yaw); the spring and damping of that slot, and the net surge force.
struct SlotResult {
  float spring = 0.0f;
  float damping = 0.0f;
  cf fx;
};
SlotResult excite(int s, float a, float w) {
  // Only one amplitude is nonzero, so the spring and damping read back belong to that motion. The
  // net surge force is returned whichever slot is excited; the energy table uses it with slot 0.
  float amp[6] = {};
  amp[s] = a;
  float spr[6], dmp[6];
  cf net[6];
  DYNSPR(amp[0], amp[1], amp[2], amp[3], amp[4], amp[5], w, LINCOM.RANCK, spr[0], spr[1], spr[2], spr[3], spr[4],
         spr[5], dmp[0], dmp[1], dmp[2], dmp[3], dmp[4], dmp[5], net[0], net[1], net[2], net[3], net[4], net[5]);
  return {spr[s], dmp[s], net[0]};
}

bool differs(float saved, float current, float tol) { return std::fabs(1.0f - saved / current) > tol; }

// The failure report of an unsettled pass loop and the query; true when the
// user accepts the current values (99).
bool ask_after_failure(TPCM& t, int itry) {
  const int ed = t.EDUNIT;
  qio::write_line(ed, "");
  qio::write_line(ed, " ++> Possible iteration failure in DSKCHR period/damping loop.");
  qio::write_line(ed, "");
  qio::fwrite(ed, "(A,I2)", {"     Completing attempt # ", itry});
  qio::write_line(ed, "     Enter 99 to continue with current best estimate OR...");
  int lback = 0;
  ABORT3(ed, qio::kKeyboardUnit, lback);
  t.LBACK = lback;
  // A reply of -1 ends the program here; of the other replies, only 99 makes the caller leave its
  // loop.
  if (lback == -1) qio::stop_program(qio::kExitAbort);
  return lback == 99;
}

}  // namespace

namespace hulls {
DiscChrCalls set_disc_chr_calls(DiscChrCalls calls) {
  DiscChrCalls old = g_calls;
  g_calls = calls;
  return old;
}
}  // namespace hulls

void HTSLOP(float DEPTH, float G, int LSLPHT, float SLPHT, float W, float& WHGT, float& WSLOPE) {
  // WAVVEC takes the frequency scaled with the depth and yields wave number times depth, hence the
  // division below.
  const float omega = W * std::sqrt(DEPTH / G);
  float kh = 0.0f;
  WAVVEC(omega, kh, tpcm().EDUNIT);
  const float k = kh / DEPTH;
  // Slope amplitude and height are tied by slope = k H / 2. With k = 0.05, a slope of 0.1 rad
  // gives H = 2 * 0.1 / 0.05 = 4, and H = 4 gives the slope 0.1 back.
  if (LSLPHT == 1) {
    WSLOPE = SLPHT / kDegPerRadRounded;
    WHGT = 2.0f * WSLOPE / k;
  } else {
    WHGT = SLPHT;
    WSLOPE = 0.5f * WHGT * k;
  }
}

void AVGUPD(float& WH, float& WHSAV, float& WP, float& WPSAV, float& WR, float& WRSAV, float& WY, float& WYSAV,
            float& WSG, float& WSGSAV, float& WSW, float& WSWSAV, float& HVMDMP, float& DHVSAV, float& PTMDMP,
            float& DPTSAV, float& RLMDMP, float& DRLSAV, float& SGMDMP, float& DSGSAV, float& SWMDMP, float& DSWSAV,
            float& YWMDMP, float& DYWSAV) {
  // A saved 1.0 and a current 1.4 both become 1.2, so the next settling test compares against the
  // relaxed value.
  auto mean = [](float& cur, float& sav) {
    cur = 0.5f * (cur + sav);
    sav = cur;
  };
  mean(WH, WHSAV);
  mean(WP, WPSAV);
  mean(WR, WRSAV);
  mean(WY, WYSAV);
  mean(WSG, WSGSAV);
  mean(WSW, WSWSAV);
  mean(HVMDMP, DHVSAV);
  mean(PTMDMP, DPTSAV);
  mean(RLMDMP, DRLSAV);
  mean(SGMDMP, DSGSAV);
  mean(SWMDMP, DSWSAV);
  mean(YWMDMP, DYWSAV);
}

void DSKCHR() {
  TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  LincomRecord& L = LINCOM;
  const float g = wc.G;
  const int ed = t.EDUNIT;
  const bool feedback = t.MORFBK() == 1;

  // 1. Keel ratio.
  float eps = 0.0f;
  // A keel depth of zero or less gives the ratio 0 instead of a division by zero.
  if (t.LKEEL() != 0) eps = t.DKEEL() > 0.0f ? t.RKEEL() / t.DKEEL() : 0.0f;

  // 2. Equivalent cylinder.
  h.DELTA = t.DISPL() * 1000.0f / t.DWATR;
  // The cylinder keeps the waterplane area of the hull.
  const float R = std::sqrt(t.AWP() / kPi);
  h.RADIUS = R;
  h.XSCALE = R;
  h.BEAM = h.SHIPL = 2.0f * R;
  const float b = t.DRAFT() - t.VKG();
  const float c = (t.VKB() - t.VKG()) * h.DELTA / t.AWP();
  const float disc = b * b - 2.0f * c;
  // The equivalent draft T is the larger root of T*T/2 - b*T + c = 0. With b = 0.5 and c = -0.75,
  // disc is 1.75 and T = 0.5 + 1.3229 = 1.8229. Written as a negated test, the check also catches
  // NaN.
  if (!(disc >= 0.0f)) {
    qio::write_line(ed, "");
    qio::write_wrapped(ed, " ++> FATAL error: DRAFT, VKG and VKB admit no equivalent cylinder of the disc buoy;");
    qio::fwrite(ed, "(A,G12.5,A,G12.5,A,G12.5)", {"     DRAFT =", t.DRAFT(), " VKG =", t.VKG(), " VKB =", t.VKB()});
    qio::write_line(ed, "     correct them on the vessel pages and rerun.");
    qio::stop_program(qio::kExitError);
  }
  h.EDRAFT = b + std::sqrt(disc);
  h.DLRAT = h.SDRAFT = h.EDRAFT / R;

  // 3. Surge added-mass coefficient of the ellipsoid.
  const float ab2 = 1.0f / (h.DLRAT * h.DLRAT);
  float elpscf = 0.0f;
  int onewrn = 0;
  ELPCOF(ab2, 1.0f, 0, 1, elpscf, ed, qio::kKeyboardUnit, onewrn, 0);
  const float cs = COFCLC(1, elpscf, ab2, 1.0f);
  h.CSW = h.CSG = cs;

  // 4. Centres and restoring.
  h.VTCRP = h.VTCRR = (t.VKG() + cs * t.VKB()) / (1.0f + cs);
  h.WPML = h.WPMT = h.DELTA * (t.VKML() - t.VKB());
  const float ekb = h.EDRAFT / 2.0f;
  // Keeps the centre of gravity at its true height relative to the waterline although the cylinder
  // has another draft. WLCRP is then measured from the waterline, negative below it.
  const float ekg = t.VKG() + h.EDRAFT - t.DRAFT();
  h.WLCRP = (cs * ekb + ekg) / (cs + 1.0f) - h.EDRAFT;
  h.SWLCRP = h.WLCRP / R;
  // The VKB terms cancel and leave VKML - VKG for both axes, so roll shares the pitch value. It
  // must not be zero, because TQCNST divides by it.
  h.GML = h.GMT = h.WPML / h.DELTA - t.VKG() + t.VKB();
  h.TQCNST = h.WPML / (h.GML * h.DELTA);
  h.HC = g * t.AWP();
  h.PRMT = h.RRMT = h.GML * h.DELTA * g;

  // 5. Inertias.
  h.HCONST = R * R * R;
  h.PCONST = h.HCONST * R * R;
  h.HVM1 = h.DELTA;
  // The surge added mass acts at mid-draft, so its offset from the common centre adds cs * lever *
  // lever to the squared gyradius in pitch and roll; yaw gets no such term.
  const float lever = h.WLCRP + h.EDRAFT - ekb;
  h.PTCH1 = h.DELTA * (t.PGYR() * t.PGYR() + cs * lever * lever);
  h.ROL1 = h.DELTA * (t.RGYR() * t.RGYR() + cs * lever * lever);
  h.YAWI = h.DELTA * t.YGYR() * t.YGYR();

  // 6. Keel skirt (the constants as the skirt formulas carry them).
  if (t.LKEEL() != 0) {
    const float e1 = 1.0f + eps;
    // At eps = 0.1 the heave factor is 0.0493 + 1.7742 - 1.3333 = 0.4903, times R cubed.
    h.SKAMHV = h.HCONST * (4.934803f * eps * eps + 1.333f * e1 * e1 * e1 - 1.3333f);
    const float r1 = 1.0f + 1.5f * eps;
    h.SKAMRL = 4.935f * h.PCONST * eps * eps * (1.0f + 0.5f * eps) * r1 * r1;
  } else {
    h.SKAMHV = h.SKAMRL = 0.0f;
  }

  // 7. Start values.
  const int nwp = t.NWP;
  // The force step of the first pass reads these indices before any frequency has been placed on
  // the grid.
  h.JP = h.JH = h.JR = h.JSG = h.JSW = h.JY = nwp;
  if (feedback) {
    const bool two_body = t.SIMTYP == 13;
    if (two_body) swap_bodies(t);
    lindrv(L.RANCK, L.ZANCK);
    if (two_body) swap_bodies(t);
    // Must come before W is indexed below, since a count of 0 would read W[-1].
    if (nwp < 1 || nwp > 100) qio::internal_error("DSKCHR: period count outside 1..100");
    h.WP = h.WR = h.WH = h.WSG = h.WSW = h.WY = wc.W[nwp - 1];
  }

  // 8. Passes.
  int itratn = 0, itry = 0;
  float whsav = 0, wpsav = 0, wrsav = 0, wysav = 0, wsgsav = 0, wswsav = 0;
  float dhvsav = 0, dptsav = 0, drlsav = 0, dsgsav = 0, dswsav = 0, dywsav = 0;
  int jprev[6] = {0, 0, 0, 0, 0, 0};
  float h_last = 0.0f, a2_surge = 0.0f;
  bool have_h = false;
  for (;;) {
    ++itratn;
    if (t.NBUG == 1) {
      qio::lwrite(ed, {"JRR,JR,JPP,JP,JHH,JH,JGG,JSG,JWW,JSW,JYY,JY"});
      qio::lwrite(ed, {jprev[0], h.JR, jprev[1], h.JP, jprev[2], h.JH, jprev[3], h.JSG, jprev[4], h.JSW, jprev[5],
                       h.JY});
    }
    // The indices with which the pass begins; the normal exit requires that the same six come out
    // at its end. jprev keeps a copy for the next debug print.
    const int jrem[6] = {h.JR, h.JP, h.JH, h.JSG, h.JSW, h.JY};
    for (int k = 0; k < 6; ++k) jprev[k] = jrem[k];

    // Added masses and virtual masses at the current frequencies.
    const float pms = PMASD(h.WP * h.WP * R / g) * h.PCONST;
    const float rms = pms;
    const float hms = HMASD(h.WH * h.WH * R / g) * h.HCONST;
    h.PTCHI = h.PTCH1 + pms + h.SKAMRL;
    h.PMAS1 = pms;
    h.RMAS1 = rms;
    h.ROLI = h.ROL1 + h.RMAS1 + h.SKAMRL;
    h.HVMAS = h.HVM1 + hms + h.SKAMHV;
    h.SGMAS = (1.0f + cs) * h.HVM1;

    // Unmoored natural frequencies.
    if (t.LPTPRD() == 0) h.WP = std::sqrt(h.PRMT / h.PTCHI);
    else if (t.LPTPRD() == 1) h.WP = kTwoPi / t.PITPRD();
    if (t.LHVPRD() == 0) h.WH = std::sqrt(h.HC / h.HVMAS);
    else if (t.LHVPRD() == 1) h.WH = kTwoPi / t.HEVPRD();
    if (t.LRLPRD() == 0) h.WR = std::sqrt(h.PRMT / h.ROLI);
    else if (t.LRLPRD() == 1) h.WR = kTwoPi / t.ROLPRD();
    if (feedback) {
      // With the period flag at 1, SGK holds a period instead of a stiffness; SWK and YWK work the
      // same way.
      if (t.LSGPRD() == 1) h.WSG = kTwoPi / t.SGK();
      if (t.LSWPRD() == 1) h.WSW = kTwoPi / t.SWK();
      if (t.LYWPRD() == 1) h.WY = kTwoPi / t.YWK();
    }
    // Where the period is computed, this is the hydrostatic value of the current pass. The rows
    // add the mooring spring to its square, so springs are not stacked on the moored frequency of
    // the pass before.
    const float wp0 = h.WP, wh0 = h.WH, wr0 = h.WR;

    if (feedback) {
      // Zero selects the characterization mode of DSKFRC, which fills the responses the rows point
      // to, so this call must precede the row loop.
      int pass0 = 0;
      forces(pass0);
      // The motions in order heave, pitch, roll, surge, sway, yaw.
      struct Row {
        int lprd, ldmp;
        float* w;
        int slot;
        bool rotation;
        const cf* response;  // null: one call only (yaw)
        float mass;
        float w0;            // < 0: no hydrostatic restoring
        float* spring;
        float* damping;
      };
      const Row rows[6] = {
          {t.LHVPRD(), t.LHVDMP(), &h.WH, 2, false, &h.CHVRAX, h.HVMAS, wh0, &t.HVK(), &t.HVMDMP()},
          {t.LPTPRD(), t.LPTDMP(), &h.WP, 4, true, &h.CPTRAX, h.PTCHI, wp0, &t.PTK(), &t.PTMDMP()},
          {t.LRLPRD(), t.LRLDMP(), &h.WR, 3, true, &h.CRLRAX, h.ROLI, wr0, &t.RLK(), &t.RLMDMP()},
          {t.LSGPRD(), t.LSGDMP(), &h.WSG, 0, false, &h.CSGRAX, h.SGMAS, -1.0f, &t.SGK(), &t.SGMDMP()},
          {t.LSWPRD(), t.LSWDMP(), &h.WSW, 1, false, &h.CSWRAX, h.SGMAS, -1.0f, &t.SWK(), &t.SWMDMP()},
          {t.LYWPRD(), t.LYWDMP(), &h.WY, 5, true, nullptr, h.YAWI, -1.0f, &t.YWK(), &t.YWMDMP()},
      };
      for (const Row& m : rows) {
        // A row is skipped only when both period and damping are given. If one is missing the line
        // calls are made, but only the missing one is stored.
        if (m.lprd != 0 && m.ldmp != 0) continue;
        const float w = *m.w;
        float H = 0.0f, S = 0.0f;
        HTSLOP(t.DEPTH, g, t.LSLPHT, t.SLPHT, w, H, S);
        h_last = H;
        have_h = true;
        // The spring is taken at a small amplitude, a tenth of the design height or, for
        // rotations, of the slope.
        const float a1 = 0.1f * (m.rotation ? S : H);
        const SlotResult first = excite(m.slot, a1, w);
        float D = first.damping;
        if (m.response) {
          // The damping is taken again at the expected motion, the response times DURFAC * H. Yaw
          // has no response and keeps the damping of the first call.
          const float a2 = wc.DURFAC * H * std::abs(*m.response);
          if (m.slot == 0) a2_surge = a2;
          D = excite(m.slot, a2, w).damping;
        }
        if (m.ldmp == 0) *m.damping = D;
        if (m.lprd == 0) {
          const float K = first.spring;
          *m.spring = K;
          // The mooring spring adds to the hydrostatic restoring in the square: w0 = 2 and K /
          // (RHOWTR * mass) = 0.41 give sqrt(4.41) = 2.1. Surge, sway and yaw have no restoring of
          // their own, so a spring of 0 or less gets a tiny positive frequency that later
          // divisions can use.
          if (m.w0 >= 0.0f)
            *m.w = std::sqrt(K / (wc.RHOWTR * m.mass) + m.w0 * m.w0);
          else
            *m.w = K > 0.0f ? std::sqrt(K / (wc.RHOWTR * m.mass)) : 1e-15f;
        }
      }
      GRIDPT(h.WR, h.JR);
      GRIDPT(h.WP, h.JP);
      GRIDPT(h.WH, h.JH);
      GRIDPT(h.WSG, h.JSG);
      GRIDPT(h.WSW, h.JSW);
      GRIDPT(h.WY, h.JY);
      const bool unsettled =
          differs(whsav, h.WH, kErrPrd) || differs(wpsav, h.WP, kErrPrd) || differs(wrsav, h.WR, kErrPrd) ||
          differs(wysav, h.WY, kErrPrd) || differs(wsgsav, h.WSG, kErrPrd) || differs(wswsav, h.WSW, kErrPrd) ||
          differs(dhvsav, t.HVMDMP(), kErrDmp) || differs(dptsav, t.PTMDMP(), kErrDmp) ||
          differs(drlsav, t.RLMDMP(), kErrDmp) || differs(dsgsav, t.SGMDMP(), kErrDmp) ||
          differs(dswsav, t.SWMDMP(), kErrDmp) || differs(dywsav, t.YWMDMP(), kErrDmp);
      if (unsettled) {
        // From pass 21 of a run on, each new value is averaged with the saved one to calm an
        // oscillation.
        if (itratn > 20)
          AVGUPD(h.WH, whsav, h.WP, wpsav, h.WR, wrsav, h.WY, wysav, h.WSG, wsgsav, h.WSW, wswsav, t.HVMDMP(), dhvsav,
                 t.PTMDMP(), dptsav, t.RLMDMP(), drlsav, t.SGMDMP(), dsgsav, t.SWMDMP(), dswsav, t.YWMDMP(), dywsav);
        if (itratn > kPassRun) {
          ++itry;
          // The first two exhausted runs restart without asking, and the next 20 passes go
          // unrelaxed again. Nothing needs saving first, because AVGUPD has just made the saved
          // and current values equal.
          if (itry <= 2) {
            itratn = 0;
            continue;
          }
          if (ask_after_failure(t, itry)) break;
          itratn = 0;
          continue;
        }
        whsav = h.WH, wpsav = h.WP, wrsav = h.WR, wysav = h.WY, wsgsav = h.WSG, wswsav = h.WSW;
        dhvsav = t.HVMDMP(), dptsav = t.PTMDMP(), drlsav = t.RLMDMP();
        dsgsav = t.SGMDMP(), dswsav = t.SWMDMP(), dywsav = t.YWMDMP();
        continue;
      }
    }

    // Settled (or no feedback): the passes end when the grid indices repeat.
    GRIDPT(h.WR, h.JR);
    GRIDPT(h.WP, h.JP);
    GRIDPT(h.WH, h.JH);
    GRIDPT(h.WSG, h.JSG);
    GRIDPT(h.WSW, h.JSW);
    GRIDPT(h.WY, h.JY);
    if (h.JR == jrem[0] && h.JP == jrem[1] && h.JH == jrem[2] && h.JSG == jrem[3] && h.JSW == jrem[4] &&
        h.JY == jrem[5])
      break;
    // Without feedback an alternation of grid indices would never end.
    if (!feedback && itratn >= kPassRun) {
      ++itry;
      if (ask_after_failure(t, itry)) break;
      itratn = 0;
    }
  }

  // 9. Surge restoring-energy table.
  if (!feedback) return;
  const float wm = kTwoPi / wc.TAVG;
  if (!have_h) {
    // Every period and damping given: the design wave at the mean period.
    float S = 0.0f;
    HTSLOP(t.DEPTH, g, t.LSLPHT, t.SLPHT, wm, h_last, S);
  }
  float delta;
  // If surge was evaluated, the table reaches about twice the larger of surge amplitude and wave
  // height: 3 and 5 give a step of 10 / 90 = 0.111. If its period and damping are both given,
  // a2_surge stays 0 and the step comes from the wave height alone.
  if (t.LSGPRD() == 0 || t.LSGDMP() == 0)
    delta = 2.0f * std::fmax(a2_surge, h_last) / kEnergyPoints;
  else
    delta = 8.0f * wc.DURFAC * h_last / kEnergyPoints;
  L.WFERGF[0] = 0.0f;
  L.WVOFST[0] = delta;
  for (int i = 2; i <= kEnergyPoints; ++i) {
    // Each entry adds the force at offset (i - 1) * delta times the step, a running sum of work
    // that starts from 0 at zero offset and ends after 89 steps.
    const SlotResult r = excite(0, static_cast<float>(i - 1) * delta, wm);
    L.WFERGF[i - 1] = L.WFERGF[i - 2] + std::abs(r.fx) * delta;
  }
}
