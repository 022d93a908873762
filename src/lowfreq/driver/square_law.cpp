/*
 * Turns the per-source damping totals and variances of the slow-drift modes into damped RMS
 * motions. The result groups reached through mode_stuff are shared state, rewritten in place, so
 * the order of calls matters: positioning_damping adds to the linear totals, linear_totals then
 * divides the variances by them, and square_law_iteration comes last because it divides by those
 * totals and starts from those variances. For surge, sway and yaw it gets a line and a hull
 * coefficient and passes both to square_law_mode, which solves the cubic and rescales the group.
 */
#include "lowfreq/driver/square_law.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/harmonics.h"
#include "envloads/wind_coefficients.h"
#include "lowfreq/damping/cubic.h"
#include "session/case_record.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/rootfind.h"

namespace slowdrift {

namespace {

// Slots are numbered from 1, so slot 23 is element 22 of the group.
float& at(float* g, int s) { return g[s - 1]; }

// The two second-swell slots stand last in kSourceVariances, so stopping at 9 for roll and pitch
// drops just those.
int source_count(int mode) { return mode <= 3 ? 11 : 9; }

[[noreturn]] void fatal(int EDUNIT, const std::string& text) {
  qio::write_line(EDUNIT, " ++> FATAL error: " + text);
  qio::stop_program(qio::kExitError);
}

}  // namespace

void more_iterations_or_stop(int k, int EDUNIT) {
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, std::string(" ++> ") + mode_name(k) +
                              " convergence failure In DIREVU/QDYNAM square-law damping algorithm.");
  qio::write_line(EDUNIT, "     Check data file and rerun simulation OR input 99 after");
  qio::write_line(EDUNIT, "     \"<<RETURN>> to continue:\" Prompt for additional iterations");
  qio::write_line(EDUNIT, "");
  // Only an answer of 99 goes on, which no one gives an unattended run.
  if (qio::server_mode(EDUNIT)) {
    qio::note_unattended_stop(EDUNIT);
    qio::stop_program(qio::kExitError);
  }
  TPCM& t = tpcm();
  // Cleared first, so that a 99 left from an earlier prompt cannot pass for an answer to this one.
  t.LBACK = 0;
  PRSRET(EDUNIT, qio::kKeyboardUnit, t.LBACK);
  if (t.LBACK != 99) qio::stop_program(qio::kExitError);
}

const char* mode_name(int mode) {
  static const char* const names[5] = {"Surge", "Sway", "Yaw", "Roll", "Pitch"};
  return names[mode - 1];
}

// Adds to the running totals, so it must run once per analysis and before linear_totals. For
// example, 5 percent adds 5 / 50 = 0.1 to gamma, and the coefficient returned is 0.1 M w. The
// totals of a direction that is switched off stay as they were, and its coefficient is 0.
Triple positioning_damping(int DPRFLG, int DPAFLG, float DPXDMP, float DPYDMP, float DPADMP) {
  using namespace mode_group;
  Triple c{0.0f, 0.0f, 0.0f};
  float* s = mode_stuff(1);
  float* w = mode_stuff(2);
  float* y = mode_stuff(3);
  if (BITVAL(DPRFLG, 1) == 1) {
    at(s, kGamTotal) += DPXDMP / 50.0f;
    c[0] = DPXDMP * at(s, slot::kMass) * at(s, slot::kFrequency) / 50.0f;
    at(w, kGamTotal) += DPYDMP / 50.0f;
    c[1] = DPYDMP * at(w, slot::kMass) * at(w, slot::kFrequency) / 50.0f;
  }
  if (BITVAL(DPAFLG, 1) == 1) {
    at(y, kGamTotal) += DPADMP / 50.0f;
    c[2] = DPADMP * at(y, slot::kFrequency) * at(y, slot::kMass) / 50.0f;
  }
  return c;
}

// Divides the source variances in place, so a second call would divide them again. Roll and pitch
// are handled only for a spar, and they get no summed coefficient because the returned triple
// covers modes 1 to 3.
Triple linear_totals(const FixedDamping& fixed, const SourceDamping& cdamp, bool spar, int EDUNIT) {
  using namespace mode_group;
  Triple C{0.0f, 0.0f, 0.0f};
  const int last = spar ? 5 : 3;
  for (int k = 1; k <= last; ++k) {
    float* g = mode_stuff(k);
    float& gam = at(g, kGamTotal);
    // Overwrites everything accumulated so far for this mode, positioning damping included.
    if (fixed.on[k - 1]) gam = fixed.percent[k - 1] / 50.0f;
    if (k <= 3) {
      if (fixed.on[k - 1]) {
        C[k - 1] = gam * at(g, slot::kMass) * at(g, slot::kFrequency);
      } else {
        float sum = 0.0f;
        for (int src = 0; src <= kSourcePositioning; ++src) sum += cdamp[src][k - 1];
        C[k - 1] = sum;
      }
    }
    // Written as a negated comparison so that a NaN total stops here too, before it reaches the
    // variances.
    if (!(gam > 0.0f))
      fatal(EDUNIT, std::string(mode_name(k)) + " total linear damping is not above zero in QDYNAM");
    float total = 0.0f;
    for (int i = 0; i < source_count(k); ++i) {
      float& v = at(g, slot::kSourceVariances[i]);
      v = v / gam;
      total += v;
    }
    at(g, kVarTotal) = total;
    at(g, kGamEffective) = gam;
  }
  return C;
}

// With sigma the root, gamma_q / gamma equals CYQTP sigma, so scaling the variance by the ratio
// gives sigma squared again. For example, gamma 0.1, (H + L) / M_e 0.3 and variance 4 give CYQTP =
// 3 and sigma = 1, since 1 (1 + 3) = 4. Then gamma_q = 0.3, the effective gamma is 0.4, the ratio
// 0.25 and the new variance 4 x 0.25 = 1.
SquareLawOutcome square_law_mode(int k, float H, float L, float M_e, int EDUNIT) {
  using namespace mode_group;
  EquilbRecord& e = equilb();
  float* g = mode_stuff(k);
  SquareLawOutcome out;
  const float gam = at(g, kGamTotal);
  // CUBIC takes no coefficients through the RTMI1 call; VARYTP and CYQTP are set in the EQUILB
  // record before the search.
  e.VARYTP = at(g, kVarTotal);
  const float sigma0 = std::sqrt(std::fabs(e.VARYTP));
  at(g, kGamSquareLaw) = 0.0f;
  at(g, kGamSqLine) = 0.0f;
  out.sigma = sigma0;
  // With practically no motion there is nothing to solve: the square-law slots stay at the zeros
  // just written and the effective damping is the linear total.
  if (sigma0 < 1.0e-10f) {
    at(g, kGamEffective) = gam;
    return out;
  }
  e.CYQTP = (H + L) / (M_e * gam);
  // The root search's tolerances (0.01 on sigma, 0.01 on the cubic) are
  // absolute below 1: a yaw RMS in radians (often under 0.01) would pass
  // at the first bisection.  Below 1 they scale with sigma0 and sigma0^2,
  // so the root is found to the same relative accuracy in any unit.  Above
  // 100 the cubic's tolerance is a millionth of sigma0^2, the size of its
  // terms: 0.01 lies below what a 4-byte real resolves of them from sigma0
  // of about 360 on (a surge RMS of a few hundred feet).
  const float scale = std::fmin(sigma0, 1.0f);
  const float EPSX = 0.01f * scale, EPSF = std::fmax(0.01f * scale * scale, 1.0e-6f * sigma0 * sigma0);
  int ITERN = 100;
  for (;;) {
    // Each retry starts afresh from sigma0 on the same interval; only the iteration limit grows,
    // from 100 to 200, 300 and so on.
    float sigma = sigma0, f = 0.0f;
    int IER = 0;
    RTMI1(sigma, f, &CUBIC, 0.0f, 2.0f * sigma0, EPSX, EPSF, ITERN, IER);
    if (IER == 2) sigma = 2.0f * sigma0;
    if (IER != 1) {
      out.sigma = sigma;
      break;
    }
    more_iterations_or_stop(k, EDUNIT);
    ITERN += 100;
  }
  const float sigma = out.sigma;
  const float omega = at(g, slot::kFrequency);
  out.solved = true;
  out.gamma_q = (H + L) * sigma / M_e;
  out.gamma_line = sigma * L / M_e;
  out.c_lines = sigma * L * omega;
  out.c_hull = sigma * H * omega;
  const float eff = gam + out.gamma_q;
  out.ratio = gam / eff;
  at(g, kGamSquareLaw) = out.gamma_q;
  at(g, kGamSqLine) = out.gamma_line;
  at(g, kGamEffective) = eff;
  // Every source shrinks by the same ratio, so the sources still add up to the mode's total
  // variance.
  for (int i = 0; i < source_count(k); ++i) at(g, slot::kSourceVariances[i]) *= out.ratio;
  at(g, kVarTotal) = e.VARYTP * out.ratio;
  return out;
}

// Yaw ignores theta and cubes a quarter of LWL: a length of 400 gives q = 100 and a factor of
// 1,000,000.
float hull_square_law_coefficient(int k, float theta, float G, int EDUNIT) {
  const TPCM& t = tpcm();
  if (k == 3) {
    const float A = std::max(t.XCURAR(), t.YCURAR());
    const float q = t.LWL() * 0.25f;
    return t.DWATR * 0.0012f * t.CURFAC() * A * q * q * q / G;
  }
  TRIGLD(theta);
  const int code = NIBVAL(t.LCBARG(), k, EDUNIT);
  const float A = code == 7 ? ELIPS_PROJ(t.XCURAR(), t.YCURAR(), theta) : APERP(t.XCURAR(), t.YCURAR(), theta);
  return t.DWATR * 0.0006f * t.CURFAC() * A / G;
}

SquareLawResults square_law_iteration(const SquareLawFrame& f, const FixedDamping& fixed, const LineDragFn& qdamp,
                                      SourceDamping& cdamp, int EDUNIT) {
  SquareLawResults r;
  const bool LROT_TO_OFFSET = f.NOT_LEGACY || f.LSPM;
  // Mode masses, formed for every mode (the damped mode analysis divides by
  // them also when a mode's damping is fixed).
  r.EQ_MASS_MODE1 = LROT_TO_OFFSET ? f.EMSURG_R : mode_stuff(1)[slot::kMass - 1];
  if (f.SPREAD)
    r.EQ_MASS_MODE2 = f.NOT_LEGACY ? f.EMASSW_R : mode_stuff(2)[slot::kMass - 1];
  else
    r.EQ_MASS_MODE2 = f.EMOI_COMP / f.SPMARM2;
  const float theta1 = LROT_TO_OFFSET ? f.RELANG : 0.0f;
  const float theta2 = (f.SPREAD && !f.NOT_LEGACY) ? kHalfPi : f.RELANG + kHalfPi;
  // These are the masses along the mode directions, which for surge and sway can differ from the
  // kMass slot. square_law_mode forms its gammas with them.
  const float masses[3] = {r.EQ_MASS_MODE1, r.EQ_MASS_MODE2, mode_stuff(3)[slot::kMass - 1]};
  const float thetas[3] = {theta1, theta2, 0.0f};
  float* sig[3] = {&r.SIGSRG, &r.SIGYW1, &r.SIGYW2};
  for (int k = 1; k <= 3; ++k) {
    // A fixed mode keeps the effective damping set by linear_totals; its sigma and virtual inertia
    // stay 0 in the results and its two rows of cdamp are not written.
    if (fixed.on[k - 1]) continue;
    float D = 0.0f;
    // Called even when the mode has no motion, because the virtual inertia is reported whatever
    // the variance.
    qdamp(k, f.VESANG, LROT_TO_OFFSET, false, D, r.virtual_inertia[k - 1]);
    const float L = 0.451f * D;
    float* g = mode_stuff(k);
    const float sigma0 = std::sqrt(std::fabs(g[mode_group::kVarTotal - 1]));
    // Uses the same limit as square_law_mode, so the hull coefficient is worked out only when the
    // cubic will be solved.
    const float H = sigma0 < 1.0e-10f ? 0.0f : hull_square_law_coefficient(k, thetas[k - 1], f.G, EDUNIT);
    const SquareLawOutcome o = square_law_mode(k, H, L, masses[k - 1], EDUNIT);
    *sig[k - 1] = o.sigma;
    cdamp[kSourceLinesSquareLaw][k - 1] = o.c_lines;
    cdamp[kSourceHullSquareLaw][k - 1] = o.c_hull;
  }
  return r;
}

}  // namespace slowdrift
