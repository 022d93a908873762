// Layer location and the table lookup of one line.
#include "linestatics/line_lookup.h"

#include <cmath>

#include "linestatics/splines.h"
#include "linestatics/vertical.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/dialog.h"
#include "vexnal/linetab.h"

namespace lc {
std::span<const float> layer_column(const LayerTable& table, int ityp, int layer) {
  qio::check_index(ityp, 150, "line type of a line table");
  qio::check_index(layer, 29, "layer of a line table");
  const float* start = &table[ityp - 1][layer - 1][0];
  return std::span<const float>(start, static_cast<std::size_t>(90 * (29 - (layer - 1))));
}
}  // namespace lc

namespace {

// The horizontal load below which a line counts as hanging vertically, in
// force units: 0.001, a fiftieth of the first load (HLOAD(2), the smallest
// horizontal load of page 2) of the tables of a full-size platform, 0.05 or
// more (the defaults are 0.1 for tendons and 0.05 for other lines).  A small
// platform's tables start lower, and its lines carry loads that are small in
// force units but not against its own: tendons of 8 t turned by the search's
// yaw step of 0.001 rad on an 8 m radius lean 1e-4 rad off their anchors 84 m
// below, 8e-4 t across.  Read as none, such loads leave the search no yaw
// stiffness (a singular Jacobian).  So for tables that start below 0.05 the
// bound is a fiftieth of their first load.
float no_horizontal_load(std::span<const float> HLOAD) {
  return HLOAD[1] < 0.05f ? 0.02f * HLOAD[1] : 0.001f;
}

// One layer location in the precision T.
template <class T>
void locate(int NLAYER, int MIDLYR, T DLAYER, T ZSPAN, T DFLZG, int& ILAYER, T& DELLAY, int& OUTWRN) {
  const T ZBOT = static_cast<T>(1 - MIDLYR) * DLAYER;
  const T ZTOP = ZSPAN + ZBOT;
  OUTWRN = (DFLZG > ZTOP || DFLZG < ZBOT) ? 1 : 0;
  if (std::isnan(DFLZG)) OUTWRN = 1;
  // A single layer (or layers without spacing): that layer, whatever the offset.
  if (NLAYER <= 1 || !(DLAYER > 0) || !std::isfinite(DFLZG)) {
    ILAYER = 1;
    DELLAY = 0;
    return;
  }
  if (OUTWRN == 1) {
    if (DFLZG > 0) {
      ILAYER = NLAYER - 1;
      DELLAY = (DFLZG - ZTOP) / DLAYER + 1;
    } else {
      ILAYER = 1;
      DELLAY = (DFLZG - ZBOT) / DLAYER;
    }
    return;
  }
  const T x = (DFLZG - ZBOT) / DLAYER;
  DELLAY = x;
  ILAYER = ITRUNC(DELLAY, OnBadReal::Stop, "line table layer index");
  DELLAY = DELLAY - static_cast<T>(ILAYER);
  ILAYER = ILAYER + 1;
  // The top of the span: the top pair of layers at its upper end, so that the
  // blend never reaches the layer above the top one.
  if (ILAYER >= NLAYER) {
    DELLAY = DELLAY + static_cast<T>(ILAYER - (NLAYER - 1));
    ILAYER = NLAYER - 1;
  }
}

}  // namespace

void SETLYR(int NLAYER, int MIDLYR, float DLAYER, float ZSPAN, float DFLZG, int& ILAYER, float& DELLAY,
            int& OUTWRN) {
  locate<float>(NLAYER, MIDLYR, DLAYER, ZSPAN, DFLZG, ILAYER, DELLAY, OUTWRN);
}

void SETLDP(int NLAYER, int MIDLYR, double DLAYER, double ZSPAN, double DFLZG, int& ILAYER, double& DELLAY,
            int& OUTWRN) {
  locate<double>(NLAYER, MIDLYR, DLAYER, ZSPAN, DFLZG, ILAYER, DELLAY, OUTWRN);
}

void LOADUP(float RANCHR, float DZFLDG, float ZFLDV, float DRAFT, int ITYP, int NLAYER, float DLAYER, int MIDLYR,
            float ZSPAN, int NTAB, std::span<const float> HLOAD, std::span<const float> ANCHGT,
            std::span<const float> TOTWT, const LayerTable& ANCDST, const LayerTable& TOPTEN,
            const LayerTable& BOTLEN, const LayerTable& TOPANG, const LayerTable& BOTANG, float& DELZ, int& MIN,
            float& DELLAY, const LayerTable& TT_SPLINE_DERIV, std::span<const float> ZDIST_ARR, float& RFORCE,
            float& TTTMP, float& FGZTMP, float& TOPANQ, float& BTANGQ, float& BTLENQ, int& ILAYER, int IOSCRN,
            int KBD) {
  qio::check_index(ITYP, 150, "line type in LOADUP");
  if (NTAB < 2 || NTAB > 90) qio::internal_error("LOADUP: table rows outside 2..90");
  if (NLAYER > 29) qio::internal_error("LOADUP: more than 29 layers");
  if (static_cast<long>(ANCHGT.size()) < ITYP || static_cast<long>(TOTWT.size()) < ITYP) {
    qio::internal_error("LOADUP: per-type array shorter than the line type");
  }

  // 1. Layer of the fairlead offset (outside the span: extrapolated silently).
  int outwrn = 0;
  SETLYR(NLAYER, MIDLYR, DLAYER, ZSPAN, DZFLDG, ILAYER, DELLAY, outwrn);

  const auto sep = lc::layer_column(ANCDST, ITYP, ILAYER);
  // 2. Row search in the blended separation column.
  int ier = 0;
  BSRCHQ(sep, DELLAY, RANCHR, ier, MIN, NTAB);
  // 3. Horizontal load along the bracketing pair.
  INTRPR(sep, HLOAD, RANCHR, RFORCE, MIN, DELLAY);
  // 4. Fairlead height above the anchor.
  DELZ = ZFLDV - DRAFT + ANCHGT[ITYP - 1] + DZFLDG;

  // 5. A line without horizontal load hangs vertically.
  if (RFORCE < no_horizontal_load(HLOAD) || std::isnan(RFORCE)) {
    RFORCE = 0.0f;
    int flag = 0;
    float D = 0.0f;
    VRTLIN(DELZ, ITYP, flag, TOTWT[ITYP - 1], D, TOPANQ, TTTMP, BTLENQ, BTANGQ);
    FGZTMP = -std::copysign(std::fabs(TTTMP), TOPANQ);
    if (std::fabs(D - BTLENQ) > 0.00001f) {
      qio::lwrite(IOSCRN, {"Bottom length mismatch in LOADUP:VRTLIN"});
      abort_or_go_on(IOSCRN, KBD);
    }
    return;
  }

  // 6. Fairlead tension: across layers by the bicubic spline.
  if (NLAYER <= 1) {
    INTRPQ(sep, lc::layer_column(TOPTEN, ITYP, ILAYER), RANCHR, TTTMP, MIN, DELLAY);
  } else {
    // Inside the grid of rows and layers the bicubic spline; beyond its last
    // row or its end layers the spline's end cubic runs away (a tendon raised
    // a few layers above the top one came out with a negative tension), so
    // there the tension goes on straight from the spline at the grid's edge,
    // along the end pair of rows or layers, as every other quantity does.
    const float* tt = &TOPTEN[ITYP - 1][0][0];
    const float* d2 = &TT_SPLINE_DERIV[ITYP - 1][0][0];
    const auto spl = [&](float h, float l) {
      float t = 0.0f;
      splin2(HLOAD.data(), ZDIST_ARR.data(), tt, d2, NTAB, NLAYER, h, l, t);
      return t;
    };
    const float lay = static_cast<float>(ILAYER) + DELLAY;
    const float lbot = ZDIST_ARR[0], ltop = ZDIST_ARR[static_cast<std::size_t>(NLAYER - 1)];
    const float l = lay < lbot ? lbot : (lay > ltop ? ltop : lay);
    const float hlast = HLOAD[static_cast<std::size_t>(NTAB - 1)];
    const float h = RFORCE > hlast ? hlast : RFORCE;
    TTTMP = spl(h, l);
    if (lay != l) {
      const float inner = lay > l ? ZDIST_ARR[static_cast<std::size_t>(NLAYER - 2)] : ZDIST_ARR[1];
      TTTMP += (lay - l) * (TTTMP - spl(h, inner)) / (l - inner);
    }
    if (RFORCE > h) {
      const float hprev = HLOAD[static_cast<std::size_t>(NTAB - 2)];
      TTTMP += (RFORCE - h) * (spl(hlast, l) - spl(hprev, l)) / (hlast - hprev);
    }
  }
  // 7. Fairlead angle.
  INTRPQ(sep, lc::layer_column(TOPANG, ITYP, ILAYER), RANCHR, TOPANQ, MIN, DELLAY);
  // 8. Vertical force: the fairlead tension times the sine of the fairlead
  // angle.  The tension is smooth across rows and layers (the spline) and the
  // sine is well conditioned at every angle, so a taut tendon's force keeps
  // the table's rate along the layers (its axial stiffness) and along the
  // rows.  The horizontal load times the tangent of the interpolated angle is
  // not: within a degree or two of the vertical the tangent magnifies the
  // angle's interpolation error, and its blend across layers is far from the
  // blend of the forces.
  FGZTMP = -TTTMP * std::sin(TOPANQ);

  // 9. Grounded length and anchor angle; a pair straddling the lift-off at the
  // anchor is extrapolated from the rows on each quantity's smooth side.
  const auto bl = lc::layer_column(BOTLEN, ITYP, ILAYER);
  const auto ba = lc::layer_column(BOTANG, ITYP, ILAYER);
  const float b1 = MIDLAY(bl.subspan(static_cast<std::size_t>(MIN)), DELLAY);
  const float b0 = MIDLAY(bl.subspan(static_cast<std::size_t>(MIN - 1)), DELLAY);
  if (b1 > 0.0f || b0 <= 0.0f) {
    INTRPQ(sep, bl, RANCHR, BTLENQ, MIN, DELLAY);
    INTRPQ(sep, ba, RANCHR, BTANGQ, MIN, DELLAY);
  } else {
    const int mlen = MIN > 1 ? MIN - 1 : MIN;
    INTRPQ(sep, bl, RANCHR, BTLENQ, mlen, DELLAY);
    if (BTLENQ < 0.0f) BTLENQ = 0.0f;
    const int mang = MIN + 1 < NTAB ? MIN + 1 : MIN;
    INTRPQ(sep, ba, RANCHR, BTANGQ, mang, DELLAY);
    if (BTANGQ < 0.0f) BTANGQ = 0.0f;
  }
}
