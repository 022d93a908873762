// The static reaction of the mooring lines on a vessel moved in the
// horizontal plane (surge, sway, yaw, or the turn of a turret): FMOOR, and
// FMOOR_PLUS, which adds the energy stored in each line.
//
// Every fairlead moves with its frame (the vessel, heading VESANG, or the
// turret, heading TRTNGL, when LSPM) turning about (XCENTR, 0) and translated
// by RVES(1..2) (global axes) from the reference position, where line L has
// its anchor at the horizontal distance RANC(L) in the global direction
// ANGDEP(L) (degrees).  The new separation comes from the cosine law, and the
// loads from layer MIDLYR of the line tables (no layer blend).  Forces are
// those the lines exert on the vessel: global sums of the horizontal pulls
// towards the anchors and of the vertical forces (negative downwards);
// moments about (XMCTR, YMCTR, ZMCTR) in vessel axes from the undisplaced
// fairlead coordinates RFL.  With IEQSET = 2 each line's separation and
// azimuth (degrees) go to RANCP and ANGDPP (an excluded line, LINEID > 1024,
// gets copies of RANC and ANGDEP); one array may be passed as both input and
// output, each line being read before it is written.
//
// MIDLYR below 1 (a tendon case with two layers) reads layer 1, the layer
// nearest the nominal fairlead height.  NBUG0, IOSCRN, KBD, BOTLEN, BOTANG
// (and DLAYER, NLAYER of FMOOR_PLUS) are accepted and not read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "linestatics/line_lookup.h"
#include "vexnal/constants.h"

using FairleadTable = std::span<const float[3]>;   // RFL(1..3, line)

void FMOOR(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
           std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
           std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
           const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& BOTLEN, const LayerTable& TOPANG,
           const LayerTable& BOTANG, int MIDLYR, std::span<const float> RANC, std::span<float> RANCP,
           FairleadTable RFL, std::span<const int> LINEID, int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR,
           float ZMCTR, int NBUG0, int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM);

// As FMOOR, with ERGMOR := the energy of all included lines and LINERG(L) :=
// the energy of each included line: the trapezoidal integral of the tabulated
// horizontal load over the separation from row 1 (zero load) to the current
// separation.
void FMOOR_PLUS(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
                std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
                std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
                const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& BOTLEN,
                const LayerTable& TOPANG, const LayerTable& BOTANG, int MIDLYR, float DLAYER, int NLAYER,
                std::span<const float> RANC, std::span<float> RANCP, FairleadTable RFL, std::span<const int> LINEID,
                int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR, float ZMCTR, float& ERGMOR,
                std::span<float> LINERG, int NBUG0, int IOSCRN, int KBD, int IEQSET, float XCENTR, bool LSPM);

// What FMOOR_PLUS can keep between calls at one frame heading: each line's
// fairlead turned by the frame (before the offset RVES is added), the cosine
// and sine of its anchor direction, and the energy of its table up to each
// row.  An entry is used only while its frame heading, reference heading,
// XCENTR, fairlead, anchor direction, line id, layer, row count and table
// columns are the ones it was made from, and is made anew otherwise; the
// caller clears it (forget) whenever the tables may have been rebuilt.
// Static storage only (large).
struct PlanarKeep {
  struct Line {
    bool made = false;
    std::uint32_t key[5] = {};   // bits of FLDANG, FLDAN0, XCENTR, RFL x, RFL y
    std::uint32_t dep = 0;       // bits of ANGDEP
    int id = 0, layer = 0, ntab = 0;
    const float* sep = nullptr;
    const float* hlod = nullptr;
    float gx = 0, gy = 0;        // turned fairlead displacement, global axes
    float delta = 0, cd = 0, sd = 0;
    float energy[90] = {};       // energy from row 1 up to each row
  };
  Line line[150];
  void forget() {
    for (Line& l : line) l.made = false;
  }
};

// As FMOOR_PLUS, keeping the per-heading terms of each line in KEEP.
void FMOOR_PLUS(float& FXMOOR, float& FYMOOR, float& FZMOOR, float& TXMOOR, float& TYMOOR, float& TZMOOR,
                std::span<const float> RVES, float VESANG, float VESAN0, float TRTNGL, float TRTNG0,
                std::span<const float> HLOD, std::span<const float> ANGDEP, std::span<float> ANGDPP,
                const LayerTable& ANCDST, const LayerTable& TOPTEN, const LayerTable& TOPANG, int MIDLYR,
                std::span<const float> RANC, std::span<float> RANCP, FairleadTable RFL, std::span<const int> LINEID,
                int MINLN, int MAXLN, int NTAB, float XMCTR, float YMCTR, float ZMCTR, float& ERGMOR,
                std::span<float> LINERG, int IEQSET, float XCENTR, bool LSPM, PlanarKeep& KEEP);

namespace lc {
// Checks a line range against the per-line arrays passed (at least MAXLN
// entries each, MINLN >= 1); a shorter array is an internal error.
void check_line_range(int MINLN, int MAXLN, std::initializer_list<std::size_t> sizes);
}  // namespace lc
