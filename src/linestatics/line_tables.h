// The line tables LINCOM: the line interpolation tables of every line type, the
// per-line state of the analysis, the state of the one line being solved (the
// current line state), the catenary solver's scratch arrays and the
// stress-strain tables; and LOCITR, the bracket of the water-level search.
//
// Layout conventions
// ------------------
// Every array is declared with its bounds reversed and counted from 0, so that
// the first (Fortran) index varies fastest in memory: a member described as
// X(i, j, k) with bounds (1..I, 1..J, 1..K) is declared `X[K][J][I]` and the
// element (i, j, k) is `X[k-1][j-1][i-1]`.  The helpers lc::at(...) below take
// the indices in the described order, counted from 1, and check them.
//
// The layered tables are float [150][29][90] = (line type, layer, row): one
// line type's slice `&TOPTEN[t-1][0][0]` is a 90 x 29 column-major table with
// a leading dimension of 90 (the strides the spline and layer-blending routines
// rely on: the same row of the next layer lies 90 elements further on).
//
// Element data handed to the catenary functions are pointers to element 1:
// SCLWT (double[25]), BETA (double[25][3]: BETA[i-1][k-1] is coefficient k of
// element i), node arrays TMPTAN / SECARR (double[26], node 1 = fairlead).
//
// There is one static instance of each record (about 12.7 MB for LINCOM, never
// on the stack); it is zero at program start.  reset_line_tables() clears both
// records again (a run started afresh, tests), handing LINCOM's pages back
// rather than writing them (sysutl/zero_record.h).
#pragma once
#include <cstddef>

#include "sysutl/stop.h"

namespace lc {
inline constexpr int kMaxTypes = 150;   // line types
inline constexpr int kMaxLines = 150;   // lines
inline constexpr int kMaxElems = 25;    // elements per line type
inline constexpr int kMaxNodes = 26;    // nodes per line type
inline constexpr int kMaxRows = 90;     // table rows (horizontal loads)
inline constexpr int kMaxLayers = 29;   // vertical layers
inline constexpr int kMaxPoints = 30;   // points of a stress-strain curve
inline constexpr int kLayerStride = kMaxRows;                 // next layer, same row
inline constexpr int kTypeStride = kMaxRows * kMaxLayers;     // next line type
}  // namespace lc

struct LincomRecord {
  // 1-2: solver scratch, scaled element weights at DPHLD and DPHLD2
  double SCLWT[25];
  double SCLWTP[25];
  // 3-11: per line state
  int LINEID[150];
  float ANGDPP[150];
  int INRT_EXCL[150];
  float RANC[150];
  float RANCP[150];
  float RANCK[150];
  float ZANC[150];
  float ZANCP[150];
  float ZANCK[150];
  // 12-31: excursion extremes (line, offset, variant) and (line, offset)
  float REXTRM[2][6][150];
  float ZEXTRM[2][6][150];
  // The plan angle (degrees, global) of the pose of REXTRM and ZEXTRM: the
  // three are the separation, fairlead height offset and plan angle of one
  // fairlead position.
  float AEXTRM[2][6][150];
  // The snapshot (1..13, numbered as the snapshot load tables) whose pose
  // REXTRM, ZEXTRM and AEXTRM of the same side hold (the tension-leg
  // platform's turnaround poses, and the mean position); 0 where that pose
  // is no snapshot's (an envelope's reach).
  int POSE_SNAP[2][6][150];
  float RXMAXQ[6][150];
  float RXMINQ[6][150];
  float AXMAXQ[6][150];
  float AXMINQ[6][150];
  float ZXMAXQ[6][150];
  float ZXMINQ[6][150];
  float RYMAXQ[6][150];
  float RYMINQ[6][150];
  float AYMAXQ[6][150];
  float AYMINQ[6][150];
  float ZYMAXQ[6][150];
  float ZYMINQ[6][150];
  float RSNPMX[150];
  float RSNPMN[150];
  float ASNPMX[150];
  float ASNPMN[150];
  float ZSNPMX[150];
  float ZSNPMN[150];
  // 32-36
  int VRTFLG[150][29];          // (layer, line type)
  float TOTWT[150];
  float TOTLN[150];
  int NSTRS_STRN[150][25];      // (element, line type)
  float TANPHI[26][29][90];     // (row, layer, node)
  // 37-40: solver scratch
  double BETA[25][3];           // (power, element)
  double BETAP[25][3];
  double TMPTAN[26];
  double SECARR[26];
  // 41-47: line interpolation tables (row, layer, line type)
  float HLOD[90];
  union {
    float SEPVES[150][29][90];
    float ANCDST[150][29][90];
  };
  float BOTLEN[150][29][90];
  float FFRICT[150][29][90];
  float TOPTEN[150][29][90];
  float TT_SPLINE_DERIV[150][29][90];
  float ZDIST_ARR[29];
  // 48-52
  double AVTAN[26];
  double AVSEC[26];
  float WAVEK[25];
  float TOPANG[150][29][90];
  float BOTANG[150][29][90];
  // 53-90: current line state
  double DPHLD;
  double DPHLD2;
  float DELTAZ;
  float WTRLEV;
  float TOTWGT;
  int ITABLE;
  float TOTLEN;
  float HMEAN;
  float ENDSEP;
  double TPTEN0;
  double BTTEN0;
  double TPTEN_CSTZ;
  double BTTEN_CSTZ;
  double TPTEN_CSTH;
  double BTTEN_CSTH;
  double DPHIF_DAF[150];
  float QF;
  float QB;
  float FXCOMP;
  float FZCOMP;
  float BXCOMP;
  float BZCOMP;
  double DSLOPE;
  double BOTLN;
  double BOTLNM;
  double DHFRAC;
  float DZFRAC;
  float SUSPWT;
  float SUSLEN;
  int ITYP;
  float FRICTN;
  int BOTELM;
  int MIDLYR;
  int ILAYER;
  float DLAYER;
  int MAXEXP;
  int MINEXP;
  int KELEM;
  // 91-92: disc-buoy model
  float WVOFST[91];
  float WFERGF[91];
  // 93-105
  bool NEED_STRAIN_FILE;
  float FCURNT_LNS;
  float CURF_ANG_LINS;
  float TCURNT_LNS;
  float XYCRMG;
  float XYCRMB;
  float FCLTOT[150];
  float FCLPAR[150];
  float FCLPRP[150];
  float DZ_CRNT_FLEX[150];
  float DTZ_CRNT_FLEX[150];
  float LINE_MODEMAS[150];
  float VIRT_LINMAS[150];
  // 106-108: stress-strain tables (point, element, line type)
  float TENS_ARR[150][25][30];
  float E_ARR[150][25][30];
  float SPLINE_2DERIV[150][25][30];
  // 109-110
  float RLINVAR[200];
  union {
    int LINEND;
    float BOTOMZ;   // anchor-end tension of the vertical solution (table row 1)
  };
};

// Bracket of the fairlead-tangent search carried into the water-level residual.
struct LocitrRecord {
  float TOPT1C;
  float TOPT2C;
};

extern LincomRecord LINCOM;
extern LocitrRecord LOCITR;

// Clears LINCOM and LOCITR to zero (an analysis started again, tests).
void reset_line_tables();

namespace lc {

// Checked 1-based access in the described index order.
template <class T, std::size_t N>
inline T& at(T (&a)[N], long i) {
  qio::check_index(i, static_cast<long>(N), "LINCOM index");
  return a[i - 1];
}
template <class T, std::size_t N, std::size_t M>
inline T& at(T (&a)[N][M], long i, long j) {
  qio::check_index(i, static_cast<long>(M), "LINCOM index 1");
  qio::check_index(j, static_cast<long>(N), "LINCOM index 2");
  return a[j - 1][i - 1];
}
template <class T, std::size_t N, std::size_t M, std::size_t P>
inline T& at(T (&a)[N][M][P], long i, long j, long k) {
  qio::check_index(i, static_cast<long>(P), "LINCOM index 1");
  qio::check_index(j, static_cast<long>(M), "LINCOM index 2");
  qio::check_index(k, static_cast<long>(N), "LINCOM index 3");
  return a[k - 1][j - 1][i - 1];
}

// One line type's 90 x 29 slice of a layered table (row 1, layer 1 first).
inline float* slice(float (&table)[150][29][90], int ityp) {
  qio::check_index(ityp, kMaxTypes, "line type");
  return &table[ityp - 1][0][0];
}

}  // namespace lc
