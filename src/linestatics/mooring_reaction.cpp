// The planar mooring reaction and the line energy.
#include "linestatics/mooring_reaction.h"

#include <algorithm>
#include <cmath>

#include "sysutl/bigendian.h"
#include "sysutl/stop.h"
#include "vexnal/tables.h"

namespace lc {
// An empty range (MAXLN below MINLN) returns before either check, so it passes whatever MINLN and
// the array sizes are.
void check_line_range(int MINLN, int MAXLN, std::initializer_list<std::size_t> sizes) {
  if (MAXLN < MINLN) return;
  if (MINLN < 1) qio::internal_error("mooring reaction: first line below 1");
  for (std::size_t n : sizes) {
    if (static_cast<long>(n) < MAXLN) qio::internal_error("mooring reaction: per-line array shorter than MAXLN");
  }
}
}  // namespace lc

namespace {

// Layer MIDLYR of a table, mapped into the tables (below 1: layer 1).
int table_layer(int MIDLYR) {
  const int k = std::max(MIDLYR, 1);
  qio::check_index(k, 29, "MIDLYR of the planar mooring reaction");
  return k;
}

// The one-layer column (rows 1..90) of line type ityp.
std::span<const float> column(const LayerTable& t, int ityp, int layer) {
  // The start address of this view also serves planar as part of the key of its kept energies.
  return std::span<const float>(&t[ityp - 1][layer - 1][0], 90);
}

// Where planar puts the energies; it only points at the caller's storage. A null EnergyOut pointer
// skips the energy work altogether. The per-line entry of an excluded line is left as the caller
// had it.
struct EnergyOut {
  float* total;
  std::span<float> per_line;
};

// The one worker behind FMOOR and both FMOOR_PLUS forms. For each included line it turns and
// shifts the fairlead, finds the new separation, reads the loads from the tables at that
// separation and adds them to the sums. A null `energy` leaves out the energy integral, and a null
// `keep` works out every term afresh.
void planar(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
            std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
            std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
            const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& TOPANG, int MIDLYR,
            std::span<const float> RANC, std::span<float> RANCP, FairleadTable RFL, std::span<const int> LINEID,
            int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR, float ZMCTR, int IEQSET, float XCENTR,
            bool LSPM, const EnergyOut* energy, PlanarKeep* keep) {
  if (NTAB < 2 || NTAB > 90) qio::internal_error("FMOOR: table rows outside 2..90");
  if (RVES.size() < 2) qio::internal_error("FMOOR: RVES shorter than 2");
  // ANGDPP and RANCP are written only with IEQSET = 2, so otherwise they may be shorter or empty.
  if (IEQSET == 2) {
    lc::check_line_range(MINLN, MAXLN, {ANGDEP.size(), RANC.size(), RFL.size(), LINEID.size(), ANGDPP.size(),
                                        RANCP.size()});
  } else {
    lc::check_line_range(MINLN, MAXLN, {ANGDEP.size(), RANC.size(), RFL.size(), LINEID.size()});
  }
  if (energy) {
    lc::check_line_range(MINLN, MAXLN, {energy->per_line.size()});
    *energy->total = 0.0f;
  }
  const int layer = table_layer(MIDLYR);

  // 1. Frame headings.
  const float FLDANG = LSPM ? TRTNGL : VESANG;
  const float FLDAN0 = LSPM ? TRTNG0 : VESAN0;
  // The frame's turn, worked out at the first line that needs it.
  bool turned = false;
  float c = 0.0f, s = 0.0f, c0 = 0.0f, s0 = 0.0f;
  // The displacement of line L's fairlead by the frame's turn, global axes.
  auto turn = [&](int L, float& gx, float& gy) {
    if (!turned) {
      const float theta = FLDANG - FLDAN0;
      // Holding the cosine less 1 makes the turn give the displacement rather than the new
      // position, and exactly zero for no turn. A fairlead 10 ahead of the centre turned by 90
      // degrees gets (-10, 10) in reference frame axes.
      c = std::cos(theta) - 1.0f;
      s = -std::sin(theta);
      c0 = std::cos(FLDAN0);
      s0 = std::sin(FLDAN0);
      turned = true;
    }
    const float xp = RFL[L - 1][0] - XCENTR;
    const float yp = RFL[L - 1][1];
    const float dxv = xp * c + yp * s;
    const float dyv = -xp * s + yp * c;
    gx = dxv * c0 - dyv * s0;
    gy = dyv * c0 + dxv * s0;
  };

  // 2. Sums.
  FXMOOR = FYMOOR = FZMOOR = TXMOOR = TYMOOR = TZMOOR = 0.0f;

  for (int L = MINLN; L <= MAXLN; ++L) {
    const int id = LINEID[L - 1];
    // The low ten bits hold the line type and an id above 1024 marks the line as excluded: 1027 is
    // type 3, excluded.
    const int ityp = id & 1023;
    if (id > 1024) {
      if (IEQSET == 2) {
        RANCP[L - 1] = RANC[L - 1];
        ANGDPP[L - 1] = ANGDEP[L - 1];
      }
      continue;
    }
    qio::check_index(ityp, 150, "line type of a mooring line");
    const float ranc = RANC[L - 1];
    const auto sep = column(ANCDST, ityp, layer);

    // 3-4. Fairlead displacement by the frame rotation, then in global axes.
    float gx = 0.0f, gy = 0.0f, delta = 0.0f, cd = 0.0f, sd = 0.0f;
    const float* kept_energy = nullptr;
    if (keep) {
      PlanarKeep::Line& k = keep->line[L - 1];
      // Comparing bits rather than values makes any change of input count, however small, and lets
      // a NaN match itself.
      const std::uint32_t key[5] = {qio::float_bits(FLDANG), qio::float_bits(FLDAN0), qio::float_bits(XCENTR),
                                    qio::float_bits(RFL[L - 1][0]), qio::float_bits(RFL[L - 1][1])};
      if (!k.made || !std::equal(key, key + 5, k.key) || k.dep != qio::float_bits(ANGDEP[L - 1])) {
        turn(L, k.gx, k.gy);
        k.delta = ANGDEP[L - 1] / kDegPerRad;
        k.cd = std::cos(k.delta);
        k.sd = std::sin(k.delta);
        std::copy(key, key + 5, k.key);
        k.dep = qio::float_bits(ANGDEP[L - 1]);
        // Dropping the column address forces the energies below to be summed again. This is how
        // forget(), which only clears `made`, also renews them after the tables are rebuilt at the
        // same addresses.
        k.sep = nullptr;
        k.made = true;
      }
      // The columns are recognised by address, not by content, so a table refilled in place looks
      // unchanged here.
      if (energy && (k.sep != sep.data() || k.hlod != HLOD.data() || k.id != id || k.layer != layer || k.ntab != NTAB)) {
        const int rows = std::min<int>(NTAB, static_cast<int>(HLOD.size()));
        k.energy[0] = 0.0f;
        for (int i = 1; i <= rows - 1; ++i) {
          // Trapezoidal running sum: separations 100, 102, 103 with loads 0, 10, 30 give energies
          // 0, 10, 30.
          k.energy[i] = k.energy[i - 1] + 0.5f * (sep[i] - sep[i - 1]) * (HLOD[i] + HLOD[i - 1]);
        }
        k.sep = sep.data();
        k.hlod = HLOD.data();
        k.id = id;
        k.layer = layer;
        k.ntab = NTAB;
      }
      gx = k.gx;
      gy = k.gy;
      delta = k.delta;
      cd = k.cd;
      sd = k.sd;
      kept_energy = k.energy;
    } else {
      turn(L, gx, gy);
      delta = ANGDEP[L - 1] / kDegPerRad;
      cd = std::cos(delta);
      sd = std::sin(delta);
    }
    // The offset is added outside the kept terms, so they stay valid while the vessel moves
    // without turning.
    const float dxg = gx + RVES[0];
    const float dyg = gy + RVES[1];

    // 5-6. Separation by the cosine law.  An anchor at no distance from the
    // fairlead's reference position (a tendon) with a finite offset and
    // anchor direction makes the cosine term a zero: the law gives d2 itself
    // (0 + d2 - 0, of either sign), without the offset's direction.
    const float d2 = dxg * dxg + dyg * dyg;
    float r2 = d2;
    if (!(ranc == 0.0f && std::isfinite(d2) && std::isfinite(delta))) {
      const float phi = (dxg == 0.0f && dyg == 0.0f) ? 0.0f : std::atan2(dyg, dxg);
      const float psi = phi - delta;
      // With the anchor 100 away along x and an offset of (3, 4), r2 = 10000 + 25 - 600 = 9425, a
      // separation of about 97.08.
      r2 = ranc * ranc + d2 - 2.0f * std::sqrt(d2) * ranc * std::cos(psi);
    }
    // Rounding can leave r2 slightly below zero when the fairlead is almost over its anchor; that,
    // like a NaN, becomes 0.
    float r = r2 >= 0.0f ? std::sqrt(r2) : 0.0f;

    // 7. Azimuth from the displaced fairlead to the anchor.
    const float ax = ranc * cd - dxg;
    const float ay = ranc * sd - dyg;
    const float alpha = (ax == 0.0f && ay == 0.0f) ? 0.0f : std::atan2(ay, ax);

    // 8. Row search; a separation below the table moves just beyond row 1.
    int ier = 0;
    int mn = 1;
    BSRCH_MOOR(sep, r, ier, mn, NTAB);
    // This changes r itself, so the moved separation also enters the energy and, with IEQSET = 2,
    // RANCP.
    if (ier == 1) r = sep[0] + 0.1f;

    // 9. Loads of layer MIDLYR.
    float H = 0.0f, T = 0.0f, beta = 0.0f;
    // The three columns share the separation as their argument, so the single row search serves
    // them all.
    INTERP(sep, HLOD, r, H, mn);
    INTERP(sep, column(TOPTEN, ityp, layer), r, T, mn);
    INTERP(sep, column(TOPANG, ityp, layer), r, beta, mn);

    // 10. Vertical force: a steep line from its tension, else from its angle.
    float Fz = 0.0f;
    const float ratio = H / T;
    // For a steep line the tangent of the angle magnifies small errors in it, so the force comes
    // from T and H instead: H = 30 and T = 78 give a ratio of 0.38 and a vertical force of 72. A
    // line with neither load nor tension gives 0 / 0, a NaN, and is sent here too, where it yields
    // zero.
    if (std::fabs(ratio) < 0.5f || std::isnan(ratio)) {
      Fz = T * T - H * H;
      // The root has lost the sign, so beta supplies it: a positive angle pulls the vessel down. A
      // difference below zero counts as no vertical force.
      Fz = Fz >= 0.0f ? -std::copysign(std::sqrt(Fz), beta) : 0.0f;
    } else {
      Fz = -H * std::tan(beta);
    }

    if (energy) {
      float E = 0.0f;
      if (kept_energy) {
        // The kept sum up to row mn replaces the loop below, which adds the same terms in the same
        // order.
        E = kept_energy[mn - 1];
      } else {
        for (int i = 1; i <= mn - 1; ++i) {
          E = E + 0.5f * (sep[i] - sep[i - 1]) * (HLOD[i] + HLOD[i - 1]);
        }
      }
      // The last, partial interval runs from row mn to r. Continuing the example of rows 100, 102,
      // 103: at r = 102.5 with H = 20, the energy is 10 + 0.5 * 0.5 * (20 + 10) = 17.5.
      E = E + 0.5f * (r - sep[mn - 1]) * (H + HLOD[mn - 1]);
      energy->per_line[L - 1] = E;
      *energy->total = *energy->total + E;
    }

    // 11. Global sums.
    FXMOOR += H * std::cos(alpha);
    FYMOOR += H * std::sin(alpha);
    FZMOOR += Fz;
    // 12-13. Frame components and moments about the moment centre.
    const float gamma = alpha - FLDANG;
    const float fx = H * std::cos(gamma);
    const float fy = H * std::sin(gamma);
    const float x = RFL[L - 1][0], y = RFL[L - 1][1], z = RFL[L - 1][2];
    TXMOOR += (y - YMCTR) * Fz - (z - ZMCTR) * fy;
    TYMOOR += (z - ZMCTR) * fx - (x - XMCTR) * Fz;
    TZMOOR += (x - XMCTR) * fy - (y - YMCTR) * fx;

    // 14. The current anchor geometry.
    if (IEQSET == 2) {
      // Written last, because RANCP and ANGDPP may be the same arrays as RANC and ANGDEP, whose
      // values for this line have been used by now. The azimuth lies within -180 to 180 degrees.
      RANCP[L - 1] = r;
      ANGDPP[L - 1] = alpha * kDegPerRad;
    }
  }

  // Turret: roll and pitch moments from turret axes into vessel axes.
  if (LSPM) {
    const float eps = VESANG - FLDANG;
    // Both moments are copied first, since the new TXMOOR would otherwise spoil TYMOOR. With the
    // vessel 90 degrees ahead of the turret, roll becomes ty and pitch becomes -tx. The yaw moment
    // is about the vertical axis and stays as it is.
    const float tx = TXMOOR, ty = TYMOOR;
    TXMOOR = tx * std::cos(eps) + ty * std::sin(eps);
    TYMOOR = ty * std::cos(eps) - tx * std::sin(eps);
  }
}

}  // namespace

void FMOOR(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
           std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
           std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
           const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& BOTLEN, const LayerTable& TOPANG,
           const LayerTable& BOTANG, int MIDLYR, std::span<const float> RANC, std::span<float> RANCP,
           FairleadTable RFL, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR,
           float ZMCTR, int NBUG0, int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM) {
  planar(FXMOOR, FYMOOR, FZMOOR, TXMOOR, TYMOOR, TZMOOR, RVES, VESANG, VESAN0, TRTNGL, TRTNG0, HLOD, ANGDEP,
         ANGDPP, ANCDST, TOPTEN, TOPANG, MIDLYR, RANC, RANCP, RFL, LINEID, MINLN, MAXLN, NTAB, XMCTR, YMCTR, ZMCTR,
         IEQSET, XCENTR, LSPM, nullptr, nullptr);
}

void FMOOR_PLUS(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
                std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
                std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
                const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& BOTLEN,
                const LayerTable& TOPANG, const LayerTable& BOTANG, int MIDLYR, float DLAYER, int NLAYER,
                std::span<const float> RANC, std::span<float> RANCP, FairleadTable RFL, std::span<const int> LINEID,
                int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR, float ZMCTR, float& ERGMOR,
                std::span<float> LINERG, int NBUG0, int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM) {
  const EnergyOut energy{&ERGMOR, LINERG};
  planar(FXMOOR, FYMOOR, FZMOOR, TXMOOR, TYMOOR, TZMOOR, RVES, VESANG, VESAN0, TRTNGL, TRTNG0, HLOD, ANGDEP,
         ANGDPP, ANCDST, TOPTEN, TOPANG, MIDLYR, RANC, RANCP, RFL, LINEID, MINLN, MAXLN, NTAB, XMCTR, YMCTR, ZMCTR,
         IEQSET, XCENTR, LSPM, &energy, nullptr);
}

void FMOOR_PLUS(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
                std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
                std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
                const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& TOPANG, int MIDLYR,
                std::span<const float> RANC, std::span<float> RANCP, FairleadTable RFL, std::span<const int> LINEID,
                int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR, float ZMCTR, float& ERGMOR,
                std::span<float> LINERG, int IEQSET, float XCENTR, bool LSPM, PlanarKeep& KEEP) {
  // KEEP has one entry for each line number up to 150, and planar indexes it by line number
  // without a check of its own.
  if (MAXLN > 150) qio::internal_error("FMOOR_PLUS: more lines than the kept terms hold");
  const EnergyOut energy{&ERGMOR, LINERG};
  planar(FXMOOR, FYMOOR, FZMOOR, TXMOOR, TYMOOR, TZMOOR, RVES, VESANG, VESAN0, TRTNGL, TRTNG0, HLOD, ANGDEP,
         ANGDPP, ANCDST, TOPTEN, TOPANG, MIDLYR, RANC, RANCP, RFL, LINEID, MINLN, MAXLN, NTAB, XMCTR, YMCTR, ZMCTR,
         IEQSET, XCENTR, LSPM, &energy, &KEEP);
}
