/*
 * Solves the motion equation of each degree of freedom at every wave frequency of one heading,
 * overwriting the excitation in the work record with the response. Mass and natural frequency are
 * rebuilt per frequency unless the user specified a period, while the heave, pitch and roll
 * damping stays tied to the natural frequency. Surge alone gets a further correction through the
 * mooring restoring table in LINCOM.
 */
#include "hulls/disc/disc_raos.h"

#include <cmath>
#include <complex>
#include <span>

#include "envloads/nlncor.h"
#include "hulls/disc/disc_coefficients.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"

namespace {

using cf = std::complex<float>;
// Handed to NLNCOR beside table spans of 91 entries; a larger count has to be checked against
// those spans.
constexpr int kRaoEnergyPoints = 90;

// A * s / ((w0sq - we^2) + i gamma we); a zero divisor gives NaN in both parts.
void oscillator(cf& a, float s, float w0sq, float gamma, float we) {
  // Multiplies by the conjugate of the divisor and divides by its squared modulus. With w0sq = 4,
  // we = 1 and gamma = 1 the factor is (3 - i) / 10; at resonance dr is 0 and only damping limits
  // the response.
  const float dr = w0sq - we * we, di = gamma * we;
  const float den = dr * dr + di * di;
  const cf num = a * s * cf(dr, -di);
  a = cf(num.real() / den, num.imag() / den);
}

}  // namespace

void DSKRAO() {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  LincomRecord& L = LINCOM;
  const bool fb = t.MORFBK() == 1;
  const float rho = wc.RHOWTR;

  // 1. Once per call.
  const float gpsg = wc.G / (1.0f + h.CSG);
  const float gpsw = wc.G / (1.0f + h.CSW);
  // These squares are used only where the user specified the period; otherwise the stiffness is
  // divided by the mass at the current frequency.
  const float wh2 = h.WH * h.WH, wp2 = h.WP * h.WP, wr2 = h.WR * h.WR;
  float vcomp = 0.0f;
  // The heading index is needed, and checked, only with forward speed. At zero speed vcomp stays 0
  // and the encounter frequency equals w.
  if (t.VFWD() != 0.0f) {
    qio::check_index(wc.IRAO, kRaoCapacity, "RAO heading of the disc-buoy RAOs");
    vcomp = t.VFWD() * std::cos((h.RAOANG[wc.IRAO - 1] - t.VGLDIR()) / kDegPerRad);
  }

  h.IW = 1;
  for (int iw = 1; iw <= t.NWP; ++iw) {
    // INDXUP takes no argument, so IW must be set before it; the indices used below are read after
    // it.
    h.IW = iw;
    INDXUP();
    const float w = h.rl(h.LW), k = h.rl(h.LWK);
    const float we = w - k * vcomp;
    const float x = k * h.XSCALE;
    const float pms = h.PCONST * PMASD(x);
    const float hms = h.HCONST * HMASD(x);

    // Heave.
    {
      const float hef = h.HVM1 + hms + h.SKAMHV;
      const float hcp = fb ? h.HC + t.HVK() / rho : h.HC;
      // The mooring spring raises the natural frequency but not the excitation, which keeps HC
      // alone. With HC = 100, HVK / rho = 20 and hef = 10, w0sq is 12 while the wave force is
      // scaled by 10.
      const float w0sq = t.LHVPRD() == 0 ? hcp / hef : wh2;
      float gamma;
      if (t.LHVDMP() == 0)
        gamma = fb ? h.WH * (h.GAMHEV + t.HVMDMP() / (rho * h.WH * h.HVMAS)) : h.WH * h.GAMHEV;
      else
        gamma = 0.02f * t.HVDAMP() * h.WH;
      oscillator(h.cx(h.LHV), h.HC / hef, w0sq, gamma, we);
    }
    // Pitch.
    {
      const float aief = h.PTCH1 + pms + h.SKAMRL;
      const float w0sq = t.LPTPRD() == 0 ? (fb ? h.PRMT + t.PTK() / rho : h.PRMT) / aief : wp2;
      float gamma;
      if (t.LPTDMP() == 0)
        gamma = fb ? h.WP * (h.GAMPIT + t.PTMDMP() / (h.WP * rho * h.PTCHI)) : h.WP * h.GAMPIT;
      else
        gamma = 0.02f * t.PTDAMP() * h.WP;
      oscillator(h.cx(h.LPT), k * h.PRMT / aief, w0sq, gamma, we);
    }
    // Yaw.
    h.cx(h.LYA) = cf(0.0f, 0.0f);
    // Surge and sway.
    auto horizontal = [&](cf& a, int lprd, int ldmp, float spring_or_period, float wn, float gam, float dmp,
                          float gp) {
      float w0sq, gamma;
      // Without mooring there is no restoring term and the damping is evaluated anew at each
      // frequency. With it, both come from the moored characteristics, and spring_or_period is
      // read only when lprd is 0.
      if (!fb) {
        w0sq = 0.0f;
        gamma = SDMPD(x) * we * h.HCONST / h.SGMAS;
      } else {
        w0sq = lprd == 0 ? spring_or_period / (rho * h.SGMAS) : wn * wn;
        gamma = ldmp == 0 ? gam * wn : 0.02f * dmp * wn;
      }
      oscillator(a, k * gp, w0sq, gamma, we);
    };
    cf& sg = h.cx(h.LSG);
    horizontal(sg, t.LSGPRD(), t.LSGDMP(), t.SGK(), h.WSG, h.GAMSRG, t.SGMDMP(), gpsg);
    if (fb) {
      // The response is per unit wave amplitude, so XTRMWV turns it into an actual offset for the
      // nonlinear table. The test below also keeps a zero offset out of the later division.
      const float dxlin = wc.XTRMWV * std::abs(sg);
      if (dxlin > 0.0f) {
        float dxnlin = 0.0f;
        int mn = 0;
        // The linear spring of the surge oscillator: SGK itself when the period
        // is computed; with a specified period SGK holds that period, and the
        // spring is the one the period implies.
        const float spring = t.LSGPRD() == 0 ? t.SGK() : rho * h.SGMAS * h.WSG * h.WSG;
        // The table has a uniform offset step (WVOFST(1) alone is written), so
        // it is read as such in a single-point-mooring case too.
        NLNCOR(std::span<const float>(L.WFERGF, 91), 0.0f, std::span<const float>(L.WVOFST, 91), dxlin, dxnlin,
               spring, 0.0f, 0.0f, kRaoEnergyPoints, mn, false, t.EDUNIT);
        // The correction may reduce the surge but not enlarge it. A dxlin of 10 with a dxnlin of 8
        // scales sg by 0.8, and a dxnlin of 12 leaves it unchanged.
        if (std::fabs(dxnlin) > std::fabs(dxlin)) dxnlin = dxlin;
        sg *= dxnlin / dxlin;
      }
    }
    horizontal(h.cx(h.LSW), t.LSWPRD(), t.LSWDMP(), t.SWK(), h.WSW, h.GAMSWY, t.SWMDMP(), gpsw);
    // Roll.
    {
      const float aief = h.ROL1 + pms + h.SKAMRL;
      const float w0sq = t.LRLPRD() == 0 ? (fb ? h.RRMT + t.RLK() / rho : h.RRMT) / aief : wr2;
      float gamma;
      if (t.LRLDMP() == 0)
        gamma = fb ? h.WR * (h.GAMROL + t.RLMDMP() / (h.WR * rho * h.ROLI)) : h.WR * h.GAMROL;
      else
        gamma = 0.02f * t.RLDAMP() * h.WR;
      oscillator(h.cx(h.LRL), k * h.RRMT / aief, w0sq, gamma, we);
    }
    h.IW = iw + 1;
  }
}
