/*
 * Makes the choices and small calculations around a mean-equilibrium search: which solver applies,
 * the offset limit, the tolerances, and whether any environmental load is on. equilibrium_offmax
 * reads the shared case record and line tables; the other functions are handed their values as
 * arguments.
 */
#include "analysis/qstat.h"

#include <algorithm>
#include <cmath>

#include "linestatics/line_tables.h"
#include "session/case_record.h"

EquilibriumSolver equilibrium_solver(int MS3DOF, bool LSPM, int SIMTYP, int LEGTLP) {
  // Tested first, so a single-point case with MS3DOF 0 never reaches the spar test.
  if (MS3DOF == 0 && LSPM) return EquilibriumSolver::SinglePoint;
  if (spar_like(SIMTYP, LEGTLP)) return EquilibriumSolver::SixDof;
  return EquilibriumSolver::Planar;
}

float equilibrium_offmax(int MINLN, int MAXLN) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  const int row = t.NUMTAB();
  const int layer = L.MIDLYR;
  auto sep = [&](int type, int r) { return L.SEPVES[type - 1][layer - 1][r - 1]; };
  // A single line returns its last-row separation itself, while several lines return the largest
  // gain over row 1: separations from 100 to 130 give 130 or 30.
  if (MINLN == MAXLN) {
    // An excluded line keeps its type in the low ten bits.
    const int type = L.LINEID[MINLN - 1] & 1023;
    return sep(type, row);
  }
  float OFFMAX = 0.0f;
  for (int l = MINLN; l <= MAXLN; ++l) {
    const int type = L.LINEID[l - 1];
    // Skips excluded lines, whose raw type would index outside the table; 0 results if all are
    // excluded.
    if (type > 1024) continue;
    OFFMAX = std::max(OFFMAX, sep(type, row) - sep(type, 1));
  }
  return OFFMAX;
}

void auxiliary_force(bool enabled, float X, float Y, float& F, float& PHI) {
  if (!enabled) {
    F = 0.0f;
    PHI = 0.0f;
    return;
  }
  F = std::sqrt(X * X + Y * Y);
  // With a zero force PHI keeps the caller's value.
  if (F != 0.0f) PHI = std::atan2(Y, X);
}

bool still_water_unstable(float FX, float FY, float TZ, float DTZTMP, float FTOL, float TQSCALE) {
  return std::fabs(FX) > FTOL || std::fabs(FY) > FTOL || std::fabs(TZ) > TQSCALE || DTZTMP < 0.0f;
}

namespace {
// The cube of a scale below full size; 1 (exactly) at full size.
float scale_cubed(double SCALE) { return SCALE < 1.0 ? static_cast<float>(SCALE * SCALE * SCALE) : 1.0f; }
}  // namespace

// At SCALE 0.5 this gives 0.5 * 0.125 = 0.0625.
float force_tolerance(double SCALE) { return 0.5f * scale_cubed(SCALE); }

float moment_tolerance(float LWL, float DRAFT, double SCALE) {
  const float tq = 0.5f * LWL;
  return (tq > 0.0f ? tq : 0.5f * DRAFT) * scale_cubed(SCALE);
}

bool full_environment_on(int LQUAS, int LRESET, const LoadSwitches& s) {
  if (LQUAS == 0 || LRESET == 0) return false;
  // Only the lowest bit of DPAFLG and DPRFLG counts: 2 does not switch the environment on, 3 does.
  return s.LSWELL != 0 || s.LSWEL2 != 0 || s.LRANDM != 0 || s.LCURNT != 0 || s.LWIND != 0 || s.AUXFRC == 1 ||
         s.AXFC2 != 0 || s.AXFC3 != 0 || (s.DPAFLG & 1) != 0 || (s.DPRFLG & 1) != 0;
}

void environment_totals_global(float FXENV, float FYENV, float VESANG, float& FXENVG, float& FYENVG) {
  const float c = std::cos(VESANG), s = std::sin(VESANG);
  FXENVG = FXENV * c - FYENV * s;
  FYENVG = FYENV * c + FXENV * s;
}
