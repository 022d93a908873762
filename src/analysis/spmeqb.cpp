/*
 * Finds where a moored vessel comes to rest in two stages: the headings at which the yaw moment
 * vanishes, then the horizontal offset at which mooring and environmental forces cancel. SPMEQB
 * runs PNTEQB first when environmental loads are on, takes the chosen heading from it, and then
 * steps only the x and y offset by Newton's method. Estimates and results share the equilibrium
 * record, so the offset there changes with each pass. The environmental force and moment must be
 * bound before a heading search.
 */
#include "analysis/spmeqb.h"

#include <cmath>

#include "analysis/eqfind.h"
#include "analysis/equilibrium.h"
#include "analysis/planar_search.h"
#include "analysis/plane_helpers.h"
#include "session/case_record.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/rootfind.h"
#include "vexnal/vecpac.h"

namespace {

constexpr int kMaxHeadings = 30;

eqenv::Environment bound_environment() {
  const eqenv::Environment b = eqenv::bound();
  if (b.force == nullptr || b.moment == nullptr) qio::internal_error("PNTEQB: no environmental loads bound");
  return b;
}

// The root finder is handed a function of heading alone, so PNTEQB must set this pointer before
// its first search.
eqenv::YawMoment g_moment = nullptr;
float moment_ref(float& heading) { return g_moment(heading); }

}  // namespace

// Scans a full turn in windows of DPHI (about 2 degrees), storing each zero of the yaw moment with
// its energy and stability, then returns one heading in TNKANG and its 1-based index in ISTAB.
void PNTEQB(float& TNKANG, std::span<float> ENERGY, std::span<float> TANGLE, std::span<std::int32_t> LSTABL,
            std::int32_t& ISTAB, std::span<float> SLMANG, int IOSCRN, int NEWEQL) {
  using namespace eqsearch;
  if (ENERGY.size() < 30 || TANGLE.size() < 30 || LSTABL.size() < 30 || SLMANG.size() < 30) {
    qio::internal_error("PNTEQB: candidate arrays shorter than 30");
  }
  const eqenv::Environment env = bound_environment();
  g_moment = env.moment;
  const float DPHI = 0.034907144f;
  // One window early, because the loop advances both ends before use: the first window searched is
  // -0.5 to about -0.465 rad.
  float GUESSL = -0.5f - DPHI, GUESSH = -0.5f;
  int IANGLE = 1;
  float TEMPEN = 0.0f, emax = -1.0e30f;
  if (env.refresh != nullptr) env.refresh();

  do {
    GUESSL += DPHI;
    GUESSH += DPHI;
    int ier = 0;
    float value = 0.0f;
    RTMI2(TNKANG, value, vexnal::RealFn(&moment_ref), GUESSL, GUESSH, 1e-6f, 0.0f, 100, ier);
    if (ier == 1) {
      qio::fwrite(IOSCRN, "(/,' ++> Iteration overflow in PNTEQB','... Check data file and retry')", {});
      pause_and_stop(IOSCRN);
    }
    // Running integral of the moment by the window's left end, summed in windows without a root
    // too, so energies of different headings compare.
    TEMPEN += env.moment(GUESSL) * DPHI;
    if (ier == 0) {
      // A further heading to store: the table holds 30.
      if (IANGLE > kMaxHeadings) {
        qio::fwrite(IOSCRN, "(/,' ++> Too many equilibrium angles found in PNTEQB...',/,"
                            "'     Contact Marvane Systems for assistance.')", {});
        pause_and_stop(IOSCRN);
      }
      const float root = TNKANG;
      if (TEMPEN >= emax) {
        ISTAB = IANGLE;
        emax = TEMPEN;
      }
      ENERGY[IANGLE - 1] = TEMPEN;
      TANGLE[IANGLE - 1] = ANGSYM(root);
      // Only the sign matters, so the difference is not divided by its 0.02 rad. A moment that
      // rises with heading pushes the vessel further away, hence 0 for unstable.
      const float slope = env.moment(root + 0.01f) - env.moment(root - 0.01f);
      LSTABL[IANGLE - 1] = slope > 0.0f ? 0 : 1;
      float fx = 0.0f, fy = 0.0f;
      env.force(fx, fy, root);
      const float dir = (fx == 0.0f && fy == 0.0f) ? 0.0f : std::atan2(fy, fx);
      SLMANG[IANGLE - 1] = ANGSYM(dir + root);
      IANGLE += 1;
    }
  } while (GUESSH <= 5.7831855f);

  if (IANGLE == 1) {
    qio::fwrite(IOSCRN, "(/,' ++> No equilibrium condition found.',/,"
                        "'     Check data file for oversized external force/moment.')", {});
    pause_and_stop(IOSCRN);
  }
  int n = IANGLE - 1;

  // The highest energy may fall on an unstable heading. The stable one of highest energy then
  // replaces it; with none stable, the first pick stands.
  if (LSTABL[ISTAB - 1] == 0) {
    float best = 0.0f;
    bool any = false;
    for (int i = 1; i <= n; ++i) {
      if (LSTABL[i - 1] != 1) continue;
      if (!any || ENERGY[i - 1] > best) {
        best = ENERGY[i - 1];
        ISTAB = i;
        any = true;
      }
    }
  }
  // The scan ends about where it began plus a full turn, so a root near -0.5 rad can be found
  // again in the last window. The repeat is dropped and a choice of it moved to entry 1.
  if (n > 1 && std::fabs(TANGLE[n - 1] - TANGLE[0]) <= 0.01f) {
    if (ISTAB == n) ISTAB = 1;
    n -= 1;
  }
  // Takes the first stable heading other than the one chosen, or keeps the choice if there is
  // none. This follows the removal of the repeat, which would otherwise count as another heading.
  if (NEWEQL == 1) {
    for (int i = 1; i <= n; ++i) {
      if (i != ISTAB && LSTABL[i - 1] == 1) {
        ISTAB = i;
        break;
      }
    }
  }
  TNKANG = TANGLE[ISTAB - 1];
}

void SPMEQB(bool ENVRON, float OFFMAX) {
  using namespace eqsearch;
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  LocalRecord& loc = local_scratch();
  const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;
  const int edunit = t.EDUNIT;

  if (t.NBUG0 == 1) {
    qio::lwrite(edunit, {" ### In SPMEQB:"});
    INBUG(t.NBUG, edunit, kKeyboard);
  } else {
    t.NBUG = 0;
  }
  e.FXENV = e.FYENV = 0.0f;
  e.XCGVAR = e.YCGVAR = 0.0f;
  const bool line_drag = t.LCURML != 0 && t.LCURNT != 0;
  if (ENVRON && line_drag) line_current_drag(MINLN, MAXLN);
  // Step of the finite differences, scaled to the problem: a DEPTH of 100 gives 0.01.
  const float EPS = 1e-4f * (t.BTOUCH != 0 ? t.DEPTH : t.SHORTY);
  const bool spm = t.LSPM() != 0;
  const bool PNTTRT = spm && point_turret(MINLN, MAXLN);
  if (ENVRON) PNTEQB(e.VESANG, e.ENERGY, e.TANGLE, e.LSTABL, e.ISTAB, e.SLMANG, edunit, t.NEWEQL);

  float* DFX = loc.DFX2();
  float* DFY = loc.DFY2();
  float* FNET = loc.FNET2();
  float* GNET = loc.GNET2();
  int NEWTRY = 0;
  Loads env;
  bool spm_local = false;

  for (;;) {  // start (step 8)
    if (NEWTRY == 0) {
      if (MINLN == MAXLN) {
        e.XCGVAR = -OFFMAX * std::cos(e.VESANG);
        e.YCGVAR = -OFFMAX * std::sin(e.VESANG);
      } else {
        e.XCGVAR = e.YCGVAR = 0.0f;
      }
    } else {
      // After a singular pass the search sets out again along the last environmental force,
      // farther out each time: with a force of (3, 4), the second retry starts at (6, 8).
      e.XCGVAR = static_cast<float>(NEWTRY) * env.fx;
      e.YCGVAR = static_cast<float>(NEWTRY) * env.fy;
    }
    bool restart = false;
    for (;;) {  // a run of 200 iterations (step 9)
      int ITRATN = 0;
      float XCUM = 0.0f, YCUM = 0.0f;
      while (ITRATN < 200) {
        env = environment(ENVRON, line_drag, e.VESANG);
        if (spm) {
          // The turret angle is settled before the mooring is evaluated below: equal to the
          // heading when locked or a point turret, otherwise left to free_turret_angle on each
          // pass.
          if (t.LOCK_TRT == 1 || PNTTRT) {
            e.TRTNGL = e.VESANG;
            spm_local = false;
          } else {
            spm_local = true;
            free_turret_angle(edunit, true);
          }
        }
        const float x = e.XCGVAR, y = e.YCGVAR;
        const Loads f0 = mooring(x, y, e.VESANG, MINLN, MAXLN, spm_local);
        const Loads f1 = mooring(x + EPS, y, e.VESANG, MINLN, MAXLN, spm_local);
        const Loads f2 = mooring(x, y + EPS, e.VESANG, MINLN, MAXLN, spm_local);
        FNET[0] = f0.fx + env.fx;
        FNET[1] = f0.fy + env.fy;
        // DFX and DFY hold the derivatives by x and y, row 0 for the x force and row 1 for the y
        // force. The environmental load depends on heading, not offset, so the mooring differences
        // suffice.
        DFX[0] = (f1.fx - f0.fx) / EPS;
        DFY[0] = (f2.fx - f0.fx) / EPS;
        DFX[1] = (f1.fy - f0.fy) / EPS;
        DFY[1] = (f2.fy - f0.fy) / EPS;
        const float det = DETERM(DFX, DFY, nullptr, 2);
        if (det == 0.0f) {
          // With no usable slope, a net force under 0.05 in both directions is still accepted as
          // balance.
          if (std::fabs(FNET[0]) < 0.05f && std::fabs(FNET[1]) < 0.05f) {
            e.VESANG = ANGSYM(e.VESANG);
            return;
          }
          if (!ENVRON) {
            qio::fwrite(edunit, "(/,' ++> Warning: Singular denominator in equilibrium',' iteration loop.')", {});
            t.LBACK = 0;
            SERV_ABORT(edunit, kKeyboard, t.LBACK);
            if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
            e.VESANG = ANGSYM(e.VESANG);
            return;
          }
          NEWTRY += 1;
          if (NEWTRY > 50) fatal_unknown(edunit);
          restart = true;
          break;
        }
        // Solves for the new position itself, not the step, by Cramer's rule. From x = y = 0 with
        // DFX = (-2, 0), DFY = (0, -4) and FNET = (10, 8), GNET is (-10, -8), det 8, and the new
        // offset (5, 2).
        GNET[0] = x * DFX[0] + y * DFY[0] - FNET[0];
        GNET[1] = x * DFX[1] + y * DFY[1] - FNET[1];
        float nx = (GNET[0] * DFY[1] - GNET[1] * DFY[0]) / det;
        float ny = (DFX[0] * GNET[1] - DFX[1] * GNET[0]) / det;
        if (MINLN == MAXLN) {
          const float r = std::sqrt(nx * nx + ny * ny);
          // A single line can throw the estimate far out; it is then pulled back to the radius for
          // the load's magnitude, keeping its direction.
          if (r > 2.0f * OFFMAX) {
            const float R = single_line_radius(std::sqrt(env.fx * env.fx + env.fy * env.fy));
            nx *= R / r;
            ny *= R / r;
          }
        }
        const float dx = nx - x, dy = ny - y;
        e.XCGVAR = nx;
        e.YCGVAR = ny;
        // Convergence is not judged before the fourth pass of a run, and needs both a small step
        // and a small net force.
        if (ITRATN > 2) {
          auto ratio = [](float a, float b) { return b == 0.0f ? 0.0f : std::fabs(a) / std::fabs(b); };
          const bool conv = (ratio(dx, nx) < 1e-4f || std::fabs(dx) < 0.001f) &&
                            (ratio(dy, ny) < 1e-4f || std::fabs(dy) < 0.001f) &&
                            (ratio(FNET[0], f0.fx) < 0.001f || std::fabs(FNET[0]) < 0.1f) &&
                            (ratio(FNET[1], f0.fy) < 0.001f || std::fabs(FNET[1]) < 0.1f);
          if (conv) {
            e.VESANG = ANGSYM(e.VESANG);
            return;
          }
        }
        ITRATN += 1;
        XCUM += nx;
        YCUM += ny;
      }
      // Leaves before the averages below, whose divisor holds only for a full run of 200 passes.
      if (restart) break;
      // The mean of the run's estimates settles a cycle: x alternating between 4 and 6 gives 5.
      // Answer 99 accepts it; any other answer but -1 starts a new run from it.
      e.XCGVAR = XCUM / 200.0f;
      e.YCGVAR = YCUM / 200.0f;
      qio::fwrite(edunit, "(/,' ++> Iteration failure in mean position determination;',/,/,"
                          "' Enter 99 to continue with current best estimate OR...')", {});
      ABORT3(edunit, kKeyboard, t.LBACK);
      if (t.LBACK == -1) qio::stop_program(qio::kExitAbort);
      if (t.LBACK == 99) {
        e.VESANG = ANGSYM(e.VESANG);
        return;
      }
    }
  }
}
