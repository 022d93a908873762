// The static reaction of the mooring lines on a vessel displaced in six
// degrees of freedom (FMOOR2), and the unpacking of the six-component state
// of the six-degree-of-freedom solvers (VARUPD).
//
// The vessel is translated by (RVES(1), RVES(2), ZVES) (global axes) and
// turned by ROTVAL_DEG degrees (right-hand rule) about the unit axis
// ROTDIR_IN (global axes) through the rotation centre (ROTCTX, ROTCTY,
// ROTCTZ) of the vessel axes.  Each fairlead RFLD(., line) (vessel axes) moves
// rigidly; its horizontal separation from the anchor (cosine law, anchor at
// RANC(L) in the direction ANGDEP(L) degrees from the reference position) and
// its vertical offset are handed to the table lookup LOADUP.  Outputs: the
// equivalent pitch, roll and yaw angles of the rotation, the force and moment
// sums in global axes and in vessel axes (moments about (XMCTR, YMCTR, ZMCTR)),
// the energy stored in the lines, the loads at each fairlead.
//
// Modes DRVFLG: 0 plain; 1 extra rotation EPSROT and translation EPS(1..3) in
// vessel axes (trimmed-hull axes TRIMHL when TRIMFL), force returned in the
// moved vessel axes; 2 the same applied in global axes; 3 plain, with ASMCOR
// zeroed and accumulated as the sum of f RFLDQ^T - (f . RFLDQ) I.
//
// 3 x 3 matrices are stored column by column (element (i, j) at i-1 + 3(j-1))
// in spans of at least 9 values.  Per-line arrays hold at least MAXLN values;
// ANGDEP/ANGDPP and RANC/RANCP may be the same arrays (each line is read
// before it is written) and the per-line outputs may share one array.
//
// ENERGY Skipped leaves the line energy out: ERGMOR is 0 and LINERG is
// neither read nor written (it may be empty), for the callers that read only
// the loads (the energy takes a table search and an interpolation in each
// layer up to every fairlead's, some 40 % of an evaluation); the loads are
// the same bits either way.
//
// A fairlead carried outside the vertical span of the layers sets SPNERR to
// the line number and, once per IOFLAG latch (IOFLAG := 99), writes a warning
// on IOSCRN with the abort question (no warning above the span in a tendon
// case); an abort stops the program (status 3).  The line is evaluated in any
// case, extrapolating the tables.  XCENTR, LSPM, NBUG0, BOTTZ and BOTTH are
// accepted and not read.
#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "linestatics/line_lookup.h"
#include "linestatics/mooring_reaction.h"

enum class LineEnergy { Computed, Skipped };

void FMOOR2(float& PITANG, float& ROLANG, float& YAWANG, float& FGXMOR, float& FGYMOR, float& FGZMOR,
            float& TGXMOR, float& TGYMOR, float& TGZMOR, float& FVXMOR, float& FVYMOR, float& FVZMOR,
            float& TVXMOR, float& TVYMOR, float& TVZMOR, float& ERGMOR, std::span<const float> RVES, float VESANG,
            float VESAN0, std::span<const float> HLOAD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
            float ZVES, std::span<const float> ROTDIR_IN, float ROTVAL_DEG, float ROTMOD, int MIDLYR, float DLAYER,
            int NLAYER, float ZSPAN, int DRVFLG, std::span<const float> EPSROT, std::span<const float> TRIMHL,
            bool TRIMFL, std::span<const float> EPS, std::span<float> ASMCOR, const LayerTable& ANCDST,
            const LayerTable& TOPTEN, const LayerTable& BOTLEN, const LayerTable& TOPANG, const LayerTable& BOTANG,
            int& IOFLAG, int& SPNERR, const LayerTable& TT_SPLINE_DERIV, std::span<const float> ZDIST_ARR,
            std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT, std::span<float> TOPAN,
            std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ, std::span<float> BOTTH,
            std::span<float> LINERG, std::span<const float> RANC, std::span<float> RANCP, std::span<float> ZANCP,
            FairleadTable RFLD, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, float XMCTR,
            float YMCTR, float ZMCTR, std::span<const float> TOTWT, std::span<const float> ANCHGT,
            std::span<float> ROTVO, std::span<float> ZROTL, float ROTCTX, float ROTCTY, float ROTCTZ, int NBUG0,
            int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM, float DRAFT, int TENDON_FLG,
            LineEnergy ENERGY = LineEnergy::Computed);

// FMOOR2's vessel-axes moment TV (about the moment centre as the platform
// carries it, in the platform's own axes, which tilt with it) resolved in
// the vessel system with the earth's vertical at the heading PSI (radians):
// the plan axes turned by PSI about the vertical.  TV is turned by the pose
// (the six-degree state's rotation vector ROTVEC, radians, global axes, and
// the reference heading VESAN0 of the vessel axes, radians) into global axes
// and back by PSI.  A report that prints the moment in global axes turns
// OUT's x and y by PSI, as for any planar vessel-axes moment.  Moments keep
// their unit (the case's force times length).  Double precision, so that a
// moment the turn leaves alone keeps its bits (an upright platform's, or the
// pitch moment of one trimmed along its heading); so does a component the
// turn moves by less than half a unit in the last place of TV's largest
// component, which single precision does not resolve (a nearly upright
// platform's).  Only reports read it: the searches balance FMOOR2's global
// sums.
void moment_in_heading_axes(const float (&TV)[3], const float* ROTVEC, double VESAN0, double PSI, float (&OUT)[3]);

// The turn of the platform's own axes (the reference vessel axes, turned by
// VESAN0 radians from global x) into global axes at the pose whose rotation
// vector is ROTVEC (radians, global axes): Rodrigues' turn, double
// precision.  to_global turns a vector V of the platform's axes (it keeps
// its unit).
struct PoseTurn {
  PoseTurn(const float* ROTVEC, double VESAN0);
  void to_global(const double (&V)[3], double (&G)[3]) const;
  double cv, sv;
  double k[3] = {}, c = 1.0, sn = 0.0;
  bool turned = false;
};

// The lowest and the highest of the fairleads of lines MINLN..MAXLN
// (1-based; lines excluded, LINEID above 1024, aside) at the six-degree
// pose XVEC (EQFND3's state: x, y, heave in the case's length unit, then a
// rotation vector in radians, global axes), each as its height above its
// own place at rest: FMOOR2's vertical displacement of a fairlead (its step
// 7), in the case's length unit, double precision.  RFLD holds the
// fairleads in reference vessel axes (length), VESAN0 their heading
// (radians), ROTC the centre of the rotation (vessel axes, length).  low
// +inf and high -inf when no line is in the analysis.
struct FairleadReach {
  double low, high;
};
FairleadReach fairlead_reach(const float* XVEC, FairleadTable RFLD, std::span<const int> LINEID, int MINLN,
                             int MAXLN, double VESAN0, const float (&ROTC)[3]);

namespace lc {
// std::tan of x, the last tangents kept by the bits of their angle.  The line
// energy of FMOOR2 takes the tangent in every layer below the fairlead at each
// line's separation, and the lines of a pattern and the repeated positions of
// an equilibrium search bring the same angles back many times.  One slot per
// hash of the angle's bits; an empty slot holds tan(+0) = +0, a true entry.
// Angles that are not finite are not kept.
inline float kept_tan(float x) {
  struct Slot {
    std::uint32_t angle;
    float tangent;
  };
  static std::array<Slot, 4096> kept{};
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  Slot& s = kept[(b * 2654435761u) >> 20];
  if (s.angle == b) return s.tangent;
  const float t = std::tan(x);
  if (std::isfinite(x)) s = Slot{b, t};
  return t;
}
}  // namespace lc

// State (x, y, z translations, then the rotation vector in radians, global
// axes) into the translation, the unit rotation axis and the angle in
// degrees; the heading stays at the reference heading, ROTMOD := 1.
void VARUPD(std::span<const float> XVEC, std::span<float> RVES, float& ZCGVAR, float& VESANG, float VESAN0,
            std::span<float> ROTDIR, float& ROTVAL_DEG, float& ROTMOD);
