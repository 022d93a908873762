/*
 * Solves for the draft of a rectangular box that matches the hull's volume and metacentre heights,
 * then derives stiffness, added mass and natural frequencies from that box. SHPCHR stores DELTA
 * before the search, because FCT receives only the trial draft and takes the rest from the shared
 * records. Each later step builds on the box, and the closing period loop also needs the wave grid
 * already in the work array. A run-long flag lets the text of one warning appear only once.
 */
#include "hulls/ship/ship_box.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "hulls/ship/ship_coefficients.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/lookups.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/rootfind.h"

namespace ship_run {
namespace {
Context instance;
}
Context& context() { return instance; }
void reset() { instance = Context{}; }
}  // namespace ship_run

namespace {


// PRSRET and the stop of a failure.
[[noreturn]] void fail_after_pause(TPCM& t) {
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK); });
}

// A warning on the screen (and on the report unit when the summary goes to
// its own unit), then the abort question.
void warn_and_ask(TPCM& t, const char* line1, const char* line2, bool show) {
  if (show) {
    qio::write_line(t.EDUNIT, line1);
    qio::write_line(t.EDUNIT, line2);
    // The report unit, when it is a file, only while its summary is open.
    if (t.NEGSUM == 0 && t.IUNIT != t.EDUNIT && (t.IUNIT != 1 || qio::is_open(t.IUNIT))) {
      qio::write_line(t.IUNIT, line1);
      qio::write_line(t.IUNIT, line2);
    }
  }
  // The question comes even when show is false; only the text is held back. A negative LBACK ends
  // the run, any other value returns to the caller.
  ABORT0(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
}

void debug_values(int unit, std::initializer_list<float> v) {
  std::vector<qio::Item> items(v.begin(), v.end());
  qio::fwrite(unit, "(1X,6E12.4)", items);
}

}  // namespace

// The product B²·L² yields one factor X² and the squared volume another, hence X⁴. Working with
// squares avoids roots of trial values. At X = 0 the residual is -DELTA², so a bracket needs a
// positive value at its upper end.
float FCT(float& X) {
  const TPCM& t = tpcm();
  const float vkml = t.VKML(), vkmt = t.VKMT();
  const float delta = himem().DELTA;
  return (36.0f * X * X - 72.0f * X * (vkml + vkmt) + 144.0f * vkml * vkmt) * (X * X * X * X) - delta * delta;
}

void SHPCHR() {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const int ed = t.EDUNIT;
  const bool bug = t.NBUG == 1;

  // 1. Volume and the search tolerances.
  h.DELTA = t.DISPL() * 1000.0f / t.DWATR;
  h.EPS = 0.001f;
  // The tolerance scales with DELTA² because the residual is a difference of squared volumes, not
  // of volumes.
  const float ftol = 0.5f * h.DELTA * h.DELTA;
  if (bug) debug_values(ed, {h.DELTA, t.VKML(), t.VKMT(), t.VKB(), t.DRAFT()});

  // 2. The box draft: the smaller stationary point of the box volume bounds
  // the search; a search that finds no sign change doubles Q and retries.
  float q = t.VKML() / t.VKMT() + 1.0f;
  for (int retry = 0;;) {
    // Smaller root of the derivative of FCT divided by X³, in units of VKMT, with q - 1 standing
    // for VKML/VKMT. For a ratio of 10, q is 11 and the bound about 1.59·VKMT, below the 2·VKMT
    // where B² would reach zero.
    const float upper = (0.83333f * q - std::sqrt(0.69444f * q * q - 2.6666f * (q - 1.0f))) * t.VKMT();
    float f = 0.0f;
    int ier = 0;
    RTMI1(h.EDRAFT, f, FCT, 0.0f, upper, h.EPS, ftol, 50, ier);
    if (ier == 0) break;
    // Only error 2 is retried, for at most ten doublings; any other error, or an eleventh failure,
    // stops the run.
    if (ier == 2 && ++retry <= 10) {
      q *= 2.0f;
      continue;
    }
    qio::write_line(ed, " ++> Equivalent box determination failure;");
    qio::write_line(ed, "     recheck vessel hydrostatics (especially KML, KMT) and retry");
    qio::fwrite(ed, "(A,I5)", {"     Error Index = ", ier});
    fail_after_pause(t);
  }

  // 3. The box.
  const float T = h.EDRAFT;
  // Beam follows from VKMT and length from the volume, so both hold for whatever draft the search
  // returns; its remaining error falls on the longitudinal metacentre alone.
  h.BEAM = std::sqrt(12.0f * T * t.VKMT() - 6.0f * T * T);
  h.SHIPL = h.DELTA / (T * h.BEAM);
  const float B = h.BEAM, L = h.SHIPL;
  wc.SHPLNQ = L;
  wc.BEAMQ = B;
  wc.DRAFTQ = T;

  // 4. Beam check.
  if (B > L)
    warn_and_ask(t, " ++> Warning: equivalent box beam exceeds length;",
                 " --> Pitch/roll damping estimates may be compromised.", true);

  // 5. Hydrostatics.
  h.SHIPL2 = 0.5f * L;
  h.XSCALE = h.SHIPL2;
  h.BEAM2 = 0.5f * B;
  h.YSCALE = h.BEAM2;
  h.GML = t.VKML() - t.VKG();
  h.GMT = t.VKMT() - t.VKG();
  h.WPML = L * L * L * B / 12.0f;
  h.WPMT = B * B * B * L / 12.0f;
  // Metacentric radius plus half draft less GMT: the height of the centre of gravity above the
  // keel, as the box gives it.
  h.EVKG = h.WPMT / h.DELTA + 0.5f * T - h.GMT;
  // Restoring terms are per unit water density, so they pair with masses expressed as volumes such
  // as DELTA.
  h.PRMT = wc.G * h.GML * h.DELTA;
  h.RRMT = wc.G * h.GMT * h.DELTA;
  if (bug) debug_values(ed, {L, B, T, h.GML, h.GMT, t.VKG(), h.EVKG});
  // A missing waterplane area is filled in the case record itself, and the check below then sees
  // no difference. With AWP 1000, a box area of 1300 already triggers the warning.
  if (t.AWP() <= 0.0f) t.AWP() = L * B;
  if (std::fabs(t.AWP() - L * B) / t.AWP() >= 0.3f) {
    ship_run::Context& run = ship_run::context();
    const bool first = run.first_suspicious_box;
    run.first_suspicious_box = false;
    warn_and_ask(t, " ++> Suspicious equivalent box", " --> Re-check input data and retry or proceed at risk...",
                 first);
  }
  h.HC = wc.G * t.AWP();
  h.DLRAT = 2.0f * T / L;
  h.BLRAT = B / L;
  h.DBRAT = 2.0f * T / B;
  // The half-length is the reference axis; T serves as the vertical half-axis, hence 2T/L beside
  // B/L. The next call takes the half-beam as reference.
  h.CSG = SGSWMS(2.0f * T / L, B / L, 1, ed);
  h.CSW = SGSWMS(2.0f * T / B, L / B, 1, ed);
  // Mean of half draft, weighted by the added mass, and EVKG, weighted by 1: CSW = 1, T = 10 and
  // EVKG = 8 give 6.5.
  h.VTCRR = (h.CSW * 0.5f * T + h.EVKG) / (1.0f + h.CSW);
  h.VTCRP = (h.CSG * 0.5f * T + h.EVKG) / (1.0f + h.CSG);

  // 6. Added-mass constants.
  const float r = h.BLRAT;
  const float keel = t.LKEEL() != 0
                         ? kPi * t.TKEEL() * t.RKEEL() * t.RKEEL() * (t.DKEEL() * t.DKEEL() + h.VTCRR * h.VTCRR)
                         : 0.0f;
  const float l2 = h.SHIPL2, b2 = h.BEAM2;
  const float l2_3 = l2 * l2 * l2, l2_5 = l2_3 * l2 * l2, b2_5 = b2 * b2 * b2 * b2 * b2;
  h.HCONST = l2_3 * std::pow(r, 1.5f);
  h.PCONST = h.HCONST * l2 * l2 * std::pow(r, -1.0f / 6.0f);
  h.HMAS0 = FHEAVE(r) * l2_3;
  h.HMASHI = (1.0f - 0.39025f * r) * kHalfPiCoarse * L * b2 * b2;
  h.HMSRAT = h.HMASHI / h.HMAS0;
  h.PMAS0 = FPITCH(r) * l2_5;
  h.PMASHI = (kPi / 3.0f) * r * r * l2_5 * (1.0f - 1.1707f * r - 0.65852f * r * r + 1.15823f * r * r * r);
  h.PMSRAT = h.PMASHI / h.PMAS0;
  h.RMAS0 = FPITCH(1.0f / r) * b2_5;
  h.RMASHI = b2_5 * (0.392699f / r - 0.067497f);
  const float tb = (T / B) * (T / B);
  // Blends the zero-frequency value with the high-frequency one by (T/B)²: at T/B = 0.4 the
  // weights are 0.16 and 0.84. RMASHI must be set first.
  h.RMAS0 = tb * h.RMAS0 + (1.0f - tb) * h.RMASHI;
  h.WPL = std::sqrt(h.PRMT / h.PMAS0);
  h.WRL = std::sqrt(h.RRMT / h.RMAS0);
  const float ap = h.VTCRP - 0.5f * T, ar = h.VTCRR - 0.5f * T;
  // The offset between rotation centre and half draft adds a parallel-axis share of the surge
  // added mass to the gyradius inertia.
  h.PTCH1 = (t.PGYR() * t.PGYR() + ap * ap * h.CSG) * h.DELTA;
  h.ROL1 = (t.RGYR() * t.RGYR() + ar * ar * h.CSW) * h.DELTA;
  h.HVM1 = h.DELTA;
  h.YAWI = h.DELTA * t.YGYR() * t.YGYR();
  if (bug) debug_values(ed, {h.HMAS0, h.PMAS0, h.RMAS0, h.PTCH1, h.ROL1, h.VTCRR, h.VTCRP, h.CSG, h.CSW});

  // 7-8. Natural periods: iterate the grid points until none moves.
  const int nwp = t.NWP;
  // Grid indices count from 1, hence the -1 in each lookup; the search starts at the last point.
  h.JP = h.JH = h.JR = nwp;
  int jp0 = 0, jh0 = 0, jr0 = 0;
  float b55 = 0.0f, b33 = 0.0f;
  for (int pass = 1; pass <= 31; ++pass) {
    jp0 = h.JP;
    jh0 = h.JH;
    jr0 = h.JR;
    float a33 = 0.0f, a55 = 0.0f, d33 = 0.0f, d55 = 0.0f;
    const float kp = h.rl(h.LCNWK + h.JP - 1), wp = h.rl(h.LCNW + h.JP - 1);
    const float xp = kp * h.SHIPL2;
    DPMAS0(a33, a55, d33, b55, wp, xp, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST, h.PMAS0, h.PMSRAT);
    // Take a55 here: the heave call below overwrites it. That call puts its unwanted pitch damping
    // in d55 to keep b55 for the debug output.
    h.PTCHI = h.PTCH1 + a55;
    h.WP = t.LPTPRD() != 0 ? kTwoPi / t.PITPRD() : std::sqrt(h.PRMT / h.PTCHI);
    const float kh = h.rl(h.LCNWK + h.JH - 1), wh = h.rl(h.LCNW + h.JH - 1);
    const float xh = kh * h.SHIPL2;
    DPMAS0(a33, a55, b33, d55, wh, xh, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST, h.PMAS0, h.PMSRAT);
    h.HVMAS = h.DELTA + a33;
    h.WH = t.LHVPRD() != 0 ? kTwoPi / t.HEVPRD() : std::sqrt(h.HC / h.HVMAS);
    const float xr = h.rl(h.LCNWK + h.JR - 1) * h.BEAM2;
    h.RMAS1 = h.RMAS0 * RMAS(xr) + keel;
    h.ROLI = h.ROL1 + h.RMAS1;
    h.WR = t.LRLPRD() != 0 ? kTwoPi / t.ROLPRD() : std::sqrt(h.RRMT / h.ROLI);
    int j = 0;
    GRIDPT(h.WP, j);
    h.JP = j;
    GRIDPT(h.WR, j);
    h.JR = j;
    GRIDPT(h.WH, j);
    h.JH = j;
    if (bug) {
      qio::fwrite(ed, "(10I5)", {h.JR, h.JP, h.JH});
      debug_values(ed, {h.PTCHI, h.ROLI, h.HVMAS, h.WP, h.WH, h.WR});
    }
    if (h.JP == jp0 && h.JH == jh0 && h.JR == jr0) break;
  }
  if (bug) {
    // Percent of critical damping: 100·b/(2·I·w) reduces to 50·b/(I·w).
    const float pp = 50.0f * b55 / (h.PTCHI * h.WP);
    const float hp = 50.0f * b33 / (h.HVMAS * h.WH);
    qio::fwrite(ed, "(1X,5E12.4)", {kTwoPi / h.WP, kTwoPi / h.WR, kTwoPi / h.WH, pp, hp});
  }
  // 9. A final swing between neighbours is accepted; a larger move is not.
  if (std::abs(h.JP - jp0) > 1 || std::abs(h.JH - jh0) > 1 || std::abs(h.JR - jr0) > 1) {
    qio::write_line(ed, " ++> Failure in natural period loop; change wave period grid and retry.");
    fail_after_pause(t);
  }
}
