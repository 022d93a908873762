// Mean and slowly varying wave-drift forces and the group speed at the drift
// peak.
#include "envloads/drift_force.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "envloads/drift_model.h"
#include "envloads/drift_user.h"
#include "envloads/kept_table.h"
#include "envloads/member_drag_stats.h"
#include "envloads/run_context.h"
#include "envloads/wave_current.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/simpson.h"
#include "vessel/wave_grid.h"
#include "vexnal/flags.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

namespace {

// Model code, user flag and file name of component LCOMP.
struct DriftSource {
  int DRFTYP = 0;
  int DOUSER = 0;
  std::string USERDAT = "             ";
};

// NIBVAL takes the model code out of the packed field for LCOMP. Code 1 alone sets DOUSER and
// builds a file name; for the other codes the name stays blank, and DRFTC does not read it while
// DOUSER is 0.
DriftSource drift_source(int LCOMP) {
  const TPCM& t = tpcm();
  DriftSource s;
  s.DRFTYP = NIBVAL(t.LWVCOF(), LCOMP, t.EDUNIT);
  if (s.DRFTYP == 1) {
    s.DOUSER = 1;
    s.USERDAT = DRIFT_FILE_NAME(t.SIMTYP, t.ISPM);
  }
  return s;
}

// The grid's Simpson rule over the first nwp ordinates.
void grid_moments(const float* f, int nwp, float& m0, float& m2) {
  // The weights W2 and the step DT come from the wave-grid record and not from the caller, so f
  // must hold ordinates on that grid, in its order, even where a caller passes its own W.
  const WavcomRecord& wc = wavcom();
  vessel_detail::simpson_moments(f, wc.W2, nwp, wc.DT, m0, m2);
}

// A negative difference frequency: the console message and a pause; an
// unattended run reads nothing and leaves the note on its diagnostics unit.
void negative_deltaw(float& DELTAW) {
  const std::string msg = " Negative DELTAW in GET_GVAR, using ABS[DELTAW]; press c + <Return> to continue";
  if (qio::server_mode(tpcm().EDUNIT)) {
    qio::write_line(qio::kServerUnit, msg);
    qio::write_line(qio::kServerUnit, " ++> Server mode: no answer read; continuing with ABS[DELTAW]");
  } else {
    qio::write_line(qio::kScreenUnit, msg);
    (void)qio::read_answer(qio::kKeyboardUnit);
  }
  // DELTAW is a reference, so the caller's own variable turns positive here; a later call with the
  // same variable no longer takes this path.
  DELTAW = -DELTAW;
}

// Ordinate of P at wv on the descending grid, 0 outside [W(NWP), W(1)].
inline bool bracket(std::span<const float> W, int NWP, float wv, int& mn) {
  // The test is written as a negation so that a wv that is not a number is rejected too. On
  // success mn is a one-based index: the pair is W[mn - 1] and W[mn].
  if (!(wv >= W[NWP - 1] && wv <= W[0])) return false;
  int ier = 0;
  BSRCH(W, wv, ier, mn, NWP);
  return true;
}

inline float ordinate(std::span<const float> W, std::span<const float> P, float wv, int mn) {
  float y = 0.0f;
  INTERP(W, P, wv, y, mn);
  return y;
}

void check_grid(std::span<const float> W, int NWP, std::span<const float> P, const char* who) {
  // The limit of 100 is the length of the local work arrays and of the plan's arrays, which are
  // indexed up to NWP without a further test.
  if (NWP < 1 || NWP > 100 || static_cast<long>(W.size()) < NWP || static_cast<long>(P.size()) < NWP)
    qio::internal_error(std::string(who) + ": spectrum or grid shorter than NWP");
}

}  // namespace

// Does the part of GET_GVAR that depends on the grid and DELTAW alone, so that the planned
// integrals need no search. The plan holds no copy of W: if the grid or DELTAW changes, it must be
// made again.
void envl::plan_gvar(GvarPlan& plan, float& DELTAW, std::span<const float> W, int NWP) {
  if (DELTAW < 0.0f) negative_deltaw(DELTAW);
  plan.nwp = NWP;
  const float h = 0.5f * DELTAW;
  for (int i = 0; i < NWP; ++i) {
    const float wp = W[i] + h;
    // For a frequency below half of DELTAW the difference is negative and is folded back. With
    // W[i] = 0.3 and DELTAW = 1.0, h is 0.5 and wm becomes 0.2.
    const float wm = std::fabs(W[i] - h);
    // Outside the grid the indices keep the value 1, which stays unused because inp or inm is then
    // false.
    int mp = 1, mm = 1;
    plan.inp[i] = bracket(W, NWP, wp, mp);
    plan.inm[i] = bracket(W, NWP, wm, mm);
    plan.mp[i] = mp;
    plan.mm[i] = mm;
    // The fraction of INTERP, in double precision.
    plan.fp[i] = plan.inp[i] ? (static_cast<double>(wp) - W[mp - 1]) / (static_cast<double>(W[mp]) - W[mp - 1]) : 0.0;
    // On the descending grid numerator and denominator are both negative, so the fraction runs
    // from 0 to 1. For the pair 1.0, 0.8 and wm = 0.95 it is (-0.05) / (-0.2) = 0.25, a quarter of
    // the way to the second ordinate.
    plan.fm[i] = plan.inm[i] ? (static_cast<double>(wm) - W[mm - 1]) / (static_cast<double>(W[mm]) - W[mm - 1]) : 0.0;
  }
}

namespace {
// The sum is formed in double and rounded to float once at the end. lane_ordinates repeats this
// arithmetic exactly; a change in one must be made in the other, or the lanes lose their
// bit-for-bit match.
inline float at(const double f, int mn, const float* P) {
  const double y0 = P[mn - 1], y1 = P[mn];
  return static_cast<float>(y0 + f * (y1 - y0));
}
}  // namespace

float envl::gvar_planned(const GvarPlan& plan, const float* PSD) {
  float gpsd[100] = {};
  for (int i = 0; i < plan.nwp; ++i) {
    const float pp = plan.inp[i] ? at(plan.fp[i], plan.mp[i], PSD) : 0.0f;
    const float pm = plan.inm[i] ? at(plan.fm[i], plan.mm[i], PSD) : 0.0f;
    // A shifted frequency outside the grid makes its factor 0, so a point contributes only when
    // both of its shifted frequencies lie inside.
    gpsd[i] = pm * pp;
  }
  return grid_integral(gpsd, plan.nwp);
}

namespace {
// The rule of grid_integral over the first NWP rows of GPSD, lane by lane.
void lane_integrals(const float (*gpsd)[4], int nwp, float (&out)[4]) {
  const WavcomRecord& wc = wavcom();
  if (nwp < 1) {
    for (float& g : out) g = 0.0f;
    return;
  }
  const float* w2 = wc.W2;
  // The magnitude is taken so that the sign of the step does not reach the result.
  const float adt = std::fabs(wc.DT);
  // Simpson's rule needs an odd number of points. With nwp = 6, last is 5 and the interval between
  // rows 5 and 6 is added separately below; with nwp = 1 the terms cancel and the integral is 0.
  const int last = (nwp % 2 == 1) ? nwp : nwp - 1;
  float sumo[4] = {}, sume[4] = {};
  for (int k = 0; k < last / 2; ++k) {
    const int j = 2 * k;
    for (int l = 0; l < 4; ++l) {
      sumo[l] += gpsd[j][l] * w2[j];
      sume[l] += gpsd[j + 1][l] * w2[j + 1];
    }
  }
  for (int l = 0; l < 4; ++l) {
    const float f1 = gpsd[0][l] * w2[0];
    const float fl = gpsd[last - 1][l] * w2[last - 1];
    // sumo holds the first row but not row last, so taking f1 off and adding fl gives both ends
    // the weight 1. For five rows the weights come out as 1, 4, 2, 4, 1.
    float s0 = 4.0f * sume[l] + 2.0f * sumo[l] - f1 + fl;
    // The trapezoid for the left-over interval: 1.5 becomes one half once the common divisor takes
    // out Simpson's factor 3.
    if (last != nwp) s0 += 1.5f * (fl + gpsd[nwp - 1][l] * w2[nwp - 1]);
    out[l] = s0 * adt / vessel_detail::kSixPi;
  }
}

// The ordinates of the four spectra of P at a shifted frequency (at() lane by
// lane); 0 outside the grid.
inline void lane_ordinates(bool in, double f, int mn, const float (*P)[4], float (&y)[4]) {
  if (!in) {
    for (float& v : y) v = 0.0f;
    return;
  }
  const float* y0 = P[mn - 1];
  const float* y1 = P[mn];
  for (int l = 0; l < 4; ++l) y[l] = static_cast<float>(double(y0[l]) + f * (double(y1[l]) - double(y0[l])));
}

// Work table shared by the two four-lane functions. Each fills rows 0 to nwp - 1 before
// lane_integrals reads them, so nothing carries over between calls, but two calls must not overlap
// in time.
float g_lane_psd[100][4];
}  // namespace

void envl::gvar_planned4(const GvarPlan& plan, const float (*P)[4], float (&GVAR)[4]) {
  for (int i = 0; i < plan.nwp; ++i) {
    float pp[4], pm[4];
    lane_ordinates(plan.inp[i], plan.fp[i], plan.mp[i], P, pp);
    lane_ordinates(plan.inm[i], plan.fm[i], plan.mm[i], P, pm);
    for (int l = 0; l < 4; ++l) g_lane_psd[i][l] = pm[l] * pp[l];
  }
  lane_integrals(g_lane_psd, plan.nwp, GVAR);
}

void envl::gvar2_planned4(const GvarPlan& plan, const float (*P1)[4], const float (*P2)[4], float (&GVAR)[4]) {
  for (int i = 0; i < plan.nwp; ++i) {
    float p1p[4], p2p[4], p1m[4], p2m[4];
    lane_ordinates(plan.inp[i], plan.fp[i], plan.mp[i], P1, p1p);
    lane_ordinates(plan.inp[i], plan.fp[i], plan.mp[i], P2, p2p);
    lane_ordinates(plan.inm[i], plan.fm[i], plan.mm[i], P1, p1m);
    lane_ordinates(plan.inm[i], plan.fm[i], plan.mm[i], P2, p2m);
    // Averaging the two cross products makes the result the same when P1 and P2 are swapped; with
    // P1 equal to P2 it reduces to the product used in gvar_planned4.
    for (int l = 0; l < 4; ++l) g_lane_psd[i][l] = 0.5f * (p1p[l] * p2m[l] + p2p[l] * p1m[l]);
  }
  lane_integrals(g_lane_psd, plan.nwp, GVAR);
}

float envl::gvar2_planned(const GvarPlan& plan, const float* P1, const float* P2) {
  float gpsd[100] = {};
  for (int i = 0; i < plan.nwp; ++i) {
    // All four start at 0, so a missing bracket on either side removes both products, as each
    // needs one ordinate from the upper and one from the lower frequency.
    float p1p = 0.0f, p2p = 0.0f, p1m = 0.0f, p2m = 0.0f;
    if (plan.inp[i]) {
      p1p = at(plan.fp[i], plan.mp[i], P1);
      p2p = at(plan.fp[i], plan.mp[i], P2);
    }
    if (plan.inm[i]) {
      p1m = at(plan.fm[i], plan.mm[i], P1);
      p2m = at(plan.fm[i], plan.mm[i], P2);
    }
    gpsd[i] = 0.5f * (p1p * p2m + p2p * p1m);
  }
  return grid_integral(gpsd, plan.nwp);
}

// The direct route: it searches and interpolates at every point and also returns the second moment
// GVARDOT, which the planned functions do not supply.
void GET_GVAR(float& DELTAW, std::span<const float> W, int NWP, std::span<const float> PSDIN, float& GVAR,
              float& GVARDOT, float& VGPSD2, float& VDGPSD2) {
  check_grid(W, NWP, PSDIN, "GET_GVAR");
  VGPSD2 = 0.0f;
  VDGPSD2 = 0.0f;
  float gpsd[100] = {};
  if (DELTAW < 0.0f) negative_deltaw(DELTAW);
  const float h = 0.5f * DELTAW;
  for (int i = 0; i < NWP; ++i) {
    const float wp = W[i] + h;
    const float wm = std::fabs(W[i] - h);
    int mp = 1, mm = 1;
    const float pp = bracket(W, NWP, wp, mp) ? ordinate(W, PSDIN, wp, mp) : 0.0f;
    const float pm = bracket(W, NWP, wm, mm) ? ordinate(W, PSDIN, wm, mm) : 0.0f;
    gpsd[i] = pm * pp;
  }
  grid_moments(gpsd, NWP, GVAR, GVARDOT);
}

void envl::kept_gvar(float& DELTAW, int NWP, std::span<const float> PSDIN, float& GVAR, float& GVARDOT) {
  const WavcomRecord& wc = wavcom();
  const std::span<const float> W(wc.W, kPrepFreqs);
  check_grid(W, NWP, PSDIN, "GET_GVAR");
  float v1 = 0.0f, v2 = 0.0f;
  if (DELTAW < 0.0f) {  // reported on every call
    GET_GVAR(DELTAW, W, NWP, PSDIN, GVAR, GVARDOT, v1, v2);
    return;
  }
  // The key carries everything the result depends on: W places the brackets, W2 and DT weight the
  // integral, and PSDIN gives the ordinates. An input added to GET_GVAR must be added here as
  // well, or an outdated result would be returned.
  static ExactKey<MemberDragMemo::kGvarKeyWords> key;
  key.clear();
  key.add(DELTAW);
  key.add(NWP);
  key.add(wc.DT);
  key.add(wc.W, NWP);
  key.add(wc.W2, NWP);
  key.add(PSDIN.data(), NWP);
  auto& table = envloads_run().member_drag.gvar;
  if (const MemberDragMemo::Gvar* kept = table.find(key)) {
    GVAR = kept->GVAR;
    GVARDOT = kept->GVARDOT;
    return;
  }
  GET_GVAR(DELTAW, W, NWP, PSDIN, GVAR, GVARDOT, v1, v2);
  table.keep(key, {GVAR, GVARDOT});
}

void GET_GVAR2(float& DELTAW, std::span<const float> W, int NWP, std::span<const float> PSD1,
               std::span<const float> PSD2, float& GVAR, float& GVARDOT) {
  check_grid(W, NWP, PSD1, "GET_GVAR2");
  check_grid(W, NWP, PSD2, "GET_GVAR2");
  float gpsd[100] = {};
  if (DELTAW < 0.0f) negative_deltaw(DELTAW);
  const float h = 0.5f * DELTAW;
  for (int i = 0; i < NWP; ++i) {
    const float wp = W[i] + h;
    const float wm = std::fabs(W[i] - h);
    int mp = 1, mm = 1;
    float p1p = 0.0f, p2p = 0.0f, p1m = 0.0f, p2m = 0.0f;
    if (bracket(W, NWP, wp, mp)) {
      p1p = ordinate(W, PSD1, wp, mp);
      p2p = ordinate(W, PSD2, wp, mp);
    }
    if (bracket(W, NWP, wm, mm)) {
      p1m = ordinate(W, PSD1, wm, mm);
      p2m = ordinate(W, PSD2, wm, mm);
    }
    gpsd[i] = 0.5f * (p1p * p2m + p2p * p1m);
  }
  grid_moments(gpsd, NWP, GVAR, GVARDOT);
}

namespace {
// The sweeps kept in the open sweep scope, one per force component.
struct KeptSweep {
  bool used = false;
  int LCOMP = 0, IWAVID = 0, nwp = 0;
  // Kept as a bit pattern, so the match is exact: 0.0 and -0.0 count as different angles.
  std::uint32_t RELANG = 0;
  float psd[100];
  float tpsd[100];
  envl::RecordWrites<LocalCsRecord> localcs;  // the context records as the sweep wrote them
  envl::RecordWrites<LocalQRecord> localq;
};
struct SweepScope {
  bool open = false;
  int next = 0;
  KeptSweep kept[3];
};
SweepScope& sweep_scope() {
  static SweepScope s;
  return s;
}
void forget_sweeps() {
  SweepScope& s = sweep_scope();
  s.next = 0;
  // Clearing the flag is enough, since same_sweep tests it before it compares anything else.
  for (KeptSweep& k : s.kept) k.used = false;
}
bool same_sweep(const KeptSweep& k, int LCOMP, int IWAVID, int nwp, float RELANG, const float* psd) {
  return k.used && k.LCOMP == LCOMP && k.IWAVID == IWAVID && k.nwp == nwp &&
         k.RELANG == std::bit_cast<std::uint32_t>(RELANG) &&
         std::memcmp(k.psd, psd, static_cast<std::size_t>(nwp) * sizeof(float)) == 0;
}
}  // namespace

envl::DriftSweepScope::DriftSweepScope() {
  SweepScope& s = sweep_scope();
  if (s.open) qio::internal_error("drift force: nested sweep scopes");
  s.open = true;
  forget_sweeps();
}

// Dropping the sweeps on closing keeps results from passing into a later scope, where other case
// data that same_sweep does not compare may have changed.
envl::DriftSweepScope::~DriftSweepScope() {
  sweep_scope().open = false;
  forget_sweeps();
}

float DRIFTF(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, bool /*LSPREAD*/,
             int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const int nwp = t.NWP;
  check_grid(wc.W, nwp, PSD, "DRIFTF");
  const DriftSource src = drift_source(LCOMP);
  float tpsd[100] = {};
  SweepScope& scope = sweep_scope();
  // User tables are left out, and so are codes without a model: for those DRFTC prints a warning
  // and asks for an answer, which a replay would skip.
  const bool keep = scope.open && src.DOUSER == 0 && src.DRFTYP >= 2 && src.DRFTYP <= 7;
  const KeptSweep* kept = nullptr;
  if (keep)
    for (const KeptSweep& k : scope.kept)
      if (same_sweep(k, LCOMP, IWAVID, nwp, RELANG, PSD.data())) kept = &k;
  if (kept != nullptr) {
    std::copy(kept->tpsd, kept->tpsd + nwp, tpsd);
    kept->localcs.replay(LOCALCS);
    kept->localq.replay(LOCALQ);
  } else {
    // The count before the sweep; comparing it afterwards shows whether this sweep reported a
    // cylinder-model fault.
    const int faults = envl::envloads_run().drift.cyl.faults;
    auto sweep_grid = [&] {
      envl::DriftSweep sweep;
      // A fresh DriftSweep and frstim = 1 make DRFTC do its set-up at the first grid point. The
      // loop must run in order, since later points use what that set-up stored.
      int frstim = 1;
      for (int i = 1; i <= nwp; ++i) {
        const float c =
            DRFTC(sweep, LCOMP, i, src.DOUSER, src.DRFTYP, src.USERDAT, RELANG, frstim, "DRIFTF", IWAVID);
        tpsd[i - 1] = PSD[i - 1] * c;
      }
    };
    if (!keep) {
      sweep_grid();
    } else {
      KeptSweep& k = scope.kept[scope.next];
      // The slot is withdrawn before its write records are overwritten. It is marked used again
      // only after every field is filled, so a sweep that reports a fault cannot be matched later.
      k.used = false;
      // The sweep writes the context records before it reads them.
      k.localcs.note(LOCALCS, [&] { k.localq.note(LOCALQ, sweep_grid); });
      if (envl::envloads_run().drift.cyl.faults == faults) {  // a reported fault is reported again
        // The index moves on only after a successful sweep, and the fourth one kept replaces the
        // first.
        scope.next = (scope.next + 1) % 3;
        k.LCOMP = LCOMP;
        k.IWAVID = IWAVID;
        k.nwp = nwp;
        k.RELANG = std::bit_cast<std::uint32_t>(RELANG);
        std::copy(PSD.data(), PSD.data() + nwp, k.psd);
        std::copy(tpsd, tpsd + nwp, k.tpsd);
        k.used = true;
      }
    }
  }
  float var = 0.0f, vardot = 0.0f;
  if (LVARST == 0) {
    grid_moments(tpsd, nwp, var, vardot);
    return var;
  }
  float gvar = 0.0f, gvardot = 0.0f, z1 = 0.0f, z2 = 0.0f;
  // WC enters here for the first time, which is why the weighted spectrum above can be reused for
  // another WC. A negative WC is changed in the caller's variable too.
  GET_GVAR(WC, wc.W, nwp, tpsd, gvar, gvardot, z1, z2);
  if (t.NBUG != 0) qio::write_line(t.EDUNIT, " GVAR =" + qio::fmt_f(gvar, 10, 4));
  return std::fabs(gvar);
}

float GROUPSPD(float W, float K, float DEPTH, float G) {
  const float kh = K * DEPTH;
  // Beyond this depth tanh kh is 1 in single precision and the kh term vanishes, so the short form
  // agrees for waves that obey the dispersion relation. It also keeps cosh from overflowing at
  // large kh.
  if (kh > 30.0f) return W / (2.0f * K);
  const float ch = std::cosh(kh);
  // At kh = 1, cosh is 1.543 and sinh 1.175, so the speed is about 1.182 G / (2W), against G /
  // (2W) in deep water.
  return G * (kh / ch + std::sinh(kh)) / (2.0f * W * ch);
}

float GRPSPD(std::span<const float> PSD, int LCOMP, float RELANG, int& IPEAK, int IWAVID) {
  const TPCM& t = tpcm();
  const WavcomRecord& wc = wavcom();
  const int nwp = t.NWP;
  IPEAK = 0;
  if (nwp < 1) return 0.0f;
  check_grid(wc.W, nwp, PSD, "GRPSPD");
  const DriftSource src = drift_source(LCOMP);
  envl::DriftSweep sweep;
  int frstim = 1;
  // Starting below zero lets a product of 0 win at the first point, so a zero spectrum gives IPEAK
  // = 1. The strict comparison keeps the earlier point on a tie.
  float peak = -1.0f;
  for (int i = 1; i <= nwp; ++i) {
    const float c = DRFTC(sweep, LCOMP, i, src.DOUSER, src.DRFTYP, src.USERDAT, RELANG, frstim, "GRPSPD", IWAVID);
    const float v = std::fabs(PSD[i - 1] * c);
    if (v > peak) {
      IPEAK = i;
      peak = v;
    }
  }
  // No product is a number: the first grid point, as for a zero spectrum.
  if (IPEAK == 0) IPEAK = 1;
  // The speed uses the grid's own wave number; the current affects the choice of peak through
  // DRFTC but is not added here.
  return GROUPSPD(wc.W[IPEAK - 1], wc.WVK[IPEAK - 1], t.DEPTH, wc.G);
}
