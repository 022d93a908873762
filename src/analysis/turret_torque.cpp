/*
 * Sums the moment of the horizontal line tensions about the turret centre at a trial turret angle.
 * Each fairlead is shifted by the turn away from TRTNG0 and by the plan offset in EQUILB; its new
 * distance to the anchor gives the tension by table lookup, and the pull is turned into turret
 * axes for the moment. The EQUILB pose and the line tables must be set beforehand, and ITYP in
 * LINCOM is left at the last line type handled.
 */
#include "analysis/turret_torque.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

float TRTTRQ(float TRTTMP) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  LincomRecord& L = LINCOM;
  const int MINLN = local2().MINLN, MAXLN = local2().MAXLN;

  const float d = TRTTMP - e.TRTNG0;
  // Cosine minus one yields the displacement rather than the new position, so a turn of zero moves
  // nothing.
  const float c1 = std::cos(d) - 1.0f;
  const float c2 = -std::sin(d);
  const float cg = std::cos(e.TRTNG0), sg = std::sin(e.TRTNG0);
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  qio::check_index(layer, 29, "MIDLYR of the turret torque");
  const int ntab = t.NUMTAB();
  const std::span<const float> hlod(L.HLOD, 90);

  float moment = 0.0f;
  for (int l = MINLN; l <= MAXLN; ++l) {
    qio::check_index(l, 150, "line of the turret torque");
    const int id = L.LINEID[l - 1];
    if (id > 1024) continue;
    const int ityp = id & 1023;
    qio::check_index(ityp, 150, "line type of the turret torque");
    L.ITYP = ityp;
    const float a = t.ANGDEP[l - 1] / kDegPerRad;
    const float ranc = L.RANC[l - 1];

    // Fairlead offset from the turret centre and its displacement by the turn.
    const float rx = t.RFLD[l - 1][0] - t.XSALM();
    const float ry = t.RFLD[l - 1][1];
    const float dx = rx * c1 + ry * c2;
    const float dy = -rx * c2 + ry * c1;
    const float gx = dx * cg - dy * sg + e.XCGVAR;
    const float gy = dy * cg + dx * sg + e.YCGVAR;

    // New fairlead-anchor distance and the pull direction.
    const float m2 = gx * gx + gy * gy;
    const float b = (gx == 0.0f && gy == 0.0f) ? 0.0f : std::atan2(gy, gx);
    const float s2 = ranc * ranc + m2 - 2.0f * std::sqrt(m2) * ranc * std::cos(b - a);
    // Rounding can take the squared distance just below zero when the fairlead is almost over the
    // anchor.
    const float dist = s2 < 0.0f ? 0.0f : std::sqrt(s2);
    const float px = ranc * std::cos(a) - gx;
    const float py = ranc * std::sin(a) - gy;
    const float pull = (px == 0.0f && py == 0.0f) ? 0.0f : std::atan2(py, px);

    // Horizontal tension from the separation column of the middle layer.
    const std::span<const float> sep(&L.SEPVES[ityp - 1][layer - 1][0], 90);
    int ier = 0, mn = 1;
    BSRCH(sep, dist, ier, mn, ntab);
    float T = 0.0f;
    INTERP(sep, hlod, dist, T, mn);

    const float rel = pull - TRTTMP;
    const float fx = T * std::cos(rel), fy = T * std::sin(rel);
    moment += rx * fy - ry * fx;
  }
  return moment;
}
