/*
 * Finds the angle at which a freely turning turret takes no net yaw moment from its lines, by a
 * root search on a torque function. That function receives only the angle, so the line range and
 * trial offset must already be in the shared record of local3(). The angle found stays in TRTNGL
 * and is the centre of the next search, so a result can depend on the calls before it.
 */
#include "timedomain/turret_search.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "sysutl/screen.h"
#include "vexnal/constants.h"
#include "vexnal/rootfind.h"
#include "vexnal/tables.h"

Local3Record& local3() {
  static Local3Record r;
  return r;
}

// Moves each fairlead with the turret and vessel, finds its new distance and bearing to the
// anchor, looks up the line force at that distance and sums the moments. An empty line range gives
// 0.
float TRTTRQ2(float TRTTMP) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const LincomRecord& L = LINCOM;
  const Local3Record& q = local3();
  const float th = TRTTMP - e.TRTNG0;
  // The 1 taken off the cosine makes dxv and dyv the fairlead's movement from its place at TRTNG0,
  // not its position; with TRTTMP equal to TRTNG0 only the vessel offset remains.
  const float c = std::cos(th) - 1.0f;
  const float s = -std::sin(th);
  const float cg = std::cos(e.TRTNG0), sg = std::sin(e.TRTNG0);
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  const int ntab = t.NUMTAB();
  const std::span<const float> hlod(L.HLOD, 90);
  float M = 0.0f;
  for (int i = q.MINLNQ; i <= q.MAXLNQ; ++i) {
    qio::check_index(i, 150, "line of the turret torque");
    const int id = L.LINEID[i - 1];
    if (id > 1024) continue;
    const int ty = id & 1023;
    qio::check_index(ty, 150, "line type of the turret torque");
    const float beta = t.ANGDEP[i - 1] / kDegPerRad;
    const float xr = t.RFLD[i - 1][0] - t.XSALM();
    const float yr = t.RFLD[i - 1][1];
    const float dxv = xr * c + yr * s;
    const float dyv = -xr * s + yr * c;
    const float dxg = dxv * cg - dyv * sg + q.RVESQ[0];
    const float dyg = dyv * cg + dxv * sg + q.RVESQ[1];
    const float d2 = dxg * dxg + dyg * dyg;
    const float a = (dxg == 0.0f && dyg == 0.0f ? 0.0f : std::atan2(dyg, dxg)) - beta;
    const float ranc = L.RANC[i - 1];
    const float qq = ranc * ranc + d2 - 2.0f * std::sqrt(d2) * ranc * std::cos(a);
    // Rounding can leave the cosine-rule square slightly below zero when the fairlead is almost
    // over the anchor.
    const float dist = qq < 0.0f ? 0.0f : std::sqrt(qq);
    const float px = ranc * std::cos(beta) - dxg, py = ranc * std::sin(beta) - dyg;
    const float phi = (px == 0.0f && py == 0.0f) ? 0.0f : std::atan2(py, px);
    const std::span<const float> sep(&L.SEPVES[ty - 1][layer - 1][0], 90);
    int ier = 0, mn = 1;
    BSRCH(sep, dist, ier, mn, ntab);
    float H = 0.0f;
    INTERP(sep, hlod, dist, H, mn);
    // Turns the bearing into turret axes, where the arms xr and yr are measured.
    const float psi = phi - TRTTMP;
    M = M + xr * (H * std::sin(psi)) - yr * (H * std::cos(psi));
  }
  return M;
}

namespace {
[[noreturn]] void stop_after_pause() {
  TPCM& t = tpcm();
  int answer = 0;
  PRSRET(t.EDUNIT, 5, answer);
  t.LBACK = answer;
  qio::stop_program(qio::kExitError);
}
}  // namespace

void turret_orientation(float VESANG, bool PNTTRT, bool force_map) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  if (t.LOCK_TRT == 1 || PNTTRT) {
    e.TRTNGL = VESANG;
    return;
  }
  auto torque = [](float& x) { return TRTTRQ2(x); };
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const float S1 = e.TRTNGL - kHalfPi, S2 = e.TRTNGL + kHalfPi;
    float x = 0.0f, f = 0.0f;
    int ier = 0;
    RTMI1(x, f, torque, S1, S2, 1.0e-6f, 0.0f, 100, ier);
    if (ier != 0) {
      qio::lwrite(t.EDUNIT, {" IER = ", ier, " in turret orientation calc"});
      stop_after_pause();
    }
    e.TRTNGL = x;
    // The torque is about zero at the root, so a fall over the next 0.1 rad means it turns the
    // turret back: a stable root.
    const float DTZTMP = TRTTRQ2(e.TRTNGL) - TRTTRQ2(e.TRTNGL + 0.1f);
    if (DTZTMP >= 0.0f) return;
    if (attempt == 1) {
      // The second search covers the opposite half turn: an unstable root at 0.2 is followed by a
      // search from about 1.77 to 4.91.
      e.TRTNGL = e.TRTNGL + kPi;
      continue;
    }
  }
  qio::write_line(t.EDUNIT, "");
  if (force_map) {
    qio::write_line(t.EDUNIT, " ++> Fatal Condition: Equilibrium condition determination");
    qio::write_line(t.EDUNIT, "      failed in GET_MOOR_FORCES for unknown reasons");
  } else {
    qio::write_line(t.EDUNIT, " ++> Fatal Condition: turret orientation could not be found");
    qio::write_line(t.EDUNIT, "      while building the line damping maps");
  }
  qio::write_line(t.EDUNIT, "");
  stop_after_pause();
}
